/*
 * Maps 32-bit handles to objects through a table of chunks that grows on demand. A handle packs a
 * slot number with the slot's generation; Free advances the generation, so older handles stop
 * matching. New and Free change the table under one lock, while GetTarget relies on atomics and on
 * chunks staying in place once published.
 */
#include "platform/runtime/GCHandle.h"

#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/internal/GcApi.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace Runtime
{
namespace
{
// The low 12 bits of a slot index a chunk and the higher bits select it: slot 5000 is entry 904 of
// chunk 1.
constexpr uint32_t kChunkBits = 12;
constexpr uint32_t kChunkSize = 1u << kChunkBits;
// 4095 chunks of 4096 slots give 16773120 slots, so slot + 1 still fits the 24-bit field of a
// handle.
constexpr uint32_t kMaxChunks = 4095;
constexpr uint32_t kIndexMask = 0xFFFFFF;

// Targets live in uncollectable (scanned, never freed) chunks so the collector sees them;
// chunks never move, so reads need no lock.
struct Chunk
{
    System::Object* targets[kChunkSize];
};

struct HandleTable
{
    std::mutex lock;
    std::atomic<Chunk*> chunks[kMaxChunks] = {};
    // Plain pointers, published by the release store of the chunk with the same index. Read an
    // entry only after seeing that chunk non-null, or while holding the lock.
    std::atomic<uint8_t>* generations[kMaxChunks] = {};
    std::vector<uint32_t> freeSlots;
    uint32_t usedSlots = 0;
    std::atomic<int32_t> live{0};
};

HandleTable& GetTable()
{
    static HandleTable* s_Table = new HandleTable;
    return *s_Table;
}

// Splits a handle into its slot and generation: 0x02000005 gives slot 4, generation 2. The stored
// number is slot + 1, so that handle 0 can mean none. False also covers generation 0 and slots
// beyond the last chunk, so callers can index the chunk arrays after a true result.
bool Decode(uint32_t handle, uint32_t& slot, uint8_t& generation)
{
    const uint32_t low = handle & kIndexMask;
    if (low == 0)
        return false;
    slot = low - 1;
    generation = static_cast<uint8_t>(handle >> 24);
    return generation != 0 && (slot >> kChunkBits) < kMaxChunks;
}
} // namespace

uint32_t GCHandle::New(System::Object* object)
{
    if (object == nullptr)
        return 0;
    HandleTable& table = GetTable();
    std::lock_guard<std::mutex> lock(table.lock);
    uint32_t slot;
    if (!table.freeSlots.empty())
    {
        slot = table.freeSlots.back();
        table.freeSlots.pop_back();
    }
    else
    {
        if (table.usedSlots >= kMaxChunks * kChunkSize)
        {
            ManagedRuntime::ReportError("The GC handle table is full (%u handles)", table.usedSlots);
            return 0;
        }
        slot = table.usedSlots++;
        const uint32_t chunkIndex = slot >> kChunkBits;
        if (table.chunks[chunkIndex].load(std::memory_order_relaxed) == nullptr)
        {
            Chunk* chunk = static_cast<Chunk*>(GC_MALLOC_UNCOLLECTABLE(sizeof(Chunk)));
            auto* generations = new std::atomic<uint8_t>[kChunkSize];
            if (chunk == nullptr)
            {
                delete[] generations;
                // Gives the slot back, so a later call meets the missing chunk again and retries
                // the allocation.
                --table.usedSlots;
                ManagedRuntime::ReportError("No memory for GC handles");
                return 0;
            }
            // Generations start at 1 because Decode rejects 0.
            for (uint32_t i = 0; i < kChunkSize; ++i)
                generations[i].store(1, std::memory_order_relaxed);
            table.generations[chunkIndex] = generations;
            // Must follow the generations pointer: a lock-free reader that sees the chunk goes on
            // to read its generations.
            table.chunks[chunkIndex].store(chunk, std::memory_order_release);
        }
    }
    Chunk* chunk = table.chunks[slot >> kChunkBits].load(std::memory_order_relaxed);
    std::atomic_ref<System::Object*>(chunk->targets[slot & (kChunkSize - 1)]).store(object, std::memory_order_release);
    // Free has already advanced the generation of a reused slot, so it is only read here.
    const uint8_t generation = table.generations[slot >> kChunkBits][slot & (kChunkSize - 1)].load();
    table.live.fetch_add(1, std::memory_order_relaxed);
    return (static_cast<uint32_t>(generation) << 24) | (slot + 1);
}

System::Object* GCHandle::GetTarget(uint32_t handle)
{
    uint32_t slot;
    uint8_t generation;
    if (!Decode(handle, slot, generation))
        return nullptr;
    HandleTable& table = GetTable();
    Chunk* chunk = table.chunks[slot >> kChunkBits].load(std::memory_order_acquire);
    if (chunk == nullptr)
        return nullptr;
    if (table.generations[slot >> kChunkBits][slot & (kChunkSize - 1)].load(std::memory_order_acquire) != generation)
        return nullptr;
    return std::atomic_ref<System::Object*>(chunk->targets[slot & (kChunkSize - 1)]).load(std::memory_order_acquire);
}

void GCHandle::Free(uint32_t handle)
{
    uint32_t slot;
    uint8_t generation;
    if (!Decode(handle, slot, generation))
        return;
    HandleTable& table = GetTable();
    std::lock_guard<std::mutex> lock(table.lock);
    Chunk* chunk = table.chunks[slot >> kChunkBits].load(std::memory_order_relaxed);
    if (chunk == nullptr)
        return;
    std::atomic<uint8_t>& stored = table.generations[slot >> kChunkBits][slot & (kChunkSize - 1)];
    System::Object*& target = chunk->targets[slot & (kChunkSize - 1)];
    // A second Free of a handle fails the generation test. The null test catches a matching
    // generation on an empty slot, such as a never-issued slot in an allocated chunk, whose
    // generation is already 1. Without it that slot would enter the free list and could be handed
    // out twice.
    if (stored.load() != generation || std::atomic_ref<System::Object*>(target).load() == nullptr)
        return;
    // Readers take no lock, so the target is cleared and the generation advanced before the slot
    // becomes available for reuse.
    std::atomic_ref<System::Object*>(target).store(nullptr, std::memory_order_release);
    // Wraps from 255 to 1, skipping the 0 that Decode rejects.
    stored.store(generation == 255 ? 1 : static_cast<uint8_t>(generation + 1), std::memory_order_release);
    table.freeSlots.push_back(slot);
    table.live.fetch_sub(1, std::memory_order_relaxed);
}

int32_t GCHandle::GetLiveCount()
{
    return GetTable().live.load(std::memory_order_relaxed);
}
} // namespace Runtime
