// Messages and dialogs of the prompt manager through the tip window (5) and the dialog window (1).
#include "game/data/DataMgr.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/windows/prompts/PromptMgr.h"
#include "game/ui/UIMgr.h"
#include "game/windows/prompts/DialogWindow.h"
#include "game/windows/prompts/TipWindow.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/windows/prompts/PromptTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// Drives the prompt manager and the disconnect helper against windows registered with a UIMgr that
// the fixture attaches for each test, then reads the dialog's state back. Button presses travel
// through a delegate to RecordPress, which appends sender and value to the shared g_Presses; the
// fixture empties that list, so its indices follow the press order within one test. A test that
// expects a visible prompt has to register the window first, because prompts without a matching
// window do nothing.
std::vector<std::pair<System::Object*, int32_t>> g_Presses;

void RecordPress(System::Object* sender, int32_t value)
{
    g_Presses.emplace_back(sender, value);
}

// RecordPress is a free function, hence the null target. The static_cast is unchecked, so the
// class handed to Of must stay DialogCallback.
DialogCallback* PressRecorder()
{
    return static_cast<DialogCallback*>(
        System::Delegate::Of<&RecordPress>(Runtime::ClassOf<DialogCallback>(), nullptr));
}

class PromptMgrTest : public ApiTest
{
protected:
    PromptMgrTest()
    {
        // 210388 and 210115 are the fallback labels of buttons 1 and 2, used when a caller gives
        // none.
        StorePromptTexts({{210388, "Middle"}, {210115, "Right"}, {28068, "Lost"}});
        ui = UIMgr::Attach(NewObject("UIMgr"));
        g_Presses.clear();
    }

    template <class T>
    T* RegisterHidden()
    {
        NuvraEngine::GameObject* holder = NewObject("Window");
        // Deactivated before the window is added, so it starts hidden and a later IsShown() result
        // comes from the prompt under test.
        holder->SetActive(false);
        T* window = holder->AddComponent<T>();
        EXPECT_TRUE(ui->RegisterWindow(T::kWindowId, window));
        return window;
    }

    UIMgr* ui = nullptr;
};
} // namespace

TEST_F(PromptMgrTest, NothingHappensWithoutTheWindows)
{
    PromptMgr* prompts = PromptMgr::get_Instance();
    prompts->ShowMessage(7, Text("tip"));
    prompts->ShowTwoButtonDialog(Text("Title"), Text("body"), nullptr, 0, PressRecorder(), 1, nullptr, 4);
    prompts->ShowThreeButtonDialog(Text("Title"), Text("body"), nullptr, 0, nullptr, 0, nullptr, nullptr, 0, nullptr, 4);
    EXPECT_EQ(ui->GetWindow(TipWindow::kWindowId), nullptr);
    EXPECT_EQ(ui->GetWindow(DialogWindow::kWindowId), nullptr);

    // A window of another class under the id does not count.
    TipWindow* wrong = NewObject("Wrong")->AddComponent<TipWindow>();
    // Fatal on failure: without the registration the next call would only repeat the
    // missing-window case and pass for the wrong reason.
    ASSERT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, wrong));
    prompts->ShowTwoButtonDialog(Text("Title"), Text("body"), nullptr, 0, nullptr, 0, nullptr, 4);
    EXPECT_FALSE(wrong->IsShown());
}

TEST_F(PromptMgrTest, DialogsFillTheButtonsAndShowDefaultLabels)
{
    DialogWindow* dialog = RegisterHidden<DialogWindow>();
    PromptMgr* prompts = PromptMgr::get_Instance();
    DialogCallback* press = PressRecorder();

    // Button 0 takes no label. Button 1 gets an empty label and button 2 a null one, and both must
    // fall back to the stored texts.
    prompts->ShowThreeButtonDialog(Text("Title"), Text("body"), press, 10, press, 11, Text(""), press, 12, nullptr, 4);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_TRUE(dialog->IsMiddleButtonShown());
    EXPECT_EQ(Shown(dialog->GetTitle()), "Title");
    EXPECT_EQ(Shown(dialog->GetText()), "body");
    EXPECT_EQ(dialog->GetAlignment(), 4);
    EXPECT_EQ(Shown(dialog->GetButtonLabel(0)), "<null>");
    EXPECT_EQ(Shown(dialog->GetButtonLabel(1)), "Middle");
    EXPECT_EQ(Shown(dialog->GetButtonLabel(2)), "Right");
    for (int32_t button = 0; button < 3; ++button)
        dialog->PressMessageButton(button);
    // Index 3 lies past the last button, so this press must add nothing: three valid presses leave
    // exactly three records.
    dialog->PressMessageButton(3);
    // Fatal, since the lines below index up to g_Presses[2].
    ASSERT_EQ(g_Presses.size(), 3u);
    EXPECT_EQ(g_Presses[0], std::make_pair(static_cast<System::Object*>(dialog->get_gameObject()), 10));
    EXPECT_EQ(g_Presses[2].second, 12);

    // The two-button dialog keeps button 1's action, hidden, and its given label shows.
    DialogCallback* other = PressRecorder();
    prompts->ShowTwoButtonDialog(Text("Again"), Text("second"), nullptr, 0, other, 22, Text("Go"), 4);
    EXPECT_FALSE(dialog->IsMiddleButtonShown());
    EXPECT_EQ(dialog->GetButtonCallback(1), press);
    EXPECT_EQ(dialog->GetButtonValue(1), 11);
    // Unlike button 1, button 0 is overwritten, here with the null callback just passed.
    EXPECT_EQ(dialog->GetButtonCallback(0), nullptr);
    EXPECT_EQ(Shown(dialog->GetButtonLabel(2)), "Go");
    EXPECT_EQ(Shown(dialog->GetTitle()), "Again");
}

TEST_F(PromptMgrTest, AnEmptyTitleSetsTheButtonsButShowsNothing)
{
    DialogWindow* dialog = RegisterHidden<DialogWindow>();
    DialogCallback* press = PressRecorder();
    PromptMgr::get_Instance()->ShowTwoButtonDialog(Text(""), Text("body"), nullptr, 0, press, 5, nullptr, 4);
    EXPECT_FALSE(dialog->IsShown());
    // The buttons are filled before the empty title ends the call, while the body is not, so the
    // text is still null.
    EXPECT_EQ(dialog->GetButtonCallback(2), press);
    EXPECT_EQ(dialog->GetText(), nullptr);
}

TEST_F(PromptMgrTest, TheConnectionLostDialogShowsTheReasonWithOneConfirmButton)
{
    DialogWindow* dialog = RegisterHidden<DialogWindow>();
    ResUpdateMgr::ShowDisconnectDialog(Text("Lost"));
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(Shown(dialog->GetText()), "Lost");
    // Compared with the getter instead of a literal, so the check holds whatever wording the title
    // has.
    EXPECT_EQ(Shown(dialog->GetTitle()), Shown(ResUpdateMgr::GetLostConnectionTitle()));
    EXPECT_FALSE(dialog->IsMiddleButtonShown());
    EXPECT_EQ(dialog->GetAlignment(), ResUpdateMgr::kDialogStyle);
    EXPECT_FALSE(dialog->IsExtraElementShown());
}
