// Window 33, the leader's talent tree, against a loopback game server: the opening requests, the
// tab labels and the level-locked tabs, the grid's cells and connectors by slot and needed level,
// the selection's detail with its costs and blocks, learning (4/36 once until the reply) and the
// reset's dialogs and priced action. Texts echo "t" and their id.
#include "tests/game/features/entries/TalentTreeFixture.h"
#include "tests/game/ui/PrefabButtonBinding.h"

TEST_F(TalentTreeWindowTest, OpeningListsTheLeadersTabAndDrawsItsCellsAndConnectors)
{
    auto* args = System::ArrayOf<int32_t>::New(1);
    window->Show(args);
    EXPECT_EQ(NextSent(), "4/60:") << "the point total";
    EXPECT_EQ(NextSent().substr(0, 5), "3/30:") << "the reset's price";
    EXPECT_EQ(window->GetCurrentTab(), 0);
    EXPECT_FALSE(Shown("Totals"));

    // Tabs: labelled by their lowest entry with a tab name (tab 2's is of another kind); tabs
    // without one are hidden; the current tab's button is the one not interactable.
    const std::vector<std::string> labels = {"t700", "t701", "t702", TalentTreeWindow::kNoTabText,
                                             TalentTreeWindow::kNoTabText};
    for (int32_t i = 0; i < TalentTreeWindow::kTabCount; ++i)
    {
        GameObject* tab = Part(("Tb" + std::to_string(i + 1)).c_str());
        EXPECT_EQ(FindChildComponent<NuvraEngine::UI::Text>(tab, System::String::NewUtf8("Label"))->get_text()->ToUtf8(),
                  labels[i]);
        EXPECT_EQ(tab->get_activeSelf(), i < 3) << "tab " << i;
        EXPECT_EQ(tab->GetComponent<NuvraEngine::UI::Button>()->get_interactable(), i != 0) << "tab " << i;
    }

    // Slots 1, 2 and 7 of the leader's kind: two lines; the kind-5 entry in slot 3 is not shown.
    ASSERT_EQ(window->GetTabEntryCount(), 3);
    EXPECT_EQ(window->GetGrid()->GetLineCount(), 2);
    EXPECT_EQ(Cells(0), "3/5 2/5 . .");
    EXPECT_EQ(Cells(1), ". . 0/10* .") << "slot 7 needs slot 2 at 3 (it has 2)";
    EXPECT_EQ(Links(0), "5+") << "cell 2's need of slot 1, in column 1, met";
    EXPECT_EQ(Links(1), "10-") << "cell 3's need of slot 2 in column 2; the need without a level is not drawn";
    EXPECT_FALSE(window->GetGrid()->GetRow(2)->get_activeSelf());

    // The first entry is selected with the first cell's highlight.
    EXPECT_EQ(window->GetSelectedEntry().id, 1);
    EXPECT_EQ(window->GetHighlight(), Line(0)->cells->At(0).highlight);
    EXPECT_TRUE(window->GetHighlight()->get_enabled());
    EXPECT_EQ(TextOf("Level"), "3/5");
    EXPECT_EQ(TextOf("PointCost"), "2") << "level 3's point cost";
    EXPECT_EQ(TextOf("CurrencyCost"), "8000");
    EXPECT_EQ(TextOf("Remaining"), "5") << "10 less the 3 + 2 spent";
    EXPECT_TRUE(IsColour("PointCost", TalentTreeWindow::kPayableColour));
    EXPECT_TRUE(IsColour("CurrencyCost", TalentTreeWindow::kShortColour)) << "5000 of 8000";
    EXPECT_TRUE(Shown("LearnBlock"));
    EXPECT_FALSE(Shown("NeedBlock"));

    // A cell's click moves the selection: slot 7's unmet need shows the need lines instead.
    PressCell(1, 2);
    EXPECT_EQ(window->GetSelectedEntry().id, 3);
    EXPECT_FALSE(Line(0)->cells->At(0).highlight->get_enabled());
    EXPECT_TRUE(Line(1)->cells->At(2).highlight->get_enabled());
    EXPECT_TRUE(Shown("NeedBlock"));
    EXPECT_FALSE(Shown("LearnBlock"));
    // Its second need (slot 3 at level 0) still takes a line, met; the unused lines are red.
    EXPECT_TRUE(IsColour("Need1", TalentTreeWindow::kShortColour));
    EXPECT_TRUE(IsColour("Need2", TalentTreeWindow::kMetColour));
    EXPECT_TRUE(IsColour("Need3", TalentTreeWindow::kShortColour));
    EXPECT_TRUE(IsColour("Need4", TalentTreeWindow::kShortColour));
    PressCell(0, 1);
    EXPECT_EQ(window->GetSelectedEntry().id, 2);
    EXPECT_FALSE(Shown("NeedBlock")) << "slot 2's need is met";
    EXPECT_TRUE(Shown("LearnBlock"));

    // Tabs: one past the leader's level is a tip and changes nothing; another lists its entries.
    window->OnClick(Part("Tb4"));
    EXPECT_EQ(TakeTips(), "t20376");
    EXPECT_EQ(window->GetCurrentTab(), 0);
    window->OnClick(Part("Other"));
    EXPECT_EQ(window->GetCurrentTab(), 0);
    window->OnClick(Part("Tb2"));
    EXPECT_EQ(window->GetCurrentTab(), 1);
    EXPECT_EQ(window->GetSelectedEntry().id, 5);
    EXPECT_EQ(Cells(0), "0/5 . . .");
    EXPECT_FALSE(Part("Tb2")->GetComponent<NuvraEngine::UI::Button>()->get_interactable());
    EXPECT_TRUE(Part("Tb1")->GetComponent<NuvraEngine::UI::Button>()->get_interactable());
    window->OnClick(Part("Tb3"));
    EXPECT_EQ(window->GetTabEntryCount(), 0) << "no entry of the leader's kind";
    EXPECT_EQ(window->GetGrid()->GetLineCount(), 0);
}

TEST_F(TalentTreeWindowTest, LearningSendsOnceUntilTheReplyAndTheResetGoesThroughItsDialogs)
{
    window->Show(System::ArrayOf<int32_t>::New(1));
    NextSent();
    NextSent();

    // Short of resource 3: the shortage prompt, nothing sent; paid for: 4/36 once.
    window->OnClick(Part("Learn"));
    EXPECT_EQ(NothingSent(), "none");
    EXPECT_TRUE(window->IsCurrencyShort());
    PlayerDataMgr::get_Instance()->SetResourceAmount(3, 8000);
    window->RefreshPoints();
    EXPECT_FALSE(window->IsCurrencyShort());
    window->OnClick(Part("Learn"));
    EXPECT_EQ(NextSent(), "4/36: 01 00");
    window->OnClick(Part("Learn"));
    EXPECT_EQ(NothingSent(), "none") << "pending";
    Receive(36, {0});
    EXPECT_EQ(TakeTips(), "t68739");
    EXPECT_TRUE(window->IsLearnPending()) << "another result leaves it";
    PlayerDataMgr::get_Instance()->SetTalentLevel(0, 1, 4);
    Receive(36, {1});
    EXPECT_EQ(TakeTips(), "t28144");
    EXPECT_FALSE(window->IsLearnPending());
    EXPECT_EQ(TextOf("Level"), "4/5") << "the learned level redrawn";
    EXPECT_EQ(Cells(0), "4/5 2/5 . .");

    // Points short (a total of 6 less the 7 spent, level 4 costing 2): the points dialog.
    PlayerDataMgr::get_Instance()->SetCounter(SkillTreeMgr::kPointCounter, 6);
    window->RefreshPoints();
    EXPECT_TRUE(window->IsPointsShort());
    window->OnClick(Part("Learn"));
    EXPECT_EQ(DialogTitle(), "t100127");
    EXPECT_EQ(NothingSent(), "none");

    // The reset: its price, then the dialogs; short of resource 1 the shortage dialog, else
    // priced action 103, whose success clears every level.
    PaidActionMgr::get_Instance()->SetEntry(103, 1, 50, 0, 0);
    auto* ids = System::ArrayOf<int32_t>::New(1);
    ids->At(0) = 103;
    window->OnResetCostFetched(true, ids);
    EXPECT_EQ(window->GetResetCost(), 50);
    window->OnClick(Part("Reset"));
    EXPECT_EQ(DialogTitle(), "t20716");
    window->ConfirmReset();
    EXPECT_EQ(DialogTitle(), "t28098");
    EXPECT_EQ(NothingSent(), "none");
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 60);
    window->ConfirmReset();
    EXPECT_EQ(NextSent().substr(0, 8), "3/31: 67") << "priced action 103, asked with 3/30 on opening";
    window->OnResetDone(true, 103);
    EXPECT_EQ(Cells(0), "0/5 0/5* . .");
    EXPECT_EQ(TextOf("Remaining"), "6");
    window->OnClick(Part("Reset"));
    EXPECT_EQ(TakeTips(), "t100611") << "nothing spent";
}

// The window's home and back buttons reach their handlers by name; neither takes an argument.
TEST_F(TalentTreeWindowTest, TheHomeAndBackButtonsBindByName)
{
    using namespace PrefabButtonBinding;
    for (const char* method : {"OnHome", "OnBack"})
    {
        EXPECT_TRUE(Binds(window, method, ListenerArgumentMode::NoArgument)) << method;
        EXPECT_FALSE(Binds(window, method, ListenerArgumentMode::IntArgument)) << method;
    }
}
