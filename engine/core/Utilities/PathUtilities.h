// The engine's path arithmetic. Engine paths use "/" as the only separator: text from outside
// (host folders, foreign path forms) is converted on entry with `ConvertBackslashes` or
// `ConvertToUnixPath`. Pure functions over text (nothing touches the file system), so any thread
// may call them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// a and b with exactly one "/" between them: one is added when neither side has it, b's first
// "/" is dropped when both have it. When one side is empty the other is returned.
std::string AppendPathName(std::string_view a, std::string_view b);
// path + "." + extension; the path alone when the extension is empty.
std::string AppendPathNameExtension(std::string_view path, std::string_view extension);

// The characters after the last "." of the last component; empty when it has none.
std::string GetPathNameExtension(std::string_view path);
// The path before its last "."; unchanged when there is none or it lies before the last "/".
std::string DeletePathNameExtension(std::string_view path);

// The characters after the last "/", or the whole path.
std::string GetLastPathNameComponent(std::string_view path);
// The parent: trailing "/" stripped, then the text before the last "/" with the "/" run before
// the last component removed; "/" when only the root remains (/a gives "/", a/b//c/ gives a/b),
// empty for a single name or a path made of "/" only.
std::string DeleteLastPathNameComponent(std::string_view path);

// Drops a single leading "/" (not one that starts "//", not a lone "/").
std::string RemoveSingleLeadingSlash(std::string_view path);
// Replaces every "\" by "/".
void ConvertBackslashes(std::string& text);

// Anchored: skips the prefix when the path starts with it. Not anchored: skips through the first
// occurrence of the prefix anywhere in the path (nothing when absent). Then skips any "/". Returns
// the position reached in the path.
const char* SkipPathPrefix(const char* path, const char* prefix, size_t prefixLength, bool anchored);

// True when the path starts with the directory (ASCII letters compared ignoring case) at a
// component boundary: the lengths are equal, the directory is empty or ends with "/", or the
// path continues with "/".
bool IsPathUnderDirectory(std::string_view path, std::string_view directory);

// Converts foreign forms to a "/" path: backslashes become "/"; the prefixes "//?/UNC/server/
// share", "//?/C:", "//./name" and "//server/share" are removed, keeping the "/" after them; a
// drive or device part up to the first ":" is removed. //?/C:/dir, //server/share/dir and C:/dir
// all give /dir.
std::string ConvertToUnixPath(std::string_view path);

// `ConvertToUnixPath`, "/" runs collapsed, "." components removed and each ".." removed with the
// component before it. A leading ".." stays unless `relative` is set, which also drops the
// leading "/"; a trailing "/" is kept. A path with no component left gives the empty string.
// /a/./b/../c gives /a/c; ../x gives x when relative; /a/.. and / give "".
std::string ResolvePath(std::string_view path, bool relative);
