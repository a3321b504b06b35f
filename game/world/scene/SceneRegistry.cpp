/*
 * Keeps transforms under a key built from registry and id, and answers lookups from that table
 * before asking the scene's own managers. Register and Remove change the table; Find reads it,
 * then falls back to MarkerTransform for registry 2 or ModelTransform for registry 3. Registry 4
 * has no fallback, so it knows only what was registered.
 */
#include "game/world/scene/SceneRegistry.h"

#include "engine/scripting/api/core/Transform.h"
#include "game/world/scene/AreaBox.h"
#include "game/world/scene/ModelHost.h"
#include "game/world/scene/SceneAreaMgr.h"
#include "game/world/scene/SceneModelMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

namespace
{
bool IsRegistry(int32_t registry)
{
    return registry >= SceneRegistry::kFirstRegistry && registry <= SceneRegistry::kLastRegistry;
}
} // namespace

void SceneRegistry::Register(int32_t registry, uint16_t id, NuvraEngine::Transform* transform)
{
    if (!IsRegistry(registry) || transform == nullptr)
        return;
    // The table is made on the first accepted registration, which is why Remove and Find test it
    // for null.
    if (entries == nullptr)
        entries = Runtime::New<System::Collections::Generic::Dictionary<int32_t, NuvraEngine::Transform*>>();
    // The registry fills the bits above the 16-bit id, so equal ids in different registries never
    // collide: registry 3, id 5 gives 3 * 65536 + 5 = 196613.
    entries->Set(KeyOf(registry, id), transform);
}

void SceneRegistry::Remove(int32_t registry, uint16_t id)
{
    if (IsRegistry(registry) && entries != nullptr)
        entries->Remove(KeyOf(registry, id));
}

NuvraEngine::Transform* SceneRegistry::Find(int32_t registry, uint16_t id) const
{
    NuvraEngine::Transform* transform = nullptr;
    // A registered entry settles the lookup even when its transform is destroyed: the result is
    // then null, and the marker or model of that id stays hidden until Remove.
    if (IsRegistry(registry) && entries != nullptr && entries->TryGetValue(KeyOf(registry, id), transform))
        return NuvraEngine::Object::op_Implicit(transform) ? transform : nullptr;
    if (registry == kMarkerRegistry)
        return MarkerTransform(id);
    return registry == kModelRegistry ? ModelTransform(id) : nullptr;
}

NuvraEngine::Transform* SceneRegistry::MarkerTransform(uint16_t id)
{
    SceneArea* area = SceneAreaMgr::HasInstance() ? SceneAreaMgr::get_Instance()->GetArea(id) : nullptr;
    AreaBox* box = area != nullptr ? area->GetBox() : nullptr;
    return NuvraEngine::Object::op_Implicit(box) ? box->get_CachedTransform() : nullptr;
}

NuvraEngine::Transform* SceneRegistry::ModelTransform(uint16_t id)
{
    SceneModel* model = SceneModelMgr::HasInstance() ? SceneModelMgr::get_Instance()->Find(id) : nullptr;
    ModelHost* host = model != nullptr ? model->GetHost() : nullptr;
    return host != nullptr && NuvraEngine::Object::op_Implicit(host) ? host->get_CachedTransform() : nullptr;
}

// The 0 for other kinds lies outside the registry range, so passing it on to Find gives null.
int32_t SceneRegistry::RegistryOfTargetKind(uint16_t kind)
{
    switch (kind)
    {
    case 2: return 2;
    case 4: return 3;
    case 6: return 4;
    default: return 0;
    }
}

void SceneRegistry::RegisterClass(Runtime::ClassBuilder<SceneRegistry>& builder)
{
    builder.Field("entries", &SceneRegistry::entries);
}
