/*
 * Implements static file and directory helpers on std::filesystem. The two Exists calls turn bad
 * input into false, while the others check their paths through EntryPath and report failures as
 * managed exceptions. Error codes are passed to the file-system calls so that failures can be
 * handled here.
 */
#include "platform/runtime/System/IO/FileSystemEntries.h"

#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/IO/FileNotFoundException.h"
#include "platform/runtime/System/IO/IOException.h"
#include "platform/runtime/System/String.h"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace System::IO
{
namespace
{
// Converts a required path to UTF-8; name is the caller's parameter name, used in the exception
// for a null or empty path.
std::string EntryPath(String* path, const char* name)
{
    if (path == nullptr)
        Runtime::ThrowArgumentNull(name);
    if (path->GetLength() == 0)
        Runtime::ThrowArgument("Empty path name is not legal.", name);
    return path->ToUtf8();
}

[[noreturn]] void ThrowEntryIO(const std::string& message)
{
    Runtime::Throw(Runtime::New<IOException>(String::NewUtf8(message.c_str())));
}
} // namespace

bool File::Exists(String* path)
{
    if (String::IsNullOrEmpty(path))
        return false;
    std::error_code error;
    // The overload with an error code answers false on failure instead of throwing. A directory is
    // also false here.
    return std::filesystem::is_regular_file(path->ToUtf8(), error);
}

void File::Move(String* sourceFileName, String* destFileName)
{
    const std::string source = EntryPath(sourceFileName, "sourceFileName");
    const std::string destination = EntryPath(destFileName, "destFileName");
    std::error_code error;
    if (!std::filesystem::is_regular_file(source, error))
        Runtime::Throw(Runtime::New<FileNotFoundException>(
            String::NewUtf8(("Could not find file '" + source + "'.").c_str()), sourceFileName));
    // POSIX rename silently replaces an existing file, so the destination has to be checked first.
    // The check and the rename are separate steps, not one atomic operation.
    if (std::filesystem::exists(destination, error))
        ThrowEntryIO("Cannot create a file when that file already exists.");
    std::filesystem::rename(source, destination, error);
    if (error)
        ThrowEntryIO("Could not move '" + source + "'.");
}

bool Directory::Exists(String* path)
{
    if (String::IsNullOrEmpty(path))
        return false;
    std::error_code error;
    return std::filesystem::is_directory(path->ToUtf8(), error);
}

void Directory::CreateDirectory(String* path)
{
    const std::string folder = EntryPath(path, "path");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The return value of create_directories is no use as a test, since it is false for a folder
    // that already exists. Asking whether the folder is there now accepts that case and rejects a
    // path taken by a regular file.
    if (error || !std::filesystem::is_directory(folder, error))
        ThrowEntryIO("Access to the path '" + folder + "' is denied.");
}

ArrayOf<String*>* Directory::GetFiles(String* path, String* searchPattern, SearchOption option)
{
    const std::string folder = EntryPath(path, "path");
    const std::string pattern = searchPattern == nullptr ? "*" : searchPattern->ToUtf8();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        ThrowEntryIO("Could not find a part of the path '" + folder + "'.");
    std::vector<std::string> found;
    auto consider = [&](const std::filesystem::directory_entry& entry) {
        std::error_code entryError;
        if (entry.is_regular_file(entryError) &&
            fnmatch(pattern.c_str(), entry.path().filename().c_str(), FNM_PERIOD) == 0)
            found.push_back(entry.path().string());
    };
    if (option == SearchOption::AllDirectories)
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
            consider(entry);
    }
    else
    {
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            consider(entry);
    }
    // Directory iteration has no defined order, so sorting makes the result repeatable. The
    // comparison is by byte, which puts "B" before "a".
    std::sort(found.begin(), found.end());
    ArrayOf<String*>* files = ArrayOf<String*>::New(static_cast<int32_t>(found.size()));
    for (size_t i = 0; i < found.size(); ++i)
        files->At(static_cast<int32_t>(i)) = String::NewUtf8(found[i].c_str());
    return files;
}
} // namespace System::IO
