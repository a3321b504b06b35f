// NativeCoroutine: one running coroutine of a script behaviour and the runner that steps it.
// The record holds the enumerator (kept alive by a strong handle), the enumerator's `MoveNext`
// and `get_Current` implementations, the owning behaviour and the wait links; it sits in its
// behaviour's intrusive coroutine list while it runs.
//
// Ownership: reference counted. References are held by a running step, by a pending
// continuation (a delayed call whose clean-up is `ReleaseCoroutineReferenceCallback`), by a
// wait on another coroutine and by a wait on an asynchronous operation (which also holds an
// operation reference). At 0 the record is finished: it resumes nobody, leaves its list, lets its
// enumerator go and is freed, unless a managed `Coroutine` object still refers to it; then it is
// freed when that object is released (`ReleaseManagedCoroutineHandle`).
//
// Main thread only: records are stepped from the delayed-call passes and from script calls.
#pragma once

#include "engine/scripting/ScriptingTypes.h"

#include <cstdint>

class AsyncOperation;

namespace Nuvra
{
class MonoBehaviour;
class Object;
} // namespace Nuvra

class NativeCoroutine
{
public:
    // A record for the enumerator, with no links and no waits, reference count 0 and a strong
    // handle on the enumerator.
    NativeCoroutine(ScriptingObjectPtr enumerator, ScriptingMethodPtr producingMethod, ScriptingMethodPtr moveNext,
                    ScriptingMethodPtr current, Nuvra::MonoBehaviour* owner, int32_t ownerInstanceID);
    ~NativeCoroutine();
    NativeCoroutine(const NativeCoroutine&) = delete;
    NativeCoroutine& operator=(const NativeCoroutine&) = delete;

    // One step: `MoveNext`, then on true the yielded value decides the wait; on false a
    // coroutine waiting for this one resumes at once. Exceptions are logged against the owner
    // and end the coroutine.
    static void RunCoroutineStep(NativeCoroutine* record);
    // The delayed-call continuation: steps the record when it still belongs to the object,
    // else logs "Coroutine continue failure".
    static void ContinueCoroutine(Nuvra::Object* behaviour, void* record);
    // Delayed-call clean-up of a continuation: drops the reference it held.
    static void ReleaseCoroutineReferenceCallback(void* record);
    static void ReleaseCoroutineReference(NativeCoroutine* record);
    // The managed `Coroutine` object lets go of the record.
    static void ReleaseManagedCoroutineHandle(NativeCoroutine* record);
    // Match functions for cancelling delayed calls: the same record; a record of that enumerator.
    static bool CoroutineIsRecord(void* userData, void* record);
    static bool CoroutineHasEnumerator(void* userData, void* enumerator);

    void AddReference() { ++m_RefCount; }
    int32_t GetRefCount() const { return m_RefCount; }
    bool IsFinished() const { return m_Finished != 0; }
    bool IsReferencedByManaged() const { return m_ReferencedByManaged != 0; }
    void SetReferencedByManaged(bool referenced) { m_ReferencedByManaged = referenced ? 1 : 0; }
    // The enumerator while the record holds it, else null.
    ScriptingObjectPtr GetEnumerator() const;
    ScriptingMethodPtr GetProducingMethod() const { return m_Method; }
    Nuvra::MonoBehaviour* GetOwner() const { return m_Owner; }
    int32_t GetOwnerInstanceID() const { return m_OwnerInstanceID; }
    void ClearOwner() { m_Owner = nullptr; }

    // ---- Wait links ----
    NativeCoroutine* GetWaiter() const { return m_Waiter; }
    NativeCoroutine* GetWaitingFor() const { return m_WaitingFor; }
    // Unlinks this record and the coroutine it waits for (no reference is dropped).
    void ClearWaitingFor();
    AsyncOperation* GetAwaitedOperation() const { return m_AsyncOperation; }
    // Clears the operation's completion slot and lets the operation go (no record reference is
    // dropped).
    void DetachOperation();

    // ---- The owner's list ----
    // `head` is the behaviour's list head; appending puts the record at the end.
    bool IsInList() const { return m_InList; }
    void AppendToList(NativeCoroutine*& head);
    void RemoveFromList();
    // For a behaviour going away: every record of the list leaves it and loses its owner; no
    // reference is dropped (pending continuations still hold theirs and end the records).
    static void DetachList(NativeCoroutine*& head);
    NativeCoroutine* GetNext() const { return m_Next; }

private:
    // Reads Current: null resumes next frame, anything else goes to HandleCoroutineYield.
    void ProcessCoroutineCurrent();
    // Schedules or links by the yielded value's class.
    void HandleCoroutineYield(ScriptingObjectPtr yielded);
    // Schedules the continuation with one more reference.
    void ScheduleContinuation(int32_t mode, float delay);
    // Waits for the operation (or continues next frame when it is done or already awaited).
    void WaitForOperation(AsyncOperation* operation);
    // The operation's completion and its clean-up (which drops the wait's reference).
    static void OperationCompleted(Nuvra::Object& owner, void* record);
    static void OperationWaitEnded(void* record);

    NativeCoroutine* m_Previous = nullptr;
    NativeCoroutine* m_Next = nullptr;
    NativeCoroutine** m_ListHead = nullptr;
    bool m_InList = false;
    uint32_t m_EnumeratorHandle;
    ScriptingMethodPtr m_Method;
    ScriptingMethodPtr m_MoveNext;
    ScriptingMethodPtr m_Current;
    Nuvra::MonoBehaviour* m_Owner;
    int32_t m_OwnerInstanceID;
    int32_t m_RefCount = 0;
    uint8_t m_ReferencedByManaged = 0;
    uint8_t m_Finished = 0;
    NativeCoroutine* m_Waiter = nullptr;
    NativeCoroutine* m_WaitingFor = nullptr;
    // Holds one operation reference while awaited; a completed one is kept until its clean-up.
    AsyncOperation* m_AsyncOperation = nullptr;
    AsyncOperation* m_CompletedOperation = nullptr;
};
