#include "game/world/startup/EntryUpgradeEffectPlayer.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/features/entryupgrade/EntryUpgradeMgr.h"
#include "game/features/entryupgrade/ItemRefineWindow.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/System/Delegate.h"

#include <vector>

namespace
{
constexpr float kSecondFormSpeed = 2.0f;

// An effect the player started and whose end is not reported yet.
struct RunningUpgradeEffect
{
    uint32_t handle;
    int32_t effect;
    EntryUpgradeMgr::EffectDone done;
};

std::vector<RunningUpgradeEffect>& RunningUpgradeEffects()
{
    static std::vector<RunningUpgradeEffect> running;
    return running;
}

NuvraEngine::Transform* UpgradeEffectParent()
{
    ItemRefineWindow* window = EntryUpgradeMgr::GetWindow32();
    if (NuvraEngine::Object::op_Implicit(window) && NuvraEngine::Object::op_Implicit(window->GetEffectAnchor()))
        return window->GetEffectAnchor()->get_transform();
    SceneActor* actor = SceneActorMgr::FindMainActor();
    return actor != nullptr ? actor->GetBodyTransform() : nullptr;
}

void OnUpgradeEffectEnded(FxHandle* fx)
{
    std::vector<RunningUpgradeEffect>& running = RunningUpgradeEffects();
    for (size_t i = 0; i < running.size(); ++i)
    {
        if (Runtime::GCHandle::GetTarget(running[i].handle) != fx)
            continue;
        const RunningUpgradeEffect ended = running[i];
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        Runtime::GCHandle::Free(ended.handle);
        ended.done(ended.effect, fx->IsStopped());
        return;
    }
}

int32_t PlayUpgradeEffect(int32_t effect, bool secondForm, EntryUpgradeMgr::EffectDone done)
{
    auto* onEnded = static_cast<FxFinishedCallback*>(
        System::Delegate::Of<&OnUpgradeEffectEnded>(Runtime::ClassOf<FxFinishedCallback>(), nullptr));
    NuvraEngine::Transform* parent = UpgradeEffectParent();
    FxHandle* fx = secondForm ? SceneFx::PlayEffectTimed(0, static_cast<uint16_t>(effect), 0, false, parent, onEnded,
                                                         kSecondFormSpeed, 0.0f)
                              : SceneFx::PlayEffectFor(0, static_cast<uint16_t>(effect), 0, false, parent, onEnded);
    if (fx == nullptr)
    {
        // Nothing to wait for: it ends at once.
        done(effect, false);
        return 0;
    }
    const uint32_t handle = Runtime::GCHandle::New(fx);
    RunningUpgradeEffects().push_back({handle, effect, done});
    return static_cast<int32_t>(handle);
}

void StopUpgradeEffect(int32_t handle)
{
    for (const RunningUpgradeEffect& running : RunningUpgradeEffects())
        if (running.handle == static_cast<uint32_t>(handle))
        {
            SceneFx::StopEffect(static_cast<FxHandle*>(Runtime::GCHandle::GetTarget(running.handle)));
            return;
        }
}
} // namespace

void InstallEntryUpgradeEffectPlayer()
{
    EntryUpgradeMgr::SetEffectPlayer(&PlayUpgradeEffect, &StopUpgradeEffect);
}
