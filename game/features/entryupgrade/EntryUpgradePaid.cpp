// EntryUpgradeMgr: the priced upgrade with its confirmation, the team power around an upgrade of
// an assigned entry, and closing window 32.
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/PacketCodec.h"
#include "game/features/entryupgrade/EntryUpgradeMgr.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/kits/tween/Tween.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

namespace
{
// Holder indices 254 and 255 both mean that no member holds the entry. The test is "less than", so
// 253 still counts as assigned.
constexpr uint8_t kUnassigned = 254;

// A free function, because the dialog's delegate is created with a null target. It looks the
// manager up again when the dialog answers.
void ConfirmPaidUpgrade(System::Object*, int32_t)
{
    EntryUpgradeMgr::get_Instance()->PaidUpgrade();
}

bool IsAssigned(const TableEntryRecord* record)
{
    return record->get_HolderIndex() < kUnassigned;
}

// The event carries at most five button numbers and the count is not checked here, so a caller's
// list must stay within five.
void SetButtons(std::initializer_list<uint8_t> buttons, bool interactable)
{
    RefineChange change{RefineChange::Kind::Buttons, 0, 0, interactable};
    for (uint8_t button : buttons)
        change.buttons[change.count++] = button;
    EntryUpgradeMgr::get_Instance()->Changes().Fire(change);
}

void ShowLabel(uint32_t textId)
{
    EntryUpgradeMgr::get_Instance()->Changes().Fire(RefineChange{RefineChange::Kind::Label, 0, textId});
}
} // namespace

void EntryUpgradeMgr::AskPaidUpgrade()
{
    const int32_t cost = PaidActionMgr::get_Instance()->GetCostAmount(GetActionId());
    System::String* text = System::StringFormatter::Format(TextUtil::GetText(kPaidCostText), {Runtime::Box<int32_t>(cost)});
    auto* confirm = static_cast<DialogCallback*>(
        System::Delegate::Of<&ConfirmPaidUpgrade>(Runtime::ClassOf<DialogCallback>(), nullptr));
    System::String* empty = TextUtil::GetEmptyText();
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(kPaidTitleText), text, nullptr, 0, nullptr, 0,
                                                     empty, confirm, 0, empty, kPaidDialogStyle);
}

// The inputs are locked before the request goes out, so the same upgrade cannot be started twice
// from the window. In repeat mode button 1 stays as it is and the label changes instead; otherwise
// button 1 is switched off too.
void EntryUpgradeMgr::PaidUpgrade()
{
    paidMode = true;
    SetButtons({3, 4, 5}, false);
    if (repeatMode == 1)
    {
        repeating = true;
        ShowLabel(kRepeatLabelText);
    }
    else
        SetButtons({1}, false);
    SetButtons({2}, false);
    // Without a matching slot this is the empty record rather than null, so the reads below need
    // no check.
    const TableEntryRecord* selected = GetSelected();
    // The body is the id (16 bits), the slot (16 bits) and one flag byte, in that order. It must
    // be detached before PerformWithData below picks it up through GetDetached.
    PacketCodec::WriteUInt16(selected->get_Id());
    PacketCodec::WriteUInt16(selected->get_SlotId());
    PacketCodec::WriteByte(sendFlag ? 1 : 0);
    PacketCodec::DetachBody();
    auto* done = static_cast<ActionCallback*>(
        System::Delegate::Of<&EntryUpgradeMgr::OnPaidUpgradeDone>(Runtime::ClassOf<ActionCallback>(), this));
    PaidActionMgr::get_Instance()->PerformWithData(GetActionId(), PacketCodec::GetDetached(), done, 0);
}

void EntryUpgradeMgr::OnPaidUpgradeDone(bool ok, int32_t)
{
    // A success is followed by the server's messages.
    if (ok)
        return;
    repeating = false;
    ShowLabel(kIdleLabelText);
    SetButtons({static_cast<uint8_t>(repeatMode == 1 ? 2 : 1)}, true);
    SetButtons({3, 4, 5}, true);
}

// The recomputation has to stand between the two readings, because the first must still see the
// old power. For an unassigned entry both values stay as the last snapshot left them, which is why
// ShowPowerChange repeats the same test.
void EntryUpgradeMgr::SnapshotPower()
{
    const TableEntryRecord* selected = GetSelected();
    if (!IsAssigned(selected))
        return;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    powerBefore = player->GetFormationPower();
    player->RefreshUnit(selected->get_HolderIndex());
    powerAfter = player->GetFormationPower();
}

void EntryUpgradeMgr::ShowPowerChange()
{
    if (!IsAssigned(GetSelected()))
        return;
    FloatTextMgr::get_Instance()->ShowValueChange(powerBefore, powerAfter);
    FloatTextMgr::OpenWindow9();
}

// The flag is cleared even when no window listens to the event.
void EntryUpgradeMgr::ResetWindow32()
{
    needsSecondCost = false;
    changes.Fire(RefineChange{RefineChange::Kind::Reset});
}

void EntryUpgradeMgr::Close()
{
    // In the order 58, 59, 22, 21.
    for (int32_t role : {0, 1, 3, 2})
    {
        if (effectHandles[role] != 0 && s_EffectStopper != nullptr)
            s_EffectStopper(effectHandles[role]);
        // The handle is forgotten even when no stopper is installed, so a second Close finds
        // nothing to stop.
        effectHandles[role] = 0;
    }
    // A killed tween does not run its completion callback. The window's own end of the display is
    // therefore missing, and the ResultEnd event further down takes its place.
    if (runningTween != nullptr)
        runningTween->Kill(false);
    runningTween = nullptr;
    if (IsRefineWindowShown())
        ResetWindow32();
    if (effectShown)
    {
        changes.Fire(RefineChange{RefineChange::Kind::ResultEnd});
        effectShown = false;
    }
}
