// The battle window's show and hide, its two exit buttons, the stage banner and stage information
// panel, the input phase's hint arrow and the side panel's parking.
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/views/BattleUnitCard.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/guide/GuideMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

namespace
{
constexpr int32_t kOverlayWindowId = 8;
constexpr int32_t kSideWindowId = 103;
// The hint arrow's resting place, which is also where its tween goes when there is no battle to
// give a target.
constexpr NuvraEngine::Vector2 kHintParked{1000.0f, 145.0f};
// Far enough to the side to take the panel out of view while its object stays active.
constexpr NuvraEngine::Vector2 kPanelAway{10000.0f, 0.0f};
constexpr NuvraEngine::Vector2 kPanelHome{0.0f, 0.0f};
constexpr float kHintSeconds = 0.2f;
constexpr NuvraEngine::Vector2 kStageTitlePosition{0.0f, 247.0f};
constexpr int32_t kStageTitleSize = 22;

bool PanelLive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

void ShowPart(NuvraEngine::GameObject* object, bool shown)
{
    if (PanelLive(object))
        object->SetActive(shown);
}

void PutPanelText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (PanelLive(text))
        text->set_text(value);
}

// Does nothing when the object is dead or its transform is not a RectTransform, since an anchored
// position exists only on the latter.
void PlaceRect(NuvraEngine::GameObject* object, NuvraEngine::Vector2 position)
{
    if (!PanelLive(object))
        return;
    if (auto* rect = Runtime::As<NuvraEngine::RectTransform>(object->get_transform()); PanelLive(rect))
        rect->set_anchoredPosition(position);
}

// Gives either a live manager or null, so callers need a single null test.
UIMgr* WindowsUi()
{
    UIMgr* ui = UIMgr::HasInstance() ? UIMgr::get_Instance() : nullptr;
    return PanelLive(ui) ? ui : nullptr;
}

// Windows 8 and 103 go with this one when they are loaded; an absent one is left alone (showing
// it would load it).
void ShowLoaded(int32_t id, bool shown)
{
    UIMgr* ui = WindowsUi();
    if (ui == nullptr || ui->GetWindow(id) == nullptr)
        return;
    if (shown)
        ui->ShowWindow(id, System::ArrayOf<int32_t>::New(0));
    else
        ui->HideWindow(id, true);
}

BattleMgr* PanelBattle()
{
    return BattleMgr::HasInstance() ? BattleMgr::get_Instance() : nullptr;
}

// Only shows the tip, and the exit buttons use it for the accepted message too. Stopping the exit
// is left to the caller's own return.
void RefuseExit(uint32_t tip)
{
    TextUtil::ShowTip(TextUtil::kTipStyle, TextUtil::GetText(tip));
}

// Reads the tween's start value as two floats, x then y. The cast is unchecked, so whoever starts
// a tween with it must first make sure that the target is a RectTransform.
void GetRectPosition(System::Object* target, float* values)
{
    if (auto* rect = static_cast<NuvraEngine::RectTransform*>(target); PanelLive(rect))
    {
        const NuvraEngine::Vector2 p = rect->get_anchoredPosition();
        values[0] = p.x;
        values[1] = p.y;
    }
}

// Writes each tween step back in the same x, y order. The liveness test covers a target destroyed
// while the tween is still running.
void SetRectPosition(System::Object* target, const float* values)
{
    if (auto* rect = static_cast<NuvraEngine::RectTransform*>(target); PanelLive(rect))
        rect->set_anchoredPosition(NuvraEngine::Vector2{values[0], values[1]});
}
} // namespace

// The hint sequence's end: it is killed again (KillTween) and forgotten.
class BattleHintEnd final : public System::Object
{
public:
    BattleWindow* window = nullptr;

    void Run()
    {
        // The window may be destroyed before the tween ends, so it is tested when the callback
        // runs and not only when it is set up.
        if (PanelLive(window))
            window->EndInputHint();
    }
    static void RegisterClass(Runtime::ClassBuilder<BattleHintEnd>& builder)
    {
        builder.Field("window", &BattleHintEnd::window);
    }
};

// A step of the command panel's sequence: its end releases it, a skill step shows the unit's
// skills, both through the battle.
class BattlePanelStep final : public System::Object
{
public:
    // Read only by ShowSkills; a release step carries null here.
    BattleManData* unit = nullptr;

    // Goes through the battle and not straight to a window, so the step needs no window reference.
    // With no battle it does nothing.
    void Release()
    {
        if (BattleMgr* battle = PanelBattle())
            battle->ReleasePanelTween();
    }
    void ShowSkills()
    {
        if (BattleMgr* battle = PanelBattle())
            battle->ShowSkillPanel(unit);
    }
    static void RegisterClass(Runtime::ClassBuilder<BattlePanelStep>& builder)
    {
        builder.Field("unit", &BattlePanelStep::unit);
    }
};

namespace
{
// Creates a new step object for each callback, so a queued step keeps the unit it was made for
// even if another one is queued later.
template <void (BattlePanelStep::*Method)()>
DG::Tweening::TweenCallback* PanelStep(BattleManData* unit)
{
    auto* step = Runtime::New<BattlePanelStep>();
    step->unit = unit;
    return static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<Method>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), step));
}
} // namespace

// Registers the two callback classes that PlayInputHint and PanelStep create through the runtime.
void RegisterBattleWindowPanelClasses()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<BattleHintEnd, System::Object>(game, "", "BattleHintEnd");
    Runtime::RegisterClass<BattlePanelStep, System::Object>(game, "", "BattlePanelStep");
}

// Formats the title from the stage name and two numbers. Without a battle the arguments become an
// empty name and two zeros, so the text's three places are still filled. The numbers are boxed
// because the array holds objects.
System::String* BattleWindow::StageTitleText()
{
    BattleMgr* battle = PanelBattle();
    auto* args = System::ArrayOf<System::Object*>::New(3);
    (*args)[0] = battle != nullptr && battle->GetStageName() != nullptr ? battle->GetStageName() : System::String::GetEmpty();
    (*args)[1] = Runtime::Box<int32_t>(battle != nullptr ? battle->GetStageNumber() : 0);
    (*args)[2] = Runtime::Box<int32_t>(battle != nullptr ? battle->GetSecondStageNumber() : 0);
    return TextUtil::GetFormattedText(kStageTitleText, args);
}

// Showing sets the window to the current turn state and brings up its companion windows; hiding
// puts those away and stops the hint and glow tweens, so that they do not run on behind a hidden
// window.
void BattleWindow::OnVisible(bool visible)
{
    BattleMgr* battle = PanelBattle();
    if (visible)
    {
        ShowPart(guideMark, GuideMgr::IsGuideFinished());
        // Comes before ResetOnHide, which may ask the battle to reselect its actor. In the
        // opposite order this call would drop that selection again.
        DeselectUnit();
        BattleTurnMgr* turns = BattleTurnMgr::get_Instance();
        SetRoundText(turns->GetRound());
        PlaceRect(hintArrow, kHintParked);
        SetAutoLook(turns->GetAutoCommand());
        ResetOnHide();
        ShowLoaded(kOverlayWindowId, true);
        // The battle can hold window 103 back; without a battle it is shown. Hiding below makes no
        // such distinction.
        if (battle == nullptr || !battle->GetNoWindow103())
            ShowLoaded(kSideWindowId, true);
        DockChat(true);
        return;
    }
    ShowLoaded(kOverlayWindowId, false);
    ShowLoaded(kSideWindowId, false);
    ResetOnHide();
    EndInputHint();
    KillTween(glowSequence);
    glowSequence = nullptr;
    DockChat(false);
}

// Runs on show as well as on hide, so the stage information starts closed either way.
void BattleWindow::ResetOnHide()
{
    BattleTurnMgr* turns = BattleTurnMgr::get_Instance();
    turns->SetInfoPanel(false);
    ShowPart(stageInfoRoot, false);
    BattleMgr* battle = PanelBattle();
    // The actor is selected again only when the player is the one choosing: in the command phase,
    // with auto off, in a battle that has started.
    if (turns->GetState() == BattleTurnMgr::kCommandPhase && !turns->GetAutoCommand() && battle != nullptr &&
        battle->IsBattleStarted())
        battle->ReselectActor();
}

// Leaves the battle with result 1 if the battle's kind allows it. A refusal of 0 means accepted,
// so a kind without a case can always leave; any other value is the tip that explains why not.
void BattleWindow::OnExitButton1()
{
    BattleMgr* battle = PanelBattle();
    if (battle == nullptr)
        return;
    BattleTurnMgr* turns = BattleTurnMgr::get_Instance();
    // Both conditions must hold for the press to be ignored. OnExitButton2 gives up when either of
    // its own two holds.
    if (battle->GetResultState() == 1 && turns->GetState() == 0)
        return;
    // A gate that was not supplied counts as closed.
    const bool flag9 = s_ExitGates.flag9 != nullptr && s_ExitGates.flag9();
    const int32_t round = turns->GetRound();
    uint32_t refusal = 0;
    switch (battle->GetBattleKindByte(0))
    {
    case 0: refusal = kExitRefusedTip; break;
    // Either condition is enough here: with flag9 off, round 1 is refused and round 2 is accepted,
    // while with flag9 on the round does not matter.
    case 2: refusal = !flag9 && round <= 1 ? kExitTooEarlyTip : 0; break;
    case 3:
        // The opponent is asked about only once flag9 has passed. A missing opponent check
        // refuses, just like one that answers no.
        if (!flag9)
            refusal = kExitLockedTip;
        else if (s_ExitGates.opponent == nullptr || !s_ExitGates.opponent(battle->GetOpponentId()))
            refusal = kExitOpponentTip;
        break;
    // Both conditions are needed here, unlike kind 2: flag9 off is refused in any round, and flag9
    // on is still refused in round 1.
    case 4: refusal = !flag9 ? kExitLockedTip : round > 1 ? 0 : kExitTooEarlyTip; break;
    case 5: refusal = flag9 ? 0 : kExitLockedTip; break;
    default: break;
    }
    if (refusal != 0)
    {
        RefuseExit(refusal);
        return;
    }
    RefuseExit(kExitAcceptedTip);
    // The result is recorded before ApplyExitMode, so that the battle already holds it when the
    // exit is applied.
    battle->SetResultState(1);
    battle->ApplyExitMode();
}

// Leaves with result 2, without looking at the battle's kind or at the gates. A repeated press
// does nothing because the result is already 2.
void BattleWindow::OnExitButton2()
{
    BattleMgr* battle = PanelBattle();
    if (battle == nullptr || battle->GetResultState() == 2 || BattleTurnMgr::get_Instance()->GetState() == 0)
        return;
    RefuseExit(kExitAcceptedTip);
    battle->SetResultState(2);
    battle->ApplyExitMode();
}

void BattleWindow::ShowStageBanner()
{
    ShowBannerText100006();
    // Written after the general banner call, so the stage title replaces whatever title that call
    // put there.
    WriteBannerTitle(StageTitleText(), kStageTitlePosition, kStageTitleSize);
    if (PanelLive(bannerSubtitle))
        ShowPart(bannerSubtitle->get_gameObject(), true);
}

void BattleWindow::ShowStageInfo()
{
    BattleTurnMgr* turns = BattleTurnMgr::get_Instance();
    turns->SetInfoPanel(true);
    BattleMgr* battle = PanelBattle();
    PutPanelText(stageTitle, StageTitleText());
    for (int32_t i = 0; i < 2; ++i)
    {
        // Each line falls back on its own default: if only the second objective has no text, the
        // first still shows the battle's.
        System::String* text = battle != nullptr ? battle->GetObjectiveText(i) : nullptr;
        PutPanelText(i == 0 ? objectiveFirst : objectiveSecond,
                     text != nullptr ? text : TextUtil::GetText(kDefaultObjectiveTexts[i]));
    }
    ShowPart(stageInfoRoot, true);
    if (UIMgr* ui = WindowsUi())
        if (ui->GetWindow(kSideWindowId) != nullptr)
            ui->ShowWindow(kSideWindowId, System::ArrayOf<int32_t>::New(0));
    // The arrow is played only while commands are being entered; in other phases the panel opens
    // without it.
    if (turns->GetState() == BattleTurnMgr::kCommandPhase)
        PlayInputHint();
}

// Brings the frame back under the window and hides it. Left under a unit's card, it would be
// destroyed together with that card.
void BattleWindow::ParkActingFrame()
{
    if (!PanelLive(actingFrame))
        return;
    actingFrame->get_transform()->SetParent(get_transform(), false);
    actingFrame->SetActive(false);
}

// Hangs the frame on the unit's card, so it follows the card without further updates. With no card
// for the id it returns false and leaves the frame where it was.
bool BattleWindow::MarkActingUnit(int32_t id)
{
    BattleUnitCard* card = GetMarker(id);
    if (card == nullptr || !PanelLive(actingFrame))
        return false;
    actingFrame->get_transform()->SetParent(card->get_transform(), false);
    // The offset is cleared after the change of parent because an anchored position is relative to
    // the parent.
    PlaceRect(actingFrame, NuvraEngine::Vector2{0.0f, 0.0f});
    actingFrame->SetActive(true);
    return true;
}

void BattleWindow::PlayInputHint()
{
    ParkActingFrame();
    EndInputHint();
    if (!PanelLive(hintArrow))
        return;
    auto* rect = Runtime::As<NuvraEngine::RectTransform>(hintArrow->get_transform());
    if (!PanelLive(rect))
        return;
    auto* end = Runtime::New<BattleHintEnd>();
    end->window = this;
    auto* callback = static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<&BattleHintEnd::Run>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), end));
    DG::Tweening::Sequence* sequence = DG::Tweening::DOTween::Sequence();
    // The sequence and its move share one callback. Whichever runs first clears hintSequence, and
    // a later run just hands null to KillTween.
    sequence->OnComplete(callback);
    BattleMgr* battle = PanelBattle();
    const NuvraEngine::Vector2 target = battle != nullptr ? battle->GetHintTarget() : kHintParked;
    const float to[2] = {target.x, target.y};
    // The 2 is the number of floats in the target and must match what the getter and setter above
    // read and write.
    DG::Tweening::Tweener* move = DG::Tweening::DOTween::To(rect, &GetRectPosition, &SetRectPosition, to, 2, kHintSeconds);
    move->OnComplete(callback);
    sequence->Append(move);
    sequence->Play();
    hintSequence = sequence;
}

void BattleWindow::EndInputHint()
{
    DG::Tweening::Tween* running = hintSequence;
    // Cleared before the kill, so a callback set off by the kill that came back here would find no
    // sequence to end a second time.
    hintSequence = nullptr;
    KillTween(running);
}

void BattleWindow::HidePanelOffscreen()
{
    PlaceRect(sidePanel, kPanelAway);
}

void BattleWindow::RestorePanel()
{
    PlaceRect(sidePanel, kPanelHome);
}

void BattleWindow::HideOpeningPanel()
{
    if (PanelLive(openingPanel))
    {
        openingPanel->SetActive(false);
        return;
    }
    // One flag serves every instance of the window, so the warning is logged once per run of the
    // program and not once per window.
    static bool s_Logged = false;
    if (!s_Logged)
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8("Battle window: it has no opening panel to hide"));
    s_Logged = true;
}

// A missing panel gives (0, 0), which callers cannot tell from a panel that really stands there.
// The slides ask only after BeginPanelSequence has confirmed the panel.
NuvraEngine::Vector2 BattleWindow::GetCommandPanelPosition() const
{
    if (!PanelLive(commandPanel))
        return {};
    auto* rect = Runtime::As<NuvraEngine::RectTransform>(commandPanel->get_transform());
    return PanelLive(rect) ? rect->get_anchoredPosition() : NuvraEngine::Vector2{};
}

// Replaces any running sequence with an empty, paused one, to be filled by the Append methods and
// then started by PlayPanelSequence. On false no sequence is open, so later appends do nothing.
bool BattleWindow::BeginPanelSequence(bool leaving)
{
    StopPanelSequence();
    HideSubPanel();
    if (!PanelLive(commandPanel) || !PanelLive(Runtime::As<NuvraEngine::RectTransform>(commandPanel->get_transform())))
        return false;
    commandPanel->SetActive(true);
    DG::Tweening::Sequence* sequence = DG::Tweening::DOTween::Sequence();
    sequence->Pause();
    sequence->OnComplete(PanelStep<&BattlePanelStep::Release>(nullptr));
    panelSequence = sequence;
    // Must come after StopPanelSequence, which resets this flag.
    panelLeaving = leaving;
    return true;
}

void BattleWindow::AppendPanelMove(NuvraEngine::Vector2 to)
{
    if (panelSequence == nullptr || !PanelLive(commandPanel))
        return;
    const float values[2] = {to.x, to.y};
    // The getter and setter cast this transform without a check; BeginPanelSequence has already
    // made sure it is a RectTransform.
    panelSequence->Append(DG::Tweening::DOTween::To(commandPanel->get_transform(), &GetRectPosition, &SetRectPosition,
                                                    values, 2, kPanelSlideSeconds));
}

// Queues the change of skills as a step, so it happens when the earlier moves are done and not at
// the moment of this call.
void BattleWindow::AppendSkillPanel(BattleManData* unit)
{
    if (panelSequence != nullptr)
        panelSequence->AppendCallback(PanelStep<&BattlePanelStep::ShowSkills>(unit));
}

void BattleWindow::PlayPanelSequence()
{
    if (panelSequence != nullptr)
        panelSequence->Play();
}

// Also drops the leaving mark, so a later SlidePanelOut is not turned away because of a sequence
// that no longer exists.
void BattleWindow::StopPanelSequence()
{
    DG::Tweening::Tween* running = panelSequence;
    panelSequence = nullptr;
    panelLeaving = false;
    KillTween(running);
}

void BattleWindow::HideSubPanel()
{
    ShowPart(extraPanel, false);
}

// Only queues the first move and leaves the sequence paused; SlidePanelToUnit adds the rest and
// starts it. A panel already at the position gets no move, which saves a slide's length of
// waiting.
void BattleWindow::BeginPanelSlide(NuvraEngine::Vector2 from)
{
    if (BeginPanelSequence(false) && GetCommandPanelPosition() != from)
        AppendPanelMove(from);
}

void BattleWindow::SlidePanelToUnit(BattleManData* unit, NuvraEngine::Vector2 to)
{
    if (panelSequence == nullptr)
    {
        if (BattleMgr* battle = PanelBattle())
            battle->ShowSkillPanel(unit);
        return;
    }
    // The order is what the player sees: the panel first reaches the position given to
    // BeginPanelSlide, then its skills change, then it slides to its final place.
    AppendSkillPanel(unit);
    AppendPanelMove(to);
    PlayPanelSequence();
}

void BattleWindow::SlidePanelOut(NuvraEngine::Vector2 to)
{
    HideSubPanel();
    // A slide out that is already under way is left to finish; starting again would kill it and
    // begin a new one from the middle.
    if (IsPanelLeaving() || !BeginPanelSequence(true))
        return;
    if (GetCommandPanelPosition() != to)
        AppendPanelMove(to);
    // Played even when no move was needed, because it is the sequence's completion that releases
    // it through the battle.
    PlayPanelSequence();
}
