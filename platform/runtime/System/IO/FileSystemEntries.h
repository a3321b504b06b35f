// System::IO::File, Directory and SearchOption: the class library's static file-system helpers
// over the host file system (std::filesystem), in the shape the game uses them. Exists answers
// false for null, empty or unreadable paths and never raises. CreateDirectory makes every
// missing parent. GetFiles lists the regular files whose name matches a pattern of '*' and '?'
// ("*" when null), in the folder only or in every folder below it, sorted by path; a missing
// folder raises IOException ("Could not find a part of the path '<path>'."). Move raises
// FileNotFoundException for a missing source and IOException when the destination exists.
// Any thread for distinct paths.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

namespace System::IO
{
enum class SearchOption : int32_t
{
    TopDirectoryOnly = 0,
    AllDirectories = 1,
};

struct File
{
    static bool Exists(String* path);
    static void Move(String* sourceFileName, String* destFileName);
};

struct Directory
{
    static bool Exists(String* path);
    static void CreateDirectory(String* path);
    static ArrayOf<String*>* GetFiles(String* path, String* searchPattern,
                                      SearchOption option = SearchOption::TopDirectoryOnly);
};
} // namespace System::IO
