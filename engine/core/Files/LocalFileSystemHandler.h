// The local file system's interface: the handler operations plus the folders the application
// uses. The registry's default handler is one (`FileSystem::LocalFileSystem`). Ownership and
// threading as for `FileSystemHandler`; the folder operations keep no state of their own.
#pragma once

#include "engine/core/Files/FileSystemHandler.h"

#include <string>

class LocalFileSystemHandler : public FileSystemHandler
{
public:
    virtual std::string ApplicationPath() = 0;
    virtual std::string ApplicationContentsPath() = 0;
    // `DataFolder` joined with "Managed".
    virtual std::string ManagedFolder() = 0;
    // `ApplicationContentsPath` joined with "Data".
    virtual std::string DataFolder() = 0;
    virtual std::string TemporaryCacheFolder() = 0;
    virtual std::string UserDataFolder() = 0;
    // "$HOME/.config/nuvra3d", created (one level) when missing; empty without HOME.
    virtual std::string UserConfigFolder() = 0;
    virtual std::string LastErrorText() = 0;

protected:
    LocalFileSystemHandler() = default;
};
