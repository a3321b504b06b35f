// DialogWindow: window 1, the game's one modal dialog. It holds panels of which exactly one is
// shown at a time: 1 message (title, body, up to three buttons, an optional countdown that
// presses a button when it runs out), 2 slider (a value between a minimum and a maximum, two
// buttons that receive it), 3 item notice (one or two item blocks: the first centred when there
// is no second icon), 4 exchange (two item blocks, a slider whose steps call the value-changed
// callback, button record 2, without closing), 5 toggle confirm (a check box that adds 1000 to
// the value buttons 1 and 2 pass) and 6 input (a text input, a hint, a note, two buttons that
// receive the text).
//
// The prompt manager and the cost dialog reach the window through their dialog changes
// (PromptChanges.h): the window hears them from when it is made until it is destroyed and acts
// on them, in the order below, while the UI manager holds it under window 1.
// Callers set a panel's buttons (callback, value, label), then call its show operation, which
// fills the texts, picks the panel and shows window 1 through the UI manager. A show with an
// empty title does nothing (the exchange panel aside). A press calls its button's callback once
// and asks for the close; the next Update resets every panel's records (value -1, no callbacks)
// and labels, stops the countdown and hides window 1 (notifying). A callback that shows another
// panel while it runs keeps the dialog open. A message-panel press shows the busy mask, which
// stays until HideBusyMask: the dialogs the prompt manager opens (their change events) take it
// down once their panel is shown.
//
// Titles, bodies and notes may be free texts of the server or the tables: they are shown as
// plain text with the game's colour markup only (PromptText). A format text that does not
// format (countdown, slider value) is shown as written. Element references the layout leaves
// empty are looked up once by name (InitWidgets); a missing element is skipped, the window's own
// state (what the observers below read) is kept either way. Main thread.
// Block 5 of the game's features.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/ui/WindowBase.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/PromptChanges.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

namespace System
{
class String;
}

namespace NuvraEngine
{
class GameObject;
class RectTransform;
class Sprite;
}

namespace NuvraEngine::UI
{
class Image;
class InputField;
class Slider;
class Text;
class Toggle;
}

class DialogCallback;
class DialogInputCallback;

// One button of a dialog panel: its callback (or the input callback of the input panel) and
// the value it passes, -1 by default.
class DialogButtonRecord final : public System::Object
{
public:
    DialogCallback* callback = nullptr;
    DialogInputCallback* inputCallback = nullptr;
    int32_t value = -1;

    void Reset();
    static void RegisterClass(Runtime::ClassBuilder<DialogButtonRecord>& builder);
};

class DialogWindow final : public WindowBase, public IGameEventListener<DialogChange*>
{
public:
    static constexpr int32_t kWindowId = kDialogWindowId;
    static constexpr int32_t kButtonCount = 3;
    static constexpr uint32_t kDefaultLabel1 = PromptMgr::kDefaultDialogLabel1;
    static constexpr uint32_t kDefaultLabel2 = PromptMgr::kDefaultDialogLabel2;
    static constexpr uint32_t kToggleLabelText = 21322;
    static constexpr int32_t kToggleBonus = 1000;
    // Text anchors of the body (engine values).
    static constexpr int32_t kMiddleLeft = 3;
    enum Panel : int32_t
    {
        kNoPanel = 0,
        kMessagePanel = 1,
        kSliderPanel = 2,
        kItemNoticePanel = 3,
        kExchangePanel = 4,
        kToggleConfirmPanel = 5,
        kInputPanel = 6,
    };

    DialogWindow();
    // The dialog window the UI manager holds under window 1 while it is alive (null without a kept
    // UI manager).
    static DialogWindow* Registered();

    System::String* GetWindowName() override;
    void InitWidgets() override;
    void OnInit() override;
    void OnVisible(bool visible) override;
    void Update();
    // Leaves the prompts' dialog changes (joined when the window is made).
    void OnDestroy();
    // A dialog change of the prompts, acted on while the window is the registered one.
    void OnGameEvent(DialogChange* change) override;

    // Message panel. Index 0 to 2, others ignored; index 1 shows the middle button.
    void SetMessageButton(int32_t index, DialogCallback* callback, int32_t value, System::String* label);
    // Toggle confirm first, then item notice, else the message panel: three buttons put the row
    // at its home position with the middle button shown; two hide it and centre the row (x 0).
    void SetButtonLayout(bool twoButtons, bool itemNoticePanel, bool toggleConfirmPanel);
    // 0 to 3 stored, other values ignored.
    void SetTimeoutButton(int32_t index);
    void ShowMessage(System::String* title, System::String* body, int32_t alignment,
                     System::String* countdownFormat, int32_t minutes, int32_t seconds);
    void PressMessageButton(int32_t index);
    void HideBusyMask();

    // Slider panel (index 0 or 1).
    void SetSliderButton(int32_t index, DialogCallback* callback, System::String* label);
    void ShowSlider(System::String* title, System::String* valueFormat, int32_t min, int32_t max, int32_t value);
    void StepSlider(bool up);
    void UpdateSliderLabel();
    void PressSliderButton(int32_t index);

    // Item notice panel (index 0 to 2, as the message panel's).
    void SetItemNoticeButton(int32_t index, DialogCallback* callback, int32_t value, System::String* label);
    void ShowItemNotice(System::String* title, System::String* body, System::String* name1, NuvraEngine::Sprite* icon1,
                        System::String* sub1, System::String* name2, NuvraEngine::Sprite* icon2,
                        System::String* sub2);
    void PressItemNoticeButton(int32_t index);
    bool IsSecondItemShown() const { return secondItemShown; }
    NuvraEngine::Vector3 GetFirstItemPosition() const { return firstItemPosition; }

    // Exchange panel (index 0 to 2; record 2 is the value-changed callback).
    void SetExchangeButton(int32_t index, DialogCallback* callback, System::String* label);
    void ShowExchange(System::String* title, System::String* valueFormat, int32_t min, int32_t max, int32_t value,
                      System::String* name1, System::String* name2, NuvraEngine::Sprite* image1,
                      NuvraEngine::Sprite* image2, System::String* sub1, System::String* sub2);
    void SetExchangeSubTexts(System::String* sub1, System::String* sub2);
    void StepExchangeSlider(bool up);
    void UpdateExchangeLabel(bool notify);
    void PressExchangeButton(int32_t index);
    int32_t GetExchangeValue() const { return exchangeValue; }
    System::String* GetExchangeLabel() const { return exchangeLabelText; }

    // Toggle confirm panel (index 0 to 2).
    void SetToggleConfirmButton(int32_t index, DialogCallback* callback, int32_t value, System::String* label);
    void ShowToggleConfirm(System::String* title, System::String* body, System::String* itemName,
                           System::String* itemSub);
    void PressToggleConfirmButton(int32_t index);
    // The check box (what the player's tap sets).
    void SetToggleChecked(bool on);
    bool IsToggleChecked() const;

    // Input panel (index 0 or 1).
    void SetInputButton(int32_t index, DialogInputCallback* callback, int32_t value, System::String* label);
    void ShowInput(System::String* title, System::String* initialText, int32_t characterLimit, System::String* hint,
                   System::String* note);
    void PressInputButton(int32_t index);
    // The input's text (what the player types).
    void SetInputText(System::String* text);
    System::String* GetInputText() const;

    // Whole window.
    void ShowPanel(int32_t number);
    void RequestClose();
    bool get_IsClosing() const { return closeRequested; }
    void StartCountdown(int32_t minutes, int32_t seconds);
    void StopCountdown();
    void SetCountdownFormat(System::String* format);

    // Observers of the message panel (labels: null for button 0).
    DialogCallback* GetButtonCallback(int32_t index) const;
    int32_t GetButtonValue(int32_t index) const;
    System::String* GetButtonLabel(int32_t index) const;
    bool IsMiddleButtonShown() const { return middleShown; }
    System::String* GetTitle() const { return title; }
    System::String* GetText() const { return text; }
    int32_t GetAlignment() const { return alignment; }
    int32_t GetShownPanel() const { return shownPanel; }
    bool IsBusyMaskShown() const { return busyShown; }
    bool IsCountdownRunning() const { return countdownRunning; }
    int32_t GetTimeoutButton() const { return timeoutIndex; }
    // The countdown label's text as the last Update set it (null before).
    System::String* GetCountdownText() const { return countdownText; }
    float GetRowX() const { return rowPosition.x; }
    int32_t GetSliderValue() const { return sliderValue; }
    System::String* GetSliderTitle() const { return sliderTitleText; }
    System::String* GetSliderLabel() const { return sliderLabelText; }
    System::String* GetSecondaryTitle() const { return secondaryTitle; }
    System::String* GetNote() const { return noteText; }
    System::String* GetHint() const { return hintText; }
    int32_t GetCharacterLimit() const { return characterLimit; }
    DialogButtonRecord* GetRecord(int32_t panel, int32_t index) const;

    // The extra element of the connection-lost dialog (none until the layout provides one).
    void HideExtraElement();
    void SetExtraElement(NuvraEngine::GameObject* element) { extraElement = element; }
    bool IsExtraElementShown() const { return extraShown; }

    // Layout elements (set in the prefab or found by name in InitWidgets).
    NuvraEngine::GameObject* messageRoot = nullptr;
    NuvraEngine::UI::Text* messageTitle = nullptr;
    NuvraEngine::UI::Text* messageBody = nullptr;
    NuvraEngine::GameObject* busyMask = nullptr;
    NuvraEngine::GameObject* buttonRow = nullptr;
    NuvraEngine::GameObject* middleButton = nullptr;
    NuvraEngine::UI::Text* middleLabel = nullptr;
    NuvraEngine::UI::Text* rightLabel = nullptr;
    NuvraEngine::UI::Text* countdownLabel = nullptr;
    NuvraEngine::GameObject* sliderRoot = nullptr;
    NuvraEngine::UI::Text* sliderTitle = nullptr;
    NuvraEngine::UI::Text* sliderLabel = nullptr;
    NuvraEngine::UI::Slider* slider = nullptr;
    NuvraEngine::UI::Text* sliderConfirmLabel = nullptr;
    NuvraEngine::GameObject* itemNoticeRoot = nullptr;
    NuvraEngine::UI::Text* itemNoticeTitle = nullptr;
    NuvraEngine::UI::Text* itemNoticeBody = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* itemBlocks = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* itemNames = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* itemIcons = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* itemSubs = nullptr;
    NuvraEngine::UI::Text* itemNoticeRightLabel = nullptr;
    NuvraEngine::GameObject* itemNoticeMiddleButton = nullptr;
    NuvraEngine::UI::Text* itemNoticeMiddleLabel = nullptr;
    NuvraEngine::GameObject* exchangeRoot = nullptr;
    NuvraEngine::UI::Text* exchangeTitle = nullptr;
    NuvraEngine::UI::Text* exchangeLabel = nullptr;
    NuvraEngine::UI::Slider* exchangeSlider = nullptr;
    NuvraEngine::GameObject* exchangeBlock1 = nullptr;
    NuvraEngine::UI::Text* exchangeName1 = nullptr;
    NuvraEngine::UI::Image* exchangeImage1 = nullptr;
    NuvraEngine::UI::Text* exchangeSub1 = nullptr;
    NuvraEngine::GameObject* exchangeBlock2 = nullptr;
    NuvraEngine::UI::Text* exchangeName2 = nullptr;
    NuvraEngine::UI::Image* exchangeImage2 = nullptr;
    NuvraEngine::UI::Text* exchangeSub2 = nullptr;
    NuvraEngine::UI::Text* exchangeConfirmLabel = nullptr;
    NuvraEngine::GameObject* toggleRoot = nullptr;
    NuvraEngine::UI::Text* toggleTitle = nullptr;
    NuvraEngine::UI::Text* toggleBody = nullptr;
    NuvraEngine::GameObject* toggleItemBlock = nullptr;
    NuvraEngine::UI::Text* toggleItemName = nullptr;
    NuvraEngine::UI::Text* toggleItemSub = nullptr;
    NuvraEngine::UI::Toggle* toggleCheck = nullptr;
    NuvraEngine::UI::Text* toggleCheckLabel = nullptr;
    NuvraEngine::UI::Text* toggleRightLabel = nullptr;
    NuvraEngine::GameObject* toggleMiddleButton = nullptr;
    NuvraEngine::UI::Text* toggleMiddleLabel = nullptr;
    NuvraEngine::GameObject* inputRoot = nullptr;
    NuvraEngine::UI::Text* inputTitle = nullptr;
    NuvraEngine::UI::InputField* inputField = nullptr;
    NuvraEngine::UI::Text* inputHint = nullptr;
    NuvraEngine::UI::Text* inputNote = nullptr;
    NuvraEngine::UI::Text* inputConfirmLabel = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<DialogWindow>& builder);

private:
    System::ArrayOf<DialogButtonRecord*>* RecordsOf(int32_t panel) const;
    void SetLabelledButton(int32_t panel, int32_t index, DialogCallback* callback, int32_t value,
                           System::String* label);
    void ResetPanels();
    void CloseNow();
    void Invoke(DialogButtonRecord* record, int32_t value);

    System::ArrayOf<DialogButtonRecord*>* messageRecords = nullptr;
    System::ArrayOf<DialogButtonRecord*>* sliderRecords = nullptr;
    System::ArrayOf<DialogButtonRecord*>* itemNoticeRecords = nullptr;
    System::ArrayOf<DialogButtonRecord*>* exchangeRecords = nullptr;
    System::ArrayOf<DialogButtonRecord*>* toggleRecords = nullptr;
    System::ArrayOf<DialogButtonRecord*>* inputRecords = nullptr;
    System::String* label1 = nullptr;
    System::String* label2 = nullptr;
    bool middleShown = true;
    NuvraEngine::Vector3 rowHome;
    NuvraEngine::Vector3 rowPosition;
    float bodyWidth = 0.0f;
    System::String* title = nullptr;
    System::String* text = nullptr;
    int32_t alignment = 0;
    bool busyShown = false;
    int32_t shownPanel = kNoPanel;
    bool countdownRunning = false;
    System::String* countdownFormat = nullptr;
    System::DateTime countdownEnd;
    System::String* countdownText = nullptr;
    int32_t timeoutIndex = 0;
    bool closeRequested = false;
    bool firstShowPending = true;
    int32_t sliderMin = 0;
    int32_t sliderMax = 0;
    int32_t sliderValue = 0;
    System::String* sliderFormat = nullptr;
    System::String* sliderTitleText = nullptr;
    System::String* sliderLabelText = nullptr;
    System::String* secondaryTitle = nullptr;
    bool toggleOn = false;
    NuvraEngine::Vector3 itemCentre;
    NuvraEngine::Vector3 itemHome;
    NuvraEngine::Vector3 firstItemPosition;
    bool secondItemShown = false;
    NuvraEngine::Vector3 exchangeCentre;
    NuvraEngine::Vector3 exchangeHome;
    int32_t exchangeMin = 0;
    int32_t exchangeMax = 0;
    int32_t exchangeValue = 0;
    System::String* exchangeFormat = nullptr;
    System::String* exchangeLabelText = nullptr;
    System::String* inputText = nullptr;
    System::String* hintText = nullptr;
    System::String* noteText = nullptr;
    int32_t characterLimit = 0;
    NuvraEngine::GameObject* extraElement = nullptr;
    bool extraShown = true;
};

// Registers the window's classes in the game's assembly; later calls do nothing.
void RegisterDialogWindowClasses();

// Registers the prompts' windows (the tip window's and the dialog window's classes), then the
// prompts' own classes (RegisterPromptClasses); later calls do nothing.
void RegisterPromptViewClasses();
