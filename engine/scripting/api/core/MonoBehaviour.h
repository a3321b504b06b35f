// NuvraEngine.MonoBehaviour: the managed base of every game script attached to a game object.
// Script classes derive from it and declare their life-cycle methods ("Awake", "Start",
// "Update" ...) by name in their registration function; the engine's script behaviour calls them.
// It adds no fields to NuvraEngine.Behaviour; its members are the named delayed calls (Invoke)
// and the coroutines, each one internal call.
//
// `RegisterNuvraEngineCoreClasses` registers the scripting API's core classes (Component,
// Behaviour, MonoBehaviour, GameObject, Transform, RectTransform, ScriptableObject, the wait
// instructions, Coroutine, AsyncOperation, Debug, Application, the math value types) in
// "NuvraEngine.dll", each only when that name is not registered yet. Call it on the main thread
// after the managed runtime started and while the metadata registry is open.
#pragma once

#include "engine/scripting/api/core/Behaviour.h"

namespace System::Collections
{
class IEnumerator;
}

namespace NuvraEngine
{
class Coroutine;

class MonoBehaviour : public Behaviour
{
public:
    void Invoke(System::String* methodName, float time);
    // NuvraException for a rate that is neither 0 nor above 0.00001.
    void InvokeRepeating(System::String* methodName, float time, float repeatRate);
    void CancelInvoke(System::String* methodName);
    void CancelInvoke();
    bool IsInvoking(System::String* methodName);
    // The coroutine's handle, or null when it finished in its first step or could not start.
    Coroutine* StartCoroutine(System::Collections::IEnumerator* routine);
    Coroutine* StartCoroutine_Auto(System::Collections::IEnumerator* routine) { return StartCoroutine(routine); }
    void StopCoroutine(System::Collections::IEnumerator* routine);
    void StopCoroutine(Coroutine* routine);
    void set_useGUILayout(bool value);

    static void RegisterClass(Runtime::ClassBuilder<MonoBehaviour>& builder);
};
} // namespace NuvraEngine

void RegisterNuvraEngineCoreClasses();
