/*
 * Starts and stops the coroutines of a behaviour and links their native records to managed
 * objects. CreateCoroutine does the central work: it resolves the enumerator's methods, puts a
 * record in the behaviour's list and runs the first step at once. WrapCoroutineRecord then stores
 * the record's pointer in a managed object's "m_Ptr" field, and GetCoroutineRecordFromManaged
 * reads it back. The stop functions cancel pending continuations through the delayed-call manager
 * before they unlink records. Records are reference counted, so the order of unlinking, cancelling
 * and releasing matters throughout.
 */
#include "engine/scripting/ScriptCoroutines.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/DelayedCallManager.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/scripting/NativeCoroutine.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "platform/runtime/GarbageCollector.h"

#include <string>

namespace Scripting
{
namespace
{
ScriptingFieldPtr NativePointerField(ScriptingObjectPtr coroutine)
{
    return GetScriptingFieldByName(GetScriptingObjectClass(coroutine), "m_Ptr");
}

bool IsActiveGameObject(const Nuvra::MonoBehaviour& behaviour)
{
    const Nuvra::GameObject* gameObject = behaviour.GetGameObjectPtr();
    // A behaviour without a game object counts as inactive.
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

// Unlinks the record and drops the reference its wait on a coroutine or an operation holds (a
// pending continuation has been cancelled before, and its clean-up dropped that one).
void RemoveRecord(NativeCoroutine* record)
{
    // Unlinked and stripped of its owner first, because the release below may free the record.
    // Callers must not touch it afterwards unless they hold a reference of their own.
    record->RemoveFromList();
    record->ClearOwner();
    if (record->GetWaitingFor() != nullptr)
    {
        // The link is cleared before its reference is released, while the record is certain to
        // exist. At most one of the two waits is dropped per call.
        record->ClearWaitingFor();
        NativeCoroutine::ReleaseCoroutineReference(record);
    }
    else if (record->GetAwaitedOperation() != nullptr)
    {
        record->DetachOperation();
        NativeCoroutine::ReleaseCoroutineReference(record);
    }
}
} // namespace

ScriptingObjectPtr WrapCoroutineRecord(NativeCoroutine* record)
{
    // A null record is normal input: CreateCoroutine returns null when the coroutine ended in its
    // first step, and script then gets a null handle.
    if (record == nullptr)
        return nullptr;
    const ScriptingManager* manager = GetScriptingManagerPtr();
    const ScriptingClassPtr klass = manager != nullptr ? manager->GetCommonClass(kCommonClass_Coroutine) : nullptr;
    ScriptingObjectPtr wrapper = klass != nullptr ? CreateScriptingObject(klass) : nullptr;
    // Constructed before the record is stored: the constructor clears the field.
    CallDefaultConstructor(wrapper);
    const ScriptingFieldPtr field = wrapper != nullptr ? NativePointerField(wrapper) : nullptr;
    // Without the class or its field there is no handle, but the record is left alone and the
    // coroutine keeps running.
    if (field == nullptr)
        return nullptr;
    // Set only once the wrapper is sure to be returned, so a record is not marked as held by a
    // managed object that does not exist.
    record->SetReferencedByManaged(true);
    // From here the wrapper's finalizer holds the record too (while it waits, nothing native may).
    Runtime::GarbageCollector::MarkHeldByCollectedObject(record);
    *reinterpret_cast<void**>(reinterpret_cast<char*>(wrapper) + GetScriptingFieldOffset(field)) = record;
    return wrapper;
}

NativeCoroutine* GetCoroutineRecordFromManaged(ScriptingObjectPtr coroutine)
{
    if (coroutine == nullptr)
        return nullptr;
    const ScriptingFieldPtr field = NativePointerField(coroutine);
    if (field == nullptr)
        return nullptr;
    // The offset counts from the start of the managed object, as in WrapCoroutineRecord. The
    // pointer comes back without a check that the coroutine still runs; StopCoroutineByRecord
    // makes that check itself.
    return *reinterpret_cast<NativeCoroutine* const*>(reinterpret_cast<const char*>(coroutine) +
                                                      GetScriptingFieldOffset(field));
}

ScriptingObjectPtr StartCoroutine(Nuvra::MonoBehaviour& behaviour, ScriptingObjectPtr enumerator)
{
    // Only this entry tests for an active game object; CreateCoroutine and
    // StartCoroutineFromMethod start without the test.
    if (!IsActiveGameObject(behaviour))
    {
        const std::string message = Format("Coroutine couldn't be started because the the game object '%s' is inactive!",
                                           behaviour.GetName());
        ReportEngineMessage(message.c_str(), 0, "", __LINE__, kLogError, behaviour.GetInstanceID());
        return nullptr;
    }
    return WrapCoroutineRecord(CreateCoroutine(behaviour, enumerator, nullptr));
}

// Returns the record only if the coroutine is still alive after its first step, which runs inside
// this call. Null therefore means either that it could not start or that it has already finished.
// `producingMethod` may be null; it is kept in the record and names the coroutine in the failure
// message.
NativeCoroutine* CreateCoroutine(Nuvra::MonoBehaviour& behaviour, ScriptingObjectPtr enumerator,
                                 ScriptingMethodPtr producingMethod)
{
    const ScriptingManager* manager = GetScriptingManagerPtr();
    ScriptingMethodPtr moveNext = nullptr;
    ScriptingMethodPtr current = nullptr;
    if (manager != nullptr && enumerator != nullptr)
    {
        // An enumerator class that does not implement the interface answers the interface's
        // own declaration, which has no body.
        const ScriptingClassPtr interfaceClass = manager->GetCommonClass(kCommonClass_IEnumerator);
        if (interfaceClass != nullptr && IsScriptingSubclassOf(GetScriptingObjectClass(enumerator), interfaceClass))
        {
            moveNext = ResolveScriptingVirtualMethod(enumerator, manager->GetCommonMethod(kCommonMethod_IEnumerator_MoveNext));
            current =
                ResolveScriptingVirtualMethod(enumerator, manager->GetCommonMethod(kCommonMethod_IEnumerator_get_Current));
            // A method that still belongs to the interface has no body to call, so it is treated
            // as missing.
            if (moveNext != nullptr && GetScriptingMethodClass(moveNext) == interfaceClass)
                moveNext = nullptr;
            if (current != nullptr && GetScriptingMethodClass(current) == interfaceClass)
                current = nullptr;
        }
    }
    // Both methods are needed. A null enumerator, a missing manager or a class that is no
    // enumerator also ends here, with both still null.
    if (moveNext == nullptr || current == nullptr)
    {
        const std::string message = producingMethod != nullptr
                                        ? Format("Coroutine '%s' couldn't be started!",
                                                 GetScriptingMethodName(producingMethod))
                                        : std::string("Coroutine couldn't be started!");
        ReportEngineMessage(message.c_str(), 0, "", __LINE__, kLogLog, behaviour.GetInstanceID());
        return nullptr;
    }

    NativeCoroutine* record =
        new NativeCoroutine(enumerator, producingMethod, moveNext, current, &behaviour, behaviour.GetInstanceID());
    // The creation reference keeps the record alive through the first step, even if script code
    // run by that step stops the coroutine.
    record->AddReference();
    // Listed before the step runs, so a stop call made from inside it can find the record.
    behaviour.GetCoroutineList().Append(record);
    NativeCoroutine::RunCoroutineStep(record);
    // A count above 1 means that something besides this function holds the record, such as a wait.
    // With 2, the release leaves 1 and the record is returned; the pointer carries no reference
    // for the caller.
    if (record->GetRefCount() > 1)
    {
        NativeCoroutine::ReleaseCoroutineReference(record);
        return record;
    }
    // The creation reference was the last one: the coroutine ended in its first step.
    NativeCoroutine::ReleaseCoroutineReference(record);
    return nullptr;
}

NativeCoroutine* StartCoroutineFromMethod(Nuvra::MonoBehaviour& behaviour, ScriptingMethodPtr method,
                                          ScriptingObjectPtr returned)
{
    const ScriptingManager* manager = GetScriptingManagerPtr();
    if (manager == nullptr || method == nullptr || returned == nullptr)
        return nullptr;
    const ScriptingClassPtr enumeratorClass = manager->GetCommonClass(kCommonClass_IEnumerator);
    // The declared return type must be IEnumerator itself. A method declared to return a class
    // that implements it starts nothing, whatever object it returned.
    if (enumeratorClass == nullptr ||
        GetScriptingTypeClass(GetScriptingMethodReturnType(method)) != enumeratorClass)
        return nullptr;
    return CreateCoroutine(behaviour, returned, method);
}

void StopCoroutineByEnumerator(Nuvra::MonoBehaviour& behaviour, ScriptingObjectPtr enumerator)
{
    // Cancelled before the list is read, so no record pointer is held while the cancel's clean-up
    // drops references.
    if (Nuvra::DelayedCallManager* calls = Nuvra::GetDelayedCallManagerPtr())
        calls->CancelCallDelayed(behaviour.GetInstanceID(), &NativeCoroutine::ContinueCoroutine,
                                 &NativeCoroutine::CoroutineHasEnumerator, enumerator);
    const CoroutineList& coroutines = behaviour.GetCoroutineList();
    for (NativeCoroutine* record = coroutines.First(); record != nullptr; record = coroutines.After(record))
    {
        if (record->GetEnumerator() == enumerator)
        {
            RemoveRecord(record);
            // Leaves at once, because RemoveRecord may have freed the record and the loop could
            // not step on from it. Only the first match is stopped.
            return;
        }
    }
}

void StopCoroutineByRecord(Nuvra::MonoBehaviour& behaviour, NativeCoroutine* record)
{
    if (record == nullptr)
        return;
    // A record handed in from script may have ended already; only a listed one is running.
    bool listed = false;
    const CoroutineList& coroutines = behaviour.GetCoroutineList();
    // Compares addresses only, so a pointer to a record that has already been freed is never
    // followed.
    for (NativeCoroutine* it = coroutines.First(); it != nullptr && !listed; it = coroutines.After(it))
        listed = it == record;
    if (!listed)
        return;
    // Held across the cancel, whose clean-up may drop the last other reference.
    record->AddReference();
    if (Nuvra::DelayedCallManager* calls = Nuvra::GetDelayedCallManagerPtr())
        calls->CancelCallDelayed(behaviour.GetInstanceID(), &NativeCoroutine::ContinueCoroutine, &NativeCoroutine::CoroutineIsRecord,
                                 record);
    // The reference taken above keeps the record valid here; the release after it must stay last.
    RemoveRecord(record);
    NativeCoroutine::ReleaseCoroutineReference(record);
}

void StopAllCoroutines(Nuvra::MonoBehaviour& behaviour)
{
    CoroutineList& coroutines = behaviour.GetCoroutineList();
    // With no listed coroutine it returns before the delayed calls are touched.
    if (coroutines.IsEmpty())
        return;
    // No matcher is passed, unlike in the two single stops, since every continuation of this
    // behaviour has to go.
    if (Nuvra::DelayedCallManager* calls = Nuvra::GetDelayedCallManagerPtr())
        calls->CancelCallDelayed(behaviour.GetInstanceID(), &NativeCoroutine::ContinueCoroutine, nullptr, nullptr);
    // Takes the head afresh each time, as the record just removed may be gone. Each pass unlinks
    // one record, which is what ends the loop.
    while (NativeCoroutine* first = coroutines.First())
        RemoveRecord(first);
}
} // namespace Scripting
