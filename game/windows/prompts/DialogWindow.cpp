/*
 * Holds what a dialog shows and does, and asks the UI manager to open the window. Callers set the
 * buttons and the layout first and call ShowDialog last, since that is the call that opens the
 * window. Press later finds the action and the value through the public getters. State stays from
 * one dialog to the next, so whatever a caller does not set keeps its former value.
 */
#include "game/windows/prompts/DialogWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"

void DialogWindow::SetButton(int32_t index, DialogCallback* callback, int32_t value, System::String* label)
{
    // Null counts as empty: button 1 with a null label gets the default text, while "Later" is
    // kept as passed. The default is looked up during this call and then stored like any other
    // label.
    const bool empty = System::String::IsNullOrEmpty(label);
    switch (index)
    {
    case 0:
        callback0 = callback;
        value0 = value;
        break;
    case 1:
        callback1 = callback;
        value1 = value;
        label1 = empty ? TextUtil::GetText(kDefaultLabel1) : label;
        break;
    case 2:
        callback2 = callback;
        value2 = value;
        label2 = empty ? TextUtil::GetText(kDefaultLabel2) : label;
        break;
    default:
        break;
    }
}

// Any count but 3 hides the middle button, 1 as well as 2. Its action and value are kept, and
// Press does not look at middleShown.
void DialogWindow::SetLayout(int32_t buttonCount)
{
    middleShown = buttonCount == 3;
}

void DialogWindow::ShowDialog(System::String* newTitle, System::String* newText, int32_t newAlignment, int32_t,
                              int32_t)
{
    // Returns before any field changes, so the last dialog's title, text and alignment stay.
    if (System::String::IsNullOrEmpty(newTitle))
        return;
    title = newTitle;
    text = newText;
    alignment = newAlignment;
    // The fields are set by now, so code that runs on opening reads the new dialog. Without a live
    // UI manager they are stored and nothing opens.
    UIMgr* ui = UIMgr::get_Instance();
    if (NuvraEngine::Object::op_Implicit(ui))
        ui->ShowWindow(kWindowId, System::ArrayOf<int32_t>::New(0));
}

void DialogWindow::Press(int32_t index)
{
    // The value is looked up before the action's code runs, so an action that prepares the next
    // dialog with SetButton still receives its own value.
    DialogCallback* callback = GetButtonCallback(index);
    if (callback != nullptr)
        callback->Invoke(static_cast<System::Object*>(this), GetButtonValue(index));
}

// The flag is cleared whether or not there is an element. One given through SetExtraElement
// afterwards is not switched off by this call.
void DialogWindow::HideExtraElement()
{
    extraShown = false;
    if (NuvraEngine::Object::op_Implicit(extraElement))
        extraElement->SetActive(false);
}

// An index outside 0..2 ends in null, which lets Press take any index without a range check of its
// own.
DialogCallback* DialogWindow::GetButtonCallback(int32_t index) const
{
    return index == 0 ? callback0 : index == 1 ? callback1 : index == 2 ? callback2 : nullptr;
}

int32_t DialogWindow::GetButtonValue(int32_t index) const
{
    return index == 0 ? value0 : index == 1 ? value1 : index == 2 ? value2 : 0;
}

System::String* DialogWindow::GetButtonLabel(int32_t index) const
{
    return index == 0 ? label0 : index == 1 ? label1 : index == 2 ? label2 : nullptr;
}

void DialogWindow::RegisterClass(Runtime::ClassBuilder<DialogWindow>& builder)
{
    builder.Field("callback0", &DialogWindow::callback0);
    builder.Field("callback1", &DialogWindow::callback1);
    builder.Field("callback2", &DialogWindow::callback2);
    builder.Field("value0", &DialogWindow::value0);
    builder.Field("value1", &DialogWindow::value1);
    builder.Field("value2", &DialogWindow::value2);
    builder.Field("label0", &DialogWindow::label0);
    builder.Field("label1", &DialogWindow::label1);
    builder.Field("label2", &DialogWindow::label2);
    builder.Field("middleShown", &DialogWindow::middleShown);
    builder.Field("title", &DialogWindow::title);
    builder.Field("text", &DialogWindow::text);
    builder.Field("alignment", &DialogWindow::alignment);
    builder.Field("extraElement", &DialogWindow::extraElement);
    builder.Field("extraShown", &DialogWindow::extraShown);
}

void RegisterDialogWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterGameUIClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    Runtime::RegisterClass<DialogWindow, WindowBase>(game, "", "DialogWindow");
}
