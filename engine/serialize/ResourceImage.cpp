/*
 * Loads a file into an owned buffer, publishing pointer and size only after a complete read, so
 * every early return leaves them null and 0.
 */
#include "engine/serialize/ResourceImage.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Files/FileAccessor.h"
#include "engine/core/Files/FileAccessorHandler.h"

ResourceImage::ResourceImage(const char* path, bool streamed) : m_Bytes(nullptr), m_Size(0)
{
    if (streamed)
    {
        m_Path = path != nullptr ? path : "";
        return;
    }
    FileAccessor file;
    if (path == nullptr || !file.Open(path, kFileRead))
        return;
    const uint64_t size = file.Size();
    if (size == 0)
        return;
    void* block = AllocateMemory(size_t(size), 16, kMemResource);
    if (block == nullptr)
        return;
    uint64_t count = 0;
    // A short read also fails: with size 100 and count 60, the block is freed here because the
    // destructor sees only m_Bytes, still null.
    if (!file.ReadAt(0, size, block, &count) || count != size)
    {
        FreeMemory(block, kMemResource);
        return;
    }
    m_Bytes = static_cast<uint8_t*>(block);
    m_Size = int64_t(size);
}

ResourceImage::~ResourceImage()
{
    if (m_Bytes != nullptr)
        FreeMemory(m_Bytes, kMemResource);
}
