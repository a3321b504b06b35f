// GuideWindow: window 56, the overlay of the running guide. GuideMgr decides the step, shows and
// hides the window and moves it between its layers; the window only presents what GuideMgr holds
// each time it becomes visible: whether the guide is forced, its information record and the
// current step row. A forced step shows a hand pointer, a highlight hole, a click area and a
// speech bubble; an informative guide a darkened screen with an information panel and a bubble.
//
// The step row's layout (GuidePageRow): value3 the pointer's direction 1..8 (its angle from
// kPointerAngles; another value hides the hand pointer with one warning), value4 the anchor kind
// (1 top, 3 bottom, else middle), value5 the bubble text (0: none), value6/value7 the guide
// figure's place and value8 its action, value9..value12 the bubble (x, y, width, height),
// value13/value14 the pointer and value15/value16 its target, value17/value18 the hole and
// value19/value20 its scale, value21/value22 the frame in tens, and value24 of 1 shows the
// pointer's label. The pointer group shows while a step is current.
//
// The mask: a forced step whose hole scale is 1024 x 1024 blocks every touch with an invisible
// mask (alpha 1/255); other forced steps have none; an informative guide darkens the screen
// (alpha 90/255). A touch on the mask counts toward GuideMgr's hint limit (while flag 1996 is set
// and the guide runs); at the limit the skip dialog (text 230678) is offered and the count starts
// again; confirming ends the guide as reported and sends 1/78 with 2. The target's tap advances
// the guide. While the bubble shows, the guide figure (model 11002) stands in model slot 10 under
// the model parent and plays the step's action (value8), through the world's model stage
// (ModelHooks, installed at start; none: no figure). The widgets are the layout's; a missing one
// is left alone. Main thread.
// Block 8 of the game's windows.
#pragma once

#include "game/data/records/GuidePageRow.h"
#include "game/features/guide/GuideMgr.h"
#include "game/ui/WindowBase.h"
#include "platform/runtime/System/Collections/IEnumerator.h"

#include <cstdint>

namespace DG::Tweening
{
class Tweener;
}

namespace NuvraEngine
{
class GameObject;
class RectTransform;
class Transform;
namespace UI
{
class Button;
class Graphic;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

// Loads the guide figure into its slot and waits for it, then plays the step's action.
class GuideFigureRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    GuideFigureRoutine() {}
    GuideFigureRoutine(NuvraEngine::Transform* parent, int32_t stepAction) : modelParent(parent), action(stepAction) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<GuideFigureRoutine>& builder);

private:
    System::Object* current = nullptr;
    int32_t state = 0;
    NuvraEngine::Transform* modelParent = nullptr;
    int32_t action = 0;
};

class GuideWindow final : public WindowBase
{
public:
    // The world's model stage: loading a model into a slot under a parent, playing a slot's action.
    struct ModelHooks
    {
        System::Collections::IEnumerator* (*loadModel)(int32_t slot, NuvraEngine::Transform* parent,
                                                       uint16_t modelId) = nullptr;
        void (*playModel)(int32_t slot, int32_t action) = nullptr;
    };
    static void SetModelHooks(const ModelHooks& hooks);
    static const ModelHooks& GetModelHooks();
    static constexpr uint16_t kGuideModel = 11002;
    static constexpr int32_t kModelSlot = 10;

    static constexpr int32_t kWindowId = 56;
    static constexpr const char* kPrefabName = "Wi056Guide";
    static constexpr const char* kPicturePrefix = "guide_picture_";
    // The hole's picture in the local folder.
    static constexpr const char* kHolePicture = "guide_hole.png";
    static constexpr int32_t kDirectionCount = 8;
    static constexpr float kPointerAngles[kDirectionCount] = {0.0f, 45.0f, 90.0f, 135.0f, 180.0f, 225.0f, 270.0f, 315.0f};
    static constexpr int32_t kBlockingScale = 1024;
    static constexpr float kBlockingAlpha = 1.0f / 255.0f;
    static constexpr float kDarkAlpha = 90.0f / 255.0f;
    static constexpr float kAnchorOffset = 270.0f;
    static constexpr float kPointerSeconds = 1.0f;
    static constexpr float kModelDepth = -150.0f;
    static constexpr int32_t kSkipFlag = 1996;
    static constexpr uint32_t kSkipQuestionText = 230678;
    static constexpr uint32_t kDialogTitleText = 28098;
    static constexpr int32_t kSkipDialogStyle = 4;

    GuideWindow() {}

    System::String* GetWindowName() override;
    void OnVisible(bool visible) override;

    void Refresh();
    // Loads the hole's picture (the hole must be a raw image); once loaded the hole is shown
    // exactly when the hand pointer is.
    void LoadHole();
    void HideAll();
    void OnTargetClick();
    void OnMaskClick();
    void OnInfoClose();
    static void ConfirmSkip(System::Object* state, int32_t value);

    bool IsForcedStep() const { return forced; }
    const GuidePageRow& GetStep() const { return step; }
    DG::Tweening::Tweener* GetPointerTween() const { return pointerTween; }
    // The pointer angle of a direction 1..8, false outside the table.
    static bool PointerAngle(int32_t direction, float& angle);

    static void RegisterClass(Runtime::ClassBuilder<GuideWindow>& builder);

    NuvraEngine::GameObject* mask = nullptr;
    NuvraEngine::UI::Graphic* maskGraphic = nullptr;
    NuvraEngine::GameObject* infoPanel = nullptr;
    NuvraEngine::UI::Text* infoText = nullptr;
    NuvraEngine::UI::Image* infoPicture = nullptr;
    NuvraEngine::RectTransform* pointerGroup = nullptr;
    NuvraEngine::UI::Graphic* handPointer = nullptr;
    NuvraEngine::UI::Graphic* highlightFrame = nullptr;
    NuvraEngine::UI::Graphic* hole = nullptr;
    NuvraEngine::UI::Button* clickArea = nullptr;
    NuvraEngine::GameObject* pointerLabel = nullptr;
    NuvraEngine::RectTransform* bubble = nullptr;
    NuvraEngine::UI::Text* bubbleText = nullptr;
    NuvraEngine::UI::Graphic* bubbleFrame = nullptr;
    NuvraEngine::Transform* modelParent = nullptr;

private:
    void LayoutMask();
    void LayoutInfoPanel();
    void LayoutPointer();
    void LayoutBubble();
    void ShowFigure();
    void StopPointer();
    void OnPointerKilled();
    void OnHoleLoaded();
    void Anchor(NuvraEngine::RectTransform* rect) const;

    bool forced = false;
    GuideInfoRecord record{};
    GuidePageRow step{};
    DG::Tweening::Tweener* pointerTween = nullptr;
};

// Registers the window's class; later calls do nothing.
void RegisterGuideWindowClasses();
