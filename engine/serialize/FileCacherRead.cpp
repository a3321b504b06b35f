/*
 * Serves a file as numbered fixed-size blocks from two slots, and arbitrary ranges through direct
 * reads. A lock first tries the slot returned last; otherwise it finds or loads the block, starts
 * the following one in the other slot and only then waits, so both reads can overlap. A slot's
 * request passes from started to submitted to collected by a wait, and its bytes may be used only
 * after that last step. Without the asynchronous manager the same path runs with reads that finish
 * before they return.
 */
#include "engine/serialize/FileCacherRead.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Files/AsyncReadCommand.h"
#include "engine/core/Files/AsyncReadManager.h"
#include "engine/core/Files/FileAccessor.h"
#include "engine/core/Files/FileAccessorHandler.h"
#include "engine/core/Files/FileSystemEntry.h"
#include "engine/core/Logging/LogAssert.h"

#include <algorithm>
#include <cstring>

namespace
{
AsyncReadCommand* NewReadRequest(const char* path, void* buffer)
{
    AsyncReadCommand* request = new AsyncReadCommand();
    request->kind = AsyncReadCommand::kKindRead;
    request->path = path;
    request->buffer = buffer;
    return request;
}
} // namespace

FileCacherRead::FileCacherRead(const char* path, size_t blockSize)
    : m_BlockSize(blockSize), m_FileLength(0), m_Path(path != nullptr ? path : ""), m_LastSlot(0),
      m_Asynchronous(GetAsyncReadManager() != nullptr), m_DirectRequest(nullptr), m_StartedBlockReads(0)
{
    FileSystemEntry entry(m_Path.c_str());
    m_FileLength = size_t(entry.Size());
    for (Slot& slot : m_Slots)
    {
        slot.buffer = static_cast<uint8_t*>(AllocateMemory(m_BlockSize, 16, kMemFile));
        if (m_Asynchronous)
            slot.request = NewReadRequest(m_Path.c_str(), slot.buffer);
    }
    if (m_Asynchronous)
    {
        m_DirectRequest = NewReadRequest(m_Path.c_str(), nullptr);
    }
    else
    {
        m_File.reset(new FileAccessor());
        m_File->Open(m_Path.c_str(), kFileRead);
    }
}

// Outstanding reads must end before the buffers and requests go, since the read manager may still
// be writing to them. The path's handle is closed last, when no request of this object uses it.
FileCacherRead::~FileCacherRead()
{
    for (int i = 0; i < 2; ++i)
        Wait(i);
    for (Slot& slot : m_Slots)
    {
        if (slot.buffer != nullptr)
            FreeMemory(slot.buffer, kMemFile);
        delete slot.request;
    }
    delete m_DirectRequest;
    if (m_Asynchronous)
        AsyncReadCloseFile(m_Path.c_str());
}

bool FileCacherRead::ReadSynchronously(void* destination, size_t position, size_t size, uint64_t* count)
{
    *count = 0;
    if (m_File == nullptr || !m_File->IsOpen())
        return false;
    // A short read counts as a failure even when the accessor reports success.
    return m_File->ReadAt(position, size, destination, count) && *count == size;
}

// The submitted flag is tested first, so the request, which is null in synchronous mode, is not
// touched there.
bool FileCacherRead::IsPending(const Slot& slot) const
{
    return slot.submitted && slot.request->GetStatus() == AsyncReadCommand::kStatusQueued;
}

// Loads a block into a slot, replacing what it held. With blocks of 7168 and a file of 10000
// bytes, block 0 has 7168 bytes, block 1 has 2832, and block 2 would begin at 14336, past the end.
void FileCacherRead::StartRead(int32_t index, int slotIndex)
{
    Slot& slot = m_Slots[slotIndex];
    // Past the end nothing is read and the slot keeps its block.
    if (IsPastEnd(index) || slot.buffer == nullptr)
        return;
    // Callers never pick a slot whose read is queued; a finished one is simply replaced.
    slot.submitted = false;
    const size_t offset = size_t(index) * m_BlockSize;
    slot.blockIndex = index;
    // The past-end test above guarantees that the offset is below the length, so the subtraction
    // cannot wrap.
    slot.count = std::min(m_BlockSize, m_FileLength - offset);
    slot.failed = false;
    ++m_StartedBlockReads;
    if (!m_Asynchronous)
    {
        uint64_t count = 0;
        slot.failed = !ReadSynchronously(slot.buffer, offset, slot.count, &count);
        return;
    }
    AsyncReadCommand& request = *slot.request;
    request.offset = offset;
    request.size = slot.count;
    AsyncReadRequest(&request);
    // Set only for asynchronous reads; a synchronous one already has its outcome in the failed
    // flag, and waiting on it returns at once.
    slot.submitted = true;
}

// Takes the outcome of a submitted read, blocking only while it is still queued. Calling it again
// does nothing until another read is submitted.
void FileCacherRead::Wait(int slotIndex)
{
    Slot& slot = m_Slots[slotIndex];
    if (!slot.submitted)
        return;
    if (slot.request->GetStatus() == AsyncReadCommand::kStatusQueued)
        AsyncReadWaitDone(slot.request);
    slot.submitted = false;
    if (slot.request->GetStatus() != AsyncReadCommand::kStatusDone)
        slot.failed = true;
}

void FileCacherRead::LockBlock(int32_t index, uint8_t*& begin, uint8_t*& end)
{
    // Objects share blocks, so most locks ask again for the block the last one returned: its
    // read is taken and the next block is loading or loaded (or lies past the end).
    Slot& last = m_Slots[m_LastSlot];
    // An empty slot has block index -1, so the test for a non-negative index keeps a request for
    // block -1 from matching it.
    if (last.blockIndex == index && !last.submitted && !last.failed && index >= 0)
    {
        const Slot& next = m_Slots[1 - m_LastSlot];
        if (next.blockIndex == index + 1 || IsPastEnd(index + 1) || IsPending(next))
        {
            last.locked = 1;
            begin = last.buffer;
            end = begin + last.count;
            return;
        }
    }
    LockBlockAndReadAhead(index, begin, end);
}

__attribute__((noinline)) void FileCacherRead::LockBlockAndReadAhead(int32_t index, uint8_t*& begin, uint8_t*& end)
{
    begin = end = nullptr;
    if (IsPastEnd(index))
        return;

    // A finished read that failed holds nothing: its block is read again when it is asked for.
    for (int i = 0; i < 2; ++i)
    {
        // Waiting here does not block, because the read is no longer queued; it only collects the
        // outcome. A failed slot gets index -1 so that the search below cannot find it.
        if (!IsPending(m_Slots[i]))
        {
            Wait(i);
            if (m_Slots[i].failed)
                m_Slots[i].blockIndex = -1;
        }
    }

    // The block may already be here from read-ahead, perhaps still loading; the wait further down
    // covers that case.
    int chosen = -1;
    for (int i = 0; i < 2; ++i)
    {
        if (m_Slots[i].blockIndex == index)
            chosen = i;
    }
    if (chosen == -1)
    {
        // The higher-numbered slot whose read is not queued; both queued: wait for slot 0.
        if (!IsPending(m_Slots[1]))
            chosen = 1;
        else if (!IsPending(m_Slots[0]))
            chosen = 0;
        else
        {
            Wait(0);
            chosen = 0;
        }
        StartRead(index, chosen);
    }

    // Read-ahead of the next block into the other slot.
    const Slot& other = m_Slots[1 - chosen];
    // In the 10000-byte example, locking block 0 first fills slot 1 and reads block 1 into slot 0.
    // Locking block 1 then finds slot 0, and block 2 is past the end, so slot 1 keeps block 0.
    if (!IsPending(other) && other.blockIndex != index + 1)
        StartRead(index + 1, 1 - chosen);

    // The wait comes after the read-ahead is started, so the next block can load while the caller
    // is held up or working on this one.
    Wait(chosen);
    Slot& slot = m_Slots[chosen];
    if (slot.failed || slot.buffer == nullptr)
    {
        // Forget the block so that a later lock tries again; the cursor reports the damage.
        slot.blockIndex = -1;
        return;
    }
    m_LastSlot = chosen;
    slot.locked = 1;
    begin = slot.buffer;
    end = begin + slot.count;
}

void FileCacherRead::UnlockBlock(int32_t index)
{
    for (Slot& slot : m_Slots)
    {
        if (slot.blockIndex == index && slot.locked)
        {
            slot.locked = 0;
            return;
        }
    }
}

void FileCacherRead::ReadDirect(void* destination, size_t position, size_t size)
{
    // Comparing by subtraction avoids overflow in position plus size. With a length of 10000, a
    // request for 2000 bytes at 9000 is cut to 1000, and one starting beyond the end is cut to
    // zero.
    if (position > m_FileLength || m_FileLength - position < size)
    {
        ReportEngineMessage("m_FileSize - position < size", 0, "", __LINE__, kLogAssert);
        size = position < m_FileLength ? m_FileLength - position : 0;
    }
    if (size == 0)
        return;
    if (!m_Asynchronous)
    {
        uint64_t count = 0;
        ReadSynchronously(destination, position, size, &count);
        return;
    }
    AsyncReadCommand& request = *m_DirectRequest;
    request.offset = position;
    request.size = size;
    // The request was made without a buffer; the manager writes straight into the caller's memory,
    // which must stay valid until the wait below returns.
    request.buffer = destination;
    AsyncReadRequest(&request);
    AsyncReadWaitDone(&request);
}
