// The group-10 replies reach window 137 while it is loaded: the loopback world's own group, member
// list, directory, applicants and notice bodies (its writers) refresh the record, the flagged
// members, the directory page, the request list and the notice; the server flag shows the badge;
// a directory body announcing more entries than it holds takes only those it holds; with the
// window not loaded the replies change the manager alone.
#include "tests/game/features/guild/MemberGroupWindowFixture.h"

#include "game/features/guild/Group10Handlers.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/ui/UIMgr.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class MemberGroupRepliesTest : public MemberGroupWindowTest
{
protected:
    MemberGroupRepliesTest()
    {
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        EXPECT_TRUE(ui->RegisterWindow(W::kWindowId, window));
        guild = LoopbackGameWorld::DefaultGuild(kPlayerId, u"Ayla");
    }
    ~MemberGroupRepliesTest() override { UIMgr::ResetStatics(); }

    static Packet Body(uint8_t subtype, const std::vector<uint8_t>& body) { return HandlerPacket(10, subtype, body); }

    UIMgr* ui = nullptr;
    LoopbackGameWorld::GuildFixture guild;
};

TEST_F(MemberGroupRepliesTest, TheGroupRepliesRefreshTheLoadedWindow)
{
    Sent sent;
    Packet own = Body(11, LoopbackGameWorld::OwnGuildBody(guild));
    Group10Handlers::OnOwnGuild(own);
    EXPECT_EQ(Shown(window->groupNameText), "Wardens (12)");
    EXPECT_EQ(Shown(window->groupNoticeText), "Muster at dawn.");

    Packet members = Body(12, LoopbackGameWorld::GuildMembersBody(guild.members));
    Group10Handlers::OnMembers(members);
    EXPECT_EQ(window->flaggedCount, 5) << "every fixture member is online";
    EXPECT_TRUE(window->refreshPending);

    window->mode = 1;
    window->selectedKind = 1;
    Packet list = Body(1, LoopbackGameWorld::GuildListBody(guild));
    Group10Handlers::OnGuildList(list);
    EXPECT_EQ(window->directoryCount, 3);
    EXPECT_EQ(window->page, 3);
    EXPECT_EQ(Shown(window->kindButtonText), "#210223");
    window->Update();
    EXPECT_EQ(LinePart(window->directoryList, 1, W::kLineNameName), "Harbour Watch");

    window->SelectTab(2);
    window->SelectTab(52);
    Packet applicants = Body(13, LoopbackGameWorld::GuildApplicantsBody(guild));
    Group10Handlers::OnApplicants(applicants);
    EXPECT_EQ(window->requestView.list->GetLineCount(), 2);
    EXPECT_EQ(LinePart(window->requestView.list, 1, W::kLineNameName), "Gwenllian");

    window->settingsRoot->SetActive(false);
    FrameWriter notice;
    notice.PutByte(1).PutFixedText(u"Gather at noon", Group10Handlers::kNoticeLength);
    Packet changed = Body(15, notice.Body());
    Group10Handlers::OnNotice(changed);
    EXPECT_EQ(Shown(window->groupNoticeText), "Gather at noon");
    EXPECT_TRUE(Active(window->settingsRoot)) << "the changed notice shows the settings";

    // The cancel reply asks for the directory of the window's kind again.
    Packet cancelled = Body(5, {1});
    EXPECT_EQ(sent.Of([&] { Group10Handlers::OnCancelResult(cancelled); }), std::vector<std::string>{"10/1 1"});

    window->badge = NewObject("Badge", window->get_gameObject());
    group->SetServerFlag(true);
    EXPECT_TRUE(Active(window->badge));
    group->SetServerFlag(false);
    EXPECT_FALSE(Active(window->badge));
}

TEST_F(MemberGroupRepliesTest, AShortDirectoryBodyAndAnAbsentWindow)
{
    // Five entries announced, one held: the directory takes the one.
    std::vector<uint8_t> body = LoopbackGameWorld::GuildListBody(guild);
    body.resize(2 + Group10Handlers::kSummaryBytes);
    body[0] = 5;
    window->mode = 1;
    Packet shortList = Body(1, body);
    Group10Handlers::OnGuildList(shortList);
    EXPECT_EQ(window->directoryCount, 1);

    UIMgr::ResetStatics();
    EXPECT_EQ(MemberGroupWindow::Find(), nullptr);
    Packet list = Body(1, LoopbackGameWorld::GuildListBody(guild));
    Group10Handlers::OnGuildList(list);
    EXPECT_EQ(group->GetListCount(), 3);
    EXPECT_EQ(window->directoryCount, 1) << "the window not loaded is left alone";
}

// Lines that carry the list rows: the directory row reports its group to the select (10/3), the
// request row keeps the requester's key and its controls follow permission 3, the member row keeps
// the member's id and flag.
TEST_F(MemberGroupRepliesTest, TheListRowsTakeTheirEntries)
{
    Sent sent;
    auto rowList = [&](const char* name, System::Type* rowType) {
        GameObject* object = NewObject(name, window->get_gameObject());
        auto* list = object->AddComponent<LoopScrollList>();
        GameObject* line = NewObject("Line", object);
        line->AddComponent<MemberGroupLine>();
        line->AddComponent(rowType);
        for (const char* part : {W::kLineIdName, W::kLineNameName, W::kLineNoteName})
            Text(line, part);
        list->Configure(line, 3);
        list->EnsureInit();
        return list;
    };
    window->directoryList = rowList("Directory", NuvraEngine::TypeOf<DirectoryRow>());
    window->requestView.list = rowList("Requests", NuvraEngine::TypeOf<RequestRow>());
    window->memberView.list = rowList("Members", NuvraEngine::TypeOf<MemberDetailRow>());

    Packet list = Body(1, LoopbackGameWorld::GuildListBody(guild));
    window->mode = 1;
    Group10Handlers::OnGuildList(list);
    window->Update();
    auto* directory = window->directoryList->GetRow(2)->GetComponent<DirectoryRow>();
    EXPECT_EQ(directory->GetValue(), 44);
    EXPECT_EQ(directory->widgets.GetNameText()->ToUtf8(), "Stone Circle");
    EXPECT_EQ(sent.Of([&] { directory->OnClick(); }), std::vector<std::string>{"10/3 44 0"});

    Packet applicants = Body(13, LoopbackGameWorld::GuildApplicantsBody(guild));
    Group10Handlers::OnApplicants(applicants);
    auto* request = window->requestView.list->GetRow(0)->GetComponent<RequestRow>();
    EXPECT_EQ(request->GetMemberId(), 7201);
    EXPECT_EQ(request->widgets.GetNameText()->ToUtf8(), "Fenwick");

    window->tab = 2;
    window->SelectTab(51);
    auto* member = window->memberView.list->GetRow(1)->GetComponent<MemberDetailRow>();
    EXPECT_EQ(member->GetMemberId(), 77);
    EXPECT_EQ(member->widgets.GetNameText()->ToUtf8(), "Bren");
}

// The refusals' tips (style 7): the rules and the notice without their permissions, the chat text
// of a closed group, a name the name rules refuse.
TEST_F(MemberGroupRepliesTest, TheRefusalsShowTheirTips)
{
    GameObject* holder = NewObject("Tip");
    holder->SetActive(false);
    auto* tip = holder->AddComponent<TipWindow>();
    ASSERT_TRUE(ui->RegisterWindow(TipWindow::kWindowId, tip));
    struct Case
    {
        const char* what;
        uint8_t post;
        uint8_t joinRule;
        std::function<void(MemberGroupWindow*)> action;
        const char* tip;
    };
    const Case cases[] = {
        {"rules without permission 3", 2, 0, [](MemberGroupWindow* w) { w->OnConditionButton(1); }, "#210036"},
        {"notice without permission 0", 2, 0, [](MemberGroupWindow* w) { w->OnSettingsButton(2); }, "#210039"},
        {"the closed group's chat", 0, 3, [](MemberGroupWindow* w) { w->OnConditionButton(0); }, "#210424"},
        {"a name with a blank", 0, 0, [](MemberGroupWindow* w) { w->SubmitCreate(System::String::NewUtf8("two words")); },
         "#28080"},
    };
    for (const Case& c : cases)
    {
        JoinGroup(c.post);
        group->SetJoinSettings(c.joinRule, 0);
        c.action(window);
        ASSERT_NE(tip->GetTipText(), nullptr) << c.what;
        EXPECT_EQ(tip->GetTipText()->ToUtf8(), c.tip) << c.what;
    }
}

// Info button 999 asks first (title 210187, text 210273); only the dialog's button 1 leaves (10/8).
TEST_F(MemberGroupRepliesTest, LeavingAsksFirst)
{
    Sent sent;
    DialogWindow* dialog = NewObject("Dialog")->AddComponent<DialogWindow>();
    ASSERT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));
    EXPECT_TRUE(sent.Of([&] { window->OnInfoButton(999); }).empty()) << "nothing sent before the answer";
    EXPECT_EQ(dialog->GetTitle()->ToUtf8(), "#210187");
    EXPECT_EQ(dialog->GetText()->ToUtf8(), "#210273");
    EXPECT_TRUE(sent.Of([&] { dialog->PressMessageButton(0); }).empty());
    window->OnInfoButton(999);
    EXPECT_EQ(sent.Of([&] { dialog->PressMessageButton(1); }), std::vector<std::string>{"10/8"});
}

// The apply and cancel replies refill the line of the group applied to: its mark byte, which the
// line shows as its join rule, reads 1 (text 210221) once applied and 0 (210184) once cancelled.
TEST_F(MemberGroupRepliesTest, TheApplyRepliesRefillTheGroupsLine)
{
    Sent sent;
    auto* entries = System::ArrayOf<GuildSummary>::New(1);
    entries->At(0).id = 31;
    entries->At(0).name = System::String::NewUtf8("Hawks");
    group->OnGuildList(entries);
    window->mode = 1;
    window->OnDirectoryReply();
    window->Update();
    EXPECT_EQ(LinePart(window->directoryList, 0, W::kLineJoinRuleName), "#210184");
    sent.Of([&] { group->ApplyToGuild(31); });
    Packet applied = Body(3, {1});
    Group10Handlers::OnApplyResult(applied);
    EXPECT_EQ(LinePart(window->directoryList, 0, W::kLineJoinRuleName), "#210221");
    sent.Of([&] { group->CancelApplication(31); });
    Packet cancelled = Body(5, {1});
    sent.Of([&] { Group10Handlers::OnCancelResult(cancelled); });
    EXPECT_EQ(LinePart(window->directoryList, 0, W::kLineJoinRuleName), "#210184");
}

namespace
{
// A string field as the requests carry it: its length (uint16), then its UTF-16 units, bytes in
// decimal ("2 0 104 0 105 0" for "hi"; the texts here are ASCII).
std::string WireText(const std::string& text)
{
    std::string bytes = std::to_string(text.size()) + " 0";
    for (unsigned char c : text)
        bytes += " " + std::to_string(c) + " 0";
    return bytes;
}
} // namespace

// Settings button 2 (the notice) and condition button 0 (the group chat) open window 1's text
// input with their texts, limit and typed text; only the confirm sends: the notice as 10/15 once it
// passes the word rules (an empty input passes the hint, the default notice), the chat text as 8/1
// on channel 1 with the player's name and the group's id. Without the permission, or with the
// group closed to joining, no dialog opens.
TEST_F(MemberGroupRepliesTest, TheNoticeAndChatDialogsSendOnlyTheConfirmedText)
{
    DialogWindow* dialog = NewObject("Dialog")->AddComponent<DialogWindow>();
    ASSERT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));
    texts.Set(W::kChatHintText, "{0} of {1}");
    auto* words = System::ArrayOf<System::String*>::New(1);
    words->At(0) = System::String::NewUtf8("curse");
    TextUtil::SetBlockedWords(words);
    PlayerDataMgr::get_Instance()->SetName(System::String::NewUtf8("Ayla"));
    GuildInfo info = group->GetGuildInfo();
    info.value48 = 2;
    info.notice = System::String::NewUtf8("Old words");
    group->SetGuildInfo(info);
    window->OnVisible(true);
    Sent sent;

    struct Opening
    {
        const char* what;
        std::function<void()> open;
        const char* title;
        const char* hint;
        const char* note;
        const char* typed;
        int32_t limit;
    };
    const Opening openings[] = {
        {"notice", [&] { window->OnSettingsButton(2); }, "#210176", "#210022", "#210199", "Old words", 45},
        {"chat", [&] { window->OnConditionButton(0); }, "#210196", "#20949 of Wardens", "#210197", "", 30},
    };
    for (const Opening& o : openings)
    {
        EXPECT_TRUE(sent.Of(o.open).empty()) << o.what;
        ASSERT_EQ(dialog->GetShownPanel(), DialogWindow::kInputPanel) << o.what;
        EXPECT_EQ(dialog->GetSecondaryTitle()->ToUtf8(), o.title) << o.what;
        EXPECT_EQ(dialog->GetHint()->ToUtf8(), o.hint) << o.what;
        EXPECT_EQ(dialog->GetNote()->ToUtf8(), o.note) << o.what;
        EXPECT_EQ(dialog->GetInputText()->ToUtf8(), o.typed) << o.what;
        EXPECT_EQ(dialog->GetCharacterLimit(), o.limit) << o.what;
        EXPECT_TRUE(sent.Of([&] { dialog->PressInputButton(0); }).empty()) << o.what << ": the cancel sends nothing";
        dialog->Update();
    }

    struct Confirm
    {
        const char* what;
        std::function<void()> open;
        const char* typed;
        std::vector<std::string> frames;
    };
    const std::string chatHead = "8/1 1 " + WireText("Ayla") + " 7 ";
    const Confirm confirms[] = {
        {"a notice", [&] { window->OnSettingsButton(2); }, "Meet at dusk", {"10/15 " + WireText("Meet at dusk")}},
        {"a notice with a blocked word", [&] { window->OnSettingsButton(2); }, "no curse words", {}},
        {"an empty notice", [&] { window->OnSettingsButton(2); }, "", {"10/15 " + WireText("#210022")}},
        {"a chat text", [&] { window->OnConditionButton(0); }, "Meet at the gate",
         {chatHead + WireText("Meet at the gate") + " 12 0 0 0"}},
    };
    for (const Confirm& c : confirms)
    {
        c.open();
        dialog->SetInputText(System::String::NewUtf8(c.typed));
        EXPECT_EQ(sent.Of([&] { dialog->PressInputButton(1); }), c.frames) << c.what;
        dialog->Update();
    }

    struct Refusal
    {
        const char* what;
        uint8_t post;
        uint8_t joinRule;
        std::function<void()> open;
    };
    const Refusal refusals[] = {
        {"the notice without permission 0", 2, 0, [&] { window->OnSettingsButton(2); }},
        {"the chat without permission 3", 2, 0, [&] { window->OnConditionButton(0); }},
        {"the chat of a closed group", 0, 3, [&] { window->OnConditionButton(0); }},
    };
    for (const Refusal& r : refusals)
    {
        JoinGroup(r.post);
        group->SetJoinSettings(r.joinRule, 0);
        r.open();
        EXPECT_EQ(dialog->GetShownPanel(), DialogWindow::kNoPanel) << r.what;
    }
}
