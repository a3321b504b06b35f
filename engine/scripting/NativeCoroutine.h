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
class WWW;

namespace Nuvra
{
class MonoBehaviour;
class Object;
} // namespace Nuvra

// A link of a behaviour's coroutine list: the previous and the next node, both null while the
// record is in no list.
struct CoroutineListNode
{
    CoroutineListNode* previous = nullptr;
    CoroutineListNode* next = nullptr;
};

class NativeCoroutine;

// A behaviour's coroutine list: circular and doubly linked around this head node (its next is
// the first record, its previous the last; empty, it is linked to itself), in start order.
class CoroutineList
{
public:
    CoroutineList() { m_Head.previous = m_Head.next = &m_Head; }
    CoroutineList(const CoroutineList&) = delete;
    CoroutineList& operator=(const CoroutineList&) = delete;

    bool IsEmpty() const { return m_Head.next == &m_Head; }
    // Null when empty / after the last record.
    NativeCoroutine* First() const;
    NativeCoroutine* After(const NativeCoroutine* record) const;
    // Appends at the end (the record leaves any list it was in first).
    void Append(NativeCoroutine* record);
    // For a behaviour going away: every record leaves the list and loses its owner; no reference
    // is dropped (pending continuations still hold theirs and end the records).
    void DetachAll();

private:
    CoroutineListNode m_Head;
};

class NativeCoroutine : public CoroutineListNode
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

    // ---- The owner's list (CoroutineList) ----
    // A record is in a list exactly when its previous link is set.
    bool IsInList() const { return previous != nullptr; }
    // Joins the two neighbours and clears both links; nothing when in no list.
    void RemoveFromList();

private:
    // Reads Current: null resumes next frame, anything else goes to HandleCoroutineYield.
    void ProcessCoroutineCurrent();
    // Schedules or links by the yielded value's class.
    void HandleCoroutineYield(ScriptingObjectPtr yielded);
    // Schedules the continuation with one more reference.
    void ScheduleContinuation(int32_t mode, float delay);
    // Waits for the operation (or continues next frame when it is done or already awaited).
    void WaitForOperation(AsyncOperation* operation);
    // Polls the download every frame (delayed-call mode 10, delay 0) until it is done, holding
    // one download reference meanwhile; a done or missing download continues next frame.
    void WaitForDownload(WWW* request);
    // The operation's completion and its clean-up (which drops the wait's reference).
    static void OperationCompleted(Nuvra::Object& owner, void* record);
    static void OperationWaitEnded(void* record);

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
    // The download being polled (one reference held).
    WWW* m_Download = nullptr;
};
