/*
 * Holds one file open as a heap copy of its entry plus a heap accessor, both made in Open and
 * freed in Close. Open first drops whatever the object held, then tries the accessor as often as
 * the options allow. Reads and writes go through the accessor, and the position follows the byte
 * counts it reports, not the sizes asked for. With no accessor they answer 0 or false.
 */
#include "engine/serialize/files/File.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Files/FileAccessor.h"
#include "engine/core/Files/FileSystemEntry.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Threads/Thread.h"

#include <new>
#include <string>

namespace
{
constexpr int kFileObjectAlignment = 16;
constexpr int kOpenAttempts = 5;
constexpr double kRetryPause = 0.2;

template <class T, class... Args>
T* NewFileObject(Args&&... args)
{
    // Pairs with DeleteFileObject: the object is built in labelled memory, so it must be destroyed
    // by hand and freed under the same label. No memory gives null and no constructor runs.
    void* memory = AllocateMemory(sizeof(T), kFileObjectAlignment, kMemFile, 0, __FILE__, __LINE__);
    return memory != nullptr ? new (memory) T(static_cast<Args&&>(args)...) : nullptr;
}

// Takes the pointer by reference and nulls it, so Open and Close can run over the same members
// repeatedly without freeing twice.
template <class T>
void DeleteFileObject(T*& object)
{
    if (object == nullptr)
        return;
    object->~T();
    FreeMemory(object, kMemFile);
    object = nullptr;
}
} // namespace

File::File() : m_Entry(nullptr), m_Accessor(nullptr), m_Position(0), m_OwnerWord(0)
{
}

File::~File()
{
    Close();
}

bool File::Open(const FileSystemEntry& entry, int mode, uint32_t options)
{
    if (m_Accessor != nullptr)
        m_Accessor->Close();
    DeleteFileObject(m_Accessor);
    DeleteFileObject(m_Entry);
    m_Position = 0;

    m_Entry = NewFileObject<FileSystemEntry>(entry);
    m_Accessor = NewFileObject<FileAccessor>();
    // Either allocation can fail alone; Close frees whichever one succeeded.
    if (m_Entry == nullptr || m_Accessor == nullptr)
    {
        Close();
        return false;
    }

    // With kRetryOpen a file that never opens costs 5 attempts and 4 pauses, about 0.8 seconds on
    // the calling thread.
    const int attempts = (options & kRetryOpen) != 0 ? kOpenAttempts : 1;
    for (int attempt = 0; attempt < attempts; ++attempt)
    {
        if (attempt > 0 && m_Sleeper)
            m_Sleeper(kRetryPause);
        else if (attempt > 0)
            Thread::Sleep(kRetryPause);
        if (m_Accessor->Open(*m_Entry, mode))
            return true;
    }
    Close();
    return false;
}

bool File::Open(const char* path, int mode, uint32_t options)
{
    return Open(FileSystemEntry(path), mode, options);
}

bool File::Close()
{
    bool ok = true;
    if (m_Accessor != nullptr && !m_Accessor->Close())
    {
        // The path lives in the entry, so the message is built before the entry is deleted below.
        const std::string message = std::string("Closing file ") + (m_Entry != nullptr ? m_Entry->GetPath() : "");
        ReportEngineMessage(message.c_str(), 0, "", 0, kLogError);
        ok = false;
    }
    DeleteFileObject(m_Accessor);
    DeleteFileObject(m_Entry);
    m_OwnerWord = 0;
    return ok;
}

bool File::IsOpen() const
{
    return m_Entry != nullptr && m_Accessor != nullptr;
}

uint64_t File::Read(void* buffer, uint64_t size)
{
    uint64_t count = 0;
    if (m_Accessor != nullptr)
        m_Accessor->Read(size, buffer, &count);
    m_Position += count;
    return count;
}

uint64_t File::ReadAt(uint64_t offset, void* buffer, uint64_t size)
{
    uint64_t count = 0;
    if (m_Accessor != nullptr)
        m_Accessor->ReadAt(offset, size, buffer, &count);
    // Counted from the offset, not the earlier position: 20 bytes read at 100 leave 120, and a
    // read that gives nothing leaves 100.
    m_Position = offset + count;
    return count;
}

bool File::Write(const void* buffer, uint64_t size)
{
    uint64_t written = 0;
    const bool ok = m_Accessor != nullptr && m_Accessor->Write(size, buffer, &written);
    // A short write still moves the position: 6 of 10 bytes written advance it by 6 and answer
    // false.
    m_Position += written;
    return ok && written == size;
}

bool File::WriteAt(uint64_t offset, const void* buffer, uint64_t size)
{
    uint64_t written = 0;
    const bool ok = m_Accessor != nullptr && m_Accessor->WriteAt(offset, size, buffer, &written);
    m_Position = offset + written;
    return ok && written == size;
}

uint64_t File::Size()
{
    return m_Accessor != nullptr ? m_Accessor->Size() : 0;
}
