// The routine manager. Game code hands its step-by-step work (iterator routines) to
// CoroutineMgr::StartRoutine; the manager, a component on the persistent root object, wraps each
// routine in a pooled CoroutineEx record and steps it through one engine coroutine (a
// RoutineDriver) per record:
// - nested routines (a routine yielding another enumerator) are flattened onto the record's
//   stack: entering and leaving a nested routine each cost one frame;
// - a routine yielding a RoutineSignal parks there (listed, unfinished, no driver) until the
//   signal resumes it with a new driver;
// - before each step the driver ends the routine when a stop was requested (Stopped) or the
//   game time passed its deadline (TimedOut); a step that throws ends it with Failed (the
//   message kept, the exception logged); a routine whose every level ran out ends Completed;
// - the end reason goes to the record's callback, else to the manager-wide completion
//   callback; an exception from either is dropped. Then the record leaves the active list
//   (swap with the last, constant time) and goes back to the pool (at most 256 kept free), to be
//   reset when taken again: a record is valid until its end callback returns.
// - a frame budget (SetFrameBudget) puts steps off, at most three frames in a row, once the
//   frame's routine work passed the budget after a slow frame.
// The active list starts at 128 slots and grows by 128. Main thread only, like all script code.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>

namespace NuvraEngine
{
class Coroutine;
}

namespace Runtime
{
class Image;
}

namespace System::Collections
{
class IEnumerator;
}

namespace System::Collections::Generic
{
template <class T>
class Stack;
template <class T>
class Queue;
} // namespace System::Collections::Generic

class CoroutineMgr;
class RoutineDriver;
template <class T>
class ObjectPool;

enum class RoutineEndReason : int32_t
{
    Completed = 1,
    TimedOut = 2,
    Stopped = 3,
    Failed = 4,
};

// (record, reason); entries run in combination order.
class RoutineCallback : public System::MulticastDelegate
{
};

class CoroutineEx final : public System::Object
{
public:
    CoroutineEx() : listIndex(-1) {}

    // The engine coroutine of the current driver, for a caller that waits for the routine; null
    // once the first step ended or parked it, and while parked.
    NuvraEngine::Coroutine* get_Coroutine() const { return coroutine; }
    // Requests a stop (read at the next step) unless the routine has finished.
    void Stop();
    bool get_IsRunning() const { return !finished && listIndex >= 0; }
    // 0 once finished, else game time now minus the start (or the last step).
    float get_ElapsedTime() const;
    float get_IdleTime() const;
    System::String* get_Error() const { return error; }
    System::Object* get_Context() const { return context; }

    // Empties the stack, zeroes every field, listIndex -1 (the pool's reuse action).
    void Reset();
    // One step of the routine: the yielded value and a code (0 completed, 1 go on after the
    // value, 2 failed, 3 park on the RoutineSignal returned).
    System::Object* Step(int32_t& code);
    void InvokeCallback(RoutineEndReason reason);

    static void RegisterClass(Runtime::ClassBuilder<CoroutineEx>& builder);

private:
    friend class CoroutineMgr;
    friend class RoutineDriver;

    System::Collections::Generic::Stack<System::Object*>* enumeratorStack;
    NuvraEngine::Coroutine* coroutine;
    System::Object* current;
    // current seen as an enumerator (the same object; kept to spare a cast per step).
    System::Collections::IEnumerator* currentEnumerator;
    RoutineCallback* callback;
    System::Object* context;
    System::String* error;
    float startTime;
    float deadline;
    float lastStepTime;
    bool stopRequested;
    bool finished;
    uint8_t skipCount;
    int32_t listIndex;
    // The record's driver, reused by every start and resume of the record.
    RoutineDriver* driver;
};

// Routines yield a signal to wait on it; the signal's owner resumes them in arrival order.
class RoutineSignal : public System::Object
{
public:
    // Appends a parked record (done by the driver).
    void Enqueue(CoroutineEx* record);
    void ResumeOne();
    // The first min(n, waiting) records, in order.
    void Resume(int32_t count);
    // As many as were waiting when called (records parking meanwhile stay).
    void ResumeAll();
    // Forgets the waiting records without resuming them (they stay parked for good).
    void Clear();
    int32_t GetWaitingCount() const;

    static constexpr int32_t kPoolCapacity = 32;
    static constexpr int32_t kMaxPooled = 64;
    // The signals shared by the game's waits (a signal goes back cleared).
    static ObjectPool<RoutineSignal>& GetPool();

    static void RegisterClass(Runtime::ClassBuilder<RoutineSignal>& builder);

private:
    System::Collections::Generic::Queue<CoroutineEx*>* waiting;
};

class CoroutineMgr final : public NuvraEngine::MonoBehaviour
{
public:
    static constexpr int32_t kListGrowth = 128;
    static constexpr int32_t kPoolCapacity = 128;
    static constexpr int32_t kMaxPooled = 256;

    CoroutineMgr();

    static CoroutineEx* StartRoutine(System::Collections::IEnumerator* routine) { return StartRoutine(routine, nullptr, nullptr, 0.0f); }
    static CoroutineEx* StartRoutine(System::Collections::IEnumerator* routine, float timeLimit)
    {
        return StartRoutine(routine, nullptr, nullptr, timeLimit);
    }
    static CoroutineEx* StartRoutine(System::Collections::IEnumerator* routine, RoutineCallback* callback)
    {
        return StartRoutine(routine, callback, nullptr, 0.0f);
    }
    static CoroutineEx* StartRoutine(System::Collections::IEnumerator* routine, RoutineCallback* callback, float timeLimit)
    {
        return StartRoutine(routine, callback, nullptr, timeLimit);
    }
    static CoroutineEx* StartRoutine(System::Collections::IEnumerator* routine, RoutineCallback* callback,
                                     System::Object* context)
    {
        return StartRoutine(routine, callback, context, 0.0f);
    }
    // A null routine raises ArgumentNullException.
    static CoroutineEx* StartRoutine(System::Collections::IEnumerator* routine, RoutineCallback* callback,
                                     System::Object* context, float timeLimit);

    // The manager; added to the persistent root when missing or destroyed.
    static CoroutineMgr* get_Instance();
    static int32_t get_Count();
    static bool IsRunning(CoroutineEx* record);
    // Starts a routine and answers what a routine waiting for it yields: its coroutine (null
    // when it already ended in the step that started it, nothing to wait for).
    static NuvraEngine::Coroutine* StartAndWait(System::Collections::IEnumerator* routine);
    static void StopAll();
    // Stops the unfinished records whose context is that object (reference equality).
    static void StopByContext(System::Object* context);
    // A rate or budget of 0 or less turns the budget off.
    static void SetFrameBudget(int32_t frameRate, float seconds);
    // Starts a new driver for a parked record.
    static void ResumeRoutine(CoroutineEx* record);

    void set_CompletionCallback(RoutineCallback* callback) { completionCallback = callback; }
    RoutineCallback* get_CompletionCallback() const { return completionCallback; }

    // Slots of the active list, and records kept free by the pool.
    int32_t GetListCapacity() const { return routines.capacity; }
    static int32_t GetPooledCount();
    static int64_t GetCreatedRecordCount();

    // Frame hooks: "Update" (before the routines step) resets the frame budget, "LateUpdate"
    // stamps the frame start only.
    void Update();
    void LateUpdate();

    static void RegisterClass(Runtime::ClassBuilder<CoroutineMgr>& builder);

private:
    friend class RoutineDriver;

    struct RoutineList
    {
        System::ArrayOf<CoroutineEx*>* items;
        int32_t capacity;
        int32_t count;
    };

    void AddToList(CoroutineEx* record);
    void RemoveFromList(CoroutineEx* record);
    void RunDriver(CoroutineEx* record);
    // Marks the record finished, reports the reason, unlists it and pools it.
    void EndRoutine(CoroutineEx* record, RoutineEndReason reason);

    RoutineList routines;
    float frameStart;
    float frameThreshold;
    float frameBudget;
    bool throttling;
    bool budgetExceeded;
    RoutineCallback* completionCallback;
};

// Registers the routine manager's classes in the game's image.
void RegisterRoutineClasses(Runtime::Image* image);
