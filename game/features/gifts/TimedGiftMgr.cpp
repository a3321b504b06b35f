/*
 * Runs the timed gifts and the counter reward from tier rows, an activity entry and server
 * answers. Setup makes the slots, asks for the counter entry and loads the final rewards;
 * LoadTiers then requests the state, whose answers reach OnGiftState and OnCounterState through
 * OnStateMessage. Between answers the tick counts seconds locally and asks the server again when a
 * wait or the counter runs out. Changes are announced on the Changes channel, and the main
 * screen's marks are driven from the same fields. The slots must exist before an answer can be
 * applied.
 */
#include "game/features/gifts/TimedGiftMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/TemplateLevelRow.h"
#include "game/data/tables/TableFileLoad.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/ui/Text.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/GameLog.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/features/events/GameEventHub.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/gifts/FeatureConfigRow.h"
#include "game/features/gifts/RewardSlot.h"
#include "game/features/gifts/TimedTaskEntry.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/System/TimeSpan.h"
#include "platform/runtime/Throw.h"

namespace
{
constexpr int32_t kValueTable[7] = {8, 6, 6, 6, 14, 14, 0};

// The tier row's entry; a row without it raises the index error.
TemplateLevelEntry TierEntry(const TemplateLevelRow& row, int32_t index)
{
    // Raising here, before the element is read, is what lets OnGameEvent end a set-up whose tier
    // row is too short.
    if (row.levels == nullptr || index >= row.levels->GetLength())
        Runtime::ThrowIndexOutOfRange();
    return row.levels->Data()[index];
}

int32_t Param(const System::ArrayOf<int32_t>* params, int32_t index)
{
    // Null and short arrays raise the index error, unlike FeatureConfigRow::GetParam, which
    // answers 0.
    if (params == nullptr || index >= params->GetLength())
        Runtime::ThrowIndexOutOfRange();
    return params->Data()[index];
}

System::DateTime ServerNow()
{
    return DataMgr::get_Instance()->GetServerNow();
}

bool Live(NuvraEngine::Object* object)
{
    // Asks the engine's own conversion whether the object is usable instead of comparing the
    // pointer alone.
    return NuvraEngine::Object::op_Implicit(object);
}

void Show(NuvraEngine::GameObject* object, bool shown)
{
    object->SetActive(shown);
}

} // namespace

std::string TimedGiftMgr::FormatMinutesSeconds(int32_t seconds)
{
    // A countdown that has run past its end reads 00:00. Minutes are not split into hours: 125
    // gives 02:05 and 3725 gives 62:05.
    if (seconds < 0)
        seconds = 0;
    const int32_t minutes = seconds / 60;
    const int32_t rest = seconds % 60;
    return (minutes < 10 ? "0" : "") + std::to_string(minutes) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

TimedGiftMgr::TimedGiftMgr()
{
    // The slot arrays start with null elements; LoadTiers fills the final slots and OnGiftState
    // the gift slots.
    giftSlots = System::ArrayOf<RewardSlot*>::New(kGiftCount);
    finalSlots = System::ArrayOf<RewardSlot*>::New(kFinalCount);
    valueTable = System::ArrayOf<int32_t>::New(7);
    for (int32_t i = 0; i < 7; ++i)
        valueTable->Data()[i] = kValueTable[i];
}

void TimedGiftMgr::OnInit()
{
    GameEventHub::get_Instance()->AddListener<CacheResetEvent>(this);
}

void TimedGiftMgr::OnRelease()
{
    // The hub is asked for only if it still exists, so a release that comes after the hub's own
    // does not call for a new one.
    if (GameEventHub::HasInstance())
        GameEventHub::get_Instance()->RemoveListener<CacheResetEvent>(this);
}

void TimedGiftMgr::OnGameEvent(CacheResetEvent)
{
    try
    {
        Setup();
    }
    catch (System::Exception*)
    {
        // The tier row is too short: the set-up ends here, as the index error ends it.
    }
}

void TimedGiftMgr::OnLogin()
{
    // Both slots are made anew, which drops the counter's earlier progress, flags and values until
    // the next entry and state answers fill them.
    mainSlot = Runtime::New<RewardSlot>(static_cast<uint16_t>(1));
    counterSlot = Runtime::New<RewardSlot>(static_cast<uint16_t>(5));
}

void TimedGiftMgr::SetupFromTiers(uint16_t giftTier, uint16_t finalTier)
{
    // Takes the tier ids from the caller, so neither the configuration table nor the counter entry
    // is used on this path.
    OnLogin();
    LoadTiers(giftTier, finalTier);
}

void TimedGiftMgr::Setup()
{
    OnLogin();
    // Without a table a zeroed row serves instead, which makes both tier ids 0.
    FeatureConfigRow* row = configTable != nullptr ? configTable->Find(kConfigRowId) : Runtime::New<FeatureConfigRow>();
    // Must follow OnLogin, because OnCounterEntry ignores an entry while counterSlot is null.
    // Standing before LoadTiers, the request still goes out when a short tier row makes that call
    // throw.
    RequestCounterEntry(this);
    LoadTiers(row->tierId, static_cast<uint16_t>(row->GetParam(0)));
}

void TimedGiftMgr::RequestCounterEntry(TimedGiftMgr* mgr)
{
    ActivityMgr::get_Instance()->RequestEntryById(
        kCounterEntryId,
        [](System::Object* target, bool ok, ActivityEntry* entry) { static_cast<TimedGiftMgr*>(target)->OnCounterEntry(ok, entry); },
        mgr);
}

void TimedGiftMgr::ForgetCounterEntry()
{
    ActivityMgr::get_Instance()->ForgetEntryById(kCounterEntryId);
}

void TimedGiftMgr::OnCounterEntry(bool ok, ActivityEntry* entry)
{
    if (!ok || entry == nullptr || counterSlot == nullptr)
        return;
    // Eight values are copied because the code below and SetCounterEntry read indexes up to 7.
    auto* params = System::ArrayOf<int32_t>::New(8);
    for (int32_t i = 0; i < params->GetLength(); ++i)
        params->Data()[i] = static_cast<int32_t>(entry->GetDef().AmountAt(i));
    const System::DateTime start = entry->GetStartTime();
    const System::DateTime end = entry->GetEndTime();
    // An entry of another kind than kDatedKind leaves both flags as the slot has them.
    bool active = counterSlot->active;
    bool counting = counterSlot->counting;
    if (entry->GetData().kind == kDatedKind)
    {
        const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
        // Both ends of the period are inclusive. Counting may stop sooner than the period: it
        // lasts up to and including the start plus params[7] days. With 7 there and a start on the
        // 1st at noon, time counts until the 8th at noon, while the slot stays active until the
        // end time.
        active = !(now < start) && !(end < now);
        counting = active && !(start.AddDays(Param(params, 7)) < now);
    }
    SetCounterEntry(start, end, params, active, counting);
}

void TimedGiftMgr::LoadTiers(uint16_t giftTier, uint16_t finalTier)
{
    giftTierId = giftTier;
    finalTierId = finalTier;
    for (int32_t i = 0; i < 7; ++i)
        valueTable->Data()[i] = kValueTable[i];
    const TemplateLevelRow finals = DataMgr::get_Instance()->GetTemplateLevels(finalTierId);
    for (int32_t i = 0; i < kFinalCount; ++i)
    {
        // A row with fewer entries than kFinalCount throws here; slots filled so far stay, and the
        // state request below is not sent.
        const TemplateLevelEntry entry = TierEntry(finals, i);
        auto* slot = Runtime::New<RewardSlot>();
        slot->name = TextUtil::GetText(entry.value2);
        slot->finalFlagId = static_cast<int16_t>(entry.value4);
        slot->SetReward(entry.value3);
        finalSlots->Data()[i] = slot;
    }
    // Sent last, since the answer needs giftTierId and the final slots to be in place.
    RequestState();
}

void TimedGiftMgr::RequestState()
{
    // Two messages, one per mode: 1 asks for the gifts, 2 for the counter, matching the mode byte
    // OnStateMessage reads. Each payload is written directly before its own Send, and the pairs
    // must stay together.
    PacketCodec::WriteSByte(1);
    NetClient::Send(kGroup, kStateSubtype, true);
    PacketCodec::WriteSByte(2);
    NetClient::Send(kGroup, kStateSubtype, true);
}

void TimedGiftMgr::RequestClaim(uint8_t giftIndex)
{
    // The leading 16-bit value tells the two claims apart on the shared subtype: this one adds the
    // gift's index, the counter's claim in RequestRefresh has no index.
    PacketCodec::WriteInt16(kClaimKind);
    PacketCodec::WriteByte(giftIndex);
    NetClient::Send(kGroup, kClaimSubtype, true);
}

void TimedGiftMgr::RequestRefresh()
{
    PacketCodec::WriteUInt16(kCounterClaimValue);
    NetClient::Send(kGroup, kClaimSubtype, true);
}

void TimedGiftMgr::OnClaimResult(uint8_t first, bool second)
{
    // The slots are not changed here; a gift's taken state comes from its player flag when
    // OnGiftState next runs.
    if (debugEnabled)
        GameLog::Log(System::StringFormatter::Format("timed gift: claimed {0} {1}",
                                                     {Runtime::Box<int32_t>(first), Runtime::Box<bool>(second)}));
}

void TimedGiftMgr::OnClaimAccepted(uint16_t value, uint8_t first, bool second)
{
    // The cast compares the signed constant by the same 16 bits that RequestClaim wrote.
    if (value == static_cast<uint16_t>(kClaimKind))
        get_Instance()->OnClaimResult(first, second);
    else if (value == kCounterClaimValue)
        RequestCounterEntry(get_Instance());
}

void TimedGiftMgr::OnGiftState(uint32_t elapsed, uint8_t bits)
{
    // These defaults stand unless all gifts prove taken below. The counts and flags are rebuilt
    // from nothing on each answer.
    currentValue = valueTable->Data()[defaultValueIndex];
    currentName = TextUtil::GetText(kPendingNameText);
    finalIndex = 0;
    claimable = false;
    int32_t taken = 0;
    bool currentChosen = false;
    const TemplateLevelRow gifts = DataMgr::get_Instance()->GetTemplateLevels(giftTierId);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const System::DateTime now = ServerNow();
    // giftCount indexes arrays of kGiftCount elements, here and in MirrorTask, so it must not be
    // larger.
    for (int32_t i = 0; i < giftCount; ++i)
    {
        RewardSlot* slot = giftSlots->Data()[i];
        if (slot == nullptr)
            slot = Runtime::New<RewardSlot>();
        const TemplateLevelEntry entry = TierEntry(gifts, i);
        slot->flagId = static_cast<int16_t>(entry.value4);
        // The tier row gives minutes. One elapsed count is measured against each gift's own
        // duration: a 10 minute gift is 600 seconds, so 250 elapsed leave 350, and 700 elapsed are
        // held at 0.
        slot->SetDuration(static_cast<int32_t>(entry.value1) * 60);
        // The server's count wraps past the signed range as the client's arithmetic does.
        slot->SetRemaining(slot->GetDuration() - static_cast<int32_t>(elapsed));
        slot->readyTime = now.AddSeconds(slot->GetRemaining());
        slot->claimed = player->IsFlagSet(slot->flagId);
        slot->SetReward(entry.value3);
        slot->index = static_cast<uint8_t>(i);
        // Marks the gift as needing no state request; the first waiting gift is re-armed below.
        slot->requested = true;
        if (slot->claimed)
        {
            // Bit i belongs to gift i. A bits value of 5 marks gifts 0 and 2; when both are
            // claimed they add 2 to finalIndex. Bits of unclaimed gifts are not looked at.
            const bool marked = (bits >> i & 1) != 0;
            slot->state = marked ? RewardSlot::kTakenMarked : RewardSlot::kTakenUnmarked;
            ++taken;
            if (marked)
                ++finalIndex;
        }
        else
        {
            slot->state = slot->GetRemaining() == 0 ? RewardSlot::kClaimable : RewardSlot::kWaiting;
            if (slot->GetRemaining() == 0)
                claimable = true;
            if (slot->GetRemaining() > 0)
            {
                // The first unclaimed gift with time left becomes the current one. It alone gets
                // requested false, so a single gift drives the countdown and asks for the state
                // when it ends.
                slot->current = !currentChosen;
                if (!currentChosen)
                    slot->requested = false;
                currentChosen = true;
            }
        }
        giftSlots->Data()[i] = slot;
        MirrorTask(i, slot);
    }
    allTaken = taken == giftCount;
    if (allTaken)
    {
        // The number of marked gifts chooses the final reward and the value. The chosen slot also
        // takes the place of the main slot made in OnLogin.
        RewardSlot* picked = finalSlots->Data()[finalIndex];
        currentName = picked != nullptr ? picked->name : nullptr;
        mainSlot = picked;
        currentValue = valueTable->Data()[finalIndex];
    }
    RefreshShownWindow();
}

void TimedGiftMgr::MirrorTask(int32_t index, const RewardSlot* slot)
{
    // The task array is made on the first answer, which is why TickGifts tests it for null.
    if (tasks == nullptr)
        tasks = System::ArrayOf<TimedTaskEntry*>::New(kGiftCount);
    // A reference to the array element, so an entry made below is stored in the array as well.
    TimedTaskEntry*& task = tasks->Data()[index];
    if (task == nullptr)
        task = Runtime::New<TimedTaskEntry>();
    task->present = true;
    task->listIndex = slot->index;
    task->state = slot->state;
    task->resolved = slot->claimed;
    // Both parts are needed: current is written only while a gift has time left, so a gift that
    // has since become claimable or claimed can still carry it.
    task->isCounting = slot->state == RewardSlot::kWaiting && slot->current;
    task->endTime = slot->readyTime;
    task->set_RemainingSeconds(slot->GetRemaining());
    task->SetDuration(slot->GetDuration());
    System::ArrayOf<ItemAmount>* reward = slot->GetReward();
    // Without a reward the task keeps the one it had. The two values are the first item's id and
    // its amount.
    if (reward != nullptr && reward->GetLength() > 0)
    {
        auto* values = System::ArrayOf<int32_t>::New(2);
        values->Data()[0] = reward->At(0).itemId;
        values->Data()[1] = static_cast<int32_t>(reward->At(0).amount);
        task->SetReward(slot->GetRewardRowId(), values);
    }
}

void TimedGiftMgr::SetCounterEntry(System::DateTime start, System::DateTime end, System::ArrayOf<int32_t>* params,
                                   bool active, bool counting)
{
    // Needs counterSlot made and at least seven values. Index 0 is the reward row, 3 the daily
    // maximum, 4 the required time in minutes and 6 the player flag of a claimed reward.
    counterParams = params;
    startTime = start;
    endTime = end;
    counterSlot->required = Param(params, 4) * 60;
    counterSlot->dailyMax = static_cast<uint16_t>(Param(params, 3));
    counterSlot->claimed = PlayerDataMgr::get_Instance()->IsFlagSet(Param(params, 6));
    counterSlot->active = active;
    counterSlot->counting = counting;
    counterSlot->values = params;
    counterSlot->SetReward(static_cast<uint16_t>(Param(params, 0)));
    // SetReward has just set the slot's item from the row, so the name is that item's; without a
    // reward the old name stays.
    if (counterSlot->GetReward() != nullptr && counterSlot->GetReward()->GetLength() > 0)
    {
        ItemRow row{};
        DataMgr::get_Instance()->TryGetItem(counterSlot->GetItem(), row);
        counterSlot->name = TextUtil::GetText(row.nameText);
    }
    // An unclaimed counter leaves state as it is; the next OnCounterState decides between counting
    // and ready.
    if (counterSlot->claimed)
        state = kClaimed;
    RefreshShownWindow();
}

void TimedGiftMgr::OnCounterState(uint32_t elapsed, uint16_t count)
{
    // While the slot is missing or inactive the message changes nothing, state included.
    if (counterSlot == nullptr || !counterSlot->active)
        return;
    counterSlot->SetElapsed(static_cast<int32_t>(elapsed));
    counterSlot->dailyCount = count < counterSlot->dailyMax ? count : counterSlot->dailyMax;
    // Claimed outranks the numbers. With 1800 seconds required and a daily maximum of 3, 900
    // elapsed at count 1 is counting; 2000 elapsed is held at 1800 and ready, and so is count 3 at
    // 900 elapsed.
    if (counterSlot->claimed)
        state = kClaimed;
    else if (count < counterSlot->dailyMax && counterSlot->GetElapsed() < counterSlot->required)
        state = kCounting;
    else
        state = kReady;
    RefreshShownWindow();
}

void TimedGiftMgr::Tick(float deltaTime)
{
    TickFrame(NuvraEngine::Time::get_frameCount(), deltaTime);
}

void TimedGiftMgr::TickFrame(int32_t frame, float deltaTime)
{
    // Repeated calls within one frame are dropped, so deltaTime is not added twice.
    if (frame == lastTickFrame)
        return;
    lastTickFrame = frame;
    // The gifts tick before the HUD so that the text shows this frame's countdownSeconds.
    TickGifts();
    UpdateHud();
    TickCounter(deltaTime);
}

void TimedGiftMgr::UpdateHud()
{
    // If one of the three objects is gone, all are looked up again under the main screen window.
    // The frame that finds them returns without using them; showing starts with the next tick.
    if (!Live(hudMark) || !Live(hudCountdown) || !Live(hudReady))
    {
        UIMgr* ui = UIMgr::HasInstance() ? UIMgr::get_Instance() : nullptr;
        WindowBase* main = ui != nullptr ? ui->GetWindow(kMainScreenWindow) : nullptr;
        NuvraEngine::GameObject* root = Live(main) ? main->get_gameObject() : nullptr;
        if (root != nullptr)
        {
            hudMark = FindNamedObject(root, System::String::NewUtf8(kHudMarkName));
            hudCountdown = FindChildComponent<NuvraEngine::UI::Text>(root, System::String::NewUtf8(kHudCountdownName));
            hudReady = FindNamedObject(root, System::String::NewUtf8(kHudReadyName));
        }
        return;
    }
    const bool active = counterSlot != nullptr && counterSlot->active;
    // With all gifts taken the countdown is hidden for good measure of state: the ready object
    // stays on, and the mark depends on the counter alone.
    if (allTaken)
    {
        Show(hudMark, active && state == kReady);
        Show(hudCountdown->get_gameObject(), false);
        Show(hudReady, true);
        return;
    }
    Show(hudMark, claimable || (active && state == kReady));
    Show(hudCountdown->get_gameObject(), !claimable);
    Show(hudReady, claimable);
    if (claimable)
        return;
    hudCountdown->set_text(System::String::NewUtf8(FormatMinutesSeconds(countdownSeconds).c_str()));
}

void TimedGiftMgr::TickGifts()
{
    const System::DateTime now = ServerNow();
    for (int32_t i = 0; i < kGiftCount; ++i)
    {
        RewardSlot* slot = giftSlots->Data()[i];
        if (slot == nullptr || slot->state != RewardSlot::kWaiting)
            continue;
        // The fraction is cut off, so 59.6 seconds count as 59 and anything under one second as 0.
        const int32_t left = static_cast<int32_t>(slot->readyTime.Subtract(now).GetTotalSeconds());
        slot->SetRemaining(left);
        // Takes the unclamped number, which may be negative; the slot's own remaining is held at
        // 0.
        if (slot->current)
            countdownSeconds = left;
        if (tasks != nullptr && tasks->Data()[i] != nullptr)
            tasks->Data()[i]->set_RemainingSeconds(slot->GetRemaining());
        Changes().Fire(TimedGiftChange{TimedGiftStep::Slot, i});
        // Reaching zero does not make the gift claimable here. It sends one request, and requested
        // blocks more until OnGiftState sets the new state or re-arms the gift because time is
        // left.
        if (countdownSeconds <= 0 && !slot->requested)
        {
            slot->requested = true;
            RequestState();
        }
    }
}

void TimedGiftMgr::TickCounter(float deltaTime)
{
    tickAccumulator += deltaTime;
    // A call adds one second at most, however large deltaTime is; the server's count replaces the
    // local one in OnCounterState.
    if (tickAccumulator <= 1.0f)
        return;
    tickAccumulator = 0.0f;
    if (counterSlot == nullptr || !counterSlot->counting || counterSlot->claimed ||
        counterSlot->GetElapsed() >= counterSlot->required)
        return;
    counterSlot->SetElapsed(counterSlot->GetElapsed() + 1);
    Changes().Fire(TimedGiftChange{TimedGiftStep::Counter});
    // Sent once on reaching the limit, because the test above returns from then on.
    if (counterSlot->GetElapsed() == counterSlot->required)
        RequestState();
}

System::String* TimedGiftMgr::FormatPeriod(System::String* format) const
{
    // The last day shown lies three days before the entry's end: an end on the 10th prints the
    // 7th. Placeholders 0 to 2 are the start's year, month and day, 3 to 5 those of the last day.
    const System::DateTime last = endTime.AddDays(-3);
    return System::StringFormatter::Format(
        format, {Runtime::Box<int32_t>(startTime.GetYear()), Runtime::Box<int32_t>(startTime.GetMonth()),
                 Runtime::Box<int32_t>(startTime.GetDay()), Runtime::Box<int32_t>(last.GetYear()),
                 Runtime::Box<int32_t>(last.GetMonth()), Runtime::Box<int32_t>(last.GetDay())});
}

HubChannel<TimedGiftChange>& TimedGiftMgr::Changes()
{
    // Made on first use and shared by all callers, so listeners and Fire meet on the same channel.
    static HubChannel<TimedGiftChange> s_Changes;
    return s_Changes;
}

void TimedGiftMgr::RefreshShownWindow()
{
    Changes().Fire(TimedGiftChange{TimedGiftStep::Refresh});
}

bool TimedGiftMgr::ActivityFlagTest() const
{
    return claimable || state == kReady;
}

void TimedGiftMgr::OnStateMessage(Packet& packet)
{
    PacketReader& body = packet.body;
    // An empty body is ignored, as are unknown modes and bodies too short for their mode.
    if (body.Remaining() < 1)
        return;
    const uint8_t mode = PacketCodec::ReadByte(body);
    TimedGiftMgr* mgr = get_Instance();
    // Five bytes are the 32-bit elapsed count and the mark bits; mode 2 needs six, with a 16-bit
    // count instead. Elapsed is read into a local first because C++ does not fix the order in
    // which call arguments are evaluated.
    if (mode == 1 && body.Remaining() >= 5)
    {
        const uint32_t elapsed = PacketCodec::ReadUInt32(body);
        mgr->OnGiftState(elapsed, PacketCodec::ReadByte(body));
    }
    else if (mode == 2 && body.Remaining() >= 6)
    {
        const uint32_t elapsed = PacketCodec::ReadUInt32(body);
        mgr->OnCounterState(elapsed, PacketCodec::ReadUInt16(body));
    }
}

void TimedGiftMgr::RegisterHandlers()
{
    NetClient::RegisterHandler(kGroup, kStateSubtype, &TimedGiftMgr::OnStateMessage);
}

RewardSlot* TimedGiftMgr::GetGiftSlot(int32_t index) const
{
    return index >= 0 && index < kGiftCount ? giftSlots->Data()[index] : nullptr;
}

RewardSlot* TimedGiftMgr::GetFinalSlot(int32_t index) const
{
    return index >= 0 && index < kFinalCount ? finalSlots->Data()[index] : nullptr;
}

int32_t TimedGiftMgr::GetStepCount() const
{
    int32_t count = 0;
    // Stops at the first empty slot, so before LoadTiers has filled any the answer is 0.
    while (count < kFinalCount && finalSlots->Data()[count] != nullptr)
        ++count;
    return count;
}

void TimedGiftMgr::RegisterClass(Runtime::ClassBuilder<TimedGiftMgr>& builder)
{
    // The registered names are separate strings, so renaming a member does not rename its field.
    builder.Field("GiftCount", &TimedGiftMgr::giftCount);
    builder.Field("DefaultValueIndex", &TimedGiftMgr::defaultValueIndex);
    builder.Field("DebugEnabled", &TimedGiftMgr::debugEnabled);
    builder.Field("configTable", &TimedGiftMgr::configTable);
    builder.Field("giftTierId", &TimedGiftMgr::giftTierId);
    builder.Field("finalTierId", &TimedGiftMgr::finalTierId);
    builder.Field("State", &TimedGiftMgr::state);
    builder.Field("MainSlot", &TimedGiftMgr::mainSlot);
    builder.Field("CounterSlot", &TimedGiftMgr::counterSlot);
    builder.Field("StartTime", &TimedGiftMgr::startTime);
    builder.Field("EndTime", &TimedGiftMgr::endTime);
    builder.Field("counterParams", &TimedGiftMgr::counterParams);
    builder.Field("GiftSlots", &TimedGiftMgr::giftSlots);
    builder.Field("FinalSlots", &TimedGiftMgr::finalSlots);
    builder.Field("tasks", &TimedGiftMgr::tasks);
    builder.Field("ValueTable", &TimedGiftMgr::valueTable);
    builder.Field("CurrentValue", &TimedGiftMgr::currentValue);
    builder.Field("CurrentName", &TimedGiftMgr::currentName);
    builder.Field("AllTaken", &TimedGiftMgr::allTaken);
    builder.Field("FinalIndex", &TimedGiftMgr::finalIndex);
    builder.Field("Claimable", &TimedGiftMgr::claimable);
    builder.Field("TickAccumulator", &TimedGiftMgr::tickAccumulator);
    builder.Field("lastTickFrame", &TimedGiftMgr::lastTickFrame);
    builder.Field("HudMark", &TimedGiftMgr::hudMark);
    builder.Field("HudCountdown", &TimedGiftMgr::hudCountdown);
    builder.Field("HudReady", &TimedGiftMgr::hudReady);
    builder.Field("CountdownSeconds", &TimedGiftMgr::countdownSeconds);
}

TableFileLoad* TimedGiftMgr::ConfigTableLoad()
{
    return Runtime::New<TableFileLoad>(kConfigTableName, &ReadConfigTable, 0);
}

bool TimedGiftMgr::ReadConfigTable(int32_t, const uint8_t* bytes, size_t length)
{
    // Read into a new table that is handed over only on success, so a refused file leaves the one
    // in use.
    auto* table = Runtime::New<FeatureConfigTable>();
    if (!table->ReadTable(bytes, length))
    {
        // Built in steps: GCC's -Warray-bounds at -O2 misreads the one chained expression.
        std::string line = kConfigTableName;
        line += ": the table file is refused (";
        line += std::to_string(length);
        line += " bytes do not hold the rows its count names)";
        ReportEngineMessage(line.c_str(), 0, "", 0, kLogError);
        return false;
    }
    get_Instance()->SetConfigTable(table);
    return true;
}

void RegisterTimedGiftClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Raised before the calls below, so a nested call returns at once.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<RewardSlot, System::Object>(game, "", "RewardSlot");
    RegisterTimedTaskEntryClasses();
    Runtime::RegisterClass<TimedGiftMgr, System::Object>(game, "", "TimedGiftMgr");
    RegisterGameUIClasses();
    Runtime::RegisterClass<FeatureConfigRow, System::Object>(game, "", "FeatureConfigRow");
    Runtime::RegisterClass<FeatureConfigTable, System::Object>(game, "", "FeatureConfigTable");
}
