// EntryUpgradeMgr: the result effects after an upgrade and the repeat that follows them.
#include "game/features/entryupgrade/EntryUpgradeMgr.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/features/inventory/PlayerRowHandlers.h"
#include "game/features/paid/PurchaseOfferMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/RewardPromptUtil.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
// The position in this array is also the index into effectHandles, so the order fixes which slot
// an effect's handle uses.
constexpr int32_t kEffectRoles[4] = {EntryUpgradeMgr::kEffectStart, EntryUpgradeMgr::kEffectResult,
                                     EntryUpgradeMgr::kEffectSuccess, EntryUpgradeMgr::kEffectOther};

// Returns -1 for an effect outside the four; callers have to test for it before indexing
// effectHandles.
int32_t RoleOfEffect(int32_t effect)
{
    for (int32_t i = 0; i < 4; ++i)
        if (kEffectRoles[i] == effect)
            return i;
    return -1;
}

// A plain function that fits the effect player's callback. It looks up the instance when the
// effect ends, so the player needs no pointer to it.
void ForwardEffectDone(int32_t effect, bool stopped)
{
    EntryUpgradeMgr::get_Instance()->OnEffectDone(effect, stopped);
}

void ShowResult(uint8_t code)
{
    EntryUpgradeMgr::get_Instance()->Changes().Fire(RefineChange{RefineChange::Kind::Result, code});
}
} // namespace

// 0 stands both for an unknown effect and for one that ended at once because no player was set.
int32_t EntryUpgradeMgr::GetEffectHandle(int32_t effect) const
{
    const int32_t role = RoleOfEffect(effect);
    return role < 0 ? 0 : effectHandles[role];
}

// An unknown effect is dropped without calling OnEffectDone, so nothing follows it.
void EntryUpgradeMgr::PlayEffect(int32_t effect)
{
    const int32_t role = RoleOfEffect(effect);
    if (role < 0)
        return;
    // Without a player the whole chain of effects runs inside this call, each step calling the
    // next, until FinishEffects.
    if (s_EffectPlayer == nullptr)
    {
        // Nothing shows the effect: it ends at once.
        effectHandles[role] = 0;
        OnEffectDone(effect, false);
        return;
    }
    effectHandles[role] = s_EffectPlayer(effect, repeatMode == 1, &ForwardEffectDone);
}

// Starts the chain only for a single result; none or several play nothing. In repeat mode the
// start and result effects are skipped, so each round goes straight to its ending.
void EntryUpgradeMgr::PlayResultEffects()
{
    if (results->GetCount() != 1)
        return;
    if (repeatMode == 1)
    {
        if (IsRefineWindowShown())
            ShowResult(ResultCode());
        PlayEndingEffect();
        return;
    }
    PlayEffect(kEffectStart);
}

// Moves the chain on: start, then result, then the success or other ending, then FinishEffects. A
// stopped effect breaks the chain there, so a repeat does not go on after it.
void EntryUpgradeMgr::OnEffectDone(int32_t effect, bool stopped)
{
    if (stopped)
        return;
    if (effect == kEffectStart)
    {
        // Checked again because the window may have closed while the start effect was playing.
        if (!IsRefineWindowShown())
            return;
        ShowResult(ResultCode());
        PlayEffect(kEffectResult);
    }
    else if (effect == kEffectResult)
        PlayEndingEffect();
    else if (effect == kEffectSuccess || effect == kEffectOther)
        FinishEffects();
}

// When FinishResults gives 0, for no results or a mix, no effect plays and FinishEffects is not
// reached from here.
void EntryUpgradeMgr::PlayEndingEffect()
{
    if (!IsRefineWindowShown())
        return;
    const int32_t ending = FinishResults();
    if (ending != 0)
        PlayEffect(ending);
}

// Last step of the chain, and where a repeat starts its next round. Sending leads to a new result
// message and row change, which play the effects again and return here.
void EntryUpgradeMgr::FinishEffects()
{
    ShowPowerChange();
    if (repeatMode != 1)
    {
        changes.Fire(RefineChange{RefineChange::Kind::Buttons, 0, 0, true, 5, {2, 1, 3, 4, 5}});
        return;
    }
    // The second cost is tested before each new round; when it falls short, the repeat state is
    // cleared so that no request goes out.
    if (needsSecondCost && !CanPaySecondCost())
    {
        RewardPromptUtil::ShowNotEnoughResource(kShortageKind, 0);
        repeating = false;
        paidMode = false;
        ResetWindow32();
        return;
    }
    // OnUpgradeResultMessage clears this flag on a result other than 1, which keeps a refused
    // upgrade from being sent again.
    if (!repeating)
        return;
    if (paidMode)
        PaidUpgrade();
    else
        SendUpgrade();
}

// Result 5 gives "The upgrade was refused (5).". Codes not listed return null, which the caller
// takes as nothing to show.
System::String* EntryUpgradeMgr::RefusedText(uint8_t result)
{
    switch (result)
    {
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
    case 10:
        return System::String::NewUtf8(("The upgrade was refused (" + std::to_string(result) + ").").c_str());
    default:
        return nullptr;
    }
}

void EntryUpgradeMgr::OnUpgradeResultMessage(Packet& packet)
{
    PacketReader& body = packet.body;
    const uint8_t result = PacketCodec::ReadByte(body);
    EntryUpgradeMgr* upgrade = get_Instance();
    // Done before the switch so that every refusal ends the repeat, including codes that show no
    // message.
    if (result != 1)
    {
        upgrade->repeating = false;
        upgrade->paidMode = false;
        upgrade->ResetWindow32();
    }
    switch (result)
    {
    case 1:
    {
        // At most the codes the body holds.
        int32_t count = PacketCodec::ReadByte(body);
        // A stated count of 5 with 3 bytes left reads 3 codes, so the loop cannot run past the
        // body.
        if (count > body.Remaining())
            count = body.Remaining();
        auto* codes = Runtime::New<System::Collections::Generic::List<uint8_t>>();
        for (int32_t i = 0; i < count; ++i)
            codes->Add(PacketCodec::ReadByte(body));
        // With the window hidden the codes are dropped and the earlier results stay in place.
        if (IsRefineWindowShown())
            upgrade->SetResults(codes);
        break;
    }
    case 6:
        ShowNotEnough(result, kShortageKind);
        break;
    case 11:
        ShowNotEnough(result, kMissingCurrencyKind);
        break;
    default:
        if (System::String* text = RefusedText(result))
            PromptMgr::get_Instance()->ShowMessage(kTipStyle, text);
        break;
    }
}

// The row change, not the result message, starts the effects. They use the codes SetResults stored
// last, so the message has to be handled first for its own codes to be shown.
void EntryUpgradeMgr::OnRowChange(PlayerRowHandlers::RowChange change, uint16_t, uint16_t kind)
{
    if (change != PlayerRowHandlers::RowChange::Notified || kind != kUpgradeFieldKind)
        return;
    EntryUpgradeMgr* upgrade = get_Instance();
    // Comes first because, without an effect player, the call below can run through to
    // ShowPowerChange before it returns.
    upgrade->SnapshotPower();
    if (IsRefineWindowShown())
        upgrade->PlayResultEffects();
}

// Both callbacks are static and fetch the instance when they run.
void EntryUpgradeMgr::RegisterHandlers()
{
    NetClient::RegisterHandler(kGroup, kUpgradeSubtype, &OnUpgradeResultMessage);
    PlayerRowHandlers::AddRowListener(&OnRowChange);
}
