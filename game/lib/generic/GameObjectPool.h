// GameObjectPool<T>: deactivated copies of one prefab, each carrying a component T, kept so that
// showing one more copy normally reactivates a kept one instead of instantiating.
// - Construction fills the pool: `capacity` clones at the stored position and rotation, marked to
//   survive scene loads, each despawned into the stack.
// - Spawn pops the last kept copy (or, when none is left, clones one, marks it to survive scene
//   loads and parents it under the pool's parent keeping its world position), activates it and
//   calls ISpawnable::OnSpawn on its T only.
// - Despawn calls ISpawnable::OnDespawn on every component of the copy's own game object that
//   implements it (children excluded, inactive ones included), parents it under the pool's
//   parent (world position kept), names it "<prefab name>#<kept count + 1>", deactivates it and
//   keeps it, or destroys it (end of frame) when `capacity` copies are kept already. A null item,
//   or one whose game object is gone, raises NullReferenceException.
// - Clear destroys every kept copy (end of frame).
// T is a component class implementing ISpawnable. A thin typed face over GameObjectPoolCore (a
// managed object every T shares, held through a strong handle). Main thread.
#pragma once

#include "engine/scripting/api/core/Component.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class Transform;
} // namespace NuvraEngine

namespace System
{
class Type;
namespace Collections::Generic
{
template <class T>
class Stack;
}
} // namespace System

class ISpawnable
{
public:
    virtual ~ISpawnable() = default;
    virtual void OnSpawn() = 0;
    virtual void OnDespawn() = 0;
};

class GameObjectPoolCore final : public System::Object
{
public:
    static constexpr char kNameSeparator[] = "#";

    GameObjectPoolCore() {}

    void Init(NuvraEngine::Transform* parent, int32_t capacity, NuvraEngine::Object* prefab,
              NuvraEngine::Vector3 position, NuvraEngine::Quaternion rotation, System::Type* type);
    NuvraEngine::Component* Spawn();
    void Despawn(NuvraEngine::Component* item);
    void Clear();
    void Fill();
    int32_t GetKeptCount() const;
    int32_t GetCapacity() const { return capacity; }

    static void RegisterClass(Runtime::ClassBuilder<GameObjectPoolCore>& builder);

private:
    NuvraEngine::GameObject* CloneAndMark();

    int32_t capacity = 0;
    NuvraEngine::Object* prefab = nullptr;
    NuvraEngine::Vector3 position{};
    NuvraEngine::Quaternion rotation{0, 0, 0, 1};
    NuvraEngine::Transform* parent = nullptr;
    System::Collections::Generic::Stack<NuvraEngine::Component*>* stack = nullptr;
    System::Type* type = nullptr;
};

GameObjectPoolCore* NewGameObjectPoolCore();

class GameObjectPoolHandle
{
public:
    explicit GameObjectPoolHandle(GameObjectPoolCore* core);
    ~GameObjectPoolHandle();
    GameObjectPoolHandle(const GameObjectPoolHandle&) = delete;
    GameObjectPoolHandle& operator=(const GameObjectPoolHandle&) = delete;
    GameObjectPoolCore* Get() const;

private:
    uint32_t m_Handle;
};

template <class T>
class GameObjectPool
{
public:
    GameObjectPool(NuvraEngine::Transform* parent, int32_t capacity, NuvraEngine::Object* prefab,
                   NuvraEngine::Vector3 position, NuvraEngine::Quaternion rotation)
        : m_Core(NewGameObjectPoolCore())
    {
        m_Core.Get()->Init(parent, capacity, prefab, position, rotation, NuvraEngine::TypeOf<T>());
    }

    T* Spawn() { return Runtime::As<T>(m_Core.Get()->Spawn()); }
    void Despawn(T* item) { m_Core.Get()->Despawn(item); }
    void Clear() { m_Core.Get()->Clear(); }
    void Fill() { m_Core.Get()->Fill(); }
    int32_t GetKeptCount() const { return m_Core.Get()->GetKeptCount(); }

private:
    GameObjectPoolHandle m_Core;
};
