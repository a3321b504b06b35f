// ItemRefineWindow: window 32, in which the player raises the level of one held entry step by
// step; EntryUpgradeMgr owns the entries, the selection, the option and repeat flags and the
// requests. The window shows the entry list, the selected entry's panel (RefineItemPanel), the
// cost panel with its two material tabs (RefineCostPanel), three of the player's amounts, the
// entry's holder and five buttons: 1 the repeat, 2 the single upgrade, 3 to 5 the layout's
// further buttons (C, D, E), whose clicks the layout binds (the option toggle and the two tabs'
// choice: ToggleOption, SelectTabOne, SelectTabZero). Its button actions pass through the mode
// handler of the show's mode (mode 1: RefineModeOne; other modes keep no handler and their
// buttons do nothing).
//
// The widgets are found by name under the window after load (a missing one stays null and is
// skipped); the button states, the state text's id and the result display are also kept by the
// window itself, so the manager drives a window without its layout the same way. The list's
// lines are RefineListItems (found on the named list object or on its scroll content). Main
// thread.
// Block 7 of the game's windows.
#pragma once

#include "game/features/entryupgrade/EntryUpgradeMgr.h"
#include "game/features/events/HubChannel.h"
#include "game/ui/WindowBase.h"

#include <cstdint>

class LoopScrollList;
class RefineCostPanel;
class RefineItemPanel;
class RefineModeHandler;

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Button;
class Text;
} // namespace UI
} // namespace NuvraEngine

class ItemRefineWindow final : public WindowBase,
                               public IGameEventListener<RefineChange>,
                               public IGameEventListener<RefineShownQuery*>
{
public:
    static constexpr int32_t kWindowId = 32;
    static constexpr int32_t kButtonCount = 5;
    static constexpr int32_t kRepeatButton = 1;
    static constexpr int32_t kOnceButton = 2;
    static constexpr int32_t kModeOne = 1;
    static constexpr int32_t kMinimumLines = 11;
    static constexpr uint32_t kIdleLabelText = EntryUpgradeMgr::kIdleLabelText;
    static constexpr uint32_t kRunningLabelText = 21314;
    static constexpr uint32_t kHintText = 20134;
    static constexpr uint32_t kHolderText = 21749;
    static constexpr uint8_t kNoHolder = 254;
    static constexpr int32_t kOwnCharacterBound = 10;
    static constexpr int32_t kOptionShortageKind = 42;
    static constexpr uint8_t kCounterBKind = 1;

    static constexpr const char* kName = "UI032ItemRefine";
    static constexpr const char* kRepeatName = "Repeat";
    static constexpr const char* kOnceName = "Once";
    static constexpr const char* kButtonCName = "ButtonC";
    static constexpr const char* kButtonDName = "ButtonD";
    static constexpr const char* kButtonEName = "ButtonE";
    static constexpr const char* kCloseName = "Close";
    static constexpr const char* kBackName = "Back";
    static constexpr const char* kStateName = "State";
    static constexpr const char* kHintName = "Hint";
    static constexpr const char* kCounterAName = "CounterA";
    static constexpr const char* kCounterBName = "CounterB";
    static constexpr const char* kCounterCName = "CounterC";
    static constexpr const char* kEffectAnchorName = "EffectAnchor";
    static constexpr const char* kListName = "List";
    static constexpr const char* kHolderName = "Holder";

    ItemRefineWindow();

    System::String* GetWindowName() override;
    void InitWidgets() override;
    void OnInit() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void OnVisible(bool visible) override;
    // The upgrade changed (heard from OnInit or being shown until the object is destroyed): the
    // result, buttons and label follow, when this is the registered window 32.
    void OnGameEvent(RefineChange change) override;
    // The upgrade's shown query (heard from when the window is made), answered when this is the
    // registered window 32.
    void OnGameEvent(RefineShownQuery* query) override;
    // Leaves the upgrade's events and its shown query.
    void OnDestroy();
    // Window 32 when it is registered and a refine window, else null.
    static ItemRefineWindow* Find();

    // The manager's mode := args[0]; mode 1 takes the handler kept in handlerSlot (created on
    // first use); the list set up; the handler prepared.
    void ShowWithMode(System::ArrayOf<int32_t>* args);

    // The four button actions, through the handler (nothing without one).
    void CloseToMain();
    void Back();
    void RefineOnce();
    void RefineRepeat();
    void ToggleOption();
    void SelectTabOne();
    void SelectTabZero();

    // Buttons 1 to 5 (numbers as above); other numbers are ignored (and read as not
    // interactable).
    void SetButtonInteractable(int32_t button, bool interactable);
    bool IsButtonInteractable(int32_t button) const;
    void SetRepeatEnabled(bool enabled) { SetButtonInteractable(kRepeatButton, enabled); }
    void SetOnceEnabled(bool enabled) { SetButtonInteractable(kOnceButton, enabled); }
    void SetButtonCEnabled(bool enabled) { SetButtonInteractable(3, enabled); }
    void SetButtonDEnabled(bool enabled) { SetButtonInteractable(4, enabled); }
    void SetButtonEEnabled(bool enabled) { SetButtonInteractable(5, enabled); }
    void SetStateText(uint32_t textId);
    void SetHintText(uint32_t textId);
    void ShowLabel(uint32_t textId) { SetStateText(textId); }
    uint32_t GetLabelText() const { return labelText; }

    void ShowCounters();
    void ShowHolder(uint8_t holder);
    void RefreshAfterStep();
    void CheckOption();
    void RefreshAll();
    void SelectChanged();
    // A click on the entry at the list index: a run stops, the entry is selected.
    void SelectEntry(int32_t index);
    void RefreshList();
    void ScrollTo(int32_t line);
    void SetupList();
    void EnterRunning();
    void StopRunning();
    // Label 20344, every button interactable, the option's second-cost check off.
    void ResetIdle();
    void ResetWindow() { ResetIdle(); }
    void ResetOptions();
    void ResetScale();

    // The result display: without highlight the panels and the list shown again; with it the
    // value column grows to scale 2 over 0.1 s, the entry panel is shown again at 0.4 s and the
    // values shrink back from 0.7 s over 0.1 s, in a sequence the manager holds (Animating set
    // while it runs).
    static constexpr float kScaleSeconds = 0.1f;
    static constexpr float kHoldSeconds = 0.3f;
    static constexpr float kGrownScale = 2.0f;
    void PlayResult(bool highlight);
    void OnSequenceDone();
    // The highlight's steps.
    void GrowValues() { ScaleValues(kGrownScale); }
    void ShrinkValues() { ScaleValues(1.0f); }
    void RefreshItemPanel();
    // The manager's result display: the result kept and counted; a result of only successes
    // (code 1) is highlighted.
    void ShowResult(uint8_t code);
    void EndResultDisplay() { ++resultEnds; }
    uint8_t GetResultCode() const { return resultCode; }
    int32_t GetResultsShown() const { return resultsShown; }
    int32_t GetResultEnds() const { return resultEnds; }
    int32_t GetResets() const { return resets; }

    NuvraEngine::GameObject* GetEffectAnchor() const { return effectAnchor; }
    void SetEffectAnchor(NuvraEngine::GameObject* anchor) { effectAnchor = anchor; }
    RefineItemPanel* GetItemPanel() const { return itemPanel; }
    RefineCostPanel* GetCostPanel() const { return costPanel; }
    RefineModeHandler* GetHandler() const;
    LoopScrollList* GetList() const { return list; }
    NuvraEngine::UI::Text* GetHolderText() const { return holderText; }
    NuvraEngine::UI::Text* GetCounterText(int32_t counter) const;

    static void RegisterClass(Runtime::ClassBuilder<ItemRefineWindow>& builder);

private:
    NuvraEngine::UI::Button* ButtonAt(int32_t button) const;
    void ScaleValues(float scale);

    RefineItemPanel* itemPanel = nullptr;
    RefineCostPanel* costPanel = nullptr;
    NuvraEngine::UI::Button* repeatButton = nullptr;
    NuvraEngine::UI::Button* onceButton = nullptr;
    NuvraEngine::UI::Button* buttonC = nullptr;
    NuvraEngine::UI::Button* buttonD = nullptr;
    NuvraEngine::UI::Button* buttonE = nullptr;
    NuvraEngine::UI::Text* stateText = nullptr;
    NuvraEngine::UI::Text* hintText = nullptr;
    NuvraEngine::UI::Text* counterAText = nullptr;
    NuvraEngine::UI::Text* counterBText = nullptr;
    NuvraEngine::UI::Text* counterCText = nullptr;
    NuvraEngine::GameObject* effectAnchor = nullptr;
    LoopScrollList* list = nullptr;
    NuvraEngine::UI::Text* holderText = nullptr;
    // RefineModeHandlers.
    System::Object* handler = nullptr;
    System::Object* handlerSlot = nullptr;
    // The value column's scale tweens of the running highlight.
    System::Object* scaleTweens = nullptr;
    bool buttons[kButtonCount] = {true, true, true, true, true};
    uint32_t labelText = kIdleLabelText;
    uint8_t resultCode = 0;
    int32_t resultsShown = 0;
    int32_t resultEnds = 0;
    int32_t resets = 0;
};

// Registers window 32's classes (the window, its mode, tab, cost and entry panels and its list
// item) in the game's assembly; later calls do nothing.
void RegisterItemRefineWindowClasses();
