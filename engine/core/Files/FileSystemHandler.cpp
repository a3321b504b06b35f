/*
 * Fallback answers for handlers that support only part of the interface: each operation refuses
 * with false or an empty value and touches neither the disk nor the entry's error. Attaching is
 * the one call that changes an entry, and it has to happen before operations on that entry can
 * reach a handler. A derived handler overrides what it can really do.
 */
#include "engine/core/Files/FileSystemHandler.h"

#include "engine/core/Files/FileEnumerationRecord.h"
#include "engine/core/Files/FileSystemEntry.h"

#include <cstring>

std::string FileSystemHandler::ToAbsolutePath(const char* path)
{
    return path != nullptr ? std::string(path) : std::string();
}

bool FileSystemHandler::IsAbsolutePath(const char*)
{
    return false;
}

void FileSystemHandler::Attach(FileSystemEntry& entry)
{
    // The same object fills both roles, since a file-system handler is also an accessor handler.
    entry.SetHandlers(this, this);
}

void FileSystemHandler::Release(FileSystemEntry&)
{
}

bool FileSystemHandler::GetParent(const char*, std::string& parent)
{
    // Cleared so that a reused string does not keep an earlier parent.
    parent.clear();
    return false;
}

const char* FileSystemHandler::GetFileName(const char* path)
{
    // Points at the terminator: an empty name that still lies inside the caller's text.
    return path != nullptr ? path + strlen(path) : "";
}

bool FileSystemHandler::IsDirectory(FileSystemEntry&)
{
    return false;
}

bool FileSystemHandler::IsSymbolicLink(FileSystemEntry&)
{
    return false;
}

DateTime FileSystemHandler::LastModified(FileSystemEntry&)
{
    DateTime time;
    ClearDateTime(time);
    return time;
}

bool FileSystemHandler::IsInUse(FileSystemEntry&)
{
    return false;
}

bool FileSystemHandler::SetFlags(FileSystemEntry&, uint32_t, uint32_t)
{
    return false;
}

bool FileSystemHandler::CreateFile(FileSystemEntry&)
{
    return false;
}

bool FileSystemHandler::CreateDirectory(FileSystemEntry&)
{
    return false;
}

bool FileSystemHandler::Delete(FileSystemEntry&, bool)
{
    return false;
}

bool FileSystemHandler::DeleteAll(FileSystemEntry&)
{
    return false;
}

bool FileSystemHandler::ResolveLink(FileSystemEntry&, FileSystemEntry&)
{
    return false;
}

bool FileSystemHandler::Copy(FileSystemEntry&, FileSystemEntry&)
{
    return false;
}

bool FileSystemHandler::Move(FileSystemEntry&, FileSystemEntry&)
{
    return false;
}

bool FileSystemHandler::Enumerate(FileSystemEntry&, DynamicArray<FileEnumerationRecord>&, bool, void*, uint32_t)
{
    return false;
}

bool FileSystemHandler::Exists(FileSystemEntry&)
{
    return false;
}
