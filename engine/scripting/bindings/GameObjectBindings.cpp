// NuvraEngine.Component, GameObject, Behaviour, MonoBehaviour, Coroutine and AsyncOperation
// internal calls.
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/Behaviour.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/TagManager.h"
#include "engine/core/Objects/Transform.h"
#include "engine/scripting/NativeCoroutine.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptCoroutines.h"
#include "engine/scripting/ScriptInvokes.h"
#include "engine/scripting/ScriptMessages.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"
#include "engine/serialize/assets/AsyncOperation.h"

#include <cstring>
#include <vector>

namespace Scripting::Bindings
{
namespace
{
using NuvraEngine::Component;
using NuvraEngine::GameObject;

// Writes the result into the pointer-sized slot that ends where `address` begins. With 8-byte
// pointers, an address of 0x1008 gets its value at 0x1000. The address itself is not written, so
// the caller must own a writable slot just before it.
void StoreBeforeAddress(void* address, ScriptingObjectPtr value)
{
    static_cast<ScriptingObjectPtr*>(address)[-1] = value;
}

// Gives the owner as a reference, so the callers here need no null check of their own. A component
// can have a native object and still no game object; that second case gets its own message.
Nuvra::GameObject& OwnerOrRaise(Component* self)
{
    Nuvra::GameObject* owner = NativeOrRaise<Nuvra::Component>(self).GetGameObjectPtr();
    // The raise must not come back: the line below dereferences `owner` without another test.
    if (owner == nullptr)
        RaiseScriptingException("The component is not attached to any game object!");
    return *owner;
}

NuvraEngine::Transform* TransformWrapperOf(Nuvra::GameObject& gameObject)
{
    return WrapperAs<NuvraEngine::Transform>(gameObject.GetTransformComponent());
}

// ---- Component ----
NuvraEngine::Transform* ComponentGetTransform(Component* self)
{
    return TransformWrapperOf(OwnerOrRaise(self));
}

// Unlike `get_transform`, this does not go through `OwnerOrRaise`: an unattached component raises
// no "not attached" message, and its null owner goes straight to `WrapperAs`.
GameObject* ComponentGetGameObject(Component* self)
{
    return WrapperAs<GameObject>(NativeOrRaise<Nuvra::Component>(self).GetGameObjectPtr());
}

// The result travels through memory instead of a return value, so each path that reaches the end
// or raises here has filled the slot first. A component without an owner counts as "nothing found"
// and stores null, where `ComponentListInternal` raises.
void ComponentFastPath(Component* self, System::Type* type, void* address)
{
    // `NativeOrNull` rather than `NativeOrRaise`, because the slot still has to be cleared before
    // the exception starts.
    Nuvra::Component* native = NativeOrNull<Nuvra::Component>(self);
    if (native == nullptr)
    {
        // Has to come before the raise, which does not return; otherwise the slot would keep
        // whatever it held before the call.
        StoreBeforeAddress(address, nullptr);
        RaiseNullExceptionObject(nullptr);
    }
    Nuvra::GameObject* owner = native->GetGameObjectPtr();
    StoreBeforeAddress(address, owner != nullptr ? QueryComponentFast(*owner, type) : nullptr);
}

void ComponentListInternal(Component* self, System::Type* type, System::Object* list)
{
    Nuvra::GameObject& owner = OwnerOrRaise(self);
    // The fields are positional, in the order that `GameObjectComponentsInternal` fills from its
    // parameters: object, type, list, recursive, a flag that only `GameObjectGetComponent` sets,
    // include inactive, reverse, typed result. Here the search is not recursive and includes
    // inactive objects. The matches go to `list`, so the return value is dropped.
    ComponentQuery query{&owner, type, list, false, false, true, 0, false};
    QueryComponents(query);
}

int32_t ComponentCompareTag(Component* self, System::String* tag)
{
    // The name becomes a 16-bit number first and the comparison is between numbers, not texts. The
    // tag is also handled before `self` is checked, so when both are bad the tag's failure is the
    // one that shows.
    const uint16_t number = TagNumberOf(tag);
    return AsBoolean(OwnerOrRaise(self).GetTag() == number);
}

// ---- GameObject ----
Component* GameObjectGetComponent(GameObject* self, System::Type* type)
{
    // No list and the fifth flag set: this query asks for a single component, which is why its
    // result can be taken as a `Component` instead of an array.
    ComponentQuery query{&NativeOrRaise<Nuvra::GameObject>(self), type, nullptr, false, true, true, 0, true};
    return reinterpret_cast<Component*>(QueryComponents(query));
}

// The counterpart of `ComponentFastPath` with the game object itself as the owner, so only a
// missing native object has to be handled. The slot is cleared before the raise here too.
void GameObjectFastPath(GameObject* self, System::Type* type, void* address)
{
    Nuvra::GameObject* native = NativeOrNull<Nuvra::GameObject>(self);
    if (native == nullptr)
    {
        StoreBeforeAddress(address, nullptr);
        RaiseNullExceptionObject(nullptr);
    }
    StoreBeforeAddress(address, QueryComponentFast(*native, type));
}

System::Object* GameObjectComponentsInternal(GameObject* self, System::Type* type, int32_t typedResult,
                                             int32_t recursive, int32_t includeInactive, int32_t reverse,
                                             System::Object* list)
{
    // Managed bools arrive as 32-bit integers, and any value other than 0 counts as true.
    // `reverse` is a number in the query, so it is reduced to exactly 0 or 1; an incoming 5
    // becomes 1.
    ComponentQuery query{&NativeOrRaise<Nuvra::GameObject>(self),
                         type,
                         list,
                         recursive != 0,
                         false,
                         includeInactive != 0,
                         reverse != 0 ? 1 : 0,
                         typedResult != 0};
    return QueryComponents(query);
}

NuvraEngine::Transform* GameObjectGetTransform(GameObject* self)
{
    return TransformWrapperOf(NativeOrRaise<Nuvra::GameObject>(self));
}

int32_t GameObjectGetLayer(GameObject* self)
{
    return static_cast<int32_t>(NativeOrRaise<Nuvra::GameObject>(self).GetLayer());
}

// As an example, -1 becomes 4294967295 in the cast, so the one upper limit covers both ends of the
// range.
void GameObjectSetLayer(GameObject* self, int32_t layer)
{
    // Negative layers compare unsigned: they are refused like 32 and above.
    NativeOrRaise<Nuvra::GameObject>(self).SetLayer(static_cast<uint32_t>(layer));
}

void GameObjectSetActive(GameObject* self, int32_t value)
{
    NativeOrRaise<Nuvra::GameObject>(self).SetActive(value != 0);
}

int32_t GameObjectActiveSelf(GameObject* self)
{
    return AsBoolean(NativeOrRaise<Nuvra::GameObject>(self).IsSelfActive());
}

int32_t GameObjectActiveInHierarchy(GameObject* self)
{
    return AsBoolean(NativeOrRaise<Nuvra::GameObject>(self).IsActiveInHierarchy());
}

// A missing tag manager and a number without a name both end as an empty text, and both raise. A
// script therefore gets a non-empty tag or an exception, never an empty string.
System::String* GameObjectGetTag(GameObject* self)
{
    const Nuvra::GameObject& native = NativeOrRaise<Nuvra::GameObject>(self);
    Nuvra::TagManager* tags = Nuvra::GetTagManagerPtr();
    const char* name = tags != nullptr ? tags->LookUpTagName(native.GetTag()).c_str() : "";
    if (name[0] == '\0')
        RaiseScriptingException("GameObject has undefined tag!");
    return CreateScriptingString(name);
}

void GameObjectSetTag(GameObject* self, System::String* tag)
{
    // Resolved before the object is touched, so a tag name that raises leaves the old tag in
    // place.
    const uint16_t number = TagNumberOf(tag);
    NativeOrRaise<Nuvra::GameObject>(self).SetTag(number);
}

int32_t GameObjectCompareTag(GameObject* self, System::String* tag)
{
    const uint16_t number = TagNumberOf(tag);
    return AsBoolean(NativeOrRaise<Nuvra::GameObject>(self).GetTag() == number);
}

// Works in two passes: the wrappers are collected first, because the array needs its final length
// when it is created. Only the tagged list is walked. Without a match the script gets an array of
// length 0, not null.
System::ArrayOf<GameObject*>* GameObjectFindWithTag(System::String* tag)
{
    const uint16_t number = TagNumberOf(tag);
    std::vector<ScriptingObjectPtr> found;
    // The list is circular and `head` is only its anchor: the walk starts at `head->next`, stops
    // on coming back to `head`, and never reads an owner from it. An empty list points to itself
    // and gives no rounds; a missing list skips the loop.
    if (Nuvra::GameObjectListNode* head = Nuvra::GetTaggedGameObjectList())
        for (Nuvra::GameObjectListNode* node = head->next; node != head; node = node->next)
            if (node->owner->GetTag() == number)
                found.push_back(WrapperForObject(node->owner));
    const ScriptingClassPtr klass = GetScriptingManager().ClassIDToScriptingClass(Nuvra::GameObject::kClassID);
    ScriptingArrayPtr array = CreateScriptingArray(klass, sizeof(void*), static_cast<int32_t>(found.size()));
    for (size_t i = 0; i < found.size(); ++i)
        SetScriptingArrayElement(array, static_cast<int32_t>(i), found[i]);
    return reinterpret_cast<System::ArrayOf<GameObject*>*>(array);
}

void GameObjectSendMessage(GameObject* self, System::String* methodName, System::Object* value, int32_t)
{
    Nuvra::GameObject& native = NativeOrRaise<Nuvra::GameObject>(self);
    SendScriptingMessage(native, ScriptingStringToCpp(methodName), value);
}

// Serves engine classes and script classes alike. A refused component does not raise: the reason
// is logged if there is one, and the null result goes through `WrapperAs`.
Component* GameObjectAddComponent(GameObject* self, System::Type* type)
{
    // Comes before the class lookup, which needs a real type to work on.
    ThrowIfNullArgument(reinterpret_cast<ScriptingObjectPtr>(type));
    Nuvra::GameObject& native = NativeOrRaise<Nuvra::GameObject>(self);
    const ScriptingClassPtr klass = GetScriptingClassFromType(type);
    const int32_t classID = GetScriptingManager().ClassIDForScriptingClass(klass);
    EngineString error;
    // An id of 0 or more names an engine class, which is added by that id alone. A negative id
    // means the type has no engine class of its own, so a `MonoBehaviour` is added and `klass`
    // tells it which script class to run.
    Nuvra::Component* added =
        classID >= 0 ? AddComponent(native, classID, nullptr, &error)
                     : AddComponent(native, Nuvra::MonoBehaviour::kClassID,
                                    reinterpret_cast<const ScriptingClass*>(klass), &error);
    // Both conditions matter: a refusal without a text stays silent, and a text is reported only
    // if nothing was added. The instance id ties the log entry to the game object.
    if (added == nullptr && !error.empty())
        ReportEngineMessage(error.c_str(), 0, "", __LINE__, kLogError, native.GetInstanceID());
    return WrapperAs<Component>(added);
}

void GameObjectCreate(GameObject* self, System::String* name)
{
    // A wrapper the engine made for an existing game object runs its constructor already bound.
    if (GetCachedPtrFromScriptingWrapper(self) != nullptr)
        return;
    // Only a null name gets the default; an empty string is kept as the name.
    const EngineString text = name != nullptr ? ScriptingStringToCpp(name) : EngineString("New Game Object");
    Nuvra::GameObject* created = NewGameObjectWithTransform(text.c_str());
    // The wrapper exists before its native object here, so the two are tied together afterwards.
    // If creation fails, the wrapper stays unbound.
    if (created != nullptr)
        ConnectScriptingWrapperToObject(self, created);
}

// A game object of an active list whose name starts the path, the rest found below it.
Nuvra::GameObject* FindInList(Nuvra::GameObjectListNode* head, const char* path, bool rootsOnly)
{
    // Null tells `GameObjectFind` to go on to its next list, the same answer as for a list without
    // a match.
    if (head == nullptr)
        return nullptr;
    for (Nuvra::GameObjectListNode* node = head->next; node != head; node = node->next)
    {
        Nuvra::GameObject* candidate = node->owner;
        const char* name = candidate->GetName();
        const size_t length = std::strlen(name);
        // Compares the path with the object's whole name, so a name that itself contains a slash
        // can match: the object "A/B" is found by "A/B". A path shorter than the name fails at its
        // terminator, as "De" does against "Demo".
        if (std::strncmp(path, name, length) != 0)
            continue;
        Nuvra::Transform* transform = candidate->GetTransformPtr();
        // With a leading slash in the script's path, only objects without a parent may start it.
        // Otherwise the first part may match at any depth.
        if (transform == nullptr || (rootsOnly && transform->GetParent() != nullptr))
            continue;
        // For the path "Demo/Child" and the object "Demo", `length` is 4, the rest is "/Child",
        // and skipping the slash leaves "Child" to look up below the object. "Demo/" leaves
        // nothing and means "Demo" itself.
        const char* rest = path + length;
        if (*rest == '/')
            ++rest;
        if (*rest == '\0')
        {
            // An inactive match does not end the search, since a later object of the same name may
            // be active.
            if (candidate->IsActiveInHierarchy())
                return candidate;
            continue;
        }
        // An empty part ("Demo//Child") names nothing; the rest must not turn into an absolute path.
        if (*rest == '/')
            continue;
        // A candidate without the wanted descendant is passed over too: with two objects named
        // "Demo", of which only the second has a "Child", "Demo/Child" still finds it.
        if (Nuvra::Transform* found = transform->FindByPath(rest, false))
            return found->GetGameObjectPtr();
    }
    return nullptr;
}

// Searches the tagged list before the active one, so a tagged object wins over an untagged one
// with the same name. "/Demo" becomes "Demo" limited to root objects, while "/" and an empty name
// give null without a search.
GameObject* GameObjectFind(System::String* name)
{
    const EngineString text = ScriptingStringToCpp(name);
    // Points into `text`, which therefore has to live until both searches are done.
    const char* path = text.c_str();
    const bool rootsOnly = path[0] == '/';
    if (rootsOnly)
        ++path;
    if (path[0] == '\0')
        return nullptr;
    Nuvra::GameObject* found = FindInList(Nuvra::GetTaggedGameObjectList(), path, rootsOnly);
    if (found == nullptr)
        found = FindInList(Nuvra::GetActiveGameObjectList(), path, rootsOnly);
    return WrapperAs<GameObject>(found);
}

// ---- Behaviour, MonoBehaviour ----
int32_t BehaviourGetEnabled(NuvraEngine::Behaviour* self)
{
    return AsBoolean(NativeOrRaise<Nuvra::Behaviour>(self).GetEnabled());
}

void BehaviourSetEnabled(NuvraEngine::Behaviour* self, int32_t enabled)
{
    NativeOrRaise<Nuvra::Behaviour>(self).SetEnabled(enabled != 0);
}

int32_t BehaviourIsActiveAndEnabled(NuvraEngine::Behaviour* self)
{
    // Answers from the native registration state, not by combining the enabled flag with the game
    // object's active state at this moment.
    return AsBoolean(NativeOrRaise<Nuvra::Behaviour>(self).IsAddedToManagers());
}

using NuvraEngine::MonoBehaviour;

// Fetches the object as a plain `Object` first, so that one of another class gets the caller's
// message about coroutines. The class check is also what makes the unchecked `static_cast` below
// it valid.
Nuvra::MonoBehaviour& ScriptBehaviourOrRaise(MonoBehaviour* self, const char* message)
{
    Nuvra::Object& native = NativeOrRaise<Nuvra::Object>(self);
    if (!IsDerivedFrom(native.GetCachedClassID(), Nuvra::MonoBehaviour::kClassID))
        RaiseArgumentException("%s", message);
    return static_cast<Nuvra::MonoBehaviour&>(native);
}

void BehaviourCancelInvokeAll(MonoBehaviour* self)
{
    CancelAllInvokes(NativeOrRaise<Nuvra::MonoBehaviour>(self));
}

void BehaviourInvoke(MonoBehaviour* self, System::String* name, float time)
{
    // A rate of 0 marks the single call; `InvokeRepeating` uses the same function with its own
    // rate. `Invoke("Fire", 2)` passes time 2 and rate 0. The converted name is a temporary that
    // dies at the end of this statement, so the callee may not keep the pointer.
    InvokeDelayed(NativeOrRaise<Nuvra::MonoBehaviour>(self), ScriptingStringToCpp(name).c_str(), time, 0.0f);
}

void BehaviourInvokeRepeating(MonoBehaviour* self, System::String* name, float time, float rate)
{
    InvokeDelayed(NativeOrRaise<Nuvra::MonoBehaviour>(self), ScriptingStringToCpp(name).c_str(), time, rate);
}

void BehaviourCancelInvoke(MonoBehaviour* self, System::String* name)
{
    CancelInvokeByName(NativeOrRaise<Nuvra::MonoBehaviour>(self), ScriptingStringToCpp(name).c_str());
}

int32_t BehaviourIsInvoking(MonoBehaviour* self, System::String* name)
{
    return AsBoolean(IsInvoking(NativeOrRaise<Nuvra::MonoBehaviour>(self), ScriptingStringToCpp(name).c_str()));
}

NuvraEngine::Coroutine* BehaviourStartCoroutine(MonoBehaviour* self, System::Collections::IEnumerator* routine)
{
    // The interface is not itself a `System::Object`, so the object has to be reached with a
    // `dynamic_cast`; reinterpreting the pointer could give a wrong address. A null routine stays
    // null through the cast and is caught by the check below, before `self` is looked at.
    ScriptingObjectPtr enumerator = dynamic_cast<System::Object*>(routine);
    ThrowIfNullArgument(enumerator);
    Nuvra::MonoBehaviour& behaviour = ScriptBehaviourOrRaise(self, "Coroutines can only be started from a MonoBehaviour");
    return reinterpret_cast<NuvraEngine::Coroutine*>(StartCoroutine(behaviour, enumerator));
}

void BehaviourStopByEnumerator(MonoBehaviour* self, System::Collections::IEnumerator* routine)
{
    // The same cast as in `BehaviourStartCoroutine`, so the same enumerator gives the same object
    // pointer that was passed when it was started.
    ScriptingObjectPtr enumerator = dynamic_cast<System::Object*>(routine);
    ThrowIfNullArgument(enumerator);
    StopCoroutineByEnumerator(ScriptBehaviourOrRaise(self, "Coroutines can only be stopped on a MonoBehaviour"),
                              enumerator);
}

void BehaviourStopCoroutine(MonoBehaviour* self, NuvraEngine::Coroutine* routine)
{
    NativeCoroutine* record = GetCoroutineRecordFromManaged(routine);
    // Tests the native record, not the wrapper, so a `Coroutine` object that no longer has a
    // record is refused as well. The cast only fits the parameter type; the record is not a
    // managed object.
    ThrowIfNullArgument(reinterpret_cast<ScriptingObjectPtr>(record));
    StopCoroutineByRecord(ScriptBehaviourOrRaise(self, "Coroutines can only be stopped on a MonoBehaviour"), record);
}

void BehaviourSetUseGUILayout(MonoBehaviour* self, int32_t value)
{
    NativeOrRaise<Nuvra::MonoBehaviour>(self).SetUseGUILayout(value != 0);
}

// ---- Coroutine, AsyncOperation ----
void CoroutineRelease(NuvraEngine::Coroutine* self)
{
    NativeCoroutine* record = GetCoroutineRecordFromManaged(self);
    if (record == nullptr)
        return;
    // The wrapper lets go before the handle is released, so it holds no pointer to a record that
    // the release may free.
    self->DetachNative();
    NativeCoroutine::ReleaseManagedCoroutineHandle(record);
}

// A null wrapper and a wrapper without a native operation look the same to the callers.
// `OperationProgress` raises for both, while `OperationDestroy` treats them as nothing left to do.
AsyncOperation* OperationOf(NuvraEngine::AsyncOperation* self)
{
    return self != nullptr ? static_cast<AsyncOperation*>(self->GetNativeOperation()) : nullptr;
}

float OperationProgress(NuvraEngine::AsyncOperation* self)
{
    AsyncOperation* operation = OperationOf(self);
    if (operation == nullptr)
        RaiseNullExceptionObject(nullptr);
    return operation->GetProgress();
}

void OperationDestroy(NuvraEngine::AsyncOperation* self)
{
    if (AsyncOperation* operation = OperationOf(self))
    {
        // Detached first for the same reason as in `CoroutineRelease`: after `Release` the
        // operation may be gone.
        self->DetachNative();
        operation->Release();
    }
}
} // namespace

// The functions above are local to this file, so scripts can reach them only through a row in this
// table. The casts erase the signatures and the compiler cannot check them: a change to a
// parameter here must be matched in the managed declaration, with bools passed as `int32_t`.
void RegisterGameObjectInternalCalls()
{
    // Static, so the entries stay valid after this function returns.
    static const InternalCallEntry entries[] = {
        {"NuvraEngine.Component::get_transform", reinterpret_cast<const void*>(&ComponentGetTransform)},
        {"NuvraEngine.Component::get_gameObject", reinterpret_cast<const void*>(&ComponentGetGameObject)},
        {"NuvraEngine.Component::GetComponentFastPath", reinterpret_cast<const void*>(&ComponentFastPath)},
        {"NuvraEngine.Component::GetComponentsForListInternal", reinterpret_cast<const void*>(&ComponentListInternal)},
        {"NuvraEngine.Component::CompareTag", reinterpret_cast<const void*>(&ComponentCompareTag)},
        {"NuvraEngine.GameObject::GetComponent", reinterpret_cast<const void*>(&GameObjectGetComponent)},
        {"NuvraEngine.GameObject::GetComponentFastPath", reinterpret_cast<const void*>(&GameObjectFastPath)},
        {"NuvraEngine.GameObject::GetComponentsInternal", reinterpret_cast<const void*>(&GameObjectComponentsInternal)},
        {"NuvraEngine.GameObject::get_transform", reinterpret_cast<const void*>(&GameObjectGetTransform)},
        {"NuvraEngine.GameObject::get_layer", reinterpret_cast<const void*>(&GameObjectGetLayer)},
        {"NuvraEngine.GameObject::set_layer", reinterpret_cast<const void*>(&GameObjectSetLayer)},
        {"NuvraEngine.GameObject::SetActive", reinterpret_cast<const void*>(&GameObjectSetActive)},
        {"NuvraEngine.GameObject::get_activeSelf", reinterpret_cast<const void*>(&GameObjectActiveSelf)},
        {"NuvraEngine.GameObject::get_activeInHierarchy", reinterpret_cast<const void*>(&GameObjectActiveInHierarchy)},
        {"NuvraEngine.GameObject::get_tag", reinterpret_cast<const void*>(&GameObjectGetTag)},
        {"NuvraEngine.GameObject::set_tag", reinterpret_cast<const void*>(&GameObjectSetTag)},
        {"NuvraEngine.GameObject::CompareTag", reinterpret_cast<const void*>(&GameObjectCompareTag)},
        {"NuvraEngine.GameObject::FindGameObjectsWithTag", reinterpret_cast<const void*>(&GameObjectFindWithTag)},
        {"NuvraEngine.GameObject::SendMessage", reinterpret_cast<const void*>(&GameObjectSendMessage)},
        {"NuvraEngine.GameObject::Internal_AddComponentWithType", reinterpret_cast<const void*>(&GameObjectAddComponent)},
        {"NuvraEngine.GameObject::Internal_CreateGameObject", reinterpret_cast<const void*>(&GameObjectCreate)},
        {"NuvraEngine.GameObject::Find", reinterpret_cast<const void*>(&GameObjectFind)},
        {"NuvraEngine.Behaviour::get_enabled", reinterpret_cast<const void*>(&BehaviourGetEnabled)},
        {"NuvraEngine.Behaviour::set_enabled", reinterpret_cast<const void*>(&BehaviourSetEnabled)},
        {"NuvraEngine.Behaviour::get_isActiveAndEnabled", reinterpret_cast<const void*>(&BehaviourIsActiveAndEnabled)},
        {"NuvraEngine.MonoBehaviour::Internal_CancelInvokeAll", reinterpret_cast<const void*>(&BehaviourCancelInvokeAll)},
        {"NuvraEngine.MonoBehaviour::Invoke", reinterpret_cast<const void*>(&BehaviourInvoke)},
        {"NuvraEngine.MonoBehaviour::InvokeRepeating", reinterpret_cast<const void*>(&BehaviourInvokeRepeating)},
        {"NuvraEngine.MonoBehaviour::CancelInvoke", reinterpret_cast<const void*>(&BehaviourCancelInvoke)},
        {"NuvraEngine.MonoBehaviour::IsInvoking", reinterpret_cast<const void*>(&BehaviourIsInvoking)},
        {"NuvraEngine.MonoBehaviour::StartCoroutine_Auto", reinterpret_cast<const void*>(&BehaviourStartCoroutine)},
        {"NuvraEngine.MonoBehaviour::StopCoroutineViaEnumerator_Auto",
         reinterpret_cast<const void*>(&BehaviourStopByEnumerator)},
        {"NuvraEngine.MonoBehaviour::StopCoroutine_Auto", reinterpret_cast<const void*>(&BehaviourStopCoroutine)},
        {"NuvraEngine.MonoBehaviour::set_useGUILayout", reinterpret_cast<const void*>(&BehaviourSetUseGUILayout)},
        {"NuvraEngine.Coroutine::ReleaseCoroutine", reinterpret_cast<const void*>(&CoroutineRelease)},
        {"NuvraEngine.AsyncOperation::get_progress", reinterpret_cast<const void*>(&OperationProgress)},
        {"NuvraEngine.AsyncOperation::InternalDestroy", reinterpret_cast<const void*>(&OperationDestroy)},
    };
    RegisterInternalCallEntries(entries);
}
} // namespace Scripting::Bindings
