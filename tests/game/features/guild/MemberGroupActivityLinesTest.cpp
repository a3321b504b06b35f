// Window 138's line adapters: a list of the window scrolled through 50 members fills each pooled
// line through the window with that line's widgets; a line at or past the window's count is
// hidden and shown again once within it; without the window nothing happens; the member line's
// ShowMember asks for another player only.
#include "engine/scripting/MonoScript.h"
#include "engine/core/Objects/DestroyObject.h"
#include "game/ui/LoopScrollList.h"
#include "tests/game/features/guild/MemberGroupActivityFixture.h"
#include "tests/support/ScriptFieldSerialization.h"

namespace
{
using NuvraEngine::GameObject;

class MemberGroupActivityLinesTest : public MemberGroupActivityTest
{
protected:
    MemberGroupActivityLinesTest()
    {
        InstallScriptFieldSerialization();
        // The adapters' scripts, so that their components survive the pool's cloning.
        for (Runtime::Class* klass : {Runtime::ClassOf<Window138MemberLine>(), Runtime::ClassOf<Window138RewardLine>()})
            scripts.push_back(Nuvra::MonoScript::CreateForClass(klass)->GetInstanceID());
    }
    ~MemberGroupActivityLinesTest() override
    {
        for (int32_t script : scripts)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(script))
                DestroyObjectHighLevel(object);
    }

    // A member line template under the list object: the adapter with its six widgets.
    Window138MemberLine* MemberTemplate(GameObject* parent)
    {
        GameObject* line = NewObject("MemberLine", parent);
        auto* adapter = line->AddComponent<Window138MemberLine>();
        adapter->record.name = NewText("Name", line);
        adapter->record.level = NewText("Level", line);
        adapter->record.job = NewText("Job", line);
        adapter->record.post = NewText("Post", line);
        adapter->record.points = NewText("Points", line);
        adapter->record.action = NewObject("Button", line)->AddComponent<NuvraEngine::UI::Button>();
        return adapter;
    }

    std::vector<int32_t> scripts;
};
} // namespace

TEST_F(MemberGroupActivityLinesTest, AListScrolledThroughFiftyMembersFillsEachLineThroughTheWindow)
{
    std::vector<MemberSpec> members;
    for (uint32_t i = 0; i < 50; ++i)
        members.push_back({8000 + i, 3, i, 0});
    SetMembers(members);
    GameObject* listObject = NewObject("MemberList", window->memberPageRoot);
    Window138MemberLine* line = MemberTemplate(listObject);
    window->memberList = listObject->AddComponent<LoopScrollList>();
    window->memberList->Configure(line->get_gameObject(), 4);
    window->OnInit();
    Sent([&] { Show(MemberGroupActivityWindow::MembersPage); });
    window->Refresh();
    ASSERT_EQ(window->memberList->GetLineCount(), 50);
    ASSERT_EQ(window->memberList->GetRowCount(), 4);
    for (int32_t first = 0; first < 50; ++first)
    {
        window->memberList->ScrollToLine(first);
        for (int32_t p = 0; p < window->memberList->GetRowCount(); ++p)
        {
            const int32_t shown = window->memberList->LineOfRow(p);
            if (shown < 0)
                continue;
            auto* adapter = window->memberList->GetRow(p)->GetComponent<Window138MemberLine>();
            ASSERT_NE(adapter, nullptr);
            // The line's own widgets (the pooled copy's, not the template's) show that member.
            ASSERT_EQ(adapter->record.name->get_gameObject()->get_transform()->get_parent(),
                      adapter->get_gameObject()->get_transform());
            ASSERT_EQ(adapter->record.playerId, static_cast<int32_t>(8000 + shown)) << first << " row " << p;
            ASSERT_EQ(Shown(adapter->record.name), "<b>M" + std::to_string(8000 + shown) + "</b>");
            ASSERT_EQ(Shown(adapter->record.points), std::to_string(shown));
        }
    }
}

TEST_F(MemberGroupActivityLinesTest, LinesHideAtOrPastTheWindowsCountsAndShowAgainWithin)
{
    Sent([&] { Show(MemberGroupActivityWindow::MembersPage); });
    window->Refresh();
    ASSERT_EQ(window->GetMemberCount(), 3);
    Window138MemberLine* member = MemberTemplate(root);
    GameObject* rewardObject = NewObject("RewardLine", root);
    auto* reward = rewardObject->AddComponent<Window138RewardLine>();
    reward->record = RewardLineRecord{NewText("First", rewardObject), NewText("Second", rewardObject)};
    struct Case
    {
        int32_t page, line;
        bool memberShown, rewardShown;
    };
    // Page 1 counts 3 members and no reward line; page 2 counts 2 reward lines.
    const Case cases[] = {{1, 0, true, false}, {1, 2, true, false}, {1, 3, false, false}, {1, 1, true, false},
                          {2, 1, true, true},  {2, 2, true, false}, {2, 0, true, true}};
    for (const Case& c : cases)
    {
        if (c.page != window->GetPage())
        {
            Sent([&] { Show(c.page); });
            window->Refresh();
        }
        member->Fill(c.line);
        reward->Fill(c.line);
        EXPECT_EQ(member->get_gameObject()->get_activeSelf(), c.memberShown) << c.page << " line " << c.line;
        EXPECT_EQ(rewardObject->get_activeSelf(), c.rewardShown) << c.page << " line " << c.line;
    }
    EXPECT_EQ(Shown(reward->record.first), "#601");

    // Without the window the adapters do nothing: neither hidden nor filled.
    UIMgr::ResetStatics();
    ui = UIMgr::Attach(NewObject("UIMgr"));
    member->record.name->set_text(System::String::NewUtf8("kept"));
    member->Fill(7);
    reward->Fill(7);
    EXPECT_TRUE(member->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(rewardObject->get_activeSelf());
    member->Fill(0);
    EXPECT_EQ(Shown(member->record.name), "kept");
}

TEST_F(MemberGroupActivityLinesTest, ShowMemberAsksForAnotherPlayerOnly)
{
    Window138MemberLine* member = MemberTemplate(root);
    member->record.playerId = static_cast<int32_t>(kOwnId);
    EXPECT_EQ(Sent([&] { member->ShowMember(); }), std::vector<std::string>{});
    member->record.playerId = 7100;
    EXPECT_EQ(Sent([&] { member->ShowMember(); }), std::vector<std::string>{"1/5 137 1 188 27 0 0"});
}
