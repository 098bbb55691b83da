/*
 * Builds the two pin icons in memory from character pictures. MakeImage packs eleven text rows
 * into a 4-bit icon image with a transparency mask, and the constructor turns each image into an
 * icon handle. PinIcons holds one pair, built from the lying and upright pictures in that order so
 * the pair's indexes match Icon().
 */
#include "docking/dockwins/IconPair.h"

#include <cstring>

namespace dockwins {

namespace {

constexpr int kColourRowBytes = 8; // 11 pixels of 4 bits, padded to 32 bits
// Mask rows hold 1 bit per pixel: 11 bits fit in 2 bytes, padded to 32 bits.
constexpr int kMaskRowBytes = 4;

constexpr const char* kLyingPin[CIconPair::size] = {
    "...........",
    "...........",
    "....#......",
    "....#######",
    "....#+....#",
    "#####+....#",
    "....#+....#",
    "....#######",
    "....#######",
    "....#......",
    "...........",
};

constexpr const char* kUprightPin[CIconPair::size] = {
    "..#######..",
    "..#+..##...",
    "..#+..##...",
    "..#+..##...",
    "..#+..##...",
    ".#########.",
    ".....#.....",
    ".....#.....",
    ".....#.....",
    ".....#.....",
    "...........",
};

} // namespace

CIconPair::Image CIconPair::MakeImage(const char* const rows[size])
{
    // Zeroed, so every pixel starts at palette index 0 and every mask bit at 0 (opaque); the loop
    // only ever sets bits.
    Image image = {};
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = size;
    // The height counts the colour rows and the mask rows together, so 22 for an 11-pixel icon.
    header.biHeight = 2 * size;
    header.biPlanes = 1;
    header.biBitCount = 4;
    header.biClrUsed = 16;
    std::memcpy(image.data(), &header, sizeof(header));
    RGBQUAD* palette = reinterpret_cast<RGBQUAD*>(image.data() + sizeof(header));
    // Only entry 1 is set; entry 0 stays all zero, which is black, and that is the colour '#'
    // pixels keep.
    palette[1] = RGBQUAD{128, 128, 128, 0};
    BYTE* colours = image.data() + sizeof(header) + 16 * sizeof(RGBQUAD);
    // The mask follows the 11 colour rows, 11 * 8 = 88 bytes after the colours start.
    BYTE* mask = colours + size * kColourRowBytes;
    for (int y = 0; y < size; ++y) {
        // Bottom-up rows.
        const char* row = rows[size - 1 - y];
        // Capped at 11, so a row needs no terminator within its first 11 characters.
        const size_t length = ::strnlen(row, size);
        for (int x = 0; x < size; ++x) {
            // A short row ends in transparent pixels.
            const char pixel = static_cast<size_t>(x) < length ? row[x] : '.';
            const bool ink = pixel == '#' || pixel == '+';
            // Two pixels per byte, even x in the high nibble: x = 4 sets 0x10 in byte 2 and x = 5
            // sets 0x01 there, giving palette index 1.
            if (pixel == '+')
                colours[y * kColourRowBytes + x / 2] |= static_cast<BYTE>(x % 2 ? 0x01 : 0x10);
            // A set mask bit lets the background show through; x = 9 sets 0x80 >> 1 = 0x40 in byte
            // 1 of the row.
            if (!ink)
                mask[y * kMaskRowBytes + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
        }
    }
    return image;
}

CIconPair::CIconPair(const Image& first, const Image& second)
{
    const Image* images[2] = {&first, &second};
    // The call takes a non-const pointer, hence the cast; TRUE asks for an icon rather than a
    // cursor, and 0x30000 is the resource format version passed with it.
    for (int i = 0; i < 2; ++i)
        m_icons[i].Reset(::CreateIconFromResourceEx(const_cast<BYTE*>(images[i]->data()), imageSize, TRUE, 0x30000,
                                                    size, size, LR_DEFAULTCOLOR));
}

const CIconPair& CIconPair::PinIcons()
{
    // A function-local static: C++ runs this initialisation once, even when the first calls come
    // from several threads at the same time.
    static const CIconPair icons(MakeImage(kLyingPin), MakeImage(kUprightPin));
    return icons;
}

} // namespace dockwins
