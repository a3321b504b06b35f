// The dialog window (window 1): its panels, presses that close on the next frame, the countdown
// that presses the timeout button, and the plain display of free texts.
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/DialogInputCallback.h"
#include "game/ui/UIMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/features/prompts/PromptTestSupport.h"
#include "tests/game/ui/PrefabButtonBinding.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// The callbacks under test are plain functions without a target object, so they cannot reach the
// fixture and write here instead. Each entry pairs a label with the value handed over. Tests
// compare the whole list, which checks the number and order of calls as well as their values.
std::vector<std::pair<std::string, int32_t>> g_Calls;
// The window that Reopen shows its message on. The fixture's constructor sets it, so Reopen may
// only run inside a DialogWindowTest.
DialogWindow* g_Reopen = nullptr;

void RecordValue(System::Object*, int32_t value)
{
    g_Calls.emplace_back("press", value);
}

// Puts the entered text where RecordValue puts "press", so an expected entry reads {"Ada", 4}:
// text first, then the button's value.
void RecordText(System::Object*, int32_t value, System::String* text)
{
    g_Calls.emplace_back(System::String::ToUtf8(text), value);
}

// A callback that opens another message while it runs.
void Reopen(System::Object*, int32_t value)
{
    g_Calls.emplace_back("reopen", value);
    // Runs inside the press of the first dialog, before that dialog's close on the next Update.
    // The two closing zeros ask for no countdown.
    g_Reopen->ShowMessage(Text("Next"), Text("second"), 4, Text(""), 0, 0);
}

// A stepper of the layout: a button whose click calls the named step operation with its
// direction.
void PressStepper(DialogWindow* dialog, const char* method, bool up)
{
    NuvraEngine::UI::Button* button = PrefabButtonBinding::NewButton(method);
    // Binds by method name, as a layout does, so the test also covers that the step operation can
    // be found under that name with a bool argument.
    NuvraEngine::Events::PersistentListener* listener =
        PrefabButtonBinding::Listener(dialog, method, PrefabButtonBinding::ListenerArgumentMode::BoolArgument);
    listener->get_arguments()->set_boolArgument(up);
    button->get_onClick()->GetPersistentListeners()->AddListener(listener);
    // The listener was put into the list by hand, so the event gets its after-load step here,
    // before Invoke.
    button->get_onClick()->OnAfterDeserialize();
    button->get_onClick()->Invoke();
}

// F is fixed at compile time and the delegate gets no target. The cast to D is not checked, so the
// caller must pair matching signatures: RecordValue with DialogCallback, RecordText with
// DialogInputCallback.
template <auto F, class D>
D* MakeCallback()
{
    return static_cast<D*>(System::Delegate::Of<F>(Runtime::ClassOf<D>(), nullptr));
}

// Builds one registered, hidden dialog window per test, with only the button row and the countdown
// label wired by hand. Tests that need more widgets add them and run InitWidgets again.
class DialogWindowTest : public ApiTest
{
protected:
    DialogWindowTest()
    {
        // Supplies default labels: after a close, button 2 is expected to read "Right" again.
        StorePromptTexts({{210388, "Middle"}, {210115, "Right"}, {21322, "Remember"}});
        ui = UIMgr::Attach(NewObject("UIMgr"));
        holder = NewObject("Dialog");
        // Deactivated before the component is added, so the window starts hidden and IsShown can
        // only turn true through a Show call.
        holder->SetActive(false);
        dialog = holder->AddComponent<DialogWindow>();
        row = NewObject("Buttons", holder);
        // The home position of the row. Its x must differ from 0, because the layout test tells
        // the two-button place (x 0) from the three-button place (x 30) by it.
        row->get_transform()->set_localPosition(NuvraEngine::Vector3(30.0f, -100.0f, 0.0f));
        dialog->buttonRow = row;
        dialog->countdownLabel = Add<NuvraEngine::UI::Text>(NewObject("Countdown", holder));
        // Comes after buttonRow and countdownLabel are assigned, so that the window is set up with
        // these objects.
        dialog->InitWidgets();
        dialog->OnInit();
        // EXPECT rather than ASSERT, since an ASSERT returns from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));
        // The list is global and outlives the fixture, so calls of an earlier test would otherwise
        // show up in this one.
        g_Calls.clear();
        g_Reopen = dialog;
        SetServerTime(0.0);
    }
    // The manager attached in the constructor is held in statics; resetting them keeps it from
    // reaching the next test.
    ~DialogWindowTest() override { UIMgr::ResetStatics(); }

    // Server time now moved by seconds from where it stands.
    void SetServerTime(double seconds)
    {
        DataMgr* data = DataMgr::get_Instance();
        // Refreshes the current server time first, so the shift counts from now. Successive calls
        // therefore add up: 30 and then 31 seconds end 61 seconds ahead.
        data->UpdateServerTime();
        // The OLE date is a double counted in days, so the seconds are added before the
        // conversion.
        data->SetServerTime(data->GetServerNow().AddSeconds(seconds).ToOADate());
        // Refreshes once more so that readers of the server time see the shifted value at once.
        data->UpdateServerTime();
    }

    UIMgr* ui = nullptr;
    NuvraEngine::GameObject* holder = nullptr;
    NuvraEngine::GameObject* row = nullptr;
    DialogWindow* dialog = nullptr;
};
} // namespace

TEST_F(DialogWindowTest, AnEmptyTitleLeavesTheWindowAsItWas)
{
    // Passes a countdown of 1 so that the check below would notice a countdown started in spite of
    // the empty title.
    dialog->ShowMessage(Text(""), Text("body"), 4, Text(""), 1, 0);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->GetShownPanel(), DialogWindow::kNoPanel);
    // Null rather than "body" or an empty string: the body is not stored when the title is empty.
    EXPECT_EQ(dialog->GetText(), nullptr);
    EXPECT_FALSE(dialog->IsCountdownRunning());
    dialog->ShowToggleConfirm(Text(""), Text("body"), Text("item"), Text("sub"));
    dialog->ShowInput(Text(""), Text("x"), 5, Text("hint"), Text("note"));
    EXPECT_FALSE(dialog->IsShown());
}

TEST_F(DialogWindowTest, APressCallsOnceAndTheNextFrameClosesAndResets)
{
    // The values 7 and 9 differ so that the recorded call tells which button was pressed.
    dialog->SetMessageButton(0, MakeCallback<&RecordValue, DialogCallback>(), 7, Text(""));
    dialog->SetMessageButton(2, MakeCallback<&RecordValue, DialogCallback>(), 9, Text("Go"));
    // The message panel has buttons 0 to 2; setting index 5 must do nothing and must not disturb
    // the others.
    dialog->SetMessageButton(5, MakeCallback<&RecordValue, DialogCallback>(), 1, Text("ignored"));
    // The first flag hides the middle button, and the row then moves to x 0 while keeping its y.
    dialog->SetButtonLayout(true, false, false);
    EXPECT_FALSE(dialog->IsMiddleButtonShown());
    EXPECT_EQ(row->get_transform()->get_localPosition().x, 0.0f);
    EXPECT_EQ(row->get_transform()->get_localPosition().y, -100.0f);
    dialog->ShowMessage(Text("Title"), Text("body"), 4, Text(""), 0, 0);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->GetShownPanel(), DialogWindow::kMessagePanel);
    // A countdown of 0 means none, and the label object is switched off with it.
    EXPECT_FALSE(dialog->IsCountdownRunning());
    EXPECT_FALSE(dialog->countdownLabel->get_gameObject()->get_activeSelf());

    // The callback runs during the press, but the close is only marked: until the next Update the
    // window stays shown, under the busy mask.
    dialog->PressMessageButton(2);
    EXPECT_EQ(g_Calls, (std::vector<std::pair<std::string, int32_t>>{{"press", 9}}));
    EXPECT_TRUE(dialog->get_IsClosing());
    EXPECT_TRUE(dialog->IsBusyMaskShown());
    EXPECT_TRUE(dialog->IsShown());
    dialog->Update();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_FALSE(dialog->get_IsClosing());
    // Closing resets the pressed and the unpressed buttons alike: button 2 loses its callback,
    // button 0 its value 7 (now -1), and the label "Go" gives way to the default.
    EXPECT_EQ(dialog->GetButtonCallback(2), nullptr);
    EXPECT_EQ(dialog->GetButtonValue(0), -1);
    EXPECT_EQ(Shown(dialog->GetButtonLabel(2)), "Right");
    // The busy mask outlives the close until it is hidden.
    EXPECT_TRUE(dialog->IsBusyMaskShown());
    dialog->HideBusyMask();
    EXPECT_FALSE(dialog->IsBusyMaskShown());
    // A further frame on the closed window must not repeat the call.
    dialog->Update();
    EXPECT_EQ(g_Calls.size(), 1u);

    // Three buttons put the row back home with the middle one shown.
    dialog->SetButtonLayout(false, false, false);
    EXPECT_TRUE(dialog->IsMiddleButtonShown());
    EXPECT_EQ(row->get_transform()->get_localPosition().x, 30.0f);
}

TEST_F(DialogWindowTest, ACallbackThatOpensAnotherDialogKeepsItOpen)
{
    dialog->SetMessageButton(0, MakeCallback<&Reopen, DialogCallback>(), 3, Text(""));
    dialog->ShowMessage(Text("First"), Text("body"), 4, Text(""), 0, 0);
    // Reopen shows "Next" before this press returns. The Update that follows must not carry out
    // the first dialog's close on the new one.
    dialog->PressMessageButton(0);
    dialog->Update();
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(Shown(dialog->GetTitle()), "Next");

    // A close requested with no button pressed closes on the next frame without any callback.
    dialog->RequestClose();
    dialog->Update();
    EXPECT_FALSE(dialog->IsShown());
    // Still the single entry of the first press, so RequestClose added no call.
    EXPECT_EQ(g_Calls, (std::vector<std::pair<std::string, int32_t>>{{"reopen", 3}}));
}

TEST_F(DialogWindowTest, TheCountdownPressesTheTimeoutButtonOnceWhenItRunsOut)
{
    dialog->SetMessageButton(1, MakeCallback<&RecordValue, DialogCallback>(), 11, Text(""));
    dialog->SetTimeoutButton(1);
    // Index 4 is out of range and leaves the earlier choice of button 1 in place.
    dialog->SetTimeoutButton(4);
    EXPECT_EQ(dialog->GetTimeoutButton(), 1);
    // The countdown is given in minutes: 1 starts at 01:00, which replaces {0} in the label
    // format.
    dialog->ShowMessage(Text("Wait"), Text("body"), 4, Text("Closes in {0}"), 1, 0);
    EXPECT_TRUE(dialog->IsCountdownRunning());
    EXPECT_TRUE(dialog->countdownLabel->get_gameObject()->get_activeSelf());
    dialog->Update();
    const std::string label = Shown(dialog->GetCountdownText());
    // Real time runs on between ShowMessage and Update, so the label may already have dropped by a
    // second.
    EXPECT_TRUE(label == "Closes in 01:00" || label == "Closes in 00:59") << label;
    EXPECT_EQ(Shown(dialog->countdownLabel->get_text()), label);
    EXPECT_TRUE(g_Calls.empty());

    // About 30 seconds remain; only the start of the label is compared because the exact second
    // depends on how fast the test runs.
    SetServerTime(30.0);
    dialog->Update();
    EXPECT_TRUE(Shown(dialog->GetCountdownText()).starts_with("Closes in 00:"));
    EXPECT_TRUE(dialog->IsShown());

    // 30 + 31 = 61 seconds have passed, more than the 60 of the countdown. This one Update both
    // presses button 1 and closes the window, with no extra frame between them.
    SetServerTime(31.0);
    dialog->Update();
    EXPECT_EQ(g_Calls, (std::vector<std::pair<std::string, int32_t>>{{"press", 11}}));
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_FALSE(dialog->IsCountdownRunning());
    // The close also puts the timeout button back to 0, so a later dialog does not inherit button
    // 1.
    EXPECT_EQ(dialog->GetTimeoutButton(), 0);
    dialog->Update();
    EXPECT_EQ(g_Calls.size(), 1u);
}

TEST_F(DialogWindowTest, TheSliderClampsAndPassesItsValue)
{
    // Slider buttons take no value of their own; their callback gets the slider's current value.
    dialog->SetSliderButton(1, MakeCallback<&RecordValue, DialogCallback>(), Text(""));
    // The start value 20 is clamped to the range 1 to 10, and the empty format shows the bare
    // number.
    dialog->ShowSlider(Text("Pick"), Text(""), 1, 10, 20);
    EXPECT_EQ(dialog->GetShownPanel(), DialogWindow::kSliderPanel);
    EXPECT_EQ(dialog->GetSliderValue(), 10);
    EXPECT_EQ(Shown(dialog->GetSliderTitle()), "Amount");
    EXPECT_EQ(Shown(dialog->GetSliderLabel()), "10");
    // At the maximum a step up stays at 10; the two steps down then give 9 and 8.
    PressStepper(dialog, "StepSlider", true);
    EXPECT_EQ(dialog->GetSliderValue(), 10);
    PressStepper(dialog, "StepSlider", false);
    PressStepper(dialog, "StepSlider", false);
    EXPECT_EQ(Shown(dialog->GetSliderLabel()), "8");

    // A format that does not format is shown as written; a value below the minimum gives it.
    dialog->ShowSlider(Text("Pick"), Text("{1} left"), 3, 9, -5);
    EXPECT_EQ(dialog->GetSliderValue(), 3);
    EXPECT_EQ(Shown(dialog->GetSliderLabel()), "{1} left");
    dialog->PressSliderButton(1);
    EXPECT_EQ(g_Calls, (std::vector<std::pair<std::string, int32_t>>{{"press", 3}}));
}

TEST_F(DialogWindowTest, TheCheckBoxAddsAThousandForButtonsOneAndTwo)
{
    dialog->OnVisible(true);
    for (int32_t i = 0; i < 3; ++i)
        dialog->SetToggleConfirmButton(i, MakeCallback<&RecordValue, DialogCallback>(), 5 + i, Text(""));
    dialog->ShowToggleConfirm(Text("Use"), Text("body"), Text("Potion"), Text(""));
    EXPECT_EQ(dialog->GetShownPanel(), DialogWindow::kToggleConfirmPanel);
    EXPECT_FALSE(dialog->IsToggleChecked());
    dialog->SetToggleChecked(true);
    // With the box checked, button 0 passes its plain 5, while buttons 1 and 2 pass 6 + 1000 and 7
    // + 1000. No Update runs between the presses, so the callbacks are still in place for each.
    for (int32_t i = 0; i < 3; ++i)
        dialog->PressToggleConfirmButton(i);
    dialog->SetToggleChecked(false);
    // Unchecked again, the same button passes its plain 7, so the thousand is added at the press
    // and not stored.
    dialog->PressToggleConfirmButton(2);
    EXPECT_EQ(g_Calls, (std::vector<std::pair<std::string, int32_t>>{
                           {"press", 5}, {"press", 1006}, {"press", 1007}, {"press", 7}}));
}

TEST_F(DialogWindowTest, AnEmptyInputPassesTheHint)
{
    dialog->SetInputButton(1, MakeCallback<&RecordText, DialogInputCallback>(), 4, Text("OK"));
    dialog->ShowInput(Text("Name"), Text(""), 12, Text("Nobody"), Text("up to 12"));
    EXPECT_EQ(dialog->GetShownPanel(), DialogWindow::kInputPanel);
    EXPECT_EQ(dialog->GetCharacterLimit(), 12);
    // Nothing has been entered, so the callback gets the hint "Nobody" as its text.
    dialog->PressInputButton(1);
    dialog->SetInputText(Text("Ada"));
    dialog->PressInputButton(1);
    EXPECT_EQ(g_Calls, (std::vector<std::pair<std::string, int32_t>>{{"Nobody", 4}, {"Ada", 4}}));
    dialog->Update();
    // The close empties the input panel too: limit, text and callback are gone before the next
    // use.
    EXPECT_EQ(dialog->GetCharacterLimit(), 0);
    EXPECT_EQ(Shown(dialog->GetInputText()), "");
    EXPECT_EQ(dialog->GetRecord(DialogWindow::kInputPanel, 1)->inputCallback, nullptr);
}

TEST_F(DialogWindowTest, FreeTextsShowWithoutPictureOrLinkMarkup)
{
    // The quad tag goes entirely, size tags go but keep "all", and the link keeps only "here".
    // "<3" and "[[open" never form a complete tag or link, so they stay as typed.
    dialog->ShowMessage(Text("<b>Notice</b>"),
                        Text("<quad name=x size=2/>Hi <size=90>all</size>, [[1,5|_here]] <3 [[open"), 4, Text(""),
                        0, 0);
    EXPECT_EQ(Shown(dialog->GetTitle()), "Notice");
    EXPECT_EQ(Shown(dialog->GetText()), "Hi all, here <3 [[open");
    // Colour stays: the game's own texts colour names with it.
    dialog->ShowMessage(Text("T"), Text("<color=#92E73FFF><b>Sword</b></color> x2"), 4, Text(""), 0, 0);
    EXPECT_EQ(Shown(dialog->GetText()), "<color=#92E73FFF>Sword</color> x2");
}

TEST_F(DialogWindowTest, TagsJoinedByATakenOutTagAreTakenOutToo)
{
    // Taking out the inner <b> joins "<" and "quad name=x/>" into a new tag, which must go too.
    // The link [[1,2|b]] leaves "b" between angle brackets, again a tag. In the last part the
    // inner link becomes "w", and the outer one has no closing brackets left, so "[[1|w" stays.
    dialog->ShowMessage(Text("T"), Text("<<b>quad name=x/>a<[[1,2|b]]>z [[1|[[2|w]]"), 4, Text(""), 0, 0);
    EXPECT_EQ(Shown(dialog->GetText()), "az [[1|w");
}

TEST_F(DialogWindowTest, AnItemNoticeWithoutASecondIconCentresTheFirstItem)
{
    NuvraEngine::GameObject* notice = NewObject("ItemNoticePanel", holder);
    NuvraEngine::GameObject* first = NewObject("Item0", notice);
    NuvraEngine::GameObject* second = NewObject("Item1", notice);
    first->get_transform()->set_localPosition(NuvraEngine::Vector3(-40, 0, 0));
    second->get_transform()->set_localPosition(NuvraEngine::Vector3(60, 0, 0));
    // The panel objects were made after the constructor's InitWidgets, so the root is cleared and
    // InitWidgets runs again to pick them up.
    dialog->itemNoticeRoot = nullptr;
    dialog->InitWidgets();
    dialog->ShowItemNotice(Text("Got"), Text("body"), Text("Potion"), nullptr, Text("x1"), Text(""), nullptr, Text(""));
    EXPECT_EQ(dialog->GetShownPanel(), DialogWindow::kItemNoticePanel);
    EXPECT_FALSE(dialog->IsSecondItemShown());
    EXPECT_FALSE(second->get_activeSelf());
    // The middle between the two items: (-40 + 60) / 2 = 10.
    EXPECT_EQ(first->get_transform()->get_localPosition().x, 10.0f);
    // A button may also be set after the panel is shown.
    dialog->SetItemNoticeButton(2, MakeCallback<&RecordValue, DialogCallback>(), 8, Text(""));
    dialog->PressItemNoticeButton(2);
    EXPECT_EQ(g_Calls, (std::vector<std::pair<std::string, int32_t>>{{"press", 8}}));
}

TEST_F(DialogWindowTest, SteppingTheExchangeSliderReportsTheValueAndKeepsTheDialogOpen)
{
    dialog->SetExchangeButton(2, MakeCallback<&RecordValue, DialogCallback>(), Text(""));
    dialog->SetExchangeButton(1, MakeCallback<&RecordValue, DialogCallback>(), Text("Trade"));
    // Unlike a message, the exchange panel opens even with an empty title.
    dialog->ShowExchange(Text(""), Text("{0} left"), 1, 5, 4, Text("Gold"), Text("Gem"), nullptr, nullptr, Text(""),
                         Text(""));
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->GetShownPanel(), DialogWindow::kExchangePanel);
    EXPECT_EQ(Shown(dialog->GetExchangeLabel()), "4 left");
    PressStepper(dialog, "StepExchangeSlider", true);
    // The value is already 5, the maximum, after the first step. The second step cannot raise it,
    // but still reports it.
    PressStepper(dialog, "StepExchangeSlider", true);
    EXPECT_EQ(Shown(dialog->GetExchangeLabel()), "5 left");
    EXPECT_FALSE(dialog->get_IsClosing());
    dialog->Update();
    EXPECT_TRUE(dialog->IsShown());
    dialog->PressExchangeButton(1);
    // Two entries come from the steps and the third from button 1, the only one of these that
    // marks the dialog as closing.
    EXPECT_EQ(g_Calls, (std::vector<std::pair<std::string, int32_t>>{{"press", 5}, {"press", 5}, {"press", 5}}));
    EXPECT_TRUE(dialog->get_IsClosing());
}
