// Messages and dialogs of the prompt manager through the tip window (5) and the dialog window (1).
#include "game/data/DataMgr.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/DialogInputCallback.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/features/prompts/CostDialog.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/PromptChanges.h"
#include "game/ui/UIMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/views/TipWindow.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/features/prompts/PromptTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// Log of the button presses, filled by functions that have no access to the fixture. It keeps the
// sender as well, because one test checks which object a press names as its source. The fixture
// empties it before each test.
std::vector<std::pair<System::Object*, int32_t>> g_Presses;

void RecordPress(System::Object* sender, int32_t value)
{
    g_Presses.emplace_back(sender, value);
}

// Tests that later compare a button's callback with the one they passed keep the returned pointer
// in a variable instead of calling this again. The unchecked cast holds because RecordPress has
// the parameters of a DialogCallback.
DialogCallback* PressRecorder()
{
    return static_cast<DialogCallback*>(
        System::Delegate::Of<&RecordPress>(Runtime::ClassOf<DialogCallback>(), nullptr));
}

// Holds value and text of each input press. The fixture does not empty it, so a test using it must
// clear it first.
std::vector<std::string> g_Entered;

void RecordEntered(System::Object*, int32_t value, System::String* text)
{
    // Joins both parts into one string, so value 7 with the text "Old" is compared as "7 Old".
    g_Entered.push_back(std::to_string(value) + " " + Shown(text));
}

DialogInputCallback* EnteredRecorder()
{
    return static_cast<DialogInputCallback*>(
        System::Delegate::Of<&RecordEntered>(Runtime::ClassOf<DialogInputCallback>(), nullptr));
}

// Attaches a UI manager but registers no window. Each test adds the windows it needs, which leaves
// the case of an absent window testable.
class PromptMgrTest : public ApiTest
{
protected:
    PromptMgrTest()
    {
        // Default labels for the middle and the right button, shown when a prompt gives a null or
        // empty label.
        StorePromptTexts({{210388, "Middle"}, {210115, "Right"}, {28068, "Lost"}});
        ui = UIMgr::Attach(NewObject("UIMgr"));
        g_Presses.clear();
    }

    // T must be a component with a kWindowId. A refused registration is reported as a failure, but
    // the window is still returned and the test goes on.
    template <class T>
    T* RegisterHidden()
    {
        NuvraEngine::GameObject* holder = NewObject("Window");
        // Deactivated before the component is added, so the window starts hidden and a later
        // IsShown proves that a prompt opened it.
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
    // The prompts must neither fail without a window nor create one themselves.
    EXPECT_EQ(ui->GetWindow(TipWindow::kWindowId), nullptr);
    EXPECT_EQ(ui->GetWindow(DialogWindow::kWindowId), nullptr);

    // A window of another class under the id does not count.
    TipWindow* wrong = NewObject("Wrong")->AddComponent<TipWindow>();
    ASSERT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, wrong));
    // The id is taken, but by a TipWindow. The lookup has to check the class too, or the tip
    // window would be treated as a dialog.
    prompts->ShowTwoButtonDialog(Text("Title"), Text("body"), nullptr, 0, nullptr, 0, nullptr, 4);
    EXPECT_FALSE(wrong->IsShown());
}

TEST_F(PromptMgrTest, DialogsFillTheButtonsAndShowDefaultLabels)
{
    DialogWindow* dialog = RegisterHidden<DialogWindow>();
    PromptMgr* prompts = PromptMgr::get_Instance();
    DialogCallback* press = PressRecorder();

    // The middle label is empty and the right one null; both cases must fall back to the default
    // labels.
    prompts->ShowThreeButtonDialog(Text("Title"), Text("body"), press, 10, press, 11, Text(""), press, 12, nullptr, 4);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_TRUE(dialog->IsMiddleButtonShown());
    EXPECT_EQ(Shown(dialog->GetTitle()), "Title");
    EXPECT_EQ(Shown(dialog->GetText()), "body");
    EXPECT_EQ(dialog->GetAlignment(), 4);
    // This dialog takes no label for button 0, so none is set and it stays null.
    EXPECT_EQ(Shown(dialog->GetButtonLabel(0)), "<null>");
    EXPECT_EQ(Shown(dialog->GetButtonLabel(1)), "Middle");
    EXPECT_EQ(Shown(dialog->GetButtonLabel(2)), "Right");
    // The first press already marks the dialog as closing, but the buttons are reset only by
    // Update. Without one in between, all three callbacks still answer.
    for (int32_t button = 0; button < 3; ++button)
        dialog->PressMessageButton(button);
    // There is no button 3; the count of 3 presses below shows that nothing was called.
    dialog->PressMessageButton(3);
    ASSERT_EQ(g_Presses.size(), 3u);
    // The sender is the game object of the dialog, not the window component.
    EXPECT_EQ(g_Presses[0], std::make_pair(static_cast<System::Object*>(dialog->get_gameObject()), 10));
    EXPECT_EQ(g_Presses[2].second, 12);

    // The two-button dialog keeps button 1's action, hidden, and its given label shows.
    DialogCallback* other = PressRecorder();
    // No Update has run, so the previous dialog was not reset. This call writes buttons 0 and 2
    // only, which is why button 1 below still has its callback and the value 11 while hidden.
    prompts->ShowTwoButtonDialog(Text("Again"), Text("second"), nullptr, 0, other, 22, Text("Go"), 4);
    EXPECT_FALSE(dialog->IsMiddleButtonShown());
    EXPECT_EQ(dialog->GetButtonCallback(1), press);
    EXPECT_EQ(dialog->GetButtonValue(1), 11);
    // The null callback passed for button 0 replaces the earlier one; null clears the button and
    // does not mean "keep".
    EXPECT_EQ(dialog->GetButtonCallback(0), nullptr);
    EXPECT_EQ(Shown(dialog->GetButtonLabel(2)), "Go");
    EXPECT_EQ(Shown(dialog->GetTitle()), "Again");
}

// A confirm that opens the next dialog through the prompts while it runs.
static void ConfirmAgain(System::Object*, int32_t value)
{
    // Stores no sender; the test only looks at the value, to prove that the action ran.
    g_Presses.emplace_back(nullptr, value);
    PromptMgr::get_Instance()->ShowTwoButtonDialog(Text("Sure?"), Text("again"), nullptr, 0, nullptr, 0, nullptr, 4);
}

TEST_F(PromptMgrTest, TheNextDialogOfThePromptsIsNotLeftUnderTheBusyMask)
{
    DialogWindow* dialog = RegisterHidden<DialogWindow>();
    // Gives the window a real mask object, so the test can compare the window's own flag with what
    // would be on screen. It starts inactive so that only a press can switch it on.
    dialog->busyMask = NewObject("BusyMask", dialog->get_gameObject());
    dialog->busyMask->SetActive(false);
    PromptMgr* prompts = PromptMgr::get_Instance();

    // A press puts the mask up; it outlives the close, and the next dialog takes it down.
    prompts->ShowTwoButtonDialog(Text("Title"), Text("body"), nullptr, 0, PressRecorder(), 4, Text("Go"), 4);
    dialog->PressMessageButton(2);
    EXPECT_TRUE(dialog->busyMask->get_activeSelf());
    dialog->Update();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(dialog->IsBusyMaskShown());
    // The prompts take the mask down when they open a dialog. Without that, the new dialog would
    // be shown but covered by the mask of the last press.
    prompts->ShowNumberDialog(Text("How many"), Text("{0}"), 1, 5, 2, nullptr, PressRecorder(), nullptr);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(dialog->IsBusyMaskShown());
    EXPECT_FALSE(dialog->busyMask->get_activeSelf());

    // An action that opens the next dialog while the press runs leaves it open and unmasked.
    prompts->ShowTwoButtonDialog(Text("Title"), Text("body"), nullptr, 0,
                                 static_cast<DialogCallback*>(System::Delegate::Of<&ConfirmAgain>(
                                     Runtime::ClassOf<DialogCallback>(), nullptr)),
                                 6, Text("Go"), 4);
    // ConfirmAgain opens "Sure?" while this press is still running. The mask and the close of the
    // first dialog must not carry over to the second, neither now nor in the following Update.
    dialog->PressMessageButton(2);
    dialog->Update();
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(Shown(dialog->GetTitle()), "Sure?");
    EXPECT_FALSE(dialog->busyMask->get_activeSelf());
    // Value 6 belongs to ConfirmAgain, so the second dialog came from the action itself.
    EXPECT_EQ(g_Presses.back().second, 6);
}

TEST_F(PromptMgrTest, AnEmptyTitleSetsTheButtonsButShowsNothing)
{
    DialogWindow* dialog = RegisterHidden<DialogWindow>();
    DialogCallback* press = PressRecorder();
    PromptMgr::get_Instance()->ShowTwoButtonDialog(Text(""), Text("body"), nullptr, 0, press, 5, nullptr, 4);
    EXPECT_FALSE(dialog->IsShown());
    // The buttons are filled before the title is checked, so the callback is in place although the
    // window stays hidden and the body was never stored.
    EXPECT_EQ(dialog->GetButtonCallback(2), press);
    EXPECT_EQ(dialog->GetText(), nullptr);
}

TEST_F(PromptMgrTest, TheConnectionLostDialogShowsTheReasonWithOneConfirmButton)
{
    DialogWindow* dialog = RegisterHidden<DialogWindow>();
    ResUpdateMgr::ShowDisconnectDialog(Text("Lost"));
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(Shown(dialog->GetText()), "Lost");
    // Compared with what the update manager returns instead of a fixed string, so the test does
    // not depend on the wording.
    EXPECT_EQ(Shown(dialog->GetTitle()), Shown(ResUpdateMgr::GetLostConnectionTitle()));
    EXPECT_FALSE(dialog->IsMiddleButtonShown());
    // The update manager passes its dialog style on as the text alignment.
    EXPECT_EQ(dialog->GetAlignment(), ResUpdateMgr::kDialogStyle);
    EXPECT_FALSE(dialog->IsExtraElementShown());
}

TEST_F(PromptMgrTest, WithoutTheDialogWindowEveryLayoutAnswersFalse)
{
    PromptMgr* prompts = PromptMgr::get_Instance();
    DialogCallback* press = PressRecorder();
    // Every call has a filled title, so the missing window is the only reason left for the answer
    // false.
    const bool shown[] = {
        prompts->ShowTimedDialog(Text("T"), Text("b"), 1, press, 1, press, 2, nullptr, press, 3, nullptr, Text(""), 0),
        prompts->ShowConfirmDialog(Text("T"), Text("b"), 0, 5, press, 1, press, 2, nullptr, Text(""), 4),
        prompts->ShowNumberDialog(Text("T"), Text("{0}"), 1, 9, 3, press, press, nullptr),
        prompts->ShowItemDialog(Text("T"), Text("b"), Text("n"), Text("s"), press, 1, nullptr, 0, nullptr, press, 3,
                                nullptr),
        prompts->ShowCustomDialog(Text("T"), Text("hint"), Text("note"), Text(""), 8, nullptr, 0, nullptr, 1, nullptr)};
    for (bool each : shown)
        EXPECT_FALSE(each);

    // A destroyed dialog window counts as absent too.
    DialogWindow* dialog = RegisterHidden<DialogWindow>();
    // The same call as in the list above answers true once the window exists, so the false after
    // the destruction can only come from the window being gone.
    EXPECT_TRUE(prompts->ShowNumberDialog(Text("T"), Text("{0}"), 1, 9, 3, press, press, nullptr));
    EXPECT_EQ(DialogWindow::Registered(), dialog);
    // DestroyImmediate takes effect at once and not at the end of the frame, so the lookups right
    // after it already meet a destroyed window. Only the component goes; its holder object stays.
    NuvraEngine::Object::DestroyImmediate(dialog);
    DialogWindow* typed = nullptr;
    // The registration was not removed by hand: the lookup itself must refuse a destroyed window.
    EXPECT_FALSE(ui->TryGetWindow(DialogWindow::kWindowId, typed));
    EXPECT_EQ(DialogWindow::Registered(), nullptr);
    EXPECT_FALSE(prompts->ShowNumberDialog(Text("T"), Text("{0}"), 1, 9, 3, press, press, nullptr));
}

// The windows hear the prompts from when they are made, hidden too (a prompt shows its window),
// but act only while registered under their own id; once destroyed they are gone from the
// prompts' channels.
TEST_F(PromptMgrTest, TheWindowsHearThePromptsWhileRegisteredAndNothingOnceDestroyed)
{
    PromptMgr* prompts = PromptMgr::get_Instance();
    // The counts are taken first and compared by difference, so listeners from elsewhere do not
    // matter.
    const int32_t tipListeners = TipChanges().GetListenerCount();
    const int32_t dialogListeners = DialogChanges().GetListenerCount();

    // Made but not registered: nothing shown, the layout answers false.
    TipWindow* loose = NewObject("Loose")->AddComponent<TipWindow>();
    DialogWindow* looseDialog = NewObject("LooseDialog")->AddComponent<DialogWindow>();
    // The window listens as soon as it is made, before any registration.
    EXPECT_EQ(TipChanges().GetListenerCount(), tipListeners + 1);
    prompts->ShowMessage(7, Text("early"));
    EXPECT_FALSE(prompts->ShowNumberDialog(Text("T"), Text("{0}"), 1, 9, 3, nullptr, nullptr, nullptr));
    // The loose window received "early" but ignored it, as it is not the one registered under its
    // id.
    EXPECT_EQ(loose->GetTipText(), nullptr);
    EXPECT_EQ(looseDialog->GetShownPanel(), DialogWindow::kNoPanel);

    TipWindow* tips = RegisterHidden<TipWindow>();
    DialogWindow* dialog = RegisterHidden<DialogWindow>();
    prompts->ShowMessage(7, Text("heard"));
    EXPECT_EQ(Shown(tips->GetTipText()), "heard");
    EXPECT_TRUE(tips->IsShown());
    // Two tip windows listen now, and only the registered one took the text.
    EXPECT_EQ(loose->GetTipText(), nullptr);
    EXPECT_TRUE(prompts->ShowNumberDialog(Text("T"), Text("{0}"), 1, 9, 3, nullptr, nullptr, nullptr));
    EXPECT_EQ(dialog->GetShownPanel(), DialogWindow::kSliderPanel);

    // Hidden again, the windows still hear the next prompt and show it.
    ui->HideWindow(TipWindow::kWindowId, false);
    // Hiding must not end the listening; otherwise the prompts below could not bring the windows
    // back.
    ui->HideWindow(DialogWindow::kWindowId, false);
    prompts->ShowMessage(7, Text("again"));
    EXPECT_EQ(Shown(tips->GetTipText()), "again");
    prompts->ShowSimpleDialog(Text("Note"), Text("body"));
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(Shown(dialog->GetText()), "body");

    // The casts give the list one common element type, since the two window classes differ.
    for (NuvraEngine::Object* window : {static_cast<NuvraEngine::Object*>(loose), static_cast<NuvraEngine::Object*>(looseDialog),
                                        static_cast<NuvraEngine::Object*>(tips), static_cast<NuvraEngine::Object*>(dialog)})
        NuvraEngine::Object::DestroyImmediate(window);
    // Two windows of each kind were added, and each has to remove its own listener, so both counts
    // return to where they began.
    EXPECT_EQ(TipChanges().GetListenerCount(), tipListeners);
    EXPECT_EQ(DialogChanges().GetListenerCount(), dialogListeners);
    prompts->ShowMessage(7, Text("gone"));
    // With nobody left to answer, the layout reports false just as it did before a window was
    // registered.
    EXPECT_FALSE(prompts->ShowNumberDialog(Text("T"), Text("{0}"), 1, 9, 3, nullptr, nullptr, nullptr));
}

TEST_F(PromptMgrTest, LayoutsReachTheirPanels)
{
    DialogWindow* dialog = RegisterHidden<DialogWindow>();
    PromptMgr* prompts = PromptMgr::get_Instance();
    DialogCallback* press = PressRecorder();

    // A null middle callback hides the middle button.
    ASSERT_TRUE(prompts->ShowItemDialog(Text("Use"), Text("b"), Text("Potion"), Text("x1"), press, 1, nullptr, 0,
                                        nullptr, press, 3, Text("Yes")));
    EXPECT_EQ(dialog->GetShownPanel(), DialogWindow::kToggleConfirmPanel);
    // The right button's value arrives in record 2 of the panel, although the middle button has no
    // callback.
    EXPECT_EQ(dialog->GetRecord(DialogWindow::kToggleConfirmPanel, 2)->value, 3);

    // The timed dialog: the low half of the packed value names the timeout button.
    ASSERT_TRUE(prompts->ShowTimedDialog(Text("Ready"), Text("b"), 2, press, 10, press, 11, nullptr, press, 12,
                                         nullptr, Text(""), (4 << 16) | 1));
    EXPECT_EQ(dialog->GetShownPanel(), DialogWindow::kMessagePanel);
    EXPECT_EQ(dialog->GetTimeoutButton(), 1);
    // The packed value is (4 << 16) | 1 = 262145. Its low half, 1, is the timeout button checked
    // above, and its high half, 4, arrives as the alignment.
    EXPECT_EQ(dialog->GetAlignment(), 4);
    EXPECT_TRUE(dialog->IsCountdownRunning());
    // The item dialog before hid its middle button; here the middle callback is given, so the
    // button shows again.
    EXPECT_TRUE(dialog->IsMiddleButtonShown());

    // The start value 9 lies above the maximum and is clamped to 5, which the label then shows.
    ASSERT_TRUE(prompts->ShowNumberDialog(Text("How many"), Text("{0} pcs"), 1, 5, 9, press, press, nullptr));
    EXPECT_EQ(dialog->GetSliderValue(), 5);
    EXPECT_EQ(Shown(dialog->GetSliderLabel()), "5 pcs");

    // The texts go in the order title, hint, note, entered text, followed by the character limit.
    ASSERT_TRUE(prompts->ShowCustomDialog(Text("Name"), Text("hint"), Text("note"), Text(""), 8, nullptr, 0, nullptr,
                                          1, nullptr));
    EXPECT_EQ(dialog->GetShownPanel(), DialogWindow::kInputPanel);
    EXPECT_EQ(Shown(dialog->GetHint()), "hint");
    EXPECT_EQ(dialog->GetCharacterLimit(), 8);

    // Only marks the dialog as closing; it would stay open until the next Update.
    // HideDialogIfShown hides it without waiting for a frame.
    prompts->CloseDialog();
    EXPECT_TRUE(dialog->get_IsClosing());
    prompts->HideDialogIfShown();
    EXPECT_FALSE(dialog->IsShown());
}

TEST_F(PromptMgrTest, TheCostDialogShowsItsMiddleButtonOnlyWhenGivenOne)
{
    DialogWindow* dialog = RegisterHidden<DialogWindow>();
    PromptMgr* prompts = PromptMgr::get_Instance();
    DialogCallback* press = PressRecorder();
    const CostLine cost{Text("Cost"), 1, Text("40")};

    // With a middle button without action: three buttons; its press closes the dialog and calls
    // nothing, the confirm button still answers.
    prompts->ShowCostDialog(Text("Upgrade"), Text("body"), cost, CostLine{}, nullptr, 0, Text("Later"), press,
                            Text("Buy"));
    EXPECT_TRUE(dialog->IsMiddleButtonShown());
    EXPECT_EQ(Shown(dialog->GetButtonLabel(1)), "Later");
    EXPECT_EQ(Shown(dialog->GetButtonLabel(2)), "Buy");
    EXPECT_EQ(dialog->GetButtonCallback(1), nullptr);
    // The cost lines are kept by CostDialog and not by the window, so they are read from there.
    EXPECT_EQ(Shown(CostDialog::get_Instance()->GetLine(0).amount), "40");
    // A button without a callback still closes the dialog.
    dialog->PressMessageButton(1);
    EXPECT_TRUE(dialog->get_IsClosing());
    EXPECT_TRUE(g_Presses.empty());
    // No Update has reset the buttons yet, so the confirm button can be tried on the same dialog.
    dialog->PressMessageButton(2);
    ASSERT_EQ(g_Presses.size(), 1u);
    // This form takes no value for the confirm button, which therefore passes 0.
    EXPECT_EQ(g_Presses[0].second, 0);

    // The form without one stays at two buttons, also after a dialog that showed three, and an
    // empty middle label shows the default one.
    prompts->ShowThreeButtonDialog(Text("T"), Text("b"), nullptr, 0, press, 1, Text("M"), press, 2, nullptr, 4);
    prompts->ShowCostDialog(Text("Expand"), Text("body"), cost, CostLine{}, press, Text("Buy"));
    EXPECT_FALSE(dialog->IsMiddleButtonShown());
    EXPECT_EQ(dialog->GetButtonValue(2), 0);
    // The null middle label gives the default "Middle" and not the "M" left by the three-button
    // dialog.
    prompts->ShowCostDialog(Text("Upgrade"), Text("body"), cost, CostLine{}, press, 7, nullptr, press, Text("Buy"));
    EXPECT_TRUE(dialog->IsMiddleButtonShown());
    EXPECT_EQ(Shown(dialog->GetButtonLabel(1)), "Middle");
    EXPECT_EQ(dialog->GetButtonValue(1), 7);
}

TEST_F(PromptMgrTest, TipsWithAValueOrACountReachTheTipWindow)
{
    TipWindow* tips = RegisterHidden<TipWindow>();
    PromptMgr* prompts = PromptMgr::get_Instance();
    // The value travels beside the text and is kept apart from it: the message stays "got" and 77
    // is read on its own.
    prompts->ShowTipWithValue(9, Text("got"), 77);
    EXPECT_EQ(tips->GetTipValue(), 77);
    EXPECT_EQ(Shown(tips->GetItemTipMessage()), "got");
    prompts->ShowTipWithCount(8, Text("news"), true);
    EXPECT_TRUE(tips->IsMarqueeActive());
    // The one message sent is counted in the queue although the marquee is already running.
    EXPECT_EQ(tips->GetMarqueeQueueCount(), 1);
    EXPECT_TRUE(tips->IsShown());
}

// Outside any scene (no scripting manager, no UI manager) a message is dropped.
TEST(PromptMgrWithoutScene, AMessageIsDroppedQuietly)
{
    // This test has no fixture, so the statics are cleared by hand in case an earlier test left a
    // manager attached.
    UIMgr::ResetStatics();
    PromptMgr::get_Instance()->ShowMessage(7, Text("tip"));
    EXPECT_EQ(TipWindow::Registered(), nullptr);
}

TEST_F(PromptMgrTest, TheRichAndListDialogsReachTheItemNoticeAndExchangePanels)
{
    PromptMgr* prompts = PromptMgr::get_Instance();
    DialogCallback* press = PressRecorder();
    // The first call runs before the window is registered and must answer false. The same
    // arguments succeed below, so only the window makes the difference.
    EXPECT_FALSE(prompts->ShowRichDialog(Text("T"), Text("b"), Text("n"), nullptr, Text("s"), Text(""), nullptr,
                                         Text(""), press, 1, nullptr, 0, nullptr, press, 3, nullptr));
    DialogWindow* dialog = RegisterHidden<DialogWindow>();
    ASSERT_TRUE(prompts->ShowRichDialog(Text("T"), Text("b"), Text("n"), nullptr, Text("s"), Text(""), nullptr,
                                        Text(""), press, 1, nullptr, 0, nullptr, press, 3, nullptr));
    EXPECT_EQ(dialog->GetShownPanel(), DialogWindow::kItemNoticePanel);
    EXPECT_EQ(dialog->GetRecord(DialogWindow::kItemNoticePanel, 2)->value, 3);
    // The range is 0 to 9 and the start value 12, so the exchange slider opens at 9.
    ASSERT_TRUE(prompts->ShowListDialog(Text("Swap"), Text("{0}"), 0, 9, 12, Text("a"), Text("b"), nullptr, nullptr,
                                        Text(""), Text(""), press, press, nullptr, press));
    EXPECT_EQ(dialog->GetShownPanel(), DialogWindow::kExchangePanel);
    EXPECT_EQ(dialog->GetExchangeValue(), 9);
    EXPECT_EQ(dialog->GetRecord(DialogWindow::kExchangePanel, 2)->callback, press);
}

TEST(PromptMgrSetting, TipsAreAllowedUntilAFeatureTurnsThemOff)
{
    // The setting is static and shared by the whole process, so this holds only as long as no
    // earlier test leaves it switched off.
    EXPECT_TRUE(PromptMgr::IsPromptAllowed());
    PromptMgr::SetPromptAllowed(false);
    EXPECT_FALSE(PromptMgr::IsPromptAllowed());
    // Also restores the setting for the tests that follow.
    PromptMgr::SetPromptAllowed(true);
    EXPECT_TRUE(PromptMgr::IsPromptAllowed());
}

// The text-input dialog: the confirm gets (kind, the entered text, or the hint for an empty
// input), the cancel -1; an empty title or a missing dialog window shows nothing and says so.
TEST_F(PromptMgrTest, TheInputDialogHandsTheConfirmItsKindAndText)
{
    g_Entered.clear();
    DialogInputCallback* entered = EnteredRecorder();
    InputDialogTexts texts{Text("Notice"), Text("No notice yet"), Text("Up to 45")};
    // No dialog window is registered yet, so even a complete set of texts is refused.
    EXPECT_FALSE(ShowInputDialog(texts, 45, entered, entered, 1, Text("Old")));
    DialogWindow* dialog = RegisterHidden<DialogWindow>();
    // Now the window exists and the empty title alone is the reason; the panel stays unset.
    EXPECT_FALSE(ShowInputDialog(InputDialogTexts{Text(""), Text("h"), Text("n")}, 45, entered, entered, 1, Text("")));
    EXPECT_EQ(dialog->GetShownPanel(), DialogWindow::kNoPanel);

    // The kind 7 is what the confirm passes back, and "Old" fills the input in advance so that it
    // can be edited.
    ASSERT_TRUE(ShowInputDialog(texts, 45, entered, entered, 7, Text("Old")));
    EXPECT_EQ(dialog->GetShownPanel(), DialogWindow::kInputPanel);
    EXPECT_EQ(Shown(dialog->GetSecondaryTitle()), "Notice");
    EXPECT_EQ(Shown(dialog->GetNote()), "Up to 45");
    EXPECT_EQ(Shown(dialog->GetInputText()), "Old");
    EXPECT_EQ(dialog->GetCharacterLimit(), 45);
    dialog->PressInputButton(1);
    // Empties the prefilled input, so the next confirm hands over the hint in place of "Old".
    dialog->SetInputText(Text(""));
    dialog->PressInputButton(1);
    // The cancel passes -1 in place of the kind 7. Its text follows the same rule as the confirm,
    // so the empty input gives the hint here too. No Update runs between the three presses, which
    // keeps the callbacks set.
    dialog->PressInputButton(0);
    EXPECT_EQ(g_Entered, (std::vector<std::string>{"7 Old", "7 No notice yet", "-1 No notice yet"}));
}
