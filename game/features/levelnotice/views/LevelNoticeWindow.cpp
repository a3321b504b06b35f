/*
 * Plays a level notice as a chain of steps: the level-up screen, an item grant, a feature grant
 * and an optional guide. Becoming visible starts the chain, Continue asks ShowGrant for something
 * to show, and Finish closes the window when it finds nothing. A shown grant runs a tween whose
 * completion enters Arrived, which moves on from the item pass to the feature pass or highlights
 * the feature's button. The notice and its current pair are read from NoticeQueueMgr, while busy,
 * featurePass and flying describe only the current showing.
 */
#include "game/features/levelnotice/views/LevelNoticeWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/features/guide/GuideMgr.h"
#include "game/features/mainscreen/views/MainHudWindow.h"
#include "game/features/notices/NoticeQueueMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

#include <algorithm>

using NuvraEngine::GameObject;
using NuvraEngine::Vector3;

namespace
{
// Shared by the windows and the static ShowNextFeature. Each hook is null until SetSources
// supplies it, so every use tests its hook first.
LevelNoticeSources g_NoticeSources;

// Goes through the engine's own object-to-bool conversion instead of a plain pointer test; the
// const_cast is there because that conversion takes a non-const pointer.
bool Has(const NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(const_cast<NuvraEngine::Object*>(object));
}

void Toggle(GameObject* object, bool shown)
{
    if (Has(object))
        object->SetActive(shown);
}

void Write(NuvraEngine::UI::Text* text, System::String* value)
{
    if (Has(text))
        text->set_text(value);
}

// The text formatted with its arguments ("Lv.{0}" with the level); its marker placeholders
// expanded too.
System::String* FormatText(uint32_t id, System::Object* first, System::Object* second = nullptr)
{
    // The array is sized to the arguments really given, so a null second argument yields one
    // element, not a trailing null.
    auto* args = System::ArrayOf<System::Object*>::New(second != nullptr ? 2 : 1);
    args->At(0) = first;
    if (second != nullptr)
        args->At(1) = second;
    return TextUtil::GetFormattedText(id, args);
}

// Returns null both when the main screen does not exist and when it exists but is hidden, so
// callers need a single test.
MainHudWindow* VisibleMainWindow()
{
    MainHudWindow* main = MainHudWindow::Get();
    return main != nullptr && UIMgr::get_Instance()->IsWindowVisible(MainHudWindow::kWindowId) ? main : nullptr;
}

// A null result means there is nothing to stop later, whether no player hook is set or the player
// returned no handle.
System::Object* PlayEffect(int32_t id, bool loop, NuvraEngine::Transform* parent)
{
    return g_NoticeSources.playEffect != nullptr ? g_NoticeSources.playEffect(id, loop, parent) : nullptr;
}

template <void (LevelNoticeWindow::*Handler)()>
System::Delegate* NoticeCallback(Runtime::Class* type, LevelNoticeWindow* window)
{
    return System::Delegate::Of<Handler>(type, window);
}
} // namespace

// Gives the tween its start value; Fly zeroes flyElapsed beforehand, so the run begins at 0.
void LevelNoticeFlyRead(System::Object* target, float* values)
{
    values[0] = static_cast<LevelNoticeWindow*>(target)->flyElapsed;
}

void LevelNoticeFlyFrame(System::Object* target, const float* values)
{
    static_cast<LevelNoticeWindow*>(target)->FlyFrame(values[0]);
}

System::String* LevelNoticeWindow::GetWindowName()
{
    return System::String::NewUtf8("UI010LevelNotice");
}

void LevelNoticeWindow::SetSources(const LevelNoticeSources& sources)
{
    g_NoticeSources = sources;
}

void LevelNoticeWindow::OnVisible(bool visible)
{
    if (visible)
    {
        ShowLevelUp();
        return;
    }
    // HighlightFeature sets flying just before it lays out the buttons itself, so the layout is
    // skipped here in that case. The test has to come before flying is cleared below.
    if (!flying)
        if (MainHudWindow* main = MainHudWindow::Get())
            main->LayoutFunctionButtons();
    StopRunningEffect();
    busy = false;
    flying = false;
    featurePass = false;
}

void LevelNoticeWindow::StopRunningEffect()
{
    // The handle is dropped even when no stop hook is set, so a second call does nothing.
    if (effect != nullptr && g_NoticeSources.stopEffect != nullptr)
        g_NoticeSources.stopEffect(effect);
    effect = nullptr;
}

void LevelNoticeWindow::ShowLevelUp()
{
    // A busy flag left from an earlier showing would make the Continue call below return at once.
    busy = false;
    // Restores the dimming (alpha 160/255, about 0.63) that HighlightFeature lowers to 1/255.
    if (Has(backdrop))
        backdrop->set_color(NuvraEngine::Color{0.0f, 0.0f, 0.0f, 160.0f / 255.0f});
    NoticeQueueMgr* queue = NoticeQueueMgr::get_Instance();
    // ShowNextFeature sets the continuation flag before reopening the window: the level-up screen
    // is then skipped and the next grant comes up directly.
    if (queue->GetContinuation())
    {
        Continue();
        return;
    }
    Toggle(levelGroup, true);
    Toggle(unlockGroup, false);
    Write(levelText, FormatText(kLevelText, System::Number::ToString(static_cast<int32_t>(queue->GetNoticeLevel()))));
    Write(line1Text, queue->GetText1());
    Write(line2Text, queue->GetText2());
    Write(line3Text, queue->GetText3());
    StopRunningEffect();
    // This effect loops, so its handle must be kept for stopping; the previous one is stopped
    // first because its handle is overwritten here.
    effect = PlayEffect(kLevelUpEffect, true, get_transform());
    if (g_NoticeSources.playSound != nullptr)
        g_NoticeSources.playSound(kLevelUpSound);
}

// ShowGrant sets busy, so further calls are ignored while a grant is on screen, until Arrived or a
// new showing clears it.
void LevelNoticeWindow::Continue()
{
    if (!busy && !ShowGrant())
        Finish();
}

bool LevelNoticeWindow::LoadFeature(uint16_t featureId)
{
    // Cleared before the lookup and again on failure, so a hook that fills part of the record and
    // then fails leaves no half-filled data. A featureId of 0 means no record.
    featureRecord = LevelFeatureRecord{};
    if (g_NoticeSources.featureRecord == nullptr || !g_NoticeSources.featureRecord(featureId, featureRecord))
        featureRecord = LevelFeatureRecord{};
    return featureRecord.featureId != 0;
}

// Returns false when the current pass has nothing to show, which makes Continue call Finish. True
// means a grant is flying or the notice was put back in the queue; Finish must not run in either
// case.
bool LevelNoticeWindow::ShowGrant()
{
    busy = true;
    NoticeQueueMgr* queue = NoticeQueueMgr::get_Instance();
    if (VisibleMainWindow() == nullptr)
    {
        queue->QueueLevelNotice(false);
        UIMgr::get_Instance()->HideWindow(kWindowId, true);
        return true;
    }
    if (!featurePass)
    {
        // A level notice (kind 1) names no item and no feature of its own.
        if (queue->GetNoticeKind() == 1)
            return false;
        const uint16_t grant = queue->GetNoticeValue();
        itemRecord = LevelGrantItem{};
        if (grant == 0 || g_NoticeSources.grantItem == nullptr || !g_NoticeSources.grantItem(grant, itemRecord) ||
            itemRecord.id == 0)
        {
            // Without an item the feature pass is tried at once. The call nests one level only,
            // since featurePass is now true and the other branch is taken.
            featurePass = true;
            return ShowGrant();
        }
    }
    else
    {
        const uint16_t feature = queue->GetPairFirst();
        if (feature == 0 || !LoadFeature(feature))
            return false;
    }
    StopRunningEffect();
    Toggle(levelGroup, false);
    Toggle(unlockGroup, true);
    Toggle(unlockExtra, true);
    if (featurePass)
        Write(grantText, FormatText(kFeatureGrantText, System::Number::ToString(static_cast<int32_t>(featureRecord.level)),
                                    TextUtil::GetText(featureRecord.nameTextId)));
    else
        Write(grantText, System::String::Concat(TextUtil::GetText(kItemGrantText),
                                                FormatText(kItemGrantDetailText, TextUtil::GetText(itemRecord.descriptionTextId))));
    if (Has(icon))
    {
        icon->get_gameObject()->SetActive(true);
        icon->get_transform()->set_localPosition(iconStart);
        // The number completes the asset name: 7 gives "feature_icon_7".
        const uint16_t number = featurePass ? featureRecord.iconNumber : itemRecord.iconNumber;
        icon->set_overrideSprite(UIMgr::GetCachedAsset(System::String::Concat(
            System::String::NewUtf8(kFeatureIconFormat), System::Number::ToString(static_cast<int32_t>(number)))));
    }
    Write(iconLabel, featurePass ? TextUtil::GetText(featureRecord.nameTextId) : System::String::GetEmpty());
    // Played once without looping, so the handle is not kept and StopRunningEffect does not touch
    // this effect.
    PlayEffect(kGrantEffect, false, Has(icon) ? icon->get_transform() : get_transform());
    Fly();
    return true;
}

void LevelNoticeWindow::Fly()
{
    // The low two bits of the area pick targets 0 to 3, and items use 4: an area byte of 6 gives
    // target 2. With a missing target, flyTo equals flyFrom and the icon stays in place.
    const int32_t index = featurePass ? (featureRecord.area & 3) : 4;
    NuvraEngine::Transform* target =
        flyTargets != nullptr && index < flyTargets->GetLength() ? flyTargets->At(index) : nullptr;
    flyFrom = Has(icon) ? icon->get_transform()->get_localPosition() : iconStart;
    flyTo = Has(target) ? target->get_localPosition() : flyFrom;
    if (flyTween != nullptr)
        flyTween->Kill();
    flyElapsed = 0.0f;
    const float end = flyDelay + flyMove;
    // End value and duration are the same number and the ease is linear, so the tweened value is
    // the elapsed time in seconds: with the defaults it runs from 0 to 1.5 in 1.5 s.
    flyTween = DG::Tweening::DOTween::To(this, &LevelNoticeFlyRead, &LevelNoticeFlyFrame, &end, 1, end);
    flyTween->SetEase(DG::Tweening::Ease::Linear);
    flyTween->OnComplete(static_cast<DG::Tweening::TweenCallback*>(
        NoticeCallback<&LevelNoticeWindow::Arrived>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
}

void LevelNoticeWindow::FlyFrame(float time)
{
    flyElapsed = time;
    if (time < flyDelay)
        return;
    Toggle(unlockExtra, false);
    if (!Has(icon))
        return;
    // With the default 0.5 s delay and 1 s move, time 1.0 gives t = 0.5, halfway. A move time of 0
    // or less jumps to the target instead of dividing by it.
    const float t = flyMove > 0.0f ? std::min((time - flyDelay) / flyMove, 1.0f) : 1.0f;
    icon->get_transform()->set_localPosition(flyFrom + (flyTo - flyFrom) * t);
}

void LevelNoticeWindow::Arrived()
{
    flyTween = nullptr;
    if (featurePass)
    {
        HighlightFeature();
        return;
    }
    // Both flags must change before Continue: busy would block it, and without featurePass the
    // item would be shown again.
    featurePass = true;
    busy = false;
    Continue();
}

void LevelNoticeWindow::AdjustMainScreen()
{
    MainHudWindow* main = MainHudWindow::Get();
    if (main == nullptr)
        return;
    // Areas 0 and 1 need no change to the main screen.
    const uint8_t area = featureRecord.area & 3;
    if (area == 3 && main->IsBarCollapsed())
    {
        main->SetBarCollapsed(false);
        main->SlideBar(false);
    }
    else if (area == 2 && !main->IsSubPanelOpen())
    {
        main->SetSubPanelOpen(true);
        main->ShowSubPanel(true);
    }
}

void LevelNoticeWindow::HighlightFeature()
{
    if (Has(icon))
        icon->get_gameObject()->SetActive(false);
    if (Has(backdrop))
        backdrop->set_color(NuvraEngine::Color{0.0f, 0.0f, 0.0f, 1.0f / 255.0f});
    MainHudWindow* main = MainHudWindow::Get();
    if (main == nullptr)
    {
        Finish();
        return;
    }
    // Tells OnVisible that the buttons are already laid out when Finish hides the window.
    flying = true;
    main->LayoutFunctionButtons();
    AdjustMainScreen();
    // The lookup follows the layout and the opening of the bar or sub-panel, and a feature without
    // a button gets no highlight.
    NuvraEngine::Transform* button = main->GetFunctionButtonTransform(featureRecord.featureId);
    if (button != nullptr)
        PlayEffect(kHighlightEffect, false, button);
    Finish();
}

void LevelNoticeWindow::Finish()
{
    UIMgr::get_Instance()->HideWindow(kWindowId, true);
    NoticeQueueMgr* queue = NoticeQueueMgr::get_Instance();
    // The second value of the pair is the guide group; 0 means no guide, so the flow moves on
    // without waiting for GuideDone.
    const uint8_t group = queue->GetPairSecond();
    if (group == 0)
    {
        ShowNextFeature();
        return;
    }
    if (VisibleMainWindow() == nullptr)
    {
        queue->QueueLevelNotice(false);
        return;
    }
    // The feature pass may not have loaded a record; the pair's feature is then looked up to give
    // AdjustMainScreen an area. A failed lookup leaves area 0, which changes nothing.
    if (featureRecord.featureId == 0)
        LoadFeature(queue->GetPairFirst());
    AdjustMainScreen();
    GuideMgr::get_Instance()->StartGuide(kGuideMode, group,
                                         static_cast<GuideEndCallback*>(NoticeCallback<&LevelNoticeWindow::GuideDone>(
                                             Runtime::ClassOf<GuideEndCallback>(), this)));
}

void LevelNoticeWindow::GuideDone()
{
    ShowNextFeature();
}

void LevelNoticeWindow::ShowNextFeature()
{
    NoticeQueueMgr* queue = NoticeQueueMgr::get_Instance();
    UIMgr* ui = UIMgr::get_Instance();
    if (queue->AdvancePair())
    {
        // Must be set before ShowWindow, because ShowLevelUp reads it as the window becomes
        // visible.
        queue->SetContinuation(true);
        ui->ShowWindow(kWindowId, System::ArrayOf<int32_t>::New(0));
        return;
    }
    // With no pair left, the hook runs only if no further notice is queued and the window is not
    // showing.
    if (queue->GetQueueCount() == 0 && !ui->IsWindowVisible(kWindowId) && g_NoticeSources.allShown != nullptr)
        g_NoticeSources.allShown();
}

void LevelNoticeWindow::RegisterClass(Runtime::ClassBuilder<LevelNoticeWindow>& builder)
{
    builder.Field("flyDelay", &LevelNoticeWindow::flyDelay, Runtime::kFieldPublic);
    builder.Field("flyMove", &LevelNoticeWindow::flyMove, Runtime::kFieldPublic);
    builder.Field("iconStart", &LevelNoticeWindow::iconStart, Runtime::kFieldPublic);
    builder.Field("levelGroup", &LevelNoticeWindow::levelGroup, Runtime::kFieldPublic);
    builder.Field("unlockGroup", &LevelNoticeWindow::unlockGroup, Runtime::kFieldPublic);
    builder.Field("unlockExtra", &LevelNoticeWindow::unlockExtra, Runtime::kFieldPublic);
    builder.Field("levelText", &LevelNoticeWindow::levelText, Runtime::kFieldPublic);
    builder.Field("line1Text", &LevelNoticeWindow::line1Text, Runtime::kFieldPublic);
    builder.Field("line2Text", &LevelNoticeWindow::line2Text, Runtime::kFieldPublic);
    builder.Field("line3Text", &LevelNoticeWindow::line3Text, Runtime::kFieldPublic);
    builder.Field("backdrop", &LevelNoticeWindow::backdrop, Runtime::kFieldPublic);
    builder.Field("icon", &LevelNoticeWindow::icon, Runtime::kFieldPublic);
    builder.Field("iconLabel", &LevelNoticeWindow::iconLabel, Runtime::kFieldPublic);
    builder.Field("grantText", &LevelNoticeWindow::grantText, Runtime::kFieldPublic);
    builder.Field("flyTargets", &LevelNoticeWindow::flyTargets, Runtime::kFieldPublic);
    builder.Field("flying", &LevelNoticeWindow::flying);
    builder.Field("featurePass", &LevelNoticeWindow::featurePass);
    builder.Field("busy", &LevelNoticeWindow::busy);
    builder.Field("flyElapsed", &LevelNoticeWindow::flyElapsed);
    builder.Field("flyFrom", &LevelNoticeWindow::flyFrom);
    builder.Field("flyTo", &LevelNoticeWindow::flyTo);
    builder.Field("flyTween", &LevelNoticeWindow::flyTween);
    builder.Field("effect", &LevelNoticeWindow::effect);
    builder.Method<&LevelNoticeWindow::Continue>("Continue");
}

void RegisterLevelNoticeClasses()
{
    // Later calls return early, so the class is registered once.
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<LevelNoticeWindow, WindowBase>(game, "", "LevelNoticeWindow");
}
