/*
 * Runs the loading screen: what it shows, how its bar climbs and how it fades away. A normal show
 * goes through OnVisible, which resets the bar and calls Fill for picture, caption and hint;
 * effect mode skips that and plays an effect instead. Update then feeds Step each frame, which
 * asks ReadPhase for the current phase's progress and moves the bar after it. FadeOut chains two
 * tweens through OnFadeMiddle and OnFadeDone, and the last one hides the window. LoadPhase and the
 * installed LoadingSources are static state, so they outlast a single show.
 */
#include "game/features/requests/views/LoadingWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Random.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/LoadingScreenRow.h"
#include "game/framework/TextUtil.h"
#include "game/framework/cache/PictureCache.h"
#include "game/framework/update/LoadDoneCallback.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

#include <algorithm>

// Starts at 0, for which ReadPhase has no case, so the bar rests until a phase is set. Showing or
// hiding the window does not reset it.
int8_t LoadingWindow::LoadPhase = 0;

namespace
{
// Each pointer may stay null, so each use below tests its pointer first and falls back to 0, an
// empty text or doing nothing.
LoadingSources g_LoadingSources;

constexpr const char* kFallbackHint = "Loading...";
constexpr const char* kFallbackCaption = "";
constexpr const char* kTablesLabel = "Reading the game's data";
constexpr const char* kInterfaceLabel = "Preparing the interface";
constexpr const char* kSceneLabel = "Entering the world";

bool Present(const NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(const_cast<NuvraEngine::Object*>(object));
}

// The caption of a picture's linked character: its name, " - ", its description; null when the
// character is missing.
System::String* LinkedCaption(uint16_t id)
{
    auto* characters = DataMgr::get_Instance()->GetCharacterTable();
    CharacterRow row{};
    // A row with id 0 counts as missing too, so callers have one null result to handle.
    if (characters == nullptr || !characters->TryGetValue(id, row) || row.id == 0)
        return nullptr;
    return System::String::Concat(System::String::Concat(TextUtil::GetText(row.nameText), System::String::NewUtf8(" - ")),
                                  TextUtil::GetText(row.descriptionText));
}

void ShowObject(NuvraEngine::GameObject* object, bool shown)
{
    if (Present(object))
        object->SetActive(shown);
}

void PutText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (Present(text))
        text->set_text(value);
}

// Alpha is the only tweened component, so values holds one float, matching the count of 1 given to
// DOTween::To.
void ReadCoverAlpha(System::Object* target, float* values)
{
    values[0] = static_cast<NuvraEngine::UI::Graphic*>(target)->get_color().a;
}

// The cover fades through black: its colour channels are black throughout.
void WriteCoverAlpha(System::Object* target, const float* values)
{
    // The tween calls this on later frames, so the cover is tested again at each write.
    auto* graphic = static_cast<NuvraEngine::UI::Graphic*>(target);
    if (Present(graphic))
        graphic->set_color(NuvraEngine::Color{0.0f, 0.0f, 0.0f, values[0]});
}

// The handler is a template argument, so one helper serves both fade steps and only the window is
// bound as the delegate's target.
template <void (LoadingWindow::*Handler)()>
DG::Tweening::TweenCallback* FadeCallback(LoadingWindow* window)
{
    return static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<Handler>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), window));
}
} // namespace

System::String* LoadingWindow::GetWindowName()
{
    return System::String::NewUtf8("UI004Loading");
}

// Replaces the whole set: a pointer left null in the new sources also removes the one installed
// before.
void LoadingWindow::SetSources(const LoadingSources& sources)
{
    g_LoadingSources = sources;
}

LoadingWindow* LoadingWindow::Get()
{
    if (!UIMgr::HasInstance())
        return nullptr;
    LoadingWindow* window = nullptr;
    return UIMgr::get_Instance()->TryGetWindow<LoadingWindow>(kWindowId, window) ? window : nullptr;
}

// Number 7 gives loading_007 and 120 gives loading_120. The cast to int32_t picks the integer
// formatting that D3 needs.
System::String* LoadingWindow::PictureName(uint8_t number)
{
    return System::String::Concat(System::String::NewUtf8(kPicturePrefix),
                                  System::Number::ToString(static_cast<int32_t>(number), System::String::NewUtf8("D3")));
}

void LoadingWindow::OnVisible(bool visible)
{
    // The listener runs last, when the effect is stopped and both flags are already cleared.
    if (!visible)
    {
        StopEffect();
        busy = false;
        effectMode = false;
        if (g_LoadingSources.hidden != nullptr)
            g_LoadingSources.hidden();
        return;
    }
    // A fade left from an earlier FadeOut would go on writing the cover and hide the window at its
    // end, so it is killed before the cover is cleared.
    KillFade();
    const float clear = 0.0f;
    WriteCoverAlpha(cover, &clear);
    ShowObject(pictureGroup, true);
    ShowObject(barGroup, true);
    // The bar's whole state returns to 0 together. SetBar writes directly here, because the rule
    // in Step that the bar never moves back would keep the old value.
    targetValue = 0.0f;
    shownValue = 0.0f;
    barValue = 0.0f;
    lastProgress = 0.0f;
    SetBar(0.0f);
    phaseLabel = System::String::GetEmpty();
    PutText(progressLabel, System::String::GetEmpty());
    PutText(caption, System::String::GetEmpty());
    Fill();
}

void LoadingWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    // Only the first argument counts: null, an empty array or {0} is a normal show, while {1} and
    // {1, 5} are effect mode.
    if (args == nullptr || args->GetLength() == 0 || args->At(0) != 1)
    {
        OnVisible(true);
        return;
    }
    // Effect mode: the scene effect plays instead of the picture and the bar.
    effectMode = true;
    ShowObject(pictureGroup, false);
    ShowObject(barGroup, false);
    // The window holds one effect, so a repeated show in effect mode stops the old one before its
    // reference is overwritten.
    StopEffect();
    if (g_LoadingSources.playEffect != nullptr)
        effect = g_LoadingSources.playEffect(get_transform());
}

void LoadingWindow::StopEffect()
{
    if (effect != nullptr && g_LoadingSources.stopEffect != nullptr)
        g_LoadingSources.stopEffect(effect);
    // Forgotten even when no stop function is installed, so a second call has nothing left to
    // stop.
    effect = nullptr;
}

void LoadingWindow::LoadPicture(NuvraEngine::UI::RawImage* image, System::String* name, LoadingWindow* owner)
{
    // The busy flag picks the path: Fill raises it just before it asks for a row's picture, and
    // the callback below lowers it again through ClearBusy.
    if (owner == nullptr || !owner->IsBusy())
    {
        PictureCache::ShowInImage(name, image, true);
        return;
    }
    auto* done = static_cast<LoadDoneCallback*>(
        System::Delegate::Of<&LoadingWindow::ClearBusy>(Runtime::ClassOf<LoadDoneCallback>(), owner));
    PictureCache::ShowInImageKeepCurrent(name, image, true, done);
}

void LoadingWindow::Fill()
{
    // Before the tables are loaded there is no random draw: hint, caption and picture name come
    // from constants.
    if (!DataMgr::get_Instance()->IsTablesLoaded())
    {
        PutText(hintText, System::String::NewUtf8(kFallbackHint));
        PutText(caption, System::String::NewUtf8(kFallbackCaption));
        if (g_LoadingSources.loadPicture != nullptr && Present(picture))
            g_LoadingSources.loadPicture(picture, System::String::NewUtf8(kDefaultPicture), this);
        return;
    }
    DataMgr* data = DataMgr::get_Instance();
    // Stays with id 0 when the list is null or empty, which the test further down reads as no row
    // chosen.
    LoadingScreenRow row{};
    System::ArrayOf<uint16_t>* ids = data->GetLoadingScreens();
    if (ids != nullptr && ids->GetLength() > 0)
    {
        const int32_t count = ids->GetLength();
        int32_t r = NuvraEngine::Random::Range(0, count);
        // Keeps the index inside the list should the draw return its upper bound: with 5 rows, a 5
        // becomes 4.
        if (r == count)
            --r;
        row = data->GetLoadingScreen(ids->At(r));
        // A missing row and a row without a character both give 0 here and then the default record
        // 105. With no list at all, the previous id stays.
        pictureRecordId = row.id != 0 ? row.characterId : 0;
        if (pictureRecordId == 0)
            pictureRecordId = kDefaultPictureRecord;
    }
    if (row.id != 0)
    {
        if (g_LoadingSources.loadPicture != nullptr && Present(picture))
        {
            // Must come before the loader call: LoadPicture reads the flag to choose its path, and
            // a loader that finishes at once would otherwise have its ClearBusy overwritten.
            busy = true;
            g_LoadingSources.loadPicture(picture, PictureName(row.pictureNumber), this);
        }
        System::String* text = LinkedCaption(pictureRecordId);
        PutText(caption, text != nullptr ? text : System::String::NewUtf8(kFallbackCaption));
    }
    // Drawn apart from the picture row, so the hint changes even when no row was found.
    if (Present(hintText))
        hintText->set_text(TextUtil::GetText(static_cast<uint32_t>(NuvraEngine::Random::Range(kHintFirstId, kHintEndId))));
}

// ---- The bar.

bool LoadingWindow::ReadPhase(float& progress, float& target)
{
    switch (LoadPhase)
    {
    case 3:
        progress = ResUpdateMgr::GetDownloadProgress();
        target = std::clamp(progress, 0.0f, 1.0f);
        return true;
    case 4:
        progress = g_LoadingSources.secondProgress != nullptr ? g_LoadingSources.secondProgress() : 0.0f;
        target = std::clamp(progress, 0.0f, 1.0f);
        return true;
    // Phases 5, 6 and 7 share one bar: tables fill 0 to 0.25, UI assets 0.25 to 0.75 and the
    // preload 0.75 to 1. Asset progress 0.5 gives 0.5 * 0.5 + 0.25 = 0.5. Changing one share means
    // moving the offsets of the phases after it.
    case 5:
        progress = DataMgr::get_Instance()->GetLoadProgress();
        target = std::clamp(progress * 0.25f, 0.0f, 0.25f);
        return true;
    case 6:
        progress = UIAssetCache::GetProgress();
        target = std::clamp(progress * 0.5f + 0.25f, 0.0f, 1.0f);
        return true;
    case 7:
        progress = UIMgr::GetPreloadProgress();
        target = std::clamp(progress * 0.25f + 0.75f, 0.0f, 1.0f);
        return true;
    case 9:
        progress = SceneMgr::GetLoadProgress();
        target = std::clamp(progress, 0.0f, 1.0f);
        return true;
    // The battle starts a quarter of the way along: progress 0.4 gives 0.4 * 0.75 + 0.25 = 0.55.
    case 10:
        progress = g_LoadingSources.battleProgress != nullptr ? g_LoadingSources.battleProgress() : 0.0f;
        target = std::clamp(progress * 0.75f + 0.25f, 0.0f, 1.0f);
        return true;
    default:
        return false;
    }
}

float LoadingWindow::GetBarValue() const
{
    return Present(progressBar) ? progressBar->get_value() : writtenValue;
}

// Keeps its own copy beside the slider's, so the comparison in Step also works for a layout
// without a slider.
void LoadingWindow::SetBar(float value)
{
    writtenValue = value;
    if (Present(progressBar))
        progressBar->set_value(value);
}

void LoadingWindow::Update()
{
    Step(NuvraEngine::Time::get_deltaTime());
}

// The frame's time drives only the download label's timer. The bar climbs a fixed 0.01 per call,
// so going from 0 to 1 takes about 100 frames whatever their length.
void LoadingWindow::Step(float deltaTime)
{
    // Any value but 0 freezes the bar and its label together.
    if (updateStopped != 0)
        return;
    float progress = 0.0f;
    float target = 0.0f;
    if (ReadPhase(progress, target))
    {
        const bool download = LoadPhase == 3 || LoadPhase == 4;
        // An equal reading leaves target and label alone. A download at exactly 0 still counts as
        // a change, so its label appears before the first bytes move the progress.
        const bool unchanged = progress == lastProgress && (!download || progress != 0.0f);
        if (!unchanged)
        {
            rawProgress = progress;
            // Needs the previous reading, so it runs before lastProgress is updated. A fall from
            // 0.98 to 0.02 sets the bar to 0, and the climb below brings it to 0.01 in the same
            // frame.
            if (download && progress < lastProgress)
            {
                // The next file started: the bar starts again from 0.
                shownValue = 0.0f;
                SetBar(0.0f);
            }
            targetValue = target;
            if (LoadPhase == 3)
            {
                // The size text is read at once when the timer has run out, then again after 0.5
                // s. The timer counts only frames that reach this branch, not those skipped as
                // unchanged.
                if (downloadLabelTimer <= 0.0f)
                {
                    phaseLabel = ResUpdateMgr::GetDownloadSizeText();
                    downloadLabelTimer = kDownloadLabelSeconds;
                }
                else
                    downloadLabelTimer -= deltaTime;
            }
            else if (LoadPhase == 4)
                phaseLabel = g_LoadingSources.secondText != nullptr ? g_LoadingSources.secondText() : System::String::GetEmpty();
            else if (LoadPhase == 5)
                phaseLabel = System::String::NewUtf8(kTablesLabel);
            else if (LoadPhase == 6 || LoadPhase == 7)
                phaseLabel = System::String::NewUtf8(kInterfaceLabel);
            else
                phaseLabel = System::String::NewUtf8(kSceneLabel);
            lastProgress = rawProgress;
        }
    }
    // Runs even when the reading did not change, so the bar keeps catching up with a target set
    // earlier. The last step may pass the target by less than 0.01; the bar then holds that value
    // until the target overtakes it.
    if (targetValue > shownValue)
    {
        shownValue += kBarStep;
        barValue = shownValue;
    }
    else
        barValue = targetValue;
    // The bar never moves back (the reset above aside).
    if (GetBarValue() <= barValue)
        SetBar(barValue);
    if (Present(progressLabel))
    {
        // Adding 0.5 before the cast rounds to the nearest percent: 0.256 gives 26.1 and shows
        // 26%.
        const int32_t percent = static_cast<int32_t>(GetBarValue() * 100.0f + 0.5f);
        progressLabel->set_text(System::String::Concat(
            System::String::Concat(phaseLabel != nullptr ? phaseLabel : System::String::GetEmpty(),
                                   System::String::NewUtf8(" ")),
            System::String::Concat(System::Number::ToString(percent), System::String::NewUtf8("%"))));
    }
}

// ---- Fade.

void LoadingWindow::KillFade()
{
    // Killing a tween does not complete it, so OnFadeMiddle or OnFadeDone is not run for the
    // stopped fade.
    if (fade != nullptr)
        fade->Kill();
    fade = nullptr;
}

void LoadingWindow::FadeOut()
{
    if (!NuvraEngine::Object::op_Implicit(get_CachedGameObject()))
        return;
    KillFade();
    // Without a cover there is nothing to fade, so the window is hidden at once.
    if (!Present(cover))
    {
        OnFadeDone();
        return;
    }
    const float black = 1.0f;
    fade = DG::Tweening::DOTween::To(cover, &ReadCoverAlpha, &WriteCoverAlpha, &black, 1, kFadeSeconds);
    fade->OnComplete(FadeCallback<&LoadingWindow::OnFadeMiddle>(this));
}

void LoadingWindow::OnFadeMiddle()
{
    // The groups disappear while the cover is fully black, so the second tween uncovers what lies
    // behind the window instead of the picture.
    ShowObject(pictureGroup, false);
    ShowObject(barGroup, false);
    fade = nullptr;
    if (!Present(cover))
    {
        OnFadeDone();
        return;
    }
    const float clear = 0.0f;
    fade = DG::Tweening::DOTween::To(cover, &ReadCoverAlpha, &WriteCoverAlpha, &clear, 1, kFadeSeconds);
    fade->OnComplete(FadeCallback<&LoadingWindow::OnFadeDone>(this));
}

void LoadingWindow::OnFadeDone()
{
    fade = nullptr;
    UIMgr* ui = UIMgr::HasInstance() ? UIMgr::get_Instance() : nullptr;
    // Without a UI manager the fade simply ends.
    if (ui != nullptr)
        ui->HideWindow(kWindowId, true);
}

void LoadingWindow::RegisterClass(Runtime::ClassBuilder<LoadingWindow>& builder)
{
    // The first eight fields are the layout's references and are marked public; the rest is the
    // window's running state.
    builder.Field("pictureGroup", &LoadingWindow::pictureGroup, Runtime::kFieldPublic);
    builder.Field("barGroup", &LoadingWindow::barGroup, Runtime::kFieldPublic);
    builder.Field("picture", &LoadingWindow::picture, Runtime::kFieldPublic);
    builder.Field("caption", &LoadingWindow::caption, Runtime::kFieldPublic);
    builder.Field("hintText", &LoadingWindow::hintText, Runtime::kFieldPublic);
    builder.Field("progressBar", &LoadingWindow::progressBar, Runtime::kFieldPublic);
    builder.Field("progressLabel", &LoadingWindow::progressLabel, Runtime::kFieldPublic);
    builder.Field("cover", &LoadingWindow::cover, Runtime::kFieldPublic);
    builder.Field("busy", &LoadingWindow::busy);
    builder.Field("effectMode", &LoadingWindow::effectMode);
    builder.Field("pictureRecordId", &LoadingWindow::pictureRecordId);
    builder.Field("updateStopped", &LoadingWindow::updateStopped);
    builder.Field("rawProgress", &LoadingWindow::rawProgress);
    builder.Field("lastProgress", &LoadingWindow::lastProgress);
    builder.Field("targetValue", &LoadingWindow::targetValue);
    builder.Field("shownValue", &LoadingWindow::shownValue);
    builder.Field("barValue", &LoadingWindow::barValue);
    builder.Field("writtenValue", &LoadingWindow::writtenValue);
    builder.Field("downloadLabelTimer", &LoadingWindow::downloadLabelTimer);
    builder.Field("phaseLabel", &LoadingWindow::phaseLabel);
    builder.Field("fade", &LoadingWindow::fade);
    builder.Field("effect", &LoadingWindow::effect);
    // Update is not an override, so the runtime learns of it through this name.
    builder.Method<&LoadingWindow::Update>("Update");
}
