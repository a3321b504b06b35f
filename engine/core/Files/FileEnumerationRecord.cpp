/*
 * Tests a listed record against the filter bits: the dot-name bit comes first and covers files and
 * folders alike, then kind and hidden state select the single bit that decides. With flags 8 a
 * plain file is dropped and a hidden one stays.
 */
#include "engine/core/Files/FileEnumerationRecord.h"

bool IsDroppedByEnumerationFilter(const FileEnumerationRecord& record, const char* name, uint32_t flags)
{
    if (flags == 0)
        return false;
    if ((flags & kEnumerateDropDotNames) != 0 && name != nullptr && name[0] == '.')
        return true;
    const bool hidden = record.isHidden != 0;
    if (record.isDirectory != 0)
        return (flags & (hidden ? kEnumerateDropHiddenFolders : kEnumerateDropFolders)) != 0;
    return (flags & (hidden ? kEnumerateDropHiddenFiles : kEnumerateDropFiles)) != 0;
}
