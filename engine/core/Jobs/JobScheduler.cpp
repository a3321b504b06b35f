#include "engine/core/Jobs/JobScheduler.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Jobs/JobFenceList.h"
#include "engine/core/Jobs/internal/JobGroup.h"
#include "engine/core/Jobs/internal/JobNode.h"
#include "engine/core/Threads/AtomicQueue.h"
#include "engine/core/Threads/AtomicStack.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/PlatformInfo.h"

#include <algorithm>
#include <new>

#include <sched.h>
#include <sys/prctl.h>
#include <time.h>

namespace
{
constexpr uint32_t kQueuedBit = JobGroup::kQueuedBit;
constexpr uint32_t kJobCountMask = JobGroup::kJobCountMask;
// A worker that took a holder out of a queue counts one job and clears the queued bit at once.
constexpr uint32_t kQueuedJobDecrement = kQueuedBit + 1;

// Process-wide, next to the scheduler: recycled holders (each carrying its group) and job nodes.
AtomicStack* g_FreeGroupStack = nullptr;
AtomicStack* g_FreeJobStack = nullptr;
JobScheduler* g_JobScheduler = nullptr;

const char* const kWorkerThreadName = "NuvraWorker";

// Spin rounds of a waiting thread whose group has no job left to begin before it sleeps until the
// group ends: short waits stay awake, long ones leave the processor to the threads running the
// group's jobs.
constexpr int kIdleRoundsBeforeSleep = 2048;
// The same for a worker thread: a worker that waits inside a job sleeps sooner, so that the
// threads still running jobs get the processors.
constexpr int kWorkerIdleRoundsBeforeSleep = 128;
// Rounds an idle worker keeps looking for work (a pause between looks; some 60 microseconds in
// all on a current processor) before it sleeps on the wake-up semaphore: work scheduled a step of
// the frame later finds it awake, without a wake-up call.
constexpr int kWorkerSpinRoundsBeforeSleep = 2048;
// Every so many of those rounds (some 7 microseconds) the spinning worker offers its processor to
// the threads waiting for one: with more threads busy than processors (more workers than the
// processors less the main thread, or another program's threads), an idle worker then gives way
// at once instead of holding the processor until the system takes it back from whichever thread
// runs there next, which can be one in the middle of a job, or the main thread.
constexpr int kWorkerSpinRoundsBetweenYields = 256;
// A yield gives the processor to whichever thread waits for it, and on a loaded machine that may
// be a low-priority program's busy loop, which then keeps it until the system's next tick
// (milliseconds): the worker misses the next ranges meanwhile, and no wake-up brings it back,
// since it does not sleep. A yield that came back this much later than it went says so; for a
// while then (`kWorkerCrowdedNanoseconds`), the worker gives way by a nap instead, which the
// system ends at its time (its timer ahead of such threads), and with it the same way at once
// for threads of this program that wait for the processor.
constexpr uint64_t kWorkerCrowdedYieldNanoseconds = 20000;
constexpr uint64_t kWorkerCrowdedNanoseconds = 50000000;
constexpr long kWorkerNapNanoseconds = 10000;
// Timer slack of the workers, so that their naps end near their time (the default is 50 us).
constexpr unsigned long kWorkerTimerSlackNanoseconds = 1000;

thread_local bool t_IsWorker = false;
// Until when this worker gives way by naps rather than yields (0: yields).
thread_local uint64_t t_NapUntil = 0;

// Offers the processor of an idle worker to the threads waiting for one (see above).
void GiveWayWhileIdle()
{
    const uint64_t now = GetPlatformTicks();
    if (t_NapUntil != 0 && now < t_NapUntil)
    {
        const timespec nap{0, kWorkerNapNanoseconds};
        nanosleep(&nap, nullptr);
        return;
    }
    t_NapUntil = 0;
    sched_yield();
    if (GetPlatformTicks() - now > kWorkerCrowdedYieldNanoseconds)
        t_NapUntil = GetPlatformTicks() + kWorkerCrowdedNanoseconds;
}

JobNode* PopJob(AtomicStack* stack)
{
    return JobNode::FromLink(stack->Pop());
}

JobNode* TakeJobNode()
{
    if (JobNode* node = PopJob(g_FreeJobStack))
        return node;
    return new (AllocateMemory(sizeof(JobNode), 16, kMemThread)) JobNode();
}

// A parallel loop runs as one range runner per thread that can take part (the workers and the
// waiting thread), each starting on its own even share of the iterations and stealing from the
// others once its share is done.
void FillRangeRunners(JobGroup* group, JobForEachFunc function, void* userData)
{
    uint32_t slot = 0;
    for (JobNode* node = group->LoadFirst(); node != nullptr; node = node->Next(), ++slot)
    {
        node->forEachFunction = function;
        node->userData = userData;
        node->index = slot | JobNode::kRangeRunnerBit;
    }
}

JobScheduler& Scheduler()
{
    return *g_JobScheduler;
}
} // namespace

JobScheduler::JobScheduler(int workerCount, const char* threadName)
    : m_JobStack(CreateAtomicStack())
    , m_GroupQueue(CreateAtomicQueue())
    , m_MainThreadQueue(CreateAtomicQueue())
    , m_DefaultGroup(nullptr)
    , m_DefaultVersion(0)
    , m_WorkerCount(std::clamp(workerCount, 0, static_cast<int>(kMaxWorkers)))
    , m_Threads(nullptr)
    , m_WakeTokens(0)
    , m_WakeTokenMax(m_WorkerCount)
    , m_Quit(0)
{
    m_WakeSemaphore.Create();
    m_DefaultGroup = CreateGroup(0, nullptr, 0);
    m_DefaultVersion = static_cast<uint32_t>(m_DefaultGroup->LoadTag() + 2);

    if (m_WorkerCount == 0)
        return;
    m_Threads = static_cast<Thread*>(AllocateMemory(sizeof(Thread) * m_WorkerCount, alignof(Thread), kMemThread));
    for (int i = 0; i < m_WorkerCount; ++i)
    {
        Thread* thread = new (&m_Threads[i]) Thread();
        thread->SetName(threadName);
        thread->Run(WorkerEntry, this, 0, -1);
    }
}

JobScheduler::~JobScheduler()
{
    if (m_Quit.exchange(1) == 0)
    {
        for (int i = 0; i < m_WorkerCount; ++i)
            SignalWakeToken();
    }
    for (int i = 0; i < m_WorkerCount; ++i)
    {
        m_Threads[i].WaitForExit(true);
        m_Threads[i].~Thread();
    }
    FreeMemory(m_Threads, kMemThread);
    m_Threads = nullptr;

    // Holders still queued (groups a waiting thread claimed, or work nobody waited for) would
    // otherwise keep their groups and nodes out of the free stacks for good.
    while (ExecuteMainThreadJob() || ExecuteOneJob())
    {
    }

    g_FreeGroupStack->Push(m_DefaultGroup->holder);
    while (AtomicNode* holder = g_FreeGroupStack->Pop())
    {
        JobGroup* group = JobGroup::FromHolder(holder);
        group->FreeRanges();
        group->~JobGroup();
        FreeMemory(group, kMemThread);
        FreeMemory(holder, kMemThread);
    }
    while (JobNode* node = PopJob(g_FreeJobStack))
    {
        node->~JobNode();
        FreeMemory(node, kMemThread);
    }
    DestroyAtomicQueue(m_GroupQueue);
    DestroyAtomicQueue(m_MainThreadQueue);
    DestroyAtomicStack(m_JobStack);
}

void* JobScheduler::WorkerEntry(void* scheduler)
{
    t_IsWorker = true;
    prctl(PR_SET_TIMERSLACK, kWorkerTimerSlackNanoseconds);
    static_cast<JobScheduler*>(scheduler)->WorkerLoop();
    return nullptr;
}

void JobScheduler::WorkerLoop()
{
    // Whether this worker has spun since it last found work: wake-up tokens left over from work
    // that spinning workers took are then used up without spinning again.
    bool spun = false;
    while (m_Quit.load(std::memory_order_acquire) == 0)
    {
        if (JobNode* node = PopJob(m_JobStack))
        {
            ExecuteJob(node, node->group->LoadTag() + 1, 1);
            spun = false;
            continue;
        }

        if (RunOneQueuedGroup())
        {
            spun = false;
            continue;
        }

        // Every push of jobs wakes workers for them (a thread that takes a group from the queue
        // too, once it has pushed the jobs it will not run itself), so an idle worker may sleep;
        // it looks a while first, since sleeping and being woken cost more than a short spin.
        if (!spun)
        {
            spun = true;
            if (SpinForWork())
                continue;
        }
        WaitForWakeToken();
    }
}

bool JobScheduler::SpinForWork()
{
    for (int round = 1; round <= kWorkerSpinRoundsBeforeSleep; ++round)
    {
        if (!m_JobStack->IsEmpty() || !m_GroupQueue->LooksEmpty() || m_Quit.load(std::memory_order_relaxed) != 0)
            return true;
        if (round % kWorkerSpinRoundsBetweenYields == 0)
            GiveWayWhileIdle();
        else
            CpuYield();
    }
    return false;
}

JobGroup* JobScheduler::CreateGroup(int jobCount, const JobFence& dependsOn, int flags)
{
    if (dependsOn.group != nullptr)
        return CreateGroup(jobCount, dependsOn.group, dependsOn.version);
    if (flags & kJobFlagNoDefaultDependency)
        return CreateGroup(jobCount, nullptr, 0);
    return CreateGroup(jobCount, m_DefaultGroup, m_DefaultVersion);
}

JobGroup* JobScheduler::CreateGroup(int jobCount, JobGroup* dependency, uint32_t dependencyVersion)
{
    AtomicNode* holder = g_FreeGroupStack->Pop();
    JobGroup* group;
    if (holder != nullptr)
    {
        group = JobGroup::FromHolder(holder);
        // The thread that ran the last job of its previous use may still be storing the final tag,
        // and a waiter that helped with its loop may still be leaving.
        while (group->LoadTag() & 1)
            CpuYield();
        // A read-modify-write reads the latest count: a helper counted after it reads the tag
        // stored before it, and leaves.
        if (group->helpers.fetch_add(0, std::memory_order_acq_rel) != 0)
        {
            while (group->helpers.load(std::memory_order_acquire) != 0)
                CpuYield();
        }
    }
    else
    {
        // Holders become queue dummies and back: each is a block of its own under "Thread".
        holder = new (AllocateMemory(sizeof(AtomicNode), 16, kMemThread)) AtomicNode();
        group = new (AllocateMemory(sizeof(JobGroup), 16, kMemThread)) JobGroup();
        group->AllocateRanges(static_cast<uint32_t>(m_WorkerCount + 1));
        JobGroup::AttachHolder(holder, group);
    }
    holder->Link(nullptr);
    group->holder = holder;
    group->type.store(kScheduleQueued, std::memory_order_relaxed);
    group->combine = nullptr;
    group->combineUserData = nullptr;
    group->rangeFunction = nullptr;
    group->rangeUserData = nullptr;
    group->dependency = dependency;
    group->dependencyVersion = dependencyVersion;

    if (jobCount <= 0)
    {
        group->last = nullptr;
        group->remaining.store(0);
        group->unstarted.store(0, std::memory_order_relaxed);
        return group;
    }

    JobNode* first = nullptr;
    JobNode* previous = nullptr;
    for (int i = 0; i < jobCount; ++i)
    {
        JobNode* node = TakeJobNode();
        node->function = nullptr;
        node->userData = nullptr;
        node->group = group;
        node->index = 0;
        if (previous != nullptr)
            previous->link.Link(&node->link);
        else
            first = node;
        previous = node;
    }
    previous->link.Link(nullptr);
    group->last = previous;
    group->remaining.store(static_cast<uint32_t>(jobCount));
    group->unstarted.store(static_cast<uint32_t>(jobCount), std::memory_order_relaxed);
    group->StoreWord(first, group->LoadTag());
    return group;
}

JobFence JobScheduler::KickGroup(JobGroup* group, ScheduleType type)
{
    JobNode* first = group->LoadFirst();
    if (first == nullptr)
        return JobFence();

    // Once handed out, the group may finish and be reused at any moment: read what is needed
    // first.
    const uint64_t tag = group->LoadTag();
    const uint32_t count = group->remaining.load() & kJobCountMask;
    JobNode* last = group->last;
    AtomicNode* holder = group->holder;
    group->type.store(type, std::memory_order_relaxed);

    if (type == kScheduleImmediate)
    {
        group->StoreWord(nullptr, tag + 1);
        m_JobStack->PushRange(&first->link, &last->link);
        WakeWorkers(count);
    }
    else
    {
        group->remaining.fetch_or(kQueuedBit);
        if (type == kScheduleMainThread)
        {
            m_MainThreadQueue->Enqueue(holder);
        }
        else
        {
            // One worker to take it: the taker wakes workers for the jobs it pushes.
            m_GroupQueue->Enqueue(holder);
            WakeWorkers(1);
        }
    }
    return JobFence{group, static_cast<uint32_t>(tag + 2)};
}

void JobScheduler::EnqueueGroupBatch(JobGroup* first, JobGroup* last)
{
    // A worker for each group to take it; each taker wakes workers for the jobs it pushes.
    uint32_t groups = 0;
    for (AtomicNode* holder = first->holder;; holder = holder->Next())
    {
        ++groups;
        if (JobGroup::FromHolder(holder) == last)
            break;
    }
    m_GroupQueue->EnqueueRange(first->holder, last->holder);
    WakeWorkers(groups);
}

bool JobScheduler::ExecuteJob(JobNode* node, uint64_t newTag, uint32_t decrement, bool counted)
{
    JobGroup* group = node->group;
    if (!counted)
        group->unstarted.fetch_sub(1, std::memory_order_relaxed);
    if (group->dependency != nullptr && group->dependency != m_DefaultGroup)
        WaitForFence(group->dependency, group->dependencyVersion);

    if (node->IsRangeRunner())
    {
        // A loop's fence completes with its last iteration, which may come before runners whose
        // threads lost their processor have begun: those only hold the group until they return.
        const bool ranLast =
            group->RunRanges(node->index & JobNode::kRangeSlotMask, node->forEachFunction, node->userData);
        g_FreeJobStack->Push(&node->link);
        // Held by this runner, not yet counted off, and dispatched until the final tag: nobody
        // reuses the group meanwhile.
        if (ranLast)
            FinishGroup(group, group->LoadTag() + 1, false);
        const uint32_t remaining = group->remaining.fetch_sub(decrement) - decrement;
        if (remaining == 0)
            g_FreeGroupStack->Push(group->holder);
        return ranLast;
    }
    node->Run();

    // The node is free before the group can be seen finished: a waiter that schedules again at
    // once finds it in the free stack.
    g_FreeJobStack->Push(&node->link);
    const uint32_t remaining = group->remaining.fetch_sub(decrement) - decrement;
    if ((remaining & kJobCountMask) != 0)
        return false;
    // With the queued bit still set, the thread that takes the holder out of its queue recycles
    // the group (and writes its holder field meanwhile): leave the holder alone. Otherwise the
    // holder goes back before the final tag, for the same reason as the node; a thread that takes
    // it meanwhile waits for that tag before it touches the group (`CreateGroup`).
    FinishGroup(group, newTag, remaining == 0);
    return true;
}

void JobScheduler::FinishGroup(JobGroup* group, uint64_t tag, bool recycle)
{
    if (group->combine != nullptr)
        group->combine(group->combineUserData);
    if (recycle)
        g_FreeGroupStack->Push(group->holder);
    group->StoreFinished(tag);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    // Reused by now, perhaps: its new sleepers wake for nothing and sleep again.
    if (group->sleepers.load(std::memory_order_relaxed) != 0)
        group->WakeSleepers();
}

bool JobScheduler::HelpWithLoop(JobGroup* group, uint32_t version)
{
    group->helpers.fetch_add(1, std::memory_order_acq_rel);
    bool finished = false;
    // Counted before the tag was read: while the tag is this use's, the group stays this use.
    if (group->IsVersionDispatched(version) && group->rangeFunction != nullptr &&
        group->iterationsLeft.load(std::memory_order_acquire) != 0)
    {
        if (group->dependency != nullptr && group->dependency != m_DefaultGroup)
            WaitForFence(group->dependency, group->dependencyVersion);
        if (group->HelpWithRanges())
        {
            FinishGroup(group, group->LoadTag() + 1, false);
            finished = true;
        }
    }
    group->helpers.fetch_sub(1, std::memory_order_release);
    return finished;
}

int JobScheduler::ClaimGroup(JobGroup* group, JobNode* first, uint64_t tag, uint32_t decrement)
{
    if (first != nullptr && group->ExchangeWord(first, tag, nullptr, tag + 1))
    {
        // The first job is this thread's from the claim on: no waiter can take it, so it must
        // not count as one left to help with while this thread pushes the others, wakes workers
        // for them or waits for a processor (the waiter would stir the job stack meanwhile
        // instead of sleeping).
        group->unstarted.fetch_sub(1, std::memory_order_relaxed);
        JobNode* last = group->last;
        const bool onlyJob = first == last;
        if (!onlyJob)
        {
            const uint32_t others = (group->remaining.load() & kJobCountMask) - 1;
            m_JobStack->PushRange(first->link.Next(), &last->link);
            WakeWorkers(others);
        }
        ExecuteJob(first, tag + 2, decrement, true);
        return onlyJob ? 1 : -1;
    }
    // A waiting thread leaves the holder to whoever takes it out of its queue.
    if (decrement != 1)
        ReleaseQueuedGroup(group);
    return 0;
}

bool JobScheduler::RunOneQueuedGroup()
{
    AtomicNode* holder = m_GroupQueue->Dequeue();
    if (holder == nullptr)
        return false;
    // The queue hands back another node carrying the payload: it is the group's holder now.
    JobGroup* group = JobGroup::FromHolder(holder);
    group->holder = holder;
    const uint64_t tag = group->LoadTag();
    JobNode* first = group->LoadFirst();
    ClaimGroup(group, first, tag, kQueuedJobDecrement);
    return true;
}

void JobScheduler::ReleaseQueuedGroup(JobGroup* group)
{
    const uint32_t remaining = group->remaining.fetch_add(kQueuedBit) + kQueuedBit;
    if (remaining != 0)
        return;
    // The thread that ran the last job may still be storing the final tag.
    while (group->LoadTag() & 1)
        CpuYield();
    g_FreeGroupStack->Push(group->holder);
}

void JobScheduler::TakeOneQueuedGroup()
{
    AtomicNode* holder = m_GroupQueue->Dequeue();
    if (holder == nullptr)
        return;
    JobGroup* group = JobGroup::FromHolder(holder);
    group->holder = holder;
    const uint64_t tag = group->LoadTag();
    JobNode* first = group->LoadFirst();
    if (first != nullptr && group->ExchangeWord(first, tag, nullptr, tag + 1))
    {
        JobNode* last = group->last;
        const uint32_t count = group->remaining.load() & kJobCountMask;
        m_JobStack->PushRange(&first->link, &last->link);
        WakeWorkers(count);
    }
    ReleaseQueuedGroup(group);
}

bool JobScheduler::ExecuteMainThreadJob()
{
    AtomicNode* holder = m_MainThreadQueue->Dequeue();
    if (holder == nullptr)
        return false;
    JobGroup* group = JobGroup::FromHolder(holder);
    group->holder = holder;
    // Main-thread groups are never claimed: their chain stays in the word until the job ends.
    JobNode* first = group->LoadFirst();
    ExecuteJob(first, group->LoadTag() + 2, kQueuedJobDecrement);
    return true;
}

bool JobScheduler::ExecuteOneJob()
{
    if (JobNode* node = PopJob(m_JobStack))
    {
        ExecuteJob(node, node->group->LoadTag() + 1, 1);
        return true;
    }
    return RunOneQueuedGroup();
}

void JobScheduler::WaitForFence(JobGroup* group, uint32_t version)
{
    if (group->type.load(std::memory_order_relaxed) == kScheduleMainThread)
    {
        WaitForMainThreadGroup(group, version);
        return;
    }

    const uint64_t tag = group->LoadTag();
    if (static_cast<uint32_t>(tag) == version - 2)
    {
        JobNode* first = group->LoadFirst();
        if (ClaimGroup(group, first, tag, 1) == 1)
            return;
    }
    const int roundsBeforeSleep = t_IsWorker ? kWorkerIdleRoundsBeforeSleep : kIdleRoundsBeforeSleep;
    int idleRounds = 0;
    bool helped = false;
    while (group->IsVersionDispatched(version))
    {
        // Once every job has begun there is nothing left to help with (and no reason to stir
        // the job stack): spin a little for a group about to end, then sleep until it does.
        if (group->unstarted.load(std::memory_order_relaxed) == 0)
        {
            // Every runner of a loop has begun, but their threads may have lost their processors
            // with most of the loop still in their slots: run what is left before waiting.
            if (!helped)
            {
                helped = true;
                if (HelpWithLoop(group, version))
                    return;
                continue;
            }
            if (++idleRounds < roundsBeforeSleep)
                CpuYield();
            else
                group->SleepWhilePending(version);
            continue;
        }
        bool ranJob = false;
        if (HelpWithGroup(group, version, ranJob))
            return;
        if (!ranJob)
            CpuYield();
    }
}

void JobScheduler::SleepUntilFence(JobGroup* group, uint32_t version)
{
    // A worker helps: workers that all slept inside jobs would leave the work to nobody.
    if (t_IsWorker || m_WorkerCount == 0 || group->type.load(std::memory_order_relaxed) == kScheduleMainThread)
    {
        WaitForFence(group, version);
        return;
    }
    // A queued group is taken by a worker (its scheduling woke one); a short spin first spares a
    // sleep for work about to end.
    int rounds = 0;
    while (group->IsVersionPending(version))
    {
        if (++rounds < kWorkerIdleRoundsBeforeSleep)
            CpuYield();
        else
            group->SleepWhilePending(version);
    }
}

void JobScheduler::WaitForMainThreadGroup(JobGroup* group, uint32_t version)
{
    const bool onMainThread = Thread::CurrentThreadIsMainThread();
    while (group->IsVersionPending(version))
    {
        if (onMainThread)
        {
            if (!ExecuteMainThreadJob())
                CpuYield();
        }
        else
        {
            bool ranJob = false;
            if (!HelpWithGroup(group, version, ranJob) && !ranJob)
                CpuYield();
        }
    }
}

bool JobScheduler::HelpWithGroup(JobGroup* group, uint32_t version, bool& ranJob)
{
    return TakeJobOfGroup(group, version - 1, ranJob);
}

void JobScheduler::RetireLeftoverRunners(JobGroup* group, uint32_t version)
{
    // Runners of a finished loop still on the job stack hold the group out of the pool until a
    // thread takes them: with the workers short of processors, that is the waiter. Such a runner
    // finds every slot empty. A job of the group at the finished tag can only be one of these,
    // since the group is reused only once they are gone and its next use pushes jobs only once
    // dispatched.
    bool ranJob = true;
    while (ranJob && group->unstarted.load(std::memory_order_relaxed) != 0 &&
           static_cast<uint32_t>(group->LoadTag()) == version)
    {
        ranJob = false;
        TakeJobOfGroup(group, version, ranJob);
    }
}

bool JobScheduler::TakeJobOfGroup(JobGroup* group, uint32_t tag, bool& ranJob)
{
    JobNode* taken = nullptr;
    JobNode* asideFirst = nullptr;
    JobNode* asideLast = nullptr;
    uint32_t asideCount = 0;
    while (JobNode* node = PopJob(m_JobStack))
    {
        if (node->group == group && static_cast<uint32_t>(group->LoadTag()) == tag)
        {
            taken = node;
            break;
        }
        if (asideLast != nullptr)
            asideLast->link.Link(&node->link);
        else
            asideFirst = node;
        asideLast = node;
        ++asideCount;
    }
    if (asideFirst != nullptr)
    {
        // Back in the order they were popped, so the stack looks as it did.
        m_JobStack->PushRange(&asideFirst->link, &asideLast->link);
        WakeWorkers(asideCount);
    }
    if (taken == nullptr)
        return false;
    ranJob = true;
    return ExecuteJob(taken, taken->group->LoadTag() + 1, 1);
}

void JobScheduler::WakeWorkers(uint32_t count)
{
    const uint32_t n = std::min(count, static_cast<uint32_t>(m_WorkerCount));
    for (uint32_t i = 0; i < n; ++i)
        SignalWakeToken();
}

void JobScheduler::SignalWakeToken()
{
    int32_t tokens = m_WakeTokens.load();
    do
    {
        if (tokens >= m_WakeTokenMax)
            return;
    } while (!m_WakeTokens.compare_exchange_weak(tokens, tokens + 1));
    if (tokens < 0)
        m_WakeSemaphore.Signal();
}

void JobScheduler::WaitForWakeToken()
{
    if (m_WakeTokens.fetch_sub(1) <= 0)
        m_WakeSemaphore.WaitForSignal();
}

void CreateJobScheduler()
{
    CreateJobScheduler(std::min(GetProcessorCount() - 1, static_cast<int>(JobScheduler::kMaxWorkers)));
}

void CreateJobScheduler(int workerCount)
{
    if (g_JobScheduler != nullptr)
        return;
    g_FreeGroupStack = CreateAtomicStack();
    g_FreeJobStack = CreateAtomicStack();
    void* memory = AllocateMemory(sizeof(JobScheduler), alignof(JobScheduler), kMemThread);
    g_JobScheduler = new (memory) JobScheduler(workerCount, kWorkerThreadName);
}

void DestroyJobScheduler()
{
    if (g_JobScheduler == nullptr)
        return;
    // Jobs run during the shutdown may still wait on fences: the instance stays reachable until
    // it is gone.
    g_JobScheduler->~JobScheduler();
    FreeMemory(g_JobScheduler, kMemThread);
    g_JobScheduler = nullptr;
    DestroyAtomicStack(g_FreeJobStack);
    DestroyAtomicStack(g_FreeGroupStack);
    g_FreeJobStack = nullptr;
    g_FreeGroupStack = nullptr;
}

JobScheduler* GetJobScheduler()
{
    return g_JobScheduler;
}

void ScheduleJob(JobFence& fence, JobFunc function, void* userData, int flags)
{
    ScheduleJob(fence, function, userData, JobFence(), flags);
}

void ScheduleJob(JobFence& fence, JobFunc function, void* userData, const JobFence& dependsOn, int flags)
{
    const JobArrayEntry job = {function, userData};
    ScheduleJobArray(fence, &job, 1, dependsOn, flags);
}

void ScheduleJobArray(JobFence& fence, const JobArrayEntry* jobs, int count, int flags)
{
    ScheduleJobArray(fence, jobs, count, JobFence(), flags);
}

void ScheduleJobArray(JobFence& fence, const JobArrayEntry* jobs, int count, const JobFence& dependsOn, int flags)
{
    // The dependency may be the very fence being replaced.
    const JobFence dependency = dependsOn;
    SyncFence(fence);
    if (count <= 0)
        return;
    JobScheduler& scheduler = Scheduler();
    JobGroup* group = scheduler.CreateGroup(count, dependency, flags);
    const JobArrayEntry* job = jobs;
    for (JobNode* node = group->LoadFirst(); node != nullptr; node = node->Next(), ++job)
    {
        node->function = job->function;
        node->userData = job->userData;
    }
    fence = scheduler.KickGroup(group, (flags & kJobFlagDispatchImmediately) ? JobScheduler::kScheduleImmediate
                                                                             : JobScheduler::kScheduleQueued);
}

void ScheduleJobForEach(JobFence& fence, JobForEachFunc function, void* userData, int iterationCount,
                        JobFunc combine, int flags)
{
    ScheduleJobForEach(fence, function, userData, iterationCount, JobFence(), combine, flags);
}

void ScheduleJobForEach(JobFence& fence, JobForEachFunc function, void* userData, int iterationCount,
                        const JobFence& dependsOn, JobFunc combine, int flags)
{
    const JobFence dependency = dependsOn;
    SyncFence(fence);
    if (iterationCount <= 0)
        return;
    JobScheduler& scheduler = Scheduler();
    const int runners = std::min(iterationCount, scheduler.GetWorkerCount() + 1);
    JobGroup* group = scheduler.CreateGroup(runners, dependency, flags);
    group->SplitRanges(static_cast<uint32_t>(iterationCount), static_cast<uint32_t>(runners));
    FillRangeRunners(group, function, userData);
    group->rangeFunction = function;
    group->rangeUserData = userData;
    group->combine = combine;
    group->combineUserData = userData;
    fence = scheduler.KickGroup(group, (flags & kJobFlagDispatchImmediately) ? JobScheduler::kScheduleImmediate
                                                                             : JobScheduler::kScheduleQueued);
}

void ScheduleMainThreadJob(JobFence& fence, JobFunc function, void* userData)
{
    ScheduleMainThreadJob(fence, function, userData, JobFence());
}

void ScheduleMainThreadJob(JobFence& fence, JobFunc function, void* userData, const JobFence& dependsOn)
{
    const JobFence dependency = dependsOn;
    SyncFence(fence);
    JobScheduler& scheduler = Scheduler();
    JobGroup* group = scheduler.CreateGroup(1, dependency, kJobFlagNone);
    JobNode* node = group->LoadFirst();
    node->function = function;
    node->userData = userData;
    fence = scheduler.KickGroup(group, JobScheduler::kScheduleMainThread);
}

namespace
{
void SyncFenceWith(JobFence& fence, bool asleep)
{
    if (fence.group == nullptr)
        return;
    if (JobFenceList::IsHeldBy(fence))
    {
        JobFenceList::ScheduleWaitAll(fence, kJobFlagNone);
        if (fence.group == nullptr)
            return;
    }
    JobGroup* group = fence.group;
    const uint32_t version = fence.version;
    JobScheduler& scheduler = Scheduler();
    if (asleep)
        scheduler.SleepUntilFence(group, version);
    else
        scheduler.WaitForFence(group, version);
    scheduler.RetireLeftoverRunners(group, version);
    // A group that a waiter claimed stays in the group queue until a thread takes its holder out:
    // without workers nobody else does, and workers that lag (a loaded machine) would leave the
    // pool of groups to grow meanwhile, so every wait takes one out.
    scheduler.TakeOneQueuedGroup();
    fence.Clear();
}
} // namespace

void SyncFence(JobFence& fence)
{
    SyncFenceWith(fence, false);
}

void SyncFenceAsleep(JobFence& fence)
{
    SyncFenceWith(fence, true);
}

bool ExecuteOneJobIfAvailable()
{
    JobScheduler* scheduler = g_JobScheduler;
    return scheduler != nullptr && scheduler->ExecuteOneJob();
}
