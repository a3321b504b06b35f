// Window 89's item prompt over the item dialog: the panel for each mix of messages and option,
// the grid's lines and scrolling, and its two buttons.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/dialogs/views/ItemPromptWindow.h"
#include "game/features/rewards/ItemDialogMgr.h"
#include "game/features/rewards/RewardListMgr.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

namespace
{
using NuvraEngine::GameObject;
using UIText = NuvraEngine::UI::Text;

// The delegates wrap plain functions with no target object, so the counts live outside the fixture
// and its constructor sets them back to zero for each test.
int32_t s_PromptConfirms = 0;
int32_t s_PromptCloses = 0;
void CountPromptConfirm() { ++s_PromptConfirms; }
void CountPromptClose() { ++s_PromptCloses; }

// The fixture builds the prompt's widgets by hand under the names ItemPromptWindow declares, then
// registers the window with a fresh UI manager. The tests open it through
// ItemDialogMgr::ShowWindow89 and read the result from the widgets kept here.
class ItemPromptWindowTest : public ApiTest
{
protected:
    ItemPromptWindowTest()
    {
        ItemDialogMgr::DestroyInstance();
        RewardListMgr::DestroyInstance();
        UIMgr::ClearNavigationStack();
        UIMgr::DestroyInstance();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        s_PromptConfirms = 0;
        s_PromptCloses = 0;
        auto* rows = System::ArrayOf<ItemRow>::New(9);
        for (int32_t i = 0; i < rows->GetLength(); ++i)
        {
            rows->At(i).Init(0);
            // Ids 1 to 9 are the ones Items hands out, so each entry has a row.
            rows->At(i).id = static_cast<uint16_t>(1 + i);
        }
        DataMgr::get_Instance()->StoreItemRows(rows);

        GameObject* root = NewObject("UI089ItemPrompt");
        GameObject* gridObject = NewObject(ItemPromptWindow::kGridName, root);
        gridRect = gridObject->AddComponent<NuvraEngine::RectTransform>();
        grid = gridObject->AddComponent<LoopScrollList>();
        grid->Configure(NewObject("Cell", gridObject), 3);
        scroll = NewObject(ItemPromptWindow::kScrollName, root)->AddComponent<NuvraEngine::UI::ScrollRect>();
        area = NewObject(ItemPromptWindow::kMessageAreaName, root);
        for (int32_t i = 0; i < 2; ++i)
            messages[i] = NewObject(ItemPromptWindow::kMessageNames[i], area)->AddComponent<UIText>();
        option = NewObject(ItemPromptWindow::kOptionButtonName, root);
        panel = NewObject(ItemPromptWindow::kPanelName, root)->AddComponent<NuvraEngine::RectTransform>();
        title = NewObject(ItemPromptWindow::kTitleName, root)->AddComponent<UIText>();
        // The window comes after its children because InitAfterLoad runs at once and needs the
        // named widgets in place. Registration follows, so that the manager can find the window by
        // its id.
        window = root->AddComponent<ItemPromptWindow>();
        window->InitAfterLoad();
        EXPECT_TRUE(grid->IsInitialised());
        EXPECT_TRUE(ui->RegisterWindow(ItemPromptWindow::kWindowId, window));
    }
    ~ItemPromptWindowTest() override
    {
        ItemDialogMgr::DestroyInstance();
        RewardListMgr::DestroyInstance();
        UIMgr::ClearNavigationStack();
        UIMgr::DestroyInstance();
    }

    static System::String* Text(const char* text) { return System::String::NewUtf8(text); }
    static void Items(int32_t count)
    {
        auto* list = Runtime::New<ItemDialogMgr::Items>();
        // Ids wrap after nine to stay within the stored rows: a tenth entry (i = 9) would take id
        // 1 again.
        for (int32_t i = 0; i < count; ++i)
            list->Add(ItemAmount{static_cast<uint16_t>(1 + i % 9), 1});
        ItemDialogMgr::get_Instance()->SetItems(list);
    }
    static DialogConfirmHandler* Confirming()
    {
        // Of is given the handler's runtime class, which is what makes the cast to that handler
        // type hold; the null is the missing target.
        return static_cast<DialogConfirmHandler*>(
            System::Delegate::Of<&CountPromptConfirm>(Runtime::ClassOf<DialogConfirmHandler>(), nullptr));
    }
    static DialogCloseHandler* Closing()
    {
        return static_cast<DialogCloseHandler*>(
            System::Delegate::Of<&CountPromptClose>(Runtime::ClassOf<DialogCloseHandler>(), nullptr));
    }
    // Asks the manager, not the window, so it depends on the registration in the constructor.
    bool Shown() { return ui->IsWindowVisible(ItemPromptWindow::kWindowId); }

    UIMgr* ui = nullptr;
    ItemPromptWindow* window = nullptr;
    NuvraEngine::RectTransform* gridRect = nullptr;
    LoopScrollList* grid = nullptr;
    NuvraEngine::UI::ScrollRect* scroll = nullptr;
    GameObject* area = nullptr;
    UIText* messages[2] = {};
    GameObject* option = nullptr;
    NuvraEngine::RectTransform* panel = nullptr;
    UIText* title = nullptr;
};
} // namespace

TEST_F(ItemPromptWindowTest, ThePanelFollowsTheMessagesAndTheOption)
{
    struct Case
    {
        const char* first;
        const char* second;
        bool option;
        bool areaShown;
        float height;
        float y;
    };
    // The option outranks the messages: with it the panel is 405 high whether or not there is
    // text. Without it a second message gives 345, even alone, a first message alone 300, and
    // neither 270. The message area follows the messages only. Height and y are both listed
    // because they do not move in step: 270 to 300 and 300 to 345 each raise y by 15.
    const Case cases[] = {
        {"", "", false, false, 270.0f, 125.0f}, {"m", "", false, true, 300.0f, 140.0f},
        {"", "n", false, true, 345.0f, 155.0f}, {"m", "n", false, true, 345.0f, 155.0f},
        {"", "", true, false, 405.0f, 200.0f},  {"m", "n", true, true, 405.0f, 200.0f},
    };
    Items(1);
    for (const Case& c : cases)
    {
        // The confirm handler alone decides the option here; the closing handler stays null in
        // each case.
        ItemDialogMgr::get_Instance()->ShowWindow89(Text("Title"), Text(c.first), Text(c.second),
                                                     c.option ? Confirming() : nullptr, nullptr);
        const std::string label = std::string(c.first) + "|" + c.second + "|" + (c.option ? "option" : "");
        ASSERT_TRUE(Shown()) << label;
        EXPECT_EQ(System::String::ToUtf8(title->get_text()), "Title");
        EXPECT_EQ(System::String::ToUtf8(messages[0]->get_text()), c.first) << label;
        EXPECT_EQ(System::String::ToUtf8(messages[1]->get_text()), c.second) << label;
        EXPECT_EQ(area->get_activeSelf(), c.areaShown) << label;
        EXPECT_EQ(option->get_activeSelf(), c.option) << label;
        EXPECT_EQ(panel->get_sizeDelta().x, 450.0f) << label;
        EXPECT_EQ(panel->get_sizeDelta().y, c.height) << label;
        EXPECT_EQ(panel->get_anchoredPosition().y, c.y) << label;
        EXPECT_EQ(gridRect->get_anchoredPosition().x, 1.0f);
        // Hidden after each case, so that the next case's Shown check proves the call opened the
        // prompt and did not find it still open.
        ui->HideWindow(ItemPromptWindow::kWindowId, false);
    }
    // Hiding changes no widget.
    EXPECT_EQ(panel->get_sizeDelta().y, 405.0f);
    // Both values are those of the last case, which had the option and both messages.
    EXPECT_TRUE(option->get_activeSelf());
}

TEST_F(ItemPromptWindowTest, TheGridScrollsPastTwoLinesAndTheButtonsHandBackToTheDialog)
{
    // Eight and nine entries sit on either side of the step from two lines to three, where
    // scrolling starts. Zero comes last, so scrolling must also be switched off again and the old
    // lines dropped.
    for (const auto& [count, lines, scrolls] : {std::tuple{8, 2, false}, std::tuple{9, 3, true}, std::tuple{0, 0, false}})
    {
        Items(count);
        // Nothing hides the prompt between the counts, so the second and third calls must refresh
        // a window that is already open. The handlers of the last call are the ones the buttons
        // use below.
        ItemDialogMgr::get_Instance()->ShowWindow89(Text("t"), Text(""), Text(""), Confirming(), Closing());
        EXPECT_EQ(grid->GetLineCount(), lines) << count;
        EXPECT_EQ(grid->GetFirstLine(), 0) << count;
        EXPECT_EQ(scroll->get_enabled(), scrolls) << count;
    }
    // The option runs the dialog's confirm action and leaves the prompt open; the confirm button
    // runs its closing action once and hides the prompt.
    ItemPromptWindow::OnOptionButton();
    // A second press must count again, to 2: running the confirm action does not use it up.
    ItemPromptWindow::OnOptionButton();
    EXPECT_EQ(s_PromptConfirms, 2);
    EXPECT_TRUE(Shown());
    ItemPromptWindow::OnConfirmButton();
    // By now the prompt is hidden and its closing action has run, so this press must leave the
    // count at 1.
    ItemPromptWindow::OnConfirmButton();
    EXPECT_EQ(s_PromptCloses, 1);
    EXPECT_FALSE(Shown());
}
