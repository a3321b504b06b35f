/*
 * Forwards the delayed-call and coroutine methods of scripts to engine internal calls, and
 * registers the core scripting classes with the runtime. The forwarding methods keep no state
 * here: each passes its object and arguments to one cached slot. Registration is a single ordered
 * sequence that starts with the class library, math and service types, then creates the image and
 * adds classes to it, bases ahead of the classes derived from them. A name already present in the
 * image is left as it is.
 */
#include "engine/scripting/api/core/MonoBehaviour.h"

#include "engine/scripting/api/animation/Animation.h"
#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/core/NativePointerReference.h"
#include "engine/scripting/api/core/ScriptableObject.h"
#include "engine/scripting/api/core/StackTraceUtility.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/scripting/api/events/SendMouseEvents.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/scripting/api/particles/ParticleSystem.h"
#include "engine/scripting/api/physics/Physics.h"
#include "engine/scripting/api/physics/Physics2D.h"
#include "engine/scripting/api/terrain/Terrain.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Collections/IEnumerator.h"

namespace NuvraEngine
{
namespace
{
// These are instance calls, so the object goes first in the C++ signature although the parameter
// list in the name leaves it out. A slot called with a different argument order would still
// compile if the types allowed it, so keep both in step.
InternalCall<void(MonoBehaviour*, System::String*, float)> s_BehaviourInvoke{
    "NuvraEngine.MonoBehaviour::Invoke(System.String,System.Single)"};
InternalCall<void(MonoBehaviour*, System::String*, float, float)> s_BehaviourInvokeRepeating{
    "NuvraEngine.MonoBehaviour::InvokeRepeating(System.String,System.Single,System.Single)"};
InternalCall<void(MonoBehaviour*, System::String*)> s_BehaviourCancelInvoke{
    "NuvraEngine.MonoBehaviour::CancelInvoke(System.String)"};
// Cancelling everything is a separate engine function with its own name, not CancelInvoke with a
// null method name.
InternalCall<void(MonoBehaviour*)> s_BehaviourCancelInvokeAll{"NuvraEngine.MonoBehaviour::Internal_CancelInvokeAll()"};
InternalCall<int32_t(MonoBehaviour*, System::String*)> s_BehaviourIsInvoking{
    "NuvraEngine.MonoBehaviour::IsInvoking(System.String)"};
InternalCall<Coroutine*(MonoBehaviour*, System::Collections::IEnumerator*)> s_BehaviourStartCoroutine{
    "NuvraEngine.MonoBehaviour::StartCoroutine_Auto(System.Collections.IEnumerator)"};
// The two ways to stop a coroutine resolve to different engine functions, one taking the
// enumerator and one taking the handle.
InternalCall<void(MonoBehaviour*, System::Collections::IEnumerator*)> s_BehaviourStopByEnumerator{
    "NuvraEngine.MonoBehaviour::StopCoroutineViaEnumerator_Auto(System.Collections.IEnumerator)"};
InternalCall<void(MonoBehaviour*, Coroutine*)> s_BehaviourStopCoroutine{
    "NuvraEngine.MonoBehaviour::StopCoroutine_Auto(NuvraEngine.Coroutine)"};
InternalCall<void(MonoBehaviour*, int32_t)> s_BehaviourSetUseGUILayout{
    "NuvraEngine.MonoBehaviour::set_useGUILayout(System.Boolean)"};

// Registers T under the "NuvraEngine" namespace unless that name is taken. The first registration
// wins: when the name is found, the Base and flags given here have no effect. Value types and
// classes in other namespaces cannot go through this helper, because it fixes both the namespace
// and the RegisterClass call.
template <class T, class Base>
void RegisterEngineClass(Runtime::Image* engine, const char* name, uint32_t flags = Runtime::kClassPublic)
{
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", name) == nullptr)
        Runtime::RegisterClass<T, Base>(engine, "NuvraEngine", name, flags);
}
} // namespace

void MonoBehaviour::Invoke(System::String* methodName, float time)
{
    s_BehaviourInvoke(this, methodName, time);
}

void MonoBehaviour::InvokeRepeating(System::String* methodName, float time, float repeatRate)
{
    // The rate is passed on unchecked; the exception for a bad rate comes from the internal call.
    // A rate of 0 is accepted, while 0.000001 is refused.
    s_BehaviourInvokeRepeating(this, methodName, time, repeatRate);
}

void MonoBehaviour::CancelInvoke(System::String* methodName)
{
    s_BehaviourCancelInvoke(this, methodName);
}

void MonoBehaviour::CancelInvoke()
{
    s_BehaviourCancelInvokeAll(this);
}

bool MonoBehaviour::IsInvoking(System::String* methodName)
{
    // The engine answers with an integer, and any nonzero value means true.
    return s_BehaviourIsInvoking(this, methodName) != 0;
}

Coroutine* MonoBehaviour::StartCoroutine(System::Collections::IEnumerator* routine)
{
    // The result may be null even for a routine that ran, since one that finishes in its first
    // step has no handle. Callers must not treat null as proof of failure.
    return s_BehaviourStartCoroutine(this, routine);
}

// This overload needs the same enumerator object that was given to StartCoroutine, or the handle
// overload can be used instead. A bare nullptr argument fits both overloads and does not compile.
void MonoBehaviour::StopCoroutine(System::Collections::IEnumerator* routine)
{
    s_BehaviourStopByEnumerator(this, routine);
}

void MonoBehaviour::StopCoroutine(Coroutine* routine)
{
    s_BehaviourStopCoroutine(this, routine);
}

void MonoBehaviour::set_useGUILayout(bool value)
{
    // The managed parameter is a Boolean but the slot takes a 32-bit integer, so the value is
    // normalised to exactly 1 or 0.
    s_BehaviourSetUseGUILayout(this, value ? 1 : 0);
}

// Nothing is added to the metadata here, neither fields nor methods, so the builder stays unnamed.
void MonoBehaviour::RegisterClass(Runtime::ClassBuilder<MonoBehaviour>&)
{
}
} // namespace NuvraEngine

// The order of the calls matters. When adding a class, place it after its base and after any group
// that registers that base.
void RegisterNuvraEngineCoreClasses()
{
    // The class library comes first because classes below derive from System types such as
    // System::Object and System::MulticastDelegate.
    System::RegisterClassLibrary();
    RegisterNuvraEngineMathTypes();
    RegisterNuvraEngineServiceClasses();
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    // Object is the root of the engine's own hierarchy: Component, Sprite, GameObject and
    // ScriptableObject below all name it as their base.
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "Object") == nullptr)
        Runtime::RegisterClass<NuvraEngine::Object, System::Object>(engine, "NuvraEngine", "Object");
    // Component, Behaviour and MonoBehaviour form a chain, each the base of the next, so these
    // three lines cannot be swapped.
    NuvraEngine::RegisterEngineClass<NuvraEngine::Component, NuvraEngine::Object>(engine, "Component");
    NuvraEngine::RegisterEngineClass<NuvraEngine::Behaviour, NuvraEngine::Component>(engine, "Behaviour");
    NuvraEngine::RegisterEngineClass<NuvraEngine::MonoBehaviour, NuvraEngine::Behaviour>(engine, "MonoBehaviour");
    NuvraEngine::RegisterEngineClass<NuvraEngine::Animator, NuvraEngine::Behaviour>(engine, "Animator");
    NuvraEngine::RegisterEngineClass<NuvraEngine::RuntimeAnimatorController, NuvraEngine::Object>(
        engine, "RuntimeAnimatorController");
    // Animator and RuntimeAnimatorController are already in place when the animation group runs.
    RegisterNuvraEngineAnimationClasses();
    RegisterNuvraEngineTerrainClasses();
    NuvraEngine::RegisterEngineClass<NuvraEngine::ParticleSystem, NuvraEngine::Component>(engine, "ParticleSystem");
    // Collider must precede the box, sphere, mesh and capsule shapes and CharacterController,
    // which all derive from it.
    NuvraEngine::RegisterEngineClass<NuvraEngine::Collider, NuvraEngine::Component>(engine, "Collider");
    NuvraEngine::RegisterEngineClass<NuvraEngine::Rigidbody, NuvraEngine::Component>(engine, "Rigidbody");
    NuvraEngine::RegisterEngineClass<NuvraEngine::BoxCollider, NuvraEngine::Collider>(engine, "BoxCollider");
    NuvraEngine::RegisterEngineClass<NuvraEngine::SphereCollider, NuvraEngine::Collider>(engine, "SphereCollider");
    NuvraEngine::RegisterEngineClass<NuvraEngine::MeshCollider, NuvraEngine::Collider>(engine, "MeshCollider");
    NuvraEngine::RegisterEngineClass<NuvraEngine::CapsuleCollider, NuvraEngine::Collider>(engine, "CapsuleCollider");
    NuvraEngine::RegisterEngineClass<NuvraEngine::CharacterController, NuvraEngine::Collider>(engine,
                                                                                               "CharacterController");
    // ContactPoint is a value type, so it needs RegisterValueType and its own name check instead
    // of the helper. The same holds for RaycastHit, RaycastHit2D and ContactPoint2D.
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "ContactPoint") == nullptr)
        Runtime::RegisterValueType<NuvraEngine::ContactPoint>(engine, "NuvraEngine", "ContactPoint");
    NuvraEngine::RegisterEngineClass<NuvraEngine::Collision, System::Object>(engine, "Collision");
    NuvraEngine::RegisterEngineClass<NuvraEngine::ControllerColliderHit, System::Object>(engine,
                                                                                        "ControllerColliderHit");
    NuvraEngine::RegisterEngineClass<NuvraEngine::Physics, System::Object>(engine, "Physics");
    NuvraEngine::RegisterEngineClass<NuvraEngine::Sprite, NuvraEngine::Object>(engine, "Sprite", Runtime::kClassPublic | Runtime::kClassSealed);
    // The check must use the "NuvraEngine.Sprites" namespace; the helper would look in, and
    // register into, "NuvraEngine".
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine.Sprites", "DataUtility") == nullptr)
        Runtime::RegisterClass<NuvraEngine::Sprites::DataUtility, System::Object>(engine, "NuvraEngine.Sprites",
                                                                                 "DataUtility");
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "RaycastHit") == nullptr)
        Runtime::RegisterValueType<NuvraEngine::RaycastHit>(engine, "NuvraEngine", "RaycastHit");
    NuvraEngine::RegisterEngineClass<NuvraEngine::Physics2D, System::Object>(engine, "Physics2D");
    NuvraEngine::RegisterEngineClass<NuvraEngine::Collider2D, NuvraEngine::Component>(engine, "Collider2D");
    NuvraEngine::RegisterEngineClass<NuvraEngine::Rigidbody2D, NuvraEngine::Component>(engine, "Rigidbody2D");
    NuvraEngine::RegisterEngineClass<NuvraEngine::BoxCollider2D, NuvraEngine::Collider2D>(engine, "BoxCollider2D");
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "RaycastHit2D") == nullptr)
        Runtime::RegisterValueType<NuvraEngine::RaycastHit2D>(engine, "NuvraEngine", "RaycastHit2D");
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "ContactPoint2D") == nullptr)
        Runtime::RegisterValueType<NuvraEngine::ContactPoint2D>(engine, "NuvraEngine", "ContactPoint2D");
    NuvraEngine::RegisterEngineClass<NuvraEngine::Collision2D, System::Object>(engine, "Collision2D");
    // Sealed is combined with public because passing flags replaces the helper's default instead
    // of adding to it.
    NuvraEngine::RegisterEngineClass<NuvraEngine::GameObject, NuvraEngine::Object>(engine, "GameObject", Runtime::kClassPublic | Runtime::kClassSealed);
    NuvraEngine::RegisterEngineClass<NuvraEngine::Transform, NuvraEngine::Component>(engine, "Transform");
    // RectTransform derives from Transform, so it follows it.
    NuvraEngine::RegisterEngineClass<NuvraEngine::RectTransform, NuvraEngine::Transform>(engine, "RectTransform");
    NuvraEngine::RegisterEngineClass<NuvraEngine::TransformChildEnumerator, System::Object>(engine, "TransformChildEnumerator");
    NuvraEngine::RegisterEngineClass<NuvraEngine::ScriptableObject, NuvraEngine::Object>(engine, "ScriptableObject");
    // WaitInstruction is the base of the three wait classes and also of Coroutine and
    // AsyncOperation, so it leads this group.
    NuvraEngine::RegisterEngineClass<NuvraEngine::WaitInstruction, System::Object>(engine, "WaitInstruction");
    NuvraEngine::RegisterEngineClass<NuvraEngine::WaitForSeconds, NuvraEngine::WaitInstruction>(engine, "WaitForSeconds");
    NuvraEngine::RegisterEngineClass<NuvraEngine::WaitForFixedUpdate, NuvraEngine::WaitInstruction>(engine, "WaitForFixedUpdate");
    NuvraEngine::RegisterEngineClass<NuvraEngine::WaitForEndOfFrame, NuvraEngine::WaitInstruction>(engine, "WaitForEndOfFrame");
    NuvraEngine::RegisterEngineClass<NuvraEngine::Coroutine, NuvraEngine::WaitInstruction>(engine, "Coroutine");
    NuvraEngine::RegisterEngineClass<NuvraEngine::AsyncOperation, NuvraEngine::WaitInstruction>(engine, "AsyncOperation");
    NuvraEngine::RegisterEngineClass<NuvraEngine::Debug, System::Object>(engine, "Debug");
    NuvraEngine::RegisterNuvraEngineStackTraceClasses();
    // This group registers StateMachineBehaviour, whose base is ScriptableObject, so it has to run
    // after the ScriptableObject line above.
    NuvraEngine::RegisterNuvraEngineSmallApiClasses();
    NuvraEngine::RegisterEngineClass<NuvraEngine::LogCallback, System::MulticastDelegate>(engine, "LogCallback");
    NuvraEngine::RegisterEngineClass<NuvraEngine::Application, System::Object>(engine, "Application");
    NuvraEngine::RegisterEngineClass<NuvraEngine::UnhandledExceptionHandler, System::Object>(engine, "UnhandledExceptionHandler");
    NuvraEngine::Events::RegisterNuvraEngineEventClasses();
    NuvraEngine::RegisterNuvraEngineMouseEventClasses();
}
