// A structural check of compound-file bytes before the system's storage reads them.
#pragma once

#include <cstddef>
#include <string>

// True when every sector chain the storage will follow lies inside the bytes,
// ends, and covers its stream, and the directory is a tree. The system's
// reader trusts those and can loop for ever on a damaged file.
bool IsSoundCompoundFile(const std::string& bytes);

// What the directory of a sound file holds, counted before the system's
// reader walks it.
struct CompoundFileCensus {
    // Streams and storages below the root.
    size_t elements = 0;
    // Storages of the root whose names begin "__recip_": a message's recipients.
    size_t recipients = 0;
    // The depths of the elements in the trees that order the elements of
    // each storage the message reader lists (the root's, its recipients' and
    // its attachments'): the steps of the system's walk that lists them,
    // each element found from the top of its tree (the reader then opens
    // each by its name, as many steps again). A writer that keeps those
    // trees balanced makes it grow as n log n; one that chains the elements
    // in a list (Wine's, for names made in their order), as n squared.
    size_t searchSteps = 0;
};

// IsSoundCompoundFile, with the census of a sound file.
bool CheckCompoundFile(const std::string& bytes, CompoundFileCensus& census);
