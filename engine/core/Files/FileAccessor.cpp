/*
 * Forwards file operations to the accessor handler bound to a private copy of an entry, and copies
 * whole files on top of that. Each operation looks the handler up in the entry again and answers
 * false, 0 or `NothingMoved` when there is none. Opening comes first, because it binds the entry
 * and lets the handler store the open file in it. The destructor closes what is left but has
 * nobody to report a failed close to.
 */
#include "engine/core/Files/FileAccessor.h"

#include "engine/core/Files/FileAccessorHandler.h"
#include "engine/core/Files/internal/NothingMoved.h"

#include <vector>

FileAccessor::FileAccessor() : m_Entry(), m_IsOpen(false)
{
}

FileAccessor::~FileAccessor()
{
    if (m_IsOpen && m_Entry.GetAccessorHandler() != nullptr)
        Close();
}

bool FileAccessor::Open(const FileSystemEntry& entry, int mode)
{
    // The old file has to be closed before the assignment below, which drops the entry's handle
    // and handlers.
    if (m_IsOpen && m_Entry.GetAccessorHandler() != nullptr)
        Close();
    m_Entry = entry;
    // Assigning an entry to itself returns early, so the handle is cleared here too for a caller
    // that passes this accessor's own entry.
    m_Entry.SetHandle(nullptr);
    // Set before the attempt, so `Close` after a failed open asks the handler instead of answering
    // true as it does for an unused accessor.
    m_IsOpen = true;
    FileAccessorHandler* handler = m_Entry.GetAccessorHandler();
    return handler != nullptr && handler->Open(m_Entry, mode);
}

bool FileAccessor::Open(const char* path, int mode)
{
    return Open(FileSystemEntry(path), mode);
}

bool FileAccessor::Close()
{
    if (!m_IsOpen)
        return true;
    FileAccessorHandler* handler = m_Entry.GetAccessorHandler();
    return handler != nullptr && handler->Close(m_Entry);
}

bool FileAccessor::IsOpen() const
{
    // Looks at the handle and not at `m_IsOpen`, which is also set after an open that failed.
    return m_Entry.GetAccessorHandler() != nullptr && m_Entry.GetHandle() != nullptr;
}

bool FileAccessor::ReadAt(uint64_t offset, uint64_t size, void* buffer, uint64_t* count)
{
    FileAccessorHandler* handler = m_Entry.GetAccessorHandler();
    return handler != nullptr ? handler->ReadAt(m_Entry, offset, size, buffer, count) : NothingMoved(count);
}

bool FileAccessor::Read(uint64_t size, void* buffer, uint64_t* count)
{
    FileAccessorHandler* handler = m_Entry.GetAccessorHandler();
    return handler != nullptr ? handler->Read(m_Entry, size, buffer, count) : NothingMoved(count);
}

bool FileAccessor::WriteAt(uint64_t offset, uint64_t size, const void* buffer, uint64_t* count)
{
    FileAccessorHandler* handler = m_Entry.GetAccessorHandler();
    return handler != nullptr ? handler->WriteAt(m_Entry, offset, size, buffer, count) : NothingMoved(count);
}

bool FileAccessor::Write(uint64_t size, const void* buffer, uint64_t* count)
{
    FileAccessorHandler* handler = m_Entry.GetAccessorHandler();
    return handler != nullptr ? handler->Write(m_Entry, size, buffer, count) : NothingMoved(count);
}

bool FileAccessor::Seek(int64_t offset, int origin)
{
    FileAccessorHandler* handler = m_Entry.GetAccessorHandler();
    return handler != nullptr && handler->Seek(m_Entry, offset, origin);
}

uint64_t FileAccessor::Position()
{
    FileAccessorHandler* handler = m_Entry.GetAccessorHandler();
    return handler != nullptr ? handler->Position(m_Entry) : 0;
}

uint64_t FileAccessor::Size()
{
    FileAccessorHandler* handler = m_Entry.GetAccessorHandler();
    return handler != nullptr ? handler->Size(m_Entry) : 0;
}

bool CopyFileThroughAccessors(FileSystemEntry& source, FileSystemEntry& destination)
{
    constexpr uint64_t kCopyChunk = 65536;
    FileAccessor reader;
    FileAccessor writer;
    // The source is opened first: when that fails, the destination is not opened for writing and
    // so not emptied.
    if (!reader.Open(source, kFileRead) || !writer.Open(destination, kFileWrite))
        return false;
    const uint64_t size = reader.Size();
    // Opening for writing has already created or emptied the destination, so an empty source needs
    // no transfer.
    if (size == 0)
        return true;
    std::vector<char> buffer(size_t(size < kCopyChunk ? size : kCopyChunk));
    uint64_t total = 0;
    // The size was taken once, so bytes appended to the source meanwhile are not copied. A source
    // of 150000 bytes moves as 65536, 65536 and 18928. A failure on the way leaves the part
    // already written in the destination.
    while (total < size)
    {
        const uint64_t left = size - total;
        uint64_t got = 0;
        // A read that succeeds with no bytes must end the copy too, or the loop would never
        // advance.
        if (!reader.Read(left < buffer.size() ? left : buffer.size(), buffer.data(), &got) || got == 0)
            return false;
        uint64_t written = 0;
        if (!writer.Write(got, buffer.data(), &written) || written != got)
            return false;
        total += written;
    }
    // Closed by hand because the destructor would discard the result.
    return writer.Close();
}
