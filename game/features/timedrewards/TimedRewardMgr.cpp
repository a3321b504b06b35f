/*
 * Follows a timed collecting process that the server runs, and sells a boost for it. Each reply
 * ends in RequestVariables, whose answers lead through OnVariables and OnStartTime to
 * ComputeSchedule; that sets the next tick and clears waiting, after which Update may send the
 * next collect. Replies to a collect add to four totals and an item list. The boost runs its own
 * chain of callbacks, from StartBoost through the daily counts and a dialog to PerformBoost and
 * OnBoostValue. Reset returns the process to "not started".
 */
#include "game/features/timedrewards/TimedRewardMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <initializer_list>
#include <limits>

namespace
{
// First byte of a request. OnReply uses the same two numbers for the matching replies.
constexpr int8_t kToggleMode = 1;
constexpr int8_t kCollectMode = 2;
constexpr int32_t kShopWindow = 78;
constexpr uint8_t kBoostLevelValue = 11;
constexpr int32_t kDialogStyle = 0;
constexpr uint8_t kCurrencyKind = 1;

void AddCapped(uint32_t& total, uint32_t amount)
{
    // Compares with the room that is left, because the sum itself could wrap: with a total of
    // 4294967290 the room is 5, so adding 10 gives the maximum, 4294967295.
    total = amount > std::numeric_limits<uint32_t>::max() - total ? std::numeric_limits<uint32_t>::max() : total + amount;
}

void ShowTimedRewardText(System::String* text)
{
    TextUtil::ShowTip(TimedRewardMgr::kMessageStyle, text);
}

// D is the delegate class and F the member it calls. The cast is unchecked, so the caller must
// pair a D with an F of the same signature.
template <class D, auto F>
D* Bound(TimedRewardMgr* self)
{
    return static_cast<D*>(System::Delegate::Of<F>(Runtime::ClassOf<D>(), self));
}

System::ArrayOf<System::Object*>* Args(std::initializer_list<System::Object*> values)
{
    auto* args = System::ArrayOf<System::Object*>::New(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (System::Object* value : values)
        args->At(i++) = value;
    return args;
}

void UseBoostItemButton(System::Object*, int32_t)
{
    TimedRewardMgr::get_Instance()->UseBoostItem();
}

void OpenShopButton(System::Object*, int32_t)
{
    TimedRewardMgr::get_Instance()->OpenShop();
}

void PerformBoostButton(System::Object*, int32_t)
{
    TimedRewardMgr::get_Instance()->PerformBoost();
}

// Wraps a free function, hence the null target; the handlers above fetch the manager themselves
// when the button is pressed.
template <void (*F)(System::Object*, int32_t)>
DialogCallback* BoostButton()
{
    return static_cast<DialogCallback*>(System::Delegate::Of<F>(Runtime::ClassOf<DialogCallback>(), nullptr));
}

// Confirm is the only callback handed over, so any other way out of the dialog does nothing here.
void ShowBoostDialog(uint32_t title, System::String* text, uint32_t confirmLabel, DialogCallback* confirm)
{
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(title), text, nullptr, 0, nullptr, 0,
                                                     TextUtil::GetEmptyText(), confirm, 0, TextUtil::GetText(confirmLabel),
                                                     kDialogStyle);
}
} // namespace

TimedRewardMgr::TimedRewardMgr() : start(NoStart()), items(Runtime::New<Items>()) {}

System::DateTime TimedRewardMgr::NoStart()
{
    // A marker, not a real date. ComputeSchedule recognises it by its year, 1899.
    return System::DateTime::Create(1899, 1, 1);
}

void TimedRewardMgr::RequestToggle()
{
    PacketCodec::WriteSByte(kToggleMode);
    // Sends the wanted state, the opposite of the current one. The flag itself is left alone and
    // changes when the server answers.
    PacketCodec::WriteBool(!active);
    NetClient::Send(kGroup, kSubtype, true);
}

void TimedRewardMgr::RequestCollect()
{
    PacketCodec::WriteSByte(kCollectMode);
    NetClient::Send(kGroup, kSubtype, true);
}

// Asks for both values in one request. This is also the first step towards a new schedule, since
// OnVariables goes on to ask for the start time.
void TimedRewardMgr::RequestVariables()
{
    auto* ids = System::ArrayOf<uint8_t>::New(2);
    ids->At(0) = kBoostVariable;
    ids->At(1) = kSecondVariable;
    PlayerVarMgr::get_Instance()->RequestManyOf4_114(ids, Bound<ShortVarCallback, &TimedRewardMgr::OnVariables>(this));
}

void TimedRewardMgr::Update()
{
    // While waiting is set no further collect goes out; without it every frame after the tick
    // would send one. ComputeSchedule and Reset clear it.
    if (!active || waiting)
        return;
    // Negative before the tick, and so are its components: 30 seconds early gives -30 and waits,
    // as does the exact moment of the tick. One second past it gives 1 and sends the request.
    elapsed = DataMgr::get_Instance()->GetServerNow().Subtract(nextTick);
    // The seconds component, as the game compares it: a whole minute past the tick waits too.
    if (elapsed.GetSeconds() < 1)
        return;
    waiting = true;
    RequestCollect();
}

void TimedRewardMgr::OnReply(PacketReader& body)
{
    const uint8_t mode = PacketCodec::ReadByte(body);
    if (mode == 2)
    {
        const uint16_t count = PacketCodec::ReadUInt16(body);
        // An entry is 8 bytes; a count past the body stops at its end.
        for (int32_t i = 0; i < count && body.Remaining() >= 8; ++i)
        {
            // All three fields are read before the kind is looked at, so an entry that is then
            // ignored still uses up its 2 + 4 + 2 bytes and the next one starts in the right
            // place.
            const uint16_t kind = PacketCodec::ReadUInt16(body);
            const uint32_t amount = PacketCodec::ReadUInt32(body);
            const uint16_t id = PacketCodec::ReadUInt16(body);
            switch (kind)
            {
            case 0: break;
            case 6: AddCapped(totalA, amount); break;
            case 3:
            case 11: AddCapped(totalB, amount); break;
            case 16:
            case 17: AddCapped(totalC, amount); break;
            case 42: AddCapped(totalD, amount); break;
            // Any other kind goes to the item list, unless its amount is 0.
            default:
                if (amount != 0)
                    AddItem(id, static_cast<int16_t>(kind), static_cast<int32_t>(amount));
                break;
            }
        }
        // Silent until the schedule has been worked out, since tickCount is 0 until then.
        if (active && tickCount != 0 && BagMgr::get_Instance()->IsFull())
            ShowTimedRewardText(TextUtil::GetText(kBagFullText));
        // Counts the tick just collected, so that the ComputeSchedule that follows sets the tick
        // after it. A 0 means "not yet known" and must stay 0, because ComputeSchedule then
        // derives the count from the start time.
        if (tickCount != 0)
            ++tickCount;
    }
    else if (mode == 1)
    {
        active = PacketCodec::ReadByte(body) == 1;
        // Window 2's marker is redrawn by the main screen once it shows the process.
        if (!active && boostValue == 0)
        {
            // Posted only for a stop while the last known boost value is 0; the three numbers are
            // the server's time of day.
            const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
            ChatMgr::PostSystemMessage(
                System::StringFormatter::Format(TextUtil::GetText(kStoppedText),
                                                {Runtime::Box<int32_t>(now.GetHour()), Runtime::Box<int32_t>(now.GetMinute()),
                                                 Runtime::Box<int32_t>(now.GetSecond())}),
                ChatMgr::kSystemChannel);
        }
    }
    else
    {
        ShowReplyMessage(mode);
    }
    // Runs for every mode, errors included: the chain that begins here ends in ComputeSchedule,
    // which clears waiting and lets Update collect again.
    RequestVariables();
}

void TimedRewardMgr::OnReplyPacket(Packet& packet)
{
    get_Instance()->OnReply(packet.body);
}

void TimedRewardMgr::RegisterHandlers()
{
    NetClient::RegisterHandler(kGroup, kSubtype, &OnReplyPacket);
}

void TimedRewardMgr::ShowReplyMessage(uint8_t mode) const
{
    uint32_t text = 0;
    switch (mode)
    {
    case 3: text = 28115; break;
    case 4: text = 21369; break;
    case 5: text = 21368; break;
    case 8: text = 161519; break;
    // Other modes show nothing.
    default: return;
    }
    ShowTimedRewardText(TextUtil::GetText(text));
}

void TimedRewardMgr::AddItem(uint16_t id, int16_t kind, int32_t amount)
{
    // Items are merged by id alone; the kind stored with the first one stays.
    for (TimedRewardItem* item : *items)
        if (item->Id == id)
        {
            // Added in 64 bits, where the sum cannot overflow: 2147483000 + 1000 is 2147484000,
            // which is then capped at 2147483647.
            const int64_t sum = static_cast<int64_t>(item->Amount) + amount;
            item->Amount = sum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                                     : static_cast<int32_t>(sum);
            return;
        }
    auto* item = Runtime::New<TimedRewardItem>();
    item->Id = id;
    item->Kind = kind;
    item->Amount = amount;
    items->Add(item);
}

void TimedRewardMgr::PruneItems()
{
    BagMgr* bag = BagMgr::get_Instance();
    // Runs from the end, so that removing an item does not shift the ones still to be visited.
    for (int32_t i = items->GetCount() - 1; i >= 0; --i)
    {
        TimedRewardItem* item = items->Get(i);
        TableEntryRecord* record = bag->GetItem(item->Id);
        // Id is what the bag is searched by, and Kind is the id the record found must have. The
        // cast undoes the signed storage: a kind of 40000 is kept as -25536 and compares as 40000
        // again.
        if (record == nullptr || record->get_Id() != static_cast<uint16_t>(item->Kind))
            items->RemoveAt(i);
    }
}

void TimedRewardMgr::OnVariables(bool ok, ShortVarEntries* values)
{
    if (!ok || values == nullptr)
        return;
    ShortVarEntry entry{};
    if (values->TryGetValue(kSecondVariable, entry))
        secondValue = entry.value;
    // The second value is stored even when the boost value is missing, but the start time is asked
    // for only when the boost value came.
    if (!values->TryGetValue(kBoostVariable, entry))
        return;
    boostValue = entry.value;
    // Window 71's pending amount tip comes with that window.
    PlayerVarMgr::get_Instance()->RequestOneOf4_130(kStartVariable, Bound<DoubleVarCallback, &TimedRewardMgr::OnStartTime>(this));
}

void TimedRewardMgr::OnStartTime(bool ok, DoubleVarEntries* values)
{
    // A failed or incomplete answer leaves the schedule as it was, and no change is announced.
    DoubleVarEntry entry{};
    if (!ok || values == nullptr || !values->TryGetValue(kStartVariable, entry))
        return;
    // A value that is no date (not a number, out of the calendar) means no start.
    const double date = entry.value;
    // The bounds are the OLE Automation dates of 1 January 100 and 31 December 9999. A value that
    // is not a number fails both comparisons and so ends up as NoStart.
    start = date >= -657434.0 && date <= 2958465.0 ? DataMgr::ToLocalDateTime(date) : NoStart();
    ComputeSchedule();
    // Fired after the schedule is computed, so listeners read the new state; it also fires when
    // there was no start and everything was reset.
    scheduleChanges.Fire(TimedRewardScheduleChange{});
}

void TimedRewardMgr::ComputeSchedule()
{
    // Only the year is tested, so any start in 1899 counts as none. The reset then drops the
    // totals and items as well.
    if (start.GetYear() == 1899)
    {
        Reset();
        return;
    }
    // Derived from the clock only the first time after a reset; later on OnReply counts the ticks.
    if (tickCount == 0)
    {
        elapsed = DataMgr::get_Instance()->GetServerNow().Subtract(start);
        // The components are joined into whole seconds: 1 day, 1 hour, 1 minute and 1 second make
        // 86400 + 3600 + 60 + 1 = 90061. The division drops the started tick and the 1 adds it
        // back: two and a half ticks after the start gives 2 + 1 = 3, the next tick still to come.
        tickCount = (elapsed.GetDays() * 86400 + elapsed.GetHours() * 3600 + elapsed.GetMinutes() * 60 +
                     elapsed.GetSeconds()) /
                        kTickSeconds +
                    1;
    }
    // Measured from the start instead of from the previous tick, so late replies do not push the
    // schedule back.
    nextTick = start.AddSeconds(static_cast<double>(tickCount) * kTickSeconds);
    // A usable start is enough to make the process active, whatever the last toggle reply said.
    active = true;
    waiting = false;
}

// Leaves secondValue and boostValue alone: when ComputeSchedule calls this, OnVariables has just
// stored them. Setting tickCount to 0 makes the next schedule derive it afresh.
void TimedRewardMgr::Reset()
{
    active = boostPaid = waiting = false;
    tickCount = 0;
    totalA = totalB = totalC = totalD = 0;
    boostBefore = 0;
    usedToday = dailyLimit = 0;
    boostPrice = 0;
    start = NoStart();
    nextTick = System::DateTime();
    elapsed = System::TimeSpan();
    items->Clear();
}

System::String* TimedRewardMgr::TotalText(uint32_t total) const
{
    // Widened to 64 bits because a total can exceed the signed 32-bit range; 3000000000 would
    // otherwise show as a negative number.
    return TextUtil::GetFormattedText(kTotalText, Args({Runtime::Box(static_cast<int64_t>(total))}));
}

System::String* TimedRewardMgr::GetElapsedText() const
{
    // The time "remaining" from the start until now is the time elapsed, so the start goes where a
    // countdown would pass the current time.
    if (active)
        return GameUtil::FormatRemaining(start, DataMgr::get_Instance()->GetServerNow());
    System::String* idle = System::String::NewUtf8("--");
    return System::StringFormatter::Format(TextUtil::GetText(kIdleText), {idle, idle, idle});
}

System::String* TimedRewardMgr::GetTotalAText() const { return TotalText(totalA); }
System::String* TimedRewardMgr::GetTotalBText() const { return TotalText(totalB); }
System::String* TimedRewardMgr::GetTotalCText() const { return TotalText(totalC); }
System::String* TimedRewardMgr::GetTotalDText() const { return TotalText(totalD); }

int32_t TimedRewardMgr::GetItemCount() const
{
    return items->GetCount();
}

TimedRewardItem* TimedRewardMgr::GetItem(int32_t index) const
{
    return index >= 0 && index < items->GetCount() ? items->Get(index) : nullptr;
}

void TimedRewardMgr::StartBoost()
{
    // The flag records that the action's information has arrived, not that anything was bought.
    // Once it is set the request is skipped until Reset, while the daily counts are asked for
    // every time.
    if (boostPaid)
    {
        RequestDailyCounts();
        return;
    }
    PaidActionMgr::get_Instance()->RequestOne(kBoostAction, Bound<IdsCallback, &TimedRewardMgr::OnBoostPaid>(this), false, 0);
}

void TimedRewardMgr::OnBoostPaid(bool ok, System::ArrayOf<int32_t>*)
{
    if (!ok)
        return;
    boostPaid = true;
    RequestDailyCounts();
}

void TimedRewardMgr::RequestDailyCounts()
{
    PlayerVarMgr::get_Instance()->RequestOneOf4_106(kDailyVariable, Bound<PairVarCallback, &TimedRewardMgr::OnDailyCounts>(this));
}

bool TimedRewardMgr::ReadDailyCounts(const PairVarEntry& entry)
{
    // Leaves both counts untouched for an entry of another variable.
    if (entry.id != kDailyVariable)
        return false;
    usedToday = entry.first;
    dailyLimit = entry.second;
    return true;
}

// Picks one outcome, and the order matters: an owned boost item is offered first, then a lack of
// currency leads to the shop, then a purchase is offered while the daily limit allows it, and last
// comes the answer for a used-up limit.
void TimedRewardMgr::OnDailyCounts(bool ok, PairVarEntries* values)
{
    PairVarEntry entry{};
    if (!ok || values == nullptr || values->GetCount() != 1 || !values->TryGetValue(kDailyVariable, entry) ||
        !ReadDailyCounts(entry))
        return;
    // An item id of 0 means no boost item is set, so the bag is not searched.
    const uint16_t owned = s_BoostItemId != 0 ? BagMgr::get_Instance()->CountOfId(s_BoostItemId) : 0;
    if (owned > 0)
    {
        const ItemRow row = DataMgr::get_Instance()->GetItemTable() != nullptr
                                ? DataMgr::get_Instance()->GetItem(s_BoostItemId)
                                : ItemRow{};
        ShowBoostDialog(20926,
                        TextUtil::GetText(21381, Args({TextUtil::GetText(row.nameText), Runtime::Box(static_cast<int32_t>(row.value6)),
                                                 Runtime::Box(static_cast<int32_t>(owned))})),
                        20133, BoostButton<&UseBoostItemButton>());
        return;
    }
    const int32_t cost = PaidActionMgr::get_Instance()->GetCostAmount(kBoostAction);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    if (static_cast<int64_t>(player->GetResourceAmount(kCurrencyKind)) < cost)
    {
        ShowBoostDialog(28098, TextUtil::GetText(28002), 20004, BoostButton<&OpenShopButton>());
        return;
    }
    // With 3 of 5 used, the dialog names the price and 2 remaining uses.
    if (usedToday < dailyLimit)
    {
        boostPrice = cost;
        ShowBoostDialog(21436,
                        TextUtil::GetText(21377, Args({Runtime::Box(boostPrice), Runtime::Box(static_cast<int32_t>(dailyLimit - usedToday))})),
                        20004, BoostButton<&PerformBoostButton>());
        return;
    }
    // With the limit used up, a player below this level is offered the shop, where others only get
    // a tip.
    if (player->GetSecondLevel() < kBoostLevelValue)
        ShowBoostDialog(21436, TextUtil::GetText(21379), 20004, BoostButton<&OpenShopButton>());
    else
        ShowTimedRewardText(TextUtil::GetText(kLimitReachedText));
}

void TimedRewardMgr::UseBoostItem()
{
    // Looked up again, because the item may have left the bag while the dialog was open.
    System::ArrayOf<TableEntryRecord*>* owned = BagMgr::get_Instance()->GetById(s_BoostItemId);
    if (owned == nullptr || owned->GetLength() == 0)
        return;
    BagMgr::get_Instance()->UseItem(owned->At(0));
}

void TimedRewardMgr::OpenShop()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->OpenWindow(kShopWindow, System::ArrayOf<int32_t>::New(0));
}

void TimedRewardMgr::PerformBoost()
{
    // Remembered before the action is sent, so that OnBoostValue can show the gain: 40 before and
    // 55 after shows 15.
    boostBefore = boostValue;
    PaidActionMgr::get_Instance()->Perform(kBoostAction, Bound<ActionCallback, &TimedRewardMgr::OnBoostPerformed>(this), 0);
}

void TimedRewardMgr::OnBoostPerformed(bool ok, int32_t action)
{
    // The purchase itself does not bring the new value, so it is asked for here, and only after
    // this action succeeded.
    if (!ok || action != kBoostAction)
        return;
    PlayerVarMgr::get_Instance()->RequestOneOf4_114(kBoostVariable, Bound<ShortVarCallback, &TimedRewardMgr::OnBoostValue>(this));
}

void TimedRewardMgr::OnBoostValue(bool ok, ShortVarEntries* values)
{
    ShortVarEntry entry{};
    if (!ok || values == nullptr || !values->TryGetValue(kBoostVariable, entry))
        return;
    ShowTimedRewardText(TextUtil::GetText(21378, Args({Runtime::Box(static_cast<int32_t>(entry.value) - boostBefore)})));
    // Stored before the event fires, so listeners that read the manager see the same value the
    // event carries.
    boostValue = entry.value;
    boostChanges.Fire(TimedRewardBoostChange{boostValue});
}

void TimedRewardItem::RegisterClass(Runtime::ClassBuilder<TimedRewardItem>& builder)
{
    builder.Field("Id", &TimedRewardItem::Id, Runtime::kFieldPublic);
    builder.Field("Kind", &TimedRewardItem::Kind, Runtime::kFieldPublic);
    builder.Field("Amount", &TimedRewardItem::Amount, Runtime::kFieldPublic);
}

void TimedRewardMgr::RegisterClass(Runtime::ClassBuilder<TimedRewardMgr>& builder)
{
    builder.Field("Active", &TimedRewardMgr::active);
    builder.Field("BoostPaid", &TimedRewardMgr::boostPaid);
    builder.Field("Waiting", &TimedRewardMgr::waiting);
    builder.Field("SecondValue", &TimedRewardMgr::secondValue);
    builder.Field("BoostValue", &TimedRewardMgr::boostValue);
    builder.Field("TickCount", &TimedRewardMgr::tickCount);
    builder.Field("TotalA", &TimedRewardMgr::totalA);
    builder.Field("TotalB", &TimedRewardMgr::totalB);
    builder.Field("TotalC", &TimedRewardMgr::totalC);
    builder.Field("TotalD", &TimedRewardMgr::totalD);
    builder.Field("BoostBefore", &TimedRewardMgr::boostBefore);
    builder.Field("UsedToday", &TimedRewardMgr::usedToday);
    builder.Field("DailyLimit", &TimedRewardMgr::dailyLimit);
    builder.Field("BoostPrice", &TimedRewardMgr::boostPrice);
    builder.Field("Items", &TimedRewardMgr::items);
}

void RegisterTimedRewardClasses()
{
    // Makes repeated calls harmless: the classes are registered once.
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<TimedRewardItem, System::Object>(game, "", "TimedRewardItem");
    Runtime::RegisterClass<TimedRewardMgr, System::Object>(game, "", "TimedRewardMgr");
}
