/*
 * Turns the server's guild packets into stored guild state, change events and messages on screen.
 * Register ties the handlers to the subtypes of one packet group. A handler reads its fields from
 * the body in wire order, in most cases after a leading result byte, and hands them to GuildMgr or
 * LegionRankingMgr. Where data is stored and an event follows, the store comes first, so a
 * listener that reads the manager finds the new data. Refusals mostly end as a text picked from a
 * small code table. The changeable state kept here is the search hook and the flag of the one-time
 * class registration.
 */
#include "game/features/guild/Group10Handlers.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/LineupTables.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/featurestate/FeatureStateMgr.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/guild/LegionRankingMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/ui/views/MemberRowViews.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <cstdio>
#include <string>

namespace
{
// Null until SetSearchAnswerHook is called; OnSearchResult then gives each found guild straight to
// GuildMgr.
Group10Handlers::SearchAnswerHook g_SearchAnswerHook = nullptr;

// Window 137 follows the change (the guild's change event).
void Changed(GuildChange::Kind kind, uint16_t pendingId = 0)
{
    // pendingId carries a guild id for DirectoryCell changes only; the other kinds fired here
    // leave it 0.
    GuildMgr::get_Instance()->Changes().Fire(GuildChange{kind, pendingId, false});
}

// Takes a text id; a message that has no id, such as the ranking refusal, goes to PromptMgr
// directly.
void ShowText(uint32_t id)
{
    PromptMgr::get_Instance()->ShowMessage(Group10Handlers::kMessageStyle, TextUtil::GetText(id));
}

System::String* ReadName(PacketReader& body, int32_t length)
{
    return PacketCodec::ReadFixedString(body, length, true);
}

// Passes over bytes that no field takes, so the reads after it stay aligned. A skip that reaches
// or passes the end stops at the end: with 2 bytes left, Skip(body, 4) sets position to length
// instead of 2 beyond it.
void Skip(PacketReader& body, int32_t bytes)
{
    body.position = bytes < body.Remaining() ? body.position + bytes : body.length;
}

// The records a count announces, cut to those whose bytes the body still holds.
int32_t Bounded(const PacketReader& body, int32_t count, int32_t recordBytes)
{
    // The callers read the count in the argument list, so it is already consumed when Remaining is
    // taken here. With 100 bytes left and records of 30, a count of 200 becomes 3. recordBytes
    // must not be 0. The result sizes the callers' arrays, so an announced count alone cannot make
    // a large allocation.
    const int32_t fits = body.Remaining() / recordBytes;
    return count < fits ? count : fits;
}

// A time the server sent for a record: one that is no date (outside the calendar, or not a
// number) is refused with one line naming the record, which is kept with no time.
System::DateTime RecordTime(double time, const std::string& record)
{
    // The range test must come before the conversion, which is given only values that are dates.
    if (System::DateTime::IsOADateInRange(time))
        return DataMgr::ToLocalDateTime(time);
    // 17 significant digits identify a double exactly, and the longest such output, with sign and
    // three-digit exponent, is 24 characters, so 32 bytes hold it with its terminator.
    char value[32];
    std::snprintf(value, sizeof value, "%.17g", time);
    NuvraEngine::Debug::LogWarning(
        System::String::NewUtf8((record + ": its time " + value + " is not a date; kept without it").c_str()));
    // A default DateTime stands for "no time"; the caller goes on with the rest of the record.
    return System::DateTime{};
}

// The order of the reads is the wire layout, so a field can't be moved or dropped without shifting
// all that follow. Apart from the name the fields take 39 bytes; a change here has to be matched
// in kMemberBytes, which OnMembers and OnMemberPush use to decide whether a member is complete.
GuildMember ReadMember(PacketReader& body)
{
    GuildMember member{};
    member.kind = PacketCodec::ReadByte(body);
    member.id = PacketCodec::ReadUInt32(body);
    member.name = ReadName(body, Group10Handlers::kNameLength);
    member.role = PacketCodec::ReadByte(body);
    member.value18 = PacketCodec::ReadUInt16(body);
    member.value20 = PacketCodec::ReadByte(body);
    member.value24 = PacketCodec::ReadUInt32(body);
    member.value28 = PacketCodec::ReadUInt32(body);
    member.value32 = PacketCodec::ReadUInt32(body);
    member.value36 = PacketCodec::ReadUInt32(body);
    member.flag40 = PacketCodec::ReadByte(body) != 0;
    member.value41 = PacketCodec::ReadByte(body);
    // The id is read earlier in the record, so the warning about a bad time can name the member it
    // belongs to.
    member.time = RecordTime(PacketCodec::ReadDouble(body), "guild member " + std::to_string(member.id));
    member.refId = PacketCodec::ReadUInt16(body);
    member.refValue = PacketCodec::ReadByte(body);
    member.value80 = PacketCodec::ReadByte(body);
    return member;
}

// Shared by the guild list and the search answer, so a layout change touches both. Two
// fixed-length names plus 9 bytes of other fields make one entry, and kSummaryBytes has to agree
// with that for the cut in OnGuildList.
GuildSummary ReadSummary(PacketReader& body)
{
    GuildSummary entry{};
    entry.id = PacketCodec::ReadUInt16(body);
    entry.name = ReadName(body, Group10Handlers::kNameLength);
    entry.level = PacketCodec::ReadByte(body);
    entry.extra = PacketCodec::ReadByte(body);
    entry.value24 = PacketCodec::ReadByte(body);
    entry.value28 = PacketCodec::ReadByte(body);
    entry.leaderName = ReadName(body, Group10Handlers::kNameLength);
    entry.joinLevel = PacketCodec::ReadUInt16(body);
    entry.applied = PacketCodec::ReadByte(body);
    return entry;
}

// The text of the code in the handler's table; 0 when the code shows nothing.
struct CodeText
{
    uint8_t code;
    uint32_t text;
};

// A code without a row shows nothing, which is how handlers stay silent for codes they don't list.
// The loop does not stop at a match, so a code must appear once per table or its texts would all
// be shown.
template <size_t N>
void ShowCodeText(const CodeText (&table)[N], uint8_t code)
{
    for (const CodeText& row : table)
    {
        if (row.code == code)
            ShowText(row.text);
    }
}

System::String* Number(uint32_t value)
{
    return System::String::NewUtf8(std::to_string(value).c_str());
}

// A hero's name in the colour of its grade (the byte after its name text id, plus 1); an unknown
// hero gives the colour around an empty name.
System::String* HeroName(uint16_t heroId)
{
    // An unknown hero is recognised by a templateId of 0 in the returned row. The colour is looked
    // up in either case: a secondCategory of 2 asks for grade colour 3.
    const HeroProfileRow hero = LineupTables::get_Instance()->GetHeroProfile(heroId);
    System::String* name = hero.templateId == 0 ? TextUtil::GetEmptyText() : TextUtil::GetText(hero.nameTextId);
    return ColorTable::Colorize(name, ColorTable::GetGradeColor(hero.secondCategory + 1));
}

// The log line of the entry: the template filled by type; other types give no line.
System::String* LogText(uint8_t type, uint32_t templateId, System::String* name1, System::String* name2, uint32_t value)
{
    // Which arguments are meaningful depends on the type, and OnLog reads the same set from the
    // packet. Type 1 uses only the number, types 2 and 3 only names, and types 4 and 5 a name or
    // two and a value.
    System::String* format = TextUtil::GetText(templateId);
    switch (type)
    {
    case 1: return System::StringFormatter::Format(format, {Number(value)});
    case 2: return System::StringFormatter::Format(format, {name1});
    case 3: return System::StringFormatter::Format(format, {name1, name2});
    // The value is an offset into consecutive rank name texts: 2 shows the text with id
    // kRankNameText + 2.
    case 4: return System::StringFormatter::Format(format, {name1, name2, TextUtil::GetText(Group10Handlers::kRankNameText + value)});
    // The value arrives as 32 bits while hero ids have 16, so only the low half is used: 70000
    // would look up hero 4464.
    case 5: return System::StringFormatter::Format(format, {name1, HeroName(static_cast<uint16_t>(value))});
    default: return nullptr;
    }
}

// Reads 27 bytes in cell order. The array is taken by reference with its size, so a table of
// another length does not compile.
void ReadTable(PacketReader& body, uint8_t (&cells)[27])
{
    for (uint8_t& cell : cells)
        cell = PacketCodec::ReadByte(body);
}
} // namespace

void Group10Handlers::OnGuildList(Packet& packet)
{
    PacketReader& body = packet.body;
    const int32_t count = Bounded(body, PacketCodec::ReadUInt16(body), kSummaryBytes);
    // The array is sized by the cut count, so it holds no blank entries for records that never
    // came. A count of 0 still passes on an empty list and fires the change.
    auto* entries = System::ArrayOf<GuildSummary>::New(count);
    for (int32_t i = 0; i < count; ++i)
        entries->At(i) = ReadSummary(body);
    GuildMgr::get_Instance()->OnGuildList(entries);
    Changed(GuildChange::Kind::Directory);
}

void Group10Handlers::OnApplyResult(Packet& packet)
{
    static const CodeText kTexts[] = {{2, 210283}, {3, 210248}, {4, 210247}, {5, 210424}, {8, 210526}, {10, 210031}, {11, 210555}};
    const uint8_t result = PacketCodec::ReadByte(packet.body);
    GuildMgr* guild = GuildMgr::get_Instance();
    // Taken before the manager handles the answer, so the event below names the guild that was
    // pending when the answer came, whatever the call does to the pending id.
    const uint16_t pending = static_cast<uint16_t>(guild->GetPendingId());
    guild->OnApplyResult(result);
    // Without a pending guild there is no cell to redraw, but the text for the code is still
    // shown.
    if (pending != 0)
        Changed(GuildChange::Kind::DirectoryCell, pending);
    ShowCodeText(kTexts, result);
}

namespace
{
// An answered request leaves the list: the window's request list follows.
void AnsweredRequest()
{
    // Both callers come here only on result 1, so the code is passed as a constant.
    GuildMgr::get_Instance()->OnApplicationAnswered(1);
    Changed(GuildChange::Kind::Requests);
}
} // namespace

// Result 1 takes the request off the list, 4 asks the server for a fresh list, and 3 only shows a
// text. Other codes do nothing.
void Group10Handlers::OnApplicantAccepted(Packet& packet)
{
    const uint8_t result = PacketCodec::ReadByte(packet.body);
    if (result == 1)
        AnsweredRequest();
    else if (result == 4)
        GuildMgr::RequestApplicants();
    else if (result == 3)
        ShowText(210036);
}

void Group10Handlers::OnApplicantRefused(Packet& packet)
{
    static const CodeText kTexts[] = {{3, 210036}, {6, 210031}, {9, 210555}};
    const uint8_t result = PacketCodec::ReadByte(packet.body);
    if (result == 1)
        AnsweredRequest();
    else if (result == 4 || result == 7)
        GuildMgr::RequestApplicants();
    else
        ShowCodeText(kTexts, result);
}

void Group10Handlers::OnApplicants(Packet& packet)
{
    PacketReader& body = packet.body;
    // Any other status leaves the stored requests as they are and fires no event.
    if (PacketCodec::ReadByte(body) != 1)
        return;
    const int32_t count = Bounded(body, PacketCodec::ReadByte(body), kApplicantBytes);
    auto* applicants = System::ArrayOf<GuildApplicant>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        // A reference into the new array, so the fields are filled in place. One applicant is two
        // fixed-length names plus 7 bytes, which kApplicantBytes has to match.
        GuildApplicant& applicant = applicants->At(i);
        applicant.id = PacketCodec::ReadUInt32(body);
        applicant.name = ReadName(body, kNameLength);
        applicant.value1 = PacketCodec::ReadUInt16(body);
        applicant.value2 = PacketCodec::ReadByte(body);
        applicant.text2 = ReadName(body, kNameLength);
    }
    GuildMgr::get_Instance()->SetApplicants(applicants);
    Changed(GuildChange::Kind::Requests);
}

void Group10Handlers::OnLog(Packet& packet)
{
    PacketReader& body = packet.body;
    if (PacketCodec::ReadByte(body) != 1)
        return;
    const int32_t count = Bounded(body, PacketCodec::ReadByte(body), kLogEntryBytes);
    GuildMgr* guild = GuildMgr::get_Instance();
    // Cleared only once the status is known to be 1, so a refused request keeps the old lines; the
    // entries that follow replace the log rather than extend it.
    guild->ClearLog();
    // Each entry's texts make it longer than its least bytes: an entry the body no longer holds
    // ends the log.
    for (int32_t i = 0; i < count && body.Remaining() >= kLogEntryBytes; ++i)
    {
        const uint8_t type = PacketCodec::ReadByte(body);
        const uint32_t templateId = PacketCodec::ReadUInt32(body);
        // Both names start as the same empty string, so a type that carries one name or none still
        // has valid arguments for LogText.
        System::String* name1 = System::String::NewUtf8("");
        System::String* name2 = name1;
        // What follows the template id depends on the type: 1 has a 32-bit value, 2 one name, 3
        // two names, 4 two names and a one-byte value, 5 one name and a 32-bit value. The time
        // closes each entry. A wrong branch here would misread this entry and the ones after it.
        if (type >= 2)
            name1 = PacketCodec::ReadString(body);
        if (type == 3 || type == 4)
            name2 = PacketCodec::ReadString(body);
        uint32_t value = 0;
        if (type == 1 || type == 5)
            value = PacketCodec::ReadUInt32(body);
        else if (type == 4)
            value = PacketCodec::ReadByte(body);
        const double time = PacketCodec::ReadDouble(body);
        // A type outside 1 to 5 yields a null text, and AddLogLine is still called with it.
        guild->AddLogLine(LogText(type, templateId, name1, name2, value),
                          RecordTime(time, "guild log line " + std::to_string(i)));
    }
}

// Only reports the outcome. The member leaves the list through OnMemberPush with kind 2, not
// through this reply.
void Group10Handlers::OnExpelResult(Packet& packet)
{
    static const CodeText kTexts[] = {{3, 210037}, {4, 210530}, {8, 210555}};
    ShowCodeText(kTexts, PacketCodec::ReadByte(packet.body));
}

void Group10Handlers::OnLeaveResult(Packet& packet)
{
    static const CodeText kTexts[] = {{1, 210532}, {4, 210043}, {6, 210555}};
    const uint8_t result = PacketCodec::ReadByte(packet.body);
    // The manager is told of failures too, as false; the text for the code comes after it has
    // handled the answer.
    GuildMgr::get_Instance()->OnLeaveResult(result == 1);
    ShowCodeText(kTexts, result);
}

// The reply carries nothing but a code, so no guild state changes here.
void Group10Handlers::OnPlayerActionResult(Packet& packet)
{
    static const CodeText kTexts[] = {{4, 210041}, {6, 210526}, {7, 210248}, {8, 210555}};
    ShowCodeText(kTexts, PacketCodec::ReadByte(packet.body));
}

void Group10Handlers::OnSettings(Packet& packet)
{
    PacketReader& body = packet.body;
    if (PacketCodec::ReadByte(body) != 1)
        return;
    const uint8_t mode = PacketCodec::ReadByte(body);
    const uint8_t levelIndex = PacketCodec::ReadByte(body);
    // Each level takes 2 bytes: with 7 bytes left, an announced 10 becomes 3.
    const int32_t levels = Bounded(body, PacketCodec::ReadByte(body), 2);
    auto* values = System::ArrayOf<uint16_t>::New(levels);
    for (int32_t i = 0; i < levels; ++i)
        values->At(i) = PacketCodec::ReadUInt16(body);
    uint8_t rights[27];
    uint8_t locks[27];
    // The tables follow the level list directly, rights first and locks second, so the levels must
    // be read before them even though they are stored last.
    ReadTable(body, rights);
    ReadTable(body, locks);
    GuildMgr::get_Instance()->SetGuildTables(mode, levelIndex, rights, locks);
    GuildMgr::get_Instance()->SetJoinLevels(values);
}

void Group10Handlers::OnNotice(Packet& packet)
{
    static const CodeText kTexts[] = {{3, 210039}, {4, 210199}, {5, 210029}};
    const uint8_t result = PacketCodec::ReadByte(packet.body);
    if (result != 1)
    {
        // On a refusal the stored notice stays; the new text is read only after result 1.
        ShowCodeText(kTexts, result);
        return;
    }
    GuildMgr::get_Instance()->SetNotice(ReadName(packet.body, kNoticeLength));
    Changed(GuildChange::Kind::Notice);
}

void Group10Handlers::OnRankChanged(Packet& packet)
{
    static const CodeText kTexts[] = {{3, 210035}, {6, 210531}};
    PacketReader& body = packet.body;
    const uint8_t result = PacketCodec::ReadByte(body);
    if (result != 1)
    {
        ShowCodeText(kTexts, result);
        return;
    }
    // Read in its own statement because C++ does not fix the order in which call arguments are
    // evaluated. With both reads inside the call, the rank byte could be taken before the id.
    const uint32_t playerId = PacketCodec::ReadUInt32(body);
    GuildMgr::get_Instance()->OnRankChanged(playerId, PacketCodec::ReadByte(body));
}

void Group10Handlers::OnMemberPush(Packet& packet)
{
    PacketReader& body = packet.body;
    const uint8_t kind = PacketCodec::ReadByte(body);
    if (kind == 1)
    {
        // A member cut short is no member: nothing is added from missing bytes.
        if (body.Remaining() < kMemberBytes)
            return;
        GuildMgr::get_Instance()->OnMemberAdded(ReadMember(body));
        // Runs only after a complete member was added; a push that is cut short leaves the feature
        // state alone as well.
        FeatureStateMgr::get_Instance()->SetFeatureState(kFeatureStateKind, 1);
    }
    else if (kind == 2)
    {
        // The id comes first on the wire although the manager takes it second, so it is read
        // before the call.
        const uint32_t playerId = PacketCodec::ReadUInt32(body);
        GuildMgr::get_Instance()->OnMemberRemoved(PacketCodec::ReadByte(body), playerId);
    }
}

void Group10Handlers::OnApplicantsCleared(Packet& packet)
{
    const uint8_t result = PacketCodec::ReadByte(packet.body);
    if (result == 1)
    {
        // Null rather than an empty array marks the cleared list, so whoever reads the applicants
        // has to accept null.
        GuildMgr::get_Instance()->SetApplicants(nullptr);
        Changed(GuildChange::Kind::Requests);
    }
    else if (result == 2 || result == 3)
        PromptMgr::get_Instance()->ShowMessage(kMessageStyle,
                                              System::String::NewUtf8(result == 2 ? kApplicantsClearRefused : kApplicantsClearFailed));
}

void Group10Handlers::OnOwnGuild(Packet& packet)
{
    PacketReader& body = packet.body;
    // Only status 1 carries a guild record; for other values the stored guild and the feature
    // state stay untouched.
    if (PacketCodec::ReadByte(body) != 1)
        return;
    GuildInfo info{};
    info.id = PacketCodec::ReadUInt16(body);
    info.name = ReadName(body, kNameLength);
    info.byte1 = PacketCodec::ReadByte(body);
    // This byte and the 4 bytes after value28 have no field in GuildInfo, but they must be stepped
    // over or every later field would be read from the wrong place.
    Skip(body, 1);
    info.value24 = PacketCodec::ReadByte(body);
    info.value28 = PacketCodec::ReadUInt32(body);
    Skip(body, 4);
    info.notice = ReadName(body, kNoticeLength);
    info.value48 = PacketCodec::ReadByte(body);
    info.value49 = PacketCodec::ReadByte(body);
    info.value50 = PacketCodec::ReadByte(body);
    info.value51 = PacketCodec::ReadByte(body);
    info.featureValue = PacketCodec::ReadByte(body);
    info.value52 = PacketCodec::ReadUInt32(body);
    info.value32 = PacketCodec::ReadUInt32(body);
    info.limit1 = PacketCodec::ReadByte(body);
    info.limit2 = PacketCodec::ReadByte(body);
    info.limit3 = PacketCodec::ReadByte(body);
    GuildMgr::get_Instance()->SetGuildInfo(info);
    // The server's own value is used here, whereas a member push always sets the state to 1.
    FeatureStateMgr::get_Instance()->SetFeatureState(kFeatureStateKind, info.featureValue);
    Changed(GuildChange::Kind::Info);
}

void Group10Handlers::OnMembers(Packet& packet)
{
    PacketReader& body = packet.body;
    if (PacketCodec::ReadByte(body) == 1)
    {
        const int32_t count = Bounded(body, PacketCodec::ReadByte(body), kMemberBytes);
        auto* members = System::ArrayOf<GuildMember>::New(count);
        for (int32_t i = 0; i < count; ++i)
            members->At(i) = ReadMember(body);
        // The manager decides whether the reply counts as a change; when it returns false, the
        // Members event is not fired.
        if (GuildMgr::get_Instance()->OnMembers(members))
            Changed(GuildChange::Kind::Members);
    }
    // Window 138 follows every member-list reply.
    GuildMgr::get_Instance()->ActivityChanges().Fire(GuildActivityChange{GuildActivityChange::Kind::Members});
}

void Group10Handlers::OnRights(Packet& packet)
{
    PacketReader& body = packet.body;
    // Results 0 and 1 carry no table to store.
    if (PacketCodec::ReadByte(body) < 2)
        return;
    // The rights table replaced row by row in the stored record, its other fields kept.
    GuildInfo info = GuildMgr::get_Instance()->GetGuildInfo();
    // info is a copy, so the new cells take effect only through the SetGuildInfo call below.
    ReadTable(body, info.tableA);
    GuildMgr::get_Instance()->SetGuildInfo(info);
}

void Group10Handlers::OnJoinSettings(Packet& packet)
{
    PacketReader& body = packet.body;
    const uint8_t result = PacketCodec::ReadByte(body);
    // Result 2 stores the settings silently, 3 stores them and shows the confirmation text, and 0
    // or 1 changes nothing.
    if (result < 2)
        return;
    const uint8_t mode = PacketCodec::ReadByte(body);
    const uint8_t levelIndex = PacketCodec::ReadByte(body);
    GuildMgr::get_Instance()->SetJoinSettings(mode, levelIndex);
    if (result == 3)
        ShowText(kJoinSettingsText);
}

void Group10Handlers::OnRanking(Packet& packet)
{
    PacketReader& body = packet.body;
    const uint8_t result = PacketCodec::ReadByte(body);
    if (result == 2)
    {
        PromptMgr::get_Instance()->ShowMessage(kMessageStyle, System::String::NewUtf8(kRankingRefusedText));
        return;
    }
    // Success is 0 in this reply, not 1 as in most others of the group.
    if (result != 0)
        return;
    LegionRankEntry read[kRankEntries];
    int32_t kept = 0;
    // The reply has no count: a fixed number of slots is read, and a score of 0 marks an empty
    // one. Scores of 500, 0 and 300 leave a list of two, 500 and 300, in their wire order. kept
    // never passes i, so the writes stay inside the buffer.
    for (int32_t i = 0; i < kRankEntries; ++i)
    {
        LegionRankEntry entry{};
        entry.legionId = PacketCodec::ReadUInt16(body);
        entry.value = PacketCodec::ReadByte(body);
        entry.score = PacketCodec::ReadUInt32(body);
        if (entry.score != 0)
            read[kept++] = entry;
    }
    auto* list = System::ArrayOf<LegionRankEntry>::New(kept);
    for (int32_t i = 0; i < kept; ++i)
        list->At(i) = read[i];
    // The ranking manager and the event receive the same array, so a change made through one is
    // seen by the other.
    LegionRankingMgr::get_Instance()->OnRanking(list);
    GuildMgr::get_Instance()->ActivityChanges().Fire(GuildActivityChange{GuildActivityChange::Kind::Ranking, list});
}

void Group10Handlers::OnCreateResult(Packet& packet)
{
    // The code goes on as it came; the texts and the follow-up are the manager's part.
    GuildMgr::OnCreateResult(PacketCodec::ReadByte(packet.body));
}

void Group10Handlers::OnCancelResult(Packet& packet)
{
    const uint8_t result = PacketCodec::ReadByte(packet.body);
    // Read before OnCancelResult, so the cell event can still name the cancelled guild.
    const uint16_t pending = static_cast<uint16_t>(GuildMgr::get_Instance()->GetPendingId());
    if (result == 1)
        GuildMgr::get_Instance()->OnCancelResult(1);
    if (result == 1 && pending != 0)
        Changed(GuildChange::Kind::DirectoryCell, pending);
    // With a guild the list page is left; without one the directory of the window's kind is
    // asked again.
    else if (result == 4 && PlayerDataMgr::get_Instance()->GetLegionId() != 0)
        GuildMgr::get_Instance()->OnApplyResult(7);
    // Result 1 fires DirectoryCell, if a guild was pending, and then Relist. Result 4 fires Relist
    // only for a player without a guild; with one it took the branch above instead. Other results
    // do nothing.
    if (result == 1 || (result == 4 && PlayerDataMgr::get_Instance()->GetLegionId() == 0))
        Changed(GuildChange::Kind::Relist);
}

void Group10Handlers::OnMembership(Packet& packet)
{
    PacketReader& body = packet.body;
    // A push cut before its rank would read as leaving the guild: it changes nothing.
    if (body.Remaining() < 3)
        return;
    const uint16_t guildId = PacketCodec::ReadUInt16(body);
    const uint8_t rank = PacketCodec::ReadByte(body);
    // The name is read with the last flag false, where ReadName passes true, so the helper can't
    // stand in here.
    GuildMgr::OnMembershipChanged(guildId, rank, PacketCodec::ReadFixedString(body, kNameLength, false));
}

void Group10Handlers::OnSearchResult(Packet& packet)
{
    PacketReader& body = packet.body;
    const uint8_t result = PacketCodec::ReadByte(body);
    if (result == 2)
        ShowText(kSearchMissText);
    if (result != 1)
        return;
    const uint8_t tag = PacketCodec::ReadByte(body);
    // Read in full before the hook is asked, because the hook is given the name. A hook that
    // returns true takes the answer over, and GuildMgr does not see it; false lets it through.
    const GuildSummary summary = ReadSummary(body);
    if (g_SearchAnswerHook != nullptr && g_SearchAnswerHook(tag, summary.name))
        return;
    GuildMgr::get_Instance()->OnSearchResult(tag, summary);
}

// There is one hook at a time: a later call replaces the earlier one, and null removes it.
void Group10Handlers::SetSearchAnswerHook(SearchAnswerHook hook)
{
    g_SearchAnswerHook = hook;
}

void Group10Handlers::OnRewardNotice(Packet& packet)
{
    PacketReader& body = packet.body;
    const uint32_t number = PacketCodec::ReadUInt32(body);
    const uint8_t extra = PacketCodec::ReadByte(body);
    // The template's arguments keep the wire order, the 32-bit number first and the byte second.
    System::String* text = System::StringFormatter::Format(TextUtil::GetText(kRewardText), {Number(number), Number(extra)});
    PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(kRewardTitle), text, nullptr, 0, nullptr, 0,
                                                  TextUtil::GetEmptyText(), kDialogStyle);
}

void Group10Handlers::Register()
{
    struct Entry
    {
        uint8_t subtype;
        void (*handler)(Packet&);
    };
    // The order of rows is free, since each carries its subtype. The row count must equal
    // kHandlerCount: more rows do not compile, and fewer would leave zeroed rows that the loop
    // registers as subtype 0 with a null handler.
    static const Entry kEntries[kHandlerCount] = {
        {1, &OnGuildList},     {2, &OnCreateResult}, {5, &OnCancelResult},      {20, &OnMembership},
        {31, &OnRewardNotice}, {19, &OnSearchResult},  {3, &OnApplyResult},  {4, &OnApplicantAccepted}, {6, &OnApplicantRefused},
        {7, &OnExpelResult},   {8, &OnLeaveResult},  {9, &OnPlayerActionResult}, {11, &OnOwnGuild},
        {12, &OnMembers},      {13, &OnApplicants},  {14, &OnSettings},          {15, &OnNotice},
        {16, &OnRights},       {17, &OnJoinSettings}, {18, &OnRankChanged},      {21, &OnMemberPush},
        {23, &OnLog},          {27, &OnApplicantsCleared}, {30, &OnRanking},
    };
    for (const Entry& entry : kEntries)
        NetClient::RegisterHandler(kGroup, entry.subtype, entry.handler);
    // The member rows of the guild window show their member through the guild's view.
    MemberRow::SetShowHandler([](int32_t memberId) { GuildMgr::get_Instance()->ViewMember(static_cast<uint32_t>(memberId)); });
}

void RegisterGroup10Classes()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work, so a call made while registration is running returns at once.
    s_Registered = true;
    RegisterGuildClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // Registered as a value type, the form in which OnRanking stores it in its arrays; the manager
    // is a class derived from System::Object.
    Runtime::RegisterValueType<LegionRankEntry>(game, "", "LegionRankEntry");
    Runtime::RegisterClass<LegionRankingMgr, System::Object>(game, "", "LegionRankingMgr");
}
