// Window 137's tabs and their lists: each tab's panels, highlight and sub-tab captions; tab 2's
// sub-tabs with the member, request and log views (the member line's value, paid total and
// last-seen age), the directory opened from the group's tab (10/1); the opening modes; the record
// on tab 1; the join rules behind permission 3; the leave dialog (10/8), the bulk clear (10/27)
// and the directory line's apply (10/3), never from a placeholder line.
#include "tests/game/ui/PrefabButtonBinding.h"
#include "tests/game/features/guild/MemberGroupWindowFixture.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/guild/GuildMgr.h"
#include "engine/scripting/api/events/PersistentListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST_F(MemberGroupWindowTest, EachTabShowsItsPanelsAndCaptions)
{
    struct Case
    {
        int32_t tab;
        bool info, lists, subTabs;
        int32_t shownSubTabs;
        float x;
    };
    for (const Case& c : {Case{1, true, false, true, 1, 0.0f}, Case{2, false, true, true, 4, 100.0f},
                          Case{3, false, false, false, 0, 200.0f}, Case{4, false, false, false, 0, 300.0f}})
    {
        window->page = 4;
        window->SelectTab(c.tab);
        EXPECT_EQ(window->tab, c.tab);
        EXPECT_EQ(Active(window->tabOneRoot), c.info) << c.tab;
        EXPECT_EQ(Active(window->listsRoot), c.lists) << c.tab;
        EXPECT_EQ(window->subTabBar->get_gameObject()->get_activeSelf(), c.subTabs) << c.tab;
        EXPECT_EQ(window->tabBar->GetSelected(), c.tab - 1);
        const NuvraEngine::Vector3 at = window->highlight->get_localPosition();
        EXPECT_EQ(at.x, c.x) << "the highlight under tab " << c.tab;
        EXPECT_EQ(at.y, 7.0f) << "keeping its own height";
        int32_t shown = 0;
        for (int32_t i = 0; i < W::kSubTabCount; ++i)
            shown += Active(window->subTabBar->GetTabObject(i)) ? 1 : 0;
        EXPECT_EQ(shown, c.shownSubTabs) << c.tab;
    }
    window->SelectTab(2);
    std::string captions;
    for (int32_t i = 0; i < 4; ++i)
        captions += window->subTabBar->GetTabLabel(i)->ToUtf8() + " ";
    EXPECT_EQ(captions, "#20957 #20958 #20959 #20960 ");
    window->SelectTab(1);
    EXPECT_EQ(window->subTabBar->GetTabLabel(0)->ToUtf8(), "#20954");
}

// Tab 2's sub-tabs: 51 the member view with a line a member, 52 the request view (its empty text
// without requests, its bulk control only with permission 3), 53 the directory of the chosen kind
// (mode 2), 54 the log view.
TEST_F(MemberGroupWindowTest, TabTwosSubTabsShowTheirViews)
{
    Sent sent;
    texts.Set(W::kDaysAgoText, "{0} days");
    GuildMember seen = group->GetMemberAt(1);
    seen.value28 = 350;
    seen.value32 = 1200;
    // The server's clock at 2026-06-01 12:00 (an OLE date).
    DataMgr::get_Instance()->SetServerTime(System::DateTime::Create(2026, 6, 1, 12).ToOADate());
    DataMgr::get_Instance()->UpdateServerTime();
    seen.time = DataMgr::get_Instance()->GetServerNow().AddDays(-3.5);
    group->OnMemberAdded(seen);
    window->page = 4;
    window->SelectTab(2);
    EXPECT_TRUE(Active(window->memberView.root));
    EXPECT_FALSE(Active(window->requestView.root));
    ASSERT_EQ(window->memberView.list->GetLineCount(), 2);
    LoopScrollList* members = window->memberView.list;
    EXPECT_EQ(LinePart(members, 1, W::kLineNameName), "Bren");
    EXPECT_EQ(LinePart(members, 1, W::kLinePostName), "#20963");
    EXPECT_EQ(LinePart(members, 1, W::kLineValueName), "1200");
    EXPECT_EQ(LinePart(members, 1, W::kLinePaidName), "+350");
    EXPECT_EQ(LinePart(members, 1, W::kLineAgeName), "3 days");

    window->SelectTab(52);
    EXPECT_TRUE(Active(window->requestView.root));
    EXPECT_FALSE(Active(window->memberView.root));
    EXPECT_TRUE(Active(window->requestEmptyText->get_gameObject())) << "no requests";
    EXPECT_FALSE(window->bulkBar->IsTabInteractable(0));
    auto* applicants = System::ArrayOf<GuildApplicant>::New(1);
    applicants->At(0).id = 88;
    applicants->At(0).name = System::String::NewUtf8("Dara");
    group->SetApplicants(applicants);
    window->SelectTab(52);
    EXPECT_FALSE(Active(window->requestEmptyText->get_gameObject()));
    EXPECT_TRUE(window->bulkBar->IsTabInteractable(0)) << "post 0 holds permission 3";
    EXPECT_EQ(LinePart(window->requestView.list, 0, W::kLineNameName), "Dara");
    JoinGroup(2);
    window->SelectTab(52);
    EXPECT_FALSE(window->bulkBar->IsTabInteractable(0)) << "post 2 lacks it";

    window->selectedKind = 2;
    EXPECT_EQ(sent.Of([&] { window->SelectTab(53); }), std::vector<std::string>{"10/1 2"});
    EXPECT_EQ(window->mode, 2);
    window->SelectTab(54);
    EXPECT_TRUE(Active(window->logView.root));
    EXPECT_FALSE(Active(window->requestView.root));
}

TEST_F(MemberGroupWindowTest, TheLastSeenAgeCountsMonthsDaysHoursAndMinutes)
{
    for (uint32_t id : {W::kMonthsAgoText, W::kDaysAgoText, W::kHoursAgoText, W::kMinutesAgoText})
        texts.Set(id, std::to_string(id) + ":{0}");
    const System::DateTime now = System::DateTime::Create(2026, 6, 1, 12);
    struct Case
    {
        double hours;
        const char* text;
    };
    for (const Case& c : {Case{24.0 * 75, "210218:2"}, Case{24.0 * 30, "210218:1"}, Case{24.0 * 29.9, "21090:29"},
                          Case{25.0, "21090:1"}, Case{23.5, "21089:23"}, Case{0.5, "210217:30"}, Case{0.01, "#21144"}})
        EXPECT_EQ(W::AgeText(now.AddHours(-c.hours), now)->ToUtf8(), c.text) << c.hours;
}

// Shown with arguments: 2 browses (mode 1, captions 210243), 1 creates (mode 0, captions 210105,
// the second argument in decimal); both open page 1.
TEST_F(MemberGroupWindowTest, TheOpeningArgumentsChooseTheDirectoryMode)
{
    auto caption = [&](int32_t i) { return Shown(window->captionTexts->At(i)); };
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = 2;
    window->OnShow(args);
    EXPECT_EQ(window->mode, 1);
    EXPECT_EQ(caption(0) + " " + caption(1), "#210243 #210243");
    EXPECT_EQ(window->page, 1);
    EXPECT_EQ(window->searchMode, 1) << "the first show's header";
    args = System::ArrayOf<int32_t>::New(2);
    args->At(0) = 1;
    args->At(1) = 77;
    window->OnShow(args);
    EXPECT_EQ(window->mode, 0);
    EXPECT_EQ(caption(1), "#210105");
    EXPECT_EQ(Shown(window->argumentText), "77");
    window->OnDirectoryButton(4);
    EXPECT_EQ(Shown(window->searchCaption) + " " + Shown(window->searchHint), "#210389 #210391");
    window->OnDirectoryButton(4);
    EXPECT_EQ(Shown(window->searchCaption) + " " + Shown(window->searchHint), "#210390 #210224");
}

// Tab 1's record: the name (plain) with the id, the level, kind, counts, value and the notice (the
// default one while the group has none).
TEST_F(MemberGroupWindowTest, TabOneShowsTheGroupsRecord)
{
    texts.Set(W::kLevelText, "Lv{0}");
    GuildInfo info = group->GetGuildInfo();
    info.byte1 = 6;
    info.value48 = 2;
    info.value24 = 18;
    info.limit3 = 30;
    info.value28 = 4;
    info.value52 = 9;
    info.value32 = 5120;
    group->SetGuildInfo(info);
    window->OnVisible(true);
    EXPECT_EQ(window->page, 4);
    EXPECT_EQ(window->tab, 1);
    EXPECT_EQ(Shown(window->groupNameText), "Wardens (12)");
    EXPECT_FALSE(window->groupNameText->get_richText());
    EXPECT_EQ(Shown(window->groupLevelText), "Lv6");
    EXPECT_EQ(Shown(window->groupKindText), "#20949");
    EXPECT_EQ(window->selectedKind, 2);
    EXPECT_EQ(Shown(window->groupCountText), "18/30");
    EXPECT_EQ(Shown(window->groupSecondCountText), "4/9");
    EXPECT_EQ(Shown(window->groupValueText), "5120");
    EXPECT_EQ(Shown(window->groupNoticeText), "#210022");
    group->SetNotice(System::String::NewUtf8("<size=90>Raid</size>"));
    window->RefreshInfoTab();
    EXPECT_EQ(Shown(window->groupNoticeText), "<size=90>Raid</size>");
    EXPECT_FALSE(window->groupNoticeText->get_richText()) << "the notice is shown as written";
}

// The join and level rules step only with permission 3; the closed rule refuses the chat text.
TEST_F(MemberGroupWindowTest, TheRulesStepOnlyWithPermissionThree)
{
    JoinGroup(2);
    window->OnConditionButton(2);
    EXPECT_EQ(group->GetGuildInfo().byteA, 0) << "post 2 lacks permission 3";
    JoinGroup(0);
    window->OnConditionButton(2);
    EXPECT_EQ(group->GetGuildInfo().byteA, 2);
    EXPECT_EQ(Shown(window->joinRuleText), "#210185");
    window->OnConditionButton(1);
    EXPECT_EQ(group->GetGuildInfo().byteA, 0);
    EXPECT_EQ(Shown(window->joinRuleText), "#210184");
    window->OnInfoButton(1);
    EXPECT_TRUE(Active(window->settingsRoot));
    EXPECT_FALSE(Active(window->tabOneRoot));
    EXPECT_EQ(Shown(window->levelRuleText), "#21100");
    window->OnSettingsButton(998);
    EXPECT_FALSE(Active(window->settingsRoot));
    EXPECT_TRUE(Active(window->tabOneRoot));
}

// Leave only for the dialog's button 1; the bulk clear only with permission 3; a directory line's
// apply for its own group, never from a placeholder line.
TEST_F(MemberGroupWindowTest, TheLeaveClearAndApplyRequests)
{
    Sent sent;
    EXPECT_EQ(sent.Of([&] { window->OnLeaveDialog(nullptr, 0); window->OnLeaveDialog(nullptr, 2); window->OnLeaveDialog(nullptr, 1); }),
              std::vector<std::string>{"10/8"});
    EXPECT_EQ(sent.Of([&] { window->OnBulkRequests(); }), std::vector<std::string>{"10/27"});
    JoinGroup(2);
    EXPECT_TRUE(sent.Of([&] { window->OnBulkRequests(); }).empty());

    auto* entries = System::ArrayOf<GuildSummary>::New(1);
    entries->At(0).id = 1003;
    group->OnGuildList(entries);
    window->mode = 1;
    window->OnDirectoryReply();
    window->Update();
    auto line = [&](int32_t p) { return window->directoryList->GetRow(p)->GetComponent<MemberGroupLine>(); };
    ASSERT_EQ(line(3)->groupId, 1003) << "the placeholder of line 3 has the real group's id";
    EXPECT_TRUE(sent.Of([&] { line(3)->OnApply(); }).empty()) << "a placeholder selects nothing";
    EXPECT_EQ(sent.Of([&] { line(0)->OnApply(); }), std::vector<std::string>{"10/3 235 3"});

    // A refreshed entry refills its line only.
    entries->At(0).name = System::String::NewUtf8("Kestrels");
    group->OnGuildList(entries);
    window->UpdateDirectoryCell(group->GetListEntry(1003));
    EXPECT_EQ(LinePart(window->directoryList, 0, W::kLineNameName), "Kestrels");
}

// Info button 2 goes to the shortcut destination 10008; the sub-tab handler hides buttons 5 and 6;
// the badge follows kind 4 only.
TEST_F(MemberGroupWindowTest, TheShortcutTheExtraSubTabsAndTheBadge)
{
    static uint16_t s_Destination = 0;
    PlayerDataMgr::SetShortcutRunner([](uint16_t id) {
        s_Destination = id;
        return true;
    });
    window->OnInfoButton(2);
    PlayerDataMgr::SetShortcutRunner(nullptr);
    EXPECT_EQ(s_Destination, W::kInfoShortcut);

    for (int32_t i = 0; i < W::kSubTabCount; ++i)
        window->subTabBar->GetTabObject(i)->SetActive(true);
    window->HideExtraSubTabs();
    std::string shown;
    for (int32_t i = 0; i < W::kSubTabCount; ++i)
        shown += Active(window->subTabBar->GetTabObject(i)) ? "1" : "0";
    EXPECT_EQ(shown, "111100");

    window->badge = NewObject("Badge", window->get_gameObject());
    window->SetBadge(3, false);
    EXPECT_TRUE(Active(window->badge)) << "kind 3 leaves the badge";
    window->SetBadge(4, false);
    EXPECT_FALSE(Active(window->badge));
}

// The text for the group's channel goes to the installed sender with the player's name and the
// group's id; none without a group, an empty text or a sender. (The chat feature's sender sends
// it as 8/1 on channel 1.)
TEST_F(MemberGroupWindowTest, TheGroupChatTextGoesWithTheGroupsId)
{
    static std::vector<std::string> s_Sent;
    s_Sent.clear();
    PlayerDataMgr::get_Instance()->SetName(System::String::NewUtf8("Ayla"));
    const GuildMgr::GroupChatSender kept = GuildMgr::GetGroupChatSender();
    EXPECT_NE(kept, nullptr) << "the chat feature installed its sender";
    GuildMgr::SetGroupChatSender([](System::String* name, System::String* text, int32_t groupId) {
        s_Sent.push_back(name->ToUtf8() + "|" + text->ToUtf8() + "|" + std::to_string(groupId));
    });
    window->OnTextEntered(2, System::String::NewUtf8("Meet at the gate"));
    window->OnTextEntered(2, System::String::NewUtf8(""));
    group->Clear();
    window->OnTextEntered(2, System::String::NewUtf8("No group"));
    GuildMgr::SetGroupChatSender(kept);
    EXPECT_EQ(s_Sent, std::vector<std::string>{"Ayla|Meet at the gate|12"});
    // The chat feature's sender: channel 1, the name, kind 7, the text, the group's id.
    Sent sent;
    EXPECT_EQ(sent.Of([&] { kept(System::String::NewUtf8("A"), System::String::NewUtf8("hi"), 12); }),
              std::vector<std::string>{"8/1 1 1 0 65 0 7 2 0 104 0 105 0 12 0 0 0"});
}

// Tab 1's flagged members: the count text, and line k shows the k-th member whose flag is set
// (not the k-th member), rebuilt by the per-frame step.
TEST_F(MemberGroupWindowTest, TabOneListsTheFlaggedMembersOnly)
{
    texts.Set(W::kFlaggedCountText, "flagged {0}");
    auto* members = System::ArrayOf<GuildMember>::New(4);
    const char* names[] = {"Ayla", "Bren", "Cato", "Dara"};
    for (int32_t i = 0; i < 4; ++i)
    {
        members->At(i).id = static_cast<uint32_t>(i == 0 ? kPlayerId : 100 + i);
        members->At(i).name = System::String::NewUtf8(names[i]);
        members->At(i).role = static_cast<uint8_t>(i == 0 ? 0 : 3);
        members->At(i).flag40 = i == 1 || i == 3;
    }
    group->OnMembers(members);
    window->OnVisible(true);
    EXPECT_EQ(Shown(window->flaggedCountText), "flagged 2");
    EXPECT_TRUE(window->refreshPending) << "sub-tab 51 on tab 1 marks the list";
    window->Update();
    EXPECT_EQ(window->flaggedList->GetLineCount(), 2);
    EXPECT_EQ(LinePart(window->flaggedList, 0, W::kLineNameName), "Bren");
    EXPECT_EQ(LinePart(window->flaggedList, 1, W::kLineNameName), "Dara");
    EXPECT_EQ(LinePart(window->flaggedList, 1, W::kLinePostName), "#20964");
}

// The prefab's buttons name the window's handlers: each binds by its name with its argument mode,
// and a bound press runs the handler (the bulk clear without an argument, the kind with one).
TEST_F(MemberGroupWindowTest, ThePrefabsButtonsReachTheHandlersByName)
{
    using NuvraEngine::Events::ListenerArgumentMode;
    auto* button = (Runtime::New<GameObject>(System::String::NewUtf8("Pressed")))->AddComponent<NuvraEngine::UI::Button>();
    auto bind = [&](const char* method, ListenerArgumentMode mode, int32_t argument) {
        return PrefabButtonBinding::Listener(window, method, mode, argument);
    };
    for (const char* method : {"ChooseKind", "OnCreateButton", "OnDirectoryButton", "SelectTab", "OnInfoButton",
                               "OnSettingsButton", "OnConditionButton", "StepPost", "TogglePermission", "ShowNameImage"})
        EXPECT_NE(button->get_onClick()->FindListenerMethod(bind(method, ListenerArgumentMode::IntArgument, 0)), nullptr)
            << method;
    EXPECT_NE(button->get_onClick()->FindListenerMethod(bind("OnBulkRequests", ListenerArgumentMode::NoArgument, 0)), nullptr);
    EXPECT_EQ(button->get_onClick()->FindListenerMethod(bind("OnBulkRequests", ListenerArgumentMode::IntArgument, 0)), nullptr);

    Sent sent;
    auto press = [&](const char* method, ListenerArgumentMode mode, int32_t argument) {
        auto* pressed = (Runtime::New<GameObject>(System::String::NewUtf8(method)))->AddComponent<NuvraEngine::UI::Button>();
        pressed->get_onClick()->GetPersistentListeners()->AddListener(bind(method, mode, argument));
        pressed->get_onClick()->OnAfterDeserialize();
        std::vector<std::string> subtypes;
        for (const std::string& frame : sent.Of([&] { pressed->get_onClick()->Invoke(); }))
            subtypes.push_back(frame.substr(0, frame.find(' ')));
        return subtypes;
    };
    EXPECT_EQ(press("OnBulkRequests", ListenerArgumentMode::NoArgument, 0), std::vector<std::string>{"10/27"});
    window->mode = 1;
    EXPECT_EQ(press("ChooseKind", ListenerArgumentMode::IntArgument, 2), std::vector<std::string>{"10/1"});
    EXPECT_EQ(window->selectedKind, 2);
}
