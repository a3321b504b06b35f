#include "game/world/scene/SceneActorMgr.h"

#include "game/world/scene/SceneActor.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

#include <cmath>

System::Collections::Generic::Dictionary<uint32_t, SceneActor*>* SceneActorMgr::Actors()
{
    if (actors == nullptr)
        actors = Runtime::New<System::Collections::Generic::Dictionary<uint32_t, SceneActor*>>();
    return actors;
}

bool SceneActorMgr::KeepActor(SceneActor* actor)
{
    if (actor == nullptr || ContainsActor(static_cast<uint32_t>(actor->GetId())))
        return false;
    Actors()->Add(static_cast<uint32_t>(actor->GetId()), actor);
    return true;
}

SceneActor* SceneActorMgr::GetActor(uint32_t id)
{
    SceneActor* actor = nullptr;
    Actors()->TryGetValue(id, actor);
    return actor;
}

bool SceneActorMgr::ContainsActor(uint32_t id)
{
    return Actors()->ContainsKey(id);
}

int32_t SceneActorMgr::GetActorCount()
{
    return Actors()->GetCount();
}

bool SceneActorMgr::RemoveActor(uint32_t id)
{
    SceneActor* actor = GetActor(id);
    if (actor == nullptr)
        return false;
    if (mainActor == actor)
        mainActor = nullptr;
    actor->Dispose();
    Actors()->Remove(id);
    return true;
}

bool SceneActorMgr::MoveActor(uint32_t id, bool approach, float bonusPercent, bool direct, float x, float z)
{
    SceneActor* actor = GetActor(id);
    if (actor == nullptr || !std::isfinite(x) || !std::isfinite(z) || !std::isfinite(bonusPercent))
        return false;
    actor->SetSpeedBonus(bonusPercent);
    actor->MoveTo(approach, direct, x, z);
    return true;
}

bool SceneActorMgr::PlaceActor(uint32_t id, uint32_t facing, int32_t mode, float x, float z)
{
    SceneActor* actor = GetActor(id);
    if (actor == nullptr || !std::isfinite(x) || !std::isfinite(z))
        return false;
    actor->PlaceAt(facing, mode, GetMainActor() == actor, x, z);
    return true;
}
