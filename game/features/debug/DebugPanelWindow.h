// DebugPanelWindow: window 999, the developer tool window. Built so far: its fold panel, which
// slides in and out under a fold button whose icon turns half a turn, and the controls of its
// preview sequence (complete, restart, reset); the step editor (steps, their list, the step
// scripts and the id field) comes later, so collecting and loading steps find none.
//
// Fold cycle: a click on the fold button while `folding` is set is ignored; otherwise the
// panel's own active flag is read, `folding` set, and the button's world rotation turned in
// 2.5 s to (0, 0, 0) when the panel is active (fold) or to (0, 0, 180) when it is not (unfold).
// Unfold, as the turn starts: the panel is put at world height 115, activated, and slid to 0 in
// 2.5 s (ease in-out back); the turn's end clears `folding`. Fold, as the turn starts: the panel
// slides to height 125 in 2.0 s (default ease); the turn's end deactivates it, then clears
// `folding`. A missing panel is a NullReferenceException (at the turn's end it leaves `folding`
// set, so later clicks are ignored).
//
// `previewSequence` is an empty, paused sequence with auto-kill off, recyclable; complete and
// restart act on the sequence held at the click (none: nothing; killed or nested: refused by
// the library with a warning). The buttons and the panel come with the window's prefab; a
// missing button makes SetUpWidgets raise NullReferenceException. Main thread.
// One of the game's panels and further windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Button;
}
} // namespace NuvraEngine

namespace DG::Tweening
{
class Sequence;
}

class DebugPanelWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 999;
    static constexpr float kTurnSeconds = 2.5f;
    static constexpr float kSlideOutSeconds = 2.0f;
    static constexpr float kPanelTopHeight = 115.0f;
    static constexpr float kPanelShownHeight = 0.0f;
    static constexpr float kPanelFoldedHeight = 125.0f;

    // Once per window instance: the click listeners (fold button, then complete, restart, reset,
    // collect, spare and load), the preview sequence, and the panel and the fold button placed
    // second to last and last among the window's children.
    void SetUpWidgets();
    void ToggleFoldPanel();
    void SlidePanelIn();
    void SlidePanelOut();
    void ResetPreview();
    void CollectSteps();
    void LoadStepScript();

    void OnCompleteClicked();
    void OnRestartClicked();
    void OnResetClicked();
    void OnCollectClicked();
    void OnSpareClicked();
    void OnLoadClicked();
    void OnUnfoldStarted();
    void OnUnfoldCompleted();
    void OnFoldStarted();
    void OnFoldCompleted();

    bool IsFolding() const { return folding; }
    NuvraEngine::UI::Button* GetFoldButton() const { return foldButton; }
    NuvraEngine::GameObject* GetFoldPanel() const { return foldPanel; }
    DG::Tweening::Sequence* GetPreviewSequence() const { return previewSequence; }
    void SetPreviewSequence(DG::Tweening::Sequence* sequence) { previewSequence = sequence; }
    // The prefab's widgets, in the order of the fields.
    void SetWidgets(NuvraEngine::UI::Button* fold, NuvraEngine::GameObject* panel, NuvraEngine::UI::Button* complete,
                    NuvraEngine::UI::Button* restart, NuvraEngine::UI::Button* reset,
                    NuvraEngine::UI::Button* collect, NuvraEngine::UI::Button* spare,
                    NuvraEngine::UI::Button* load);

    // A new empty preview sequence: paused, auto-kill off, recyclable.
    static DG::Tweening::Sequence* NewPreviewSequence();

    static void RegisterClass(Runtime::ClassBuilder<DebugPanelWindow>& builder);

private:
    bool folding = false;
    NuvraEngine::UI::Button* foldButton = nullptr;
    NuvraEngine::GameObject* foldPanel = nullptr;
    NuvraEngine::UI::Button* completeButton = nullptr;
    NuvraEngine::UI::Button* restartButton = nullptr;
    NuvraEngine::UI::Button* resetButton = nullptr;
    NuvraEngine::UI::Button* collectButton = nullptr;
    NuvraEngine::UI::Button* spareButton = nullptr;
    NuvraEngine::UI::Button* loadButton = nullptr;
    DG::Tweening::Sequence* previewSequence = nullptr;
    bool widgetsSetUp = false;
};

// Registers the window with the game's UI and tweening classes; later calls do nothing.
void RegisterDebugPanelWindowClasses();
