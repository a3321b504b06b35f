#include "game/world/scene/WorldCellTemplates.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/scripting/api/physics/Physics.h"
#include "game/lib/generic/ObjectPool.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/windows/events/GameEventHub.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <string>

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

NuvraEngine::GameObject* WorldCellFx::Create()
{
    auto* object = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(kObjectName));
    object->AddComponent<WorldCellFx>();
    NuvraEngine::Object::DontDestroyOnLoad(object);
    object->SetActive(false);
    return object;
}

int32_t WorldCellFx::ParseEffectId(System::String* name)
{
    if (name == nullptr)
        return -1;
    const std::string text = System::String::ToUtf8(name);
    const std::string prefix = kFxPrefix;
    if (text.size() <= prefix.size() || text.compare(0, prefix.size(), prefix) != 0)
        return -1;
    int32_t value = 0;
    for (size_t i = prefix.size(); i < text.size(); ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
        if (value > 0xFFFF)
            return -1;
    }
    return value;
}

void WorldCellFx::ResetTransform()
{
    NuvraEngine::Transform* transform = get_CachedTransform();
    transform->set_localPosition(Vector3{0, 0, 0});
    transform->set_localRotation(NuvraEngine::Quaternion::Euler(0, 0, 0));
    transform->set_localScale(Vector3{1, 1, 1});
}

bool WorldCellFx::Play(System::String* name, float px, float py, float pz, float ex, float ey, float ez, float sx, float sy,
                       float sz)
{
    ResetTransform();
    const int32_t id = ParseEffectId(name);
    if (id < 0)
        return false;
    effect = SceneFx::PlayEffectPlaced(kEffectKind, static_cast<uint16_t>(id), true, get_CachedTransform(), true,
                                       Vector3{px, py, pz}, Vector3{ex, ey, ez}, Vector3{sx, sy, sz});
    return effect != nullptr;
}

void WorldCellFx::Reset()
{
    if (effect != nullptr)
    {
        SceneFx::StopEffect(effect);
        effect = nullptr;
    }
    ResetTransform();
}

void WorldCellFx::RegisterClass(Runtime::ClassBuilder<WorldCellFx>& builder)
{
    builder.Field("effect", &WorldCellFx::effect);
}

ObjectPool<PlayerMovedRecord>& SharedRecordPool::Get()
{
    // Never destroyed: records may come back while the process ends.
    static auto* pool = new ObjectPool<PlayerMovedRecord>(kCapacity, kLimit, nullptr, nullptr);
    return *pool;
}
