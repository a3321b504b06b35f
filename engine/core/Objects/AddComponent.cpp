/*
 * Plans and carries out the adding of components to game objects, and creates game objects and
 * message texts on top of that. A component name is resolved to a class ID, checked recursively
 * together with the classes it requires, and turned into an ordered list that is then created one
 * entry after another. The built-in rules create nothing, so a refusal by them comes before any
 * component is attached. Class 114 also passes through a shared set of script hooks, where a null
 * hook skips its part. New game objects are named and loaded before their components take the same
 * path.
 */
#include "engine/core/Objects/AddComponent.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Component.h"
#include "engine/core/Objects/ComponentRequirement.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/RectTransform.h"
#include "engine/core/Objects/Transform.h"

#include <algorithm>
#include <cstring>
#include <string>

using Nuvra::Component;
using Nuvra::GameObject;
using Nuvra::Object;

namespace
{
constexpr int32_t kMonoBehaviourClassID = 114;

// Zero-initialised, so every hook is null until the setter runs; each use below tests its hook for
// null first.
AddComponentScriptHooks gScriptHooks = {};

// Replaces whatever text the caller's string held and returns false, so a check can report and
// refuse in one return statement.
bool Fail(EngineString* error, const std::string& text)
{
    if (error != nullptr)
        error->assign(text.c_str());
    return false;
}

// An ID without a class record counts as abstract too, so an unknown class is refused instead of
// reaching production.
bool IsAbstractClass(int32_t classID)
{
    const ClassRecord* record = FindClassByID(classID);
    return record == nullptr || record->isAbstract;
}

// A planned subclass satisfies a requirement for its base, just as an attached one does.
bool PlannedDerivesFrom(const PlannedComponents& planned, int32_t classID)
{
    for (const PlannedComponent& entry : planned)
        if (IsDerivedFrom(entry.classID, classID))
            return true;
    return false;
}

// Builds the choice offered when an abstract class is required: two classes A and B give "'A' or
// 'B'", and no derived class gives an empty string.
std::string DerivedClassList(int32_t classID)
{
    DynamicArray<int32_t> derived(kMemTempAlloc);
    CollectDerivedClassIDs(classID, derived, true);
    std::string list;
    for (size_t i = 0; i < derived.size(); ++i)
    {
        if (i != 0)
            list += " or ";
        list += Format("'%s'", GetClassName(derived[i]));
    }
    return list;
}
} // namespace

// Works depth first: a class is checked, noted in planned, has its requirements checked by
// recursion, and is appended to additions last. If A requires B and B requires C, planned becomes
// A, B, C while additions becomes C, B, A, the order of creation. After a refusal both lists may
// hold entries from the part that passed, so the caller must discard them.
bool CheckAddComponent(GameObject& gameObject, int32_t classID, const ScriptingClass* scriptClass,
                       PlannedComponents& additions, PlannedComponents& planned, EngineString* error)
{
    const char* className = GetClassName(classID);
    const char* gameObjectName = gameObject.GetName();
    if (gameObject.IsDestroying())
        return Fail(error, "Can't add component to object that is being destroyed.");
    if (!IsDerivedFrom(classID, Component::kClassID))
        return Fail(error, Format("Can't add component because '%s' is not derived from Component.", className));

    // This is a reference into the registry, not a copy; its last use comes before the recursion
    // below, and later uses would need a copy as the required list has. The list is that of the
    // class being added; the lists of the existing components are not consulted.
    const DynamicArray<int32_t>& conflicts = GetConflictingComponentClasses(classID);
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        const int32_t existing = gameObject.GetComponentClassIDAtIndex(i);
        for (int32_t conflict : conflicts)
            if (IsDerivedFrom(existing, conflict))
                return Fail(error,
                            Format("Can't add component '%s' to %s because it conflicts with the existing '%s' derived component!",
                                   className, gameObjectName, GetClassName(existing)));
    }
    // Components planned earlier in the same request are not attached yet, so the loop above
    // cannot see them; without this one, two conflicting requirements could both be accepted.
    for (const PlannedComponent& entry : planned)
        for (int32_t conflict : conflicts)
            if (IsDerivedFrom(entry.classID, conflict))
                return Fail(error, Format("Can't add component '%s' to %s because it conflicts with the '%s' derived component!",
                                          className, gameObjectName, GetClassName(entry.classID)));
    // The query also matches subclasses, so an attached derived component blocks its base class
    // unless the requested class allows several.
    if (gameObject.QueryComponentDerivedFrom(classID) != nullptr && !AllowsMultipleComponents(classID))
        return Fail(error, Format("Can't add component '%s' to %s because such a component is already added to the game object!",
                                  className, gameObjectName));
    if (gameObject.IsPersistent() && (gameObject.GetHideFlags() & 8u) != 0)
        return Fail(error, Format("Can't add component '%s' to %s because the game object is a generated prefab and can only be modified through an AssetPostprocessor.",
                                  className, gameObjectName));
    if (IsAbstractClass(classID))
        return Fail(error, Format("Cannot add component of type '%s' because it is abstract. Add component of type that is derived from '%s' instead.",
                                  className, className));

    // Must come before the requirements are walked: if A requires B and B requires A, the inner
    // check finds A already planned and the recursion ends.
    planned.PushBack(PlannedComponent{classID, scriptClass});

    // A copy: the table may grow while the recursive checks query other classes.
    DynamicArray<int32_t> required(GetRequiredComponentClasses(classID));
    // Sorting fixes the order in which requirements are visited and puts equal IDs side by side:
    // 23, 4, 23 becomes 4, 23, 23, and the last entry is skipped.
    std::sort(required.begin(), required.end());
    for (size_t i = 0; i < required.size(); ++i)
    {
        const int32_t requiredClass = required[i];
        if (i != 0 && required[i - 1] == requiredClass)
            continue;
        // Asked afresh for each requirement, because an earlier recursion may have planned a class
        // that satisfies this one as well.
        if (gameObject.QueryComponentDerivedFrom(requiredClass) != nullptr || PlannedDerivesFrom(planned, requiredClass))
            continue;
        // An abstract requirement can be met by several classes and none is picked here; the
        // message names the candidates, and the caller has to add one first.
        if (IsAbstractClass(requiredClass))
            return Fail(error, Format("Adding component failed. Add required component of type %s to the game object '%s' first.",
                                      DerivedClassList(requiredClass).c_str(), gameObjectName));
        // Required classes carry no script class, so the script rules below do not run for them.
        // On failure the inner call has already written the message.
        if (!CheckAddComponent(gameObject, requiredClass, nullptr, additions, planned, error))
            return false;
    }

    // Runs once the built-in requirements are in additions and before the script itself is, so
    // components the hook appends are also created ahead of the script.
    if (classID == kMonoBehaviourClassID && scriptClass != nullptr && gScriptHooks.checkScriptRules != nullptr &&
        !gScriptHooks.checkScriptRules(gameObject, scriptClass, additions, planned, error))
        return false;

    additions.PushBack(PlannedComponent{classID, scriptClass});
    return true;
}

void SetAddComponentScriptHooks(const AddComponentScriptHooks& hooks)
{
    gScriptHooks = hooks;
}

const AddComponentScriptHooks& GetAddComponentScriptHooks()
{
    return gScriptHooks;
}

// The whole tree of requirements is checked before the first component is created.
Component* AddComponent(GameObject& gameObject, int32_t classID, const ScriptingClass* scriptClass, EngineString* error)
{
    PlannedComponents additions(kMemTempAlloc);
    PlannedComponents planned(kMemTempAlloc);
    if (!CheckAddComponent(gameObject, classID, scriptClass, additions, planned, error))
        return nullptr;
    Component* last = nullptr;
    for (const PlannedComponent& entry : additions)
    {
        // Each step gets its own string because a failure overwrites the text it is given;
        // appending afterwards keeps the messages of earlier steps.
        EngineString stepError;
        last = AddComponentWithClassID(gameObject, entry.classID, entry.scriptClass, nullptr, &stepError);
        if (error != nullptr)
            error->append(stepError);
    }
    return last;
}

Component* AddComponentWithClassID(GameObject& gameObject, int32_t classID, const ScriptingClass* scriptClass,
                                   Object* script, EngineString* error)
{
    const char* className = GetClassName(classID);
    // This refuses the exact Transform class only; a RectTransform passes here and is reconciled
    // with an existing transform by EnsureUniqueTransform further down.
    if (classID == Nuvra::Transform::kClassID && gameObject.QueryComponentByClassID(classID) != nullptr)
    {
        Fail(error, Format("Can't add a %s component because one is already added.", className));
        return nullptr;
    }
    // Only components may enter a component list.
    if (!IsDerivedFrom(classID, Component::kClassID))
    {
        Fail(error, Format("Can't add component because '%s' is not derived from Component.", className));
        return nullptr;
    }
    Object* object = Object::Produce(classID, 0, kMemDefault, kCreateObjectDefault);
    if (object == nullptr)
    {
        Fail(error, Format("Can't add component because the component '%s' can't be produced.", className));
        return nullptr;
    }
    // The cast relies on the derivation test above.
    Component* component = static_cast<Component*>(object);
    // Taken while the object is certainly alive. The later checks compare pointers through this ID
    // and so never read from a component that may be gone.
    const int32_t instanceID = component->GetInstanceID();
    component->Reset();
    gameObject.AddComponentInternal(*component);
    if (classID == kMonoBehaviourClassID && gScriptHooks.assignScript != nullptr &&
        (script != nullptr || scriptClass != nullptr))
        gScriptHooks.assignScript(*component, scriptClass, script);
    // Attaching (and, for scripts, their initialisation) may have destroyed it.
    if (Object::IDToPointer(instanceID) != component)
        return nullptr;
    // The first Reset ran before the component had a game object; this one runs after attachment
    // and script assignment, so a Reset implementation must cope with both states.
    component->Reset();
    component->SmartReset();
    if (classID == Nuvra::Transform::kClassID || classID == UI::RectTransform::kClassID)
    {
        // The flag is true for a Transform and false for a RectTransform. The call may remove the
        // new component itself, hence the second look-up by ID.
        gameObject.EnsureUniqueTransform(classID == Nuvra::Transform::kClassID, true);
        if (Object::IDToPointer(instanceID) != component)
            return nullptr;
    }
    component->OnAfterLoad(kLoadModeCreatedAtRunTime);
    return component;
}

// Goes straight to the primitive step, so conflicts are not checked and required components are
// not added.
Component* AddComponentWithScript(GameObject& gameObject, int32_t classID, const ScriptingClass* scriptClass,
                                  EngineString* error)
{
    Object* script = scriptClass != nullptr && gScriptHooks.findScriptForClass != nullptr
                         ? gScriptHooks.findScriptForClass(scriptClass)
                         : nullptr;
    return AddComponentWithClassID(gameObject, classID, scriptClass, script, error);
}

Component* AddComponentByName(GameObject& gameObject, const char* name, EngineString* error)
{
    if (name == nullptr)
        name = "";
    // The prefix is 12 characters long and is dropped once: "NuvraEngine.Transform" is looked up
    // as "Transform". The comparison is case-sensitive.
    if (strncmp(name, "NuvraEngine.", 12) == 0)
        name += 12;
    const int32_t classID = ClassIDFromName(name);
    // Engine components win over script classes of the same name. A class that is not a component
    // falls through, so a script class with that name can still be found.
    if (classID >= 0 && IsDerivedFrom(classID, Component::kClassID))
        return AddComponent(gameObject, classID, nullptr, error);
    if (gScriptHooks.findScriptClassByName != nullptr)
        if (const ScriptingClass* scriptClass = gScriptHooks.findScriptClassByName(name))
            return AddComponent(gameObject, kMonoBehaviourClassID, scriptClass, error);
    // A negative ID means the name matched no engine class; otherwise the class exists but is not
    // a component.
    if (classID < 0)
        Fail(error, Format("Can't add component because class '%s' doesn't exist!", name));
    else
        Fail(error, Format("Can't add component because '%s' is not derived from Component.", name));
    return nullptr;
}

// A name that fails does not stop the ones after it. The list ends at the first null pointer; an
// empty string is treated as a name and looked up.
void AddComponentsByNames(GameObject& gameObject, const char* const* names)
{
    if (names == nullptr)
        return;
    for (; *names != nullptr; ++names)
    {
        EngineString error;
        if (AddComponentByName(gameObject, *names, &error) == nullptr)
            NUVRA_ERROR_OBJ(error.c_str(), gameObject.GetInstanceID());
    }
}

GameObject* CreateGameObjectWithHideFlags(const char* name, bool activate, uint32_t hideFlags,
                                          const char* const* componentNames)
{
    Object* object = ProduceObjectOfClass<GameObject>(kMemDefault, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    Object::AllocateAndAssignInstanceID(object);
    GameObject* gameObject = static_cast<GameObject*>(object);
    gameObject->SetHideFlags(hideFlags);
    gameObject->Reset();
    gameObject->SetName(name);
    gameObject->OnAfterLoad(kLoadModeCreatedAtRunTime);
    if (activate)
        gameObject->Activate();
    // Components come last, so they attach to an object that already has its name, flags and
    // activity state. A component that fails is logged, and the game object is still returned.
    AddComponentsByNames(*gameObject, componentNames);
    return gameObject;
}

GameObject* CreateGameObject(const char* name, const char* const* componentNames)
{
    Object* object = ProduceObjectOfClass<GameObject>(kMemDefault, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    Object::AllocateAndAssignInstanceID(object);
    GameObject* gameObject = static_cast<GameObject*>(object);
    gameObject->Reset();
    gameObject->SetName(name);
    gameObject->OnAfterLoad(kLoadModeCreatedAtRunTime);
    // Activation is unconditional here and precedes the components, which are therefore added to
    // an object already activated.
    gameObject->Activate();
    AddComponentsByNames(*gameObject, componentNames);
    return gameObject;
}

GameObject* NewGameObjectWithTransform(const char* name)
{
    const char* const components[] = {"Transform", nullptr};
    // Only a null name gets the default; an empty one is passed on. The local array is enough
    // because the names are read before the call returns.
    return CreateGameObject(name != nullptr ? name : "New Game Object", components);
}

void ResetObjectToDefaults(Object& object)
{
    object.Reset();
    object.SmartReset();
    object.OnAfterLoad(kLoadModeDefault);
}

EngineString GetObjectDescription(const Object* object)
{
    if (object == nullptr)
        return EngineString("null");
    const std::string text = Format("%s (NuvraEngine.%s)", object->GetName(), GetClassNameOfObject(object));
    return EngineString(text.c_str());
}

EngineString GetHierarchyPath(const Object* object)
{
    const GameObject* gameObject = nullptr;
    if (IsObjectDerivedFrom(object, GameObject::kClassID))
        gameObject = static_cast<const GameObject*>(object);
    else if (IsObjectDerivedFrom(object, Component::kClassID))
        gameObject = static_cast<const Component*>(object)->GetGameObjectPtr();
    // Covers objects of other kinds, components without a game object and game objects without a
    // transform.
    if (gameObject == nullptr || gameObject->GetTransformPtr() == nullptr)
        return EngineString();
    DynamicArray<const char*> names(kMemTempAlloc);
    // Bounds the walk by the number of loaded objects plus one, so a cycle in the parent links
    // ends the loop instead of growing the list forever.
    size_t steps = Object::GetLoadedObjectCount() + 1;
    for (const Nuvra::Transform* t = gameObject->GetTransformPtr(); t != nullptr && steps-- != 0; t = t->GetParent())
        names.PushBack(t->GetName());
    EngineString path;
    // Names were collected from the object up to the root, so they are joined backwards: "Hand",
    // "Arm", "Body" gives "Body/Arm/Hand". The decrement inside the condition lets the unsigned
    // index reach 0 without wrapping in the body.
    for (size_t i = names.size(); i-- != 0;)
    {
        path.append(names[i]);
        if (i != 0)
            path.push_back('/');
    }
    return path;
}

EngineString GetHierarchyPathDescription(const Object* object)
{
    const EngineString path = GetHierarchyPath(object);
    // A root object with an empty name also has an empty path and so gets no description.
    if (path.empty())
        return EngineString();
    EngineString text("Scene hierarchy path \"");
    text.append(path);
    text.push_back('"');
    return text;
}
