// File-system conveniences over local paths: existence queries, creating a folder or an empty
// file when missing, moving, and creating a folder with its missing parents. They go through the
// local file system (the registry's, or a private one before the registry exists), bound
// directly so that no mounted handler intercepts them; callers only see the answers below. Any
// thread may call them; they keep no state, so concurrent changes to the same paths race as
// they would on the file system itself. Paths longer than 1039 characters are refused.
#pragma once

#include <string_view>

// True when the path names an existing directory.
bool IsDirectoryCreated(std::string_view path);
// True when the path exists and is not a directory.
bool IsFileCreated(std::string_view path);
// True when the directory exists or was created (permission bits 0755). On failure prints
// "CreateDirectory '%s' failed: %s\n" with the path and the system's error text to the console.
bool CreateDirectory(std::string_view path);

// When something exists at the path, whether it is a directory; otherwise whether creating the
// directory worked.
bool CreateDirectoryIfMissing(std::string_view path);
// When something exists at the path, whether it is not a directory; otherwise whether creating an
// empty file worked.
bool CreateFileIfMissing(std::string_view path);
// Moves a file or directory. Refused when the destination has a parent folder that does not
// exist, or when the destination is an existing directory (unless the two paths differ only in
// letter case, which is a rename). An existing destination file is replaced.
bool MoveFileOrDirectory(std::string_view from, std::string_view to);
// True for an empty path or an existing directory; otherwise creates the missing parents and
// then the directory. A path naming an existing file gives false. A path without "/" lies in the
// current directory.
bool CreateDirectoryRecursive(std::string_view path);
