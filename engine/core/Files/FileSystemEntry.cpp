/*
 * Holds a path with the handlers that serve it and passes file operations on to them. Setting a
 * path releases the old handler, stores the normalised text and lets the handler found by the
 * registry attach itself. An entry whose path is too long, or that has no registry, stays unbound,
 * and its operations then answer false or 0. `Attach` and `Release` are called in pairs, so the
 * handler must outlive the entries bound to it.
 */
#include "engine/core/Files/FileSystemEntry.h"

#include "engine/core/Files/FileSystem.h"
#include "engine/core/Files/FileSystemHandler.h"
#include "engine/core/Logging/LogAssert.h"

#include <cstring>
#include <string>

FileSystemEntry::FileSystemEntry()
    : m_Path(), m_Handler(nullptr), m_AccessorHandler(nullptr), m_Handle(nullptr), m_Error(kFileErrorNone)
{
}

FileSystemEntry::FileSystemEntry(const char* path) : FileSystemEntry()
{
    Assign(path, GetFileSystem());
}

FileSystemEntry::FileSystemEntry(const char* path, FileSystem& registry) : FileSystemEntry()
{
    Assign(path, &registry);
}

FileSystemEntry::FileSystemEntry(const FileSystemEntry& other) : FileSystemEntry()
{
    *this = other;
}

FileSystemEntry& FileSystemEntry::operator=(const FileSystemEntry& other)
{
    // Without this check `Unbind` would drop the handlers that are about to be copied.
    if (&other == this)
        return *this;
    Unbind();
    memcpy(m_Path, other.m_Path, sizeof(m_Path));
    // An open file is not shared: the copy starts without a handle or error and must be opened
    // itself.
    m_Handle = nullptr;
    m_Error = kFileErrorNone;
    if (other.m_Handler != nullptr)
    {
        m_Handler = other.m_Handler;
        m_AccessorHandler = other.m_AccessorHandler;
        // Gives this entry an attachment of its own, matched by the `Release` in `Unbind`.
        m_Handler->Attach(*this);
    }
    return *this;
}

FileSystemEntry::~FileSystemEntry()
{
    Unbind();
}

void FileSystemEntry::Set(const char* path)
{
    Assign(path, GetFileSystem());
}

void FileSystemEntry::Set(const char* path, FileSystem& registry)
{
    Assign(path, &registry);
}

void FileSystemEntry::Set(const char* path, FileSystemHandler& handler)
{
    Unbind();
    if (CopyPathText(path))
        handler.Attach(*this);
}

// Just stores the pointers; a handler bound before is not released here.
void FileSystemEntry::SetHandlers(FileSystemHandler* handler, FileAccessorHandler* accessorHandler)
{
    m_Handler = handler;
    m_AccessorHandler = accessorHandler;
}

void FileSystemEntry::Unbind()
{
    // `Release` runs while the handlers and the handle are still in place, so the handler can see
    // what the entry holds. The path text is kept.
    if (m_Handler != nullptr)
        m_Handler->Release(*this);
    m_Handler = nullptr;
    m_AccessorHandler = nullptr;
    m_Handle = nullptr;
    m_Error = kFileErrorNone;
}

bool FileSystemEntry::CopyPathText(const char* path)
{
    if (path == nullptr)
        path = "";
    const size_t length = strlen(path);
    // A path of exactly `kMaxPathLength` characters still fits. A longer one is cut, reported and
    // answered with false, and the callers then leave the entry unbound, so the shortened path is
    // not used to reach a different file.
    const size_t kept = length > size_t(kMaxPathLength) ? size_t(kMaxPathLength) : length;
    for (size_t i = 0; i < kept; ++i)
        m_Path[i] = path[i] == '\\' ? '/' : path[i];
    // Terminated before the message below, which prints from `m_Path`.
    m_Path[kept] = '\0';
    if (kept != length)
    {
        const std::string message =
            Format("File path is longer than %d characters (%zu): '%.64s...'", int(kMaxPathLength), length, m_Path);
        NUVRA_ERROR_MSG(message.c_str());
        return false;
    }
    return true;
}

void FileSystemEntry::Assign(const char* path, FileSystem* registry)
{
    Unbind();
    if (path == nullptr)
        path = "";
    // Without a registry the path is still stored, so its text and file name can be read.
    if (!CopyPathText(path) || registry == nullptr)
        return;
    // The handlers see the raw text.
    if (FileSystemHandler* handler = registry->FindHandler(path))
        handler->Attach(*this);
}

bool FileSystemEntry::Delete(bool recursive)
{
    return m_Handler != nullptr && m_Handler->Delete(*this, recursive);
}

bool FileSystemEntry::Exists()
{
    return m_Handler != nullptr && m_Handler->Exists(*this);
}

bool FileSystemEntry::IsDirectory()
{
    return m_Handler != nullptr && m_Handler->IsDirectory(*this);
}

bool FileSystemEntry::IsSymbolicLink()
{
    return m_Handler != nullptr && m_Handler->IsSymbolicLink(*this);
}

bool FileSystemEntry::IsExistingFolder()
{
    // A yes from `IsDirectory` is not taken as proof that the folder exists, so both are asked.
    return m_Handler != nullptr && m_Handler->IsDirectory(*this) && m_Handler->Exists(*this);
}

bool FileSystemEntry::CreateFile()
{
    return m_Handler != nullptr && m_Handler->CreateFile(*this);
}

bool FileSystemEntry::CreateDirectory()
{
    return m_Handler != nullptr && m_Handler->CreateDirectory(*this);
}

bool FileSystemEntry::SetFlags(uint32_t mask, uint32_t value)
{
    return m_Handler != nullptr && m_Handler->SetFlags(*this, mask, value);
}

bool FileSystemEntry::IsInUse()
{
    return m_Handler != nullptr && m_Handler->IsInUse(*this);
}

// Points into the entry's own buffer, so the result holds only until the path changes or the entry
// goes away. "/a/b.txt" gives "b.txt", and "/a/" gives an empty name.
const char* FileSystemEntry::GetFileName() const
{
    if (const char* slash = strrchr(m_Path, '/'))
        return slash + 1;
    if (const char* backslash = strrchr(m_Path, '\\'))
        return backslash + 1;
    return m_Path;
}

uint64_t FileSystemEntry::Size()
{
    // 0 can mean an empty file as well as a missing accessor handler.
    return m_AccessorHandler != nullptr ? m_AccessorHandler->Size(*this) : 0;
}
