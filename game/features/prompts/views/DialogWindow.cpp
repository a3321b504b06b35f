/*
 * Runs one window with six alternative panels: message, slider, item notice, exchange, toggle
 * confirm and input. A DialogChange arrives in OnGameEvent, which stores the buttons, applies
 * layout and timeout and then calls the panel's show method; that fills the widgets and makes the
 * window visible. A press sets closeRequested and then invokes the stored callback, and the next
 * Update resets the panels and hides the window. The show methods clear closeRequested, so a
 * callback that opens another dialog keeps the window open.
 */
#include "game/features/prompts/views/DialogWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/DataMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/DialogInputCallback.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/PromptText.h"
#include "game/features/prompts/views/PromptElements.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/ui/RegisteredWindow.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <cstdio>
#include <string>

using NuvraEngine::GameObject;
using NuvraEngine::UI::Text;
using System::String;

namespace
{
using PromptElements::Alive;
using PromptElements::SetText;

// Skips an element that is missing or destroyed, so a layout without some of the widgets still
// works; the callers keep their state in fields regardless.
void SetShown(GameObject* element, bool shown)
{
    if (Alive(element))
        element->SetActive(shown);
}

bool Empty(String* text)
{
    return String::IsNullOrEmpty(text);
}

// Looks up only what is not alive yet, so a reference that is already set is kept. Names such as
// Title and Label repeat between panels, so the search has to start at the right panel or button.
template <class T>
void Find(T*& element, GameObject* under, const char* name)
{
    if (!Alive(element))
        element = FindChildComponent<T>(under, String::NewUtf8(name));
}

void FindObject(GameObject*& element, GameObject* under, const char* name)
{
    if (!Alive(element))
        element = FindNamedObject(under, String::NewUtf8(name));
}

System::ArrayOf<DialogButtonRecord*>* NewRecords(int32_t count)
{
    return System::ArrayOf<DialogButtonRecord*>::New(count);
}

// Fills only the empty slots; a record that already holds a callback is left as it is.
void FillRecords(System::ArrayOf<DialogButtonRecord*>* records)
{
    if (records == nullptr)
        return;
    for (int32_t i = 0; i < records->GetLength(); ++i)
        if (records->At(i) == nullptr)
            records->At(i) = Runtime::New<DialogButtonRecord>();
}

// Clears the records in place, so the arrays keep their records for the next dialog.
void ResetRecords(System::ArrayOf<DialogButtonRecord*>* records)
{
    if (records == nullptr)
        return;
    for (int32_t i = 0; i < records->GetLength(); ++i)
        if (records->At(i) != nullptr)
            records->At(i)->Reset();
}

// The writing side's lookup: it creates a missing record on demand, while GetRecord, used by the
// presses, only reads. An index outside the array gives null, which the setters take as nothing to
// do.
DialogButtonRecord* RecordAt(System::ArrayOf<DialogButtonRecord*>* records, int32_t index)
{
    if (records == nullptr || index < 0 || index >= records->GetLength())
        return nullptr;
    if (records->At(index) == nullptr)
        records->At(index) = Runtime::New<DialogButtonRecord>();
    return records->At(index);
}

String* DefaultSliderTitle()
{
    return String::NewUtf8("Amount");
}

String* DefaultSliderFormat()
{
    return String::NewUtf8("{0}");
}
} // namespace

// Drops both callback kinds, since one record type serves the input panel and the others. The
// value -1 is also what GetButtonValue answers when there is no record.
void DialogButtonRecord::Reset()
{
    callback = nullptr;
    inputCallback = nullptr;
    value = -1;
}

void DialogButtonRecord::RegisterClass(Runtime::ClassBuilder<DialogButtonRecord>& builder)
{
    builder.Field("callback", &DialogButtonRecord::callback);
    builder.Field("inputCallback", &DialogButtonRecord::inputCallback);
    builder.Field("value", &DialogButtonRecord::value);
}

DialogWindow* DialogWindow::Registered()
{
    return RegisteredWindow<DialogWindow>(kWindowId);
}

// Makes the arrays of four panels; those of the toggle and input panels are made in OnInit,
// InitWidgets or their button setters, whichever runs first. Listening starts here, so changes can
// arrive before the widgets have been looked up.
DialogWindow::DialogWindow()
    : messageRecords(NewRecords(3)), sliderRecords(NewRecords(2)), itemNoticeRecords(NewRecords(3)),
      exchangeRecords(NewRecords(3))
{
    DialogChanges().AddListener(this);
}

// Pairs with the constructor's AddListener; without it the list would go on holding a destroyed
// window.
void DialogWindow::OnDestroy()
{
    DialogChanges().RemoveListener(this);
}

void DialogWindow::OnGameEvent(DialogChange* change)
{
    // Each constructed window listens, but only the one registered under the window id may act;
    // otherwise two instances would both show the dialog.
    if (change == nullptr || Registered() != this)
        return;
    // Tells the sender that a window took the change. It is set before the work, so it stays true
    // even when the panel refuses an empty title and shows nothing.
    change->taken = true;
    switch (change->step)
    {
    case DialogStep::Close:
        RequestClose();
        return;
    case DialogStep::HideExtra:
        HideExtraElement();
        return;
    case DialogStep::ConfirmValue:
        // Only the value of button 2 changes: its present callback and label are read back and
        // stored again. This concerns the message panel, whose records the two getters read.
        SetMessageButton(2, GetButtonCallback(2), change->value, GetButtonLabel(2));
        return;
    case DialogStep::Show:
        break;
    }
    for (int32_t index = 0; index < kButtonCount; ++index)
    {
        const DialogButtonChange& button = change->buttons[index];
        // A button that the change does not set keeps its record, label and visibility from
        // before.
        if (!button.set)
            continue;
        switch (change->panel)
        {
        case DialogPanelKind::Message:
            SetMessageButton(index, button.callback, button.value, button.label);
            break;
        case DialogPanelKind::Slider:
            // No value is passed on for slider and exchange buttons, because their presses deliver
            // the slider's number.
            SetSliderButton(index, button.callback, button.label);
            break;
        case DialogPanelKind::ItemNotice:
            SetItemNoticeButton(index, button.callback, button.value, button.label);
            break;
        case DialogPanelKind::Exchange:
            SetExchangeButton(index, button.callback, button.label);
            break;
        case DialogPanelKind::ToggleConfirm:
            SetToggleConfirmButton(index, button.callback, button.value, button.label);
            break;
        case DialogPanelKind::Input:
            SetInputButton(index, button.inputCallback, button.value, button.label);
            break;
        }
    }
    // Has to follow the buttons: setting button 1 shows the middle button, and a two-button layout
    // must be able to hide it afterwards.
    if (change->setLayout)
        SetButtonLayout(change->twoButtons, change->itemNoticeLayout, change->toggleConfirmLayout);
    // Set before the panel is shown, so the index is in place when ShowMessage starts the
    // countdown that uses it.
    if (change->setTimeout)
        SetTimeoutButton(change->timeoutButton);
    switch (change->panel)
    {
    case DialogPanelKind::Message:
        // For the message panel the change's note carries the countdown format; for the input
        // panel it is the note below the field, and text is the initial input.
        ShowMessage(change->title, change->text, change->alignment, change->note, change->minutes, change->seconds);
        break;
    case DialogPanelKind::Slider:
        ShowSlider(change->title, change->text, change->min, change->max, change->value);
        break;
    case DialogPanelKind::ItemNotice:
        ShowItemNotice(change->title, change->text, change->name1, change->icon1, change->sub1, change->name2,
                       change->icon2, change->sub2);
        break;
    case DialogPanelKind::Exchange:
        ShowExchange(change->title, change->text, change->min, change->max, change->value, change->name1,
                     change->name2, change->icon1, change->icon2, change->sub1, change->sub2);
        break;
    case DialogPanelKind::ToggleConfirm:
        ShowToggleConfirm(change->title, change->text, change->name1, change->sub1);
        break;
    case DialogPanelKind::Input:
        ShowInput(change->title, change->text, change->characterLimit, change->hint, change->note);
        break;
    }
    // A press on the message panel leaves the busy mask up across the close; the dialog the
    // prompts open next takes it down, or the new panel would sit under it and take no tap.
    HideBusyMask();
}

String* DialogWindow::GetWindowName()
{
    return String::NewUtf8("UI001Dialog");
}

// Finds the widgets from the top down, since each search starts at an element found just before.
// It then records the layout's own positions and body width, which later methods move away from
// and return to. It has to run before a dialog changes them, or the changed values would be taken
// as the home ones.
void DialogWindow::InitWidgets()
{
    GameObject* root = get_gameObject();
    FindObject(messageRoot, root, "MessagePanel");
    Find(messageTitle, messageRoot, "Title");
    Find(messageBody, messageRoot, "Body");
    FindObject(busyMask, root, "BusyMask");
    FindObject(buttonRow, messageRoot, "Buttons");
    FindObject(middleButton, buttonRow, "MiddleButton");
    Find(middleLabel, middleButton, "Label");
    // Only the label is kept for the right button, as no method here hides or moves the button
    // itself.
    if (GameObject* right = FindNamedObject(buttonRow, String::NewUtf8("RightButton")))
        Find(rightLabel, right, "Label");
    FindObject(sliderRoot, root, "SliderPanel");
    Find(sliderTitle, sliderRoot, "Title");
    Find(sliderLabel, sliderRoot, "Value");
    Find(slider, sliderRoot, "Slider");
    Find(sliderConfirmLabel, sliderRoot, "ConfirmLabel");
    FindObject(itemNoticeRoot, root, "ItemNoticePanel");
    Find(itemNoticeTitle, itemNoticeRoot, "Title");
    Find(itemNoticeBody, itemNoticeRoot, "Body");
    // Arrays that already exist are kept. Their lengths may then differ from each other, which is
    // why the loop below checks each one separately.
    if (itemBlocks == nullptr)
        itemBlocks = System::ArrayOf<GameObject*>::New(2);
    if (itemNames == nullptr)
        itemNames = System::ArrayOf<Text*>::New(itemBlocks->GetLength());
    if (itemIcons == nullptr)
        itemIcons = System::ArrayOf<NuvraEngine::UI::Image*>::New(itemBlocks->GetLength());
    if (itemSubs == nullptr)
        itemSubs = System::ArrayOf<Text*>::New(itemBlocks->GetLength());
    for (int32_t i = 0; i < itemBlocks->GetLength(); ++i)
    {
        // The blocks are named Item0 and Item1 here, while the exchange panel below names its two
        // Item1 and Item2.
        const std::string block = "Item" + std::to_string(i);
        FindObject(itemBlocks->At(i), itemNoticeRoot, block.c_str());
        if (i < itemNames->GetLength())
            Find(itemNames->At(i), itemBlocks->At(i), "Name");
        if (i < itemIcons->GetLength())
            Find(itemIcons->At(i), itemBlocks->At(i), "Icon");
        if (i < itemSubs->GetLength())
            Find(itemSubs->At(i), itemBlocks->At(i), "Sub");
    }
    FindObject(itemNoticeMiddleButton, itemNoticeRoot, "MiddleButton");
    Find(itemNoticeMiddleLabel, itemNoticeMiddleButton, "Label");
    if (GameObject* right = FindNamedObject(itemNoticeRoot, String::NewUtf8("RightButton")))
        Find(itemNoticeRightLabel, right, "Label");
    FindObject(exchangeRoot, root, "ExchangePanel");
    Find(exchangeTitle, exchangeRoot, "Title");
    Find(exchangeLabel, exchangeRoot, "Value");
    Find(exchangeSlider, exchangeRoot, "Slider");
    FindObject(exchangeBlock1, exchangeRoot, "Item1");
    Find(exchangeName1, exchangeBlock1, "Name");
    Find(exchangeImage1, exchangeBlock1, "Icon");
    Find(exchangeSub1, exchangeBlock1, "Sub");
    FindObject(exchangeBlock2, exchangeRoot, "Item2");
    Find(exchangeName2, exchangeBlock2, "Name");
    Find(exchangeImage2, exchangeBlock2, "Icon");
    Find(exchangeSub2, exchangeBlock2, "Sub");
    Find(exchangeConfirmLabel, exchangeRoot, "ConfirmLabel");
    FindObject(toggleRoot, root, "TogglePanel");
    Find(toggleTitle, toggleRoot, "Title");
    Find(toggleBody, toggleRoot, "Body");
    FindObject(toggleItemBlock, toggleRoot, "Item");
    Find(toggleItemName, toggleItemBlock, "Name");
    Find(toggleItemSub, toggleItemBlock, "Sub");
    Find(toggleCheck, toggleRoot, "Check");
    Find(toggleCheckLabel, toggleRoot, "CheckLabel");
    FindObject(toggleMiddleButton, toggleRoot, "MiddleButton");
    Find(toggleMiddleLabel, toggleMiddleButton, "Label");
    if (GameObject* right = FindNamedObject(toggleRoot, String::NewUtf8("RightButton")))
        Find(toggleRightLabel, right, "Label");
    FindObject(inputRoot, root, "InputPanel");
    Find(inputTitle, inputRoot, "Title");
    Find(inputField, inputRoot, "Input");
    Find(inputHint, inputRoot, "Hint");
    Find(inputNote, inputRoot, "Note");
    Find(inputConfirmLabel, inputRoot, "ConfirmLabel");

    if (Alive(buttonRow))
        rowHome = buttonRow->get_transform()->get_localPosition();
    // The row starts at its home place, the one for three buttons; SetButtonLayout shifts it for
    // two.
    rowPosition = rowHome;
    // Kept because ShowMessage may fit the body's width to its text; ResetPanels puts this width
    // back.
    if (Alive(messageBody))
        bodyWidth = messageBody->get_rectTransform()->get_sizeDelta().x;
    GameObject* first = itemBlocks->GetLength() > 0 ? itemBlocks->At(0) : nullptr;
    GameObject* second = itemBlocks->GetLength() > 1 ? itemBlocks->At(1) : nullptr;
    // The midpoint of the two blocks, where the first one goes when it is shown alone. Blocks at x
    // -120 and 120 give 0, and blocks at 0 and 200 give 100.
    if (Alive(first) && Alive(second))
        itemCentre = (first->get_transform()->get_localPosition() + second->get_transform()->get_localPosition()) * 0.5f;
    if (Alive(first))
        itemHome = first->get_transform()->get_localPosition();
    if (Alive(exchangeBlock1) && Alive(exchangeBlock2))
        exchangeCentre = (exchangeBlock1->get_transform()->get_localPosition() +
                          exchangeBlock2->get_transform()->get_localPosition()) *
                         0.5f;
    if (Alive(exchangeBlock1))
        exchangeHome = exchangeBlock1->get_transform()->get_localPosition();
    if (toggleRecords == nullptr)
        toggleRecords = NewRecords(3);
    SetInputText(TextUtil::GetEmptyText());
    hintText = noteText = TextUtil::GetEmptyText();
    SetText(inputConfirmLabel, TextUtil::GetText(kDefaultLabel2));
    if (inputRecords == nullptr)
        inputRecords = NewRecords(2);
    closeRequested = false;
}

// GetRecord does not create records, so every array is made and filled here. Records that are
// already set survive.
void DialogWindow::OnInit()
{
    if (toggleRecords == nullptr)
        toggleRecords = NewRecords(3);
    if (inputRecords == nullptr)
        inputRecords = NewRecords(2);
    for (auto* records : {messageRecords, sliderRecords, itemNoticeRecords, exchangeRecords, toggleRecords, inputRecords})
        FillRecords(records);
}

void DialogWindow::OnVisible(bool visible)
{
    // The toggle's caption is the same for every dialog, so it is written once, when the window
    // first becomes visible. A call with false leaves the first show pending.
    if (!visible || !firstShowPending)
        return;
    firstShowPending = false;
    SetText(toggleCheckLabel, TextUtil::GetText(kToggleLabelText));
}

System::ArrayOf<DialogButtonRecord*>* DialogWindow::RecordsOf(int32_t panel) const
{
    switch (panel)
    {
    case kMessagePanel:
        return messageRecords;
    case kSliderPanel:
        return sliderRecords;
    case kItemNoticePanel:
        return itemNoticeRecords;
    case kExchangePanel:
        return exchangeRecords;
    case kToggleConfirmPanel:
        return toggleRecords;
    case kInputPanel:
        return inputRecords;
    default:
        return nullptr;
    }
}

// Answers null for an unknown panel, a bad index or an empty slot. The index comes from the
// layout's listeners, so the presses have to cope with all three.
DialogButtonRecord* DialogWindow::GetRecord(int32_t panel, int32_t index) const
{
    System::ArrayOf<DialogButtonRecord*>* records = RecordsOf(panel);
    if (records == nullptr || index < 0 || index >= records->GetLength())
        return nullptr;
    return records->At(index);
}

// The common setter of the message, item notice and toggle confirm panels, which each have a left,
// middle and right button. The slider, exchange and input panels have setters of their own. An
// index outside 0 to 2 changes nothing.
void DialogWindow::SetLabelledButton(int32_t panel, int32_t index, DialogCallback* callback, int32_t value,
                                     String* label)
{
    if (index < 0 || index > 2)
        return;
    // The constructor does not make this array, and a button may be set before OnInit or
    // InitWidgets has run.
    if (panel == kToggleConfirmPanel && toggleRecords == nullptr)
        toggleRecords = NewRecords(3);
    DialogButtonRecord* record = RecordAt(RecordsOf(panel), index);
    if (record == nullptr)
        return;
    record->value = value;
    record->callback = callback;
    const bool toggle = panel == kToggleConfirmPanel;
    const bool notice = panel == kItemNoticePanel;
    // Button 0 ends here with its record stored; a label given for it is ignored.
    if (index == 1)
    {
        String* shown = Empty(label) ? TextUtil::GetText(kDefaultLabel1) : label;
        // Only the message panel's labels are remembered, because GetButtonLabel answers for that
        // panel alone.
        if (panel == kMessagePanel)
            label1 = shown;
        SetText(toggle ? toggleMiddleLabel : notice ? itemNoticeMiddleLabel : middleLabel, shown);
        // Setting the middle button also shows it, whatever an earlier two-button layout did.
        SetShown(toggle ? toggleMiddleButton : notice ? itemNoticeMiddleButton : middleButton, true);
        if (panel == kMessagePanel)
            middleShown = true;
    }
    else if (index == 2)
    {
        // An empty label means the default one, so the right button does not keep the label of an
        // earlier dialog.
        String* shown = Empty(label) ? TextUtil::GetText(kDefaultLabel2) : label;
        if (panel == kMessagePanel)
            label2 = shown;
        SetText(toggle ? toggleRightLabel : notice ? itemNoticeRightLabel : rightLabel, shown);
    }
}

void DialogWindow::SetMessageButton(int32_t index, DialogCallback* callback, int32_t value, String* label)
{
    SetLabelledButton(kMessagePanel, index, callback, value, label);
}

// Picks the middle button of one panel, with the toggle panel winning if both flags are set. Only
// the message panel has a movable button row; for the other two the call just shows or hides the
// middle button.
void DialogWindow::SetButtonLayout(bool twoButtons, bool itemNoticePanel, bool toggleConfirmPanel)
{
    GameObject* middle = toggleConfirmPanel ? toggleMiddleButton : itemNoticePanel ? itemNoticeMiddleButton : middleButton;
    SetShown(middle, !twoButtons);
    if (!toggleConfirmPanel && !itemNoticePanel)
        middleShown = !twoButtons;
    // With two buttons the row is centred at x 0 and keeps its height: a home of (40, -150, 0)
    // becomes (0, -150, 0). With three it returns home.
    rowPosition = twoButtons ? NuvraEngine::Vector3{0.0f, rowHome.y, rowHome.z} : rowHome;
    if (!toggleConfirmPanel && !itemNoticePanel && Alive(buttonRow))
        buttonRow->get_transform()->set_localPosition(rowPosition);
}

void DialogWindow::SetTimeoutButton(int32_t index)
{
    // An index outside 0 to 3 keeps the earlier choice. For 3, Update presses button 2, the last
    // one there is.
    if (index >= 0 && index <= 3)
        timeoutIndex = index;
}

void DialogWindow::ShowMessage(String* newTitle, String* body, int32_t newAlignment, String* format, int32_t minutes,
                               int32_t seconds)
{
    // Without a title nothing is shown and the current panel stays, but the buttons set just
    // before keep their new records.
    if (Empty(newTitle))
        return;
    title = PromptText::Plain(newTitle);
    text = PromptText::Plain(body);
    alignment = newAlignment;
    SetText(messageTitle, title);
    SetText(messageBody, text);
    if (Alive(messageBody))
    {
        messageBody->set_alignment(newAlignment);
        // The box is fitted to the text, so a left-aligned body sits as a block: a preferred width
        // of 310 gives 314. The text has to be set first, since the preferred width depends on it.
        if (newAlignment == kMiddleLeft)
        {
            NuvraEngine::RectTransform* rect = messageBody->get_rectTransform();
            const NuvraEngine::Vector2 size = rect->get_sizeDelta();
            rect->set_sizeDelta(NuvraEngine::Vector2{messageBody->get_preferredWidth() + 4.0f, size.y});
        }
    }
    // Both numbers zero means no countdown. A positive one sets a new end; if neither is positive,
    // the countdown runs against the end stored earlier.
    if (minutes != 0 || seconds != 0)
    {
        countdownRunning = true;
        if (Alive(countdownLabel))
            countdownLabel->get_gameObject()->SetActive(true);
        // An empty format keeps the one already stored, for instance by SetCountdownFormat.
        if (!Empty(format))
            countdownFormat = format;
        if (minutes > 0 || seconds > 0)
            countdownEnd = DataMgr::get_Instance()->GetServerNow().AddSeconds(60.0 * minutes + seconds);
    }
    else
    {
        if (Alive(countdownLabel))
            countdownLabel->get_gameObject()->SetActive(false);
        countdownRunning = false;
    }
    // Cancels a close that a press or RequestClose asked for earlier, so the next Update does not
    // hide the new dialog.
    closeRequested = false;
    ShowPanel(kMessagePanel);
}

// Hands the callback this window's game object and the number. A missing record or callback is no
// error: the press then only closes the dialog.
void DialogWindow::Invoke(DialogButtonRecord* record, int32_t value)
{
    if (record != nullptr && record->callback != nullptr)
        record->callback->Invoke(static_cast<System::Object*>(get_gameObject()), value);
}

void DialogWindow::PressMessageButton(int32_t index)
{
    // Set before the action runs. If the action opens another dialog, its show method clears the
    // flag again; set afterwards, it would close that new dialog in the next Update.
    closeRequested = true;
    // The mask goes up before the action runs: an action that opens the next dialog through the
    // prompts takes it down again, so that dialog is not left under it.
    busyShown = true;
    SetShown(busyMask, true);
    DialogButtonRecord* record = GetRecord(kMessagePanel, index);
    Invoke(record, record != nullptr ? record->value : -1);
}

void DialogWindow::HideBusyMask()
{
    busyShown = false;
    SetShown(busyMask, false);
}

// Button 0 and button 1, the one with a label, are the only two; other indices are ignored. The
// stored value is a filler, since PressSliderButton passes the slider's number.
void DialogWindow::SetSliderButton(int32_t index, DialogCallback* callback, String* label)
{
    DialogButtonRecord* record = index == 0 || index == 1 ? RecordAt(sliderRecords, index) : nullptr;
    if (record == nullptr)
        return;
    record->value = -1;
    record->callback = callback;
    if (index == 1)
        SetText(sliderConfirmLabel, Empty(label) ? TextUtil::GetText(kDefaultLabel2) : label);
}

void DialogWindow::ShowSlider(String* newTitle, String* valueFormat, int32_t min, int32_t max, int32_t value)
{
    // Unlike the message panel, an empty title does not stop this one: the earlier title and
    // format stay and the panel is shown with the new range.
    if (!Empty(newTitle))
    {
        sliderTitleText = PromptText::Plain(newTitle);
        sliderFormat = valueFormat;
        if (Empty(valueFormat))
        {
            sliderTitleText = DefaultSliderTitle();
            sliderFormat = DefaultSliderFormat();
        }
        SetText(sliderTitle, sliderTitleText);
    }
    sliderMin = min;
    // The maximum is raised to the minimum at least, because std::clamp needs an ordered range.
    // Minimum 5, maximum 3 and value 9 give the range 5 to 5 and the value 5.
    sliderMax = std::max(min, max);
    sliderValue = std::clamp(value, sliderMin, sliderMax);
    if (Alive(slider))
    {
        // The range goes in before the value, so the value is not measured against the range of an
        // earlier dialog.
        slider->set_minValue(static_cast<float>(sliderMin));
        slider->set_maxValue(static_cast<float>(sliderMax));
        slider->set_value(static_cast<float>(sliderValue));
    }
    UpdateSliderLabel();
    closeRequested = false;
    ShowPanel(kSliderPanel);
}

void DialogWindow::StepSlider(bool up)
{
    // Computed in 64 bits, so a step at the largest or smallest int cannot overflow before the
    // clamp. In a range of 1 to 10, a step up at 10 stays at 10.
    const int64_t next = static_cast<int64_t>(sliderValue) + (up ? 1 : -1);
    sliderValue = static_cast<int32_t>(std::clamp<int64_t>(next, sliderMin, sliderMax));
    if (Alive(slider))
        slider->set_value(static_cast<float>(sliderValue));
    UpdateSliderLabel();
}

void DialogWindow::UpdateSliderLabel()
{
    String* format = sliderFormat != nullptr ? sliderFormat : DefaultSliderFormat();
    // The number is boxed as a float, so a number format in the text is applied to a float, not to
    // an integer.
    sliderLabelText = TextUtil::FormatOrKeep(format, {Runtime::Box(static_cast<float>(sliderValue))});
    SetText(sliderLabel, sliderLabelText);
}

void DialogWindow::PressSliderButton(int32_t index)
{
    closeRequested = true;
    // Both buttons pass the current number; the callbacks, not the value, tell which one was
    // pressed.
    Invoke(GetRecord(kSliderPanel, index), sliderValue);
}

void DialogWindow::SetItemNoticeButton(int32_t index, DialogCallback* callback, int32_t value, String* label)
{
    SetLabelledButton(kItemNoticePanel, index, callback, value, label);
}

void DialogWindow::ShowItemNotice(String* newTitle, String* body, String* name1, NuvraEngine::Sprite* icon1,
                                  String* sub1, String* name2, NuvraEngine::Sprite* icon2, String* sub2)
{
    if (Empty(newTitle))
        return;
    secondaryTitle = PromptText::Plain(newTitle);
    SetText(itemNoticeTitle, secondaryTitle);
    // An empty body, name or sub text and a missing sprite leave their widget as it was; only the
    // title is required.
    if (!Empty(body))
        SetText(itemNoticeBody, PromptText::Plain(body));
    String* names[] = {name1, name2};
    String* subs[] = {sub1, sub2};
    NuvraEngine::Sprite* icons[] = {icon1, icon2};
    for (int32_t i = 0; i < 2; ++i)
    {
        if (!Empty(names[i]) && itemNames != nullptr && i < itemNames->GetLength())
            SetText(itemNames->At(i), PromptText::Plain(names[i]));
        if (!Empty(subs[i]) && itemSubs != nullptr && i < itemSubs->GetLength())
            SetText(itemSubs->At(i), PromptText::Plain(subs[i]));
        if (Alive(icons[i]) && itemIcons != nullptr && i < itemIcons->GetLength() && Alive(itemIcons->At(i)))
            itemIcons->At(i)->set_overrideSprite(icons[i]);
    }
    // The second icon alone decides whether the second block appears; a name2 without an icon2 is
    // written to a hidden block.
    secondItemShown = Alive(icon2);
    GameObject* first = itemBlocks != nullptr && itemBlocks->GetLength() > 0 ? itemBlocks->At(0) : nullptr;
    GameObject* second = itemBlocks != nullptr && itemBlocks->GetLength() > 1 ? itemBlocks->At(1) : nullptr;
    SetShown(second, secondItemShown);
    // A single item stands at the midpoint of the two places, a pair at the layout's own.
    firstItemPosition = secondItemShown ? itemHome : itemCentre;
    if (Alive(first))
        first->get_transform()->set_localPosition(firstItemPosition);
    closeRequested = false;
    ShowPanel(kItemNoticePanel);
}

void DialogWindow::PressItemNoticeButton(int32_t index)
{
    closeRequested = true;
    DialogButtonRecord* record = GetRecord(kItemNoticePanel, index);
    Invoke(record, record != nullptr ? record->value : -1);
}

// Indices 0 and 1 are real buttons, and only 1 has a label. Index 2 holds the callback that runs
// when the value changes, which no button needs to press.
void DialogWindow::SetExchangeButton(int32_t index, DialogCallback* callback, String* label)
{
    DialogButtonRecord* record = index >= 0 && index <= 2 ? RecordAt(exchangeRecords, index) : nullptr;
    if (record == nullptr)
        return;
    record->value = -1;
    record->callback = callback;
    if (index == 1)
        SetText(exchangeConfirmLabel, Empty(label) ? TextUtil::GetText(kDefaultLabel2) : label);
}

void DialogWindow::ShowExchange(String* newTitle, String* valueFormat, int32_t min, int32_t max, int32_t value,
                                String* name1, String* name2, NuvraEngine::Sprite* image1, NuvraEngine::Sprite* image2,
                                String* sub1, String* sub2)
{
    // An empty title is accepted here: the earlier heading stays and the panel is still shown.
    if (!Empty(newTitle))
    {
        secondaryTitle = PromptText::Plain(newTitle);
        SetText(exchangeTitle, secondaryTitle);
    }
    // An empty format keeps the stored one. After ResetPanels there is none, and the label then
    // shows the bare number.
    if (!Empty(valueFormat))
        exchangeFormat = valueFormat;
    if (!Empty(name1))
        SetText(exchangeName1, PromptText::Plain(name1));
    if (!Empty(name2))
        SetText(exchangeName2, PromptText::Plain(name2));
    SetExchangeSubTexts(sub1, sub2);
    if (Alive(image1) && Alive(exchangeImage1))
        exchangeImage1->set_overrideSprite(image1);
    if (Alive(image2) && Alive(exchangeImage2))
        exchangeImage2->set_overrideSprite(image2);
    exchangeMin = min;
    // The same guard as for the slider panel: the range is kept in order before the value is
    // clamped into it.
    exchangeMax = std::max(min, max);
    exchangeValue = std::clamp(value, exchangeMin, exchangeMax);
    if (Alive(exchangeSlider))
    {
        exchangeSlider->set_minValue(static_cast<float>(exchangeMin));
        exchangeSlider->set_maxValue(static_cast<float>(exchangeMax));
        exchangeSlider->set_value(static_cast<float>(exchangeValue));
    }
    // Filling the panel is not a change by the player, so the value callback is not run here.
    UpdateExchangeLabel(false);
    // As in the item notice, the second picture decides between one centred item and two items
    // side by side.
    secondItemShown = Alive(image2);
    SetShown(exchangeBlock2, secondItemShown);
    firstItemPosition = secondItemShown ? exchangeHome : exchangeCentre;
    if (Alive(exchangeBlock1))
        exchangeBlock1->get_transform()->set_localPosition(firstItemPosition);
    closeRequested = false;
    ShowPanel(kExchangePanel);
}

// Touches nothing but the two sub texts, so they can be replaced while the panel is open without
// setting its range and value again. An empty text keeps the old one.
void DialogWindow::SetExchangeSubTexts(String* sub1, String* sub2)
{
    if (!Empty(sub1))
        SetText(exchangeSub1, PromptText::Plain(sub1));
    if (!Empty(sub2))
        SetText(exchangeSub2, PromptText::Plain(sub2));
}

void DialogWindow::StepExchangeSlider(bool up)
{
    const int64_t next = static_cast<int64_t>(exchangeValue) + (up ? 1 : -1);
    exchangeValue = static_cast<int32_t>(std::clamp<int64_t>(next, exchangeMin, exchangeMax));
    if (Alive(exchangeSlider))
        exchangeSlider->set_value(static_cast<float>(exchangeValue));
    // The callback runs for each step, even one stopped at an end: at a maximum of 10, a step up
    // calls it with 10 again.
    UpdateExchangeLabel(true);
}

void DialogWindow::UpdateExchangeLabel(bool notify)
{
    String* format = exchangeFormat != nullptr ? exchangeFormat : DefaultSliderFormat();
    exchangeLabelText = TextUtil::FormatOrKeep(format, {Runtime::Box(static_cast<float>(exchangeValue))});
    SetText(exchangeLabel, exchangeLabelText);
    // Slot 2 holds the value-changed callback, so this hands it the new number through the usual
    // press path.
    if (notify)
        PressExchangeButton(2);
}

void DialogWindow::PressExchangeButton(int32_t index)
{
    // Only the two real buttons close the dialog; a value change through index 2 must leave it
    // open.
    if (index == 0 || index == 1)
        closeRequested = true;
    Invoke(GetRecord(kExchangePanel, index), exchangeValue);
}

void DialogWindow::SetToggleConfirmButton(int32_t index, DialogCallback* callback, int32_t value, String* label)
{
    SetLabelledButton(kToggleConfirmPanel, index, callback, value, label);
}

void DialogWindow::ShowToggleConfirm(String* newTitle, String* body, String* itemName, String* itemSub)
{
    if (Empty(newTitle))
        return;
    secondaryTitle = PromptText::Plain(newTitle);
    SetText(toggleTitle, secondaryTitle);
    if (!Empty(body))
        SetText(toggleBody, PromptText::Plain(body));
    if (!Empty(itemName))
        SetText(toggleItemName, PromptText::Plain(itemName));
    if (!Empty(itemSub))
        SetText(toggleItemSub, PromptText::Plain(itemSub));
    // The item block depends on the sub text alone: with a name but no sub text it stays hidden.
    SetShown(toggleItemBlock, !Empty(itemSub));
    // Each dialog starts unticked, so a tick from the one before does not carry over into the
    // value of the next confirm.
    SetToggleChecked(false);
    closeRequested = false;
    ShowPanel(kToggleConfirmPanel);
}

void DialogWindow::SetToggleChecked(bool on)
{
    toggleOn = on;
    if (Alive(toggleCheck))
        toggleCheck->set_isOn(on);
}

// The live toggle is asked first, because the player ticks it there; the field is the fallback
// when the layout has no toggle.
bool DialogWindow::IsToggleChecked() const
{
    return Alive(toggleCheck) ? toggleCheck->get_isOn() : toggleOn;
}

void DialogWindow::PressToggleConfirmButton(int32_t index)
{
    closeRequested = true;
    DialogButtonRecord* record = GetRecord(kToggleConfirmPanel, index);
    if (record == nullptr)
        return;
    // The tick travels inside the number: buttons 1 and 2 add kToggleBonus when it is on, so a
    // record value of 3 arrives as 3 + kToggleBonus. Button 0 passes its value unchanged.
    // Callbacks have to split the sum again, so a record's own value should stay below the bonus.
    const int32_t value = record->value + (index >= 1 && IsToggleChecked() ? kToggleBonus : 0);
    Invoke(record, value);
}

void DialogWindow::SetInputButton(int32_t index, DialogInputCallback* callback, int32_t value, String* label)
{
    if (inputRecords == nullptr)
        inputRecords = NewRecords(2);
    DialogButtonRecord* record = index == 0 || index == 1 ? RecordAt(inputRecords, index) : nullptr;
    if (record == nullptr)
        return;
    record->value = value;
    // The input panel uses the record's second callback field, whose call also carries the entered
    // text.
    record->inputCallback = callback;
    if (index == 1)
        SetText(inputConfirmLabel, Empty(label) ? TextUtil::GetText(kDefaultLabel2) : label);
}

// Without a title the call does nothing, so the text, limit and hint of an open input panel
// survive it. Otherwise all of them are replaced, empty ones included, unlike in the item notice.
void DialogWindow::ShowInput(String* newTitle, String* initialText, int32_t limit, String* hint, String* note)
{
    if (Empty(newTitle))
        return;
    secondaryTitle = PromptText::Plain(newTitle);
    SetText(inputTitle, secondaryTitle);
    SetInputText(initialText);
    characterLimit = limit;
    if (Alive(inputField))
        inputField->set_characterLimit(limit);
    hintText = PromptText::Plain(hint);
    noteText = PromptText::Plain(note);
    SetText(inputHint, hintText);
    SetText(inputNote, noteText);
    closeRequested = false;
    ShowPanel(kInputPanel);
}

void DialogWindow::SetInputText(String* value)
{
    inputText = value;
    if (Alive(inputField))
        inputField->set_text(value);
}

// Reads the live field, since typing changes it and not inputText; the stored copy serves only
// when there is no field.
String* DialogWindow::GetInputText() const
{
    return Alive(inputField) ? inputField->get_text() : inputText;
}

void DialogWindow::PressInputButton(int32_t index)
{
    closeRequested = true;
    DialogButtonRecord* record = GetRecord(kInputPanel, index);
    // Without a callback the press only closes, as closeRequested is already set.
    if (record == nullptr || record->inputCallback == nullptr)
        return;
    String* entered = GetInputText();
    // An empty input is replaced by the hint, for either button: with the hint "Hero" and nothing
    // typed, the callback gets "Hero". It never gets a null hint, as the empty text stands in for
    // that.
    if (Empty(entered))
        entered = hintText != nullptr ? hintText : TextUtil::GetEmptyText();
    record->inputCallback->Invoke(static_cast<System::Object*>(get_gameObject()), record->value, entered);
}

// Shows one root and hides the other five. The roots have to stand in the order of the panel
// numbers, the message panel first as 1, because i + 1 is compared with the number.
void DialogWindow::ShowPanel(int32_t number)
{
    shownPanel = number;
    GameObject* roots[] = {messageRoot, sliderRoot, itemNoticeRoot, exchangeRoot, toggleRoot, inputRoot};
    for (int32_t i = 0; i < 6; ++i)
        SetShown(roots[i], i + 1 == number);
    UIMgr* ui = UIMgr::get_Instance();
    // A dialog opened from a button's callback finds the window still visible; then only the panel
    // changes and the window is not shown a second time.
    if (Alive(ui) && !ui->IsWindowVisible(kWindowId))
        ui->ShowWindow(kWindowId, System::ArrayOf<int32_t>::New(0));
}

// Only sets the flag; Update does the closing. A dialog shown before that Update clears the flag
// and stays open.
void DialogWindow::RequestClose()
{
    closeRequested = true;
}

void DialogWindow::StartCountdown(int32_t minutes, int32_t seconds)
{
    countdownRunning = true;
    countdownEnd = DataMgr::get_Instance()->GetServerNow().AddSeconds(60.0 * minutes + seconds);
}

// Also drops the format and the timeout button, so the next countdown starts with button 0 and a
// bare clock unless it sets its own.
void DialogWindow::StopCountdown()
{
    countdownRunning = false;
    countdownFormat = nullptr;
    timeoutIndex = 0;
}

void DialogWindow::SetCountdownFormat(String* format)
{
    countdownFormat = format;
}

void DialogWindow::Update()
{
    // The countdown is handled before the close, so a timeout that fires here also closes the
    // window in the same call, unless its callback opened another dialog.
    if (countdownRunning)
    {
        const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
        // Ticks are 100 nanoseconds, so 10000000 make a second. The division drops the fraction
        // and max stops the clock at zero: 1259999999 ticks left are 125 seconds, shown as 02:05.
        const int64_t remaining = std::max<int64_t>(0, (countdownEnd.GetTicks() - now.GetTicks()) / 10000000);
        char clock[32];
        std::snprintf(clock, sizeof clock, "%02d:%02d", static_cast<int>((remaining / 60) % 60),
                      static_cast<int>(remaining % 60));
        countdownText = String::NewUtf8(clock);
        // The clock text becomes argument 0 of the format; without a format it is shown alone.
        if (!Empty(countdownFormat))
            countdownText = TextUtil::FormatOrKeep(countdownFormat, {countdownText});
        SetText(countdownLabel, countdownText);
        // Compares the exact times, not the rounded seconds, so 00:00 can stand for up to a second
        // before the press. The timeout goes through the same path as a tap, with the same
        // callback and value.
        if (countdownEnd < now)
            PressMessageButton(std::min(timeoutIndex, 2));
    }
    if (closeRequested)
        CloseNow();
}

// Clears what the last dialog left behind, above all its callbacks, which would otherwise stay
// referenced and could run for a button the next dialog does not set. Run by CloseNow, not between
// two dialogs that follow each other without a close.
void DialogWindow::ResetPanels()
{
    ResetRecords(messageRecords);
    if (Alive(messageBody))
    {
        NuvraEngine::RectTransform* rect = messageBody->get_rectTransform();
        // Only the width goes back to the layout's; the height is kept as it is now.
        rect->set_sizeDelta(NuvraEngine::Vector2{bodyWidth, rect->get_sizeDelta().y});
    }
    label1 = TextUtil::GetText(kDefaultLabel1);
    label2 = TextUtil::GetText(kDefaultLabel2);
    SetText(middleLabel, label1);
    SetText(rightLabel, label2);
    if (countdownRunning)
        StopCountdown();
    ResetRecords(sliderRecords);
    // Without a stored format the slider's label falls back to the bare number.
    sliderFormat = nullptr;
    ResetRecords(itemNoticeRecords);
    ResetRecords(exchangeRecords);
    exchangeFormat = nullptr;
    ResetRecords(toggleRecords);
    SetInputText(TextUtil::GetEmptyText());
    characterLimit = 0;
    if (Alive(inputField))
        inputField->set_characterLimit(0);
    hintText = noteText = TextUtil::GetEmptyText();
    SetText(inputHint, hintText);
    SetText(inputNote, noteText);
    ResetRecords(inputRecords);
}

void DialogWindow::CloseNow()
{
    ResetPanels();
    // Cleared here, or Update would reset the panels and hide the window again in each frame that
    // follows.
    closeRequested = false;
    shownPanel = kNoPanel;
    UIMgr* ui = UIMgr::get_Instance();
    if (Alive(ui))
        ui->HideWindow(kWindowId, true);
}

void DialogWindow::HideExtraElement()
{
    extraShown = false;
    SetShown(extraElement, false);
}

// Like the value and label getters, this reads the message panel, whichever panel is shown.
// OnGameEvent uses it to keep the callback when only the confirm value changes.
DialogCallback* DialogWindow::GetButtonCallback(int32_t index) const
{
    DialogButtonRecord* record = GetRecord(kMessagePanel, index);
    return record != nullptr ? record->callback : nullptr;
}

int32_t DialogWindow::GetButtonValue(int32_t index) const
{
    DialogButtonRecord* record = GetRecord(kMessagePanel, index);
    return record != nullptr ? record->value : -1;
}

// Button 0 has no label, so it answers null, as does an index out of range.
String* DialogWindow::GetButtonLabel(int32_t index) const
{
    return index == 1 ? label1 : index == 2 ? label2 : nullptr;
}

// Makes the fields and handlers known to the runtime by name. The names are what layouts and
// listeners refer to, so a renamed member should keep its string, and a new button handler has to
// be added here before a layout can call it.
void DialogWindow::RegisterClass(Runtime::ClassBuilder<DialogWindow>& builder)
{
    builder.Field("messageRoot", &DialogWindow::messageRoot);
    builder.Field("messageTitle", &DialogWindow::messageTitle);
    builder.Field("messageBody", &DialogWindow::messageBody);
    builder.Field("busyMask", &DialogWindow::busyMask);
    builder.Field("buttonRow", &DialogWindow::buttonRow);
    builder.Field("middleButton", &DialogWindow::middleButton);
    builder.Field("middleLabel", &DialogWindow::middleLabel);
    builder.Field("rightLabel", &DialogWindow::rightLabel);
    builder.Field("countdownLabel", &DialogWindow::countdownLabel);
    builder.Field("sliderRoot", &DialogWindow::sliderRoot);
    builder.Field("sliderTitle", &DialogWindow::sliderTitle);
    builder.Field("sliderLabel", &DialogWindow::sliderLabel);
    builder.Field("slider", &DialogWindow::slider);
    builder.Field("sliderConfirmLabel", &DialogWindow::sliderConfirmLabel);
    builder.Field("itemNoticeRoot", &DialogWindow::itemNoticeRoot);
    builder.Field("itemNoticeTitle", &DialogWindow::itemNoticeTitle);
    builder.Field("itemNoticeBody", &DialogWindow::itemNoticeBody);
    builder.Field("itemBlocks", &DialogWindow::itemBlocks);
    builder.Field("itemNames", &DialogWindow::itemNames);
    builder.Field("itemIcons", &DialogWindow::itemIcons);
    builder.Field("itemSubs", &DialogWindow::itemSubs);
    builder.Field("itemNoticeRightLabel", &DialogWindow::itemNoticeRightLabel);
    builder.Field("itemNoticeMiddleButton", &DialogWindow::itemNoticeMiddleButton);
    builder.Field("itemNoticeMiddleLabel", &DialogWindow::itemNoticeMiddleLabel);
    builder.Field("exchangeRoot", &DialogWindow::exchangeRoot);
    builder.Field("exchangeTitle", &DialogWindow::exchangeTitle);
    builder.Field("exchangeLabel", &DialogWindow::exchangeLabel);
    builder.Field("exchangeSlider", &DialogWindow::exchangeSlider);
    builder.Field("exchangeBlock1", &DialogWindow::exchangeBlock1);
    builder.Field("exchangeName1", &DialogWindow::exchangeName1);
    builder.Field("exchangeImage1", &DialogWindow::exchangeImage1);
    builder.Field("exchangeSub1", &DialogWindow::exchangeSub1);
    builder.Field("exchangeBlock2", &DialogWindow::exchangeBlock2);
    builder.Field("exchangeName2", &DialogWindow::exchangeName2);
    builder.Field("exchangeImage2", &DialogWindow::exchangeImage2);
    builder.Field("exchangeSub2", &DialogWindow::exchangeSub2);
    builder.Field("exchangeConfirmLabel", &DialogWindow::exchangeConfirmLabel);
    builder.Field("toggleRoot", &DialogWindow::toggleRoot);
    builder.Field("toggleTitle", &DialogWindow::toggleTitle);
    builder.Field("toggleBody", &DialogWindow::toggleBody);
    builder.Field("toggleItemBlock", &DialogWindow::toggleItemBlock);
    builder.Field("toggleItemName", &DialogWindow::toggleItemName);
    builder.Field("toggleItemSub", &DialogWindow::toggleItemSub);
    builder.Field("toggleCheck", &DialogWindow::toggleCheck);
    builder.Field("toggleCheckLabel", &DialogWindow::toggleCheckLabel);
    builder.Field("toggleRightLabel", &DialogWindow::toggleRightLabel);
    builder.Field("toggleMiddleButton", &DialogWindow::toggleMiddleButton);
    builder.Field("toggleMiddleLabel", &DialogWindow::toggleMiddleLabel);
    builder.Field("inputRoot", &DialogWindow::inputRoot);
    builder.Field("inputTitle", &DialogWindow::inputTitle);
    builder.Field("inputField", &DialogWindow::inputField);
    builder.Field("inputHint", &DialogWindow::inputHint);
    builder.Field("inputNote", &DialogWindow::inputNote);
    builder.Field("inputConfirmLabel", &DialogWindow::inputConfirmLabel);
    builder.Field("messageRecords", &DialogWindow::messageRecords);
    builder.Field("sliderRecords", &DialogWindow::sliderRecords);
    builder.Field("itemNoticeRecords", &DialogWindow::itemNoticeRecords);
    builder.Field("exchangeRecords", &DialogWindow::exchangeRecords);
    builder.Field("toggleRecords", &DialogWindow::toggleRecords);
    builder.Field("inputRecords", &DialogWindow::inputRecords);
    builder.Field("label1", &DialogWindow::label1);
    builder.Field("label2", &DialogWindow::label2);
    builder.Field("middleShown", &DialogWindow::middleShown);
    builder.Field("bodyWidth", &DialogWindow::bodyWidth);
    builder.Field("title", &DialogWindow::title);
    builder.Field("text", &DialogWindow::text);
    builder.Field("alignment", &DialogWindow::alignment);
    builder.Field("busyShown", &DialogWindow::busyShown);
    builder.Field("shownPanel", &DialogWindow::shownPanel);
    builder.Field("countdownRunning", &DialogWindow::countdownRunning);
    builder.Field("countdownFormat", &DialogWindow::countdownFormat);
    builder.Field("countdownText", &DialogWindow::countdownText);
    builder.Field("timeoutIndex", &DialogWindow::timeoutIndex);
    builder.Field("closeRequested", &DialogWindow::closeRequested);
    builder.Field("firstShowPending", &DialogWindow::firstShowPending);
    builder.Field("sliderMin", &DialogWindow::sliderMin);
    builder.Field("sliderMax", &DialogWindow::sliderMax);
    builder.Field("sliderValue", &DialogWindow::sliderValue);
    builder.Field("sliderFormat", &DialogWindow::sliderFormat);
    builder.Field("sliderTitleText", &DialogWindow::sliderTitleText);
    builder.Field("sliderLabelText", &DialogWindow::sliderLabelText);
    builder.Field("secondaryTitle", &DialogWindow::secondaryTitle);
    builder.Field("toggleOn", &DialogWindow::toggleOn);
    builder.Field("secondItemShown", &DialogWindow::secondItemShown);
    builder.Field("exchangeMin", &DialogWindow::exchangeMin);
    builder.Field("exchangeMax", &DialogWindow::exchangeMax);
    builder.Field("exchangeValue", &DialogWindow::exchangeValue);
    builder.Field("exchangeFormat", &DialogWindow::exchangeFormat);
    builder.Field("exchangeLabelText", &DialogWindow::exchangeLabelText);
    builder.Field("inputText", &DialogWindow::inputText);
    builder.Field("hintText", &DialogWindow::hintText);
    builder.Field("noteText", &DialogWindow::noteText);
    builder.Field("characterLimit", &DialogWindow::characterLimit);
    builder.Field("extraElement", &DialogWindow::extraElement);
    builder.Field("extraShown", &DialogWindow::extraShown);
    builder.Method<&DialogWindow::Update>("Update");
    builder.Method<&DialogWindow::OnDestroy>("OnDestroy");
    // The panels' buttons call these from the listeners their layouts store (the index as the
    // argument; the slider steppers pass their direction).
    builder.Method<&DialogWindow::PressMessageButton>("PressMessageButton");
    builder.Method<&DialogWindow::PressSliderButton>("PressSliderButton");
    builder.Method<&DialogWindow::StepSlider>("StepSlider");
    builder.Method<&DialogWindow::StepExchangeSlider>("StepExchangeSlider");
    builder.Method<&DialogWindow::PressItemNoticeButton>("PressItemNoticeButton");
    builder.Method<&DialogWindow::PressExchangeButton>("PressExchangeButton");
    builder.Method<&DialogWindow::PressToggleConfirmButton>("PressToggleConfirmButton");
    builder.Method<&DialogWindow::PressInputButton>("PressInputButton");
}

void RegisterDialogWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work, so a call that comes back here during the registration returns at once.
    s_Registered = true;
    // The general UI classes come first, as DialogWindow is registered on top of WindowBase. The
    // record class precedes the window, whose fields hold arrays of it.
    RegisterGameUIClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<DialogInputCallback, System::MulticastDelegate>(game, "", "DialogInputCallback");
    Runtime::RegisterClass<DialogButtonRecord, System::Object>(game, "", "DialogButtonRecord");
    Runtime::RegisterClass<DialogWindow, WindowBase>(game, "", "DialogWindow");
}

// The one entry for the tip window, the dialog window and the prompt classes. The flag is set
// before the three calls, so a nested call does not start them over.
void RegisterPromptViewClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterTipWindowClasses();
    RegisterDialogWindowClasses();
    RegisterPromptClasses();
}
