/*
 * Drives the model play window: player input goes out to the managers, and their answers come back
 * as changes that decide what is shown. OnGameEvent receives those changes and passes each to one
 * method by its step. The panels run in the order start, intro, play, result: the answer to the
 * start request opens the intro, a click on the model begins the play, and a Result change ends
 * it. Which panel is active also serves as the window's phase when the model is clicked. Becoming
 * visible creates a new ModelPreview; becoming hidden puts the panels back to the start and
 * releases the model's slot.
 */
#include "game/features/modelplay/views/ModelPlayWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Random.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/records/GameConst.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/modelplay/views/IdleHint.h"
#include "game/features/modelplay/ModelPlayMgr.h"
#include "game/features/modelplay/ModelPreview.h"
#include "game/features/modelplay/views/WaveText.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/progress/TierTableMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/tapgame/TapEventMgr.h"
#include "game/framework/ColorTable.h"
#include "game/framework/LocalImageCache.h"
#include "game/framework/TextUtil.h"
#include "game/ui/TweenShortcuts.h"
#include "game/ui/UIMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <string>


namespace
{
// Used before touching a widget, so a reference the prefab leaves empty drops that part of the
// display and the rest goes on.
bool LivePart(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

void ShowPart(NuvraEngine::GameObject* object, bool active)
{
    if (LivePart(object))
        object->SetActive(active);
}

// Reads the object's own active flag, which is what ShowPart sets. OnModelClicked relies on it to
// tell the phases apart.
bool PartShown(NuvraEngine::GameObject* object)
{
    return LivePart(object) && object->get_activeSelf();
}

System::String* Number(int32_t value)
{
    return System::String::NewUtf8(std::to_string(value).c_str());
}

// Pairs of label index and text id, written once by OnInit. Indexes 2, 3 and 4 are left out
// because Refresh formats those with numbers.
constexpr uint32_t kFixedLabels[][2] = {
    {0, 220022},  {1, 220023},  {5, 110049},  {6, 110050},  {7, 110051},  {8, 110052},  {9, 110053},
    {10, 110054}, {12, 110059}, {13, 110041}, {14, 110056}, {15, 110057}, {16, 110058},
};
// The channels are byte values divided by 255, as the colour takes fractions from 0 to 1.
const NuvraEngine::Color kCountdownColor{247.0f / 255.0f, 242.0f / 255.0f, 83.0f / 255.0f, 1.0f};
const NuvraEngine::Color kLastSecondsColor{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float kPulseSeconds = 1.0f;
constexpr float kArrowSeconds = 1.0f;
const NuvraEngine::Vector3 kArrowEnd{230.0f, -70.0f, 0.0f};
} // namespace

System::String* ModelPlayWindow::GetWindowName()
{
    return System::String::NewUtf8("UI110ModelPlay");
}

void ModelPlayWindow::SetLabel(int32_t index, System::String* text)
{
    // An index past the end is ignored, so a prefab with fewer labels fills the ones it has.
    if (labels != nullptr && index < labels->GetLength() && LivePart(labels->At(index)))
        labels->At(index)->set_text(text);
}

void ModelPlayWindow::OnInit()
{
    for (const auto& label : kFixedLabels)
        SetLabel(static_cast<int32_t>(label[0]), TextUtil::GetText(label[1]));
    if (LivePart(pulseTarget))
        if (auto* graphic = pulseTarget->GetComponent<NuvraEngine::UI::Image>(); LivePart(graphic))
        {
            // One second fading out and one fading in make a cycle of 2 s; a loop count of -1
            // repeats it without end.
            DG::Tweening::Sequence* pulse = DG::Tweening::DOTween::Sequence();
            pulse->Append(TweenShortcuts::DOFade(graphic, 0.0f, kPulseSeconds));
            pulse->Append(TweenShortcuts::DOFade(graphic, 1.0f, kPulseSeconds));
            pulse->SetLoops(-1);
        }
    // The loops restart by default, so the arrow jumps back to where it began after each second of
    // movement.
    if (LivePart(arrowTarget))
        TweenShortcuts::DOLocalMove(arrowTarget->get_transform(), kArrowEnd, kArrowSeconds)->SetLoops(-1);
    if (LivePart(tapHint))
    {
        hint = tapHint->AddComponent<IdleHint>();
        // The direct call gives the hint its image at once. A further call by the engine would
        // only repeat the lookup.
        hint->Awake();
    }
    if (LivePart(waveLabel))
        waveLabel->AddComponent<WaveText>();
}

void ModelPlayWindow::OnVisible(bool visible)
{
    if (visible)
    {
        LoadImages();
        ModelPlayMgr::get_Instance()->Refresh();
        // Each showing makes a new preview, so the model is picked at random again.
        CreatePreview();
        GameAudioMgr::get_Instance()->Play(kMusic, false, 1.0f);
        return;
    }
    // HidePanels has to come before ShowStart, which only turns things on. The other way round the
    // start panel would end up hidden.
    HidePanels();
    ShowStart();
    // Released after ShowStart, which still hides the model through the preview. The hook is
    // optional, like load.
    if (ModelPreview::GetHooks().release != nullptr)
        ModelPreview::GetHooks().release();
    if (SceneMgr::HasInstance())
        SceneMgr::get_Instance()->PlaySceneMusic();
}

ModelPlayWindow::ModelPlayWindow()
{
    // Paired with RemoveListener in OnDestroy. Changes arrive from construction on, even while the
    // window is not visible.
    ModelPlayMgr::Changes().AddListener(this);
}

void ModelPlayWindow::OnDestroy()
{
    ModelPlayMgr::Changes().RemoveListener(this);
}

void ModelPlayWindow::OnGameEvent(ModelPlayChange change)
{
    UIMgr* ui = UIMgr::get_Instance();
    // Only the instance registered under kWindowId reacts. Another instance of the class is also a
    // listener, but its changes stop here.
    WindowBase* registered = NuvraEngine::Object::op_Implicit(ui) ? ui->GetWindow(kWindowId) : nullptr;
    if (registered != this || !NuvraEngine::Object::op_Implicit(registered))
        return;
    switch (change.step)
    {
    case ModelPlayStep::Refresh:
        Refresh();
        break;
    case ModelPlayStep::Countdown:
        SetCountdown(change.value);
        break;
    case ModelPlayStep::Stage:
        ShowStage(change.value);
        break;
    case ModelPlayStep::Step:
        // Without a preview the action is skipped, but the progress below is still updated.
        if (ModelPreview* model = GetPreview())
        {
            switch (change.value)
            {
            case 1:
                model->PlayAction1();
                break;
            case 2:
                model->PlayAction2();
                break;
            case 3:
                model->PlayAction3();
                break;
            // Any value other than 1, 2 or 3 plays action 4.
            default:
                model->PlayAction4();
                break;
            }
        }
        // The tap count is used only when the change asks for it, so other steps leave the bar as
        // it is.
        if (change.showProgress)
            SetProgress(change.taps);
        break;
    case ModelPlayStep::Result:
        ShowResult(static_cast<uint8_t>(change.value));
        break;
    case ModelPlayStep::StartAnswered:
        OnStartAnswered();
        break;
    case ModelPlayStep::Marker:
        SetActionMarker(change.value, change.active);
        break;
    }
}

void ModelPlayWindow::Refresh()
{
    ModelPlayMgr* manager = ModelPlayMgr::get_Instance();
    ModelPlayState* state = manager->GetState();
    // Set before the state check because the number comes from the manager itself, so the goal
    // shows even when there is no state yet.
    SetLabel(4, System::StringFormatter::Format(TextUtil::GetText(kGoalText),
                                                {Runtime::Box<int32_t>(manager->GetLastThresholdValue())}));
    if (state == nullptr)
        return;
    SetLabel(2, System::StringFormatter::Format(TextUtil::GetText(kFirstCountText), {Runtime::Box<int32_t>(state->firstCount)}));
    SetLabel(3, System::StringFormatter::Format(TextUtil::GetText(kSecondCountText),
                                                {Runtime::Box<int32_t>(state->secondCount)}));
    // Stops at the shorter of the two lists: five lines and three texts show the first three
    // lines.
    if (state->ruleLines != nullptr && ruleTexts != nullptr)
        for (int32_t i = 0; i < state->ruleLines->GetLength() && i < ruleTexts->GetLength(); ++i)
            if (LivePart(ruleTexts->At(i)))
                ruleTexts->At(i)->set_text(state->ruleLines->At(i));
    ShowPart(rewardMark, state->rewardShown);
    if (LivePart(optionToggle))
        optionToggle->set_isOn(state->optionFlag);
    // The answer arrives in OnEntryAnswer, bound to this window. The toggle's visibility is
    // decided there, its on or off value above.
    PlayerVarMgr::get_Instance()->RequestOneOf4_106(
        kOptionVar, static_cast<PairVarCallback*>(System::Delegate::Of<&ModelPlayWindow::OnEntryAnswer>(
                        Runtime::ClassOf<PairVarCallback>(), this)));
}

void ModelPlayWindow::OnEntryAnswer(bool ok, System::Collections::Generic::Dictionary<uint8_t, PairVarEntry>*)
{
    // The entries of the answer are not read; success only leads to asking TierTableMgr for the
    // flag. This shows or hides the whole toggle object and does not change its value. A failed
    // answer leaves it as it was.
    if (ok && LivePart(optionToggle))
        optionToggle->get_gameObject()->SetActive(TierTableMgr::get_Instance()->IsFlagNumberSet(kOptionFlag));
}

// Turns on only its own parts and leaves the other panels alone, so the caller hides those first.
void ModelPlayWindow::ShowStart()
{
    if (preview != nullptr)
        preview->SetModelActive(false);
    ShowPart(frame, true);
    ShowPart(startPanel, true);
}

// Does not hide the start panel; OnStartAnswered does that before calling here.
void ModelPlayWindow::ShowIntro()
{
    if (preview != nullptr)
        preview->SetModelActive(true);
    ShowPart(frame, false);
    ShowPart(introPanel, true);
}

void ModelPlayWindow::ShowPlay()
{
    // Exactly one of the two is switched on: the wave label with the option on, the tap hint with
    // it off. This matches OnModelClicked, which counts taps only while the option is off.
    const bool option = ModelPlayMgr::get_Instance()->IsOptionOn();
    ShowPart(tapHint, !option);
    ShowPart(waveLabel, option);
    ShowPart(frame, false);
    ShowPart(playPanel, true);
}

// The frame belongs to the start and result panels; the intro and play panels hide it.
void ModelPlayWindow::ShowResultPanel()
{
    ShowPart(frame, true);
    ShowPart(resultPanel, true);
}

void ModelPlayWindow::HidePanels()
{
    ShowPart(startPanel, false);
    ShowPart(introPanel, false);
    ShowPart(playPanel, false);
    ShowPart(resultPanel, false);
}

void ModelPlayWindow::CreatePreview()
{
    // The upper bound is exclusive, so a table of five gives 0 to 4, which are valid indexes.
    const int32_t index = NuvraEngine::Random::RandomRangeInt(0, GameConst::FiveValueTableB()->GetLength());
    // The constructor only starts the load. The preview can be called at once, while its model
    // arrives later through OnModelLoaded.
    preview = Runtime::New<ModelPreview>(modelParent, index);
}

void ModelPlayWindow::SetProgress(int32_t taps)
{
    progressMax = ModelPlayMgr::get_Instance()->GetMaxTaps();
    // 15 taps of 60 fill 0.25 of the bar. A maximum of 0 gives an empty bar instead of a division
    // by zero.
    progressFraction = progressMax > 0 ? static_cast<float>(taps) / static_cast<float>(progressMax) : 0.0f;
    if (LivePart(progressBar))
        progressBar->set_fillAmount(progressFraction);
}

void ModelPlayWindow::SetCountdown(int32_t seconds)
{
    // 11 still has the normal colour and 10 is the first in red. Only the number is coloured, and
    // it is then placed into the label's text.
    countdownText = ColorTable::Colorize(Number(seconds), seconds > 10 ? kCountdownColor : kLastSecondsColor);
    SetLabel(kCountdownLabel, System::StringFormatter::Format(TextUtil::GetText(kCountdownText), {countdownText}));
}

void ModelPlayWindow::ShowResult(uint8_t value)
{
    GameAudioMgr::get_Instance()->Play(kResultSound, false, 1.0f);
    // Hidden before the result panel opens, because OnModelClicked tests the play panel first and
    // would otherwise go on counting clicks as taps.
    ShowPart(playPanel, false);
    if (LivePart(resultText))
        resultText->set_text(value != 0 ? System::StringFormatter::Format(TextUtil::GetText(kResultText),
                                                                          {Runtime::Box<int32_t>(value)})
                                        : TextUtil::GetText(kNoResultText));
    if (preview != nullptr)
    {
        // 0 stands for no result and plays the sad reaction with its own text; any other value is
        // put into the result text and plays the happy one.
        if (value != 0)
            preview->PlayHappy();
        else
            preview->PlaySad();
    }
    ShowResultPanel();
}

// Stages add up: 1, 2 and 3 each turn on their own marker and leave the earlier ones showing. Only
// stage 0 clears them, and other values change nothing.
void ModelPlayWindow::ShowStage(int32_t stage)
{
    switch (stage)
    {
    case 0:
        ShowPart(stageMarker3, false);
        ShowPart(stageMarker1, false);
        ShowPart(stageMarker2, false);
        break;
    case 1:
        ShowPart(stageMarker1, true);
        break;
    case 2:
        ShowPart(stageMarker2, true);
        break;
    case 3:
        ShowPart(stageMarker3, true);
        break;
    default:
        break;
    }
}

void ModelPlayWindow::SetActionMarker(int32_t kind, bool active)
{
    // The numbers match those ModelPreview passes to SetMarker: 1 for action 1, 2 for action 2.
    if (kind == 1)
        ShowPart(markerA, active);
    else if (kind == 2)
        ShowPart(markerB, active);
}

void ModelPlayWindow::OnStartAnswered()
{
    ShowPart(startPanel, false);
    ShowIntro();
}

void ModelPlayWindow::LoadImages()
{
    if (pictures == nullptr)
        return;
    // At most three pictures are loaded, fewer if the list is shorter.
    for (int32_t i = 0; i < pictures->GetLength() && i < 3; ++i)
        if (LivePart(pictures->At(i)))
            LocalImageCache::LoadImage(System::String::NewUtf8(kPictureNames[i]), pictures->At(i), true);
}

void ModelPlayWindow::OnClose()
{
    if (UIMgr* ui = UIMgr::get_Instance(); LivePart(ui))
        ui->GoBack();
}

void ModelPlayWindow::OnStart()
{
    // No panel changes here. The intro opens only when a StartAnswered change comes back, so
    // without one the start panel stays.
    ActivityMgr::get_Instance()->UseEntry(kEntryId);
}

void ModelPlayWindow::OnOptionChanged()
{
    if (LivePart(optionToggle))
        ModelPlayMgr::get_Instance()->SetOption(optionToggle->get_isOn());
}

void ModelPlayWindow::OnModelClicked()
{
    ModelPlayMgr* manager = ModelPlayMgr::get_Instance();
    // The first click after the start leaves the intro. The play panel and an empty bar are set up
    // before StartPlay, so changes from the play find them ready.
    if (PartShown(introPanel))
    {
        ShowPart(introPanel, false);
        ShowPlay();
        SetProgress(0);
        manager->StartPlay();
        return;
    }
    // With the option on, a click during the play falls through and does nothing, as the result
    // panel is not showing then.
    if (PartShown(playPanel) && !manager->IsOptionOn())
    {
        manager->OnTap();
        // Hiding on each tap also restarts the hint's wait, so it returns only after a pause in
        // tapping.
        if (hint != nullptr)
            hint->Hide();
        return;
    }
    // Clicking the model on the result panel repeats the reaction that ShowResult chose, again by
    // whether the result is 0.
    if (PartShown(resultPanel) && preview != nullptr)
    {
        if (manager->GetResult() != 0)
            preview->PlayHappy();
        else
            preview->PlaySad();
    }
}

void ModelPlayWindow::RegisterClass(Runtime::ClassBuilder<ModelPlayWindow>& builder)
{
    // The widgets are the prefab's stored references; the preview, the hint and the countdown
    // text are made while the window runs.
    builder.Field("modelParent", &ModelPlayWindow::modelParent, Runtime::kFieldPublic);
    builder.Field("startPanel", &ModelPlayWindow::startPanel, Runtime::kFieldPublic);
    builder.Field("introPanel", &ModelPlayWindow::introPanel, Runtime::kFieldPublic);
    builder.Field("playPanel", &ModelPlayWindow::playPanel, Runtime::kFieldPublic);
    builder.Field("resultPanel", &ModelPlayWindow::resultPanel, Runtime::kFieldPublic);
    builder.Field("frame", &ModelPlayWindow::frame, Runtime::kFieldPublic);
    builder.Field("progressBar", &ModelPlayWindow::progressBar, Runtime::kFieldPublic);
    builder.Field("optionToggle", &ModelPlayWindow::optionToggle, Runtime::kFieldPublic);
    builder.Field("pulseTarget", &ModelPlayWindow::pulseTarget, Runtime::kFieldPublic);
    builder.Field("waveLabel", &ModelPlayWindow::waveLabel, Runtime::kFieldPublic);
    builder.Field("stageMarker3", &ModelPlayWindow::stageMarker3, Runtime::kFieldPublic);
    builder.Field("stageMarker1", &ModelPlayWindow::stageMarker1, Runtime::kFieldPublic);
    builder.Field("stageMarker2", &ModelPlayWindow::stageMarker2, Runtime::kFieldPublic);
    builder.Field("tapHint", &ModelPlayWindow::tapHint, Runtime::kFieldPublic);
    builder.Field("rewardMark", &ModelPlayWindow::rewardMark, Runtime::kFieldPublic);
    builder.Field("ruleTexts", &ModelPlayWindow::ruleTexts, Runtime::kFieldPublic);
    builder.Field("resultText", &ModelPlayWindow::resultText, Runtime::kFieldPublic);
    builder.Field("markerA", &ModelPlayWindow::markerA, Runtime::kFieldPublic);
    builder.Field("markerB", &ModelPlayWindow::markerB, Runtime::kFieldPublic);
    builder.Field("labels", &ModelPlayWindow::labels, Runtime::kFieldPublic);
    builder.Field("arrowTarget", &ModelPlayWindow::arrowTarget, Runtime::kFieldPublic);
    builder.Field("pictures", &ModelPlayWindow::pictures, Runtime::kFieldPublic);
    builder.Field("preview", &ModelPlayWindow::preview);
    builder.Field("hint", &ModelPlayWindow::hint);
    builder.Field("countdownText", &ModelPlayWindow::countdownText);
    // OnGameEvent is not in this list; its calls come through the listener added in the
    // constructor.
    builder.Method<&ModelPlayWindow::OnClose>("OnClose");
    builder.Method<&ModelPlayWindow::OnDestroy>("OnDestroy");
    builder.Method<&ModelPlayWindow::OnStart>("OnStart");
    builder.Method<&ModelPlayWindow::OnOptionChanged>("OnOptionChanged");
    builder.Method<&ModelPlayWindow::OnModelClicked>("OnModelClicked");
    builder.Method<&ModelPlayWindow::OnEntryAnswer>("OnEntryAnswer");
}

void RegisterModelPlayWindowClasses()
{
    // Makes repeated calls harmless. The flag is set before the work, so a call made from within
    // the registration returns at once too.
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterModelPlayClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ModelPlayWindow, WindowBase>(game, "", "ModelPlayWindow");
    // Installed last, when the window's class is already registered.
    ModelPlayMgr::InstallView();
}
