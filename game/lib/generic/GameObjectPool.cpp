/*
 * Keeps clones of one prefab at rest on a stack of components. Init stores the clone settings and
 * calls Fill, which sends each new clone through Despawn, so fresh and returned copies reach the
 * stack by the same path. Spawn takes from that stack or falls back to CloneAndMark. Init has to
 * run before the other operations, since it creates the stack they read. Copies that are out are
 * not tracked here, so Clear does not reach them.
 */
#include "game/lib/generic/GameObjectPool.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Stack.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <string>

GameObjectPoolCore* NewGameObjectPoolCore()
{
    return Runtime::New<GameObjectPoolCore>();
}

// The number keeps the managed core reachable from native code until the destructor frees it; the
// class deletes copying so that one number is not freed twice.
GameObjectPoolHandle::GameObjectPoolHandle(GameObjectPoolCore* core) : m_Handle(Runtime::GCHandle::New(core))
{
}

GameObjectPoolHandle::~GameObjectPoolHandle()
{
    Runtime::GCHandle::Free(m_Handle);
}

GameObjectPoolCore* GameObjectPoolHandle::Get() const
{
    return static_cast<GameObjectPoolCore*>(Runtime::GCHandle::GetTarget(m_Handle));
}

void GameObjectPoolCore::Init(NuvraEngine::Transform* poolParent, int32_t poolCapacity, NuvraEngine::Object* original,
                              NuvraEngine::Vector3 at, NuvraEngine::Quaternion turn, System::Type* component)
{
    parent = poolParent;
    capacity = poolCapacity;
    prefab = original;
    position = at;
    rotation = turn;
    type = component;
    stack = Runtime::New<System::Collections::Generic::Stack<NuvraEngine::Component*>>();
    // Comes last because filling reads the stack, the capacity and the clone settings stored
    // above.
    Fill();
}

NuvraEngine::GameObject* GameObjectPoolCore::CloneAndMark()
{
    auto* copy = Runtime::As<NuvraEngine::GameObject>(NuvraEngine::Object::Instantiate(prefab, position, rotation));
    if (copy == nullptr)
        Runtime::ThrowNullReference();
    NuvraEngine::Object::DontDestroyOnLoad(copy);
    return copy;
}

NuvraEngine::Component* GameObjectPoolCore::Spawn()
{
    NuvraEngine::Component* item = nullptr;
    // The capacity limits what is kept, not how many copies are out: with capacity 2, a third
    // Spawn in a row clones, and once two copies are back the last one to return is destroyed.
    if (stack->GetCount() == 0)
    {
        NuvraEngine::GameObject* copy = CloneAndMark();
        copy->get_transform()->SetParent(parent);
        item = copy->GetComponent(type);
    }
    else
        item = stack->Pop();
    if (item == nullptr)
        Runtime::ThrowNullReference();
    // Activation comes first, so OnSpawn runs on an object already switched on.
    item->get_gameObject()->SetActive(true);
    if (auto* spawnable = dynamic_cast<ISpawnable*>(item))
        spawnable->OnSpawn();
    return item;
}

void GameObjectPoolCore::Despawn(NuvraEngine::Component* item)
{
    if (!NuvraEngine::Object::op_Implicit(item))
        Runtime::ThrowNullReference();
    NuvraEngine::GameObject* gameObject = item->get_gameObject();
    if (!NuvraEngine::Object::op_Implicit(gameObject))
        Runtime::ThrowNullReference();
    // The handlers run before the copy is reparented, renamed and switched off, so they still see
    // it as it was in use.
    System::ArrayOf<NuvraEngine::Component*>* components = gameObject->GetComponents<NuvraEngine::Component>();
    for (NuvraEngine::Component* component : *components)
        if (auto* spawnable = dynamic_cast<ISpawnable*>(component))
            spawnable->OnDespawn();
    item->get_transform()->SetParent(parent);
    // The number is the place the copy would take on the stack: with prefab Coin and two kept, it
    // becomes Coin#3.
    const std::string name = System::String::ToUtf8(prefab->get_name()) + kNameSeparator + std::to_string(stack->GetCount() + 1);
    gameObject->set_name(System::String::NewUtf8(name.c_str()));
    gameObject->SetActive(false);
    // With a capacity of zero or less nothing is kept: Fill makes no clone and each despawned copy
    // ends here, after its OnDespawn.
    if (stack->GetCount() >= capacity)
    {
        NuvraEngine::Object::Destroy(gameObject);
        return;
    }
    stack->Push(item);
}

void GameObjectPoolCore::Fill()
{
    // Ends because Despawn pushes while the stack is below capacity. It counts only kept copies:
    // capacity 5 with 2 kept makes 3 more, however many are out. A new clone gets OnDespawn
    // without an earlier OnSpawn.
    while (stack->GetCount() < capacity)
    {
        NuvraEngine::GameObject* copy = CloneAndMark();
        NuvraEngine::Component* item = copy->GetComponent(type);
        if (item == nullptr)
            Runtime::ThrowNullReference();
        Despawn(item);
    }
}

void GameObjectPoolCore::Clear()
{
    while (stack->GetCount() > 0)
    {
        NuvraEngine::Component* item = stack->Pop();
        // An entry that no longer counts as a live object is just dropped.
        if (NuvraEngine::Object::op_Implicit(item))
            NuvraEngine::Object::Destroy(item->get_gameObject());
    }
}

int32_t GameObjectPoolCore::GetKeptCount() const
{
    return stack->GetCount();
}

void GameObjectPoolCore::RegisterClass(Runtime::ClassBuilder<GameObjectPoolCore>& builder)
{
    builder.Field("capacity", &GameObjectPoolCore::capacity);
    builder.Field("prefab", &GameObjectPoolCore::prefab);
    builder.Field("position", &GameObjectPoolCore::position);
    builder.Field("rotation", &GameObjectPoolCore::rotation);
    builder.Field("parent", &GameObjectPoolCore::parent);
    builder.Field("stack", &GameObjectPoolCore::stack);
    builder.Field("type", &GameObjectPoolCore::type);
}
