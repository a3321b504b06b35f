// DebugPanelWindow (DevPanelWindow): window 999, the developer test panel. It sends raw test
// requests to the game server, opens feature windows with typed arguments, shows texts by id and
// carries a preview camera that renders into a texture shown on the panel, with the controls of
// a preview sequence. SECURITY: every request this panel sends (250/3, 4/118, 5/9, 3/50, 5/200,
// 5/201) is a raw developer command built from typed values; the game server must authorise
// each of them for the account (a client that ships the panel decides nothing).
//
// Set-up (OnStart, once a window instance, from the init hook): the switch indicators refreshed
// (colour 1 of the colour table when the switch is on, colour 51 when off; a destroyed indicator
// skipped), the code-wired listeners installed (the text id input's end of edit: ShowTextOfId; the
// flip button: FlipPanel; button 3 plays the preview sequence, 4 pauses it, 5 completes it, 6
// restarts it with its delay, 7 ResetShots (the sequence killed with completion and replaced, the
// step list cleared); 2 AddTypedStep; 10 LoadStepSet; 8 and 9 none; button 11 two listeners, in
// this order: OpenWindow87, then OpenWindow113, so that one tap hides window 999 once and opens 87
// then 113 with [1]), the preview sequence made (paused, auto-kill off, recyclable), the preview
// camera made on a game object of its own on layer 5 rendering into a 1024 x 1024 render texture
// (24 depth bits, format 7, read/write 0, wrap and filter mode 1) that the preview image shows,
// looking down at Euler (40, 0, 0), the step list made over `stepListRoot` (items 190 x 50, view
// 190 x 220, each item a clone of `stepItemTemplate`, which needs a button, keeping its step in a
// ShotStepItem), and the sliding panel and the flip button put second to last and last among the
// window's children. The step inputs and toggles are the children "StepInput1" to "StepInput14" and
// "StepToggle1" to "StepToggle5" (a missing input reads as empty, a missing toggle as off). Buttons
// 2 to 11 are the children "Button2" to "Button11" (found by name on set-up; a missing one gets no
// listener).
//
// Flip cycle: a click while `flipping` is nonzero is ignored; otherwise `flipping` = 1 and the flip
// button's world rotation turns in 2.5 s to (0, 0, 180) when the panel is inactive (its start puts
// the panel at world height 115, activates it and slides it to 0 in 2.5 s, ease in-out back; its
// end clears `flipping`) or to (0, 0, 0) when it is active (its start slides the panel to height
// 125 in 2 s; its end deactivates it and clears `flipping`). A missing panel is a
// NullReferenceException (at the turn's end it leaves `flipping` set).
//
// Prefab-wired handlers read the typed inputs. Sends: ToggleSwitchA 5/201 and ToggleSwitchB 5/200
// {bool new state}; SendCommandOne and SendCommandTwo 250/3 {signed byte 1 or 2, int32 of inputA};
// SendRequest4_118 4/118 {uint16 of inputC}; SendRequest5_9 5/9 {uint16 of inputC}; SendRequest3_50
// 3/50 with no body. Windows: OpenWindow48 [argument], 87, 111, 127, 44 and 60 with an empty array,
// 113 [1], 106 [255], 60 [1], 126 [0] (the share window of kind 0), 80 [inputA, inputB, inputC],
// 138 [inputA] and 12 [1, low byte of inputA]. Every opening handler, SendRequest3_50,
// SendRequest5_9 and Close hide window 999 first (when it is visible, with notification), after
// their input checks; the other handlers leave it (a panel that is the top of the navigation is
// hidden by the opening's own step, so that it is reported hidden once either way). Inputs: an
// empty input (or one equal to its placeholder, for the opening handlers that read it) is reset to
// its placeholder or logged, and nothing is sent or opened; a value converted outright that does
// not parse (or is out of range) aborts the action; the int32 values parse as Int32.TryParse does
// (blanks around allowed). Logs go to the engine's information log. Main thread.
// One of the game's panels and further windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class Camera;
class GameObject;
class RenderTexture;
namespace UI
{
class Button;
class Graphic;
class InputField;
class RawImage;
class Text;
class Toggle;
} // namespace UI
} // namespace NuvraEngine

class SelectableItemList;
struct CameraShotStep;
// The panel's step list: the game's runtime item list (items cloned from a template, laid out by
// code, cleared at once).
using StepListView = SelectableItemList;

namespace DG::Tweening
{
class Sequence;
}

class DebugPanelWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 999;
    static constexpr float kFlipSeconds = 2.5f;
    static constexpr float kSlideOutSeconds = 2.0f;
    static constexpr float kPanelTopHeight = 115.0f;
    static constexpr float kPanelShownHeight = 0.0f;
    static constexpr float kPanelHiddenHeight = 125.0f;
    static constexpr int32_t kSwitchOnColour = 1;
    static constexpr int32_t kSwitchOffColour = 51;
    // Buttons 2 to 11, the children "Button<n>".
    static constexpr int32_t kFirstButton = 2;
    static constexpr int32_t kLastButton = 11;
    static constexpr int32_t kButtonCount = kLastButton - kFirstButton + 1;
    static constexpr const char* kButtonPrefix = "Button";
    // The step editor's inputs and toggles, the children "StepInput<n>" and "StepToggle<n>".
    static constexpr int32_t kStepInputCount = 14;
    static constexpr int32_t kStepToggleCount = 5;
    static constexpr const char* kStepInputPrefix = "StepInput";
    static constexpr const char* kStepTogglePrefix = "StepToggle";
    static constexpr float kStepItemWidth = 190.0f;
    static constexpr float kStepItemHeight = 50.0f;
    static constexpr float kStepViewWidth = 190.0f;
    static constexpr float kStepViewHeight = 220.0f;
    // The preview camera and its texture.
    static constexpr const char* kPreviewObjectName = "DevPanelPreviewCamera";
    static constexpr int32_t kPreviewLayer = 5;
    static constexpr int32_t kPreviewSize = 1024;
    static constexpr int32_t kPreviewDepth = 24;
    static constexpr int32_t kPreviewFormat = 7;
    static constexpr int32_t kPreviewReadWrite = 0;
    static constexpr int32_t kPreviewWrapMode = 1;
    static constexpr int32_t kPreviewFilterMode = 1;
    static constexpr float kPreviewPitch = 40.0f;
    // The inputs' placeholders, written back into an input found empty or unchanged.
    static constexpr const char* kPlaceholderA = "id";
    static constexpr const char* kPlaceholderB = "page";
    static constexpr const char* kPlaceholderC = "value";
    // The fixed log messages.
    static constexpr const char* kNoValueLog = "Dev panel: type a value first";
    static constexpr const char* kNotNumberLog = "Dev panel: the value is not a number";
    static constexpr const char* kNoTextLog = "Dev panel: no text of that id";
    // The test requests.
    static constexpr uint8_t kCommandGroup = 250;
    static constexpr uint8_t kCommandSubtype = 3;
    static constexpr uint8_t kSwitchGroup = 5;
    static constexpr uint8_t kSwitchASubtype = 201;
    static constexpr uint8_t kSwitchBSubtype = 200;
    static constexpr uint8_t kValueGroup = 4;
    static constexpr uint8_t kValueSubtype = 118;
    static constexpr uint8_t kBattleGroup = 5;
    static constexpr uint8_t kBattleSubtype = 9;
    static constexpr uint8_t kSceneGroup = 3;
    static constexpr uint8_t kSceneSubtype = 50;

    // The prefab's widgets that are fields of the window (tests; a loaded prefab sets them).
    struct Widgets
    {
        NuvraEngine::UI::Graphic* switchAIndicator = nullptr;
        NuvraEngine::UI::Graphic* switchBIndicator = nullptr;
        NuvraEngine::UI::InputField* inputA = nullptr;
        NuvraEngine::UI::InputField* inputB = nullptr;
        NuvraEngine::UI::InputField* inputC = nullptr;
        NuvraEngine::UI::Text* labelA = nullptr;
        NuvraEngine::UI::Text* labelB = nullptr;
        NuvraEngine::UI::InputField* textIdInput = nullptr;
        NuvraEngine::UI::Button* flipButton = nullptr;
        NuvraEngine::GameObject* slidePanel = nullptr;
        NuvraEngine::UI::RawImage* previewImage = nullptr;
        NuvraEngine::UI::InputField* setIdInput = nullptr;
        NuvraEngine::GameObject* stepListRoot = nullptr;
        NuvraEngine::GameObject* stepItemTemplate = nullptr;
    };

    void InitWidgets() override;
    System::String* GetWindowName() override;

    // Once per window instance (see above).
    void OnStart();
    void FlipPanel();
    void SlidePanelIn();
    void SlidePanelOut();
    void OnUnfoldStarted();
    void OnUnfoldCompleted();
    void OnFoldStarted();
    void OnFoldCompleted();

    // The preview sequence's buttons.
    void PlaySequence();
    void PauseSequence();
    void CompleteSequence();
    void RestartSequence();
    void ResetShots();
    // Button 2: a step from the step inputs (empty ones 0) and the toggles (1 on, 0 off), added
    // to the step list; one text that is no number (or out of its range) adds nothing. A completed
    // sequence is replaced by a new one first.
    void AddTypedStep();
    // Button 10: the stored step set of the id typed into `setIdInput` (an unsigned 16-bit
    // number; other text loads nothing), when its second value is nonzero: each of its steps
    // joins the step list in order.
    void LoadStepSet();

    // The prefab-wired handlers.
    void ToggleSwitchA();
    void ToggleSwitchB();
    void SendCommandOne();
    void SendCommandTwo();
    void LogTextOfId();
    void CopyInputToLabels();
    void SendRequest4_118();
    void ShowTextOfId();
    void OnTextIdEdited(System::String* text);
    void OpenWindow12();
    void SendRequest3_50();
    void OpenWindow80();
    void Close();
    void OpenWindow48(int32_t argument);
    // The share window (126) of share kind 0.
    void OpenWindow126();
    void OpenWindow111();
    void OpenWindow127();
    void OpenWindow87();
    void OpenWindow44();
    void OpenWindow60();
    void OpenWindow113();
    void OpenWindow106();
    void OpenWindow60WithOne();
    void SendRequest5_9();
    void OpenWindow138();

    bool IsFlipping() const { return flipping != 0; }
    bool GetSwitchA() const { return switchA; }
    bool GetSwitchB() const { return switchB; }
    NuvraEngine::UI::Button* GetButton(int32_t number) const;
    // The step inputs 1 to 14 and toggles 1 to 5 found on set-up (null for another number or one
    // the panel lacks).
    NuvraEngine::UI::InputField* GetStepInput(int32_t number) const;
    NuvraEngine::UI::Toggle* GetStepToggle(int32_t number) const;
    StepListView* GetStepList() const { return stepList; }
    NuvraEngine::Camera* GetPreviewCamera() const { return previewCamera; }
    NuvraEngine::RenderTexture* GetPreviewTexture() const { return previewTexture; }
    DG::Tweening::Sequence* GetSequence() const { return sequence; }
    void SetSequence(DG::Tweening::Sequence* value) { sequence = value; }
    void SetWidgets(const Widgets& widgets);

    // A new empty preview sequence: paused, auto-kill off, recyclable.
    static DG::Tweening::Sequence* NewSequence();

    static void RegisterClass(Runtime::ClassBuilder<DebugPanelWindow>& builder);

private:
    void RefreshIndicators();
    void MakePreviewCamera();
    void SendCommand(int8_t kind);
    bool ReadStep(CameraShotStep& step) const;
    void AddStep(const CameraShotStep& step);
    // Hides window 999 when it is visible (with notification), then opens the window.
    void HideAndOpen(int32_t id, System::ArrayOf<int32_t>* args);
    void HideSelf();

    NuvraEngine::UI::Graphic* switchAIndicator = nullptr;
    NuvraEngine::UI::Graphic* switchBIndicator = nullptr;
    NuvraEngine::UI::InputField* inputA = nullptr;
    NuvraEngine::UI::InputField* inputB = nullptr;
    NuvraEngine::UI::InputField* inputC = nullptr;
    NuvraEngine::UI::Text* labelA = nullptr;
    NuvraEngine::UI::Text* labelB = nullptr;
    NuvraEngine::UI::InputField* textIdInput = nullptr;
    NuvraEngine::UI::Button* flipButton = nullptr;
    NuvraEngine::GameObject* slidePanel = nullptr;
    NuvraEngine::UI::RawImage* previewImage = nullptr;
    NuvraEngine::UI::InputField* setIdInput = nullptr;
    NuvraEngine::GameObject* stepListRoot = nullptr;
    NuvraEngine::GameObject* stepItemTemplate = nullptr;
    bool switchA = false;
    bool switchB = false;
    int32_t flipping = 0;
    NuvraEngine::Camera* previewCamera = nullptr;
    NuvraEngine::RenderTexture* previewTexture = nullptr;
    DG::Tweening::Sequence* sequence = nullptr;
    StepListView* stepList = nullptr;
    NuvraEngine::UI::Button* buttons[kButtonCount] = {};
    NuvraEngine::UI::InputField* stepInputs[kStepInputCount] = {};
    NuvraEngine::UI::Toggle* stepToggles[kStepToggleCount] = {};
    bool started = false;
};

using DevPanelWindow = DebugPanelWindow;

// Registers the window with the game's UI and tweening classes; later calls do nothing.
void RegisterDebugPanelWindowClasses();
