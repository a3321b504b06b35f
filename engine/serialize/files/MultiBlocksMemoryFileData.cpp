/*
 * Stores a file as a list of equally sized blocks, where a null entry stands for a block of zeros
 * that has no memory yet. Byte `p` lives in block `p / m_BlockSize` at offset `p % m_BlockSize`.
 * `WriteBytes` and `SetSize` lengthen the list through `GrowBlockList`, but only writes and
 * `LockContents` allocate blocks. Bytes of a block beyond `m_Size` are kept zero, so growing the
 * file needs no clearing. `LockContents` keeps the lock until `UnlockContents`, and calls
 * `ReadBytes` while holding it, so the lock must be recursive.
 */
#include "engine/serialize/files/MultiBlocksMemoryFileData.h"

#include "engine/core/Allocator/MemoryManager.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace
{
constexpr int kBlockAlignment = 16;
// With 8192-byte blocks, 64 entries cover 512 KiB before the list has to grow.
constexpr size_t kInitialBlockListCapacity = 64;
// Beyond this many entries the list itself could not be addressed.
constexpr uint64_t kMaxBlockListLength = uint64_t(SIZE_MAX / sizeof(void*)) / 2;
} // namespace

MultiBlocksMemoryFileData* MultiBlocksMemoryFileData::Create(MemLabel label, uint64_t blockSize)
{
    // Zero would divide by zero in the block arithmetic, and a size above `SIZE_MAX` could not be
    // passed to the allocator.
    if (blockSize == 0 || blockSize > SIZE_MAX)
        return nullptr;
    void* memory = AllocateMemory(sizeof(MultiBlocksMemoryFileData), alignof(MultiBlocksMemoryFileData), label,
                                  kAllocateOptionReturnNullIfOutOfMemory);
    if (memory == nullptr)
        return nullptr;
    return new (memory) MultiBlocksMemoryFileData(label, blockSize);
}

MultiBlocksMemoryFileData::MultiBlocksMemoryFileData(MemLabel label, uint64_t blockSize)
    : MemoryFileData(label), m_BlockSize(blockSize), m_Blocks(nullptr), m_BlockCount(0), m_BlockCapacity(0), m_Size(0)
{
    m_Blocks = static_cast<void**>(AllocateMemory(kInitialBlockListCapacity * sizeof(void*), alignof(void*), label,
                                                  kAllocateOptionReturnNullIfOutOfMemory));
    // If the list could not be allocated, the capacity stays 0 and the first growth tries again.
    if (m_Blocks != nullptr)
        m_BlockCapacity = kInitialBlockListCapacity;
}

MultiBlocksMemoryFileData::~MultiBlocksMemoryFileData()
{
    for (size_t i = 0; i < m_BlockCount; ++i)
        FreeBlock(i);
    FreeMemory(m_Blocks, GetLabel());
}

void MultiBlocksMemoryFileData::FreeBlock(size_t index)
{
    FreeMemory(m_Blocks[index], GetLabel());
    m_Blocks[index] = nullptr;
}

// Only lengthens the list and allocates no blocks. On failure the old list, its count and its
// capacity are unchanged. Called with the lock held.
bool MultiBlocksMemoryFileData::GrowBlockList(uint64_t length)
{
    if (length <= m_BlockCount)
        return true;
    if (length > kMaxBlockListLength)
        return false;
    if (length > m_BlockCapacity)
    {
        // At least doubles, so many small appends seldom reallocate: needing 65 entries with 64
        // gives 128, needing 300 gives 300. The doubling cannot overflow, because the old capacity
        // is below `length`, which `kMaxBlockListLength` holds to half of what can be addressed.
        const size_t capacity = std::max<size_t>(size_t(length), m_BlockCapacity * 2);
        void* grown = ReallocateMemory(m_Blocks, capacity * sizeof(void*), alignof(void*), GetLabel(),
                                       kAllocateOptionReturnNullIfOutOfMemory);
        if (grown == nullptr)
            return false;
        m_Blocks = static_cast<void**>(grown);
        m_BlockCapacity = capacity;
    }
    // Reallocated memory holds arbitrary values, and a non-null entry would be taken for a real
    // block.
    std::fill(m_Blocks + m_BlockCount, m_Blocks + length, nullptr);
    m_BlockCount = size_t(length);
    return true;
}

// Returns how many bytes were stored, which is fewer than asked when a block cannot be allocated
// midway; the bytes before that point stay and count towards the size.
uint64_t MultiBlocksMemoryFileData::WriteBytes(uint64_t offset, uint64_t size, const void* source)
{
    Mutex::AutoLock lock(m_Lock);
    // Keeps `offset + size` from wrapping around.
    size = std::min(size, UINT64_MAX - offset);
    if (size == 0 || source == nullptr)
        return 0;
    // The list may get one entry more than the write touches, as when it ends exactly on a block
    // boundary; that entry stays null and costs no block.
    if (!GrowBlockList((offset + size) / m_BlockSize + 1))
        return 0;

    const char* from = static_cast<const char*>(source);
    uint64_t written = 0;
    while (written < size)
    {
        const uint64_t position = offset + written;
        const size_t index = size_t(position / m_BlockSize);
        const uint64_t inBlock = position % m_BlockSize;
        // The piece ends at the block's end or the write's end. With 8192-byte blocks, 500 bytes
        // at offset 8000 go as 192 bytes into block 0 and 308 into block 1.
        const uint64_t piece = std::min(m_BlockSize - inBlock, size - written);
        if (m_Blocks[index] == nullptr)
        {
            void* block = AllocateMemory(size_t(m_BlockSize), kBlockAlignment, GetLabel(),
                                         kAllocateOptionReturnNullIfOutOfMemory);
            if (block == nullptr)
                break;
            // Bytes of the block this write does not cover read as zeros.
            memset(block, 0, size_t(m_BlockSize));
            m_Blocks[index] = block;
        }
        memcpy(static_cast<char*>(m_Blocks[index]) + inBlock, from + written, size_t(piece));
        written += piece;
    }
    if (written > 0)
        m_Size = std::max(m_Size, offset + written);
    return written;
}

// Reads stop at the file's size, so the count can be smaller than asked and is 0 at or past the
// end. Blocks that were never written are filled in as zeros without being allocated.
uint64_t MultiBlocksMemoryFileData::ReadBytes(uint64_t offset, uint64_t size, void* destination)
{
    Mutex::AutoLock lock(m_Lock);
    if (offset >= m_Size || destination == nullptr)
        return 0;
    size = std::min(size, m_Size - offset);

    char* to = static_cast<char*>(destination);
    uint64_t copied = 0;
    while (copied < size)
    {
        const uint64_t position = offset + copied;
        const uint64_t index = position / m_BlockSize;
        if (index >= m_BlockCount)
            break;
        const uint64_t inBlock = position % m_BlockSize;
        const uint64_t piece = std::min(m_BlockSize - inBlock, size - copied);
        const void* block = m_Blocks[index];
        if (block == nullptr)
            memset(to + copied, 0, size_t(piece));
        else
            memcpy(to + copied, static_cast<const char*>(block) + inBlock, size_t(piece));
        copied += piece;
    }
    return copied;
}

bool MultiBlocksMemoryFileData::SetSize(uint64_t size)
{
    Mutex::AutoLock lock(m_Lock);
    // Rounds up without adding to `size`, which could overflow: with 8192-byte blocks, 8192 keeps
    // 1 block and 8193 keeps 2.
    const uint64_t keep = size / m_BlockSize + (size % m_BlockSize != 0 ? 1 : 0);
    if (keep > m_BlockCount)
    {
        if (!GrowBlockList(keep))
            return false;
    }
    else
    {
        // Blocks past the cut are freed at once, but the list keeps its capacity for later growth.
        for (size_t i = size_t(keep); i < m_BlockCount; ++i)
            FreeBlock(i);
        m_BlockCount = size_t(keep);
    }
    // A cut inside the last kept block clears what lay beyond it, so a later growth reads zeros
    // there instead of the removed bytes.
    if (size < m_Size && keep > 0)
    {
        const uint64_t inBlock = size % m_BlockSize;
        void* last = m_Blocks[keep - 1];
        if (inBlock != 0 && last != nullptr)
            memset(static_cast<char*>(last) + inBlock, 0, size_t(m_BlockSize - inBlock));
    }
    m_Size = size;
    return true;
}

uint64_t MultiBlocksMemoryFileData::GetSize()
{
    Mutex::AutoLock lock(m_Lock);
    return m_Size;
}

// Can be far below the list's length: one byte written at offset 100000 with 8192-byte blocks
// makes 13 entries, of which only the last has memory.
size_t MultiBlocksMemoryFileData::AllocatedBlockCount()
{
    Mutex::AutoLock lock(m_Lock);
    size_t count = 0;
    for (size_t i = 0; i < m_BlockCount; ++i)
        count += m_Blocks[i] != nullptr ? 1 : 0;
    return count;
}

// Returns with the lock held even when the result is null, so each call needs a matching
// `UnlockContents`. Contents larger than one block come back as a joined copy, and changes made to
// that copy are not written back; smaller contents are the first block itself, where changes stay.
void* MultiBlocksMemoryFileData::LockContents()
{
    m_Lock.Lock();
    if (m_Size == 0 || m_BlockCount == 0)
        return nullptr;
    if (m_Size > m_BlockSize)
    {
        if (m_Size > SIZE_MAX)
            return nullptr;
        void* whole = AllocateMemory(size_t(m_Size), kBlockAlignment, GetLabel(), kAllocateOptionReturnNullIfOutOfMemory);
        if (whole != nullptr)
            ReadBytes(0, m_Size, whole);
        return whole;
    }
    // The first block is the contents itself; a file grown without writes has none yet.
    if (m_Blocks[0] == nullptr)
    {
        void* block = AllocateMemory(size_t(m_BlockSize), kBlockAlignment, GetLabel(),
                                     kAllocateOptionReturnNullIfOutOfMemory);
        if (block == nullptr)
            return nullptr;
        memset(block, 0, size_t(m_BlockSize));
        m_Blocks[0] = block;
    }
    return m_Blocks[0];
}

void MultiBlocksMemoryFileData::UnlockContents(void* contents)
{
    // Anything other than the first block is the joined copy from `LockContents` and is freed
    // here. The comparison holds because the lock has kept other threads from replacing that
    // block.
    if (contents != nullptr && (m_BlockCount == 0 || contents != m_Blocks[0]))
        FreeMemory(contents, GetLabel());
    m_Lock.Unlock();
}
