/*
 * Serves allocations, resizes and frees through a table of allocators indexed by label, and
 * searches for a block's owner by address when the label's allocator does not hold it. Until the
 * main thread's set-up has finished, and again once its clean-up has begun shutting down,
 * allocations go to the fallback pool instead. The manager and its built-in allocators are built
 * in one static arena, since no allocator exists yet to provide their memory. `m_IsActive`
 * separates these states; `s_InstanceActive` and `s_InstanceTempJob` mirror it for the inline
 * paths in the header, so the three must change together.
 */
#include "engine/core/Allocator/MemoryManager.h"

#include "engine/core/Allocator/BaseAllocator.h"
#include "engine/core/Allocator/DynamicHeapAllocator.h"
#include "engine/core/Allocator/IphoneNewLabelAllocator.h"
#include "engine/core/Allocator/NuvraDefaultAllocator.h"
#include "engine/core/Allocator/StackAllocator.h"
#include "engine/core/Allocator/TLSAllocator.h"
#include "engine/core/Allocator/ThreadsafeLinearAllocator.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Threads/Thread.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <new>

#include "platform/runtime/LeakChecker.h"

namespace
{
constexpr size_t kFallbackPoolSize = 1024 * 1024;
constexpr size_t kMainThreadTempSize = 0x100000;
constexpr size_t kWorkerThreadTempSize = 0x10000;
constexpr int kTempJobBlockSize = 0x40000;
constexpr int kTempJobMaxBlocks = 64;
constexpr size_t kLineBufferSize = 10240;
constexpr int kOutOfMemoryReportLine = 980;
constexpr int kOutOfMemoryReportMode = 32785;

// Adds 15 and clears the low four bits: 17 becomes 32, while 32 stays 32.
constexpr size_t RoundUp16(size_t n)
{
    return (n + 15) & ~size_t(15);
}

// The manager and its built-in allocators, carved front to back in construction order and never
// returned. Sized for exactly what is carved. Each object starts on its own cache line, so that
// allocators locked and counted by different threads do not share one.
constexpr size_t kCacheLine = 64;

// The extra cache line covers the gap `CarveArena` may skip to reach a 64-byte boundary. The used
// size stays a multiple of 16, so that gap is at most 48 bytes.
template <class T>
constexpr size_t ArenaFootprint()
{
    return RoundUp16(sizeof(T)) + kCacheLine;
}

// Must list exactly the objects carved below: a further built-in allocator needs its own term
// here, or the carving can run past the end and trap. The four default allocators are the general,
// game object, graphics and profiler ones.
constexpr size_t kArenaSize = ArenaFootprint<MemoryManager>() + ArenaFootprint<DynamicHeapAllocator>() +
                              4 * ArenaFootprint<NuvraDefaultAllocator>() + ArenaFootprint<TLSAllocator>() +
                              ArenaFootprint<ThreadsafeLinearAllocator>() + ArenaFootprint<IphoneNewLabelAllocator>();
alignas(64) unsigned char s_Arena[kArenaSize];
size_t s_ArenaUsed = 0;

// `align` must be a power of two for the mask to work. With 80 bytes used and an alignment of 64,
// the block starts at 128; a size of 100 then moves the used mark to 240. There is no lock, so
// only one thread may carve at a time.
void* CarveArena(size_t size, size_t align)
{
    const size_t start = (s_ArenaUsed + align - 1) & ~(align - 1);
    if (start + size > kArenaSize)
        __builtin_trap();
    s_ArenaUsed = start + RoundUp16(size);
    return s_Arena + start;
}

template <class T, class... Args>
T* CarveObject(Args... args)
{
    static_assert(alignof(T) <= kCacheLine, "carved objects start on a cache line");
    return new (CarveArena(sizeof(T), kCacheLine)) T(args...);
}

void AppendLine(EngineString& text, const char* format, ...) __attribute__((format(printf, 2, 3)));

void AppendLine(EngineString& text, const char* format, ...)
{
    // Sits on the stack, so every caller needs 10 KiB of stack to spare. Longer text is cut to
    // 10239 characters plus the terminator.
    char line[kLineBufferSize];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    text.append(line);
}
} // namespace

MemoryManager& MemoryManager::CreateInstance()
{
    // The first allocation of the process lands here, usually from a static initialiser while
    // only the main thread exists.
    if (s_Instance == nullptr)
    {
        SetupMemoryLabelIdentifiers();
        // `s_Instance` stays null until the constructor returns, so nothing the constructor runs
        // may call `GetMemoryManager`: it would enter this function again.
        s_Instance = new (CarveArena(sizeof(MemoryManager), kCacheLine)) MemoryManager();
    }
    return *s_Instance;
}

MemoryManager::MemoryManager()
    : m_NumAllocators(0)
    , m_Allocators()
    , m_IsInitialized(false)
    , m_IsActive(false)
    , m_ThreadTempAllocator(nullptr)
    , m_TempJobAllocator(nullptr)
    , m_FallbackAllocator(nullptr)
{
    // Slot 0 receives 1 and slot 511 receives 512. `CustomAllocator` reads values up to 512 as
    // empty, so these links are never taken for pointers.
    for (int i = 0; i < kMemCustomSlotCount; ++i)
        m_CustomAllocators[i] = uintptr_t(i + 1);
    // The fallback is not put in `m_Allocators`, so shutdown does not destroy it and owner
    // searches must ask it separately.
    m_FallbackAllocator = CarveObject<DynamicHeapAllocator>(kFallbackPoolSize, size_t(0), true, "ALLOC_FALLBACK");
    PointAllLabelsAt(m_FallbackAllocator);
}

MemoryManager::~MemoryManager() = default;

// Also clears the temporary flags, so those have to be set after this call, not before.
void MemoryManager::PointAllLabelsAt(BaseAllocator* allocator)
{
    for (int i = 0; i < kMemLabelBuiltinCount; ++i)
    {
        m_AllocatorMap[i].allocator = allocator;
        m_AllocatorMap[i].flags = 0;
    }
}

// Registration order is also the order in which owners are searched, and shutdown destroys in
// reverse. A seventeenth allocator traps.
void MemoryManager::RegisterAllocator(BaseAllocator* allocator)
{
    if (m_NumAllocators >= kMaxAllocators)
        __builtin_trap();
    m_Allocators[m_NumAllocators++] = allocator;
}

// Label 115 maps to slot 0 and label 626 to slot 511. Null means an empty slot or a label outside
// that range.
BaseAllocator* MemoryManager::CustomAllocator(MemLabel label)
{
    const int slot = label - kMemFirstCustomLabel;
    if (slot < 0 || slot >= kMemCustomSlotCount)
        return nullptr;
    const uintptr_t value = m_CustomAllocators[slot];
    return value > uintptr_t(kMemCustomSlotCount) ? reinterpret_cast<BaseAllocator*>(value) : nullptr;
}

BaseAllocator* MemoryManager::LabelAllocator(MemLabel label)
{
    if (label >= 0 && label < kMemLabelBuiltinCount)
        return m_AllocatorMap[label].allocator;
    // A custom label whose slot holds no allocator, or a label outside every table, is served
    // like "Default".
    if (BaseAllocator* custom = CustomAllocator(label))
        return custom;
    return m_AllocatorMap[kMemDefault].allocator;
}

// Answers from the table's flags, not from the label number: before activation and after shutdown
// no label counts as temporary.
bool MemoryManager::IsTemp(MemLabel label) const
{
    return label >= 0 && label < kMemLabelBuiltinCount && (m_AllocatorMap[label].flags & kTempLabelFlag) != 0;
}

BaseAllocator* MemoryManager::GetAllocator(MemLabel label)
{
    return LabelAllocator(label);
}

BaseAllocator* MemoryManager::GetFallbackAllocator()
{
    return m_FallbackAllocator;
}

BaseAllocator* MemoryManager::GetThreadTempAllocator()
{
    return m_ThreadTempAllocator;
}

void* MemoryManager::Allocate(size_t size, int align, MemLabel label, int options, const char* file, int line)
{
    // Gives an empty request a real block, so null from this method always means failure.
    if (size == 0)
        size = 1;
    align = RaiseAlignment(align);
    // While inactive every label, temporary and custom ones included, is served by the fallback,
    // and a failure returns null without a report.
    if (!m_IsActive)
        return m_FallbackAllocator->Allocate(size, align);

    // A failed job allocation is reported at once; unlike label 97 below, it does not fall back to
    // "Default".
    if (label == kMemTempJobAlloc)
    {
        if (void* p = m_TempJobAllocator->Allocate(size, align))
            return p;
        ReportOutOfMemory(size, align, label, options, file, line);
        return nullptr;
    }
    if (label == kMemTempAlloc)
    {
        // The thread-temporary allocator forwards to the thread's stack; asked directly here.
        StackAllocator* stack = TLSAllocator::GetCurrentAllocator();
        if (void* p = stack != nullptr ? stack->StackAllocator::Allocate(size, align) : nullptr)
            return p;
        // No stack allocator on this thread, or its overflow failed.
        label = kMemDefault;
    }

    // A label 97 request that did not fit arrives here as label 0, so a report then names that
    // label.
    if (void* p = LabelAllocator(label)->Allocate(size, align))
        return p;
    ReportOutOfMemory(size, align, label, options, file, line);
    return nullptr;
}

// Reached when the inline path found no job allocator or no room in its held block.
void* MemoryManager::AllocateTempJobElsewhere(size_t size, int align, int options, const char* file, int line)
{
    ThreadsafeLinearAllocator* const job = s_InstanceTempJob;
    if (__builtin_expect(job == nullptr, 0))
        return GetMemoryManager().Allocate(size, align, kMemTempJobAlloc, options, file, line);
    const int raised = RaiseAlignment(align);
    if (void* p = job->Allocate(size != 0 ? size : 1, raised))
        return p;
    // `s_Instance` needs no null test here, because `s_InstanceTempJob` is only set by an existing
    // instance.
    s_Instance->ReportOutOfMemory(size != 0 ? size : 1, raised, kMemTempJobAlloc, options, file, line);
    return nullptr;
}

void MemoryManager::DeallocateTempJobElsewhere(void* p)
{
    ThreadsafeLinearAllocator* const job = s_InstanceTempJob;
    if (__builtin_expect(job == nullptr, 0))
    {
        GetMemoryManager().Deallocate(p, kMemTempJobAlloc);
        return;
    }
    // A temporary label other than 97: no ownership test.
    if (p != nullptr)
        job->Deallocate(p);
}

void MemoryManager::ReportOutOfMemory(size_t size, int align, MemLabel label, int options, const char* file, int line)
{
    if ((options & kAllocateOptionReturnNullIfOutOfMemory) == 0)
        OutOfMemoryError(size, align, label, line, file);
}

void MemoryManager::Deallocate(void* p, MemLabel label)
{
    if (p == nullptr)
        return;
    // The table points only at the fallback in this state, but the block may have come from
    // elsewhere, so the owner is found by address.
    if (!m_IsActive)
    {
        DeallocateFromOwner(p);
        return;
    }

    // Only the calling thread's stack is tried. Anything else is treated as a "Default" block,
    // which is where `Allocate` puts requests the stack could not take, and then goes to the owner
    // search.
    if (label == kMemTempAlloc)
    {
        StackAllocator* stack = TLSAllocator::GetCurrentAllocator();
        if (stack != nullptr && stack->StackAllocator::TryDeallocate(p))
            return;
        label = kMemDefault;
    }
    else if (IsTemp(label))
    {
        // Temporary labels other than 97 trust the caller: no ownership test.
        LabelAllocator(label)->Deallocate(p);
        return;
    }

    // The label's allocator is asked first because the owner search visits the allocators one by
    // one. The search still frees blocks allocated under another label, or taken from the fallback
    // before activation.
    if (LabelAllocator(label)->TryDeallocate(p))
        return;
    DeallocateFromOwner(p);
}

void MemoryManager::DeallocateFromOwner(void* p)
{
    if (BaseAllocator* owner = GetAllocatorContainingPtr(p))
    {
        owner->Deallocate(p);
        return;
    }
    // No allocator claims it: a block of the system heap while the manager is active; after
    // shutdown, blocks of the destroyed allocators are left alone (and the leak checker told so:
    // the host's last releases, at terminate, come after the engine's shutdown).
    if (m_IsActive)
        free(p);
#if defined(NUVRA_LEAK_CHECKER)
    else
        __lsan_ignore_object(p);
#endif
}

void* MemoryManager::Reallocate(void* p, size_t size, int align, MemLabel label, int options, const char* file, int line)
{
    // Tested before the size, so a null pointer with size 0 yields a one-byte block, while a real
    // block with size 0 is freed and gives null.
    if (p == nullptr)
        return Allocate(size, align, label, options, file, line);
    if (size == 0)
    {
        Deallocate(p, label);
        return nullptr;
    }
    align = RaiseAlignment(align);

    // Runs at most twice while the manager stays active: a temporary allocator that answers null
    // changes the label to "Default", which carries no temporary flag. The code below then still
    // reads `p`, so a temporary allocator must leave the old block valid when it refuses.
    for (;;)
    {
        if (!m_IsActive)
            return m_FallbackAllocator->Reallocate(p, size, align);
        if (!IsTemp(label))
            break;
        BaseAllocator* temp = label == kMemTempAlloc ? m_ThreadTempAllocator : LabelAllocator(label);
        if (void* result = temp->Reallocate(p, size, align))
            return result;
        label = kMemDefault;
    }

    BaseAllocator* allocator = LabelAllocator(label);
    // The ownership test keeps the contents: the allocator of label 2, for one, answers a resize
    // of a foreign block with a fresh block and copies nothing.
    if (allocator->Contains(p))
    {
        void* result = allocator->Reallocate(p, size, align);
        if (result == nullptr)
            ReportOutOfMemory(size, align, label, options, file, line);
        return result;
    }

    // The block belongs to another allocator: move it into this label's allocator.
    void* result = Allocate(size, align, label, options, file, line);
    // `Allocate` has already made any report, and the old block is untouched and still belongs to
    // the caller.
    if (result == nullptr)
        return nullptr;
    BaseAllocator* owner = GetAllocatorContainingPtr(p);
    // Without an owner the block is taken to be from the system heap, which knows its usable size.
    // The smaller size is copied: going from 100 to 40 bytes copies 40, going from 100 to 300
    // copies 100 and leaves the rest unset. The copy has to come before the free.
    const size_t oldSize = owner ? owner->GetPtrSize(p) : malloc_usable_size(p);
    memcpy(result, p, oldSize < size ? oldSize : size);
    DeallocateFromOwner(p);
    return result;
}

// Every allocator asked must be able to answer for a pointer it does not own. Null means no
// allocator claims the block; while the manager is active, callers then treat it as a system heap
// block.
BaseAllocator* MemoryManager::GetAllocatorContainingPtr(const void* p)
{
    for (int i = 0; i < m_NumAllocators; ++i)
    {
        BaseAllocator* allocator = m_Allocators[i];
        if (allocator->IsAvailable() && allocator->Contains(p))
            return allocator;
    }
    if (m_FallbackAllocator->Contains(p))
        return m_FallbackAllocator;
    {
        // The lock covers only the walk over the custom slots and is released before the
        // thread-temporary allocator is asked.
        Mutex::AutoLock lock(m_CustomAllocatorMutex);
        for (int slot = 0; slot < kMemCustomSlotCount; ++slot)
        {
            BaseAllocator* custom = CustomAllocator(kMemFirstCustomLabel + slot);
            if (custom && custom->Contains(p))
                return custom;
        }
    }
    if (m_ThreadTempAllocator && m_ThreadTempAllocator->Contains(p))
        return m_ThreadTempAllocator;
    return nullptr;
}

// Order matters: all labels are first pointed at the default allocator, then single entries are
// replaced and flags set. Labels not named below therefore stay with "Default". The arena has room
// for one run only.
void MemoryManager::InitializeDefaultAllocators()
{
    BaseAllocator* defaultAllocator = CarveObject<NuvraDefaultAllocator>("ALLOC_DEFAULT");
    RegisterAllocator(defaultAllocator);
    PointAllLabelsAt(defaultAllocator);

    // Not registered, so the owner search, frame maintenance, thread clean-up and the reserved
    // total each handle this allocator on their own.
    m_ThreadTempAllocator = CarveObject<TLSAllocator>("ALLOC_TEMP_THREAD");
    m_AllocatorMap[kMemTempAlloc].allocator = m_ThreadTempAllocator;
    m_AllocatorMap[kMemTempAlloc].flags |= kTempLabelFlag;

    m_TempJobAllocator = CarveObject<ThreadsafeLinearAllocator>(kTempJobBlockSize, kTempJobMaxBlocks, "ALLOC_TEMP_JOB");
    RegisterAllocator(m_TempJobAllocator);
    m_AllocatorMap[kMemTempJobAlloc].allocator = m_TempJobAllocator;
    m_AllocatorMap[kMemTempJobAlloc].flags |= kTempLabelFlag;
    // Label 100 gets the flag only: it allocates from "Default", but its frees skip the ownership
    // test.
    m_AllocatorMap[kMemTempOverflow].flags |= kTempLabelFlag;

    BaseAllocator* newDelete = CarveObject<IphoneNewLabelAllocator>("IOS new_delete");
    RegisterAllocator(newDelete);
    m_AllocatorMap[kMemNewDelete].allocator = newDelete;

    BaseAllocator* gameObject = CarveObject<NuvraDefaultAllocator>("ALLOC_GAMEOBJECT");
    RegisterAllocator(gameObject);
    BaseAllocator* gfx = CarveObject<NuvraDefaultAllocator>("ALLOC_GFX");
    RegisterAllocator(gfx);
    BaseAllocator* profiler = CarveObject<NuvraDefaultAllocator>("ALLOC_PROFILER");
    RegisterAllocator(profiler);

    m_AllocatorMap[kMemBaseObject].allocator = gameObject;
    for (MemLabel label : {kMemTexture, kMemBatchedGeometry, kMemVertexData, kMemGeometry, kMemImmediateGeometry, kMemDynamicGeometry})
        m_AllocatorMap[label].allocator = gfx;
    for (MemLabel label : {kMemMemoryProfilerString, kMemMemoryProfiler, kMemProfiler})
        m_AllocatorMap[label].allocator = profiler;

    // Set last, so that anything allocated during the set-up above comes from the fallback and no
    // request meets a half-filled table.
    m_IsInitialized = true;
    m_IsActive = true;
    if (this == s_Instance)
    {
        s_InstanceActive = true;
        s_InstanceTempJob = m_TempJobAllocator;
    }
}

void MemoryManager::ThreadInitialize(size_t size)
{
    size_t defaultSize = kWorkerThreadTempSize;
    // `m_IsInitialized` is not reset at shutdown, so the allocators are built once and a later
    // call on the main thread does not bring them back.
    if (Thread::CurrentThreadIsMainThread() && !m_IsInitialized)
    {
        InitializeDefaultAllocators();
        defaultSize = kMainThreadTempSize;
    }
    // Before the main thread's set-up, or after shutdown, there is no thread-temporary allocator:
    // temporary allocations of this thread are then served like "Default".
    if (m_ThreadTempAllocator == nullptr)
        return;

    // Comes after the set-up above, so the stack object itself is taken from the default
    // allocator, even on the main thread.
    void* memory = Allocate(sizeof(StackAllocator), 16, kMemManager);
    StackAllocator* stack = new (memory) StackAllocator(size != 0 ? size : defaultSize, "ALLOC_TEMP_THREAD");
    m_ThreadTempAllocator->ThreadInitialize(stack);
}

void MemoryManager::ThreadCleanup()
{
    for (int i = 0; i < m_NumAllocators; ++i)
        m_Allocators[i]->ThreadCleanup();

    // Other threads stop here: they release their own state and leave the shared allocators
    // running.
    if (!Thread::CurrentThreadIsMainThread())
    {
        if (m_ThreadTempAllocator)
            m_ThreadTempAllocator->ThreadCleanup();
        return;
    }

    // Has to precede the destruction below, because the thread's stack object was allocated from
    // the default allocator.
    if (m_ThreadTempAllocator)
        m_ThreadTempAllocator->ThreadCleanup();
    // The pointers and flags are cleared before any destructor runs, so allocations made from here
    // on go to the fallback.
    m_ThreadTempAllocator = nullptr;
    m_IsActive = false;
    m_TempJobAllocator = nullptr;
    if (this == s_Instance)
    {
        s_InstanceActive = false;
        s_InstanceTempJob = nullptr;
    }
    // Built-in allocators live in the arena: destroyed in place, never freed.
    for (int i = m_NumAllocators - 1; i >= 0; --i)
    {
        m_Allocators[i]->~BaseAllocator();
        m_Allocators[i] = nullptr;
    }
    m_NumAllocators = 0;
    // Drops the temporary flags as well. Late frees find their owner by address, and blocks of
    // destroyed allocators are then ignored.
    PointAllLabelsAt(m_FallbackAllocator);
}

// Covers the thread-temporary and registered allocators; the fallback and custom allocators get no
// maintenance call.
void MemoryManager::FrameMaintenance(bool cleanup)
{
    if (m_ThreadTempAllocator)
        m_ThreadTempAllocator->FrameMaintenance(cleanup);
    for (int i = 0; i < m_NumAllocators; ++i)
        m_Allocators[i]->FrameMaintenance(cleanup);
}

void MemoryManager::TempAllocatorFrameMaintenance()
{
    if (m_ThreadTempAllocator)
        m_ThreadTempAllocator->FrameMaintenance(false);
}

// Affects only the calling thread's stack, and does nothing when that thread has none.
void MemoryManager::SetThreadTempAllocatorSize(size_t size)
{
    if (m_ThreadTempAllocator == nullptr)
        return;
    if (StackAllocator* stack = m_ThreadTempAllocator->GetCurrentAllocator())
        stack->SetBlockSize(size);
}

// The fallback's pool is not part of the sum. Custom slots are read under the lock, as in the
// owner search.
uint64_t MemoryManager::GetTotalReservedMemory()
{
    uint64_t total = m_ThreadTempAllocator ? m_ThreadTempAllocator->GetReservedMemorySize() : 0;
    for (int i = 0; i < m_NumAllocators; ++i)
        total += m_Allocators[i]->GetReservedMemorySize();
    Mutex::AutoLock lock(m_CustomAllocatorMutex);
    for (int slot = 0; slot < kMemCustomSlotCount; ++slot)
    {
        if (BaseAllocator* custom = CustomAllocator(kMemFirstCustomLabel + slot))
            total += custom->GetReservedMemorySize();
    }
    return total;
}

// Lists registered allocators only, so before activation and after shutdown the text is just its
// heading.
void MemoryManager::GetMemoryOverview(EngineString& text)
{
    text.append("Memory overview\n\n");
    for (int i = 0; i < m_NumAllocators; ++i)
    {
        BaseAllocator* allocator = m_Allocators[i];
        AppendLine(text, "[ %s ] used: %zuB | peak: %zuB | reserved: %zuB \n", allocator->GetName(),
                   allocator->GetAllocatedMemorySize(), allocator->GetPeakAllocatedMemorySize(),
                   allocator->GetReservedMemorySize());
    }
}

void MemoryManager::OutOfMemoryError(size_t size, int align, MemLabel label, int line, const char* file)
{
    // The report allocates its own text; an allocation failing inside it must not report again.
    static thread_local bool s_InReport = false;
    if (s_InReport)
        return;
    s_InReport = true;
    struct ReportGuard
    {
        ~ReportGuard() { s_InReport = false; }
    } guard;

    EngineString text;
    // Takes room for the usual text in one allocation, instead of growing step by step while
    // memory is short.
    text.reserve(30720);
    text.append("Could not allocate memory: System out of memory!\n");
    AppendLine(text, "Trying to allocate: %zuB with %d alignment. MemoryLabel: %s\n", size, align, GetMemLabelName(label));
    AppendLine(text, "Allocation happend at: Line:%d in %s\n", line, file ? file : "");
    GetMemoryOverview(text);
    // The text is passed as an argument, not as the format, because a file path or allocator name
    // in it may contain a percent sign.
    printf_console("%s", text.c_str());
    ReportEngineMessage(text.c_str(), 0, "", kOutOfMemoryReportLine, kOutOfMemoryReportMode, 0);
}

void* ReallocateMemory(void* p, size_t size, int align, MemLabel label, int options, const char* file, int line)
{
    return GetMemoryManager().Reallocate(p, size, align, label, options, file, line);
}

// Passes no options, so a failure is reported before null is returned; callers must still test for
// null.
void* NewWithLabel(size_t size, MemLabel label, const void* rootReference, int align, const char* file, int line)
{
    return GetMemoryManager().Allocate(size, align, label, 0, file, line);
}

// Null is accepted and does nothing. The label may differ from the allocating one unless it is a
// temporary label, whose frees can skip the ownership test.
void DeleteWithLabel(void* p, MemLabel label, const void* rootReference) noexcept
{
    GetMemoryManager().Deallocate(p, label);
}
