// Window 137 on a hand-built hierarchy found by its widgets' names: the pages (the shown page 3
// or 4 again only marks its list), the post editor's stepping and lock, the directory line's
// texts and controls, the pooled directory lines past the data with the placeholder ids, the
// settings flush on hiding at tab 1 (10/16 and 10/17 only for the permissions the player's post
// holds), and the submitted name and notice checked by the word rules before 10/2 and 10/15.
#include "tests/game/features/guild/MemberGroupWindowFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


// Asking for the shown page 3 or 4 again keeps the page and only marks its list; another page
// shows its own root alone.
TEST_F(MemberGroupWindowTest, TheShownPageAgainOnlyMarksItsList)
{
    window->ShowPage(3);
    ASSERT_EQ(window->page, 3);
    window->Update();
    EXPECT_FALSE(window->refreshPending) << "the per-frame step rebuilt the directory";
    window->directoryRoot->SetActive(false);
    window->ShowPage(3);
    EXPECT_TRUE(window->refreshPending);
    EXPECT_FALSE(Active(window->directoryRoot)) << "the roots were not shown again";
    window->ShowPage(1);
    EXPECT_TRUE(Active(window->startRoot));
    EXPECT_FALSE(Active(window->directoryRoot));
    window->refreshPending = false;
    window->ShowPage(1);
    EXPECT_FALSE(window->refreshPending) << "page 1 has no list to mark";
}

// The edited post steps backward 0 -> 3 and forward 3 -> 0; -1 returns to the player's own post,
// whose summary reads the post's holders; a post other than 0 shows the lock.
TEST_F(MemberGroupWindowTest, PostSteppingWrapsAndReturnsToTheOwnPost)
{
    texts.Set(W::kPostSummaryText, "{0}/{1}");
    struct Case
    {
        uint8_t own;
        std::vector<int32_t> steps;
        uint8_t post;
        bool locked;
    };
    for (const Case& c : {Case{0, {-1}, 0, false}, Case{0, {-1, 0}, 3, false}, Case{0, {-1, 0, 0}, 2, false},
                          Case{0, {-1, 0, 1}, 0, false}, Case{0, {-1, 1, 1, 1}, 3, false}, Case{0, {-1, 1, 1, 1, 1}, 0, false},
                          Case{2, {1, -1}, 2, true}, Case{2, {-1, 1, 1}, 0, true}})
    {
        JoinGroup(c.own);
        for (int32_t step : c.steps)
            window->StepPost(step);
        EXPECT_EQ(window->editedPost, c.post) << "own post " << int(c.own) << ", " << c.steps.size() << " steps";
        EXPECT_EQ(Shown(window->postText), "#" + std::to_string(W::kPostTextBase + c.post));
        EXPECT_EQ(Active(window->lockImage), c.locked);
    }
    JoinGroup(0);
    window->StepPost(-1);
    EXPECT_EQ(Shown(window->postSummaryText), "1/1") << "post 0 counts one holder of one";
    window->StepPost(0);
    window->StepPost(0);
    EXPECT_EQ(Shown(window->postSummaryText), "1/0") << "post 2 holds Bren; its limit is the record's (none)";
}

// Only post 0 edits, and only a cell the lock table marks 2; a toggle elsewhere changes nothing.
TEST_F(MemberGroupWindowTest, OnlyTheLeaderTogglesTheChangeableCells)
{
    auto toggle = [&](int32_t row) { return window->permissionRows->At(row)->GetComponent<NuvraEngine::UI::Toggle>(); };
    // Post 1 (row 0): right 4 changeable, right 5 granted but fixed.
    JoinGroup(0, Row(0, {5}, 1), Row(0, {4}, 2));
    window->StepPost(-1);
    window->StepPost(1);
    ASSERT_EQ(window->editedPost, 1);
    EXPECT_TRUE(toggle(4)->get_interactable());
    EXPECT_FALSE(toggle(5)->get_interactable());
    EXPECT_TRUE(toggle(5)->get_isOn()) << "a granted right shows on";
    toggle(4)->set_isOn(false);
    window->TogglePermission(4);
    EXPECT_FALSE(group->HasRight(4, 1));
    toggle(4)->set_isOn(true);
    window->TogglePermission(4);
    EXPECT_TRUE(group->HasRight(4, 1));
    toggle(5)->set_isOn(false);
    window->TogglePermission(5);
    EXPECT_TRUE(group->HasRight(5, 1)) << "a fixed cell is not written";

    // The same tables seen by a member of post 2: the lock is shown and nothing is written.
    JoinGroup(2, Row(0, {5}, 1), Row(0, {4}, 2));
    window->StepPost(-1);
    window->editedPost = 1;
    window->StepPost(1);
    window->StepPost(0);
    EXPECT_TRUE(Active(window->lockImage));
    EXPECT_FALSE(toggle(4)->get_interactable());
    toggle(4)->set_isOn(true);
    window->TogglePermission(4);
    EXPECT_FALSE(group->HasRight(4, 1));
}

// The directory line: the level rule reads text 21100 for no minimum and 21101 with it; the
// join rule's text; the apply control only for rules 0-2 at the minimum level outside mode 2;
// the closed rule's marker.
TEST_F(MemberGroupWindowTest, TheDirectoryLineShowsItsRulesAndControls)
{
    PlayerDataMgr::get_Instance()->SetMainLevel(20);
    texts.Set(W::kMinimumText, "min {0}");
    struct Case
    {
        uint16_t minimum;
        uint8_t rule;
        uint8_t mode;
        const char* levelRule;
        const char* joinRule;
        bool apply, marker;
    };
    for (const Case& c : {Case{0, 0, 1, "#210289#21100", "#210184", true, false},
                          Case{15, 1, 1, "#210289min 15", "#210221", true, false},
                          Case{25, 2, 1, "#210289min 25", "#210185", false, false},
                          Case{0, 3, 1, "#210289#21100", "", false, true},
                          Case{0, 0, 2, "#210289#21100", "#210184", false, false}})
    {
        auto* entries = System::ArrayOf<GuildSummary>::New(1);
        entries->At(0).id = 31;
        entries->At(0).name = System::String::NewUtf8("<color=red>Hawks</color>");
        entries->At(0).joinLevel = c.minimum;
        entries->At(0).applied = c.rule;
        group->OnGuildList(entries);
        window->mode = c.mode;
        window->OnDirectoryReply();
        window->Update();
        GameObject* line = window->directoryList->GetRow(0);
        ASSERT_NE(line, nullptr);
        auto part = [&](const char* name) { return line->get_transform()->Find(System::String::NewUtf8(name))->get_gameObject(); };
        EXPECT_EQ(Shown(part(W::kLineLevelRuleName)->GetComponent<UIText>()), c.levelRule);
        EXPECT_EQ(Shown(part(W::kLineJoinRuleName)->GetComponent<UIText>()), c.joinRule);
        EXPECT_EQ(Active(part(W::kLineApplyName)), c.apply) << "minimum " << c.minimum << " rule " << int(c.rule);
        EXPECT_EQ(Active(part(W::kLineMarkerName)), c.marker);
        UIText* name = part(W::kLineNameName)->GetComponent<UIText>();
        EXPECT_EQ(Shown(name), "<color=red>Hawks</color>");
        EXPECT_FALSE(name->get_richText()) << "another player's group name is plain text";
    }
}

// The pooled directory lines: those with data take their group's id for the select, the rest
// the placeholder ids 1000 + line, written into their id texts and kept once each.
TEST_F(MemberGroupWindowTest, PooledDirectoryLinesPastTheDataCarryPlaceholderIds)
{
    auto* entries = System::ArrayOf<GuildSummary>::New(2);
    entries->At(0).id = 31;
    entries->At(1).id = 45;
    group->OnGuildList(entries);
    window->mode = 1;
    window->OnDirectoryReply();
    window->Update();
    std::vector<std::string> ids;
    for (int32_t p = 0; p < kDirectoryPool; ++p)
    {
        GameObject* line = window->directoryList->GetRow(p);
        ids.push_back(std::to_string(line->GetComponent<MemberGroupLine>()->groupId) + ":" +
                      Shown(line->get_transform()->Find(System::String::NewUtf8(W::kLineIdName))->get_gameObject()->GetComponent<UIText>()));
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"31:31", "45:45", "1002:1002", "1003:1003", "1004:1004"}));
    window->ShowPage(3);
    window->Update();
    EXPECT_EQ(window->directoryCells->GetCount(), 3) << "each placeholder line kept once";
}

// Hiding the window on tab 1 flushes the settings: 10/16 (the 27 cells) only when the player's
// post holds permission 7, 10/17 (join rule, level index) only when it holds permission 3.
TEST_F(MemberGroupWindowTest, HidingOnTabOneSendsOnlyTheHeldPermissions)
{
    Sent sent;
    struct Case
    {
        const char* what;
        uint8_t post;
        std::vector<int32_t> rights;
        std::vector<std::string> subtypes;
    };
    for (const Case& c : {Case{"post 0 holds all", 0, {}, {"10/16", "10/17"}},
                          Case{"post 1 with 7 only", 1, {7}, {"10/16"}},
                          Case{"post 1 with 3 only", 1, {3}, {"10/17"}},
                          Case{"post 1 with 3 and 7", 1, {3, 7}, {"10/16", "10/17"}},
                          Case{"post 2 with post 1's rights", 2, {}, {}}})
    {
        JoinGroup(c.post, Row(0, c.rights, 1));
        window->tab = 1;
        std::vector<std::string> subtypes;
        for (const std::string& frame : sent.Of([&] { window->OnVisible(false); }))
            subtypes.push_back(frame.substr(0, frame.find(' ')));
        EXPECT_EQ(subtypes, c.subtypes) << c.what;
        EXPECT_EQ(window->page, 0);
    }
    window->tab = 2;
    EXPECT_TRUE(sent.Of([&] { window->OnVisible(false); }).empty()) << "another tab flushes nothing";
    group->Clear();
    window->tab = 1;
    EXPECT_TRUE(sent.Of([&] { window->OnVisible(false); }).empty()) << "without a group no permission is held";
}

// A group name or notice the player submits passes the name and blocked-word rules before 10/2 or
// 10/15 goes; a refused one sends nothing.
TEST_F(MemberGroupWindowTest, SubmittedNamesAndNoticesPassTheWordRules)
{
    Sent sent;
    auto* words = System::ArrayOf<System::String*>::New(1);
    words->At(0) = System::String::NewUtf8("curse");
    TextUtil::SetBlockedWords(words);
    window->mode = 0;
    window->ChooseKind(2);
    ASSERT_EQ(window->page, 2);
    struct Case
    {
        const char* name;
        bool sent;
    };
    for (const Case& c : {Case{"Wardens", true}, Case{"", false}, Case{"curseborn", false},
                          Case{"<b>Big</b>", false}, Case{"two words", false}})
    {
        const std::vector<std::string> frames = sent.Of([&] { window->SubmitCreate(System::String::NewUtf8(c.name)); });
        EXPECT_EQ(frames.size(), c.sent ? 1u : 0u) << c.name;
        if (c.sent && !frames.empty())
        {
            EXPECT_EQ(frames[0].substr(0, 5), "10/2 ") << c.name;
        }
    }
    auto notice = [&](const char* text) {
        return sent.Of([&] { window->OnTextEntered(1, System::String::NewUtf8(text)); });
    };
    EXPECT_EQ(notice("Meet at dusk").size(), 1u);
    EXPECT_TRUE(notice("no curse words").empty());
    EXPECT_TRUE(notice("").empty());
    JoinGroup(2);
    EXPECT_TRUE(notice("Meet at dusk").empty()) << "post 2 lacks permission 0";
}

// A rank change naming a post outside 0-3 is ignored: the member keeps its post and the counters
// stay.
TEST_F(MemberGroupWindowTest, ARankPastThePostsIsIgnored)
{
    Sent sent;
    const int32_t before = group->GetRankCount(2);
    group->OnRankChanged(77, 9);
    EXPECT_EQ(group->FindMember(77).role, 2);
    EXPECT_EQ(group->GetRankCount(2), before);
    group->OnRankChanged(77, 3);
    EXPECT_EQ(group->FindMember(77).role, 3);
}
