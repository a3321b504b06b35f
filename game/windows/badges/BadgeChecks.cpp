/*
 * Computes badge results from player variables, a feature bit and the character slots. The
 * variable checks work in two steps: Check parks the callback and sends a request, then OnReply
 * sets result and reports it. Until the reply comes, GetResult gives the earlier answer.
 * BadgeCheck19000 needs no request and reports within Check.
 */
#include "game/windows/badges/BadgeChecks.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/windows/characterslots/CharacterSlotMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Delegate.h"

void BadgeCheck13000_73::Check(BadgeCheckCallback* callback)
{
    // Stored before the request goes out, so that OnReply finds it however soon it runs. There is
    // one slot, and a further Check replaces its content.
    pendingCallback = callback;
    auto* reply = static_cast<ShortVarCallback*>(
        System::Delegate::Of<&BadgeCheck13000_73::OnReply>(Runtime::ClassOf<ShortVarCallback>(), this));
    PlayerVarMgr::get_Instance()->RequestOneOf4_114(kVariable, reply);
}

void BadgeCheck13000_73::OnReply(bool ok, ShortVarEntries* entries)
{
    ShortVarEntry entry{};
    // A failed request, null entries or a missing variable gives false instead of keeping the last
    // result.
    result = ok && entries != nullptr && entries->TryGetValue(kVariable, entry) && entry.value > 0;
    BadgeCheckCallback* callback = pendingCallback;
    // Emptied before the call, so a callback that starts another Check keeps the callback it has
    // just parked.
    pendingCallback = nullptr;
    if (callback != nullptr)
        callback->Invoke(result);
}

void BadgeCheck13000_73::RegisterClass(Runtime::ClassBuilder<BadgeCheck13000_73>& builder)
{
    builder.Field("pendingCallback", &BadgeCheck13000_73::pendingCallback);
}

void PairGoalBadgeCheck::Check(BadgeCheckCallback* callback)
{
    pendingCallback = callback;
    auto* reply = static_cast<PairVarCallback*>(
        System::Delegate::Of<&PairGoalBadgeCheck::OnReply>(Runtime::ClassOf<PairVarCallback>(), this));
    PlayerVarMgr::get_Instance()->RequestOneOf4_106(variable, reply);
}

void PairGoalBadgeCheck::OnReply(bool ok, PairVarEntries* entries)
{
    // Tested when the reply arrives, not when it is requested; a block outweighs the values, and
    // the callback still hears false.
    if (IsBlocked())
        result = false;
    else
    {
        PairVarEntry entry{};
        // True while the first value is below the second: 3 and 5 give true, 5 and 5 give false.
        result = ok && entries != nullptr && entries->TryGetValue(variable, entry) && entry.first < entry.second;
    }
    BadgeCheckCallback* callback = pendingCallback;
    pendingCallback = nullptr;
    if (callback != nullptr)
        callback->Invoke(result);
}

void PairGoalBadgeCheck::RegisterClass(Runtime::ClassBuilder<PairGoalBadgeCheck>& builder)
{
    builder.Field("variable", &PairGoalBadgeCheck::variable);
    builder.Field("pendingCallback", &PairGoalBadgeCheck::pendingCallback);
}

bool BadgeCheck12000_16::IsBlocked() const
{
    // Feature 28 closed: its bit of the player's feature-open bits is clear.
    return !PlayerDataMgr::IsBitSet(PlayerDataMgr::get_Instance()->GetFeatureFlags(), kGateFeature);
}

void BadgeCheck19000::Check(BadgeCheckCallback* callback)
{
    // Must be set before the base call, which reports whatever result holds at that moment.
    result = CharacterSlotMgr::get_Instance()->AnyWaiting();
    BadgeCheck::Check(callback);
}
