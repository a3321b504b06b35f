/*
 * Draws the running guide step on window 56 and passes the player's touches back to GuideMgr.
 * Refresh copies the guide's state into the window, and the layout methods then read those copies
 * to place the mask, information panel, pointer and bubble. LayoutPointer also hooks the target's
 * click and tells the manager that the step has begun, so a click goes through OnTargetClick to
 * Advance. Closing the information panel or confirming a skip ends the guide instead. The figure
 * beside the bubble is loaded by a coroutine through replaceable hooks, and the window itself is
 * that coroutine's context, so a new step or hiding can stop it.
 */
#include "game/features/guide/views/GuideWindow.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/LocalImageCache.h"
#include "game/framework/update/LoadDoneCallback.h"
#include "game/framework/TextUtil.h"
#include "game/ui/TweenShortcuts.h"
#include "game/ui/UIMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/RewardPromptUtil.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <string>

using NuvraEngine::Color;
using NuvraEngine::Vector2;
using NuvraEngine::Vector3;

namespace
{
// Goes through the engine's own conversion to bool instead of comparing pointers. The helpers
// below rely on it to skip a part that is not there, so one absent part does not stop the rest of
// the layout.
bool LiveGuidePart(const NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(const_cast<NuvraEngine::Object*>(object));
}

void ShowGuideObject(NuvraEngine::GameObject* object, bool shown)
{
    if (LiveGuidePart(object))
        object->SetActive(shown);
}

void ShowGuidePart(NuvraEngine::Component* part, bool shown)
{
    if (LiveGuidePart(part))
        part->get_gameObject()->SetActive(shown);
}

// Reads the part's own switch, so hiding a parent does not change the answer.
bool GuidePartShown(NuvraEngine::Component* part)
{
    return LiveGuidePart(part) && part->get_gameObject()->get_activeSelf();
}

// A graphic's rectangle at a place, with a size when given.
void PlaceGuidePart(NuvraEngine::UI::Graphic* part, Vector2 place, const Vector2* size = nullptr)
{
    if (!LiveGuidePart(part))
        return;
    NuvraEngine::RectTransform* rect = part->get_rectTransform();
    rect->set_anchoredPosition(place);
    if (size != nullptr)
        rect->set_sizeDelta(*size);
}

float F(int32_t value)
{
    return static_cast<float>(value);
}

GuideMgr* Guide()
{
    return GuideMgr::get_Instance();
}

// Shared by every GuideWindow. Either hook may be null, and each is tested before it is called.
GuideWindow::ModelHooks s_GuideModelHooks;
} // namespace

// Runs in two steps. The first call starts the load and yields its result through current; the
// next call plays the action on the loaded slot. After that state is -1, and any further call
// falls to the default case and returns false again.
bool GuideFigureRoutine::MoveNext()
{
    current = nullptr;
    switch (state)
    {
    case 0:
        state = 1;
        // A load result that is not a System::Object becomes null here, and the routine then
        // yields null.
        if (s_GuideModelHooks.loadModel != nullptr)
            current = dynamic_cast<System::Object*>(
                s_GuideModelHooks.loadModel(GuideWindow::kModelSlot, modelParent, GuideWindow::kGuideModel));
        return true;
    case 1:
        if (s_GuideModelHooks.playModel != nullptr)
            s_GuideModelHooks.playModel(GuideWindow::kModelSlot, action);
        break;
    default: break;
    }
    state = -1;
    return false;
}

void GuideFigureRoutine::RegisterClass(Runtime::ClassBuilder<GuideFigureRoutine>& builder)
{
    builder.Implements<System::Collections::IEnumerator>();
    builder.Field("current", &GuideFigureRoutine::current);
    builder.Field("state", &GuideFigureRoutine::state);
    builder.Field("modelParent", &GuideFigureRoutine::modelParent);
    builder.Field("action", &GuideFigureRoutine::action);
}

// Copies the whole set, so a call replaces both hooks at once. A set without loadModel turns the
// figure off, as ShowFigure then returns early.
void GuideWindow::SetModelHooks(const ModelHooks& hooks)
{
    s_GuideModelHooks = hooks;
}

const GuideWindow::ModelHooks& GuideWindow::GetModelHooks()
{
    return s_GuideModelHooks;
}

void GuideWindow::ShowFigure()
{
    if (s_GuideModelHooks.loadModel == nullptr)
        return;
    // A figure of an earlier step still loading would play that step's action.
    CoroutineMgr::StopByContext(this);
    // Passing the window as context is what lets StopByContext(this) find the routine here and in
    // HideAll.
    CoroutineMgr::StartRoutine(Runtime::New<GuideFigureRoutine>(modelParent, step.value8), nullptr, this);
}

System::String* GuideWindow::GetWindowName()
{
    return System::String::NewUtf8(kPrefabName);
}

// Hiding clears the display and leaves the guide's state in GuideMgr alone.
void GuideWindow::OnVisible(bool visible)
{
    if (visible)
        Refresh();
    else
        HideAll();
}

// Directions count from 1 and the table from 0, so direction 3 reads entry 2. Outside the range
// the result is false and angle keeps the caller's value.
bool GuideWindow::PointerAngle(int32_t direction, float& angle)
{
    if (direction < 1 || direction > kDirectionCount)
        return false;
    angle = kPointerAngles[direction - 1];
    return true;
}

// The copies must be taken before any layout call, since all of them depend on forced, record or
// step. BeginStep, called at the end of LayoutPointer, can complete some kinds of step at once,
// which is one more reason to lay out from copies and not from the manager.
void GuideWindow::Refresh()
{
    GuideMgr* guide = Guide();
    forced = guide->IsForced();
    record = guide->GetGuideRecord();
    step = guide->GetCurrentStep();
    LoadHole();
    LayoutMask();
    LayoutInfoPanel();
    LayoutPointer();
    LayoutBubble();
}

void GuideWindow::LoadHole()
{
    auto* picture = dynamic_cast<NuvraEngine::UI::RawImage*>(hole);
    if (!LiveGuidePart(picture))
        return;
    LocalImageCache::LoadInto(System::String::NewUtf8(kHolePicture), picture, false,
                              static_cast<LoadDoneCallback*>(System::Delegate::Of<&GuideWindow::OnHoleLoaded>(
                                  Runtime::ClassOf<LoadDoneCallback>(), this)));
}

// The picture can arrive after the pointer was laid out, so the hole's visibility is taken again
// from the hand pointer, by the same rule LayoutPointer ends with.
void GuideWindow::OnHoleLoaded()
{
    ShowGuidePart(hole, GuidePartShown(handPointer));
}

void GuideWindow::LayoutMask()
{
    if (forced)
    {
        // Both scales must equal kBlockingScale. The same two values scale the hole in
        // LayoutPointer. Any other pair leaves a forced step without a mask.
        const bool blocking = step.value19 == kBlockingScale && step.value20 == kBlockingScale;
        if (blocking && LiveGuidePart(maskGraphic))
            maskGraphic->set_color(Color{0.0f, 0.0f, 0.0f, kBlockingAlpha});
        ShowGuideObject(mask, blocking);
        return;
    }
    if (LiveGuidePart(maskGraphic))
        maskGraphic->set_color(Color{0.0f, 0.0f, 0.0f, kDarkAlpha});
    ShowGuideObject(mask, record.infoText != 0);
}

void GuideWindow::LayoutInfoPanel()
{
    // The panel shows the description text and the picture; record.infoText itself goes to the
    // bubble in LayoutBubble.
    const bool shown = !forced && record.infoText != 0;
    ShowGuideObject(infoPanel, shown);
    if (!shown)
        return;
    if (LiveGuidePart(infoText))
        infoText->set_text(TextUtil::GetText(record.infoDescription));
    if (LiveGuidePart(infoPicture))
    {
        // The asset name is the prefix followed by the plain decimal number, so picture 12 gives
        // the prefix and "12", without padding.
        const std::string name = kPicturePrefix + std::to_string(record.infoPicture);
        infoPicture->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(name.c_str())));
        infoPicture->SetNativeSize();
    }
}

// Chooses the screen edge from value4: 1 is top centre, 3 is bottom centre, and anything else, 0
// included, is the middle with no offset. Both anchors get the same point, so the rectangle keeps
// its size and is placed relative to that point.
void GuideWindow::Anchor(NuvraEngine::RectTransform* rect) const
{
    if (!LiveGuidePart(rect))
        return;
    Vector2 anchor{0.5f, 0.5f};
    Vector2 place{0.0f, 0.0f};
    if (step.value4 == 1)
    {
        anchor = Vector2{0.5f, 1.0f};
        place = Vector2{0.0f, -kAnchorOffset};
    }
    else if (step.value4 == 3)
    {
        anchor = Vector2{0.5f, 0.0f};
        place = Vector2{0.0f, kAnchorOffset};
    }
    rect->set_anchorMin(anchor);
    rect->set_anchorMax(anchor);
    rect->set_anchoredPosition(place);
}

void GuideWindow::StopPointer()
{
    if (pointerTween == nullptr)
        return;
    // Kill runs OnPointerKilled, which clears the member, so the tween is held in a local while it
    // is being stopped.
    DG::Tweening::Tweener* running = pointerTween;
    running->Pause();
    running->Kill();
    pointerTween = nullptr;
}

// Also covers a tween killed from elsewhere: without this, StopPointer would later act on a dead
// tween.
void GuideWindow::OnPointerKilled()
{
    pointerTween = nullptr;
}

// Shows the pointer group for a forced guide with a current step and hides it otherwise. The
// earlier tween is stopped first because it loops without end and would keep moving the hand
// against the new step's place.
void GuideWindow::LayoutPointer()
{
    StopPointer();
    const bool labelled = step.value24 == 1;
    if (!forced || step.id == 0)
    {
        ShowGuidePart(pointerGroup, false);
        ShowGuideObject(pointerLabel, false);
        return;
    }
    ShowGuidePart(pointerGroup, true);
    Anchor(pointerGroup);
    const Vector2 holePlace{F(step.value17), F(step.value18)};
    // Frame sizes are stored in tens: value21 of 12 gives a width of 120.
    const Vector2 frameSize{10.0f * F(step.value21), 10.0f * F(step.value22)};
    // These are the x positions where the hand starts and ends. When both are 0 the step has no
    // hand, whatever its y values are.
    if (step.value13 != 0 || step.value15 != 0)
    {
        float angle = 0.0f;
        const bool aimed = PointerAngle(step.value3, angle);
        if (!aimed)
            NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
                ("Guide step " + std::to_string(step.id) + ": pointer direction " + std::to_string(step.value3) +
                 " outside 1-8, no pointer")
                    .c_str()));
        // With a bad direction the hand stays hidden while the frame and click area are still
        // shown. The hole switched on below is hidden again at the end, because it follows the
        // hand.
        ShowGuidePart(handPointer, aimed);
        ShowGuidePart(highlightFrame, true);
        ShowGuidePart(hole, true);
        ShowGuidePart(clickArea, true);
        ShowGuideObject(pointerLabel, labelled);
        if (LiveGuidePart(hole))
        {
            PlaceGuidePart(hole, holePlace);
            hole->get_transform()->set_localScale(Vector3{F(step.value19), F(step.value20), 1.0f});
        }
        if (LiveGuidePart(clickArea))
        {
            NuvraEngine::RectTransform* area = static_cast<NuvraEngine::RectTransform*>(clickArea->get_transform());
            area->set_anchoredPosition(holePlace);
            // The hole takes value19 and value20 as a scale, the click area takes ten times them
            // as a size: with value19 of 8 the hole is scaled by 8 and the area is 80 wide.
            area->set_sizeDelta(Vector2{10.0f * F(step.value19), 10.0f * F(step.value20)});
        }
        PlaceGuidePart(highlightFrame, holePlace, &frameSize);
        if (aimed && LiveGuidePart(handPointer))
        {
            NuvraEngine::Transform* hand = handPointer->get_transform();
            // Must be set before the tween is made, since the move starts from the hand's current
            // place and each loop returns there.
            hand->set_localPosition(Vector3{F(step.value13), F(step.value14), 0.0f});
            hand->set_localEulerAngles(Vector3{0.0f, 0.0f, angle});
            pointerTween = TweenShortcuts::DOLocalMove(hand, Vector3{F(step.value15), F(step.value16), 0.0f},
                                                       kPointerSeconds);
            // -1 repeats the move until the tween is killed.
            pointerTween->SetLoops(-1);
            pointerTween->OnKill(static_cast<DG::Tweening::TweenCallback*>(System::Delegate::Of<&GuideWindow::OnPointerKilled>(
                Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
        }
    }
    else
    {
        ShowGuidePart(handPointer, false);
        ShowGuidePart(highlightFrame, false);
        ShowGuidePart(hole, false);
        ShowGuidePart(clickArea, false);
        ShowGuideObject(pointerLabel, labelled);
        // A step without a hand can still frame its target, provided both frame sizes are
        // non-zero.
        if (step.value21 != 0 && step.value22 != 0)
        {
            ShowGuidePart(highlightFrame, true);
            PlaceGuidePart(highlightFrame, holePlace, &frameSize);
        }
    }
    // The hole follows the hand pointer.
    if (LiveGuidePart(hole))
        ShowGuidePart(hole, GuidePartShown(handPointer));
    // Tests whether the area exists, not whether it is shown, so a step without a hand also
    // reaches BeginStep.
    if (!LiveGuidePart(clickArea))
        return;
    // The button is reused from step to step. Without this, each Refresh would add another
    // listener and one click would advance several times.
    clickArea->get_onClick()->RemoveAllListeners();
    auto* onTarget = static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&GuideWindow::OnTargetClick>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this));
    clickArea->get_onClick()->AddListener(onTarget);
    // Comes last because the step may complete inside this call, when the layout and the listener
    // must already be in place.
    Guide()->BeginStep(clickArea, onTarget);
}

// A forced step brings its own text, places and sizes; an informative guide uses its information
// text with the fixed layout below. Text id 0 hides the bubble, and no figure is loaded for it.
void GuideWindow::LayoutBubble()
{
    const uint32_t text = forced ? step.value5 : record.infoText;
    const bool shown = text != 0;
    ShowGuidePart(bubble, shown);
    Anchor(bubble);
    if (!shown)
        return;
    Vector2 textPlace{-212.0f, 50.0f};
    Vector2 textSize{240.0f, 150.0f};
    Vector2 framePlace{-212.0f, 45.0f};
    Vector2 frameSize{280.0f, 178.0f};
    Vector3 model{-196.0f, -170.0f, kModelDepth};
    if (forced)
    {
        // The text sits 6 units above the frame's centre and is 40 smaller each way: a frame of
        // 300 by 200 holds a text area of 260 by 160.
        textPlace = Vector2{F(step.value9), F(step.value10) + 6.0f};
        textSize = Vector2{F(step.value11) - 40.0f, F(step.value12) - 40.0f};
        framePlace = Vector2{F(step.value9), F(step.value10)};
        frameSize = Vector2{F(step.value11), F(step.value12)};
        model = Vector3{F(step.value6), F(step.value7), kModelDepth};
    }
    if (LiveGuidePart(bubbleText))
    {
        bubbleText->set_text(TextUtil::GetText(text));
        NuvraEngine::RectTransform* rect = bubbleText->get_rectTransform();
        rect->set_anchoredPosition(textPlace);
        rect->set_sizeDelta(textSize);
    }
    PlaceGuidePart(bubbleFrame, framePlace, &frameSize);
    if (LiveGuidePart(modelParent))
        modelParent->set_localPosition(model);
    ShowFigure();
}

void GuideWindow::OnTargetClick()
{
    // Dropped before advancing so that a second quick click does not advance again; the next
    // LayoutPointer adds the listener back.
    if (LiveGuidePart(clickArea))
        clickArea->get_onClick()->RemoveAllListeners();
    GuideMgr* guide = Guide();
    // Must run before Advance, as it works on the step that was clicked.
    guide->OnStepButton();
    guide->Advance();
}

// Counts touches beside the target and offers to skip once there are enough. With a limit of 15,
// fifteen clicks take the counter from 0 to 15 and the sixteenth opens the dialog. Below the
// limit, clicks count while kSkipFlag is set and the guide is not finished.
void GuideWindow::OnMaskClick()
{
    GuideMgr* guide = Guide();
    if (guide->GetHintCounter() < GuideMgr::kHintLimit)
    {
        if (!PlayerDataMgr::get_Instance()->IsFlagSet(kSkipFlag) || GuideMgr::IsFinished())
            return;
        guide->SetHintCounter(guide->GetHintCounter() + 1);
        return;
    }
    static DialogCallback* s_Confirm = nullptr;
    if (s_Confirm == nullptr)
    {
        s_Confirm = static_cast<DialogCallback*>(
            System::Delegate::Of<&GuideWindow::ConfirmSkip>(Runtime::ClassOf<DialogCallback>(), nullptr));
        // The delegate is built once and kept for all later dialogs, so the handle holds it
        // against garbage collection.
        Runtime::GCHandle::New(s_Confirm);
    }
    PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(kDialogTitleText),
                                                   TextUtil::GetText(kSkipQuestionText), nullptr, 0, s_Confirm, 0,
                                                   System::String::GetEmpty(), kSkipDialogStyle);
    // Reset as soon as the dialog is requested, whatever the answer, so a player who declines has
    // to reach the limit again.
    guide->SetHintCounter(0);
}

void GuideWindow::OnInfoClose()
{
    // Not quiet and with report: the end callback runs, the end message is shown, and a trigger
    // flag in the reported range is sent.
    Guide()->EndGuide(false, true);
}

void GuideWindow::ConfirmSkip(System::Object*, int32_t)
{
    Guide()->EndGuide(false, true);
    RewardPromptUtil::SendOption78Value2();
}

// The endless tween and a figure still loading are stopped first, since hiding the parts would not
// end either of them.
void GuideWindow::HideAll()
{
    StopPointer();
    CoroutineMgr::StopByContext(this);
    ShowGuideObject(mask, false);
    ShowGuideObject(infoPanel, false);
    ShowGuidePart(pointerGroup, false);
    ShowGuidePart(bubble, false);
}

void GuideWindow::RegisterClass(Runtime::ClassBuilder<GuideWindow>& builder)
{
    builder.Field("mask", &GuideWindow::mask, Runtime::kFieldPublic);
    builder.Field("maskGraphic", &GuideWindow::maskGraphic, Runtime::kFieldPublic);
    builder.Field("infoPanel", &GuideWindow::infoPanel, Runtime::kFieldPublic);
    builder.Field("infoText", &GuideWindow::infoText, Runtime::kFieldPublic);
    builder.Field("infoPicture", &GuideWindow::infoPicture, Runtime::kFieldPublic);
    builder.Field("pointerGroup", &GuideWindow::pointerGroup, Runtime::kFieldPublic);
    builder.Field("handPointer", &GuideWindow::handPointer, Runtime::kFieldPublic);
    builder.Field("highlightFrame", &GuideWindow::highlightFrame, Runtime::kFieldPublic);
    builder.Field("hole", &GuideWindow::hole, Runtime::kFieldPublic);
    builder.Field("clickArea", &GuideWindow::clickArea, Runtime::kFieldPublic);
    builder.Field("pointerLabel", &GuideWindow::pointerLabel, Runtime::kFieldPublic);
    builder.Field("bubble", &GuideWindow::bubble, Runtime::kFieldPublic);
    builder.Field("bubbleText", &GuideWindow::bubbleText, Runtime::kFieldPublic);
    builder.Field("bubbleFrame", &GuideWindow::bubbleFrame, Runtime::kFieldPublic);
    builder.Field("modelParent", &GuideWindow::modelParent, Runtime::kFieldPublic);
    builder.Field("forced", &GuideWindow::forced);
    builder.Field("step", &GuideWindow::step);
    builder.Field("pointerTween", &GuideWindow::pointerTween);
    builder.Method<&GuideWindow::OnTargetClick>("OnTargetClick");
    builder.Method<&GuideWindow::OnMaskClick>("OnMaskClick");
    builder.Method<&GuideWindow::OnInfoClose>("OnInfoClose");
    builder.Method<&GuideWindow::OnPointerKilled>("OnPointerKilled");
}

void RegisterGuideWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work starts, so a nested call returns at once and no class is registered
    // twice.
    s_Registered = true;
    RegisterGuideClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<GuideFigureRoutine, System::Object>(game, "", "GuideFigureRoutine");
    Runtime::RegisterClass<GuideWindow, WindowBase>(game, "", "GuideWindow");
}
