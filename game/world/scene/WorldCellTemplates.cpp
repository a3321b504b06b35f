#include "game/world/scene/WorldCellTemplates.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/scripting/api/physics/Physics.h"
#include "game/lib/generic/ObjectPool.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/windows/events/GameEventHub.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

using NuvraEngine::Vector3;

NuvraEngine::GameObject* WorldCellBox::Create()
{
    auto* object = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(kObjectName));
    WorldCellBox* box = object->AddComponent<WorldCellBox>();
    box->boxCollider = object->AddComponent<NuvraEngine::BoxCollider>();
    NuvraEngine::Object::DontDestroyOnLoad(object);
    object->SetActive(false);
    return object;
}

void WorldCellBox::SetPosition(float x, float y, float z)
{
    get_CachedTransform()->set_position(Vector3{x, y, z});
}

void WorldCellBox::Reset()
{
    NuvraEngine::Transform* transform = get_CachedTransform();
    transform->set_localPosition(Vector3{1, 1, 1});
    transform->set_localRotation(NuvraEngine::Quaternion::Euler(0, 0, 0));
    transform->set_localScale(Vector3{1, 1, 1});
    NuvraEngine::GameObject* object = get_CachedGameObject();
    object->set_tag(System::String::NewUtf8(kMeshTag));
    object->set_layer(0);
}

void WorldCellBox::Setup(bool ground, float px, float py, float pz, float ex, float ey, float ez, float sx, float sy,
                         float sz)
{
    NuvraEngine::Transform* transform = get_CachedTransform();
    transform->set_localPosition(Vector3{px, py, pz});
    transform->set_localRotation(NuvraEngine::Quaternion::Euler(ex, ey, ez));
    transform->set_localScale(Vector3{sx, sy, sz});
    if (!ground)
        return;
    NuvraEngine::GameObject* object = get_CachedGameObject();
    object->set_tag(System::String::NewUtf8(GameUtil::kGroundTag));
    object->set_layer(kGroundLayer);
}

void WorldCellBox::RegisterClass(Runtime::ClassBuilder<WorldCellBox>& builder)
{
    builder.Field("boxCollider", &WorldCellBox::boxCollider);
}

ObjectPool<PlayerMovedRecord>& SharedRecordPool::Get()
{
    // Never destroyed: records may come back while the process ends.
    static auto* pool = new ObjectPool<PlayerMovedRecord>(kCapacity, kLimit, nullptr, nullptr);
    return *pool;
}
