/*
 * Gathers the data of an activity page and opens its window once there is something to show.
 * Opening runs in two stages: Open checks the conditions, stores the kind and empties the lists,
 * then the activity entry is requested and a callback carries on with its availability and dates.
 * ShowWindow builds the catalogue first and the tier lines second, since each line finds its id in
 * the catalogue. Tier states from the server arrive separately and are only stored; a line picks
 * its state up the next time the tiers are built. The countdown reads the stored end date and does
 * not depend on the window being visible.
 */
#include "game/features/activitypage/ActivityPageMgr.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/TemplateLevelRow.h"
#include "game/data/tables/FeatureSettingTables.h"
#include "game/framework/GameLog.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/guide/GuideMgr.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "game/features/stepchain/StepRow.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <algorithm>
#include <vector>

namespace
{
// Bytes of one state record in the packet: 2 for the state and 4 for the value. This is the wire
// size, not sizeof(TierStateRecord), which alignment normally pads to 8.
constexpr int32_t kSlotRecordBytes = 6;

System::String* Empty()
{
    return System::String::NewUtf8("");
}

System::String* TextWith(uint32_t id, System::Object* argument)
{
    return System::StringFormatter::Format(TextUtil::GetText(id), {argument});
}

void DebugLine(const char* text)
{
    GameLog::Log(System::String::NewUtf8(text));
}

bool PlayerHasFlag(int32_t flag)
{
    return PlayerDataMgr::get_Instance()->IsFlagSet(flag);
}

// Without a step chain manager the answer is false, so its absence does not block the page.
bool StepChainAltMode()
{
    return StepChainMgr::HasInstance() && StepChainMgr::get_Instance()->IsAltMode();
}

FeatureSettingRecord ActivityRowOf(int32_t kind)
{
    FeatureSettingRecord row;
    // The table key has 16 bits. Without the range test the cast would wrap a large kind onto a
    // foreign row, for example 70000 onto 4464. A kind out of range or without a row yields the
    // default record, so callers test the size of values before indexing.
    if (kind >= 0 && kind <= 0xFFFF)
        FeatureSettingTables::TryGetFeatureSetting(static_cast<uint16_t>(kind), row);
    return row;
}

// The entry request takes a plain function and a target object, hence these two forwarders. The
// cast holds because both requests pass the manager itself as the target.
void OnPageEntry(System::Object* target, bool found, ActivityEntry* entry)
{
    static_cast<ActivityPageMgr*>(target)->OnEntryLoaded(found, entry);
}

void OnPageEntryFromServer(System::Object* target, bool found, ActivityEntry* entry)
{
    static_cast<ActivityPageMgr*>(target)->OnEntryLoadedFromServer(found, entry);
}
} // namespace

void TierStateRecord::RegisterClass(Runtime::ClassBuilder<TierStateRecord>& builder)
{
    builder.Field("state", &TierStateRecord::state, Runtime::kFieldPublic);
    builder.Field("value", &TierStateRecord::value, Runtime::kFieldPublic);
}

void ActivityTier::Init(int32_t)
{
    Text0 = Text1 = ConditionText = RewardText = Empty();
    // All bits set means not reported. BuildTiers overwrites the other numbers but leaves State
    // and Value like this when the server has sent nothing for the line.
    Id = State = 0xFFFF;
    Value = 0xFFFFFFFFu;
    Required = Progress = 0xFFFF;
    Rewards = 0;
}

System::String* ActivityTier::GetProgressText() const
{
    if (Required == 0)
        return TextUtil::GetText(kNoRequiredText);
    if (Required == 1)
        return Empty();
    // With Required 5 and Progress 2 the text receives 3. The argument is boxed because the
    // formatter takes objects.
    return TextWith(kLeftText, Runtime::Box<int32_t>(static_cast<int32_t>(Required) - Progress));
}

void ActivityTier::RegisterClass(Runtime::ClassBuilder<ActivityTier>& builder)
{
    builder.Field("Text0", &ActivityTier::Text0, Runtime::kFieldPublic);
    builder.Field("Text1", &ActivityTier::Text1, Runtime::kFieldPublic);
    builder.Field("ConditionText", &ActivityTier::ConditionText, Runtime::kFieldPublic);
    builder.Field("RewardText", &ActivityTier::RewardText, Runtime::kFieldPublic);
    builder.Field("Id", &ActivityTier::Id, Runtime::kFieldPublic);
    builder.Field("State", &ActivityTier::State, Runtime::kFieldPublic);
    builder.Field("Value", &ActivityTier::Value, Runtime::kFieldPublic);
    builder.Field("Required", &ActivityTier::Required, Runtime::kFieldPublic);
    builder.Field("Progress", &ActivityTier::Progress, Runtime::kFieldPublic);
    builder.Field("Rewards", &ActivityTier::Rewards, Runtime::kFieldPublic);
}

// The lists are created once here and afterwards only cleared and refilled, never replaced.
ActivityPageMgr::ActivityPageMgr()
    : title(Empty()), description(Empty()), tiers(Runtime::New<Tiers>()), catalogue(Runtime::New<Catalogue>()),
      tierStates(Runtime::New<TierStates>())
{
    OnInit();
}

void ActivityPageMgr::OnInit()
{
    label = TextUtil::GetText(kLabelText);
}

// Shared first stage of both ways to open. A refusal happens before anything is changed, so the
// current kind and its lists survive it.
bool ActivityPageMgr::Open(int32_t kind)
{
    if (!PlayerHasFlag(kSceneInputFlag) || !GuideMgr::IsGuideFinished() || !PlayerHasFlag(kUnlockFlag))
    {
        DebugLine("activity page: locked");
        return false;
    }
    if (kind == 0 || StepChainAltMode())
        return false;
    // Must be set before the caller requests the entry, because GetEntryId looks its row up
    // through currentKind.
    currentKind = kind;
    // Also drops the tier states of the previous opening; without this SetTierState would hold on
    // to them and ignore the new ones.
    ClearLists();
    return true;
}

void ActivityPageMgr::OpenActivity(int32_t kind)
{
    if (Open(kind))
        ActivityMgr::get_Instance()->RequestEntryById(GetEntryId(), &OnPageEntry, this);
}

void ActivityPageMgr::OpenActivityFromServer(int32_t kind)
{
    if (Open(kind))
        ActivityMgr::get_Instance()->RequestEntryById(GetEntryId(), &OnPageEntryFromServer, this);
}

// Stores what both callbacks need. On failure start and end keep their earlier values, and isOpen
// being false keeps UpdateCountdown from using them.
void ActivityPageMgr::TakeEntry(bool loaded, ActivityEntry* entry)
{
    if (!loaded || entry == nullptr)
    {
        isOpen = false;
        DebugLine("activity page: no entry");
        return;
    }
    isOpen = entry->IsAvailable(false);
    start = entry->GetStartTime();
    end = entry->GetEndTime();
}

void ActivityPageMgr::OnEntryLoaded(bool loaded, ActivityEntry* entry)
{
    TakeEntry(loaded, entry);
    if (isOpen)
        ShowWindow();
    else
        DebugLine("activity page: closed");
}

void ActivityPageMgr::OnEntryLoadedFromServer(bool loaded, ActivityEntry* entry)
{
    TakeEntry(loaded, entry);
    // The seen flag matters only on this path; a page opened through OpenActivity is shown even if
    // the player has the flag.
    if (isOpen && !PlayerHasFlag(static_cast<int32_t>(GetSeenFlagId())))
        ShowWindow();
    else
        DebugLine("activity page: closed or seen");
}

void ActivityPageMgr::ShowWindow()
{
    // Has to come before BuildTiers: with an empty catalogue no threshold finds an id and every
    // tier line is dropped.
    BuildCatalogue();
    BuildTiers(currentKind);
    if (tiers->GetCount() == 0)
    {
        DebugLine("activity page: no tiers");
        return;
    }
    auto* args = System::ArrayOf<int32_t>::New(1);
    // The window receives the kind as its single argument.
    args->At(0) = currentKind;
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->OpenWindow(kWindowId, args);
}

void ActivityPageMgr::ClearLists()
{
    tiers->Clear();
    catalogue->Clear();
    tierStates->Clear();
}

void ActivityPageMgr::BuildCatalogue()
{
    catalogue->Clear();
    StepTable* table = StepChainMgr::get_Instance()->GetStepTable();
    // With no step table the catalogue stays empty, so ShowWindow ends up with no tiers and does
    // not open the window.
    if (table == nullptr)
        return;
    std::vector<StepRow*> kept;
    for (int32_t i = 0; i < table->GetCount(); ++i)
    {
        StepRow* row = table->GetRow(i);
        if (row->edition == StepChainMgr::GetEdition() && row->marker == kCatalogueMarker)
            kept.push_back(row);
    }
    // Rows with equal order keys keep their table order, and FindCatalogueId takes the first
    // match, so the earliest such row in the table wins.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const StepRow* a, const StepRow* b) { return a->orderKey < b->orderKey; });
    for (StepRow* row : kept)
        catalogue->Add(row);
}

// Needs an exact match of the order key; a threshold between two keys finds nothing. The result
// 0xFFFF is reserved for not found, so no usable row may have it as its step key.
uint16_t ActivityPageMgr::FindCatalogueId(uint32_t threshold) const
{
    for (int32_t i = 0; i < catalogue->GetCount(); ++i)
        if (catalogue->Get(i)->orderKey == threshold)
            return catalogue->Get(i)->stepKey;
    return kNoCatalogueId;
}

void ActivityPageMgr::BuildTiers(int32_t rowId)
{
    tiers->Clear();
    const FeatureSettingRecord row = ActivityRowOf(rowId);
    const TemplateLevelRow table = DataMgr::get_Instance()->GetTemplateLevels(row.chainId);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    int32_t n = 0;
    for (int32_t i = 0; table.levels != nullptr && i < table.levels->GetLength(); ++i)
    {
        const TemplateLevelEntry& entry = table.levels->At(i);
        if (entry.value1 == 0)
            continue;
        const uint16_t id = FindCatalogueId(entry.value1);
        if (id == kNoCatalogueId)
        {
            GameLog::Log(System::StringFormatter::Format("activity page: no catalogue row for tier {0}",
                                                         {Runtime::Box<int32_t>(n)}));
            continue;
        }
        // Each line starts afresh: a tier the server has not reported has no state of its own.
        ActivityTier tier;
        tier.Init(0);
        tier.Id = id;
        // A row with fewer values than tier lines does not occur; such a line requires nothing.
        tier.Required = static_cast<size_t>(n) < row.values.size() ? static_cast<uint16_t>(row.values[n]) : 0;
        // A negative slot means the player has no such counter, which counts as no progress.
        const int32_t slot = player->FindCounter(entry.value3);
        tier.Progress = slot >= 0 ? player->GetCounterSlot(slot).value : 0;
        tier.RewardText = TextUtil::GetText(entry.value2);
        // The threshold does double duty: it is the catalogue key above and the number shown in
        // the condition text.
        tier.ConditionText = TextWith(kConditionText, Runtime::Box<int32_t>(static_cast<int32_t>(entry.value1)));
        TierStateRecord state{};
        // The dictionary is keyed by the slot byte from the packet, so the line number is narrowed
        // to match.
        if (tierStates->TryGetValue(static_cast<uint8_t>(n), state))
        {
            tier.State = state.state;
            tier.Value = state.value;
        }
        ByteKeyItemRecord reward;
        // The reward row is keyed by the catalogue id, not by the line number. Without one,
        // Rewards stays 0 from Init.
        if (FeatureSettingTables::TryGetByteKeyItemRecord(id, reward))
            tier.Rewards = reward.GetFlags();
        tiers->Add(tier);
        ++n;
    }
    // Title and description are rebuilt with the tiers. A row too short for an element gives an
    // empty text; the title needs at least nine values and the description ten.
    title = row.values.size() > kTitleElement ? TextUtil::GetText(row.values[kTitleElement]) : Empty();
    // Start and end are joined into one string because the description format takes a single
    // argument.
    System::String* dates = System::String::Concat(
        System::String::Concat(GameUtil::FormatDateTime(start), System::String::NewUtf8(" - ")),
        GameUtil::FormatDateTime(end));
    description =
        row.values.size() > kDescriptionElement ? TextWith(row.values[kDescriptionElement], dates) : Empty();
}

void ActivityPageMgr::SetTierState(uint8_t index, const TierStateRecord& state)
{
    // Applies within one packet too: if slot 2 appears twice, the first record is kept.
    if (tierStates->ContainsKey(index))
    {
        DebugLine("activity page: tier state kept");
        return;
    }
    DebugLine("activity page: tier state");
    tierStates->Add(index, state);
}

void ActivityPageMgr::OnTiersChanged()
{
    tiers->Clear();
    // Uses the catalogue as ShowWindow left it. Between Open and the entry's arrival that
    // catalogue is empty, and so are the tiers built here. The rebuild happens even with the
    // window hidden; only the change event is held back.
    BuildTiers(currentKind);
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->IsWindowVisible(kWindowId))
        return;
    changes.Fire(ActivityPageTiersChange{});
}

void ActivityPageMgr::RequestEntryState()
{
    // Send takes no payload argument, so the id has to be written before it.
    PacketCodec::WriteUInt16(GetEntryId());
    NetClient::Send(kGroup, kEntryStateSubtype, true);
}

void ActivityPageMgr::UpdateCountdown(NuvraEngine::GameObject* object, NuvraEngine::UI::Text* text)
{
    if (object == nullptr)
        return;
    // Checked on each call, so the object disappears as soon as the flag, the entry or the step
    // chain mode no longer allows the page.
    if (!PlayerHasFlag(kUnlockFlag) || !isOpen || StepChainAltMode())
    {
        object->SetActive(false);
        return;
    }
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    // Stored before the text is checked, so GetRemaining is up to date even for a caller that
    // passes no text.
    remaining = end.Subtract(now);
    if (remaining.GetTicks() == 0)
    {
        object->SetActive(false);
        return;
    }
    object->SetActive(true);
    if (text == nullptr)
        return;
    // From one full day on, the label is followed by the end date as month/day; below that the
    // time left is shown. With 30 hours left and an end on 5 March the text is the label plus "
    // 3/5"; with 23 hours left it is the formatted remainder.
    if (remaining.GetDays() >= 1)
        text->set_text(System::String::Concat(
            label, System::StringFormatter::Format(" {0}/{1}", {Runtime::Box<int32_t>(end.GetMonth()),
                                                                Runtime::Box<int32_t>(end.GetDay())})));
    else
        text->set_text(GameUtil::FormatRemaining(now, end));
}

void ActivityPageMgr::CloseWindow()
{
    // GoBack names no window, so without the visibility test a call while window 79 is hidden
    // would still navigate back.
    if (UIMgr::HasInstance() && UIMgr::get_Instance()->IsWindowVisible(kWindowId))
        UIMgr::get_Instance()->GoBack();
}

int32_t ActivityPageMgr::GetTierCount() const
{
    return tiers != nullptr ? tiers->GetCount() : 0;
}

// On false the caller's tier is left unchanged, so its contents must not be used.
bool ActivityPageMgr::TryGetTier(int32_t index, ActivityTier& tier) const
{
    if (tiers == nullptr || index < 0 || index >= tiers->GetCount())
        return false;
    tier = tiers->Get(index);
    return true;
}

int32_t ActivityPageMgr::GetCatalogueCount() const
{
    return catalogue != nullptr ? catalogue->GetCount() : 0;
}

uint32_t ActivityPageMgr::GetSeenFlagId() const
{
    const FeatureSettingRecord row = ActivityRowOf(currentKind);
    // A row with fewer than eight values gives 0, and the caller then tests flag 0.
    return row.values.size() > kSeenFlagElement ? row.values[kSeenFlagElement] : 0;
}

uint16_t ActivityPageMgr::GetEntryId() const
{
    return ActivityRowOf(currentKind).progressEntryId;
}

void ActivityPageMgr::OnTierStatePacket(Packet& packet)
{
    NetClient::SetStateFlag(0);
    PacketReader& body = packet.body;
    int32_t count = PacketCodec::ReadByte(body);
    // Each tier takes 7 bytes, the slot byte plus the record. A count of 5 with 15 bytes left is
    // cut to 2, so the loop does not read past the body and a trailing partial record is ignored.
    count = std::min(count, body.Remaining() / (1 + kSlotRecordBytes));
    TierStateRecord record{};
    for (int32_t i = 0; i < count; ++i)
    {
        const uint8_t slot = PacketCodec::ReadByte(body);
        // The reads have to follow the wire order of slot, state and value. Both fields are
        // overwritten on each pass, so nothing carries over from the previous tier.
        record.state = PacketCodec::ReadUInt16(body);
        record.value = PacketCodec::ReadUInt32(body);
        get_Instance()->SetTierState(slot, record);
    }
}

void ActivityPageMgr::RegisterHandlers()
{
    NetClient::RegisterHandler(kGroup, kTierStateSubtype, &OnTierStatePacket);
}

System::String* ActivityPageMgr::GetHeaderSpriteName() const
{
    return System::String::NewUtf8(kHeaderSpriteName);
}

// The registered names are capitalised while the members are not, so a lookup by name needs the
// spelling used here. The changes channel is the one member left out.
void ActivityPageMgr::RegisterClass(Runtime::ClassBuilder<ActivityPageMgr>& builder)
{
    builder.Field("Title", &ActivityPageMgr::title);
    builder.Field("Description", &ActivityPageMgr::description);
    builder.Field("Label", &ActivityPageMgr::label);
    builder.Field("Tiers", &ActivityPageMgr::tiers);
    builder.Field("Catalogue", &ActivityPageMgr::catalogue);
    builder.Field("TierStates", &ActivityPageMgr::tierStates);
    builder.Field("CurrentKind", &ActivityPageMgr::currentKind);
    builder.Field("Start", &ActivityPageMgr::start);
    builder.Field("End", &ActivityPageMgr::end);
    builder.Field("Remaining", &ActivityPageMgr::remaining);
    builder.Field("IsOpen", &ActivityPageMgr::isOpen);
    builder.Field("CountByte", &ActivityPageMgr::countByte);
}

void RegisterActivityPageClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // Both value types are registered ahead of the manager, whose Tiers and TierStates fields hold
    // them.
    Runtime::RegisterValueType<TierStateRecord>(game, "", "TierStateRecord");
    Runtime::RegisterValueType<ActivityTier>(game, "", "ActivityTier");
    Runtime::RegisterClass<ActivityPageMgr, System::Object>(game, "", "ActivityPageMgr");
}
