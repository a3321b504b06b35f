// Window 107 over the reward steps: the steps of a reward row (entries without an item left out),
// the step the count reaches and the count text by count; without a list the window opens with no
// line; shown and closed off the navigation stack; a step line's count, icon and reached mark;
// the step panel on the reached step.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/features/rewards/views/RewardListWindow.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/features/rewards/RewardRowFixture.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class RewardListWindowTest : public ApiTest
{
protected:
    RewardListWindowTest()
    {
        RegisterRewardListWindowClasses();
        Reset();
        previousSource = TextUtil::GetTextSource();
        TextUtil::SetTextSource(&texts);
        texts.Set(RewardListMgr::kCountText, "count {0}");
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* holder = NewObject("UI107RewardSteps");
        window = holder->AddComponent<RewardListWindow>();
        NuvraEngine::GameObject* list = NewObject("Steps");
        window->stepList = list->AddComponent<LoopScrollList>();
        window->stepList->Configure(NewObject("Row"), 4);
        window->countText = NewObject("Count")->AddComponent<NuvraEngine::UI::Text>();
        NuvraEngine::GameObject* panel = NewObject("StepPanel");
        window->stepPanel = panel->AddComponent<RewardStepPanel>();
        window->stepPanel->stepText = NewObject("StepText", panel)->AddComponent<NuvraEngine::UI::Text>();
        window->stepPanel->rewardIcon = NewObject("StepIcon", panel)->AddComponent<NuvraEngine::UI::Image>();
        window->stepPanel->textId = kPanelText;
        texts.Set(kPanelText, "reach {0}");
        holder->SetActive(false);
        EXPECT_TRUE(ui->RegisterWindow(RewardListWindow::kWindowId, window));
        window->OnInit();
        // Row 8: steps at 10, 20 and 40 (an entry without an item between them).
        StoreRewardRows({{8, {{501, 10}, {0, 15}, {502, 20}, {503, 40}}}});
    }
    ~RewardListWindowTest() override
    {
        TextUtil::SetTextSource(previousSource);
        NuvraEngine::Object::DestroyImmediate(ui->get_gameObject());
        UIMgr::ResetStatics();
        Reset();
    }
    static void Reset()
    {
        UIMgr::ClearNavigationStack();
        RewardListMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }
    static constexpr uint32_t kPanelText = 4107;

    std::string PanelText() const { return System::String::ToUtf8(window->stepPanel->stepText->get_text()); }
    bool PanelShown() const { return window->stepPanel->get_gameObject()->get_activeSelf(); }
    static std::string CountText()
    {
        return System::String::ToUtf8(RewardListMgr::get_Instance()->GetCountText());
    }

    EchoTextSource texts{"t"};
    TextSource* previousSource = nullptr;
    UIMgr* ui = nullptr;
    RewardListWindow* window = nullptr;
};
} // namespace

TEST_F(RewardListWindowTest, TheCountPicksTheFirstStepItHasNotPassed)
{
    struct Case
    {
        int32_t count;
        int32_t highlight;
        const char* text;
    } cases[] = {
        {0, -1, "count t21132"}, {-3, 0, "count t21132"}, {1, 0, "count 1"},   {10, 0, "count 10"},
        {11, 1, "count 11"},     {40, 2, "count 40"},     {41, -1, "count 41"},
    };
    for (const Case& c : cases)
    {
        RewardListMgr::get_Instance()->Show(8, c.count, false);
        EXPECT_EQ(RewardListMgr::get_Instance()->GetHighlightIndex(), c.highlight) << c.count;
        EXPECT_EQ(CountText(), c.text) << c.count;
    }
    EXPECT_EQ(RewardListMgr::get_Instance()->GetItemCount(), 3) << "the entry without an item is no step";
    EXPECT_EQ(RewardListMgr::get_Instance()->GetStep(1).itemId, 502);
    EXPECT_EQ(RewardListMgr::get_Instance()->GetStep(1).threshold, 20u);
}

TEST_F(RewardListWindowTest, ShownOffTheStackWithItsStepsAndClosedTheSameWay)
{
    RewardListMgr::get_Instance()->Show(8, 15, true);
    ASSERT_TRUE(ui->IsWindowVisible(RewardListWindow::kWindowId));
    EXPECT_EQ(window->stepList->GetLineCount(), 3);
    EXPECT_EQ(window->GetHighlightedStep(), 1);
    EXPECT_EQ(System::String::ToUtf8(window->countText->get_text()), "count 15");
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(PanelText(), "reach 20");
    EXPECT_EQ(UIMgr::GetNavigationStack()->GetLength(), 0);
    window->OnClose();
    EXPECT_FALSE(ui->IsWindowVisible(RewardListWindow::kWindowId));
    EXPECT_EQ(UIMgr::GetNavigationStack()->GetLength(), 0);

    // A reward id without a row: no line, and the window still opens.
    RewardListMgr::get_Instance()->Show(99, 5, true);
    EXPECT_TRUE(ui->IsWindowVisible(RewardListWindow::kWindowId));
    EXPECT_EQ(window->stepList->GetLineCount(), 0);
    EXPECT_EQ(window->GetHighlightedStep(), -1);
    EXPECT_FALSE(PanelShown());
}

// The step panel follows the step the count reaches (its threshold in the panel's text, its
// item's icon shown) and hides itself when no step is reached; it comes back with the next one.
TEST_F(RewardListWindowTest, TheStepPanelShowsTheReachedStepOrHidesItself)
{
    struct Case
    {
        int32_t count;
        bool shown;
        const char* text;
    } cases[] = {{15, true, "reach 20"}, {0, false, nullptr}, {10, true, "reach 10"}, {41, false, nullptr}, {40, true, "reach 40"}};
    for (const Case& c : cases)
    {
        RewardListMgr::get_Instance()->Show(8, c.count, false);
        window->RefreshStepInfo();
        EXPECT_EQ(PanelShown(), c.shown) << c.count;
        if (c.shown)
        {
            EXPECT_EQ(PanelText(), c.text) << c.count;
            EXPECT_TRUE(window->stepPanel->rewardIcon->get_gameObject()->get_activeSelf()) << c.count;
        }
    }
    // A panel without its text row or its parts still refreshes.
    window->stepPanel->textId = 0;
    window->stepPanel->rewardIcon = nullptr;
    window->stepPanel->Refresh();
    EXPECT_EQ(PanelText(), "");
}

// A step line shows its step's count with the item's icon, the mark on the step the count reaches
// only, and nothing past the steps.
TEST_F(RewardListWindowTest, AStepLineShowsItsCountAndMarksTheReachedStep)
{
    RewardListMgr::get_Instance()->Show(8, 15, false);
    // The line's parts under a hidden line, as a pooled line waits for its fill.
    NuvraEngine::GameObject* row = NewObject("Line");
    row->SetActive(false);
    RewardStepLine* line = row->AddComponent<RewardStepLine>();
    line->threshold = NewObject("Threshold", row)->AddComponent<NuvraEngine::UI::Text>();
    line->itemName = NewObject("ItemName", row)->AddComponent<NuvraEngine::UI::Text>();
    line->icon = NewObject("Icon", row)->AddComponent<NuvraEngine::UI::Image>();
    line->mark = NewObject("Mark", row);
    struct Case
    {
        int32_t line;
        const char* threshold;
        bool shown, marked;
    } cases[] = {{0, "10", true, false}, {1, "20", true, true}, {2, "40", true, false}, {3, "", false, false}};
    // Without the item table the line still fills, its name empty.
    line->Fill(1);
    EXPECT_EQ(System::String::ToUtf8(line->itemName->get_text()), "");
    auto* items = System::ArrayOf<ItemRow>::New(1);
    items->At(0).Init(0);
    items->At(0).id = 502;
    items->At(0).nameText = 7502;
    DataMgr::get_Instance()->StoreItemRows(items);
    for (const Case& c : cases)
    {
        line->Fill(c.line);
        EXPECT_EQ(System::String::ToUtf8(line->threshold->get_text()), c.threshold) << c.line;
        EXPECT_EQ(line->icon->get_gameObject()->get_activeSelf(), c.shown) << c.line;
        EXPECT_EQ(line->mark->get_activeSelf(), c.marked) << c.line;
    }
    line->Fill(1);
    EXPECT_EQ(System::String::ToUtf8(line->itemName->get_text()), "t7502");
}
