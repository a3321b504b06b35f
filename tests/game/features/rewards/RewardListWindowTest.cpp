// Window 107 over the reward steps: the steps of a reward row (entries without an item left out),
// the step the count reaches and the count text by count; without a list the window opens with no
// line; shown and closed off the navigation stack.
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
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
    EXPECT_EQ(UIMgr::GetNavigationStack()->GetLength(), 0);
    window->OnClose();
    EXPECT_FALSE(ui->IsWindowVisible(RewardListWindow::kWindowId));
    EXPECT_EQ(UIMgr::GetNavigationStack()->GetLength(), 0);

    // A reward id without a row: no line, and the window still opens.
    RewardListMgr::get_Instance()->Show(99, 5, true);
    EXPECT_TRUE(ui->IsWindowVisible(RewardListWindow::kWindowId));
    EXPECT_EQ(window->stepList->GetLineCount(), 0);
    EXPECT_EQ(window->GetHighlightedStep(), -1);
}
