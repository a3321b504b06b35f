// One listed file or folder, as `FileSystemHandler::Enumerate` appends it, and the filter bits
// and file flags of the handler interface. Plain values; any thread may use them.
#pragma once

#include "engine/core/Utilities/DateTime.h"

#include <cstdint>

struct FileEnumerationRecord
{
    enum { kPathCapacity = 1040 };

    // Full path of the listed file or folder, zero-terminated.
    char path[kPathCapacity];
    // Zero when the handler keeps no times.
    DateTime modified;
    uint8_t isDirectory;
    // Local files only.
    uint8_t isSymbolicLink;
    // Local files only: the name begins with '.'.
    uint8_t isHidden;
};

// Filter bits of `Enumerate`; 0 lists everything. A dropped folder is not descended into.
enum FileEnumerationFilter : uint32_t
{
    kEnumerateDropHiddenFiles = 2,
    kEnumerateDropHiddenFolders = 4,
    kEnumerateDropFiles = 8,      // plain files that are not hidden
    kEnumerateDropFolders = 16,   // folders that are not hidden
    kEnumerateDropDotNames = 32,  // every record whose last component begins with '.'
};

// File flags of `SetFlags` (mask and value). Either backup bit asks that the file be kept out of
// device backups; `kFileFlagCarried` is passed along by callers but no handler acts on it.
enum FileFlags : uint32_t
{
    kFileFlagExcludeFromBackup = 1,
    kFileFlagCarried = 2,
    kFileFlagExcludeFromBackupToo = 8,
};

// Whether the filter bits drop the record. `name` is its last path component.
bool IsDroppedByEnumerationFilter(const FileEnumerationRecord& record, const char* name, uint32_t flags);
