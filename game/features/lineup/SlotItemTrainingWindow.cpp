/*
 * Runs the training slots: it reads their state from the server, counts the remaining time down,
 * and handles picking, starting, speeding up and collecting. Owner and item of a slot are kept in
 * LineupMgr, while bonuses, option, state and time are kept in the window's views. Status and
 * collect replies name no slot, so LineupMgr's selected slot links a reply to its request and has
 * to be set before sending. For that reason the slots are read one after another: status query,
 * status reply, timer request, timer reply, next slot.
 */
#include "game/features/lineup/SlotItemTrainingWindow.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/LineupRows.h"
#include "game/data/tables/LineupTables.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/lineup/SlotItemPickWindow.h"
#include "game/features/featurestate/FeatureStateMgr.h"
#include "game/features/lineup/SlotItemStageUpWindow.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/RewardPromptUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

#include <iterator>

namespace
{
// Starts and cancels the repeating call by name, so it must equal the name under which
// RegisterClass registers the method.
constexpr const char* kCountdownTick = "TickCountdown";
// A DateTime tick is 100 nanoseconds.
constexpr int64_t kTrainingTicksPerSecond = 10000000;
constexpr int64_t kSecondsPerDay = 86400;

void TrainingTip(uint32_t text)
{
    PromptMgr::get_Instance()->ShowMessage(SlotItemTrainingWindow::kMessageStyle, TextUtil::GetText(text));
}

PlayerRow OwnerRow(uint8_t owner)
{
    return PlayerDataMgr::get_Instance()->GetUnitRow(owner);
}

// The owner's unit marked training (2) or not (0); the busy byte is the row's state byte.
void MarkOwner(uint8_t owner, uint8_t state)
{
    if (owner != SlotItemTrainingWindow::kNoOwner)
        PlayerDataMgr::get_Instance()->SetInFormation(owner, state);
}
} // namespace

System::String* SlotItemTrainingWindow::GetWindowName()
{
    return System::String::NewUtf8(kName);
}

float SlotItemTrainingWindow::KindBonus(int32_t kind)
{
    static constexpr float kBonus[] = {0.02f, 0.06f, 0.02f, 0.0f, 0.06f, 0.04f, 0.08f, 0.08f, 0.10f, 0.10f, 0.04f, 0.0f};
    // A kind outside the table earns no bonus.
    return kind >= 0 && kind < static_cast<int32_t>(std::size(kBonus)) ? kBonus[kind] : 0.0f;
}

// bonusA counts in parts of 40000 and bonusB in whole units. For kind 1, bonusA 8000 and bonusB 0
// the rate is 0.2 + 1 + 0.06 = 1.26. The bonuses are both floats and B comes before A, so swapped
// arguments would still compile.
float SlotItemTrainingWindow::ComputeRate(const EntryRecord& record, float bonusB, float bonusA)
{
    // Read as signed: a stored 255 becomes -1 and falls outside the bonus table.
    const float kindBonus = KindBonus(static_cast<int8_t>(record.kind));
    return bonusB + ((bonusA / 40000.0f + 1.0f) + kindBonus);
}

float SlotItemTrainingWindow::CollectMultiplier(uint8_t code)
{
    switch (code)
    {
    case 1:
        return 1.2f;
    case 2:
        return 1.5f;
    case 3:
        return 2.0f;
    default:
        return 1.0f;
    }
}

// The fraction is cut off, not rounded: code 2, rate 1.25 and base 101 give 1.5 * 126.25 =
// 189.375, so 189.
int32_t SlotItemTrainingWindow::CollectGain(uint8_t code, float rate, int32_t base)
{
    const float product = rate * static_cast<float>(base);
    return static_cast<int32_t>(CollectMultiplier(code) * product);
}

// Queries the server only when the slots are not loaded; otherwise it recomputes the selected
// slot's rate and lets the countdown go on.
void SlotItemTrainingWindow::OnShow(System::ArrayOf<int32_t>*)
{
    LineupMgr* lineups = LineupMgr::get_Instance();
    lineups->BuildCandidates();
    ShowTrainingPanel(false, panelSlot);
    firstShow = false;
    if (lineups->GetSlotsLoaded())
    {
        RefreshSlot(lineups->GetSelectedSlot());
        countdownRunning = true;
        return;
    }
    LoadSlots();
}

// Takes the same path as OnShow but leaves the candidate list alone. Hiding the window changes
// nothing here.
void SlotItemTrainingWindow::OnVisible(bool visible)
{
    if (!visible)
        return;
    firstShow = false;
    ShowTrainingPanel(false, panelSlot);
    LineupMgr* lineups = LineupMgr::get_Instance();
    if (lineups->GetSlotsLoaded())
    {
        RefreshSlot(lineups->GetSelectedSlot());
        countdownRunning = true;
        return;
    }
    LoadSlots();
}

// Starts a full round from empty records. The round carries itself on through the replies, so this
// returns long before the slots are filled.
void SlotItemTrainingWindow::LoadSlots()
{
    LineupMgr* lineups = LineupMgr::get_Instance();
    lineups->ClearItemSlots();
    for (TrainingSlotView& view : views)
    {
        // Stopped before the countdown is switched on, so a tick during the round does not count
        // down old times.
        view.running = false;
        view.secondsLeft = 0;
    }
    // While set, each timer reply moves on to the next slot.
    queryAll = 1;
    nextQuery = 0;
    QueryNextSlot();
    countdownRunning = true;
    // The first tick comes at once, then one each second.
    if (get_gameObject() != nullptr)
        InvokeRepeating(System::String::NewUtf8(kCountdownTick), 0.0f, 1.0f);
    // Set once the round has started, not when it ends, so showing the window again meanwhile does
    // not start a second one.
    lineups->SetSlotsLoaded(true);
}

void SlotItemTrainingWindow::OnClose()
{
    LineupMgr* lineups = LineupMgr::get_Instance();
    // Makes the next show load the slots again, which is needed because their records are cleared
    // below.
    lineups->SetSlotsLoaded(false);
    countdownRunning = false;
    if (get_gameObject() != nullptr)
        CancelInvoke(System::String::NewUtf8(kCountdownTick));
    lineups->ClearItemSlots();
    UIMgr::get_Instance()->BackToMain();
}

void SlotItemTrainingWindow::QueryNextSlot()
{
    if (nextQuery < kSlotCount)
        QuerySlot(nextQuery);
    else
        queryAll = 0;
}

// Sends the slot number counted from 1, so slot 0 goes out as 1.
void SlotItemTrainingWindow::QuerySlot(uint8_t slot)
{
    LineupMgr::get_Instance()->SetSelectedSlot(slot);
    PacketCodec::WriteByte(static_cast<uint8_t>(slot + 1));
    PacketCodec::WriteSByte(1);
    NetClient::Send(kGroup, kStatusSubtype, true);
}

// Stores the reply for the selected slot, then asks for that slot's end time, which decides
// between running, finished and empty.
void SlotItemTrainingWindow::OnSlotStatus(uint8_t owner, uint16_t itemRow, uint8_t bonusB, int32_t bonusA, uint8_t option)
{
    LineupMgr* lineups = LineupMgr::get_Instance();
    const uint8_t slot = lineups->GetSelectedSlot();
    ShowTrainingPanel(false, panelSlot);
    // A reply of zeros leaves both the slot record and the view as they were.
    if (owner != 0 || itemRow != 0 || bonusB != 0 || bonusA != 0 || option != 0)
    {
        // The record's state field holds the owner.
        lineups->SetItemSlotState(slot, owner);
        // The slot that held the item loses it; the views show no more than the slot records.
        lineups->AssignCandidateToSelectedSlot(itemRow);
        TrainingSlotView& view = views[slot];
        view.bonusA = bonusA;
        view.bonusB = bonusB;
        view.option = option;
        // Must be set before the timer reply arrives, as OnSlotTimer uses it to tell a finished
        // slot from an empty one.
        view.ownerPresent = owner != kNoOwner;
    }
    // Requested after a reply of zeros too; otherwise the round would stop at that slot.
    RequestSlotTimer(slot);
}

void SlotItemTrainingWindow::RequestSlotTimer(uint8_t slot)
{
    if (slot >= kSlotCount)
        return;
    // The callback's arguments do not say which slot was asked for, so each slot has a method of
    // its own.
    auto* callback = slot == 0 ? static_cast<DoubleVarCallback*>(System::Delegate::Of<&SlotItemTrainingWindow::OnSlot0Timer>(
                                     Runtime::ClassOf<DoubleVarCallback>(), this))
                               : static_cast<DoubleVarCallback*>(System::Delegate::Of<&SlotItemTrainingWindow::OnSlot1Timer>(
                                     Runtime::ClassOf<DoubleVarCallback>(), this));
    PlayerVarMgr::get_Instance()->RequestOneOf4_130(kTimerKeys[slot], callback);
}

void SlotItemTrainingWindow::OnSlot0Timer(bool, System::Collections::Generic::Dictionary<uint8_t, DoubleVarEntry>* timers)
{
    OnSlotTimer(0, timers);
}

void SlotItemTrainingWindow::OnSlot1Timer(bool, System::Collections::Generic::Dictionary<uint8_t, DoubleVarEntry>* timers)
{
    OnSlotTimer(1, timers);
}

// Turns the end time into the slot's state: 1 running, 2 finished with an owner present, 0 empty.
// If the reply lacks the slot's key, the view stays unchanged, but the round still goes on.
void SlotItemTrainingWindow::OnSlotTimer(uint8_t slot, System::Collections::Generic::Dictionary<uint8_t, DoubleVarEntry>* timers)
{
    if (slot >= kSlotCount)
        return;
    TrainingSlotView& view = views[slot];
    DoubleVarEntry timer{};
    // A stamp outside the calendar reads as no end time.
    if (timers != nullptr && timers->TryGetValue(kTimerKeys[slot], timer))
    {
        view.secondsLeft = 0;
        double remaining = 0;
        if (timer.value != 0.0 && System::DateTime::IsOADateInRange(timer.value))
        {
            // Measured against the server's clock, not the device's. A difference of 36000000000
            // ticks is 3600 seconds.
            const int64_t ticks = System::DateTime::FromOADate(timer.value).GetTicks() - DataMgr::get_Instance()->GetServerNow().GetTicks();
            remaining = static_cast<double>(ticks) / static_cast<double>(kTrainingTicksPerSecond);
        }
        // Anything below kTrainingSeconds, including the 0 of a missing stamp, counts as not
        // running.
        if (remaining >= kTrainingSeconds)
        {
            view.state = 1;
            view.secondsLeft = static_cast<int64_t>(remaining);
            view.running = true;
        }
        else
        {
            view.running = false;
            view.state = view.ownerPresent ? 2 : 0;
        }
    }
    RefreshSlot(slot);
    // A timer asked for by the countdown or outside a round must not advance nextQuery.
    if (queryAll != 0)
    {
        ++nextQuery;
        QueryNextSlot();
    }
}

void SlotItemTrainingWindow::TickCountdown()
{
    // The repeating call keeps firing while a picker is open; this flag is what pauses it.
    if (!countdownRunning)
        return;
    for (uint8_t slot = 0; slot < kSlotCount; ++slot)
    {
        TrainingSlotView& view = views[slot];
        if (!view.running)
            continue;
        --view.secondsLeft;
        // The clock shows hours, minutes and seconds: a whole day left reads as zero too.
        if (view.secondsLeft % kSecondsPerDay <= 0)
        {
            view.running = false;
            // The end of the count is not trusted as the result: the server's stamp is read again,
            // and OnSlotTimer sets the state.
            RequestSlotTimer(slot);
            return;
        }
    }
}

// Recomputes the rate for the slot's owner. Without an owner or a unit row, the rate of the last
// refresh stays.
void SlotItemTrainingWindow::RefreshSlot(uint8_t slot)
{
    if (slot >= kSlotCount)
        return;
    const ItemSlotRecord record = LineupMgr::get_Instance()->GetItemSlot(slot);
    if (record.state == kNoOwner)
        return;
    const PlayerRow row = OwnerRow(record.state);
    if (row.dataId == 0)
        return;
    const EntryRecord entry = LineupTables::get_Instance()->GetLinkedRecord(row.dataId);
    // Only the whole part is kept, 1.26 becoming 1; OnCollectResult therefore computes the rate
    // anew for the gain.
    rate = static_cast<int32_t>(ComputeRate(entry, views[slot].bonusB, static_cast<float>(views[slot].bonusA)));
}

// Counterpart of the pause that PickItem and PickOwner make before opening their windows.
void SlotItemTrainingWindow::ResumeAfterPick()
{
    RefreshSlot(LineupMgr::get_Instance()->GetSelectedSlot());
    countdownRunning = true;
}

void SlotItemTrainingWindow::OpenTrainingPanel(uint8_t slot)
{
    if (slot >= kSlotCount)
        return;
    LineupMgr::get_Instance()->SetSelectedSlot(slot);
    ShowTrainingPanel(true, slot);
    // Kept apart from the selected slot, which other requests may move; ChooseOption reads this
    // one.
    panelSlot = slot;
}

// Hiding only clears the flag. Showing also requests the price of each option, so the costs are
// renewed whenever the panel opens.
void SlotItemTrainingWindow::ShowTrainingPanel(bool show, uint8_t)
{
    panelShown = show;
    if (!show)
        return;
    auto* ids = System::ArrayOf<int32_t>::New(kOptionCount);
    for (int32_t i = 0; i < kOptionCount; ++i)
        ids->At(i) = kOptionActions[i];
    PaidActionMgr::get_Instance()->RequestMany(
        ids,
        static_cast<IdsCallback*>(System::Delegate::Of<&SlotItemTrainingWindow::OnOptionCosts>(Runtime::ClassOf<IdsCallback>(), this)),
        false, System::ArrayOf<uint16_t>::New(0));
}

void SlotItemTrainingWindow::OnOptionCosts(bool, System::ArrayOf<int32_t>* ids)
{
    if (ids == nullptr)
        return;
    for (int32_t i = 0; i < ids->GetLength() && i < kOptionCount; ++i)
        optionCosts[i] = static_cast<uint32_t>(PaidActionMgr::get_Instance()->GetCostAmount(ids->At(i)));
}

// Options count from 1, so option 1 uses index 0 of the costs and actions.
void SlotItemTrainingWindow::ChooseOption(int32_t option)
{
    if (option < 1 || option > kOptionCount)
        return;
    // An amount equal to the cost is enough.
    if (optionCosts[option - 1] > PlayerDataMgr::get_Instance()->GetResourceAmount(kOptionCostResource))
    {
        RewardPromptUtil::ShowNotEnoughResource(kOptionCostResource, 0);
        return;
    }
    const ItemSlotRecord record = LineupMgr::get_Instance()->GetItemSlot(panelSlot);
    // Owner, slot number and item row, in that order; the body is detached only after all three
    // are written.
    PacketCodec::WriteByte(record.state);
    PacketCodec::WriteByte(static_cast<uint8_t>(panelSlot + 1));
    PacketCodec::WriteUInt16(record.rosterIndex);
    PacketCodec::DetachBody();
    PaidActionMgr::get_Instance()->PerformWithData(
        kOptionActions[option - 1], PacketCodec::GetDetached(),
        static_cast<ActionCallback*>(System::Delegate::Of<&SlotItemTrainingWindow::OnActionDone>(Runtime::ClassOf<ActionCallback>(), this)),
        0);
}

// Shared by the training options and the speed-up, both of which select their slot beforehand.
void SlotItemTrainingWindow::OnActionDone(bool ok, int32_t action)
{
    ShowTrainingPanel(false, panelSlot);
    LineupMgr* lineups = LineupMgr::get_Instance();
    if (!ok)
    {
        RefreshSlot(lineups->GetSelectedSlot());
        TrainingTip(kActionFailedText);
        return;
    }
    // Tests against the first and last option action, which relies on kOptionActions being in
    // ascending order.
    if (action < kOptionActions[0] || action > kOptionActions[kOptionCount - 1])
        return;
    // Done before the new round, while the slot that was acted on is still the selected one.
    MarkOwner(lineups->GetItemSlot(lineups->GetSelectedSlot()).state, kTrainingState);
    lineups->BuildCandidates();
    queryAll = 1;
    nextQuery = 0;
    QueryNextSlot();
}

void SlotItemTrainingWindow::Collect(uint8_t slot)
{
    if (slot >= kSlotCount)
        return;
    // The reply brings only a code, so OnCollectResult finds its slot through this selection.
    LineupMgr::get_Instance()->SetSelectedSlot(slot);
    PacketCodec::WriteByte(static_cast<uint8_t>(slot + 1));
    NetClient::Send(kGroup, kCollectSubtype, true);
}

// Frees the owner and works out the experience gained from the view's option and bonuses, which
// still describe the training just collected.
void SlotItemTrainingWindow::OnCollectResult(uint8_t code)
{
    LineupMgr* lineups = LineupMgr::get_Instance();
    const uint8_t slot = lineups->GetSelectedSlot();
    const uint8_t owner = lineups->GetItemSlot(slot).state;
    MarkOwner(owner, kIdleState);
    const TrainingSlotView& view = views[slot];
    // Cleared first, so a view without a valid option leaves no gain from an earlier collect.
    lastGain = 0;
    if (view.option < 1 || view.option > kOptionCount)
        return;
    const uint8_t level = SlotItemPickWindow::ItemLevel(LineupItemCandidate{0, lineups->GetItemSlot(slot).item});
    FeatureStateMgr::get_Instance()->SetFeatureState(kCollectFeatureState, level + 1);
    const EntryRecord entry = LineupTables::get_Instance()->GetLinkedRecord(OwnerRow(owner).dataId);
    const float slotRate = ComputeRate(entry, view.bonusB, static_cast<float>(view.bonusA));
    lastGain = CollectGain(code, slotRate, kOptionExperience[view.option - 1]);
}

// Offers the items that are not in an occupied slot and are still below kPickerLastLevel, and
// opens the picker only if some remain.
void SlotItemTrainingWindow::PickItem(uint8_t slot)
{
    if (slot >= kSlotCount)
        return;
    LineupMgr* lineups = LineupMgr::get_Instance();
    lineups->BuildCandidates();
    lineups->SetSelectedSlot(slot);
    if (lineups->CandidateCount() == 0)
        return TrainingTip(kNoSlotItemText);
    for (uint8_t other = 0; other < kSlotCount; ++other)
        if (views[other].state != 0)
            lineups->RemoveCandidatesByRosterIndex(lineups->GetItemSlot(other).rosterIndex);
    // The index advances only when nothing is removed, since the next candidate moves into the
    // freed place. After removing index 2, index 2 is tested again.
    for (int32_t i = 0; i < lineups->CandidateCount();)
    {
        if (SlotItemPickWindow::ItemLevel(lineups->GetCandidate(i)) >= kPickerLastLevel)
            lineups->RemoveCandidateAt(i);
        else
            ++i;
    }
    // Tested again because the two filters may have emptied a list that had entries before.
    if (lineups->CandidateCount() == 0)
        return TrainingTip(kNoSlotItemText);
    countdownRunning = false;
    auto* args = System::ArrayOf<int32_t>::New(2);
    args->At(0) = 0;
    args->At(1) = kPickMode;
    UIMgr::get_Instance()->ShowWindow(kPickWindow, args);
}

void SlotItemTrainingWindow::PickOwner(uint8_t slot)
{
    if (slot >= kSlotCount)
        return;
    LineupMgr::get_Instance()->SetSelectedSlot(slot);
    auto* args = System::ArrayOf<int32_t>::New(2);
    // The mode comes first here and the slot second, unlike PickItem, which passes its mode
    // second.
    args->At(0) = kOwnerPickMode;
    args->At(1) = slot;
    UIMgr::get_Instance()->OpenWindow(kOwnerPickWindow, args);
    countdownRunning = false;
}

void SlotItemTrainingWindow::RequestSpeedUp(uint8_t slot)
{
    if (slot >= kSlotCount)
        return;
    // Remembered for OnSpeedUpCost, whose arguments carry no slot.
    speedUpSlot = slot;
    PaidActionMgr::get_Instance()->RequestOne(
        SpeedUpAction(slot),
        static_cast<IdsCallback*>(System::Delegate::Of<&SlotItemTrainingWindow::OnSpeedUpCost>(Runtime::ClassOf<IdsCallback>(), this)),
        true, 0);
}

// Builds the dialog from the price and the amount owned. It opens even when the amount is too
// small; ConfirmSpeedUp does that check.
void SlotItemTrainingWindow::OnSpeedUpCost(bool ok, System::ArrayOf<int32_t>*)
{
    if (!ok)
        return;
    speedUpCost = PaidActionMgr::get_Instance()->GetCostAmount(SpeedUpAction(speedUpSlot));
    const auto format = [](uint32_t text, uint32_t value) {
        auto* args = System::ArrayOf<System::Object*>::New(1);
        args->At(0) = System::Number::ToString(static_cast<int64_t>(value));
        return TextUtil::GetText(text, args);
    };
    const uint32_t owned = PlayerDataMgr::get_Instance()->GetResourceAmount(kSpeedUpResource);
    System::String* body = System::String::Concat(
        System::String::Concat(format(kSpeedUpCostText, static_cast<uint32_t>(speedUpCost)), System::String::NewUtf8(kLineBreak)),
        format(kSpeedUpOwnedText, owned));
    // speedUpSlot travels with the dialog and comes back as the slot argument of ConfirmSpeedUp.
    PromptMgr::get_Instance()->ShowTwoButtonDialog(
        TextUtil::GetText(kSpeedUpTitleText), body, nullptr, 0,
        static_cast<DialogCallback*>(System::Delegate::Of<&SlotItemTrainingWindow::ConfirmSpeedUp>(Runtime::ClassOf<DialogCallback>(), this)),
        speedUpSlot, TextUtil::GetText(kSpeedUpConfirmText), kDialogStyle);
}

void SlotItemTrainingWindow::ConfirmSpeedUp(System::Object*, int32_t slot)
{
    if (slot < 0 || slot >= kSlotCount)
        return;
    // Compared at the moment of confirming, as the amount may have changed while the dialog was
    // open.
    if (static_cast<uint32_t>(speedUpCost) > PlayerDataMgr::get_Instance()->GetResourceAmount(kSpeedUpResource))
    {
        RewardPromptUtil::ShowNotEnoughResource(kSpeedUpResource, 0);
        return;
    }
    // OnActionDone works on the selected slot, so it is set before the action is sent.
    LineupMgr::get_Instance()->SetSelectedSlot(static_cast<uint8_t>(slot));
    PacketCodec::WriteByte(static_cast<uint8_t>(slot + 1));
    PacketCodec::DetachBody();
    PaidActionMgr::get_Instance()->PerformWithData(
        SpeedUpAction(static_cast<uint8_t>(slot)), PacketCodec::GetDetached(),
        static_cast<ActionCallback*>(System::Delegate::Of<&SlotItemTrainingWindow::OnActionDone>(Runtime::ClassOf<ActionCallback>(), this)),
        0);
}

void SlotItemTrainingWindow::RegisterClass(Runtime::ClassBuilder<SlotItemTrainingWindow>& builder)
{
    builder.Field("panelSlot", &SlotItemTrainingWindow::panelSlot);
    builder.Field("speedUpCost", &SlotItemTrainingWindow::speedUpCost);
    builder.Field("speedUpSlot", &SlotItemTrainingWindow::speedUpSlot);
    builder.Field("firstShow", &SlotItemTrainingWindow::firstShow);
    builder.Field("rate", &SlotItemTrainingWindow::rate);
    builder.Field("panelShown", &SlotItemTrainingWindow::panelShown);
    builder.Field("queryAll", &SlotItemTrainingWindow::queryAll);
    builder.Field("nextQuery", &SlotItemTrainingWindow::nextQuery);
    builder.Field("lastGain", &SlotItemTrainingWindow::lastGain);
    builder.Field("countdownRunning", &SlotItemTrainingWindow::countdownRunning);
    // Found by this name when the repeating call fires.
    builder.Method<&SlotItemTrainingWindow::TickCountdown>("TickCountdown");
    builder.Method<&SlotItemTrainingWindow::OnClose>("OnClose");
    builder.Method<&SlotItemTrainingWindow::OnOptionCosts>("OnOptionCosts");
    builder.Method<&SlotItemTrainingWindow::OnActionDone>("OnActionDone");
    builder.Method<&SlotItemTrainingWindow::OnSpeedUpCost>("OnSpeedUpCost");
    builder.Method<&SlotItemTrainingWindow::ConfirmSpeedUp>("ConfirmSpeedUp");
    builder.Method<&SlotItemTrainingWindow::OnSlot0Timer>("OnSlot0Timer");
    builder.Method<&SlotItemTrainingWindow::OnSlot1Timer>("OnSlot1Timer");
}

void RegisterSlotItemTrainingClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    // Brings in the shared UI and list classes as well, so they are registered before the windows
    // and cells below.
    RegisterSlotItemStageUpClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<SlotItemTrainingWindow, WindowBase>(game, "", "SlotItemTrainingWindow");
    Runtime::RegisterClass<SlotItemPickWindow, WindowBase>(game, "", "SlotItemPickWindow");
    Runtime::RegisterClass<SlotItemPickCell, System::Object>(game, "", "SlotItemPickCell");
    Runtime::RegisterClass<SlotItemPickLine, NuvraEngine::MonoBehaviour>(game, "", "SlotItemPickLine");
}
