/*
 * Drives script enumerators as coroutines: a step calls MoveNext, reads the yielded object and
 * turns it into whatever will trigger the next step. That is a delayed call on the owner, a link
 * from another coroutine or a callback on an asynchronous operation; downloads are polled through
 * delayed calls. Whatever is due to resume a record holds a counted reference to it, so a count of
 * zero means nothing is left to run it, and the record is wound up. The script-side handle is a
 * separate flag that postpones the freeing but not the winding up. No code may touch a record
 * after a release that could have been the last.
 */
#include "engine/scripting/NativeCoroutine.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/DelayedCallManager.h"
#include "engine/core/Objects/Object.h"
#include "engine/scripting/ManagedHandle.h"
#include "engine/serialize/assets/AsyncOperation.h"
#include "engine/serialize/assets/WWW.h"
#include "engine/scripting/ScriptCoroutines.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/internal/CommonClass.h"

namespace
{
constexpr int32_t kNextFrameMode = Nuvra::DelayedCallManager::kRunDynamicFrameRate |
                                   Nuvra::DelayedCallManager::kWaitForNextFrame;
// Mode 10: every frame's dynamic pass, from the next frame on.
constexpr int32_t kDownloadPollMode = kNextFrameMode;

bool IsOfCommonClass(ScriptingClassPtr klass, CommonScriptingClassSlot slot)
{
    // A class that was not found matches nothing, so an object of it falls through the yield tests
    // to the plain next-frame wait.
    const ScriptingClassPtr common = CommonClass(slot);
    return common != nullptr && klass != nullptr && IsScriptingSubclassOf(klass, common);
}

float ReadSecondsField(ScriptingObjectPtr wait)
{
    const ScriptingFieldPtr field = GetScriptingFieldByName(GetScriptingObjectClass(wait), "m_Seconds");
    if (field == nullptr)
        return 0.0f;
    // The offset counts from the start of the object, and the field must be a 32-bit float because
    // its bytes are read directly. Without the field the wait is 0 seconds, which is scheduled
    // exactly like a null yield.
    return *reinterpret_cast<const float*>(reinterpret_cast<const char*>(wait) + GetScriptingFieldOffset(field));
}
} // namespace

NativeCoroutine::NativeCoroutine(ScriptingObjectPtr enumerator, ScriptingMethodPtr producingMethod,
                                 ScriptingMethodPtr moveNext, ScriptingMethodPtr current, Nuvra::MonoBehaviour* owner,
                                 int32_t ownerInstanceID)
    : m_EnumeratorHandle(ManagedHandle::Acquire(enumerator)), m_Method(producingMethod), m_MoveNext(moveNext),
      m_Current(current), m_Owner(owner), m_OwnerInstanceID(ownerInstanceID)
{
}

NativeCoroutine::~NativeCoroutine()
{
    ManagedHandle::Release(m_EnumeratorHandle);
}

ScriptingObjectPtr NativeCoroutine::GetEnumerator() const
{
    return ManagedHandle::GetTarget(m_EnumeratorHandle);
}

void NativeCoroutine::RunCoroutineStep(NativeCoroutine* record)
{
    // Keeps the record alive while script code runs, since that code may cause the other
    // references to be dropped. With one outside reference the count goes from 1 to 2; if that one
    // goes during MoveNext, the test below sees 1 and the release winds the record up.
    record->AddReference();
    ScriptingInvocation moveNext(record->m_MoveNext);
    moveNext.object = record->GetEnumerator();
    moveNext.objectInstanceIDContextForException = record->m_OwnerInstanceID;
    moveNext.logException = 1;
    ScriptingExceptionPtr exception = nullptr;
    const bool more = moveNext.InvokeReturningBool(&exception);
    // The step's own reference goes first: when it was the last one the record is gone.
    const bool heldElsewhere = record->m_RefCount > 1;
    ReleaseCoroutineReference(record);
    if (!heldElsewhere || exception != nullptr)
        return;

    if (!more)
    {
        NativeCoroutine* waiter = record->m_Waiter;
        if (waiter != nullptr)
        {
            // Both ends of the link are cleared before the waiter runs, because its step may at
            // once wait for another coroutine and set m_WaitingFor again; clearing afterwards
            // would wipe the new link.
            record->m_Waiter = nullptr;
            waiter->m_WaitingFor = nullptr;
            // A waiter that was stopped meanwhile has lost its behaviour: it only lets go.
            if (waiter->m_Owner != nullptr)
                RunCoroutineStep(waiter);
            // Drops the reference that HandleCoroutineYield took for the link, whether or not the
            // waiter was run.
            ReleaseCoroutineReference(waiter);
        }
        return;
    }
    // The owner is tested after the step because script code may have detached the coroutine
    // meanwhile; then nothing more is scheduled.
    if (record->m_Owner != nullptr)
        record->ProcessCoroutineCurrent();
}

void NativeCoroutine::ProcessCoroutineCurrent()
{
    ScriptingInvocationNoArgs current(m_Current);
    current.object = GetEnumerator();
    current.objectInstanceIDContextForException = m_OwnerInstanceID;
    current.logException = 1;
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr yielded = current.Invoke(&exception);
    // An exception from the getter ends the chain: no continuation is scheduled, so the record
    // lasts only as long as its remaining references.
    if (exception != nullptr)
        return;
    if (yielded == nullptr)
    {
        ScheduleContinuation(kNextFrameMode, 0.0f);
        return;
    }
    HandleCoroutineYield(yielded);
}

void NativeCoroutine::HandleCoroutineYield(ScriptingObjectPtr yielded)
{
    // The classes are tested in this order; each test holds for subclasses too.
    const ScriptingClassPtr klass = GetScriptingObjectClass(yielded);
    if (IsOfCommonClass(klass, kCommonClass_WaitForSeconds))
    {
        ScheduleContinuation(kNextFrameMode, ReadSecondsField(yielded));
        return;
    }
    if (IsOfCommonClass(klass, kCommonClass_WaitForFixedUpdate))
    {
        ScheduleContinuation(Nuvra::DelayedCallManager::kRunFixedFrameRate, 0.0f);
        return;
    }
    if (IsOfCommonClass(klass, kCommonClass_WaitForEndOfFrame))
    {
        ScheduleContinuation(Nuvra::DelayedCallManager::kEndOfFrame, -1.0f);
        return;
    }
    if (IsOfCommonClass(klass, kCommonClass_Coroutine))
    {
        // A missing or finished record can never call back, so waiting on it would hang; such a
        // yield runs the next step nested inside this one instead.
        NativeCoroutine* other = Scripting::GetCoroutineRecordFromManaged(yielded);
        if (other == nullptr || other->IsFinished())
        {
            // Continues at once, in this frame, as a resumption by the owner would.
            ContinueCoroutine(m_OwnerInstanceID != 0 ? Nuvra::Object::IDToPointer(m_OwnerInstanceID) : nullptr, this);
            return;
        }
        if (other->m_Waiter != nullptr)
        {
            ReportEngineMessage("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine "
                                "can wait for another coroutine!",
                                0, "", __LINE__, kLogLog, m_OwnerInstanceID);
            return;
        }
        // The waited-for record owns one reference to its waiter, while m_WaitingFor is a plain
        // back pointer. The reference is dropped when the other coroutine runs out of steps or is
        // wound up.
        other->m_Waiter = this;
        m_WaitingFor = other;
        AddReference();
        return;
    }
    if (IsOfCommonClass(klass, kCommonClass_AsyncOperation))
    {
        const ScriptingFieldPtr field = GetScriptingFieldByName(klass, "m_Ptr");
        WaitForOperation(field != nullptr ? *reinterpret_cast<AsyncOperation* const*>(
                                                reinterpret_cast<const char*>(yielded) + GetScriptingFieldOffset(field))
                                          : nullptr);
        return;
    }
    if (IsOfCommonClass(klass, kCommonClass_WWW))
    {
        const ScriptingFieldPtr field = GetScriptingFieldByName(klass, "m_Ptr");
        WaitForDownload(field != nullptr ? *reinterpret_cast<WWW* const*>(reinterpret_cast<const char*>(yielded) +
                                                                          GetScriptingFieldOffset(field))
                                         : nullptr);
        return;
    }
    // Any other object, a boxed integer for example, waits one frame just as null does.
    ScheduleContinuation(kNextFrameMode, 0.0f);
}

void NativeCoroutine::WaitForDownload(WWW* request)
{
    // Only an unfinished request is retained and polled. A null or completed one leaves m_Download
    // empty, so the call scheduled below goes straight to the next step.
    if (request != nullptr && !request->IsDone() && m_Download == nullptr)
    {
        request->Retain();
        m_Download = request;
    }
    ScheduleContinuation(kDownloadPollMode, 0.0f);
}

void NativeCoroutine::WaitForOperation(AsyncOperation* operation)
{
    if (operation == nullptr || operation->IsDone())
    {
        ScheduleContinuation(kNextFrameMode, 0.0f);
        return;
    }
    if (operation->HasCoroutineCallback())
    {
        ReportEngineMessage("This asynchronous operation is already being yielded from another coroutine. An "
                            "asynchronous operation can only be yielded once.",
                            0, "", __LINE__, kLogError, m_OwnerInstanceID);
        ScheduleContinuation(kNextFrameMode, 0.0f);
        return;
    }
    // Two references are taken: one on this record for the callback, and one on the operation for
    // m_AsyncOperation. OperationWaitEnded gives back both.
    AddReference();
    operation->Retain();
    m_AsyncOperation = operation;
    operation->SetCoroutineCallback(&NativeCoroutine::OperationCompleted, Nuvra::Object::IDToPointer(m_OwnerInstanceID),
                                    this, &NativeCoroutine::OperationWaitEnded);
}

void NativeCoroutine::OperationCompleted(Nuvra::Object& owner, void* userData)
{
    NativeCoroutine* record = static_cast<NativeCoroutine*>(userData);
    // The operation is still running its completion: its reference goes in the clean-up.
    record->m_CompletedOperation = record->m_AsyncOperation;
    // Emptied before the step runs, because that step may yield a second operation. If A completes
    // and the step yields B, m_AsyncOperation holds B while m_CompletedOperation still holds A,
    // and the clean-up releases A without disturbing the wait for B.
    record->m_AsyncOperation = nullptr;
    ContinueCoroutine(&owner, record);
}

void NativeCoroutine::OperationWaitEnded(void* userData)
{
    NativeCoroutine* record = static_cast<NativeCoroutine*>(userData);
    AsyncOperation* operation = record->m_CompletedOperation;
    record->m_CompletedOperation = nullptr;
    if (operation == nullptr)
    {
        // Ended without completion.
        operation = record->m_AsyncOperation;
        record->m_AsyncOperation = nullptr;
    }
    if (operation != nullptr)
        operation->Release();
    // Comes last because it may free the record, whose fields are read above.
    ReleaseCoroutineReference(record);
}

void NativeCoroutine::DetachOperation()
{
    AsyncOperation* operation = m_AsyncOperation;
    if (operation == nullptr)
        return;
    // Cleared before the callback is removed, so that if the removal runs OperationWaitEnded, it
    // finds no operation and the release below stays the only one.
    m_AsyncOperation = nullptr;
    operation->SetCoroutineCallback(nullptr, nullptr, nullptr, nullptr);
    operation->Release();
}

void NativeCoroutine::ScheduleContinuation(int32_t mode, float delay)
{
    Nuvra::DelayedCallManager* calls = Nuvra::GetDelayedCallManagerPtr();
    if (calls == nullptr)
        return;
    // This reference belongs to the delayed call and is returned through the clean-up callback
    // passed with it. Without a manager no call exists, so none is taken.
    AddReference();
    calls->CallDelayed(&NativeCoroutine::ContinueCoroutine, m_OwnerInstanceID, this, &NativeCoroutine::ReleaseCoroutineReferenceCallback,
                       mode, delay, 0.0f);
}

void NativeCoroutine::ContinueCoroutine(Nuvra::Object* behaviour, void* userData)
{
    NativeCoroutine* record = static_cast<NativeCoroutine*>(userData);
    // The call was made by instance ID, so the behaviour may be gone, or the record detached from
    // it, by the time this runs. The failure path releases nothing: the reference belongs to
    // whoever scheduled the call.
    if (record->m_Owner == nullptr || behaviour == nullptr || behaviour->GetInstanceID() != record->m_OwnerInstanceID)
    {
        ReportEngineMessage("Coroutine continue failure", 0, "", __LINE__, kLogError,
                            behaviour != nullptr ? behaviour->GetInstanceID() : 0);
        return;
    }
    if (WWW* download = record->m_Download)
    {
        if (!download->IsDone())
        {
            // Polling is a chain of single calls: each unfinished check schedules the next one,
            // with its own reference, and runs no script code.
            record->ScheduleContinuation(kDownloadPollMode, 0.0f);
            return;
        }
        // Must be empty before the step, since WaitForDownload stores a newly yielded request only
        // when this field is null.
        record->m_Download = nullptr;
        download->Release();
    }
    RunCoroutineStep(record);
}

void NativeCoroutine::ReleaseCoroutineReferenceCallback(void* record)
{
    ReleaseCoroutineReference(static_cast<NativeCoroutine*>(record));
}

void NativeCoroutine::ReleaseCoroutineReference(NativeCoroutine* record)
{
    if (--record->m_RefCount > 0)
        return;
    record->m_Finished = 1;
    // A waiter of a coroutine that ends without finishing its steps is let go, not resumed.
    if (NativeCoroutine* waiter = record->m_Waiter)
    {
        // Unlinked before the release, which can recurse into this function for the waiter; with
        // its m_WaitingFor already null, the waiter does not reach back into this record.
        record->m_Waiter = nullptr;
        waiter->m_WaitingFor = nullptr;
        ReleaseCoroutineReference(waiter);
    }
    if (NativeCoroutine* waitedFor = record->m_WaitingFor)
    {
        waitedFor->m_Waiter = nullptr;
        record->m_WaitingFor = nullptr;
    }
    record->DetachOperation();
    if (WWW* download = record->m_Download)
    {
        record->m_Download = nullptr;
        download->Release();
    }
    // Must precede the delete, or the neighbouring nodes would keep pointers to freed memory.
    record->RemoveFromList();
    ManagedHandle::Release(record->m_EnumeratorHandle);
    // Zeroed because the destructor, run below or later from ReleaseManagedCoroutineHandle, passes
    // this field to Release again.
    record->m_EnumeratorHandle = 0;
    if (!record->m_ReferencedByManaged)
        delete record;
}

void NativeCoroutine::ReleaseManagedCoroutineHandle(NativeCoroutine* record)
{
    if (record == nullptr || !record->m_ReferencedByManaged)
        return;
    // Native references remain, so only the flag is cleared, and the last
    // ReleaseCoroutineReference then deletes the record. At count 0 that function has already
    // wound the record up and left the delete to this one.
    if (record->m_RefCount != 0)
    {
        record->m_ReferencedByManaged = 0;
        return;
    }
    if (record->IsInList())
    {
        NUVRA_ERROR_MSG("coroutine->IsInList()");
        record->RemoveFromList();
    }
    delete record;
}

bool NativeCoroutine::CoroutineIsRecord(void* userData, void* record)
{
    // The user data of a delayed call is the record itself, as ScheduleContinuation passes it.
    return userData == record;
}

bool NativeCoroutine::CoroutineHasEnumerator(void* userData, void* enumerator)
{
    return static_cast<NativeCoroutine*>(userData)->GetEnumerator() == static_cast<ScriptingObjectPtr>(enumerator);
}

void NativeCoroutine::ClearWaitingFor()
{
    // Unlinks both ends only; the reference taken for the link is not dropped here.
    if (m_WaitingFor != nullptr)
        m_WaitingFor->m_Waiter = nullptr;
    m_WaitingFor = nullptr;
}

void NativeCoroutine::RemoveFromList()
{
    // A null previous marks a record that is in no list, which makes a repeated removal harmless.
    if (previous == nullptr)
        return;
    previous->next = next;
    next->previous = previous;
    previous = nullptr;
    next = nullptr;
}

NativeCoroutine* CoroutineList::First() const
{
    return IsEmpty() ? nullptr : static_cast<NativeCoroutine*>(m_Head.next);
}

NativeCoroutine* CoroutineList::After(const NativeCoroutine* record) const
{
    // Needs the record's links intact: removal nulls them, so a loop that removes records must
    // fetch the successor first.
    return record->next == &m_Head ? nullptr : static_cast<NativeCoroutine*>(record->next);
}

void CoroutineList::Append(NativeCoroutine* record)
{
    record->RemoveFromList();
    // Read after the removal above: if the record was already last in this list, an earlier read
    // would give the record itself and link it to itself. Appending A to the list A, B gives B, A.
    CoroutineListNode* last = m_Head.previous;
    record->previous = last;
    record->next = &m_Head;
    last->next = record;
    m_Head.previous = record;
}

void CoroutineList::DetachAll()
{
    // Starts again from the first record each time, as removal clears the links. No reference is
    // released here, so a record with a pending call stays allocated until that call lets go.
    while (NativeCoroutine* record = First())
    {
        record->RemoveFromList();
        record->ClearOwner();
    }
}
