/*
 * Lays a position and an open mode over a shared byte store. Read and Write pass the current
 * position to ReadAt and WriteAt, which check the mode, call the store and move the position by
 * the count it returns. Close drops the file's reference, after which reads, writes and length
 * changes fail and the size is 0.
 */
#include "engine/serialize/files/MemoryFile.h"

#include "engine/core/Files/FileAccessorHandler.h"
#include "engine/serialize/files/MemoryFileData.h"
#include "engine/serialize/files/MultiBlocksMemoryFileData.h"

MemoryFile::MemoryFile(MemoryFileData* data, int mode, MemLabel label)
    : m_Data(data), m_Mode(mode), m_Label(label), m_Position(0)
{
    // Shared data needs a reference of its own; data created here already comes with the creator's
    // reference, so adding another would keep it alive after Close.
    if (m_Data != nullptr)
        m_Data->AddRef();
    else
        m_Data = MultiBlocksMemoryFileData::Create(label);
}

MemoryFile::~MemoryFile()
{
    Close();
}

bool MemoryFile::IsOpen() const
{
    return m_Data != nullptr;
}

bool MemoryFile::Close()
{
    if (m_Data != nullptr)
        m_Data->Release();
    // Nulling the pointer makes a second Close, such as the destructor's, harmless to the
    // reference count.
    m_Data = nullptr;
    return true;
}

bool MemoryFile::ReadAt(uint64_t offset, uint64_t size, void* buffer, uint64_t* count)
{
    if (m_Data == nullptr || (m_Mode != kFileRead && m_Mode != kFileReadWrite))
        return false;
    uint64_t read = 0;
    // Reading at or past the end succeeds with a count of 0 and leaves the position alone. With 10
    // bytes stored, asking for 4 at offset 8 gives 2 and position 10.
    if (offset < m_Data->GetSize())
    {
        read = m_Data->ReadBytes(offset, size, buffer);
        m_Position = offset + read;
    }
    if (count != nullptr)
        *count = read;
    return true;
}

bool MemoryFile::Read(uint64_t size, void* buffer, uint64_t* count)
{
    return ReadAt(m_Position, size, buffer, count);
}

bool MemoryFile::WriteAt(uint64_t offset, uint64_t size, const void* buffer, uint64_t* count)
{
    if (m_Data == nullptr || m_Mode == kFileRead)
        return false;
    // A short write still answers true, so callers must compare the count with the size.
    const uint64_t written = m_Data->WriteBytes(offset, size, buffer);
    m_Position = offset + written;
    if (count != nullptr)
        *count = written;
    return true;
}

bool MemoryFile::Write(uint64_t size, const void* buffer, uint64_t* count)
{
    return WriteAt(m_Position, size, buffer, count);
}

bool MemoryFile::Seek(int64_t offset, int origin)
{
    const uint64_t size = Size();
    uint64_t target;
    // With size 10, an offset of 3 from the end gives 7; from position 4, an offset of -6 wraps to
    // 2^64 - 2 and is refused.
    if (origin == kSeekEnd)
        target = size - uint64_t(offset);
    else if (origin == kSeekCurrent)
        target = m_Position + uint64_t(offset);
    else
        target = uint64_t(offset);
    // Unsigned: a target before the start wraps past the size and fails too.
    if (target > size)
        return false;
    m_Position = target;
    return true;
}

uint64_t MemoryFile::Position() const
{
    return m_Position;
}

bool MemoryFile::SetLength(uint64_t length)
{
    if (m_Data == nullptr || m_Mode == kFileRead)
        return false;
    // The position is not moved: after a cut to 5 bytes, a file standing at 8 reads 0 bytes.
    return m_Data->SetSize(length);
}

uint64_t MemoryFile::Size() const
{
    return m_Data != nullptr ? m_Data->GetSize() : 0;
}
