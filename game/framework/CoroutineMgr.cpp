/*
 * Runs routines on top of the engine's coroutines, adding time limits, cooperative stops, nesting,
 * parking on signals and a per-frame time budget. StartRoutine fills a pooled record, lists it and
 * starts a RoutineDriver, whose MoveNext the engine calls; the driver checks stop, deadline and
 * budget, then has the record take one step. A routine that yields a RoutineSignal loses its
 * engine coroutine but keeps its record listed until the signal restarts the driver. Every ending
 * goes through EndRoutine, which reports it, unlists the record and returns it to the pool, so a
 * kept record pointer may later stand for another routine.
 */
#include "game/framework/CoroutineMgr.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/Random.h"
#include "engine/scripting/api/core/Time.h"
#include "game/lib/generic/ObjectPool.h"
#include "game/lib/generic/CreationHelpers.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/Collections/Generic/Queue.h"
#include "platform/runtime/System/Collections/Generic/Stack.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

// The engine coroutine that steps one record. States: 0 first call, 1 stepping, 2 done.
class RoutineDriver final : public System::Object, public System::Collections::IEnumerator
{
public:
    bool MoveNext() override;
    System::Object* get_Current() override { return value; }

    static void RegisterClass(Runtime::ClassBuilder<RoutineDriver>& builder)
    {
        builder.Field("record", &RoutineDriver::record);
        builder.Field("manager", &RoutineDriver::manager);
        builder.Field("value", &RoutineDriver::value);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&RoutineDriver::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&RoutineDriver::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

    CoroutineEx* record;
    CoroutineMgr* manager;
    System::Object* value;
    int32_t state;
    RoutineEndReason pendingReason;
    bool skip;
};

namespace
{
// Handle to the single manager; 0 until get_Instance first makes one.
uint32_t s_RoutineMgrHandle = 0;

void ResetPooledRecord(CoroutineEx* record)
{
    record->Reset();
}

ObjectPool<CoroutineEx>& RoutinePool()
{
    // Never destroyed: records may be released while the process ends.
    static auto* pool = new ObjectPool<CoroutineEx>(CoroutineMgr::kPoolCapacity, CoroutineMgr::kMaxPooled,
                                                    &ResetPooledRecord, nullptr);
    return *pool;
}

// A cross-cast: the interface is a separate base, so its pointer can differ from the object's, and
// an object that is no enumerator gives null.
System::Collections::IEnumerator* AsRoutineEnumerator(System::Object* value)
{
    return dynamic_cast<System::Collections::IEnumerator*>(value);
}
} // namespace

// ---- CoroutineEx

void CoroutineEx::Stop()
{
    // Only raises a flag; the driver acts on it at its next MoveNext. A routine parked on a signal
    // has no running driver, so it sees the stop only once it is resumed.
    if (!finished)
        stopRequested = true;
}

float CoroutineEx::get_ElapsedTime() const
{
    // Counts from StartRoutine, so time spent parked on a signal or skipped by the budget is
    // included.
    return finished ? 0.0f : NuvraEngine::Time::get_time() - startTime;
}

float CoroutineEx::get_IdleTime() const
{
    return finished ? 0.0f : NuvraEngine::Time::get_time() - lastStepTime;
}

void CoroutineEx::Reset()
{
    // The stack is emptied but kept, and the driver is not touched, so a reused record need not
    // allocate either again.
    if (enumeratorStack != nullptr)
        enumeratorStack->Clear();
    coroutine = nullptr;
    current = nullptr;
    currentEnumerator = nullptr;
    callback = nullptr;
    context = nullptr;
    error = nullptr;
    startTime = 0.0f;
    deadline = 0.0f;
    lastStepTime = 0.0f;
    stopRequested = false;
    finished = false;
    skipCount = 0;
    // -1 marks a record that is in no list slot; RemoveFromList and IsRunning rely on it.
    listIndex = -1;
}

// Advances the innermost enumerator once and reports through code: 0 the whole routine is done, 1
// go on after handing the result to the engine, 2 an enumerator threw, 3 the result is a signal to
// park on.
System::Object* CoroutineEx::Step(int32_t& code)
{
    lastStepTime = NuvraEngine::Time::get_time();
    // The inner enumerator ended in an earlier step, so the one that yielded it takes over again.
    if (current == nullptr && enumeratorStack != nullptr && enumeratorStack->GetCount() > 0)
    {
        current = enumeratorStack->Pop();
        currentEnumerator = AsRoutineEnumerator(current);
    }
    if (current == nullptr)
    {
        code = 0;
        return nullptr;
    }
    System::Collections::IEnumerator* enumerator = currentEnumerator;
    bool more;
    try
    {
        more = enumerator->MoveNext();
    }
    catch (System::Exception* exception)
    {
        // An exception in a nested enumerator ends the whole routine: code 2 makes the driver
        // finish, and the outer enumerators on the stack do not get a chance to handle it. The
        // message stays in the record for the completion callback.
        error = exception->GetMessage();
        NuvraEngine::Debug::LogException(exception);
        current = nullptr;
        currentEnumerator = nullptr;
        code = 2;
        return nullptr;
    }
    if (!more)
    {
        current = nullptr;
        currentEnumerator = nullptr;
        // With outer enumerators left, the routine goes on, but through a null yield: the outer
        // one resumes in the next step, not in this one.
        code = enumeratorStack != nullptr && enumeratorStack->GetCount() > 0 ? 1 : 0;
        return nullptr;
    }
    System::Object* yielded = enumerator->get_Current();
    // Tested ahead of the other kinds of yield. The current enumerator stays in place, so after
    // the signal the routine continues just past this yield.
    if (Runtime::As<RoutineSignal>(yielded) != nullptr)
    {
        code = 3;
        return yielded;
    }
    code = 1;
    // Null and the engine's wait instructions go to the engine unchanged. This comes before the
    // nesting test, so a wait instruction that is also an enumerator is not stepped here.
    if (yielded == nullptr || Runtime::As<NuvraEngine::WaitInstruction>(yielded) != nullptr)
        return yielded;
    System::Collections::IEnumerator* nested = AsRoutineEnumerator(yielded);
    if (nested == nullptr)
        return yielded;
    if (enumeratorStack == nullptr)
        enumeratorStack = Runtime::New<System::Collections::Generic::Stack<System::Object*>>();
    // Nesting: if A yields B, A goes on the stack and B becomes current. B is first advanced in
    // the next step, and when B ends A is popped.
    enumeratorStack->Push(current);
    current = yielded;
    currentEnumerator = nested;
    return nullptr;
}

void CoroutineEx::InvokeCallback(RoutineEndReason reason)
{
    if (callback != nullptr)
        callback->Invoke(this, reason);
}

void CoroutineEx::RegisterClass(Runtime::ClassBuilder<CoroutineEx>& builder)
{
    // The currentEnumerator field is not registered; it points to the same object as current,
    // which is.
    builder.Field("enumeratorStack", &CoroutineEx::enumeratorStack);
    builder.Field("coroutine", &CoroutineEx::coroutine);
    builder.Field("current", &CoroutineEx::current);
    builder.Field("callback", &CoroutineEx::callback);
    builder.Field("context", &CoroutineEx::context);
    builder.Field("error", &CoroutineEx::error);
    builder.Field("startTime", &CoroutineEx::startTime);
    builder.Field("deadline", &CoroutineEx::deadline);
    builder.Field("lastStepTime", &CoroutineEx::lastStepTime);
    builder.Field("stopRequested", &CoroutineEx::stopRequested);
    builder.Field("finished", &CoroutineEx::finished);
    builder.Field("skipCount", &CoroutineEx::skipCount);
    builder.Field("listIndex", &CoroutineEx::listIndex);
    builder.Field("driver", &CoroutineEx::driver);
}

// ---- RoutineSignal

void RoutineSignal::Enqueue(CoroutineEx* record)
{
    if (waiting == nullptr)
        waiting = Runtime::New<System::Collections::Generic::Queue<CoroutineEx*>>();
    waiting->Enqueue(record);
}

void RoutineSignal::ResumeOne()
{
    Resume(1);
}

void RoutineSignal::Resume(int32_t count)
{
    // The waiting count is read anew each turn because a resumed routine may take its first step
    // inside ResumeRoutine and change the queue.
    for (int32_t i = 0; i < count && GetWaitingCount() > 0; ++i)
        CoroutineMgr::ResumeRoutine(waiting->Dequeue());
}

void RoutineSignal::ResumeAll()
{
    // The count is taken once, before anything resumes. With three waiting, three are released;
    // one that parks on this signal again during the call joins the back of the queue and is left
    // for a later resume, which keeps the loop finite.
    Resume(GetWaitingCount());
}

void RoutineSignal::Clear()
{
    if (waiting != nullptr)
        waiting->Clear();
}

int32_t RoutineSignal::GetWaitingCount() const
{
    return waiting == nullptr ? 0 : waiting->GetCount();
}

ObjectPool<RoutineSignal>& RoutineSignal::GetPool()
{
    // Never destroyed: signals may be released while the process ends.
    static auto* pool = new ObjectPool<RoutineSignal>(kPoolCapacity, kMaxPooled, nullptr, nullptr);
    return *pool;
}

void RoutineSignal::RegisterClass(Runtime::ClassBuilder<RoutineSignal>& builder)
{
    builder.Field("waiting", &RoutineSignal::waiting);
}

// ---- RoutineDriver

bool RoutineDriver::MoveNext()
{
    CoroutineEx* routine = record;
    if (state == 0)
    {
        // The driver object is reused from run to run, so the reason reported for a stop is set
        // afresh on each start.
        pendingReason = RoutineEndReason::Stopped;
        state = 1;
    }
    if (state != 1)
        return false;
    // Cleared first so that a skipped step yields null and not the previous wait instruction.
    value = nullptr;
    for (;;)
    {
        // Stop is tested before the deadline, so a routine that is both stopped and late ends as
        // Stopped.
        if (routine->stopRequested)
        {
            state = 2;
            manager->EndRoutine(routine, pendingReason);
            return false;
        }
        // A deadline of 0 means no limit. It is only looked at between steps, so a routine inside
        // a long wait times out when that wait is over.
        if (routine->deadline > 0.0f && NuvraEngine::Time::get_time() > routine->deadline)
        {
            state = 2;
            manager->EndRoutine(routine, RoutineEndReason::TimedOut);
            return false;
        }
        skip = false;
        if (manager->throttling && !manager->budgetExceeded &&
            NuvraEngine::Time::get_realtimeSinceStartup() - manager->frameStart > manager->frameBudget)
            manager->budgetExceeded = true;
        // Over budget, a routine not skipped yet is put off at once. With a count of 1 or 2 it is
        // put off only if the random draw is higher, so the chance falls, and at 3 it runs and the
        // count restarts. No routine is therefore put off more than three times in a row.
        if (manager->budgetExceeded)
        {
            const int32_t k = routine->skipCount;
            if (k >= 3)
                routine->skipCount = 0;
            else if (k == 0)
                skip = true;
            else
                skip = k < NuvraEngine::Random::RandomRangeInt(0, 4);
        }
        if (skip)
        {
            ++routine->skipCount;
            return true;
        }
        int32_t code = 0;
        System::Object* yielded = routine->Step(code);
        switch (code)
        {
        case 1:
            value = yielded;
            return true;
        case 3:
            // Parking ends the engine coroutine without calling EndRoutine: the record stays
            // listed, no callback runs, and RunDriver later puts the state back to 0. The deadline
            // is not moved, so the wait uses up the time limit.
            static_cast<RoutineSignal*>(yielded)->Enqueue(routine);
            routine->coroutine = nullptr;
            state = 2;
            return false;
        case 2:
            state = 2;
            manager->EndRoutine(routine, RoutineEndReason::Failed);
            return false;
        default:
            state = 2;
            manager->EndRoutine(routine, RoutineEndReason::Completed);
            return false;
        }
    }
}

// ---- CoroutineMgr

CoroutineMgr::CoroutineMgr()
{
    routines.items = System::ArrayOf<CoroutineEx*>::New(kListGrowth);
    routines.capacity = kListGrowth;
    routines.count = 0;
}

CoroutineMgr* CoroutineMgr::get_Instance()
{
    auto* manager = static_cast<CoroutineMgr*>(Runtime::GCHandle::GetTarget(s_RoutineMgrHandle));
    // A manager the engine has destroyed fails this test as well, and a new one with an empty list
    // takes its place.
    if (NuvraEngine::Object::op_Implicit(manager))
        return manager;
    manager = AddRootComponent<CoroutineMgr>();
    // The old handle is given up before its number is overwritten; afterwards nothing could free
    // it.
    Runtime::GCHandle::Free(s_RoutineMgrHandle);
    s_RoutineMgrHandle = Runtime::GCHandle::New(manager);
    return manager;
}

CoroutineEx* CoroutineMgr::StartRoutine(System::Collections::IEnumerator* routine, RoutineCallback* callback,
                                        System::Object* context, float timeLimit)
{
    // The cast yields null for a null routine and for an enumerator that is not a runtime object,
    // so both raise the same error.
    System::Object* routineObject = dynamic_cast<System::Object*>(routine);
    if (routineObject == nullptr)
        Runtime::ThrowArgumentNull("routine");
    CoroutineMgr* manager = get_Instance();
    CoroutineEx* record = RoutinePool().Get();
    record->current = routineObject;
    record->currentEnumerator = routine;
    record->callback = callback;
    record->context = context;
    const float now = NuvraEngine::Time::get_time();
    record->startTime = now;
    // Without a positive limit the deadline keeps the 0 that means none.
    if (timeLimit > 0.0f)
        record->deadline = now + timeLimit;
    // Listing must come before RunDriver: the routine may finish in its first step, and EndRoutine
    // then has to find the record in the list to remove it.
    manager->AddToList(record);
    manager->RunDriver(record);
    return record;
}

void CoroutineMgr::RunDriver(CoroutineEx* record)
{
    // The driver belongs to the record and survives pooling; resetting its state to 0 below makes
    // it startable again after a finished or parked run.
    if (record->driver == nullptr)
        record->driver = Runtime::New<RoutineDriver>();
    RoutineDriver* driver = record->driver;
    driver->record = record;
    driver->manager = this;
    driver->value = nullptr;
    driver->state = 0;
    driver->skip = false;
    NuvraEngine::Coroutine* handle = StartCoroutine_Auto(driver);
    // A driver that ended (or parked) in its first step leaves no handle; the record may
    // already be back in the pool.
    if (handle != nullptr)
        record->coroutine = handle;
}

void CoroutineMgr::ResumeRoutine(CoroutineEx* record)
{
    if (record == nullptr)
        Runtime::ThrowArgumentNull("record");
    get_Instance()->RunDriver(record);
}

void CoroutineMgr::AddToList(CoroutineEx* record)
{
    if (routines.count == routines.capacity)
    {
        // Grows by a fixed step and copies the entries in place, so each record's listIndex stays
        // valid.
        System::ArrayOf<CoroutineEx*>* grown = System::ArrayOf<CoroutineEx*>::New(routines.capacity + kListGrowth);
        for (int32_t i = 0; i < routines.count; ++i)
            grown->Data()[i] = routines.items->Data()[i];
        routines.items = grown;
        routines.capacity += kListGrowth;
    }
    // The record remembers its slot, which lets RemoveFromList work without a search.
    record->listIndex = routines.count;
    routines.items->Data()[routines.count++] = record;
}

void CoroutineMgr::RemoveFromList(CoroutineEx* record)
{
    const int32_t index = record->listIndex;
    // Leaves the list alone when the record is not in the slot it names, so removing one twice
    // does nothing.
    if (index < 0 || index >= routines.count || routines.items->Data()[index] != record)
        return;
    record->listIndex = -1;
    // The last record fills the gap, so the order is not kept: with five listed and slot 1
    // removed, the record from slot 4 moves to slot 1 and its listIndex is updated to match.
    const int32_t last = routines.count - 1;
    if (index != last)
    {
        CoroutineEx* moved = routines.items->Data()[last];
        routines.items->Data()[index] = moved;
        moved->listIndex = index;
    }
    // Emptied so the array no longer refers to a record that has left it.
    routines.items->Data()[last] = nullptr;
    routines.count = last;
}

void CoroutineMgr::EndRoutine(CoroutineEx* record, RoutineEndReason reason)
{
    // Set before the callback, which therefore reads elapsed and idle time as 0 and cannot request
    // a stop. IsRunning still answers true there, as the record is unlisted only afterwards.
    record->finished = true;
    try
    {
        // The record's own callback replaces the manager's general one; they are not both called.
        // A managed exception from either is swallowed so that the removal and release below still
        // happen.
        if (record->callback != nullptr)
            record->InvokeCallback(reason);
        else if (completionCallback != nullptr)
            completionCallback->Invoke(record, reason);
    }
    catch (System::Exception*)
    {
    }
    RemoveFromList(record);
    // Must come last: once released, the record can be handed to the next StartRoutine.
    RoutinePool().Release(record);
}

int32_t CoroutineMgr::get_Count()
{
    // Includes routines parked on a signal.
    return get_Instance()->routines.count;
}

bool CoroutineMgr::IsRunning(CoroutineEx* record)
{
    if (record == nullptr)
        return false;
    const RoutineList& list = get_Instance()->routines;
    // Tells whether the record is in use, not by whom: one that was pooled and started again
    // answers true for its new routine.
    return record->listIndex >= 0 && record->listIndex < list.count && list.items->Data()[record->listIndex] == record;
}

NuvraEngine::Coroutine* CoroutineMgr::StartAndWait(System::Collections::IEnumerator* routine)
{
    return Runtime::Ref<CoroutineEx>(StartRoutine(routine))->get_Coroutine();
}

void CoroutineMgr::StopAll()
{
    RoutineList& list = get_Instance()->routines;
    // Stop only sets flags, so the list cannot change under this loop; the records leave it as
    // their drivers next run.
    for (int32_t i = 0; i < list.count; ++i)
        list.items->Data()[i]->Stop();
}

void CoroutineMgr::StopByContext(System::Object* context)
{
    RoutineList& list = get_Instance()->routines;
    for (int32_t i = 0; i < list.count; ++i)
    {
        CoroutineEx* record = list.items->Data()[i];
        // Compared by identity. A null context matches every routine started without one.
        if (record->context == context)
            record->Stop();
    }
}

void CoroutineMgr::SetFrameBudget(int32_t frameRate, float seconds)
{
    CoroutineMgr* manager = get_Instance();
    // Either value at or below zero turns throttling off, since Update requires a positive
    // threshold.
    if (frameRate <= 0 || seconds <= 0.0f)
    {
        manager->frameThreshold = 0.0f;
        manager->frameBudget = 0.0f;
        return;
    }
    // The frame time above which throttling sets in: a rate of 30 gives about 0.033 seconds.
    manager->frameThreshold = 1.0f / static_cast<float>(frameRate);
    manager->frameBudget = seconds;
}

int32_t CoroutineMgr::GetPooledCount()
{
    return RoutinePool().GetFreeCount();
}

int64_t CoroutineMgr::GetCreatedRecordCount()
{
    return RoutinePool().GetCreatedCount();
}

void CoroutineMgr::Update()
{
    frameStart = NuvraEngine::Time::get_realtimeSinceStartup();
    budgetExceeded = false;
    // Judged by the length of the last frame, so one slow frame throttles the routines in the
    // frame after it.
    throttling = frameThreshold > 0.0f && NuvraEngine::Time::get_deltaTime() > frameThreshold;
}

void CoroutineMgr::LateUpdate()
{
    // Restarts the clock for routines stepped after this point. A budget already marked as
    // exceeded stays so until the next Update.
    frameStart = NuvraEngine::Time::get_realtimeSinceStartup();
}

void CoroutineMgr::RegisterClass(Runtime::ClassBuilder<CoroutineMgr>& builder)
{
    builder.Field("frameStart", &CoroutineMgr::frameStart);
    builder.Field("frameThreshold", &CoroutineMgr::frameThreshold);
    builder.Field("frameBudget", &CoroutineMgr::frameBudget);
    builder.Field("throttling", &CoroutineMgr::throttling);
    builder.Field("budgetExceeded", &CoroutineMgr::budgetExceeded);
    builder.Field("completionCallback", &CoroutineMgr::completionCallback);
    builder.Method<&CoroutineMgr::Update>("Update");
    builder.Method<&CoroutineMgr::LateUpdate>("LateUpdate");
}

void RegisterRoutineClasses(Runtime::Image* image)
{
    Runtime::RegisterEnum<RoutineEndReason>(image, "", "RoutineEndReason",
                                            {{"Completed", RoutineEndReason::Completed},
                                             {"TimedOut", RoutineEndReason::TimedOut},
                                             {"Stopped", RoutineEndReason::Stopped},
                                             {"Failed", RoutineEndReason::Failed}});
    Runtime::RegisterClass<RoutineCallback, System::MulticastDelegate>(image, "", "RoutineCallback");
    Runtime::RegisterClass<CoroutineEx, System::Object>(image, "", "CoroutineEx");
    Runtime::RegisterClass<RoutineSignal, System::Object>(image, "", "RoutineSignal");
    // RoutineDriver is declared only in this source file, so its registration has to be here.
    Runtime::RegisterClass<RoutineDriver, System::Object>(image, "", "RoutineDriver");
    Runtime::RegisterClass<CoroutineMgr, NuvraEngine::MonoBehaviour>(image, "", "CoroutineMgr");
}
