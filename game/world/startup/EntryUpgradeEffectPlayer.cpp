/*
 * Plays scene effects for several upgrade windows and tells each caller once when its effect ends.
 * A play function starts the effect with a shared end callback and hands the result to
 * TrackWindowEffect, which lists a GC handle beside the caller's completion function. The end
 * callback finds the entry by comparing objects, removes it and reports; stopping only asks
 * SceneFx to stop and leaves the entry to that callback. The talent effect bypasses the list.
 */
#include "game/world/startup/EntryUpgradeEffectPlayer.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/features/entryupgrade/EntryUpgradeMgr.h"
#include "game/features/crafting/views/ItemAdvanceWindow.h"
#include "game/features/entryupgrade/views/ItemRefineWindow.h"
#include "game/features/entrytraining/views/UnitRefineWindow.h"
#include "game/features/entries/views/UnitUpgradeWindow.h"
#include "game/features/talents/views/TalentTreeWindow.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/System/Delegate.h"

#include <functional>
#include <utility>
#include <vector>

namespace
{
constexpr float kSecondFormSpeed = 2.0f;

// An effect a window's player started and whose end is not reported yet.
struct RunningWindowEffect
{
    // Owned by the list entry and freed when the end is reported; the same number, cast to
    // int32_t, is what the caller later passes to stop the effect.
    uint32_t handle;
    std::function<void(bool stopped)> done;
};

std::vector<RunningWindowEffect>& RunningWindowEffects()
{
    static std::vector<RunningWindowEffect> running;
    return running;
}

// The delegate carries no target, so the entry is found by checking which handle refers to fx. An
// effect that is not in the list is ignored.
void OnWindowEffectEnded(FxHandle* fx)
{
    std::vector<RunningWindowEffect>& running = RunningWindowEffects();
    for (size_t i = 0; i < running.size(); ++i)
    {
        if (Runtime::GCHandle::GetTarget(running[i].handle) != fx)
            continue;
        // Copied because erase destroys the entry along with its completion function. The entry is
        // removed and its handle freed before done runs, since done may start another effect and
        // so change this list.
        const RunningWindowEffect ended = running[i];
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        Runtime::GCHandle::Free(ended.handle);
        ended.done(fx->IsStopped());
        return;
    }
}

FxFinishedCallback* WindowEffectEnd()
{
    return static_cast<FxFinishedCallback*>(
        System::Delegate::Of<&OnWindowEffectEnded>(Runtime::ClassOf<FxFinishedCallback>(), nullptr));
}

// Keeps the started effect until its end; one that did not start ends at once.
int32_t TrackWindowEffect(FxHandle* fx, std::function<void(bool stopped)> done)
{
    // The completion runs before this function returns, so the caller hears of the end before it
    // receives the 0. Nothing is listed for it, and a later stop with 0 matches no entry made
    // here.
    if (fx == nullptr)
    {
        // Nothing to wait for.
        done(false);
        return 0;
    }
    const uint32_t handle = Runtime::GCHandle::New(fx);
    RunningWindowEffects().push_back({handle, std::move(done)});
    return static_cast<int32_t>(handle);
}

void StopWindowEffect(int32_t handle)
{
    for (const RunningWindowEffect& running : RunningWindowEffects())
        if (running.handle == static_cast<uint32_t>(handle))
        {
            // The entry stays listed, so the completion function still runs from the end callback.
            // Returning straight after keeps the loop from walking a list which that callback may
            // have changed.
            SceneFx::StopEffect(static_cast<FxHandle*>(Runtime::GCHandle::GetTarget(running.handle)));
            return;
        }
}

// Looked up anew for each effect, so the parent follows whether the window is live at that moment.
// A null result is passed on to SceneFx as it is.
NuvraEngine::Transform* UpgradeEffectParent()
{
    ItemRefineWindow* window = ItemRefineWindow::Find();
    if (NuvraEngine::Object::op_Implicit(window) && NuvraEngine::Object::op_Implicit(window->GetEffectAnchor()))
        return window->GetEffectAnchor()->get_transform();
    SceneActor* actor = SceneActorMgr::FindMainActor();
    return actor != nullptr ? actor->GetBodyTransform() : nullptr;
}

int32_t PlayUpgradeEffect(int32_t effect, bool secondForm, EntryUpgradeMgr::EffectDone done)
{
    NuvraEngine::Transform* parent = UpgradeEffectParent();
    FxHandle* fx = secondForm ? SceneFx::PlayEffectTimed(0, static_cast<uint16_t>(effect), 0, false, parent,
                                                         WindowEffectEnd(), kSecondFormSpeed, 0.0f)
                              : SceneFx::PlayEffectFor(0, static_cast<uint16_t>(effect), 0, false, parent, WindowEffectEnd());
    // The tracker's completion takes only the stopped flag, so the effect number is captured here
    // to give done both values.
    return TrackWindowEffect(fx, [effect, done](bool stopped) { done(effect, stopped); });
}

int32_t PlayAdvanceEffect(int32_t effect, NuvraEngine::Transform* at, ItemAdvanceWindow::EffectDone done)
{
    FxHandle* fx = SceneFx::PlayEffectFor(0, static_cast<uint16_t>(effect), 0, false, at, WindowEffectEnd());
    return TrackWindowEffect(fx, [done](bool stopped) { done(stopped); });
}

int32_t PlayRefineEffect(int32_t effect, NuvraEngine::Transform* at, UnitRefineWindow::EffectDone done)
{
    FxHandle* fx = SceneFx::PlayEffectFor(0, static_cast<uint16_t>(effect), 0, false, at, WindowEffectEnd());
    return TrackWindowEffect(fx, [done](bool stopped) { done(stopped); });
}

int32_t PlayUnitUpgradeEffect(int32_t effect, NuvraEngine::Transform* at, UnitUpgradeWindow::EffectDone done)
{
    FxHandle* fx = SceneFx::PlayEffectFor(0, static_cast<uint16_t>(effect), 0, false, at, WindowEffectEnd());
    return TrackWindowEffect(fx, [done](bool stopped) { done(stopped); });
}

// Window 33's learn effect is not followed to its end.
void PlayTalentEffect(int32_t effect, NuvraEngine::Transform* parent)
{
    SceneFx::PlayEffect(0, static_cast<uint16_t>(effect), false, parent);
}
} // namespace

void InstallEntryUpgradeEffectPlayer()
{
    EntryUpgradeMgr::SetEffectPlayer(&PlayUpgradeEffect, &StopWindowEffect);
}

void InstallItemAdvanceEffectPlayer()
{
    ItemAdvanceWindow::SetEffectPlayer(&PlayAdvanceEffect, &StopWindowEffect);
}

void InstallUnitRefineEffectPlayer()
{
    UnitRefineWindow::SetEffectPlayer(&PlayRefineEffect);
}

void InstallUnitUpgradeEffectPlayer()
{
    UnitUpgradeWindow::SetEffectPlayer(&PlayUnitUpgradeEffect);
}

void InstallTalentEffectPlayer()
{
    TalentTreeWindow::SetEffectPlayer(&PlayTalentEffect);
}
