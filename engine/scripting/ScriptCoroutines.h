// Coroutines of script behaviours: starting an enumerator as a coroutine (from script, or from
// a method whose return type is System.Collections.IEnumerator), wrapping a record in a managed
// `Coroutine`, and stopping coroutines by enumerator, by record or all of them. The records and
// their stepping are NativeCoroutine's; a behaviour keeps its running records in the list
// `MonoBehaviour::GetCoroutineList`.
//
// The managed `Coroutine` (common class) keeps the record's address in its native-pointer field
// "m_Ptr"; its release ("ReleaseCoroutine") is `NativeCoroutine::ReleaseManagedCoroutineHandle`.
// Main thread only; messages go through the engine log with an empty file name.
#pragma once

#include "engine/scripting/ScriptingTypes.h"

class NativeCoroutine;

namespace Nuvra
{
class MonoBehaviour;
}

namespace Scripting
{
// From script: a managed `Coroutine` for the running coroutine, or null when it finished in its
// first step, could not start, or the game object is inactive ("Coroutine couldn't be started
// because the the game object '%s' is inactive!").
ScriptingObjectPtr StartCoroutine(Nuvra::MonoBehaviour& behaviour, ScriptingObjectPtr enumerator);
// Resolves MoveNext / get_Current for the enumerator's class, lists the record at the end of the
// behaviour's list and runs its first step at once. The record while something still holds it
// (it waits), null when it finished or failed in its first step.
NativeCoroutine* CreateCoroutine(Nuvra::MonoBehaviour& behaviour, ScriptingObjectPtr enumerator,
                                 ScriptingMethodPtr producingMethod);
// After a call of `method` that returned `returned` without exception: starts it as a coroutine
// when the method's return type is System.Collections.IEnumerator; else nothing.
NativeCoroutine* StartCoroutineFromMethod(Nuvra::MonoBehaviour& behaviour, ScriptingMethodPtr method,
                                          ScriptingObjectPtr returned);

// Cancels the pending resumes of every record of that enumerator, then removes the first listed
// record of that enumerator.
void StopCoroutineByEnumerator(Nuvra::MonoBehaviour& behaviour, ScriptingObjectPtr enumerator);
// Null does nothing.
void StopCoroutineByRecord(Nuvra::MonoBehaviour& behaviour, NativeCoroutine* record);
// Also run when the behaviour is deactivated.
void StopAllCoroutines(Nuvra::MonoBehaviour& behaviour);

// A managed `Coroutine` for the record (marks it referenced by the wrapper); null for null.
ScriptingObjectPtr WrapCoroutineRecord(NativeCoroutine* record);
// The record a managed `Coroutine` holds; null for null or an empty wrapper.
NativeCoroutine* GetCoroutineRecordFromManaged(ScriptingObjectPtr coroutine);
} // namespace Scripting
