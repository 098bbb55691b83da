/*
 * Checks WrapLongRuns on sample texts and then through a real message box. Each case must gain
 * nothing but breaks placed where the original had none, and no run may exceed kLongestRunLine. A
 * box showing a 250-character name must stay inside the screen.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

#include "foundation/AppWindow.h"
#include "foundation/LongRunWrap.h"
#include "testing/DialogDriver.h"
#include "testing/WindowShot.h"

namespace {

// The characters of the text's longest run without a blank or a line break,
// a surrogate pair counted as one.
size_t LongestRun(const EString& text)
{
    size_t longest = 0, run = 0;
    for (const wchar_t ch : text) {
        const bool lowHalf = ch >= 0xDC00 && ch <= 0xDFFF;
        // Only a line feed or a space ends a run here; a low half adds nothing, so a surrogate
        // pair counts once.
        run = ch == L'\n' || ch == L' ' ? 0 : run + (lowHalf ? 0 : 1);
        longest = std::max(longest, run);
    }
    return longest;
}

EString Unwrapped(EString text, const EString& original)
{
    // Only breaks were added: each of them stands where the original has none.
    EString kept;
    size_t at = 0;
    // The variable at counts the kept characters, so it indexes the original in step; a text that
    // gained anything other than breaks comes back different and fails the comparison.
    for (const wchar_t ch : text) {
        if (ch == L'\n' && (at >= original.size() || original[at] != L'\n'))
            continue;
        kept += ch;
        ++at;
    }
    return kept;
}

} // namespace

TEST(LongRunWrapTest, LongRunsBreakAfterASeparatorOrAtTheLineLimitAndNothingElseChanges)
{
    // This is a run of exactly kLongestRunLine letters, the longest that is left unbroken.
    const EString full(kLongestRunLine, L'a');
    // This is one character outside the basic plane, held as two wchar_t units.
    const EString pair = L"\U0001F600";
    const struct {
        const char* name;
        EString text;
        EString expected; // empty: checked by its lines only
    } cases[] = {
        {"short words", L"The report was written.\nOpen it?", L"The report was written.\nOpen it?"},
        {"a run of the longest line", L"at " + full + L" end", L"at " + full + L" end"},
        {"a long path breaks after its last separator within the line",
         L"Open C:\\Users\\someone\\Documents\\Reports\\Spring\\Weekly\\week-of-march.htm now",
         L"Open C:\\Users\\someone\\Documents\\Reports\\Spring\\Weekly\\\nweek-of-march.htm now"},
        {"a name with no separator breaks at the line limit", L"C:\\" + full + L"bb.htm",
         L"C:\\" + EString(kLongestRunLine - 3, L'a') + L"\naaabb.htm"},
        {"a separator too near the line's start is passed over",
         L"x\\" + full + L"yz", L"x\\" + EString(kLongestRunLine - 2, L'a') + L"\naayz"},
        {"a surrogate pair at the limit stays whole", EString(kLongestRunLine - 1, L'b') + pair + L"c",
         EString(kLongestRunLine - 1, L'b') + L"\n" + pair + L"c"},
        {"control characters and lone halves pass as they are", L"\x01\xD800" + EString(100, L'c'), EString()},
        {"100,000 characters", EString(100000, L'd'), EString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EString wrapped = WrapLongRuns(c.text);
        if (!c.expected.empty()) {
            EXPECT_EQ(wrapped, c.expected);
        }
        EXPECT_EQ(Unwrapped(wrapped, c.text), c.text);
        EXPECT_LE(LongestRun(wrapped), kLongestRunLine);
    }
}

// The tester's box: a report name of 250 characters, shown in its path, made
// the box 1,822 pixels wide, off both edges of the screen.
TEST(LongRunWrapTest, AMessageBoxWithALongPathStaysWithinTheScreen)
{
    const HWND main = ::CreateWindowExW(0, L"STATIC", L"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                                        nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(main, nullptr);
    // The main window is set to a visible window for the box's duration and cleared before that
    // window is destroyed.
    SetMainWindow(main);
    // No blank follows the path, so the run takes in the comma too. The prefix up to the last
    // separator is 26 characters, more than 20, so the first break falls right before the letters,
    // then after every 60 of them: 26, 60, 60, 60, 60 and 15 characters.
    const EString path = L"C:\\users\\someone\\Quorvane\\" + EString(250, L'a') + L".htm";
    const EString text = L"The report was written to " + path + L", but no program opened it.";
    RECT box = {};
    EString shown;
    {
        // The lambda reads the box's rectangle and text and saves a picture of it, then posts IDOK
        // so that the box closes and AppMessageBox returns.
        DialogAnswerer measure([&](HWND dialog) {
            ::GetWindowRect(dialog, &box);
            shown = ItemText(dialog, 0xFFFF);
            EXPECT_FALSE(SaveWindowScreenshot(dialog, L"message_box_long_path").empty());
            ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        AppMessageBox(text, MB_OK | MB_ICONINFORMATION);
    }
    SetMainWindow(nullptr);
    ::DestroyWindow(main);
    EXPECT_GE(box.left, 0);
    EXPECT_LE(box.right, ::GetSystemMetrics(SM_CXSCREEN));
    // A box fitted to the unbroken run would be wider than the screen; lines of at most 60
    // characters keep it under half.
    EXPECT_LT(box.right - box.left, ::GetSystemMetrics(SM_CXSCREEN) / 2);
    // Once its added breaks are dropped, the text shown equals the text given, so the wrapping
    // lost nothing of the path.
    EXPECT_EQ(Unwrapped(shown, text), text) << "the whole path, as it is";
}
