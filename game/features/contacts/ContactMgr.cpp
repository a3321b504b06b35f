/*
 * Keeps the player's contact data (contacts, waiting requests, player details, suggestions,
 * thresholds, group names), sends the contact requests and tells the interface what changed.
 * Server data enters through the On methods, which ContactHandlers calls; they update the lists
 * first, then the notice badge and PlayerInfoMgr where these depend on them, and listeners hear of
 * it over the Changes channel. Most of those notices carry only a step and a kind, so a listener
 * fetches the data through the queries, which return copies. Four of the lists are made on demand
 * by EnsureLists, so code that changes them calls it first. A contact in state 1 is also held in
 * pending, and confirmedCount follows the contacts in state 3.
 */
#include "game/features/contacts/ContactMgr.h"
#include "game/features/contacts/ContactHandlers.h"

#include "engine/scripting/api/core/Time.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/lib/json/JsonCodec.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/LoopScrollList.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/badges/HudBadgeMgr.h"
#include "game/features/players/PlayerInfoMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <string>

namespace
{
// Joins the texts of the ids into one tip, in the given order and with nothing between them; any
// space has to be part of the texts.
void ContactTip(std::initializer_list<uint32_t> ids)
{
    std::u16string text;
    for (uint32_t id : ids)
    {
        System::String* part = TextUtil::GetText(id);
        for (int32_t i = 0; i < part->GetLength(); ++i)
            text.push_back(part->At(i));
    }
    TextUtil::ShowTip(7, System::String::NewUtf16(text.data(), static_cast<int32_t>(text.size())));
}

// Null raises the runtime's null reference error. The argument has to be a boxed uint32_t, which
// is what SendCommandValue makes.
uint32_t ToUInt32(System::Object* argument)
{
    if (argument == nullptr)
        Runtime::ThrowNullReference();
    return Runtime::Unbox<uint32_t>(argument);
}

// Receives the two setting values the contact list asks for.
class ContactSettingQuery final : public System::Object
{
public:
    // Runs when PlayerVarMgr answers. A failed answer leaves both settings as they were, and an
    // answer that holds only one of the two ids updates only that one.
    void OnPair(bool ok, PairVarEntries* entries)
    {
        if (!ok || entries == nullptr)
            return;
        for (uint8_t id : {uint8_t(116), uint8_t(131)})
        {
            PairVarEntry entry{};
            if (entries->TryGetValue(id, entry))
                ContactMgr::get_Instance()->OnSettingReply(id, entry.first, entry.second);
        }
    }
    static void RegisterClass(Runtime::ClassBuilder<ContactSettingQuery>&) {}
};

// Makes a new query for each call and binds it as the delegate's target, so the requests for 116
// and 131 run independently and may be answered in either order.
void AskSetting(uint8_t id)
{
    auto* query = Runtime::New<ContactSettingQuery>();
    PlayerVarMgr::get_Instance()->RequestOneOf4_106(
        id, static_cast<PairVarCallback*>(
                System::Delegate::Of<&ContactSettingQuery::OnPair>(Runtime::ClassOf<PairVarCallback>(), query)));
}
} // namespace

void ContactEntry::RegisterClass(Runtime::ClassBuilder<ContactEntry>& builder)
{
    builder.Field("state", &ContactEntry::state, Runtime::kFieldPublic);
    builder.Field("id", &ContactEntry::id, Runtime::kFieldPublic);
    builder.Field("count", &ContactEntry::count, Runtime::kFieldPublic);
    builder.Field("status", &ContactEntry::status, Runtime::kFieldPublic);
}

void ContactInfo::RegisterClass(Runtime::ClassBuilder<ContactInfo>& builder)
{
    builder.Field("id", &ContactInfo::id, Runtime::kFieldPublic);
    builder.Field("name", &ContactInfo::name, Runtime::kFieldPublic);
    builder.Field("value1", &ContactInfo::value1, Runtime::kFieldPublic);
    builder.Field("value2", &ContactInfo::value2, Runtime::kFieldPublic);
    builder.Field("value3", &ContactInfo::value3, Runtime::kFieldPublic);
    builder.Field("text1", &ContactInfo::text1, Runtime::kFieldPublic);
    builder.Field("text2", &ContactInfo::text2, Runtime::kFieldPublic);
    builder.Field("text3", &ContactInfo::text3, Runtime::kFieldPublic);
    builder.Field("online", &ContactInfo::online, Runtime::kFieldPublic);
    builder.Field("value4", &ContactInfo::value4, Runtime::kFieldPublic);
}

// The game's own texts are the default names; they stay in use until a saved set is loaded or new
// names are accepted.
ContactGroupNames::ContactGroupNames()
    : Name1(TextUtil::GetText(20898)), Name2(TextUtil::GetText(20900)), Name3(TextUtil::GetText(20901))
{
}

void ContactGroupNames::RegisterClass(Runtime::ClassBuilder<ContactGroupNames>& builder)
{
    builder.Field("Name1", &ContactGroupNames::Name1, Runtime::kFieldPublic);
    builder.Field("Name2", &ContactGroupNames::Name2, Runtime::kFieldPublic);
    builder.Field("Name3", &ContactGroupNames::Name3, Runtime::kFieldPublic);
}

// Only these two objects exist from the start. The other lists stay null until EnsureLists, which
// is why their queries check for null and the suggestion queries do not.
ContactMgr::ContactMgr()
    : suggestions(Runtime::New<System::Collections::Generic::List<uint32_t>>()),
      groupNames(Runtime::New<ContactGroupNames>())
{
}

// Makes only what is missing, so it can be called at any time without losing entries.
void ContactMgr::EnsureLists()
{
    if (contacts == nullptr)
        contacts = Runtime::New<EntryList>();
    if (infos == nullptr)
        infos = Runtime::New<InfoList>();
    if (collectedInfos == nullptr)
        collectedInfos = Runtime::New<InfoList>();
    if (pending == nullptr)
        pending = Runtime::New<EntryList>();
}

// Empties the player's contact state and clears the badge flag, without a notice on the Changes
// channel. The thresholds and the group names are not touched; LoadGroupNames replaces the latter.
void ContactMgr::Reset()
{
    EnsureLists();
    contacts->Clear();
    infos->Clear();
    suggestions->Clear();
    pending->Clear();
    collectedInfos->Clear();
    flagA = flagB = flagC = 0;
    confirmedCount = 0;
    queriedId = 0;
    setting116 = false;
    collectMode = false;
    setting131 = 0;
    kind13Value = 0;
    HudBadgeMgr::get_Instance()->ClearFlag(kBadgeFlag);
}

// ---- Requests.

void ContactMgr::SendCommand(uint8_t kind, System::ArrayOf<System::Object*>* arguments)
{
    // A missing argument raises the runtime's index error instead of sending a shorter body,
    // because each kind has its fixed layout.
    auto argument = [&](int32_t i) -> System::Object* {
        if (arguments == nullptr || i >= arguments->GetLength())
            Runtime::ThrowIndexOutOfRange();
        return arguments->At(i);
    };
    // An argument that is present but null is sent as an empty text; one that is missing still
    // raises the error.
    auto text = [&](int32_t i) {
        System::Object* value = argument(i);
        return value == nullptr ? System::String::GetEmpty() : value->ToString();
    };
    // The writes and the Send below belong together: the body goes out in the order of the writes,
    // with the kind byte first.
    PacketCodec::WriteByte(kind);
    switch (kind)
    {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
        PacketCodec::WriteUInt32(ToUInt32(argument(0)));
        break;
    case 2:
        PacketCodec::WriteString(text(0));
        break;
    case 4:
    case 12:
    {
        // No array means a count of 0. Three ids give the kind, the count byte 3 and 12 bytes of
        // ids, 14 bytes in all.
        const int32_t count = arguments == nullptr ? 0 : arguments->GetLength();
        PacketCodec::WriteByte(static_cast<uint8_t>(count));
        for (int32_t i = 0; i < count && i < 255; ++i)
            PacketCodec::WriteUInt32(ToUInt32(argument(i)));
        break;
    }
    case 9:
        PacketCodec::WriteString(text(0));
        PacketCodec::WriteString(text(1));
        PacketCodec::WriteString(text(2));
        break;
    case 11:
        // Each argument must be boxed with exactly the type read here: uint32_t, then uint16_t,
        // then uint8_t.
        PacketCodec::WriteUInt32(ToUInt32(argument(0)));
        PacketCodec::WriteUInt16(Runtime::Unbox<uint16_t>(argument(1)));
        PacketCodec::WriteByte(Runtime::Unbox<uint8_t>(argument(2)));
        break;
    // Other kinds carry no arguments; the kind byte alone is sent and the array is ignored.
    default:
        break;
    }
    NetClient::Send(kGroup, 12, false);
}

// For kinds that take one number. It also serves kinds 4 and 12, as a list with a single id; kinds
// 9 and 11 need three arguments and would raise the index error.
void ContactMgr::SendCommandValue(uint8_t kind, uint32_t value)
{
    auto* arguments = System::ArrayOf<System::Object*>::New(1);
    arguments->At(0) = Runtime::Box<uint32_t>(value);
    SendCommand(kind, arguments);
}

void ContactMgr::SendAnswer(uint8_t answer, uint32_t id)
{
    PacketCodec::WriteByte(answer);
    PacketCodec::WriteUInt32(id);
    NetClient::Send(kGroup, 13, false);
}

// Asks for the details of one player; 0 and the player's own number are skipped without sending.
// queriedId holds the last id asked for, so a second request replaces the first.
void ContactMgr::RequestBrief(uint32_t id)
{
    if (id == 0 || id == PlayerDataMgr::get_Instance()->GetPlayerNumber())
        return;
    queriedId = id;
    PacketCodec::WriteSByte(105);
    PacketCodec::WriteSByte(1);
    PacketCodec::WriteUInt32(id);
    NetClient::Send(1, 5, false);
}

// ---- Server updates.

int32_t ContactMgr::IndexOf(EntryList* list, int32_t id)
{
    // A missing list counts as empty, and with equal ids the first entry wins. -1 means not found,
    // so callers test the index before they use it.
    for (int32_t i = 0; list != nullptr && i < list->GetCount(); ++i)
    {
        if ((*list)[i].id == id)
            return i;
    }
    return -1;
}

void ContactMgr::OnContactList(System::ArrayOf<ContactEntry>* entries)
{
    // Asked for before the check below, so the two settings are requested even when the list is
    // empty.
    AskSetting(116);
    AskSetting(131);
    if (entries == nullptr || entries->GetLength() == 0)
        return;
    EnsureLists();
    contacts->Clear();
    confirmedCount = 0;
    for (int32_t i = 0; i < entries->GetLength(); ++i)
    {
        const ContactEntry entry = entries->At(i);
        contacts->Add(entry);
        // States 3, 1, 3 and 2 give a confirmedCount of 2 and one new entry in pending; the entry
        // in state 1 is in both lists.
        if (entry.state == 3)
            ++confirmedCount;
        if (entry.state == 1)
            pending->Add(entry);
    }
    UpdateNoticeMark();
    // Called last, when the contacts are complete, so that whatever it looks up here sees the new
    // list.
    PlayerInfoMgr::OnRelationsChanged();
}

// The two ids use different halves of the pair: 116 is on when the second value is 2 or more, 131
// keeps the first value. The pair (5, 1) turns setting116 off, (0, 2) turns it on.
void ContactMgr::OnSettingReply(uint8_t id, uint8_t first, uint8_t second)
{
    if (id == 116)
        setting116 = second >= 2;
    else if (id == 131)
        setting131 = first;
}

void ContactMgr::OnKind13(uint8_t value)
{
    kind13Value = value;
    Tell(ContactStep::ClaimSummary);
}

// The new entry goes to the end of the contacts with a count and status of 0. Only state 1 also
// shows the tip and puts a copy into pending, which OnConfirmed or OnRemoved takes out again.
void ContactMgr::OnAdded(int32_t id, uint8_t state)
{
    EnsureLists();
    const ContactEntry entry{state, id, 0, 0};
    contacts->Add(entry);
    if (state == 1)
    {
        ContactTip({21321, 20703, 28112});
        pending->Add(entry);
    }
    // With window 105 shown on its tab 3 the id leaves the suggestions (with the window).
    UpdateNoticeMark();
    PlayerInfoMgr::OnRelationsChanged();
}

void ContactMgr::OnConfirmed(int32_t id)
{
    if (id == 0)
        return;
    EnsureLists();
    const int32_t index = IndexOf(contacts, id);
    // A contact already in state 3 is left alone, so a repeated message does not count it twice.
    if (index >= 0 && (*contacts)[index].state != 3)
    {
        // Copied before RemoveAt because the slot is gone afterwards. The contact moves to the end
        // of the list, so indices taken earlier no longer hold.
        ContactEntry entry = (*contacts)[index];
        contacts->RemoveAt(index);
        entry.state = 3;
        contacts->Add(entry);
        ++confirmedCount;
    }
    // Done even when the contact was not found above, so no request stays waiting for a confirmed
    // id.
    const int32_t waiting = IndexOf(pending, id);
    if (waiting >= 0)
        pending->RemoveAt(waiting);
    UpdateNoticeMark();
    PlayerInfoMgr::OnRelationsChanged();
}

void ContactMgr::OnRemoved(int32_t id)
{
    if (id == 0)
        return;
    EnsureLists();
    const int32_t index = IndexOf(contacts, id);
    if (index >= 0)
    {
        // The state must be read before the entry is removed. The check against 0 keeps the count
        // from going below zero.
        if ((*contacts)[index].state == 3 && confirmedCount > 0)
            --confirmedCount;
        contacts->RemoveAt(index);
    }
    const int32_t waiting = IndexOf(pending, id);
    if (waiting >= 0)
        pending->RemoveAt(waiting);
    PlayerInfoMgr::OnRelationsChanged();
}

// Sets the whole status, while OnEntryChange adds to it or subtracts from it. The contact moves to
// the end of the list; an unknown id changes nothing.
void ContactMgr::OnStatus(int32_t id, uint8_t status)
{
    EnsureLists();
    const int32_t index = IndexOf(contacts, id);
    if (index < 0)
        return;
    ContactEntry entry = (*contacts)[index];
    contacts->RemoveAt(index);
    entry.status = status;
    contacts->Add(entry);
    UpdateNoticeMark();
}

void ContactMgr::OnEntryChange(int32_t id, int32_t kind, int32_t value)
{
    EnsureLists();
    const int32_t index = IndexOf(contacts, id);
    if (index < 0)
        return;
    // A reference into the list, so the change is made in place and the contact keeps its index.
    // It must not be used once the list has been changed.
    ContactEntry& entry = (*contacts)[index];
    switch (kind)
    {
    case 5:
        // The gain notice of window 105 comes with the window.
        entry.count = static_cast<uint16_t>(value);
        break;
    case 7:
        // Value 1 adds 1, which sets bit 0 of an even status; other values add 16, which kind 12
        // takes off again. A status of 1 becomes 17 and then 1. The sum is kept in one byte.
        entry.status = static_cast<uint8_t>(entry.status + (value == 1 ? 1 : 16));
        if (value != 1)
            UpdateNoticeMark();
        break;
    case 12:
        entry.status = static_cast<uint8_t>(entry.status - 16);
        UpdateNoticeMark();
        break;
    default:
        break;
    }
}

void ContactMgr::OnInfoList(System::ArrayOf<ContactInfo>* records)
{
    if (records == nullptr || records->GetLength() == 0)
        return;
    EnsureLists();
    // Collect mode is set for one answer: the next list that is not empty is added to
    // collectedInfos, infos stays as it is, and the mode ends. An empty list returns above and
    // leaves the mode on.
    if (collectMode)
    {
        for (int32_t i = 0; i < records->GetLength(); ++i)
        {
            bool present = false;
            // A record already collected wins over a new one with the same id: with 7 collected, a
            // list of 7 and 9 adds only 9.
            for (int32_t k = 0; k < collectedInfos->GetCount() && !present; ++k)
                present = (*collectedInfos)[k].id == records->At(i).id;
            if (!present)
                collectedInfos->Add(records->At(i));
        }
        collectMode = false;
        return;
    }
    // Outside collect mode each list replaces the one before, so FindInfo knows only the players
    // of the last answer.
    infos->Clear();
    for (int32_t i = 0; i < records->GetLength(); ++i)
        infos->Add(records->At(i));
}

void ContactMgr::OnSuggestions(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    suggestions->Clear();
    for (uint32_t id : {a, b, c, d})
    {
        // Drops empty places and players who are already contacts, whatever their state. With 12
        // in the contacts, the ids 0, 12, 15 and 0 leave only 15. The cast is needed because
        // entries hold signed ids.
        if (id != 0 && IndexOf(contacts, static_cast<int32_t>(id)) < 0)
            suggestions->Add(id);
    }
}

// Keeps the array itself, not a copy, so the caller must not change it afterwards; OnThresholds
// makes a new one for each message.
void ContactMgr::SetThresholds(System::ArrayOf<uint16_t>* values, uint8_t count)
{
    thresholds = values;
    thresholdCount = count;
}

// Maps a result code to a text; codes 2 and 20 share one, as do 21 and 22. A code without a text
// returns before the tip.
void ContactMgr::ShowResult(uint8_t code)
{
    uint32_t text = 0;
    switch (code)
    {
    case 1: text = 220007; break;
    case 2: text = 210160; break;
    case 3: text = 210148; break;
    case 4: text = 210586; break;
    case 7: text = 210587; break;
    case 8: text = 210588; break;
    case 13: text = 210046; break;
    case 17: text = 210163; break;
    case 18: text = 210589; break;
    case 19: text = 210164; break;
    case 20: text = 210160; break;
    case 21:
    case 22: text = 210247; break;
    case 23: text = 210590; break;
    // 9 (a dialog) and 14 (a refresh) need window 105.
    default: return;
    }
    TextUtil::ShowTip(7, TextUtil::GetText(text));
}

void ContactMgr::ShowJoinedTip(std::initializer_list<uint32_t> ids)
{
    ContactTip(ids);
}

void ContactMgr::OnKind10()
{
    Tell(ContactStep::BulkGiftDone);
    ContactTip({20909, 20009});
}

void ContactMgr::OnKind11()
{
    Tell(ContactStep::GiftSent);
}

// Fills the three places of text 210159: the name (empty when null), the quantity, and how many of
// the item the bag holds at the moment of the call.
void ContactMgr::ShowGiftTip(uint16_t itemId, System::String* name, int32_t quantity)
{
    auto* args = System::ArrayOf<System::Object*>::New(3);
    args->At(0) = name != nullptr ? name : System::String::GetEmpty();
    args->At(1) = System::String::NewUtf8(std::to_string(quantity).c_str());
    args->At(2) = System::String::NewUtf8(std::to_string(BagMgr::get_Instance()->CountOfId(itemId)).c_str());
    TextUtil::ShowTip(7, TextUtil::GetText(210159, args));
}

HubChannel<ContactChange>& ContactMgr::Changes()
{
    // Made on first use and shared by all callers. It belongs to no manager object, so listeners
    // stay registered through a Reset.
    static HubChannel<ContactChange> s_Changes;
    return s_Changes;
}

// The change carries no data of its own beyond the step and the kind, so the manager's state must
// be up to date before this is called.
void ContactMgr::Tell(ContactStep step, int32_t kind)
{
    ContactChange change;
    change.step = step;
    change.kind = kind;
    Changes().Fire(change);
}

// ---- Queries.

int32_t ContactMgr::GetContactCount() const
{
    return contacts == nullptr ? 0 : contacts->GetCount();
}

ContactEntry ContactMgr::GetContact(int32_t index) const
{
    // An index out of range gives a default entry instead of an error. The result is a copy;
    // changing it does not change the list.
    return index >= 0 && index < GetContactCount() ? contacts->Get(index) : ContactEntry{};
}

ContactEntry ContactMgr::FindContact(int32_t id) const
{
    const int32_t index = IndexOf(contacts, id);
    return index >= 0 ? contacts->Get(index) : ContactEntry{};
}

int32_t ContactMgr::GetPendingCount() const
{
    return pending == nullptr ? 0 : pending->GetCount();
}

ContactEntry ContactMgr::GetPending(int32_t index) const
{
    return index >= 0 && index < GetPendingCount() ? pending->Get(index) : ContactEntry{};
}

int32_t ContactMgr::GetInfoCount() const
{
    return infos == nullptr ? 0 : infos->GetCount();
}

ContactInfo ContactMgr::FindInfo(uint32_t id) const
{
    for (int32_t i = 0; i < GetInfoCount(); ++i)
    {
        if ((*infos)[i].id == id)
            return infos->Get(i);
    }
    return ContactInfo{};
}

ContactInfo ContactMgr::FindCollectedInfo(uint32_t id) const
{
    // Separate from FindInfo: the records gathered in collect mode are found only here. The null
    // check is needed because the list may not have been made yet.
    for (int32_t i = 0; collectedInfos != nullptr && i < collectedInfos->GetCount(); ++i)
    {
        if ((*collectedInfos)[i].id == id)
            return collectedInfos->Get(i);
    }
    return ContactInfo{};
}

int32_t ContactMgr::GetSuggestionCount() const
{
    return suggestions->GetCount();
}

uint32_t ContactMgr::GetSuggestion(int32_t index) const
{
    // 0 means no suggestion; it can't be mistaken for an entry, since OnSuggestions never stores
    // 0.
    return index >= 0 && index < suggestions->GetCount() ? suggestions->Get(index) : 0;
}

uint16_t ContactMgr::GetThreshold(int32_t level) const
{
    // Levels start at 1, and both the count in use and the array's length limit them. With 10, 20,
    // 30 and a count of 2, level 2 gives 20 and level 3 gives 0.
    if (thresholds == nullptr || level < 1 || level > thresholdCount || level > thresholds->GetLength())
        return 0;
    return thresholds->At(level - 1);
}

// Finds the 1-based bracket of a value and relies on the thresholds being in ascending order. With
// 10, 20 and 30, a value of 5 gives 1, 15 gives 2, and 35, above the last threshold, gives 3.
uint8_t ContactMgr::BracketOf(uint16_t value) const
{
    const int32_t n = thresholdCount;
    // No thresholds (or fewer than the count claims): the first bracket.
    if (thresholds == nullptr || n == 0 || n > thresholds->GetLength())
        return 1;
    if (thresholds->At(n - 1) < value)
        return static_cast<uint8_t>(n);
    for (int32_t i = 0; i < n; ++i)
    {
        if (thresholds->At(i) > value)
            return static_cast<uint8_t>(i + 1);
    }
    return 1;
}

void ContactMgr::ClearContacts()
{
    EnsureLists();
    contacts->Clear();
}

void ContactMgr::ClearInfos()
{
    EnsureLists();
    infos->Clear();
}

// ---- Window 105's support.

bool ContactMgr::TestStatus(uint32_t value, int32_t kind)
{
    // Kind 5 compares the status as a number with its threshold; every other kind tests bit 0
    // only.
    if (kind == 5)
        return value >= kStatusThresholds[5];
    return (value & 1) != 0;
}

void ContactMgr::UpdateNoticeMark()
{
    HudBadgeMgr* badges = HudBadgeMgr::get_Instance();
    // Cleared first, so the flag is set afterwards only if a contact qualifies now. One such
    // contact is enough, which is why the loop stops there.
    badges->ClearFlag(kBadgeFlag);
    for (int32_t i = 0; i < GetContactCount(); ++i)
    {
        if (TestStatus((*contacts)[i].status, 5))
        {
            badges->SetFlag(kBadgeFlag, 1);
            break;
        }
    }
    badges->Refresh();
    // Without a qualifying contact the gift mark of window 105's second tab goes too.
    if (badges->GetFlag(kBadgeFlag) == 0)
        Tell(ContactStep::GiftMarkGone);
}

// View 3 sorts the manager's own contacts by state and sends no notice; views 0 and 1 sort the
// list passed in and then send FriendRows. Other views, or a null list for 0 and 1, do nothing.
void ContactMgr::SortForView(int32_t view, EntryList* shown)
{
    if (view == 3)
    {
        EnsureLists();
        contacts->Sort([](const ContactEntry& a, const ContactEntry& b) { return int32_t(a.state) - int32_t(b.state); });
        return;
    }
    if ((view != 0 && view != 1) || shown == nullptr)
        return;
    // Highest count first. The counts are widened to int32_t, so even 0 - 65535 keeps its sign.
    if (view == 1)
        shown->Sort([](const ContactEntry& a, const ContactEntry& b) { return int32_t(b.count) - int32_t(a.count); });
    else
        shown->Sort([](const ContactEntry& a, const ContactEntry& b) { return int32_t(a.status & 1) - int32_t(b.status & 1); });
    // Brings the entries in state 2 to the front. The slots before front hold those found so far,
    // in their sorted order. With states 3, 3, 2, the entry at 2 changes places with the one at 0
    // and front becomes 1.
    int32_t front = 0;
    for (int32_t i = 0; i < shown->GetCount(); ++i)
    {
        if ((*shown)[i].state != 2)
            continue;
        // A copy, not a reference, because the next line overwrites slot i.
        const ContactEntry moved = (*shown)[i];
        (*shown)[i] = (*shown)[front];
        (*shown)[front] = moved;
        ++front;
    }
    Tell(ContactStep::FriendRows);
}

// The player's id is part of the key, so each player on a device has a separate set of names. The
// id must be known before names are loaded or saved.
System::String* ContactMgr::PrefsKey()
{
    return System::String::NewUtf8(
        (std::string(kPrefsKeyPrefix) + std::to_string(PlayerDataMgr::get_Instance()->GetPlayerId())).c_str());
}

// Nothing stored, an empty text and a text that can't be parsed all end with the default names, so
// groupNames is never null afterwards. Listeners are not told; ApplyGroupNames does that.
void ContactMgr::LoadGroupNames()
{
    System::String* text = NuvraEngine::PlayerPrefs::GetString(PrefsKey(), System::String::GetEmpty());
    ContactGroupNames* loaded = nullptr;
    if (text != nullptr && text->GetLength() > 0)
    {
        try
        {
            loaded = Json::JsonCodec::Deserialize<ContactGroupNames*>(text);
        }
        catch (System::Exception*)
        {
            // A damaged entry is treated like a missing one; the stored text stays until the next
            // save replaces it.
            loaded = nullptr;
        }
    }
    groupNames = loaded != nullptr ? loaded : Runtime::New<ContactGroupNames>();
}

void ContactMgr::SaveGroupNames()
{
    // Save follows at once so that the names are written out now, and only then are the listeners
    // told.
    NuvraEngine::PlayerPrefs::TrySetSetString(PrefsKey(), Json::JsonCodec::Serialize(groupNames));
    NuvraEngine::PlayerPrefs::Save();
    ApplyGroupNames();
}

void ContactMgr::OnGroupNamesAccepted(System::String* name1, System::String* name2, System::String* name3)
{
    // Pointers to the three fields let one loop replace each name in place. A null name keeps the
    // stored one. The save and the tip follow even when no name differs.
    System::String** stored[] = {&groupNames->Name1, &groupNames->Name2, &groupNames->Name3};
    System::String* given[] = {name1, name2, name3};
    for (int32_t i = 0; i < 3; ++i)
    {
        if (given[i] != nullptr && !System::String::Equals(given[i], *stored[i]))
            *stored[i] = given[i];
    }
    SaveGroupNames();
    ContactTip({20895, 21223, 28112});
}

// The server's acceptance brings no names, so this only tells the listeners; the overload with
// three names stores them.
void ContactMgr::OnGroupNamesAccepted()
{
    Tell(ContactStep::GroupNamesAccepted);
}

void ContactMgr::ApplyGroupNames()
{
    if (groupNames == nullptr)
        return;
    // Built here instead of through Tell because this step carries the names themselves.
    ContactChange change;
    change.step = ContactStep::GroupNames;
    change.names[0] = groupNames->Name1;
    change.names[1] = groupNames->Name2;
    change.names[2] = groupNames->Name3;
    Changes().Fire(change);
}

void ContactMgr::RegisterClass(Runtime::ClassBuilder<ContactMgr>& builder)
{
    builder.Field("flagA", &ContactMgr::flagA);
    builder.Field("flagB", &ContactMgr::flagB);
    builder.Field("flagC", &ContactMgr::flagC);
    builder.Field("contacts", &ContactMgr::contacts);
    builder.Field("infos", &ContactMgr::infos);
    builder.Field("pending", &ContactMgr::pending);
    builder.Field("collectedInfos", &ContactMgr::collectedInfos);
    builder.Field("suggestions", &ContactMgr::suggestions);
    builder.Field("confirmedCount", &ContactMgr::confirmedCount);
    builder.Field("thresholds", &ContactMgr::thresholds);
    builder.Field("thresholdCount", &ContactMgr::thresholdCount);
    builder.Field("collectMode", &ContactMgr::collectMode);
    builder.Field("setting131", &ContactMgr::setting131);
    builder.Field("kind13Value", &ContactMgr::kind13Value);
    builder.Field("queriedId", &ContactMgr::queriedId);
    builder.Field("setting116", &ContactMgr::setting116);
    builder.Field("groupNames", &ContactMgr::groupNames);
}

void RegisterContactClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so each class is registered once however often this is called.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<ContactEntry>(game, "", "ContactEntry");
    Runtime::RegisterValueType<ContactInfo>(game, "", "ContactInfo");
    Runtime::RegisterClass<ContactGroupNames, System::Object>(game, "", "ContactGroupNames",
                                                              Runtime::kClassPublic | Runtime::kClassSerializable);
    // The query class is private to this file but is created through Runtime::New like the others,
    // so it is registered with them.
    Runtime::RegisterClass<ContactSettingQuery, System::Object>(game, "", "ContactSettingQuery");
    Runtime::RegisterClass<ContactMgr, System::Object>(game, "", "ContactMgr");
}
