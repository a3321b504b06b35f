// The memory manager: one per process. Maps each memory label to the allocator that serves it
// and offers the allocate / reallocate / free entry points, the program's global allocation
// operators, every engine thread's temporary stack allocator, a per-frame maintenance step and
// the out-of-memory report.
//
// The first allocation of the process creates it with only its fallback allocator; the main
// thread's `ThreadInitialize` builds the built-in allocators and activates the label table; the
// main thread's `ThreadCleanup` routes every label back to the fallback. The label table is
// written only on the main thread while no other engine thread runs, so the allocation path
// takes no lock of the manager; each allocator locks itself.
//
// Alignments are raised to a multiple of 16 and at least 16. Options bit 0 makes a failed
// allocation return null without the report.
#pragma once

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Allocator/StackAllocator.h"
#include "engine/core/Allocator/TLSAllocator.h"
#include "engine/core/Allocator/ThreadsafeLinearAllocator.h"
#include "engine/core/Strings/EngineString.h"
#include "engine/core/Threads/Mutex.h"

#include <cstddef>
#include <cstdint>

class BaseAllocator;
class DynamicHeapAllocator;

enum AllocateOptions : int
{
    kAllocateOptionNone = 0,
    kAllocateOptionReturnNullIfOutOfMemory = 1,
};

class MemoryManager
{
public:
    MemoryManager();
    ~MemoryManager();

    void* Allocate(size_t size, int align, MemLabel label, int options = 0, const char* file = "",
                   int line = 0);
    void* Reallocate(void* p, size_t size, int align, MemLabel label, int options = 0,
                     const char* file = "", int line = 0);
    void Deallocate(void* p, MemLabel label);

    BaseAllocator* GetAllocator(MemLabel label);
    BaseAllocator* GetAllocatorContainingPtr(const void* p);

    // Gives the calling thread its temporary stack allocator (size 0: 1 MiB on the main thread,
    // 64 KiB elsewhere). On the main thread the first call builds the built-in allocators.
    void ThreadInitialize(size_t size = 0);
    // Releases the calling thread's temporary allocator; on the main thread it also shuts the
    // manager down.
    void ThreadCleanup();
    void FrameMaintenance(bool cleanup);
    void TempAllocatorFrameMaintenance();
    // Only valid while the calling thread's stack holds no allocations.
    void SetThreadTempAllocatorSize(size_t size);

    uint64_t GetTotalReservedMemory();
    void GetMemoryOverview(EngineString& text);

    // Around the unused-asset collection's marking pass; no effect.
    static void BeforeMarking() {}
    static void AfterMarking() {}

    void InitializeDefaultAllocators();
    void OutOfMemoryError(size_t size, int align, MemLabel label, int line, const char* file);

    bool IsActive() const { return m_IsActive; }
    bool IsInitialized() const { return m_IsInitialized; }
    int GetAllocatorCount() const { return m_NumAllocators; }
    BaseAllocator* GetAllocatorAtIndex(int index) { return m_Allocators[index]; }
    BaseAllocator* GetFallbackAllocator();
    BaseAllocator* GetThreadTempAllocator();

    // Raises an alignment to a multiple of 16 and at least 16.
    static int RaiseAlignment(int align) { return ((align - 1) | 15) + 1; }

    // The common case of a label-97 allocation, inline: the calling thread's stack block has
    // room. Null when the manager is not active, the thread has no stack, the block is full or
    // the size is 0 or beyond a stack entry's; `Allocate` then takes the full path (which places
    // an empty request as one byte).
    static void* AllocateTempInBlock(size_t size, int align)
    {
        StackAllocator* stack = TLSAllocator::GetCurrentAllocator();
        if (!s_InstanceActive || stack == nullptr || size - 1 >= StackAllocator::kMaxEntrySize)
            return nullptr;
        return stack->AllocateInBlock(size, RaiseAlignment(align));
    }
    // The common case of a label-97 free: an entry of the calling thread's stack block. False
    // (nothing done) for every other pointer, null included, which `Deallocate` then handles.
    static bool DeallocateTempInBlock(void* p)
    {
        StackAllocator* stack = TLSAllocator::GetCurrentAllocator();
        if (!s_InstanceActive || stack == nullptr)
            return false;
        return stack->DeallocateInBlock(p);
    }

    // Label 99 "TempJobAlloc" straight to the job allocator while the manager is active (the
    // label table's route, without its lookup and virtual call), its common case inline;
    // otherwise `Allocate` and `Deallocate` with the label.
    static void* AllocateTempJob(size_t size, int align, int options, const char* file, int line)
    {
        if (ThreadsafeLinearAllocator* const job = s_InstanceTempJob)
        {
            if (void* p = job->AllocateInHeldBlock(size != 0 ? size : 1, uintptr_t(RaiseAlignment(align))))
                return p;
        }
        return AllocateTempJobElsewhere(size, align, options, file, line);
    }
    static void DeallocateTempJob(void* p)
    {
        ThreadsafeLinearAllocator* const job = s_InstanceTempJob;
        if (job == nullptr || !job->DeallocateInHeldBlock(p))
            DeallocateTempJobElsewhere(p);
    }

    // The route of every other built-in label while the manager is active, inline: the label
    // table's allocator, one virtual call. Null when the manager is not active or the label is
    // not built in (nothing done; `Allocate` then takes the full path); a refusal of the label's
    // allocator is reported here as `Allocate` would.
    static void* AllocateBuiltin(size_t size, int align, MemLabel label, int options, const char* file, int line,
                                 bool& routed)
    {
        routed = s_InstanceActive && uint32_t(label) < uint32_t(kMemLabelBuiltinCount);
        if (!routed)
            return nullptr;
        const int raised = RaiseAlignment(align);
        if (size == 0)
            size = 1;
        if (void* p = s_Instance->m_AllocatorMap[label].allocator->Allocate(size, raised))
            return p;
        s_Instance->ReportOutOfMemory(size, raised, label, options, file, line);
        return nullptr;
    }
    // The same for a free under a built-in label that is not temporary: the label's allocator
    // frees its own block, any other goes to its owner. False (nothing done) for the labels and
    // states `Deallocate` handles itself.
    static bool DeallocateBuiltin(void* p, MemLabel label)
    {
        if (!s_InstanceActive || uint32_t(label) >= uint32_t(kMemLabelBuiltinCount))
            return false;
        const LabelEntry& entry = s_Instance->m_AllocatorMap[label];
        if ((entry.flags & kTempLabelFlag) != 0)
            return false;
        if (p != nullptr && !entry.allocator->TryDeallocate(p))
            s_Instance->DeallocateFromOwner(p);
        return true;
    }

private:
    static void* AllocateTempJobElsewhere(size_t size, int align, int options, const char* file, int line);
    static void DeallocateTempJobElsewhere(void* p);

    friend MemoryManager& GetMemoryManager();
    // Carves the instance on the first `GetMemoryManager`.
    static MemoryManager& CreateInstance();
    // Set once, by the first `GetMemoryManager`.
    static inline MemoryManager* s_Instance = nullptr;
    // The instance's active flag, for the inline paths (one load instead of two).
    static inline bool s_InstanceActive = false;
    // The instance's job allocator while it is active, null otherwise.
    static inline ThreadsafeLinearAllocator* s_InstanceTempJob = nullptr;

    enum
    {
        kMaxAllocators = 16,
        kTempLabelFlag = 2,
    };
    struct LabelEntry
    {
        BaseAllocator* allocator;
        uint32_t flags;
    };

    void DeallocateFromOwner(void* p);
    void ReportOutOfMemory(size_t size, int align, MemLabel label, int options, const char* file,
                           int line);
    void RegisterAllocator(BaseAllocator* allocator);
    void PointAllLabelsAt(BaseAllocator* allocator);
    BaseAllocator* LabelAllocator(MemLabel label);
    BaseAllocator* CustomAllocator(MemLabel label);
    bool IsTemp(MemLabel label) const;

    int32_t m_NumAllocators;
    BaseAllocator* m_Allocators[kMaxAllocators];
    bool m_IsInitialized;
    bool m_IsActive;
    TLSAllocator* m_ThreadTempAllocator;
    ThreadsafeLinearAllocator* m_TempJobAllocator;
    DynamicHeapAllocator* m_FallbackAllocator;
    Mutex m_CustomAllocatorMutex;
    // A slot holds an allocator, or while empty a free-list link from 1 to 512.
    uintptr_t m_CustomAllocators[kMemCustomSlotCount];
    LabelEntry m_AllocatorMap[kMemLabelBuiltinCount];
};

inline MemoryManager& GetMemoryManager()
{
    if (__builtin_expect(MemoryManager::s_Instance != nullptr, 1))
        return *MemoryManager::s_Instance;
    return MemoryManager::CreateInstance();
}

inline void* AllocateMemory(size_t size, int align, MemLabel label, int options = 0, const char* file = "",
                            int line = 0)
{
    if (label == kMemTempAlloc)
    {
        if (void* p = MemoryManager::AllocateTempInBlock(size, align))
            return p;
    }
    else if (label == kMemTempJobAlloc)
        return MemoryManager::AllocateTempJob(size, align, options, file, line);
    else
    {
        bool routed;
        void* p = MemoryManager::AllocateBuiltin(size, align, label, options, file, line, routed);
        if (routed)
            return p;
    }
    return GetMemoryManager().Allocate(size, align, label, options, file, line);
}
void* ReallocateMemory(void* p, size_t size, int align, MemLabel label, int options = 0,
                       const char* file = "", int line = 0);
inline void FreeMemory(void* p, MemLabel label)
{
    if (label == kMemTempAlloc)
    {
        if (MemoryManager::DeallocateTempInBlock(p))
            return;
    }
    else if (label == kMemTempJobAlloc)
    {
        MemoryManager::DeallocateTempJob(p);
        return;
    }
    else if (MemoryManager::DeallocateBuiltin(p, label))
        return;
    GetMemoryManager().Deallocate(p, label);
}
// The root reference is never read.
void* NewWithLabel(size_t size, MemLabel label, const void* rootReference, int align,
                   const char* file = "", int line = 0);
// Never throws; used on constructor failure paths.
void DeleteWithLabel(void* p, MemLabel label, const void* rootReference) noexcept;
