/*
 * Works out the folders the application uses and caches two of them, contents and documents, in
 * function-local statics. Each is computed on first request unless the host has set it. The data
 * and streaming paths are built from the contents folder on each call, so they follow a later
 * override.
 */
#include "engine/core/Utilities/ApplicationFolders.h"

#include "engine/core/Utilities/FileUtilities.h"
#include "engine/core/Utilities/PathUtilities.h"

#include <cstdlib>
#include <unistd.h>

namespace
{
struct CachedFolder
{
    bool computed = false;
    std::string value;
};

CachedFolder& ContentsFolder()
{
    static CachedFolder s_Folder;
    return s_Folder;
}

CachedFolder& DocumentsFolder()
{
    static CachedFolder s_Folder;
    return s_Folder;
}

std::string ExecutableFolder()
{
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer));
    // readlink adds no terminator and cuts a long path silently, so a result that fills all 4096
    // bytes is refused as possibly cut.
    if (length <= 0 || size_t(length) >= sizeof(buffer))
        return std::string();
    return DeleteLastPathNameComponent(std::string_view(buffer, size_t(length)));
}

std::string HomeDocumentsFolder()
{
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/')
        return std::string();
    return AppendPathName(home, "Documents");
}

void Override(CachedFolder& folder, std::string_view value)
{
    folder.value.assign(value);
    ConvertBackslashes(folder.value);
    // An empty value leaves computed false, which makes the next getter work out the default
    // again.
    folder.computed = !folder.value.empty();
}
} // namespace

std::string GetApplicationContentsFolder()
{
    CachedFolder& folder = ContentsFolder();
    if (!folder.computed)
    {
        folder.value = ExecutableFolder();
        folder.computed = true;
    }
    return folder.value;
}

void SetApplicationContentsFolder(std::string_view folder)
{
    Override(ContentsFolder(), folder);
}

std::string GetDocumentsFolder()
{
    CachedFolder& folder = DocumentsFolder();
    if (!folder.computed)
    {
        folder.value = HomeDocumentsFolder();
        // Set even when the result is empty, so a later change of HOME goes unnoticed until
        // SetDocumentsFolder clears the cache.
        folder.computed = true;
    }
    return folder.value;
}

void SetDocumentsFolder(std::string_view folder)
{
    Override(DocumentsFolder(), folder);
}

std::string GetDataPath()
{
    return AppendPathName(GetApplicationContentsFolder(), "Data");
}

std::string GetStreamingAssetsPath()
{
    return AppendPathName(GetDataPath(), "Raw");
}

std::string GetPersistentDataPath()
{
    const std::string folder = GetDocumentsFolder();
    if (folder.empty())
        return folder;
    if (!IsDirectoryCreated(folder) && !CreateDirectoryRecursive(folder))
        return std::string();
    return folder;
}
