// SceneRegistry: the scene's second, third and fourth registries of objects by 16-bit id (the
// first is the scene object manager), a plain singleton: each registry maps an id to the
// transform of the object standing for it. The main actor's scripted walk reads them for its
// target kinds 2, 4 and 6 (registries 2, 3 and 4), the staged steps for their target kinds 4
// and 8 (registries 2 and 3). The second registry is the scene's markers (the map area of the
// id, its box half-way between its corners: SceneAreaMgr), the third its server models (the
// model of the id once its body has arrived: SceneModelMgr); an id registered explicitly comes
// first. A destroyed transform reads as none. Main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace NuvraEngine
{
class Transform;
}
namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}

class SceneRegistry final : public Singleton<SceneRegistry>
{
public:
    static constexpr int32_t kFirstRegistry = 2;
    static constexpr int32_t kLastRegistry = 4;
    static constexpr int32_t kMarkerRegistry = 2;
    static constexpr int32_t kModelRegistry = 3;

    SceneRegistry() {}

    // Stores (or replaces) the id's transform in the registry; nothing for a registry outside
    // 2-4 or a null transform.
    void Register(int32_t registry, uint16_t id, NuvraEngine::Transform* transform);
    void Remove(int32_t registry, uint16_t id);
    // The id's transform in the registry; none when absent, destroyed or the registry is not 2-4.
    NuvraEngine::Transform* Find(int32_t registry, uint16_t id) const;
    // The marker's and the model's transforms (none when absent or without their object).
    static NuvraEngine::Transform* MarkerTransform(uint16_t id);
    static NuvraEngine::Transform* ModelTransform(uint16_t id);
    // The registry a walk's target kind names: 2 -> 2, 4 -> 3, 6 -> 4; 0 for other kinds.
    static int32_t RegistryOfTargetKind(uint16_t kind);

    static void RegisterClass(Runtime::ClassBuilder<SceneRegistry>& builder);

private:
    static int32_t KeyOf(int32_t registry, uint16_t id) { return (registry << 16) | id; }

    System::Collections::Generic::Dictionary<int32_t, NuvraEngine::Transform*>* entries = nullptr;
};
