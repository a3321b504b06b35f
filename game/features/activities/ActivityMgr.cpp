/*
 * Keeps the cache of activities, the queue of callers waiting for a record and the ranking, and
 * exchanges the activity messages with the server. A request creates the entry if needed, queues a
 * waiter and sends the id; arriving records go through StoreRecord into the cache, and
 * AnswerWaiters then calls those whose entry is loaded. Uses and claims are sent with their value,
 * and their results become listener calls, hub changes or a tip. A use holds usePending from its
 * sending to its result, while the ranking is filled row by row and then sorted and announced by
 * SortRanks.
 */
#include "game/features/activities/ActivityMgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ActivityTables.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/net/PacketReader.h"
#include "game/features/activities/ActivityData.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/activities/ActivityTabsMgr.h"
#include "game/features/activities/AutoRunMgr.h"
#include "game/features/activities/DualRewardActivity.h"
#include "game/features/activities/PackOfferActivity.h"
#include "game/features/activities/PrizeTrackActivity.h"
#include "game/features/activities/RewardRowActivity.h"
#include "game/features/activities/Window88Entry.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/scene/SceneMgr.h"
#include "game/data/tables/MapRow.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <string>

using System::Collections::Generic::List;

namespace
{
// The activity whose end GetSceneTimeLeft shows on map type 12; for the territory map the id comes
// from an installed function.
constexpr uint16_t kRankedMapActivity = 38;
constexpr uint32_t kRankedMapType = 12;
constexpr uint32_t kTerritoryMapType = 23;

System::String* Utf8(const std::string& text)
{
    return System::String::NewUtf8(text.c_str());
}

void ShowActivityTip(System::String* text)
{
    TextUtil::ShowTip(ActivityMgr::kTipStyle, text);
}
} // namespace

void ActivityWaiter::RegisterClass(Runtime::ClassBuilder<ActivityWaiter>& builder)
{
    builder.Field("id", &ActivityWaiter::id);
    builder.Field("target", &ActivityWaiter::target);
}

void ActivityRankRow::RegisterClass(Runtime::ClassBuilder<ActivityRankRow>& builder)
{
    builder.Field("id", &ActivityRankRow::id);
    builder.Field("value", &ActivityRankRow::value);
    builder.Field("name", &ActivityRankRow::name);
}

// The lists exist from construction on, and Clear empties them without replacing them, so the
// other methods use them without a null test.
ActivityMgr::ActivityMgr()
{
    waiters = Runtime::New<List<ActivityWaiter*>>();
    entries = Runtime::New<List<ActivityEntry*>>();
    ranks = Runtime::New<List<ActivityRankRow*>>();
}

void ActivityMgr::OnInit()
{
    // Kept in a field because OnRelease has to hand the hub the same delegate that was added.
    sceneListener = static_cast<SceneEventCallback*>(
        System::Delegate::Of<&ActivityMgr::OnSceneEvent>(Runtime::ClassOf<SceneEventCallback>(), this));
    GameEventHub::get_Instance()->AddSceneListener(sceneListener);
}

void ActivityMgr::OnRelease()
{
    // Does nothing when the hub is already gone or OnInit has not run.
    if (GameEventHub::HasInstance() && sceneListener != nullptr)
        GameEventHub::get_Instance()->RemoveSceneListener(sceneListener);
}

void ActivityMgr::OnSceneEvent(int32_t kind)
{
    // Only scene event 4 can bring the notice, and only on the two maps below: 1998 shows text
    // 210560 and 1999 shows 210561.
    if (kind != 4 || !SceneMgr::HasInstance())
        return;
    const uint16_t map = SceneMgr::get_Instance()->GetSceneRecord().id;
    if (map == 1998 || map == 1999)
        TextUtil::ShowTip(kMapNoticeKind, TextUtil::GetText(map == 1998 ? 210560 : 210561));
}

// Both places that add an entry call this first and add only after a miss, which keeps one entry
// per id in the list.
ActivityEntry* ActivityMgr::FindEntry(uint16_t id) const
{
    for (int32_t i = 0; i < entries->GetCount(); ++i)
        if ((*entries)[i]->GetId() == id)
            return (*entries)[i];
    return nullptr;
}

int32_t ActivityMgr::GetEntryCount() const
{
    return entries->GetCount();
}

int32_t ActivityMgr::GetWaiterCount() const
{
    return waiters->GetCount();
}

void ActivityMgr::RequestEntryById(uint16_t id, ActivityCallback callback, System::Object* target)
{
    // The entry becomes the current one at once, before its record has arrived.
    current = FindEntry(id);
    if (current == nullptr)
    {
        current = ActivityEntry::New(id);
        entries->Add(current);
    }
    // An activity without server times needs no record: the callback runs before this method
    // returns, and nothing is queued or sent.
    if (!current->IsServerTimed())
    {
        if (callback != nullptr)
            callback(target, true, current);
        return;
    }
    // A queued waiter with this id means that a request is already on its way. Two callers asking
    // for id 38 with a callback give two waiters but one message.
    bool inFlight = false;
    for (int32_t i = 0; i < waiters->GetCount() && !inFlight; ++i)
        inFlight = (*waiters)[i]->id == id;
    // A first request without a callback still queues a waiter, as the mark that the id is in
    // flight; a later one without a callback adds nothing.
    if (callback != nullptr || !inFlight)
    {
        ActivityWaiter* waiter = Runtime::New<ActivityWaiter>();
        waiter->id = id;
        waiter->callback = callback;
        waiter->target = callback != nullptr ? target : nullptr;
        waiters->Add(waiter);
    }
    if (inFlight)
        return;
    // Marks the cached record as old, so AnswerWaiters holds the callers back until SetData stores
    // a new one. Left loaded, the entry would be handed out with its old times by the next list,
    // even one without this activity.
    current->SetLoaded(false);
    // The id has to be written before Send, which takes no body of its own.
    PacketCodec::WriteUInt16(id);
    NetClient::Send(kGroup, kEntrySubtype, true);
}

bool ActivityMgr::UseEntry(uint16_t id, void (*failure)(System::Object*), System::Object* target)
{
    ActivityEntry* entry = FindEntry(id);
    if (entry == nullptr)
    {
        ShowResultMessage(2, false);
        // The failure callback is for an unknown id only. A locked or closed activity, or a use
        // still waiting for its reply, returns false without calling it.
        if (failure != nullptr)
            failure(target);
        return false;
    }
    current = entry;
    if (!entry->IsAvailable(true))
        return false;
    return SendMsg15_3(id);
}

bool ActivityMgr::SendMsg15_3(uint16_t value, System::ArrayOf<uint8_t>* bytes, int32_t start, int32_t end)
{
    // One use per press: a second press while the first waits for its reply would use the
    // activity twice on a slow connection.
    if (usePending)
        return false;
    // Taken back by OnUseResult, whatever the result, and by Clear.
    usePending = true;
    SendWithRange(kUseSubtype, value, bytes, start, end);
    return true;
}

void ActivityMgr::SendMsg15_4(uint16_t value, System::ArrayOf<uint8_t>* bytes, int32_t start, int32_t end)
{
    SendWithRange(kClaimSubtype, value, bytes, start, end);
}

// Sends the 16-bit value followed by the two bytes, four bytes of body in all.
void ActivityMgr::SendClaim(uint16_t value, uint8_t first, uint8_t second)
{
    System::ArrayOf<uint8_t>* bytes = System::ArrayOf<uint8_t>::New(2);
    bytes->At(0) = first;
    bytes->At(1) = second;
    SendMsg15_4(value, bytes, 0, 2);
}

// Writes the value and then the bytes from start up to, but not including, end. A null array or an
// end of 0 sends the value alone.
void ActivityMgr::SendWithRange(uint8_t subtype, uint16_t value, System::ArrayOf<uint8_t>* bytes, int32_t start,
                                int32_t end)
{
    PacketCodec::WriteUInt16(value);
    if (bytes != nullptr && end != 0)
    {
        PacketReader range{};
        range.data = bytes;
        // The range is cut to the array: with 4 bytes, start -3 and end 9 become 0 and 4. The
        // reader's length takes the end position, not the number of bytes, so start 1 and end 3
        // send two bytes.
        range.position = start < 0 ? 0 : start;
        range.length = end > bytes->GetLength() ? bytes->GetLength() : end;
        // An empty or reversed range writes nothing, and the message still goes out with its
        // value.
        if (range.position < range.length)
            PacketCodec::WriteBytes(range);
    }
    NetClient::Send(kGroup, subtype, true);
}

void ActivityMgr::RequestAll()
{
    NetClient::Send(kGroup, kListSubtype, true);
}

void ActivityMgr::OnEntryList(PacketReader& reader)
{
    const uint8_t count = PacketCodec::ReadByte(reader);
    // Stops at the first incomplete record: a body of 115 bytes holds the count and two records of
    // 57, so a count of 3 stores two.
    for (int32_t i = 0; i < count && reader.Remaining() >= ActivityData::kWireSize; ++i)
    {
        // A new record per turn, because the entry's copy keeps the pointer to the values array;
        // one record reused for the whole loop could leave several entries sharing an array.
        ActivityData data{};
        data.Init(0);
        PacketCodec::ReadObject(reader, data);
        StoreRecord(data);
    }
    // Runs after the whole list is stored, so a callback that looks up another activity of the
    // same list finds its new record.
    AnswerWaiters();
}

void ActivityMgr::StoreRecord(const ActivityData& data)
{
    // The record names its definition by key, while the cache is searched by the definition's id,
    // hence the lookup first.
    const uint16_t key = ActivityTables::get_Instance()->GetActivityDef(data.kind).id;
    if (ActivityEntry* entry = FindEntry(key))
    {
        entry->SetData(data);
        return;
    }
    ActivityEntry* entry = ActivityEntry::New(key, data);
    // The constructor function used above leaves the entry not loaded, and AnswerWaiters would
    // pass it over.
    entry->SetLoaded(true);
    entries->Add(entry);
}

void ActivityMgr::AnswerWaiters()
{
    // The number of turns is fixed before the first callback, so a waiter appended by a callback
    // is left for a later list. The second bound is needed because a callback may also shorten the
    // queue.
    const int32_t count = waiters->GetCount();
    int32_t at = 0;
    for (int32_t visited = 0; visited < count && at < waiters->GetCount(); ++visited)
    {
        ActivityWaiter* waiter = (*waiters)[at];
        // A waiter without a callback gets no entry here and is removed below without a call.
        ActivityEntry* entry = waiter->callback != nullptr ? FindEntry(waiter->id) : nullptr;
        if (entry != nullptr && !entry->IsLoaded())
        {
            // The index moves only past a waiter that stays, since a removal shifts the rest down.
            // With A and C loaded and B not, A leaves at 0, B is passed, C leaves at 1, and B
            // remains.
            ++at;
            continue;
        }
        // Removed before the call: a callback may request again and append a new waiter.
        const ActivityCallback callback = waiter->callback;
        System::Object* target = waiter->target;
        waiter->Clear();
        waiters->RemoveAt(at);
        if (entry != nullptr)
            callback(target, true, entry);
    }
}

void ActivityMgr::OnEntryUnavailable(uint16_t id)
{
    // Walks the queue as AnswerWaiters does, but calls the waiters of this one id with false and a
    // null entry. The entry itself stays in the cache.
    const int32_t count = waiters->GetCount();
    int32_t at = 0;
    for (int32_t visited = 0; visited < count && at < waiters->GetCount(); ++visited)
    {
        ActivityWaiter* waiter = (*waiters)[at];
        if (waiter->callback == nullptr || waiter->id != id)
        {
            ++at;
            continue;
        }
        const ActivityCallback callback = waiter->callback;
        System::Object* target = waiter->target;
        waiter->Clear();
        waiters->RemoveAt(at);
        callback(target, false, nullptr);
    }
}

void ActivityMgr::OnUseResult(PacketReader& reader)
{
    // Released before any listener runs, so a listener may start the next use straight away.
    usePending = false;
    const uint8_t result = PacketCodec::ReadByte(reader);
    const uint16_t value = PacketCodec::ReadUInt16(reader);
    if (result != 1)
    {
        ShowResultMessage(result, false);
        return;
    }
    // The first argument tells a use, false, from a claim, true; a use has no extra byte or flag
    // to pass.
    if (s_ResultListener != nullptr)
        s_ResultListener(false, value, 0, false);
    UseChanges().Fire(ActivityUseChange{value});
    // Activity 1's use ends with its sound, after the listener's and the window's refresh.
    if (value == 1)
        GameAudioMgr::get_Instance()->Play(kUsedSound, false, 1.0f);
}

HubChannel<ActivityUseChange>& ActivityMgr::UseChanges()
{
    // Built at the first call and kept for the life of the process, so subscriptions are untouched
    // by Clear.
    static HubChannel<ActivityUseChange> s_Changes;
    return s_Changes;
}

void ActivityMgr::OnClaimResult(PacketReader& reader)
{
    const uint8_t result = PacketCodec::ReadByte(reader);
    const uint16_t value = PacketCodec::ReadUInt16(reader);
    if (result != 1)
    {
        // The refusal listener runs before the tip is shown and learns neither the code nor the
        // value.
        if (s_ClaimRefusedListener != nullptr)
            s_ClaimRefusedListener();
        ShowResultMessage(result, true);
        return;
    }
    uint8_t extra = 0;
    bool flag = false;
    // Values 19 and 20 carry one more byte, and 20 a flag after it. For the others the listener
    // gets 0 and false.
    if (value == 19 || value == 20)
        extra = PacketCodec::ReadByte(reader);
    if (value == 20)
        flag = PacketCodec::ReadBool(reader);
    if (s_ResultListener != nullptr)
        s_ResultListener(true, value, extra, flag);
}

void ActivityMgr::OnMsg15_10(uint16_t value)
{
    // Both ends of the range count; a value outside it has no effect.
    if (value >= kFirstResetValue && value <= kLastResetValue && s_ResetListener != nullptr)
        s_ResetListener(value);
}

// The second argument picks the claim's wording, which differs for codes 5, 6 and 10 alone: code 5
// gives 210615 for a use and 210616 for a claim. A result of 0 means that the code has no text of
// its own.
uint32_t ActivityMgr::ResultTextId(uint8_t code, bool second)
{
    switch (code)
    {
    case 2: return 210613;
    case 3: return 38258;
    case 4: return 210614;
    case 5: return second ? 210616 : 210615;
    case 6: return second ? 980019 : 980018;
    case 7: return 38262;
    case 8: return 980020;
    case 9: return 980021;
    case 10: return second ? 220036 : 210617;
    case 11: return 210618;
    case 12: return 210619;
    case 13: return 210620;
    case 14: return 980022;
    case 15: return 980023;
    case 16: return 210621;
    case 17: return 210622;
    default: return 0;
    }
}

void ActivityMgr::ShowResultMessage(uint8_t code, bool second)
{
    const uint32_t text = ResultTextId(code, second);
    if (text != 0)
    {
        ShowActivityTip(TextUtil::GetText(text));
        return;
    }
    // An unlisted code is shown as a number behind the general text, so code 99 ends the tip with
    // 99.
    ShowActivityTip(System::String::Concat(TextUtil::GetText(kUnknownResultText), Utf8(std::to_string(code))));
}

bool ActivityMgr::IsEntryLocked(const ActivityDef& def, bool showMessage)
{
    // An empty definition counts as locked, and no tip is shown for it.
    if (def.id == 0)
        return true;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    uint32_t needed = 0;
    // The level is tested before the tier, and the tip names the first number that is missing. A
    // player at level 20 where 30 is needed reads 30, even if the tier is too low as well.
    if (player->GetLevel() < def.minLevel)
        needed = def.minLevel;
    else if (player->GetTier() < def.minPrivilege)
        needed = def.minPrivilege;
    else
        return false;
    if (showMessage)
        ShowActivityTip(System::String::Concat(TextUtil::GetText(kLockedText), Utf8(std::to_string(needed))));
    return true;
}

void ActivityMgr::ForgetEntryById(uint16_t id)
{
    ActivityEntry* entry = FindEntry(id);
    if (entry == nullptr)
        return;
    entries->Remove(entry);
    // Otherwise current would go on pointing at an entry that the cache no longer holds.
    if (current == entry)
        current = nullptr;
}

void ActivityMgr::Clear()
{
    current = nullptr;
    // The waiters are dropped without calling their callbacks.
    waiters->Clear();
    entries->Clear();
    ranks->Clear();
    // Needed because a use whose reply does not come would otherwise keep SendMsg15_3 refusing
    // every later one.
    usePending = false;
}

System::TimeSpan ActivityMgr::GetSceneTimeLeft()
{
    const uint32_t type = CurrentMapType();
    uint16_t id = 0;
    if (type == kRankedMapType)
        id = kRankedMapActivity;
    else if (type == kTerritoryMapType && s_TerritoryId != nullptr)
        id = s_TerritoryId();
    // The first call for an id not in the cache requests it and returns zero. Later calls find the
    // entry and send nothing more from here; until the record arrives its zero end date lies in
    // the past, so they give zero too.
    if (ActivityEntry* entry = FindEntry(id))
    {
        current = entry;
        return entry->GetTimeLeft();
    }
    RequestEntryById(id);
    return System::TimeSpan{};
}

void ActivityMgr::ClearRanks()
{
    ranks->Clear();
}

// Keeps one row per id: a repeated id overwrites its row. The order is not restored here, so the
// caller has to finish with SortRanks.
void ActivityMgr::UpsertRank(uint16_t id, uint32_t value, System::String* name)
{
    for (int32_t i = 0; i < ranks->GetCount(); ++i)
    {
        ActivityRankRow* row = (*ranks)[i];
        if (row->id == id)
        {
            row->name = name;
            row->value = value;
            return;
        }
    }
    ActivityRankRow* row = Runtime::New<ActivityRankRow>();
    row->id = id;
    row->value = value;
    row->name = name;
    ranks->Add(row);
}

void ActivityMgr::SetRankValue(uint16_t id, uint32_t value)
{
    for (int32_t i = 0; i < ranks->GetCount(); ++i)
        if ((*ranks)[i]->id == id)
        {
            (*ranks)[i]->value = value;
            break;
        }
    // Runs for an unknown id too: no row is added then, but the change is still announced.
    SortRanks();
}

// Higher values come first and equal values go by the lower id: (id 7, 500), (id 3, 200), (id 5,
// 200). The values are compared and not subtracted, since an unsigned difference would wrap.
int32_t ActivityMgr::CompareRanks(const ActivityRankRow* a, const ActivityRankRow* b)
{
    if (a->value != b->value)
        return a->value > b->value ? -1 : 1;
    return a->id < b->id ? -1 : (a->id > b->id ? 1 : 0);
}

void ActivityMgr::SortRanks()
{
    if (ranks->GetCount() > 1)
        ranks->Sort([](ActivityRankRow* const& a, ActivityRankRow* const& b) { return CompareRanks(a, b); });
    if (!SceneMgr::HasInstance())
        return;
    const int32_t kind = SceneMgr::get_Instance()->get_SceneKind();
    // Fired even with no rows or one row, so a window also learns that the ranking was emptied.
    // Other scene kinds get the sorted list but no announcement.
    if (kind == 2 || kind == 7)
        RankChanges().Fire(ActivityRanksChange{1});
}

HubChannel<ActivityRanksChange>& ActivityMgr::RankChanges()
{
    static HubChannel<ActivityRanksChange> s_Changes;
    return s_Changes;
}

int32_t ActivityMgr::GetRankCount() const
{
    return ranks->GetCount();
}

ActivityRankRow* ActivityMgr::GetRank(int32_t index) const
{
    // The index counts from 0, and null answers one outside the list.
    return index >= 0 && index < ranks->GetCount() ? (*ranks)[index] : nullptr;
}

System::String* ActivityMgr::GetRankText(int32_t place) const
{
    // Places count from 1, so place 1 reads row 0, and place 0 finds no row. A row whose value is
    // 0 shows as empty, like a missing one.
    ActivityRankRow* row = GetRank(place - 1);
    if (row == nullptr || row->value == 0)
        return TextUtil::GetEmptyText();
    auto* args = System::ArrayOf<System::Object*>::New(3);
    args->At(0) = Runtime::Box(place);
    args->At(1) = row->name != nullptr ? static_cast<System::Object*>(row->name) : TextUtil::GetEmptyText();
    args->At(2) = Runtime::Box(row->value);
    return TextUtil::GetFormattedText(kRankText, args);
}

void ActivityMgr::RegisterClass(Runtime::ClassBuilder<ActivityMgr>& builder)
{
    builder.Field("current", &ActivityMgr::current);
    builder.Field("waiters", &ActivityMgr::waiters);
    builder.Field("entries", &ActivityMgr::entries);
    builder.Field("ranks", &ActivityMgr::ranks);
    builder.Field("timeLeft", &ActivityMgr::timeLeft);
    builder.Field("usePending", &ActivityMgr::usePending);
    builder.Field("sceneListener", &ActivityMgr::sceneListener);
}

void RegisterActivityMgrClasses()
{
    static bool s_Registered = false;
    // A second call returns here, so the classes are registered once however many callers ask.
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterActivityTableClasses();
    RegisterRewardRowClasses();
    RegisterAutoRunClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // Registered as a value type because entries hold the record in place, and not as an object of
    // its own.
    Runtime::RegisterValueType<ActivityData>(game, "", "ActivityData");
    Runtime::RegisterClass<ActivityEntry, System::Object>(game, "", "ActivityEntry");
    Runtime::RegisterClass<ActivityWaiter, System::Object>(game, "", "ActivityWaiter");
    Runtime::RegisterClass<ActivityRankRow, System::Object>(game, "", "ActivityRankRow");
    Runtime::RegisterClass<ActivityMgr, System::Object>(game, "", "ActivityMgr");
    Runtime::RegisterClass<ActivityTabsMgr, System::Object>(game, "", "ActivityTabsMgr");
    Runtime::RegisterClass<Window88Entry, System::Object>(game, "", "Window88Entry");
    Runtime::RegisterClass<PrizeStep, System::Object>(game, "", "PrizeStep");
    Runtime::RegisterClass<PrizeTrackActivity, System::Object>(game, "", "PrizeTrackActivity");
    Runtime::RegisterClass<DualRewardActivity, System::Object>(game, "", "DualRewardActivity");
    Runtime::RegisterClass<DualRewardActivity::ChoiceModelRoutine, System::Object>(game, "",
                                                                          "DualRewardActivity/ChoiceModelRoutine");
    // The base is registered ahead of the two pack classes that name it as their parent.
    Runtime::RegisterClass<PackOfferActivity, System::Object>(game, "", "PackOfferActivity");
    Runtime::RegisterClass<TierPackActivity, PackOfferActivity>(game, "", "TierPackActivity");
    Runtime::RegisterClass<LevelPackActivity, PackOfferActivity>(game, "", "LevelPackActivity");
}
