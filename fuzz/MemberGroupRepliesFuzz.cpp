// The member group's list replies of arbitrary bytes through the client's dispatch, then through
// the member-group window's list rows as its lists hand them each line: the group directory (10/1),
// the members (10/12), the join requests (10/13), the log (10/23), the ranking pages (15/102,
// 15/103) and the answers' replies (10/6, 10/4), each answer's request first made by the request
// row of one applicant. An input is a run of messages, each a selector byte (kMessages[byte mod the
// count]), a 16-bit little-endian body length and the body (the last takes what is left, at most
// kMostMessages). Each input starts from an empty group and ranking. After the replies every list
// is walked one line past its end through a small pool of rows (a directory, a request, a member
// detail and a log row, reused as a recycling list reuses its lines). There is no connection: what
// the rows send ends in the connection-lost dialog. A crash, a hang, a sanitizer report, a list
// holding more entries than the input's bytes can carry, two ranking entries of one place, or a row
// showing another text or id than its entry's (a directory row reporting another group id), or an
// answer's reply of result 1 that leaves the answered applicant listed or its key kept, is a
// finding. Window 137 is loaded (its directory, member, request and log lists on pooled lines with
// the list rows) and hears the replies as the game's window does; after them its directory line
// p shows entry p (its row reporting that group) below the directory's count and carries the
// placeholder id 1000 + p from there on, and its member, request and log lines show their
// entries: a line showing another entry, or a count other than the manager's, is a finding.
// Window 138 is shown on a page the input's size picks before the replies and its lists walked
// after them (MemberActivityFuzzPart.h); every loaded ranking entry is shown through the
// ranking's line cell, whose name must read as sent, as plain text.
#include "GameFuzzSetup.h"
#include "MemberActivityFuzzPart.h"

#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/TextTable.h"
#include "game/features/boards/LeaderboardMgr.h"
#include "game/features/boards/views/RankingRow.h"
#include "game/features/guild/Group10Handlers.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/guild/LegionRankingMgr.h"
#include "game/features/guild/views/MemberGroupRows.h"
#include "game/features/guild/views/MemberGroupWindow.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/TabGroup.h"
#include "game/ui/views/CardViews.h"
#include "game/ui/views/MemberRowViews.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <set>

namespace
{
struct Message
{
    uint8_t group;
    uint8_t subtype;
};
constexpr Message kMessages[] = {{10, 1}, {10, 12}, {10, 13}, {10, 23}, {15, 102}, {15, 103}, {10, 6}, {10, 4}};
constexpr int32_t kMostMessages = 8;
// The rows a list reuses while it is walked.
constexpr int32_t kPoolRows = 3;

using NuvraEngine::GameObject;
using Names = MemberGroupRowNames;

struct RowPool
{
    DirectoryRow* directory[kPoolRows];
    RequestRow* request[kPoolRows];
    MemberDetailRow* member[kPoolRows];
    TwoTextRow* log[kPoolRows];
};

RowPool s_Rows;
RankingRow* s_RankingRow = nullptr;
ViewClickCallback* s_DirectoryCallback = nullptr;
int32_t s_Reported = -1;

void ReportDirectory(GameObject*, int32_t value)
{
    s_Reported = value;
}

GameObject* NewChild(const char* name, GameObject* parent)
{
    auto* object = Runtime::New<GameObject>(System::String::NewUtf8(name));
    if (parent != nullptr)
        object->get_transform()->SetParent(parent->get_transform(), false);
    return object;
}

void AddTexts(GameObject* row, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        NewChild(name, row)->AddComponent<NuvraEngine::UI::Text>();
}

bool SameText(System::String* shown, System::String* sent);

MemberGroupWindow* s_Window = nullptr;
constexpr int32_t kWindowLines = 4;

// A page list of the window under parent: pooled lines with the line component, the row and the
// named texts.
void AddWindowList(GameObject* parent, const char* name, System::Type* row, std::initializer_list<const char*> texts)
{
    GameObject* object = NewChild(name, parent);
    auto* list = object->AddComponent<LoopScrollList>();
    GameObject* line = NewChild("Line", object);
    line->AddComponent<MemberGroupLine>();
    if (row != nullptr)
        line->AddComponent(row);
    AddTexts(line, texts);
    list->Configure(line, kWindowLines);
}

void BuildGroupWindow(UIMgr* ui)
{
    using W = MemberGroupWindow;
    GameObject* root = NewChild(W::kName, nullptr);
    s_Window = root->AddComponent<MemberGroupWindow>();
    NewChild(W::kGroupRootName, root);
    AddWindowList(NewChild(W::kDirectoryRootName, root), W::kDirectoryListName, NuvraEngine::TypeOf<DirectoryRow>(),
                  {Names::kGroupId, Names::kName, Names::kSecondName});
    GameObject* lists = NewChild(W::kListsRootName, root);
    AddWindowList(NewChild(W::kViewNames[0], lists), W::kViewListName, NuvraEngine::TypeOf<MemberDetailRow>(),
                  {Names::kName, Names::kLevel, Names::kPost});
    AddWindowList(NewChild(W::kViewNames[1], lists), W::kViewListName, NuvraEngine::TypeOf<RequestRow>(),
                  {Names::kName, Names::kNote});
    AddWindowList(NewChild(W::kViewNames[2], lists), W::kViewListName, NuvraEngine::TypeOf<TwoTextRow>(),
                  {W::kLogDateName, W::kLogTextName});
    s_Window->OnInit();
    ui->RegisterWindow(W::kWindowId, s_Window);
}

System::String* LineText(GameObject* line, const char* name)
{
    auto* at = line->get_transform()->Find(System::String::NewUtf8(name));
    auto* text = at != nullptr ? at->GetComponent<NuvraEngine::UI::Text>() : nullptr;
    return text != nullptr ? text->get_text() : nullptr;
}

// The window's lists after the replies, each against the manager's entries.
void CheckGroupWindow(GuildMgr* group)
{
    using W = MemberGroupWindow;
    if (s_Window->directoryCount != group->GetListCount())
        std::abort();
    s_Window->ShowPage(3);
    s_Window->Update();
    LoopScrollList* directory = s_Window->directoryList;
    for (int32_t p = 0; p < directory->GetRowCount(); ++p)
    {
        GameObject* line = directory->GetRow(p);
        const MemberGroupLine* cell = line->GetComponent<MemberGroupLine>();
        if (p >= s_Window->directoryCount)
        {
            if (!cell->placeholder || cell->groupId != W::kPlaceholderIdBase + p)
                std::abort();
            continue;
        }
        const GuildSummary entry = group->GetListEntryAt(p);
        if (cell->placeholder || line->GetComponent<DirectoryRow>()->GetValue() != entry.id ||
            !SameText(LineText(line, Names::kName), entry.name))
            std::abort();
    }
    s_Window->page = 4;
    s_Window->SelectTab(2);
    LoopScrollList* members = s_Window->memberView.list;
    for (int32_t p = 0; p < members->GetRowCount() && p < group->GetMemberCount(); ++p)
    {
        GameObject* line = members->GetRow(p);
        const GuildMember entry = group->GetMemberAt(p);
        if (static_cast<uint32_t>(line->GetComponent<MemberDetailRow>()->GetMemberId()) != entry.id ||
            !SameText(LineText(line, Names::kName), entry.name))
            std::abort();
    }
    s_Window->SelectTab(52);
    LoopScrollList* requests = s_Window->requestView.list;
    for (int32_t p = 0; p < requests->GetRowCount() && p < group->GetApplicantCount(); ++p)
    {
        GameObject* line = requests->GetRow(p);
        const GuildApplicant entry = group->GetApplicant(p);
        if (static_cast<uint32_t>(line->GetComponent<RequestRow>()->GetMemberId()) != entry.id ||
            !SameText(LineText(line, Names::kNote), entry.text2))
            std::abort();
    }
    s_Window->SelectTab(54);
    LoopScrollList* log = s_Window->logView.list;
    for (int32_t p = 0; p < log->GetRowCount() && p < group->GetLogCount(); ++p)
    {
        if (!SameText(LineText(log->GetRow(p), W::kLogTextName), group->GetLogLineAt(p).text))
            std::abort();
    }
}

void BuildRows()
{
    for (int32_t i = 0; i < kPoolRows; ++i)
    {
        GameObject* directory = NewChild("Directory", nullptr);
        AddTexts(directory, {Names::kGroupId, Names::kName, Names::kLevel, Names::kSecondName});
        s_Rows.directory[i] = directory->AddComponent<DirectoryRow>();
        GameObject* request = NewChild("Request", nullptr);
        AddTexts(NewChild("Info", request), {Names::kName, Names::kLevel, Names::kNote});
        NewChild(Names::kAccept, request)->AddComponent<NuvraEngine::UI::Button>();
        request->AddComponent<TabGroup>();
        s_Rows.request[i] = request->AddComponent<RequestRow>();
        GameObject* member = NewChild("Member", nullptr);
        NewChild("Flag", member)->AddComponent<NuvraEngine::UI::Button>();
        AddTexts(member, {Names::kName, Names::kLevel, Names::kPost, Names::kValue});
        member->AddComponent<TabGroup>();
        s_Rows.member[i] = member->AddComponent<MemberDetailRow>();
        GameObject* log = NewChild("Log", nullptr);
        AddTexts(log, {TwoTextWidgets::kFirstName, TwoTextWidgets::kSecondName});
        s_Rows.log[i] = log->AddComponent<TwoTextRow>();
    }
    GameObject* ranking = NewChild("Ranking", nullptr);
    AddTexts(ranking, {RankingRow::kPlaceName, RankingRow::kNameName, RankingRow::kLevelName, RankingRow::kScoreName});
    s_RankingRow = ranking->AddComponent<RankingRow>();
    s_DirectoryCallback = static_cast<ViewClickCallback*>(
        System::Delegate::Of<&ReportDirectory>(Runtime::ClassOf<ViewClickCallback>(), nullptr));
}

bool InitializeMemberGroupFuzz()
{
    InitializeGameFuzzEngine("Member Group Fuzz Domain");
    RegisterGameFeatures();
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    NetClient::Init();
    UIMgr* ui = AttachGameFuzzUI();
    member_activity_fuzz::BuildWindow(ui);
    // The log templates the seeds name (a line of an empty text is not kept).
    const char* templates[] = {"{0} gave", "{0} joined", "{0} and {1}", "{0} made {1} a {2}", "{0} found {1}"};
    auto* texts = System::ArrayOf<TextTable>::New(static_cast<int32_t>(std::size(templates)));
    for (int32_t i = 0; i < texts->GetLength(); ++i)
        texts->At(i) = TextTable{static_cast<uint32_t>(501 + i), System::String::NewUtf8(templates[i])};
    DataMgr::get_Instance()->StoreTextTable(texts);
    BuildRows();
    BuildGroupWindow(ui);
    return true;
}

// What a row shows of a received text: the text itself, empty for none.
System::String* Shown(System::String* text)
{
    return text != nullptr ? text : System::String::NewUtf8("");
}

bool SameText(System::String* shown, System::String* sent)
{
    return System::String::Equals(Shown(shown), Shown(sent));
}

void WalkDirectory(GuildMgr* group)
{
    const int32_t count = group->GetListCount();
    for (int32_t line = 0; line <= count; ++line)
    {
        DirectoryRow* row = s_Rows.directory[line % kPoolRows];
        const GuildSummary entry = group->GetListEntryAt(line);
        row->widgets.SetNameText(Shown(entry.name));
        row->widgets.SetSecondNameText(Shown(entry.leaderName));
        row->SetCallback(s_DirectoryCallback, entry.id);
        s_Reported = -1;
        row->OnClick();
        if (s_Reported != entry.id || !SameText(row->widgets.GetNameText(), entry.name) ||
            !SameText(row->widgets.GetSecondNameText(), entry.leaderName))
            std::abort();
    }
}

void WalkRequests(GuildMgr* group)
{
    const bool mayAnswer = group->HasRight(GuildMgr::kRightClearApplications, GuildMgr::kOwnRank);
    const int32_t count = group->GetApplicantCount();
    for (int32_t line = 0; line <= count; ++line)
    {
        RequestRow* row = s_Rows.request[line % kPoolRows];
        const GuildApplicant entry = group->GetApplicant(line);
        row->SetMemberId(static_cast<int32_t>(entry.id));
        row->widgets.SetNameText(Shown(entry.name));
        row->widgets.SetNoteText(Shown(entry.text2));
        row->SetControlsInteractable(mayAnswer);
        if (static_cast<uint32_t>(row->GetMemberId()) != entry.id || !SameText(row->widgets.GetNameText(), entry.name) ||
            !SameText(row->widgets.GetNoteText(), entry.text2))
            std::abort();
    }
}

void WalkMembers(GuildMgr* group)
{
    const int32_t count = group->GetMemberCount();
    for (int32_t line = 0; line <= count; ++line)
    {
        MemberDetailRow* row = s_Rows.member[line % kPoolRows];
        const GuildMember entry = group->GetMemberAt(line);
        row->SetMemberId(static_cast<int32_t>(entry.id));
        row->widgets.SetNameText(Shown(entry.name));
        row->SetFlag(entry.flag40 ? 1 : 0);
        if (static_cast<uint32_t>(row->GetMemberId()) != entry.id || !SameText(row->widgets.GetNameText(), entry.name))
            std::abort();
    }
}

void WalkLog(GuildMgr* group)
{
    const int32_t count = group->GetLogCount();
    for (int32_t line = 0; line <= count; ++line)
    {
        TwoTextRow* row = s_Rows.log[line % kPoolRows];
        const GuildLogLine entry = group->GetLogLineAt(line);
        row->widgets.SetSecondText(Shown(entry.text));
        if (!SameText(row->widgets.GetSecondText(), entry.text))
            std::abort();
    }
}

bool HasApplicant(GuildMgr* group, uint32_t id)
{
    for (int32_t i = 0; i < group->GetApplicantCount(); ++i)
        if (group->GetApplicant(i).id == id)
            return true;
    return false;
}

// Before an answer's reply: the request row of one applicant answers (10/6 for button 1, 10/4
// for 2), which keeps its key until the reply. Answers the key (0: no applicant).
uint32_t AnswerOneRequest(GuildMgr* group, const Message& reply, int32_t message)
{
    const int32_t count = group->GetApplicantCount();
    if (count == 0)
        return 0;
    RequestRow* row = s_Rows.request[0];
    const uint32_t id = group->GetApplicant(message % count).id;
    row->SetMemberId(static_cast<int32_t>(id));
    row->OnButton(reply.subtype == 6 ? 1 : 2);
    if (group->GetPendingApplicantId() != id)
        std::abort();
    return id;
}

void CheckRanking(int32_t bytes)
{
    LeaderboardMgr* ranking = LeaderboardMgr::get_Instance();
    const int32_t count = ranking->GetEntryCount();
    if (count * LeaderboardEntry::kLeastBytes > bytes)
        std::abort();
    std::set<int16_t> places;
    for (int32_t i = 0; i < count; ++i)
        if (!places.insert(ranking->GetEntry(i).Position).second)
            std::abort();
    // Each loaded entry through the ranking's line cell: its name as sent, as plain text.
    for (int32_t i = 0; i < count; ++i)
    {
        s_RankingRow->Fill(i);
        if (!SameText(s_RankingRow->nameText->get_text(), ranking->GetEntry(i).Name) || s_RankingRow->nameText->get_richText())
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeMemberGroupFuzz();
    (void)initialized;
    if (size == 0 || size > 65529)
        return 0;
    GuildMgr* group = GuildMgr::get_Instance();
    group->Clear();
    LegionRankingMgr::get_Instance()->Clear();
    LeaderboardMgr::get_Instance()->Reset();
    // The window's directory follows the emptied manager.
    s_Window->mode = 1;
    s_Window->OnDirectoryReply();
    member_activity_fuzz::ShowPage(static_cast<int32_t>(size % 6) + 1);
    size_t at = 0;
    for (int32_t message = 0; message < kMostMessages && at < size; ++message)
    {
        const Message& picked = kMessages[data[at] % std::size(kMessages)];
        ++at;
        size_t length = size - at;
        if (message + 1 < kMostMessages && length >= 2)
        {
            const size_t announced = static_cast<size_t>(data[at]) | static_cast<size_t>(data[at + 1]) << 8;
            at += 2;
            length = announced < size - at ? announced : size - at;
        }
        const bool answer = picked.group == 10 && (picked.subtype == 4 || picked.subtype == 6);
        const uint32_t answered = answer ? AnswerOneRequest(group, picked, message) : 0;
        DispatchGameFuzzFrame(picked.group, picked.subtype, data + at, length);
        // A reply of result 1 takes the answered applicant off the list and forgets the key.
        if (answered != 0 && length > 0 && data[at] == 1 &&
            (HasApplicant(group, answered) || group->GetPendingApplicantId() != 0))
            std::abort();
        at += length;
    }
    const int32_t bytes = static_cast<int32_t>(size);
    if (group->GetMemberCount() * Group10Handlers::kMemberBytes > bytes ||
        group->GetApplicantCount() * Group10Handlers::kApplicantBytes > bytes ||
        group->GetListCount() * Group10Handlers::kSummaryBytes > bytes || group->GetLogCount() * Group10Handlers::kLogEntryBytes > bytes)
        std::abort();
    WalkDirectory(group);
    WalkRequests(group);
    WalkMembers(group);
    WalkLog(group);
    CheckGroupWindow(group);
    CheckRanking(bytes);
    member_activity_fuzz::Walk(group, bytes);
    return 0;
}
