#include "engine/scripting/ScriptingWrappers.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/Behaviour.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DelayedCallManager.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/Transform.h"
#include "engine/scripting/ManagedHandle.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptingExceptions.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingObjectAccess.h"

#include <cstdarg>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace Scripting
{
namespace
{
constexpr uint32_t kHideFlagDontSave = 4;
constexpr int32_t kScriptTypeScriptableObject = 1;

// How components of the searched class are recognised.
struct ComponentMatcher
{
    int32_t classID = -1;
    ScriptingClassPtr scriptClass = nullptr;

    bool Matches(int32_t componentClassID, Nuvra::Component* component) const
    {
        if (classID >= 0)
            return IsDerivedFrom(componentClassID, classID);
        if (componentClassID != Nuvra::MonoBehaviour::kClassID || component == nullptr)
            return false;
        const ScriptingClassPtr klass = static_cast<Nuvra::MonoBehaviour*>(component)->GetScriptClass();
        return klass != nullptr && IsScriptingSubclassOf(klass, scriptClass);
    }
};

ComponentMatcher MatcherForType(ScriptingClassPtr klass)
{
    ComponentMatcher matcher;
    const ScriptingManager* manager = GetScriptingManagerPtr();
    matcher.classID = manager != nullptr ? manager->ClassIDForScriptingClass(klass) : -1;
    if (matcher.classID < 0)
        matcher.scriptClass = klass;
    return matcher;
}

// Per-thread scratch of the component query, reused from call to call so that a query allocates
// nothing but its result array once the buffers have grown. Filling a result makes wrappers, whose
// construction may run a query of its own: that nested query takes a scratch of its own.
struct QueryScratch
{
    std::vector<Nuvra::Transform*> pending;
    std::vector<Nuvra::Component*> matches;
    std::vector<ScriptingObjectPtr> wrappers;
    bool inUse = false;
};

class ScratchLease
{
public:
    ScratchLease() : m_Scratch(Shared().inUse ? m_Nested.emplace() : Shared())
    {
        m_Scratch.inUse = true;
        m_Scratch.matches.clear();
        m_Scratch.wrappers.clear();
        m_Scratch.pending.clear();
    }
    ~ScratchLease() { m_Scratch.inUse = false; }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;

    QueryScratch* operator->() const { return &m_Scratch; }

private:
    static QueryScratch& Shared()
    {
        static thread_local QueryScratch scratch;
        return scratch;
    }

    std::optional<QueryScratch> m_Nested;
    QueryScratch& m_Scratch;
};

// Appends the matches of one game object in component order; true when onlyFirst found one.
bool CollectMatches(const Nuvra::GameObject& gameObject, const ComponentMatcher& matcher, bool onlyFirst,
                    std::vector<Nuvra::Component*>& out)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Nuvra::Component* component = gameObject.GetComponentPtrAtIndex(i);
        if (!matcher.Matches(gameObject.GetComponentClassIDAtIndex(i), component))
            continue;
        out.push_back(component);
        if (onlyFirst)
            return true;
    }
    return false;
}

// Visits the game objects of a query in visiting order (the given one, then its parents or its
// children's subtrees depth first, pre-order, in sibling order) until visit answers true.
template <class Visit>
void VisitQueried(Nuvra::GameObject& start, bool recursive, bool towardsParents,
                  std::vector<Nuvra::Transform*>& pending, Visit visit)
{
    if (visit(start) || !recursive)
        return;
    Nuvra::Transform* transform = start.GetTransformPtr();
    if (transform == nullptr)
        return;
    if (towardsParents)
    {
        for (Nuvra::Transform* parent = transform->GetParent(); parent != nullptr; parent = parent->GetParent())
            if (Nuvra::GameObject* owner = parent->GetGameObjectPtr())
                if (visit(*owner))
                    return;
        return;
    }
    for (int i = transform->GetChildrenCount(); i-- > 0;)
        pending.push_back(&transform->GetChild(i));
    while (!pending.empty())
    {
        Nuvra::Transform* current = pending.back();
        pending.pop_back();
        if (Nuvra::GameObject* owner = current->GetGameObjectPtr())
            if (visit(*owner))
                return;
        for (int i = current->GetChildrenCount(); i-- > 0;)
            pending.push_back(&current->GetChild(i));
    }
}

// Where a generic list keeps its item array, count and version, and what its elements are; kept
// per thread for the last few list classes, so that a fill looks no field up by name.
struct ListLayout
{
    ScriptingClassPtr listClass = nullptr;
    ScriptingClassPtr elementClass = nullptr;
    int32_t itemsOffset = 0;
    int32_t sizeOffset = 0;
    int32_t versionOffset = 0;
};

const ListLayout& LayoutOfList(ScriptingObjectPtr list)
{
    constexpr size_t kCached = 8;
    static thread_local ListLayout cache[kCached];
    static thread_local size_t next = 0;
    const ScriptingClassPtr klass = GetScriptingObjectClass(list);
    for (const ListLayout& layout : cache)
        if (layout.listClass == klass)
            return layout;
    const ScriptingFieldPtr items = GetScriptingListItemsField(klass);
    const ScriptingFieldPtr size = items != nullptr ? GetScriptingFieldByName(klass, "_size") : nullptr;
    const ScriptingFieldPtr version = items != nullptr ? GetScriptingFieldByName(klass, "_version") : nullptr;
    if (size == nullptr || version == nullptr)
        RaiseArgumentException("The component list must be a System.Collections.Generic.List.");
    ListLayout& layout = cache[next];
    next = (next + 1) % kCached;
    layout.listClass = klass;
    layout.elementClass = GetScriptingListElementClass(klass);
    layout.itemsOffset = GetScriptingFieldOffset(items);
    layout.sizeOffset = GetScriptingFieldOffset(size);
    layout.versionOffset = GetScriptingFieldOffset(version);
    return layout;
}

[[noreturn]] void RaiseInvalidCast(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    RaiseManagedExceptionV("System", "InvalidCastException", format, arguments);
}

template <class T>
T& FieldAt(ScriptingObjectPtr object, int32_t offset)
{
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(object) + offset);
}

// Stores the wrappers from index 0 as elements of elementClass: an interface element holds the
// interface's own pointer. A wrapper that is no elementClass raises InvalidCastException before
// anything is stored; searchedClass answers for every wrapper when it derives from elementClass.
void StoreElements(ScriptingArrayPtr array, ScriptingClassPtr elementClass, ScriptingClassPtr searchedClass,
                   const std::vector<ScriptingObjectPtr>& wrappers)
{
    const bool asInterface = IsScriptingInterface(elementClass);
    if (asInterface || searchedClass == nullptr || !IsScriptingSubclassOf(searchedClass, elementClass))
        for (ScriptingObjectPtr wrapper : wrappers)
            if (wrapper != nullptr && !IsScriptingSubclassOf(GetScriptingObjectClass(wrapper), elementClass))
                RaiseInvalidCast("Specified cast is not valid.");
    for (size_t i = 0; i < wrappers.size(); ++i)
    {
        if (asInterface)
            SetScriptingArrayReference(array, static_cast<int32_t>(i), wrappers[i]);
        else
            SetScriptingArrayElement(array, static_cast<int32_t>(i), wrappers[i]);
    }
}

// The list takes the wrappers as elements of its own element class: its item array is replaced
// by one of exactly the count when shorter, the rest of the array is cleared.
void FillList(ScriptingObjectPtr list, ScriptingClassPtr searchedClass, const std::vector<ScriptingObjectPtr>& wrappers)
{
    const ListLayout& layout = LayoutOfList(list);
    const int32_t count = static_cast<int32_t>(wrappers.size());
    ScriptingArrayPtr& items = FieldAt<ScriptingArrayPtr>(list, layout.itemsOffset);
    ScriptingArrayPtr target = items;
    if (GetScriptingArrayLength(target) < count)
        target = CreateScriptingArray(layout.elementClass, sizeof(void*), count);
    StoreElements(target, layout.elementClass, searchedClass, wrappers);
    const int32_t length = GetScriptingArrayLength(target);
    for (int32_t i = count; i < length; ++i)
        SetScriptingArrayElement(target, i, nullptr);
    items = target;
    FieldAt<int32_t>(list, layout.sizeOffset) = count;
    ++FieldAt<int32_t>(list, layout.versionOffset);
}

void DisableBehaviours(Nuvra::GameObject& gameObject)
{
    // The count is read again after each call: a disable callback may change the list.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (!IsDerivedFrom(gameObject.GetComponentClassIDAtIndex(i), Nuvra::Behaviour::kClassID))
            continue;
        static_cast<Nuvra::Behaviour*>(gameObject.GetComponentPtrAtIndex(i))->SetEnabled(false);
    }
}

// The engine class ID of a managed class: by class name up the bases while they derive from
// NuvraEngine.Object; an engine class whose script-ness differs from the managed class's is
// refused. -1 when none.
int32_t ScriptingClassToClassID(ScriptingClassPtr klass)
{
    const ScriptingManager& manager = GetScriptingManager();
    const ScriptingClassPtr objectClass = manager.GetCommonClass(kCommonClass_Object);
    const ScriptingClassPtr behaviourClass = manager.GetCommonClass(kCommonClass_MonoBehaviour);
    const ScriptingClassPtr scriptableClass = manager.GetCommonClass(kCommonClass_ScriptableObject);
    const bool isScript = (behaviourClass != nullptr && IsScriptingSubclassOf(klass, behaviourClass)) ||
                          (scriptableClass != nullptr && IsScriptingSubclassOf(klass, scriptableClass));
    for (ScriptingClassPtr current = klass; current != nullptr && objectClass != nullptr &&
                                            IsScriptingSubclassOf(current, objectClass);
         current = GetScriptingClassParent(current))
    {
        const std::string nameSpace = GetScriptingClassNamespace(current);
        std::string name = GetScriptingClassName(current);
        if (name == "ScriptableObject" && nameSpace == "NuvraEngine")
            name = "MonoBehaviour";
        const int32_t classID = ClassIDFromName(name.c_str());
        if (classID < 0)
            continue;
        if (IsDerivedFrom(classID, Nuvra::MonoBehaviour::kClassID) != isScript)
            continue;
        return classID;
    }
    return -1;
}

bool RetainedForScene(Nuvra::Object& object, int mode)
{
    if (mode == 2)
        return true;
    if ((object.GetHideFlags() & kHideFlagDontSave) != 0)
        return false;
    if (mode != 1)
        return true;
    if (object.IsPersistent())
        return false;
    const int32_t classID = object.GetCachedClassID();
    if (classID == Nuvra::GameObject::kClassID)
        return static_cast<Nuvra::GameObject&>(object).IsActiveInHierarchy();
    if (object.IsMonoBehaviour() &&
        static_cast<Nuvra::MonoBehaviour&>(object).GetScriptType() == kScriptTypeScriptableObject)
        return true;
    if (IsDerivedFrom(classID, Nuvra::Component::kClassID))
    {
        const Nuvra::GameObject* owner = static_cast<Nuvra::Component&>(object).GetGameObjectPtr();
        return owner != nullptr && owner->IsActiveInHierarchy();
    }
    return true;
}
} // namespace

namespace
{
// Writes `address` into the first instance field of the object.
void SetHeldRecordField(ScriptingObjectPtr object, void* address)
{
    std::vector<ScriptingFieldPtr> fields;
    GetScriptingClassFields(GetScriptingObjectClass(object), fields);
    for (ScriptingFieldPtr field : fields)
    {
        const int32_t offset = GetScriptingFieldOffset(field);
        if (offset < 0)
            continue;
        memcpy(reinterpret_cast<uint8_t*>(object) + offset, &address, sizeof(address));
        return;
    }
}
} // namespace

ScriptingObjectPtr HandleHeldObject(void* record, ScriptingClassPtr klass)
{
    uint32_t& handle = *static_cast<uint32_t*>(record);
    if (ScriptingObjectPtr held = ManagedHandle::GetTarget(handle))
        return held;
    ManagedHandle::Release(handle);
    handle = 0;
    ScriptingObjectPtr object = klass != nullptr ? CreateScriptingObject(klass) : nullptr;
    if (object == nullptr)
        return nullptr;
    // The object is set up (its class's default constructor, which for these record classes only
    // clears their fields) before the record's address goes into it.
    CallDefaultConstructor(object);
    handle = ManagedHandle::Acquire(object);
    SetHeldRecordField(object, record);
    return object;
}

void ReleaseHeldObject(void* record)
{
    uint32_t& handle = *static_cast<uint32_t*>(record);
    if (ScriptingObjectPtr held = ManagedHandle::GetTarget(handle))
        SetHeldRecordField(held, nullptr);
    ManagedHandle::Release(handle);
    handle = 0;
}

ScriptingObjectPtr WrapperForObject(Nuvra::Object* object)
{
    if (object == nullptr)
        return nullptr;
    if (void* cached = object->GetCachedScriptingObject())
        return static_cast<ScriptingObjectPtr>(cached);
    if (object->GetClassID() == Nuvra::MonoBehaviour::kClassID)
        return nullptr;
    ScriptingObjectPtr wrapper = CreateScriptingObjectForClassID(object->GetClassID());
    if (wrapper == nullptr)
        return nullptr;
    // The object's identity first: the constructor then only sets the object up (virtual table,
    // finalizer), and the API constructors leave an already bound wrapper alone.
    SetInstanceIDOnScriptingWrapper(wrapper, object->GetInstanceID());
    SetCachedPtrOnScriptingWrapper(wrapper, object);
    if (CallDefaultConstructor(wrapper, object->GetInstanceID()))
        return ConnectScriptingWrapperToObject(wrapper, object);
    // A constructor that threw (logged against the object) has torn the wrapper down again: it is
    // left to the collector unbound and never cached, and the object answers no wrapper, as one
    // of a class without a managed counterpart does; the next request tries again.
    SetCachedPtrOnScriptingWrapper(wrapper, nullptr);
    SetInstanceIDOnScriptingWrapper(wrapper, 0);
    return nullptr;
}

ScriptingObjectPtr ConnectScriptingWrapperToObject(ScriptingObjectPtr managed, Nuvra::Object* native)
{
    Nuvra::Object::TableAutoLock lock;
    if (void* cached = native->GetCachedScriptingObject())
        return static_cast<ScriptingObjectPtr>(cached);
    SetCachedPtrOnScriptingWrapper(managed, native);
    SetInstanceIDOnScriptingWrapper(managed, native->GetInstanceID());
    native->SetCachedScriptingObject(managed);
    return managed;
}

ScriptingObjectPtr WrapperForInstanceID(int32_t instanceID)
{
    return instanceID == 0 ? nullptr : WrapperForObject(Nuvra::Object::IDToPointer(instanceID));
}

ScriptingObjectPtr QueryComponents(const ComponentQuery& query)
{
    if (query.type == nullptr)
        RaiseArgumentException("Type cannot be null.");
    const ScriptingClassPtr klass = GetScriptingClassFromType(query.type);
    const ComponentMatcher matcher = MatcherForType(klass);

    ScratchLease scratch;
    std::vector<Nuvra::Component*>& matches = scratch->matches;
    VisitQueried(*query.gameObject, query.recursive, query.reverse != 0, scratch->pending,
                 [&](const Nuvra::GameObject& gameObject) {
                     if (!query.includeInactive && !gameObject.IsActiveInHierarchy())
                         return false;
                     return CollectMatches(gameObject, matcher, query.onlyFirst, matches);
                 });
    if (query.onlyFirst)
        return matches.empty() ? nullptr : WrapperForObject(matches.front());

    std::vector<ScriptingObjectPtr>& wrappers = scratch->wrappers;
    wrappers.reserve(matches.size());
    for (Nuvra::Component* component : matches)
        wrappers.push_back(WrapperForObject(component));
    if (query.resultList != nullptr)
    {
        FillList(query.resultList, klass, wrappers);
        return nullptr;
    }
    const ScriptingClassPtr elementClass =
        query.useSearchTypeAsArrayType ? klass : GetScriptingManager().GetCommonClass(kCommonClass_Component);
    ScriptingArrayPtr array = CreateScriptingArray(elementClass, sizeof(void*), static_cast<int32_t>(wrappers.size()));
    StoreElements(array, elementClass, klass, wrappers);
    return reinterpret_cast<ScriptingObjectPtr>(array);
}

ScriptingObjectPtr QueryComponentFast(Nuvra::GameObject& gameObject, ScriptingSystemTypeObjectPtr type)
{
    const ScriptingClassPtr klass = GetScriptingClassFromType(type);
    const ScriptingManager* manager = GetScriptingManagerPtr();
    const int32_t classID = manager != nullptr && klass != nullptr ? manager->ClassIDForScriptingClass(klass) : -1;
    if (classID >= 0)
        return WrapperForObject(gameObject.QueryComponentDerivedFrom(classID));
    ComponentQuery query{&gameObject, type, nullptr, false, true, true, 0, true};
    return QueryComponents(query);
}

ScriptingArrayPtr FindAllObjectsOfType(ScriptingSystemTypeObjectPtr type, int mode)
{
    const ScriptingClassPtr klass = GetScriptingClassFromType(type);
    if (klass == nullptr)
    {
        NUVRA_ERROR_MSG("FindAllObjectsOfType: Invalid Type");
        return nullptr;
    }
    const int32_t classID = ScriptingClassToClassID(klass);
    if (classID == -1)
    {
        const std::string message =
            std::string("FindAllObjectsOfType: The type has to be derived from NuvraEngine.Object. Type is ") +
            GetScriptingClassName(klass) + ".";
        NUVRA_ERROR_MSG(message.c_str());
        return nullptr;
    }
    DynamicArray<Nuvra::Object*> objects;
    FindObjectsOfClass(classID, objects, true);
    std::vector<ScriptingObjectPtr> wrappers;
    wrappers.reserve(objects.size());
    for (Nuvra::Object* object : objects)
    {
        if (!RetainedForScene(*object, mode))
            continue;
        ScriptingObjectPtr wrapper = WrapperForObject(object);
        if (wrapper != nullptr && IsScriptingSubclassOf(GetScriptingObjectClass(wrapper), klass))
            wrappers.push_back(wrapper);
    }
    ScriptingArrayPtr array = CreateScriptingArray(klass, sizeof(void*), static_cast<int32_t>(wrappers.size()));
    for (size_t i = 0; i < wrappers.size(); ++i)
        SetScriptingArrayElement(array, static_cast<int32_t>(i), wrappers[i]);
    return array;
}

void DestroyForScript(int32_t instanceID, float delay)
{
    Nuvra::Object* object = Nuvra::Object::IDToPointer(instanceID);
    if (object == nullptr)
        return;
    if (delay <= 0.0f)
    {
        if (IsDerivedFrom(object->GetCachedClassID(), Nuvra::Behaviour::kClassID))
            static_cast<Nuvra::Behaviour*>(object)->SetEnabled(false);
        else if (object->GetCachedClassID() == Nuvra::GameObject::kClassID)
        {
            Nuvra::GameObject& gameObject = static_cast<Nuvra::GameObject&>(*object);
            DisableBehaviours(gameObject);
            if (Nuvra::Transform* transform = gameObject.GetTransformPtr())
                for (int i = 0; i < transform->GetChildrenCount(); ++i)
                    if (Nuvra::GameObject* child = transform->GetChild(i).GetGameObjectPtr())
                        DisableBehaviours(*child);
        }
    }
    if (Nuvra::DelayedCallManager* calls = Nuvra::GetDelayedCallManagerPtr())
        calls->DestroyObjectDelayed(object, delay);
    else
        DestroyObjectHighLevel(object);
}

void DestroyImmediateForScript(Nuvra::Object* object)
{
    if (object != nullptr)
        DestroyObjectHighLevel(object, false);
}

void UnloadObjectForScript(Nuvra::Object* object)
{
    if (object == nullptr)
        return;
    Nuvra::Object::TableAutoLock lock;
    Nuvra::Object::DeleteObject(object);
}
} // namespace Scripting
