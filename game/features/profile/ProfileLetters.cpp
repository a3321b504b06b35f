// The letters of ProfileWindowMgr: the store in the preferences, the 8-day prune, the player's
// own and visible letters, the sender's name, reading and deleting, and the badge.
#include "game/features/profile/ProfileWindowMgr.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/Time.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/lib/json/JsonCodec.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/LoopScrollList.h"
#include "game/features/profile/LetterRecords.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using LetterList = System::Collections::Generic::List<StoredLetter>;

// Asked again at each call and not kept, so the next rebuild of the own letters follows whoever is
// logged in by then.
uint32_t OwnLetterId()
{
    return PlayerDataMgr::get_Instance()->GetPlayerNumber();
}

// The step decides which arguments count: NoticeLineCount carries its count in value, QueryAnswer
// its kind in value and its text, CloseCompose the panel's type; Refresh, RebuildLists and
// NoticeRows leave the defaults.
void TellMail(MailStep step, int32_t value = 0, System::String* text = nullptr)
{
    ProfileWindowMgr::Changes().Fire(MailChange{step, value, text});
}

void LetterTip(uint32_t textId)
{
    TextUtil::ShowTip(7, TextUtil::GetText(textId));
}

// Whole days, truncated toward zero.
int64_t WholeDays(double days)
{
    // -0.96 gives 0 and -1.04 gives -1. Rounding down would give -1 for the first, and the prune,
    // which tests for less than 0, would drop letters a day earlier.
    return static_cast<int64_t>(std::trunc(days));
}

// A send time the letter's kept days can be counted from: a date, and one whose end is a date
// too (a day to spare for the rounding to milliseconds).
bool IsLetterTime(double sendTime)
{
    // With 8 kept days the second test looks 9 days ahead, so a time that is itself a date but
    // lies within the calendar's last 9 days is refused too.
    return System::DateTime::IsOADateInRange(sendTime) &&
           System::DateTime::IsOADateInRange(sendTime + ProfileWindowMgr::kKeepDays + 1.0);
}

// The one line of a letter refused for its send time; where: "received" or "stored".
void LogRefusedLetter(const LetterRecord& letter, const char* where)
{
    // 17 significant digits name a double exactly; the longest such text, with sign and a
    // three-digit exponent, has 24 characters and fits with its terminator.
    char time[32];
    std::snprintf(time, sizeof time, "%.17g", letter.sendTime);
    NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
        (std::string("letter ") + where + " from player " + std::to_string(letter.header.SenderId()) + " to " +
         std::to_string(letter.recipientId) + " refused: its send time " + time + " is not a date")
            .c_str()));
}
} // namespace

// The store and the four lists exist from here on, so the methods below use them without a null
// check, even before Load has run.
ProfileWindowMgr::ProfileWindowMgr()
    : store(Runtime::New<LetterStore>()),
      ownLetters(Runtime::New<LetterList>()),
      visibleLetters(Runtime::New<LetterList>()),
      mails(Runtime::New<System::Collections::Generic::List<MailEntry>>()),
      notices(Runtime::New<System::Collections::Generic::List<NoticeEntry>>())
{
}

// Example: a letter sent 6.5 days ago has 1.5 days left, one sent 8.5 days ago has -0.5. The
// result may be negative, and callers cut it to whole days before they compare it.
double ProfileWindowMgr::LetterDaysLeft(double sendTime)
{
    // A send time that names no date (a damaged reply or stored letter) is long past: the letter
    // is pruned and never shown.
    System::DateTime sent;
    try
    {
        sent = System::DateTime::FromOADate(sendTime);
    }
    catch (System::Exception*)
    {
        // -1.0 is still -1 after truncation, so the prune's test for less than 0 catches it; a
        // value between -1 and 0 would be cut to 0 and the letter kept.
        return kUndatedDaysLeft;
    }
    // The age is measured against the server's time, not the device's clock.
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    // In ticks: a send time near the calendar's end keeps its days past it.
    const int64_t kept = sent.GetTicks() + kKeepDays * System::TimeSpan::kTicksPerDay;
    return static_cast<double>(kept - now.GetTicks()) / System::TimeSpan::kTicksPerDay;
}

// Builds the new store aside, carries over the letters of the current one that still lack a name,
// then swaps it in. PruneAndSave at the end writes the result back and rebuilds the own and
// visible lists, which until then still show the old store.
void ProfileWindowMgr::Load()
{
    System::String* text =
        NuvraEngine::PlayerPrefs::GetString(System::String::NewUtf8(kLetterKey), System::String::GetEmpty());
    LetterStore* loaded = nullptr;
    if (text != nullptr && text->GetLength() > 0)
    {
        try
        {
            loaded = Json::JsonCodec::Deserialize<LetterStore*>(text);
        }
        catch (System::Exception*)
        {
            loaded = nullptr;
        }
    }
    // Text that parses can still lack a list; the loops below and every later use of the store
    // need both, so such a store is replaced whole.
    if (loaded == nullptr || loaded->Letters == nullptr || loaded->OwnerIds == nullptr)
        loaded = Runtime::New<LetterStore>();
    // A stored letter whose send time is no date goes (with its line); the others are kept and
    // saved without it.
    for (int32_t i = loaded->Letters->GetCount() - 1; i >= 0; --i)
    {
        if (IsLetterTime((*loaded->Letters)[i].letter.sendTime))
            continue;
        LogRefusedLetter((*loaded->Letters)[i].letter, "stored");
        loaded->Letters->RemoveAt(i);
        // The saved text may hold fewer ids than letters, hence the check before the removal.
        if (i < loaded->OwnerIds->GetCount())
            loaded->OwnerIds->RemoveAt(i);
    }
    // Letters still waiting for their sender's name are not saved yet: they stay.
    for (int32_t i = store->Letters->GetCount() - 1; i >= 0; --i)
    {
        const StoredLetter& letter = (*store->Letters)[i];
        // Kept are only letters of kind 1 whose name is still null or empty; any other letter of
        // the old store is dropped in favour of what was saved. On a first Load the old store is
        // empty unless letters came before it.
        if (letter.letter.header.kind != 1 || (letter.senderName != nullptr && letter.senderName->GetLength() > 0))
            continue;
        // Walking from the end and inserting at the front keeps the order: of waiting letters A, B
        // the loop puts in B, then A, and the new store begins A, B.
        loaded->Letters->Insert(0, letter);
        loaded->OwnerIds->Add(OwnLetterId());
    }
    store = loaded;
    PruneAndSave();
}

// Changes only the store in memory; the caller has to save it and rebuild the lists.
void ProfileWindowMgr::RemoveStoredAt(int32_t index)
{
    store->Letters->RemoveAt(index);
    if (index < store->OwnerIds->GetCount())
        store->OwnerIds->RemoveAt(index);
}

// The common last step after a change of the stored letters. The prune comes first, so that
// neither the preferences nor the rebuilt lists hold an expired letter. Indexes into the store or
// the visible list taken before the call may no longer fit after it.
void ProfileWindowMgr::PruneAndSave()
{
    for (int32_t i = 0; i < store->Letters->GetCount();)
    {
        if (WholeDays(LetterDaysLeft((*store->Letters)[i].letter.sendTime)) < 0)
        {
            RemoveStoredAt(i);
            // The scan starts over after a removal; it ends because each restart has made the list
            // one shorter.
            i = 0;
            continue;
        }
        ++i;
    }
    SaveStore();
    RebuildOwn();
}

void ProfileWindowMgr::SaveStore()
{
    NuvraEngine::PlayerPrefs::TrySetSetString(System::String::NewUtf8(kLetterKey), Json::JsonCodec::Serialize(store));
    NuvraEngine::PlayerPrefs::Save();
}

// Filters the store by recipient, as letters of other players on the same device share it, then
// rebuilds the visible list from the result. The store's order is kept.
void ProfileWindowMgr::RebuildOwn()
{
    ownLetters->Clear();
    for (int32_t i = 0; i < store->Letters->GetCount(); ++i)
    {
        // The record holds the id signed: player 3000000000 is stored as -1294967296, and the cast
        // gives the number back.
        if (static_cast<uint32_t>((*store->Letters)[i].letter.recipientId) == OwnLetterId())
            ownLetters->Add(store->Letters->Get(i));
    }
    RebuildVisible();
}

void ProfileWindowMgr::RebuildVisible()
{
    visibleLetters->Clear();
    for (int32_t i = 0; i < ownLetters->GetCount(); ++i)
    {
        // Stricter than the prune: a letter sent 7.5 days ago has 0.5 days left, cut to 0, so it
        // stays stored but is not shown; one sent 6.5 days ago has 1 and is shown.
        if (WholeDays(LetterDaysLeft((*ownLetters)[i].letter.sendTime)) > 0)
            visibleLetters->Add(ownLetters->Get(i));
    }
}

// A letter of kind 1 takes two steps: it is stored here and its sender's name requested, and
// SetSenderName finishes the work when the name arrives. Any other kind is pruned, saved and shown
// at once.
void ProfileWindowMgr::AddLetter(const LetterRecord& record)
{
    if (!IsLetterTime(record.sendTime))
    {
        LogRefusedLetter(record, "received");
        return;
    }
    store->OwnerIds->Add(OwnLetterId());
    // A number no stored letter has: the first letter must be openable (0 names none) and a
    // letter added after a removal must not take the number of one still stored.
    int32_t entry = 0;
    // With letters 3 and 1 stored the new one gets 4, while the count plus one would give 3 a
    // second time. An empty store gives 1.
    for (int32_t i = 0; i < store->Letters->GetCount(); ++i)
        entry = std::max(entry, (*store->Letters)[i].entry);
    StoredLetter letter{};
    letter.entry = entry + 1;
    letter.letter = record;
    letter.senderName = System::String::GetEmpty();
    store->Letters->Insert(0, letter);
    if (record.header.kind == 1)
    {
        PacketCodec::WriteSByte(104);
        PacketCodec::WriteSByte(1);
        PacketCodec::WriteUInt32(record.header.SenderId());
        NetClient::Send(1, 5, true);
        // Leaves before the prune, so this call neither saves the letter nor adds it to the own
        // and visible lists.
        return;
    }
    PruneAndSave();
    UpdateBadge();
    Redraw();
}

void ProfileWindowMgr::SetSenderName(uint32_t playerId, System::String* name)
{
    for (int32_t i = 0; i < store->Letters->GetCount(); ++i)
    {
        StoredLetter& letter = (*store->Letters)[i];
        if (letter.letter.header.SenderId() == playerId)
        {
            // Null becomes the empty string, which Load still treats as a name not yet known.
            letter.senderName = name != nullptr ? name : System::String::GetEmpty();
            break;
        }
    }
    PruneAndSave();
    UpdateBadge();
    Redraw();
}

// The result says only that the number was found. PruneAndSave rebuilds the lists from the store
// and so brings the read flag into them; no redraw is asked for here.
bool ProfileWindowMgr::OpenLetter(int32_t entry)
{
    for (int32_t i = 0; i < store->Letters->GetCount(); ++i)
    {
        if ((*store->Letters)[i].entry == entry && entry != 0)
        {
            (*store->Letters)[i].read = true;
            PruneAndSave();
            UpdateBadge();
            return true;
        }
    }
    LetterTip(kNothingSelectedTip);
    return false;
}

bool ProfileWindowMgr::RemoveLetter(int32_t entry)
{
    for (int32_t i = 0; i < store->Letters->GetCount(); ++i)
    {
        if ((*store->Letters)[i].entry == entry && entry != 0)
        {
            store->Letters->RemoveAt(i);
            store->OwnerIds->Remove(OwnLetterId());
            PruneAndSave();
            UpdateBadge();
            // Sent after PruneAndSave, which has rebuilt the visible list, so the count is already
            // the new one.
            TellMail(MailStep::NoticeLineCount, GetVisibleCount());
            Redraw();
            return true;
        }
    }
    LetterTip(kNothingSelectedTip);
    return false;
}

// Walks the visible list but removes from the store and the own list, so the index stays valid
// during the loop. The visible list is then emptied, and PruneAndSave fills it again from the
// store with the unread letters.
void ProfileWindowMgr::DeleteReadLetters(uint8_t tab)
{
    // From window 104 only its letters tab deletes letters.
    const bool remove = tab == 2;
    for (int32_t v = 0; remove && v < visibleLetters->GetCount(); ++v)
    {
        const StoredLetter letter = visibleLetters->Get(v);
        if (!letter.read)
            continue;
        store->Letters->Remove(letter);
        store->OwnerIds->Remove(OwnLetterId());
        ownLetters->Remove(letter);
    }
    if (remove)
        visibleLetters->Clear();
    LetterTip(kDeletedTip);
    PruneAndSave();
    UpdateBadge();
    Redraw(true);
}

// Writes nothing to the preferences: the text saved there stays until the next save.
void ProfileWindowMgr::ClearAll()
{
    mails->Clear();
    notices->Clear();
    ownLetters->Clear();
    visibleLetters->Clear();
    store->Letters->Clear();
    ClearEntries();
    UpdateBadge();
}

int32_t ProfileWindowMgr::GetStoredCount() const
{
    return store->Letters->GetCount();
}

StoredLetter ProfileWindowMgr::GetStored(int32_t index) const
{
    // Outside the list the result is a zeroed letter: its entry number is 0, which OpenLetter and
    // RemoveLetter refuse, and its texts are null.
    return index >= 0 && index < GetStoredCount() ? store->Letters->Get(index) : StoredLetter{};
}

int32_t ProfileWindowMgr::GetOwnCount() const
{
    return ownLetters->GetCount();
}

int32_t ProfileWindowMgr::GetVisibleCount() const
{
    return visibleLetters->GetCount();
}

StoredLetter ProfileWindowMgr::GetVisible(int32_t index) const
{
    return index >= 0 && index < GetVisibleCount() ? visibleLetters->Get(index) : StoredLetter{};
}

int32_t ProfileWindowMgr::GetOwnerIdCount() const
{
    return store->OwnerIds->GetCount();
}

// A listed mail or notice turns the badge on whether opened or not; letters count only if they are
// the player's own and unread. It sets the field alone, so callers run it before Redraw.
void ProfileWindowMgr::UpdateBadge()
{
    badgeOn = mails->GetCount() > 0 || notices->GetCount() > 0;
    for (int32_t i = 0; i < store->Letters->GetCount() && !badgeOn; ++i)
    {
        const StoredLetter& letter = (*store->Letters)[i];
        badgeOn = static_cast<uint32_t>(letter.letter.recipientId) == OwnLetterId() && !letter.read;
    }
}

// Mails and notices live in memory only; SaveStore writes just the letter store.
void ProfileWindowMgr::AddMail(const MailRecord& record)
{
    mails->Add(MailEntry{mails->GetCount() + 1, record, false});
    UpdateBadge();
    Redraw();
}

void ProfileWindowMgr::AddNotice(const NoticeRecord& record)
{
    notices->Add(NoticeEntry{notices->GetCount() + 1, record, false});
    UpdateBadge();
    Redraw();
}

void ProfileWindowMgr::OnMailResult(uint32_t serverId, uint8_t result)
{
    // Indexed by the result: 2 shows 980076. Entry 0 only fills the place, as result 0 takes the
    // other branch, and results above 4 show nothing.
    static constexpr uint32_t kTexts[] = {0, 28138, 980076, 980077, 28008};
    if (result == 0)
    {
        for (int32_t i = 0; i < mails->GetCount(); ++i)
        {
            if (static_cast<uint32_t>((*mails)[i].record.serverId) == serverId)
            {
                mails->RemoveAt(i);
                break;
            }
        }
        UpdateBadge();
        Redraw();
    }
    else if (result <= 4)
        LetterTip(kTexts[result]);
}

void ProfileWindowMgr::OnNoticeResult(uint32_t serverId, uint8_t result)
{
    static constexpr uint32_t kTexts[] = {0, 28138, 210584, 210584, 28008};
    if (result == 0)
    {
        for (int32_t i = 0; i < notices->GetCount(); ++i)
        {
            // The server id is the high half of the notice's first value: 0x0000000500000007
            // belongs to notice 5.
            if ((*notices)[i].record.ServerId() == serverId)
            {
                notices->RemoveAt(i);
                break;
            }
        }
        UpdateBadge();
        Redraw();
    }
    else if (result <= 4)
        LetterTip(kTexts[result]);
}

void ProfileWindowMgr::OnStateResult(uint8_t state)
{
    // Here state 0 has a text of its own, 210585. A state above 4 still sets the flag but shows
    // nothing.
    static constexpr uint32_t kTexts[] = {210585, 210584, 220007, 210584, 90005};
    stateFlag = 1;
    // An accepted mail closes the compose panel.
    if (state == 0)
        TellMail(MailStep::CloseCompose, 1);
    if (state <= 4)
        LetterTip(kTexts[state]);
}

// Looks for the box's own entry number, whereas OnMailResult looks for the server id. Nothing is
// sent to the server.
bool ProfileWindowMgr::RemoveMail(int32_t entry)
{
    for (int32_t i = 0; i < mails->GetCount(); ++i)
    {
        if ((*mails)[i].entry == entry && entry != 0)
        {
            mails->RemoveAt(i);
            UpdateBadge();
            Redraw();
            return true;
        }
    }
    LetterTip(kNothingSelectedTip);
    return false;
}

// Needs no badge update, since a notice counts for the badge read or unread; the flag matters to
// DeleteReadNotices.
void ProfileWindowMgr::SetNoticeRead(int32_t entry)
{
    for (int32_t i = 0; i < notices->GetCount(); ++i)
    {
        if ((*notices)[i].entry == entry)
            (*notices)[i].read = true;
    }
}

void ProfileWindowMgr::DeleteReadNotices()
{
    std::vector<uint32_t> ids;
    for (int32_t i = 0; i < notices->GetCount(); ++i)
    {
        const NoticeEntry& notice = (*notices)[i];
        if (notice.read && !notice.record.HasAttachments())
            ids.push_back(notice.record.ServerId());
    }
    // The count travels in one byte: at most 255 go in one request.
    if (ids.size() > 255)
        ids.resize(255);
    PacketCodec::WriteSByte(4);
    PacketCodec::WriteByte(static_cast<uint8_t>(ids.size()));
    // The ids follow their count, so the list has to be cut before the count is written. Of 300
    // matching notices the first 255 go, and the other 45 need another request.
    for (uint32_t id : ids)
        PacketCodec::WriteUInt32(id);
    NetClient::Send(8, 11, true);
    LetterTip(kDeletedTip);
}

int32_t ProfileWindowMgr::GetMailCount() const
{
    return mails->GetCount();
}

MailEntry ProfileWindowMgr::GetMail(int32_t index) const
{
    return index >= 0 && index < GetMailCount() ? mails->Get(index) : MailEntry{};
}

int32_t ProfileWindowMgr::GetNoticeCount() const
{
    return notices->GetCount();
}

NoticeEntry ProfileWindowMgr::GetNotice(int32_t index) const
{
    return index >= 0 && index < GetNoticeCount() ? notices->Get(index) : NoticeEntry{};
}

HubChannel<MailChange>& ProfileWindowMgr::Changes()
{
    // Made at the first call and shared from then on, so window and manager reach the same channel
    // whichever comes first.
    static HubChannel<MailChange> s_Changes;
    return s_Changes;
}

void ProfileWindowMgr::Redraw(bool allLists)
{
    TellMail(allLists ? MailStep::RebuildLists : MailStep::Refresh);
}

// The results are dropped because RemoveMail and RemoveLetter show their own tip when the number
// is not found.
void ProfileWindowMgr::DeleteById(int32_t localId, uint8_t tab)
{
    switch (tab)
    {
    case 1:
        RemoveMail(localId);
        break;
    case 2:
        RemoveLetter(localId);
        break;
    case 3:
        LetterTip(kNothingSelectedTip);
        break;
    default:
        break;
    }
}

void ProfileWindowMgr::DeleteReadItemMails()
{
    DeleteReadNotices();
    Redraw(true);
}

// Works on the letters, not the notices. Unlike OpenLetter it shows no tip for an unknown number.
// It returns right after the change, as the prune may have shortened the list being walked.
void ProfileWindowMgr::MarkNoticeRead(int32_t localId)
{
    for (int32_t i = 0; i < store->Letters->GetCount(); ++i)
    {
        if ((*store->Letters)[i].entry != localId || localId == 0)
            continue;
        (*store->Letters)[i].read = true;
        PruneAndSave();
        UpdateBadge();
        // Only the rows: a full redraw would show (and so open) the first letter instead.
        TellMail(MailStep::NoticeRows);
        return;
    }
}

void ProfileWindowMgr::ShowFormattedInfo(uint8_t kind, System::String* text)
{
    TellMail(MailStep::QueryAnswer, kind, text);
}

// Each record is registered after the records it holds, and the store, which holds the letters,
// comes last.
void RegisterLetterClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<MessageHeader>(game, "", "MessageHeader");
    Runtime::RegisterValueType<LetterRecord>(game, "", "LetterRecord");
    Runtime::RegisterValueType<StoredLetter>(game, "", "StoredLetter");
    Runtime::RegisterValueType<Attachment>(game, "", "Attachment");
    Runtime::RegisterValueType<MailRecord>(game, "", "MailRecord");
    Runtime::RegisterValueType<NoticeRecord>(game, "", "NoticeRecord");
    Runtime::RegisterValueType<MailEntry>(game, "", "MailEntry");
    Runtime::RegisterValueType<NoticeEntry>(game, "", "NoticeEntry");
    Runtime::RegisterClass<LetterStore, System::Object>(game, "", "LetterStore",
                                                        Runtime::kClassPublic | Runtime::kClassSerializable);
}
