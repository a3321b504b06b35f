/*
 * Keeps the client's picture of the player's guild and sends the requests that change it. A
 * request writes its body through PacketCodec in wire order and then calls NetClient::Send; the
 * reply arrives later in an On or Set method, which updates the stored records. Applying,
 * cancelling and answering leave their id in pendingId or pendingApplicantId, because their result
 * methods receive a result byte only. Record getters return copies, empty for a bad index or an
 * unknown id. OpenLegion starts the full load, and Clear resets the guild's data after leaving.
 */
#include "game/features/guild/GuildMgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerProgress.h"
#include "game/data/records/PlayerSummary.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/FieldLengthAttribute.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/guild/LegionRankingMgr.h"
#include "game/features/players/PlayerInfoMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

// The two length attributes give the texts their fixed size, and field order and widths add up to
// the wire record: 4 bytes of id, 2 of value1, 1 of value2 and two texts of 16 characters at 2
// bytes each, 7 + 64 = 71. Changing a width or a length moves all that follows it.
void GuildApplicant::RegisterClass(Runtime::ClassBuilder<GuildApplicant>& builder)
{
    builder.Field("id", &GuildApplicant::id, Runtime::kFieldPublic);
    builder.Field("name", &GuildApplicant::name, Runtime::kFieldPublic)
        .Attribute(Runtime::New<FieldLengthAttribute>(kNameLength));
    builder.Field("value1", &GuildApplicant::value1, Runtime::kFieldPublic);
    builder.Field("value2", &GuildApplicant::value2, Runtime::kFieldPublic);
    builder.Field("text2", &GuildApplicant::text2, Runtime::kFieldPublic)
        .Attribute(Runtime::New<FieldLengthAttribute>(kText2Length));
}

// The two rights tables, tableA and tableB, are plain byte arrays outside the registered fields;
// SetGuildTables, SetRight, HasRight and IsRightLocked reach them directly.
void GuildInfo::RegisterClass(Runtime::ClassBuilder<GuildInfo>& builder)
{
    builder.Field("id", &GuildInfo::id, Runtime::kFieldPublic);
    builder.Field("leaderId", &GuildInfo::leaderId, Runtime::kFieldPublic);
    builder.Field("name", &GuildInfo::name, Runtime::kFieldPublic);
    builder.Field("byte1", &GuildInfo::byte1, Runtime::kFieldPublic);
    builder.Field("count1", &GuildInfo::count1, Runtime::kFieldPublic);
    builder.Field("count2", &GuildInfo::count2, Runtime::kFieldPublic);
    builder.Field("count3", &GuildInfo::count3, Runtime::kFieldPublic);
    builder.Field("limit1", &GuildInfo::limit1, Runtime::kFieldPublic);
    builder.Field("limit2", &GuildInfo::limit2, Runtime::kFieldPublic);
    builder.Field("limit3", &GuildInfo::limit3, Runtime::kFieldPublic);
    builder.Field("featureValue", &GuildInfo::featureValue, Runtime::kFieldPublic);
    builder.Field("notice", &GuildInfo::notice, Runtime::kFieldPublic);
    builder.Field("value24", &GuildInfo::value24, Runtime::kFieldPublic);
    builder.Field("value28", &GuildInfo::value28, Runtime::kFieldPublic);
    builder.Field("value32", &GuildInfo::value32, Runtime::kFieldPublic);
    builder.Field("value48", &GuildInfo::value48, Runtime::kFieldPublic);
    builder.Field("value49", &GuildInfo::value49, Runtime::kFieldPublic);
    builder.Field("value50", &GuildInfo::value50, Runtime::kFieldPublic);
    builder.Field("value51", &GuildInfo::value51, Runtime::kFieldPublic);
    builder.Field("value52", &GuildInfo::value52, Runtime::kFieldPublic);
    builder.Field("byteA", &GuildInfo::byteA, Runtime::kFieldPublic);
    builder.Field("byteB", &GuildInfo::byteB, Runtime::kFieldPublic);
}

void GuildMember::RegisterClass(Runtime::ClassBuilder<GuildMember>& builder)
{
    builder.Field("kind", &GuildMember::kind, Runtime::kFieldPublic);
    builder.Field("id", &GuildMember::id, Runtime::kFieldPublic);
    builder.Field("name", &GuildMember::name, Runtime::kFieldPublic);
    builder.Field("role", &GuildMember::role, Runtime::kFieldPublic);
    builder.Field("value18", &GuildMember::value18, Runtime::kFieldPublic);
    builder.Field("value20", &GuildMember::value20, Runtime::kFieldPublic);
    builder.Field("value24", &GuildMember::value24, Runtime::kFieldPublic);
    builder.Field("value28", &GuildMember::value28, Runtime::kFieldPublic);
    builder.Field("value32", &GuildMember::value32, Runtime::kFieldPublic);
    builder.Field("value36", &GuildMember::value36, Runtime::kFieldPublic);
    builder.Field("flag40", &GuildMember::flag40, Runtime::kFieldPublic);
    builder.Field("value41", &GuildMember::value41, Runtime::kFieldPublic);
    builder.Field("time", &GuildMember::time, Runtime::kFieldPublic);
    builder.Field("refId", &GuildMember::refId, Runtime::kFieldPublic);
    builder.Field("refValue", &GuildMember::refValue, Runtime::kFieldPublic);
    builder.Field("value80", &GuildMember::value80, Runtime::kFieldPublic);
}

void GuildSummary::RegisterClass(Runtime::ClassBuilder<GuildSummary>& builder)
{
    builder.Field("id", &GuildSummary::id, Runtime::kFieldPublic);
    builder.Field("name", &GuildSummary::name, Runtime::kFieldPublic);
    builder.Field("level", &GuildSummary::level, Runtime::kFieldPublic);
    builder.Field("extra", &GuildSummary::extra, Runtime::kFieldPublic);
    builder.Field("value24", &GuildSummary::value24, Runtime::kFieldPublic);
    builder.Field("value28", &GuildSummary::value28, Runtime::kFieldPublic);
    builder.Field("leaderName", &GuildSummary::leaderName, Runtime::kFieldPublic);
    builder.Field("joinLevel", &GuildSummary::joinLevel, Runtime::kFieldPublic);
    // 1 marks a standing application, which ApplyOrCancel cancels; 0 and 2 both let the player
    // apply.
    builder.Field("applied", &GuildSummary::applied, Runtime::kFieldPublic);
}

// Sorts the table's rows for one guild level into the two lists. A row counts when its Level is
// the given one or 0, which fits every level: for level 5 the rows of 5 and 0 are taken, those of
// 4 and 6 are not.
void LegionLevelLists::Build(uint8_t level)
{
    // Walks the addresses of the two members, so that a missing list can be created and stored in
    // place. An existing list is emptied first, as a second build would otherwise add its rows
    // after the old ones.
    for (System::Collections::Generic::List<KindLevelRow>** list : {&ListA, &ListB})
    {
        if (*list == nullptr)
            *list = Runtime::New<System::Collections::Generic::List<KindLevelRow>>();
        else
            (*list)->Clear();
    }
    const KindLevelTable* table = KindLevelTable::get_Instance();
    for (int32_t i = 0; i < table->GetCount(); ++i)
    {
        const KindLevelRow row = table->GetAt(i);
        if (row.Level != level && row.Level != 0)
            continue;
        // A row of any other kind goes into neither list.
        if (row.Kind == kKindA)
            ListA->Add(row);
        else if (row.Kind == kKindB)
            ListB->Add(row);
    }
}

void LegionLevelLists::Clear()
{
    if (ListA != nullptr)
        ListA->Clear();
    if (ListB != nullptr)
        ListB->Clear();
}

void LegionLevelLists::RegisterClass(Runtime::ClassBuilder<LegionLevelLists>& builder)
{
    builder.Field("ListA", &LegionLevelLists::ListA, Runtime::kFieldPublic);
    builder.Field("ListB", &LegionLevelLists::ListB, Runtime::kFieldPublic);
}

void GuildLogLine::RegisterClass(Runtime::ClassBuilder<GuildLogLine>& builder)
{
    builder.Field("text", &GuildLogLine::text, Runtime::kFieldPublic);
    builder.Field("time", &GuildLogLine::time, Runtime::kFieldPublic);
}

// Null while nobody listens; SetServerFlag tests it before the call.
void (*GuildMgr::s_ServerFlagListener)(uint8_t flag) = nullptr;

// These four collections are made once and afterwards only filled and emptied, so the methods use
// them without a null test. The arrays members, applicants and joinLevels can be null, and their
// readers go through a count that is 0 then.
GuildMgr::GuildMgr()
    : offered(Runtime::New<System::Collections::Generic::Dictionary<uint16_t, GuildSummary>>()),
      log(Runtime::New<System::Collections::Generic::List<GuildLogLine>>()),
      appliedIds(Runtime::New<System::Collections::Generic::List<uint16_t>>()),
      memberDetails(Runtime::New<System::Collections::Generic::Dictionary<uint32_t, PlayerSummary>>())
{
}

// Takes over a new applicant list with one record for each id. Records with id 0 are dropped, and
// a repeated id keeps its first place but takes the later data: ids 7, 0, 9, 7 end as 7 (from the
// fourth record) and 9, with stored at 2.
void GuildMgr::SetApplicants(System::ArrayOf<GuildApplicant>* list)
{
    const int32_t count = list != nullptr ? list->GetLength() : 0;
    auto* kept = System::ArrayOf<GuildApplicant>::New(count);
    int32_t stored = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const GuildApplicant& applicant = list->At(i);
        if (applicant.id == 0)
            continue;
        int32_t slot = 0;
        while (slot < stored && kept->At(slot).id != applicant.id)
            ++slot;
        kept->At(slot) = applicant;
        if (slot == stored)
            ++stored;
    }
    // An array's length is fixed and serves as the applicant count, so the records are copied into
    // one of the exact size; keeping the larger work array would show empty rows at its end.
    applicants = System::ArrayOf<GuildApplicant>::New(stored);
    for (int32_t i = 0; i < stored; ++i)
        applicants->At(i) = kept->At(i);
}

void GuildMgr::ClearApplicants()
{
    applicants = nullptr;
}

int32_t GuildMgr::GetApplicantCount() const
{
    return applicants != nullptr ? applicants->GetLength() : 0;
}

GuildApplicant GuildMgr::GetApplicant(int32_t index) const
{
    if (index < 0 || index >= GetApplicantCount())
        return GuildApplicant{};
    return applicants->At(index);
}

void GuildMgr::SetGuildInfo(const GuildInfo& info)
{
    guildInfo = info;
}

// The result is a copy, so writing to it changes nothing in the list. A miss gives an empty
// record, which callers recognise by its id 0.
GuildMember GuildMgr::FindMember(uint32_t id) const
{
    const int32_t count = members != nullptr ? members->GetLength() : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        if (members->At(i).id == id)
            return members->At(i);
    }
    return GuildMember{};
}

int32_t GuildMgr::GetMemberCount() const
{
    return members != nullptr ? members->GetLength() : 0;
}

GuildMember GuildMgr::GetMemberAt(int32_t index) const
{
    if (index < 0 || index >= GetMemberCount())
        return GuildMember{};
    return members->At(index);
}

namespace
{
// The counter of a role: 0 for roles 1 and 2, their own; every other role (a role past the rank
// table too) the third.
uint8_t& CounterOf(GuildInfo& info, uint8_t role)
{
    return role == 1 ? info.count1 : role == 2 ? info.count2 : info.count3;
}
} // namespace

// A null or empty list returns false before anything is touched, so the members and counters of
// the last good reply stay.
bool GuildMgr::OnMembers(System::ArrayOf<GuildMember>* list)
{
    const int32_t count = list != nullptr ? list->GetLength() : 0;
    if (count == 0)
        return false;
    auto* kept = System::ArrayOf<GuildMember>::New(count);
    int32_t stored = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const GuildMember& member = list->At(i);
        int32_t slot = 0;
        while (slot < stored && kept->At(slot).id != member.id)
            ++slot;
        kept->At(slot) = member;
        if (slot == stored)
            ++stored;
    }
    // The list is the whole guild: the leader and the counters are its own, counted afresh over
    // the members kept (a repeated id once, by its later record), so a second reply counts nobody
    // twice.
    members = System::ArrayOf<GuildMember>::New(stored);
    guildInfo.leaderId = 0;
    guildInfo.count1 = guildInfo.count2 = guildInfo.count3 = 0;
    for (int32_t i = 0; i < stored; ++i)
    {
        const GuildMember& member = kept->At(i);
        members->At(i) = member;
        if (member.role == 0)
            guildInfo.leaderId = static_cast<int32_t>(member.id);
        else
            ++CounterOf(guildInfo, member.role);
    }
    // Details fetched under the previous list are dropped, so ViewMember asks the server again
    // instead of showing an old card.
    memberDetails->Clear();
    // The window opens only if OpenLegion was last called with openWindow true, and only once the
    // members are stored, so that it finds them when it opens.
    if (openWindowWhenLoaded && UIMgr::HasInstance())
        UIMgr::get_Instance()->OpenWindow(kGuildWindowId, nullptr);
    return true;
}

void GuildMgr::SetJoinSettings(uint8_t mode, uint8_t levelIndex)
{
    guildInfo.byteA = mode;
    guildInfo.byteB = levelIndex;
}

// The parameters are references to arrays of exactly 27 bytes, so an array of another length does
// not compile and the copies need no length check. In the rights table a cell of 1 grants the
// right; in the lock table a cell of 2 locks it.
void GuildMgr::SetGuildTables(uint8_t mode, uint8_t levelIndex, const uint8_t (&rights)[27], const uint8_t (&locks)[27])
{
    SetJoinSettings(mode, levelIndex);
    std::copy(std::begin(rights), std::end(rights), guildInfo.tableA);
    std::copy(std::begin(locks), std::end(locks), guildInfo.tableB);
}

// Only ranks 1 to 3 have a counter. Any other kind, rank 0 among them, answers 1, which matches
// the fixed limit of 1 in GetRankLimit.
int32_t GuildMgr::GetRankCount(int32_t kind) const
{
    switch (kind)
    {
    case 1: return guildInfo.count1;
    case 2: return guildInfo.count2;
    case 3: return guildInfo.count3;
    default: return 1;
    }
}

int32_t GuildMgr::GetRankLimit(int32_t kind) const
{
    switch (kind)
    {
    case 1: return guildInfo.limit1;
    case 2: return guildInfo.limit2;
    // One place of limit3 is held back from rank 3: a limit3 of 50 gives 49.
    case 3: return guildInfo.limit3 - 1;
    default: return 1;
    }
}

// The rank is read from the player's own row in members, not from the legion rank that
// OnMembershipChanged stores, so it follows the member list and the rank changes applied to it.
int32_t GuildMgr::GetOwnRank() const
{
    const int32_t own = PlayerDataMgr::HasInstance() ? PlayerDataMgr::get_Instance()->GetPlayerId() : 0;
    return FindMember(static_cast<uint32_t>(own)).role;
}

namespace
{
// The row of the tables for a rank 1 or above; a rank past the table is the lowest rank's row.
int32_t RowOf(int32_t rank)
{
    // Rank 1 is row 0 and rank 2 is row 1. Rank 0 has no row and would give -1, so callers must
    // deal with ranks of 0 and below before they index a table.
    return (rank > GuildInfo::kRankRows ? GuildInfo::kRankRows : rank) - 1;
}
} // namespace

// Rank 255 stands for the player's own rank and is replaced first. Rank 0 holds every right
// without a look at the table, a negative rank holds none, and without a guild the answer is false
// for all of them. For rank 2 and right 4 the cell read is 1 * kRightColumns + 4.
bool GuildMgr::HasRight(int32_t right, int32_t rank) const
{
    if (guildInfo.id == 0)
        return false;
    if (rank == 255)
        rank = GetOwnRank();
    if (rank <= 0)
        return rank == 0;
    if (right < 0 || right >= GuildInfo::kRightColumns)
        return false;
    return guildInfo.tableA[RowOf(rank) * GuildInfo::kRightColumns + right] == 1;
}

// Looks up the lock table the same way as HasRight does the rights, but rank 0 is never locked and
// the guild's id plays no part.
bool GuildMgr::IsRightLocked(int32_t right, int32_t rank) const
{
    if (rank == 255)
        rank = GetOwnRank();
    if (rank <= 0 || right < 0 || right >= GuildInfo::kRightColumns)
        return false;
    return guildInfo.tableB[RowOf(rank) * GuildInfo::kRightColumns + right] == 2;
}

// Takes a table row counted from 0, not a rank: rank 1 is row 0. A place outside the table is
// ignored. Only the local copy changes, and the server learns of it through SendRights.
void GuildMgr::SetRight(int32_t right, int32_t row, uint8_t value)
{
    if (row < 0 || row >= GuildInfo::kRankRows || right < 0 || right >= GuildInfo::kRightColumns)
        return;
    guildInfo.tableA[row * GuildInfo::kRightColumns + right] = value;
}

// Each reply replaces the whole list. Entries are keyed by guild id, so id 0 is left out and an id
// appears once.
void GuildMgr::OnGuildList(System::ArrayOf<GuildSummary>* entries)
{
    offered->Clear();
    const int32_t count = entries != nullptr ? entries->GetLength() : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        if (entries->At(i).id != 0)
            offered->Set(entries->At(i).id, entries->At(i));
    }
}

int32_t GuildMgr::GetListCount() const
{
    return offered->GetCount();
}

GuildSummary GuildMgr::GetListEntryAt(int32_t index) const
{
    if (index < 0 || index >= GetListCount())
        return GuildSummary{};
    // The index is a place among the dictionary's values, not a guild id, and it may mean another
    // guild after the next OnGuildList; GetListEntry looks up by id.
    return offered->GetValues()->At(index);
}

GuildSummary GuildMgr::GetListEntry(uint16_t id) const
{
    GuildSummary entry{};
    return offered->TryGetValue(id, entry) ? entry : GuildSummary{};
}

void GuildMgr::ApplyToGuild(uint16_t guildId)
{
    // Remembered for OnApplyResult, which is not told the guild. The same field serves
    // CancelApplication, so it holds the guild of the latest of these two requests.
    pendingId = guildId;
    PacketCodec::WriteUInt16(guildId);
    NetClient::Send(10, 3, true);
}

void GuildMgr::OnApplyResult(uint8_t result)
{
    if (result == 1)
    {
        if (pendingId == 0)
            return;
        GuildSummary entry{};
        if (offered->TryGetValue(static_cast<uint16_t>(pendingId), entry))
        {
            entry.applied = 1;
            // TryGetValue filled a local copy, so the changed entry has to be set back into the
            // dictionary. A guild known only from a search is not in the list, and no entry is
            // made for it.
            offered->Set(entry.id, entry);
        }
        pendingId = 0;
    }
    if (current.id != 0)
        current = GuildSummary{};
}

// The first byte tells the server how to read the rest: 1 is followed by a 16-bit guild id, 0 by
// the name as text.
void GuildMgr::SearchGuild(bool byId, System::String* text)
{
    PacketCodec::WriteByte(byId ? 1 : 0);
    if (byId)
    {
        const std::string digits = text != nullptr ? text->ToUtf8() : std::string();
        char* end = nullptr;
        const long value = std::strtol(digits.c_str(), &end, 10);
        // The text counts as a number only if strtol read it to its end: "123" sends 123, while
        // "12a" stops at the letter and sends 0, as does an empty or null text.
        const bool number = !digits.empty() && end != nullptr && *end == '\0';
        PacketCodec::WriteUInt16(static_cast<uint16_t>(number ? value : 0));
    }
    else
    {
        PacketCodec::WriteString(text);
    }
    NetClient::Send(10, 19, true);
}

namespace
{
// The dialog hands its argument back as an int32_t; the guild id was put in as 16 bits, so the
// cast loses nothing.
void PressApplyOrCancel(System::Object*, int32_t guildId)
{
    GuildMgr::get_Instance()->ApplyOrCancel(static_cast<uint16_t>(guildId));
}

System::String* GuildNumber(int64_t value)
{
    return System::String::NewUtf8(std::to_string(value).c_str());
}
} // namespace

// Shows the found guild in a dialog whose second button applies or cancels. A joinLevel of 0 is
// shown as a fixed text, any other value is put into text 21101, and the tag picks one text
// counted from 20947.
void GuildMgr::OnSearchResult(uint8_t tag, const GuildSummary& entry)
{
    System::String* joinLevel = entry.joinLevel == 0
                                    ? TextUtil::GetText(21100)
                                    : System::StringFormatter::Format(TextUtil::GetText(21101), {GuildNumber(entry.joinLevel)});
    System::String* text = System::StringFormatter::Format(
        TextUtil::GetText(210282), {entry.name, GuildNumber(entry.id), GuildNumber(entry.level), entry.leaderName,
                                    TextUtil::GetText(20947 + tag), GuildNumber(entry.value24), GuildNumber(entry.value28), joinLevel});
    // Stored before the dialog opens, because its button calls ApplyOrCancel, which falls back on
    // this record when the guild is not in the offered list.
    current = entry;
    PromptMgr* prompts = PromptMgr::get_Instance();
    // A player who already has a guild sees the same summary, but with no callbacks and an empty
    // label for the second button, so nothing can be sent from it.
    if (guildInfo.id != 0)
    {
        prompts->ShowTwoButtonDialog(TextUtil::GetText(210281), text, nullptr, 0, nullptr, 0, TextUtil::GetEmptyText(), 3);
        return;
    }
    auto* apply = static_cast<DialogCallback*>(System::Delegate::Of<&PressApplyOrCancel>(Runtime::ClassOf<DialogCallback>(), nullptr));
    prompts->ShowTwoButtonDialog(TextUtil::GetText(210281), text, nullptr, 0, apply, entry.id,
                                 TextUtil::GetText(entry.applied == 1 ? 210221 : 210184), 3);
}

// Picks the request from the guild's applied value, taken from the offered list first and from the
// last search second. 1 sends a cancel (10/5), 0 and 2 send an application (10/3), and any other
// value sends nothing. A guild found in neither place keeps the zeroed entry and is applied to.
void GuildMgr::ApplyOrCancel(uint16_t guildId)
{
    GuildSummary entry{};
    if (!offered->TryGetValue(guildId, entry) && guildId == current.id)
        entry = current;
    if (entry.applied == 1)
        CancelApplication(guildId);
    else if (entry.applied == 0 || entry.applied == 2)
        ApplyToGuild(guildId);
}

void GuildMgr::CancelApplication(uint16_t guildId)
{
    pendingId = guildId;
    PacketCodec::WriteUInt16(guildId);
    NetClient::Send(10, 5, true);
}

void GuildMgr::OnCancelResult(uint8_t result)
{
    if (result != 1 || pendingId == 0)
        return;
    GuildSummary entry{};
    if (!offered->TryGetValue(static_cast<uint16_t>(pendingId), entry))
        return;
    // Back to 0, so that the next ApplyOrCancel for this guild applies again.
    entry.applied = 0;
    offered->Set(entry.id, entry);
    pendingId = 0;
}

void GuildMgr::CreateGuild(System::String* name, uint8_t option)
{
    PacketCodec::WriteString(name);
    PacketCodec::WriteByte(option);
    NetClient::Send(10, 2, true);
}

// Success both opens the guild, with its window, and shows its own message, since result 1 has a
// row in the table too. A result without a row shows nothing.
void GuildMgr::OnCreateResult(uint8_t result)
{
    struct ResultText
    {
        uint8_t result;
        uint32_t text;
    };
    static const ResultText kTexts[] = {{1, 210032}, {2, 210030}, {3, 210031}, {7, 210024},
                                        {8, 210029}, {9, 210027}, {10, 210023}, {11, 210526}};
    if (result == 1)
        get_Instance()->OpenLegion(true);
    for (const ResultText& row : kTexts)
    {
        if (row.result == result)
            PromptMgr::get_Instance()->ShowMessage(7, TextUtil::GetText(row.text));
    }
}

// Only the player's own data is updated. OpenLegion reads the legion id set here to decide whether
// there is a guild to load.
void GuildMgr::OnMembershipChanged(uint16_t guildId, uint8_t rank, System::String* /*name*/)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetLegionId(guildId);
    player->SetLegionRank(rank);
}

void GuildMgr::AnswerApplication(uint32_t playerId, int32_t choice)
{
    pendingApplicantId = playerId;
    PacketCodec::WriteUInt32(playerId);
    // A choice of 1 goes out as subtype 6, any other value as subtype 4, with the same body; the
    // pending id lets OnApplicationAnswered remove the right applicant for either.
    NetClient::Send(10, choice == 1 ? 6 : 4, true);
}

// Takes the answered player off the applicant list and keeps the order of the others: with
// applicants 5, 8, 9 and 8 pending, 5 and 9 remain. A failed result, or one with no answer
// pending, leaves the list as it is.
void GuildMgr::OnApplicationAnswered(uint8_t result)
{
    if (result != 1 || pendingApplicantId == 0)
        return;
    const int32_t count = GetApplicantCount();
    auto* rest = System::ArrayOf<GuildApplicant>::New(count);
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        if (applicants->At(i).id != pendingApplicantId)
            rest->At(kept++) = applicants->At(i);
    }
    applicants = System::ArrayOf<GuildApplicant>::New(kept);
    for (int32_t i = 0; i < kept; ++i)
        applicants->At(i) = rest->At(i);
    pendingApplicantId = 0;
    RequestLog();
}

void GuildMgr::RequestLog()
{
    PacketCodec::WriteSByte(0);
    PacketCodec::WriteSByte(29);
    NetClient::Send(10, 23, true);
}

void GuildMgr::ClearLog()
{
    log->Clear();
}

void GuildMgr::AddLogLine(System::String* text, System::DateTime time)
{
    // A line without text is not stored, as GetLogCount would count it and the log would show a
    // blank row.
    if (text == nullptr || text->GetLength() == 0)
        return;
    log->Add(GuildLogLine{text, time});
}

int32_t GuildMgr::GetLogCount() const
{
    return log->GetCount();
}

GuildLogLine GuildMgr::GetLogLineAt(int32_t index) const
{
    if (index < 0 || index >= GetLogCount())
        return GuildLogLine{};
    return log->Get(index);
}

// Steps the join mode and returns its text; a negative direction returns the text alone. Forward
// runs 0, 2, 3, 0 and back (direction 0) runs 0, 3, 2, 0. Mode 1 is never landed on: from 1 the
// step goes to 2 forward and to 0 back. The change stays local until SendJoinSettings.
System::String* GuildMgr::CycleJoinMode(int32_t direction)
{
    if (direction < 0)
        return JoinModeText(guildInfo.byteA);
    uint8_t& mode = guildInfo.byteA;
    if (direction > 0)
        mode = mode <= 1 ? 2 : mode == 2 ? 3 : 0;
    else
        mode = mode == 0 ? 3 : mode <= 2 ? 0 : static_cast<uint8_t>(mode - 1);
    return JoinModeText(mode);
}

System::String* GuildMgr::JoinModeText(uint8_t mode)
{
    switch (mode)
    {
    case 0: return TextUtil::GetText(210184);
    case 2: return TextUtil::GetText(210185);
    case 3: return TextUtil::GetText(210186);
    default: return TextUtil::GetEmptyText();
    }
}

// byteB is an index into joinLevels, not a level. A positive direction steps forward, 0 steps
// back, both wrapping round: with 4 levels, forward from 3 gives 0 and back from 0 gives 3. A
// negative direction keeps the index and only fetches its text.
System::String* GuildMgr::CycleJoinLevel(int32_t direction)
{
    const int32_t count = joinLevels != nullptr ? joinLevels->GetLength() : 0;
    int32_t index = guildInfo.byteB;
    if (count == 0)
        index = 0;
    else if (direction > 0)
        index = index + 1 >= count ? 0 : index + 1;
    else if (direction == 0)
        index = index == 0 || index >= count ? count - 1 : index - 1;
    guildInfo.byteB = static_cast<uint8_t>(index);
    // Index 0 has the fixed text 21100, so the level stored at place 0 is never shown; the same
    // test keeps an index past the array from being read.
    if (index == 0 || index >= count)
        return TextUtil::GetText(21100);
    return System::StringFormatter::Format(TextUtil::GetText(21101),
                                           {System::String::NewUtf8(std::to_string(joinLevels->At(index)).c_str())});
}

void GuildMgr::SendJoinSettings() const
{
    PacketCodec::WriteByte(guildInfo.byteA);
    PacketCodec::WriteByte(guildInfo.byteB);
    NetClient::Send(10, 17, true);
}

void GuildMgr::SetJoinLevels(System::ArrayOf<uint16_t>* levels)
{
    joinLevels = levels;
}

void GuildMgr::SetNotice(System::String* notice)
{
    guildInfo.notice = notice;
}

namespace
{
void CountDown(uint8_t& counter)
{
    // The counter is an unsigned byte, so taking 1 from 0 would wrap it to 255.
    if (counter > 0)
        --counter;
}
} // namespace

void GuildMgr::OnRankChanged(uint32_t playerId, uint8_t rank)
{
    if (rank > kLastRank)
        return;
    const int32_t count = GetMemberCount();
    for (int32_t i = 0; i < count; ++i)
    {
        // A reference into the array, not the copy FindMember returns, so that the new role is
        // stored in the list itself.
        GuildMember& member = members->At(i);
        if (member.id != playerId)
            continue;
        const uint8_t old = member.role;
        CountDown(CounterOf(guildInfo, old));
        member.role = rank;
        ++CounterOf(guildInfo, rank);
        if (old == 0)
            guildInfo.leaderId = static_cast<int32_t>(member.id);
        RequestLog();
        return;
    }
}

void GuildMgr::OnMemberAdded(const GuildMember& member)
{
    const int32_t count = GetMemberCount();
    int32_t slot = 0;
    while (slot < count && members->At(slot).id != member.id)
        ++slot;
    // A player already listed is overwritten in place; a new one needs an array one longer, as
    // arrays cannot grow, and takes its last place.
    if (slot == count)
    {
        auto* grown = System::ArrayOf<GuildMember>::New(count + 1);
        for (int32_t i = 0; i < count; ++i)
            grown->At(i) = members->At(i);
        members = grown;
    }
    members->At(slot) = member;
    ++guildInfo.count3;
}

void GuildMgr::OnMemberRemoved(uint8_t, uint32_t playerId)
{
    CountDown(CounterOf(guildInfo, FindMember(playerId).role));
    const int32_t count = GetMemberCount();
    auto* rest = System::ArrayOf<GuildMember>::New(count);
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        if (members->At(i).id != playerId)
            rest->At(kept++) = members->At(i);
    }
    // While no member list has arrived, members stays null; GetMemberCount answers 0 for null and
    // for an empty array alike.
    if (members != nullptr)
    {
        members = System::ArrayOf<GuildMember>::New(kept);
        for (int32_t i = 0; i < kept; ++i)
            members->At(i) = rest->At(i);
    }
    RequestLog();
    // The removed member can be the player, whose lent heroes are then given back as after
    // leaving.
    if (PlayerDataMgr::HasInstance() && static_cast<uint32_t>(PlayerDataMgr::get_Instance()->GetPlayerId()) == playerId)
        ReleaseLegionHeroes();
}

void GuildMgr::OnLeaveResult(bool left)
{
    if (!left)
        return;
    Clear();
    ReleaseLegionHeroes();
}

void GuildMgr::Clear()
{
    guildInfo = GuildInfo{};
    members = nullptr;
    applicants = nullptr;
    offered->Clear();
    joinLevels = nullptr;
    current = GuildSummary{};
    // With both pending ids at 0, a late success reply to an application, a cancel or an answer
    // returns early and cannot alter the next guild's data.
    pendingId = 0;
    pendingApplicantId = 0;
    log->Clear();
    appliedIds->Clear();
    memberDetails->Clear();
    levelRows.Clear();
    serverFlag = 0;
}

namespace
{
// The list must not be null; BuiltLevelRows makes both lists before it hands them over. An index
// outside the list gives an empty row.
KindLevelRow LevelRowAt(const System::Collections::Generic::List<KindLevelRow>* list, int32_t index)
{
    if (index < 0 || index >= list->GetCount())
        return KindLevelRow{};
    return list->Get(index);
}
} // namespace

const LegionLevelLists& GuildMgr::BuiltLevelRows()
{
    if (levelRows.ListA == nullptr || levelRows.ListB == nullptr)
        levelRows.Build(guildInfo.byte1);
    return levelRows;
}

int32_t GuildMgr::GetLevelRowCountA()
{
    return BuiltLevelRows().ListA->GetCount();
}

KindLevelRow GuildMgr::GetLevelRowA(int32_t index)
{
    return LevelRowAt(BuiltLevelRows().ListA, index);
}

int32_t GuildMgr::GetLevelRowCountB()
{
    return BuiltLevelRows().ListB->GetCount();
}

KindLevelRow GuildMgr::GetLevelRowB(int32_t index)
{
    return LevelRowAt(BuiltLevelRows().ListB, index);
}

void GuildMgr::RequestLegionList(uint8_t mode)
{
    PacketCodec::WriteByte(mode);
    NetClient::Send(10, 1, true);
}

void GuildMgr::LeaveLegion()
{
    NetClient::Send(10, 8, true);
}

void GuildMgr::RequestInfo()
{
    NetClient::Send(10, 11, true);
}

void GuildMgr::RequestMembers()
{
    NetClient::Send(10, 12, true);
}

void GuildMgr::RequestApplicants()
{
    NetClient::Send(10, 13, true);
}

void GuildMgr::RequestSettings()
{
    NetClient::Send(10, 14, true);
}

void GuildMgr::ExpelMember(uint32_t playerId)
{
    // The player detail window's way back to the guild window comes with window 108's pages.
    if (playerId == 0)
        return;
    PacketCodec::WriteUInt32(playerId);
    NetClient::Send(10, 7, true);
    // The player card is closed as soon as the request is sent; the member leaves the list only
    // through OnMemberRemoved.
    PlayerInfoMgr::CloseCard(kGuildWindowId);
}

namespace
{
void PressExpel(System::Object*, int32_t playerId)
{
    GuildMgr::ExpelMember(static_cast<uint32_t>(playerId));
}
} // namespace

// Asks before expelling. It does nothing for an id that is not in the member list or when the
// player's own rank lacks the right.
void GuildMgr::AskExpelMember(uint32_t playerId) const
{
    const GuildMember member = FindMember(playerId);
    if (member.id == 0 || !HasRight(kRightExpel, kOwnRank))
        return;
    auto* expel = static_cast<DialogCallback*>(System::Delegate::Of<&PressExpel>(Runtime::ClassOf<DialogCallback>(), nullptr));
    System::String* text = System::StringFormatter::Format(
        TextUtil::GetText(kExpelText), {member.name != nullptr ? member.name : System::String::GetEmpty()});
    // All three callbacks are the same function, and only the argument tells them apart: the first
    // two pass 0, for which ExpelMember returns at once, and the third passes the member's id and
    // so sends the request.
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(kExpelTitleText), text, expel, 0, expel, 0,
                                                     TextUtil::GetText(kExpelKeepLabel), expel,
                                                     static_cast<int32_t>(member.id), TextUtil::GetText(kExpelLabel),
                                                     kExpelDialogStyle);
}

void GuildMgr::RequestPlayerAction(uint32_t playerId) const
{
    if (playerId == 0)
        return;
    // A missing right is answered with a message here, whereas the notice, rank and clearing
    // requests below just return.
    if (!HasRight(kRightPlayerAction, kOwnRank))
    {
        PromptMgr::get_Instance()->ShowMessage(7, TextUtil::GetText(kNoRightText));
        return;
    }
    PacketCodec::WriteUInt32(playerId);
    NetClient::Send(10, 9, true);
}

// The stored notice is not touched here; it changes through SetNotice.
void GuildMgr::ChangeNotice(System::String* text) const
{
    if (!HasRight(kRightNotice, kOwnRank))
        return;
    PacketCodec::WriteString(text);
    NetClient::Send(10, 15, true);
}

void GuildMgr::SendRights() const
{
    // The cells go out in the table's own order, row by row, with no row or column numbers, so the
    // receiver depends on the layout that HasRight uses.
    for (uint8_t cell : guildInfo.tableA)
        PacketCodec::WriteByte(cell);
    NetClient::Send(10, 16, true);
}

void GuildMgr::SetMemberRank(uint32_t playerId, uint8_t rank) const
{
    // Both the membership of the target and the player's own right are tested before the first
    // write, so a refused call leaves no stray bytes in the packet body.
    if (FindMember(playerId).id == 0 || !HasRight(kRightMemberRank, kOwnRank))
        return;
    PacketCodec::WriteUInt32(playerId);
    PacketCodec::WriteByte(rank);
    NetClient::Send(10, 18, true);
    PlayerInfoMgr::CloseCard(kGuildWindowId);
}

void GuildMgr::ClearApplications() const
{
    if (!HasRight(kRightClearApplications, kOwnRank))
        return;
    NetClient::Send(10, 27, true);
}

void GuildMgr::RequestServerFlag()
{
    // With this flag set the answer is known to be off, so listeners are told at once and no
    // request is sent.
    if (PlayerProgress::get_Instance()->HasFlag(kServerFlagOffFlag))
    {
        SetServerFlag(false);
        return;
    }
    NetClient::Send(15, 28, true);
}

void GuildMgr::RequestMemberDetail(uint32_t playerId)
{
    PacketCodec::WriteByte(kGuildWindowId);
    PacketCodec::WriteSByte(1);
    PacketCodec::WriteUInt32(playerId);
    NetClient::Send(1, 5, true);
}

// Without a guild the player is sent to the no-guild destination and nothing is requested.
// Otherwise every part of the guild's data is asked for anew.
void GuildMgr::OpenLegion(bool openWindow)
{
    if (PlayerDataMgr::get_Instance()->GetLegionId() == 0)
    {
        GameUtil::RunShortcut(GameUtil::kTravelShortcut, kNoGuildDestination, 0, nullptr);
        return;
    }
    // Set before the requests go out, because OnMembers reads it when the member list arrives.
    openWindowWhenLoaded = openWindow;
    RequestInfo();
    RequestMembers();
    RequestSettings();
    RequestApplicants();
    RequestLog();
    RequestServerFlag();
    LegionRankingMgr::get_Instance()->RequestIfNeeded();
}

void GuildMgr::SetServerFlag(bool on)
{
    // Stored before anyone is told, so a listener that reads the manager during the call sees the
    // new value. The change event fires first, the single listener after it.
    serverFlag = on ? 1 : 0;
    changes.Fire(GuildChange{GuildChange::Kind::ServerFlag, 0, serverFlag != 0});
    if (s_ServerFlagListener != nullptr)
        s_ServerFlagListener(static_cast<uint8_t>(serverFlag));
}

// Brings appliedIds in line with one guild's entry: an id is added when applied is 1 and missing,
// and removed when applied is anything else and listed. Calling it twice with the same entry
// changes nothing more.
void GuildMgr::SyncApplied(const GuildSummary& entry)
{
    const bool listed = appliedIds->Contains(entry.id);
    if (listed && entry.applied != 1)
        appliedIds->Remove(entry.id);
    else if (!listed && entry.applied == 1)
        appliedIds->Add(entry.id);
}

bool GuildMgr::CanApplyMore() const
{
    // Counts the ids gathered by SyncApplied, not the entries in offered, so the answer is as
    // current as the last sync.
    return appliedIds->GetCount() < kMostApplications;
}

int32_t GuildMgr::GetAppliedCount() const
{
    return appliedIds->GetCount();
}

void GuildMgr::ViewMember(uint32_t playerId)
{
    if (static_cast<uint32_t>(PlayerDataMgr::get_Instance()->GetPlayerId()) == playerId)
        return;
    PlayerSummary record{};
    // Only members' records are stored by OnMemberDetail, so a stored one can be shown as a
    // member's without searching the list again.
    if (memberDetails->TryGetValue(playerId, record))
        ShowMemberDetail(record, true);
    else
        RequestMemberDetail(playerId);
}

// Nothing is kept here: the summaries are handed straight to the listeners of activityChanges.
void GuildMgr::OnAchievementNames(System::ArrayOf<PlayerSummary>* summaries)
{
    GuildActivityChange change{GuildActivityChange::Kind::AchievementNames};
    change.summaries = summaries;
    activityChanges.Fire(change);
}

void GuildMgr::OnMemberDetail(const PlayerSummary& record)
{
    const uint32_t playerId = static_cast<uint32_t>(record.id);
    // Details of players outside the guild are shown as well, but not stored, so memberDetails
    // holds members only.
    const bool isMember = FindMember(playerId).id != 0;
    if (isMember)
        memberDetails->Set(playerId, record);
    ShowMemberDetail(record, isMember);
}

void GuildMgr::ShowMemberDetail(const PlayerSummary& record, bool isMember)
{
    // The player is set before the window opens, so the window finds the record; it is set even
    // when there is no UI to show it.
    PlayerInfoMgr::get_Instance()->SetPlayer(record);
    if (!UIMgr::HasInstance())
        return;
    auto* args = System::ArrayOf<int32_t>::New(3);
    args->At(0) = 2;
    args->At(1) = kGuildWindowId;
    // Tells the window whether the player shown is a member of the guild.
    args->At(2) = isMember ? 1 : 0;
    UIMgr::get_Instance()->ShowWindow(kPlayerDetailWindowId, args);
}

bool GuildMgr::HasMemberDetail(uint32_t playerId) const
{
    return memberDetails->ContainsKey(playerId);
}

// A tab entry's shortcut that took the player away from the guild goes back to the main screen.
void GuildMgr::RunEntryShortcut(int32_t packed)
{
    GameUtil::RunShortcutCode(packed, &GameUtil::BackToMainWhenTravelled);
}

// Sets every unit in the lent state back to 0. All slots up to the capacity are visited, so empty
// ones, with a dataId of 0, have to be skipped; units in any other formation state are left alone.
void GuildMgr::ReleaseLegionHeroes()
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t slot = 0; slot < player->GetUnitCapacity(); ++slot)
    {
        const PlayerRow row = player->GetUnitRow(slot);
        if (row.dataId != 0 && row.inFormation == kLentState)
            player->SetInFormation(slot, 0);
    }
}

void GuildMgr::RegisterClass(Runtime::ClassBuilder<GuildMgr>& builder)
{
    builder.Field("applicants", &GuildMgr::applicants);
    builder.Field("guildInfo", &GuildMgr::guildInfo);
    builder.Field("members", &GuildMgr::members);
    builder.Field("offered", &GuildMgr::offered);
    builder.Field("joinLevels", &GuildMgr::joinLevels);
    builder.Field("current", &GuildMgr::current);
    builder.Field("pendingId", &GuildMgr::pendingId);
    builder.Field("pendingApplicantId", &GuildMgr::pendingApplicantId);
    builder.Field("log", &GuildMgr::log);
    builder.Field("appliedIds", &GuildMgr::appliedIds);
    builder.Field("memberDetails", &GuildMgr::memberDetails);
    builder.Field("levelRows", &GuildMgr::levelRows);
    builder.Field("serverFlag", &GuildMgr::serverFlag);
    builder.Field("openWindowWhenLoaded", &GuildMgr::openWindowWhenLoaded);
}

void RegisterGuildClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so any later call returns at once; GuildMgr itself comes last,
    // after the value types its fields hold.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<GuildApplicant>(game, "", "GuildApplicant");
    Runtime::RegisterValueType<GuildInfo>(game, "", "GuildInfo");
    Runtime::RegisterValueType<GuildMember>(game, "", "GuildMember");
    Runtime::RegisterValueType<GuildSummary>(game, "", "GuildSummary");
    Runtime::RegisterValueType<GuildLogLine>(game, "", "GuildLogLine");
    RegisterKindLevelTableClasses();
    Runtime::RegisterValueType<LegionLevelLists>(game, "", "LegionLevelLists");
    Runtime::RegisterClass<GuildMgr, System::Object>(game, "", "GuildMgr");
}
