#include "engine/core/Files/FileSystemHandler.h"

#include "engine/core/Files/FileSystemEntry.h"

void FileSystemHandler::Attach(FileSystemEntry& entry)
{
    entry.SetHandlers(this, this);
}

void FileSystemHandler::Release(FileSystemEntry&)
{
}

bool FileSystemHandler::IsDirectory(FileSystemEntry&)
{
    return false;
}

bool FileSystemHandler::Delete(FileSystemEntry&, bool)
{
    return false;
}

bool FileSystemHandler::Exists(FileSystemEntry&)
{
    return false;
}
