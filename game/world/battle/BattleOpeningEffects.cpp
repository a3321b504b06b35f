/*
 * Plays an opening effect through the scene effects and reports its end to the delegate the caller
 * passed. Play creates a watch object holding that delegate and the effect's kind and id, and
 * binds its Ended method as the finish callback. Ended decides from the handle whether the effect
 * was really there and records a missing one in a list shared by all watches, which Play consults
 * first the next time.
 */
#include "game/world/battle/BattleOpeningEffects.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/ui/WindowBase.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/world/battle/BattleOpeningRoutine.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <string>
#include <vector>

namespace
{
// (kind << 16) | id of every opening effect the data does not hold.
std::vector<uint32_t>& MissingOpeningEffects()
{
    // Created on first use and shared for the life of the process; entries stay until
    // ForgetMissing clears them.
    static std::vector<uint32_t> missing;
    return missing;
}

uint32_t OpeningEffectKey(int32_t kind, uint16_t id)
{
    // Kind 2 with id 4036 gives 0x20FC4: the kind sits in the upper 16 bits and the id in the
    // lower, so one comparison covers both.
    return (static_cast<uint32_t>(kind & 0xFFFF) << 16) | id;
}
} // namespace

bool BattleOpeningEffectWatch::IsMissing(int32_t kind, uint16_t id)
{
    const uint32_t key = OpeningEffectKey(kind, id);
    for (uint32_t missing : MissingOpeningEffects())
        if (missing == key)
            return true;
    return false;
}

void BattleOpeningEffectWatch::ForgetMissing()
{
    MissingOpeningEffects().clear();
}

bool BattleOpeningEffectWatch::Play(int32_t kind, uint16_t id, int32_t layer, BattleOpeningEffectEnd* onEnd)
{
    // Returns before a watch exists, so onEnd is not run; on false the caller has to carry on by
    // itself.
    if (IsMissing(kind, id))
        return false;
    WindowBase* window = BattleMgr::HasInstance() ? BattleMgr::get_Instance()->GetBattleWindow() : nullptr;
    // Without a live battle window the parent stays null and the effect is played unparented.
    NuvraEngine::Transform* parent = NuvraEngine::Object::op_Implicit(window) ? window->get_transform() : nullptr;
    // One watch per play: the finish callback receives only the handle, so the kind and id needed
    // for the key must travel with the watch.
    auto* watch = Runtime::New<BattleOpeningEffectWatch>();
    watch->onEnd = onEnd;
    watch->kind = kind;
    watch->id = id;
    auto* finished = static_cast<FxFinishedCallback*>(
        System::Delegate::Of<&BattleOpeningEffectWatch::Ended>(Runtime::ClassOf<FxFinishedCallback>(), watch));
    return SceneFx::PlayEffectFor(kind, id, layer, false, parent, finished) != nullptr;
}

// The second IsMissing check matters when the same effect was started twice before the first one
// ended: only the first end adds the key and logs.
void BattleOpeningEffectWatch::Ended(FxHandle* fx)
{
    // A shown effect has an instance (a placeholder one when effects are hidden).
    if (fx != nullptr && fx->Instance == nullptr && !fx->Placeholder && !IsMissing(kind, id))
    {
        MissingOpeningEffects().push_back(OpeningEffectKey(kind, id));
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8(("Battle opening: effect " + std::to_string(kind) + "/" +
                                                                std::to_string(id) + " is not in the data; going on without it")
                                                                   .c_str()));
    }
    // Runs for a missing effect too, because the opening routine waits for this call to clear its
    // busy flag.
    if (onEnd != nullptr)
        onEnd->Invoke();
}

void BattleOpeningEffectWatch::RegisterClass(Runtime::ClassBuilder<BattleOpeningEffectWatch>& builder)
{
    builder.Field("onEnd", &BattleOpeningEffectWatch::onEnd);
    builder.Field("kind", &BattleOpeningEffectWatch::kind);
    builder.Field("id", &BattleOpeningEffectWatch::id);
}
