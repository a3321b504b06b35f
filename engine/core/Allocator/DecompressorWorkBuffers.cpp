/*
 * Lends one lazily allocated buffer by a flag under its mutex and passes other requests to the
 * memory manager. A free recognises the cached buffer by address alone and only clears the flag,
 * so the memory stays for the next stream. The clean-up, registered during static initialisation,
 * empties the slot, after which a later request can fill it again.
 */
#include "engine/core/Allocator/DecompressorWorkBuffers.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Mutex.h"
#include "engine/core/Utilities/RuntimeStatic.h"

#include <new>

namespace
{
constexpr int kWorkBufferAlignment = 16;

struct CachedBuffer
{
    Mutex mutex;
    void* buffer = nullptr;
    bool inUse = false;
};

// Never destroyed, so that the clean-up may run at any point of process exit.
CachedBuffer& GetCachedBuffer()
{
    alignas(CachedBuffer) static unsigned char storage[sizeof(CachedBuffer)];
    static CachedBuffer* const cached = new (storage) CachedBuffer;
    return *cached;
}

void* AllocateWorkBuffer(size_t size)
{
    return AllocateMemory(size, kWorkBufferAlignment, kMemFile, kAllocateOptionNone, __FILE__,
                          __LINE__);
}

const int s_CleanupRegistered =
    RegisterRuntimeStaticChained(0, nullptr, DecompressorWorkBuffersCleanup, 0, nullptr);
} // namespace

void* DecompressorAllocate(size_t size)
{
    if (size == kDecompressorCachedBufferSize)
    {
        CachedBuffer& cached = GetCachedBuffer();
        Mutex::AutoLock lock(cached.mutex);
        // While the buffer is lent out, control leaves this block and the request is served as an
        // ordinary one.
        if (!cached.inUse)
        {
            if (cached.buffer == nullptr)
                cached.buffer = AllocateWorkBuffer(kDecompressorCachedBufferSize);
            if (cached.buffer != nullptr)
            {
                cached.inUse = true;
                return cached.buffer;
            }
            // The flag is still false here, so the next request of this size tries to fill the
            // cache again.
            return nullptr;
        }
    }
    return AllocateWorkBuffer(size);
}

void DecompressorFree(void* p)
{
    if (p == nullptr)
        return;
    {
        CachedBuffer& cached = GetCachedBuffer();
        Mutex::AutoLock lock(cached.mutex);
        // After a clean-up the slot is null and matches no block, which sends a buffer lent out
        // earlier to `FreeMemory`.
        if (p == cached.buffer)
        {
            cached.inUse = false;
            return;
        }
    }
    FreeMemory(p, kMemFile);
}

void DecompressorWorkBuffersCleanup(void* unused)
{
    CachedBuffer& cached = GetCachedBuffer();
    void* toFree = nullptr;
    {
        Mutex::AutoLock lock(cached.mutex);
        if (!cached.inUse)
            toFree = cached.buffer;
        cached.buffer = nullptr;
        cached.inUse = false;
    }
    FreeMemory(toFree, kMemFile);
}
