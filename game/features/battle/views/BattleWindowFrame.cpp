// The battle window's set-up once its prefab is loaded: the parts found by their fixed names, the
// popup and card pools over copies of the prefab's templates, and the window's first look.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/features/battle/views/BattleSkillSlot.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
using NuvraEngine::GameObject;
using P = BattleWindowParts;

bool FrameLive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

System::String* PartName(const char* name)
{
    return System::String::NewUtf8(name);
}

// The field's own type picks the component type to search for. A live field is left alone, so a
// reference set earlier wins over the lookup by name.
template <class T>
void FillPart(T*& field, GameObject* root, const char* name)
{
    if (!FrameLive(field))
        field = FindChildComponent<T>(root, PartName(name));
}

void FillObject(GameObject*& field, GameObject* root, const char* name)
{
    if (!FrameLive(field))
        field = FindNamedObject(root, PartName(name));
}

// The handler is a template argument, so each button gets a delegate bound to one member function
// of this window. A missing button is passed over. Unlike the fills above, each call adds a
// listener, so this belongs to the one-time binding.
template <auto Handler>
void ListenOn(GameObject* root, const char* buttonName, BattleWindow* window)
{
    auto* button = FindChildComponent<NuvraEngine::UI::Button>(root, PartName(buttonName));
    if (!FrameLive(button))
        return;
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<Handler>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), window)));
}
} // namespace

System::String* BattleWindow::GetWindowName()
{
    return PartName(P::kWindowName);
}

// Looks up each part by its fixed name beneath the window's own object, then hands over to the
// skill slots and the detail panel and connects the buttons last. Missing parts are not reported
// here; their fields stay dead, and the code that uses them has to test for that.
void BattleWindow::BindParts()
{
    GameObject* root = get_gameObject();
    FillPart(roundText, root, P::kRoundText);
    FillPart(speedLabel, root, P::kSpeedLabel);
    FillPart(countdownText, root, P::kCountdownText);
    FillObject(autoOffImage, root, P::kAutoOff);
    FillObject(autoOnImage, root, P::kAutoOn);
    FillPart(autoGlow, root, P::kAutoGlow);
    FillObject(bannerRoot, root, P::kBanner);
    FillPart(bannerTitle, root, P::kBannerTitle);
    FillPart(bannerSubtitle, root, P::kBannerSubtitle);
    FillObject(bannerBadge, root, P::kBannerBadge);
    FillObject(bannerExtraMark, root, P::kBannerMark);
    FillObject(detailRoot, root, P::kDetailPanel);
    FillPart(healthText, root, P::kHealthText);
    FillPart(healthBar, root, P::kHealthBar);
    FillPart(nameTint, root, P::kNameTint);
    FillPart(portrait, root, P::kPortrait);
    FillObject(skillInfoRoot, root, P::kSkillInfo);
    FillPart(skillInfoIcon, root, P::kSkillInfoIcon);
    // Without a tint graphic of its own the skill info uses its icon for tinting. This must follow
    // the icon's lookup, or the fallback would copy a field that is not filled yet.
    if (!FrameLive(skillInfoTint))
        skillInfoTint = skillInfoIcon;
    FillPart(skillInfoName, root, P::kSkillInfoName);
    FillPart(skillInfoDescription, root, P::kSkillInfoDescription);
    FillPart(skillInfoValue, root, P::kSkillInfoValue);
    FillObject(actingFrame, root, P::kActingFrame);
    FillObject(hintArrow, root, P::kHintArrow);
    FillObject(commandPanel, root, P::kCommandPanel);
    FillObject(sidePanel, root, P::kSidePanel);
    FillObject(guideMark, root, P::kGuideMark);
    FillObject(stageInfoRoot, root, P::kStageInfo);
    FillPart(stageTitle, root, P::kStageTitle);
    FillPart(objectiveFirst, root, P::kObjectiveFirst);
    FillPart(objectiveSecond, root, P::kObjectiveSecond);
    FillObject(extraPanel, root, P::kExtraPanel);
    FillObject(popupTemplate, root, P::kPopupTemplate);
    FillObject(markerTemplate, root, P::kMarkerTemplate);
    FillObject(slotIndicatorTemplate, root, P::kSlotIndicatorTemplate);
    BindSkillSlots();
    BindDetailParts();
    ListenOn<&BattleWindow::OnSpeedButton>(root, P::kSpeedButton, this);
    ListenOn<&BattleWindow::OnAutoButton>(root, P::kAutoButton, this);
    ListenOn<&BattleWindow::OnExitButton1>(root, P::kExitButton1, this);
    ListenOn<&BattleWindow::OnExitButton2>(root, P::kExitButton2, this);
    ListenOn<&BattleWindow::ShowStageInfo>(root, P::kStageInfoButton, this);
}

// Builds a BattleSkillSlot for each slot object found. These names count from 0, unlike the pips
// and status icons, which count from 1. A slot that already exists is kept, and a missing object
// leaves its slot null without stopping the ones after it.
void BattleWindow::BindSkillSlots()
{
    for (int32_t i = 0; i < kSkillSlotCount; ++i)
    {
        if (GetSkillSlot(i) != nullptr)
            continue;
        GameObject* object = FindNamedObject(get_gameObject(), PartName((P::kSkillSlotPrefix + std::to_string(i)).c_str()));
        if (!FrameLive(object))
            continue;
        auto* slot = Runtime::New<BattleSkillSlot>();
        slot->root = object;
        slot->frame = FindChildComponent<NuvraEngine::UI::Image>(object, PartName(P::kSlotFrame));
        slot->categoryIcon = FindChildComponent<NuvraEngine::UI::Image>(object, PartName(P::kSlotCategory));
        slot->name = FindChildComponent<NuvraEngine::UI::Text>(object, PartName(P::kSlotName));
        // The button sits on the slot object itself, while the frame, icon and name are looked up
        // by child name.
        slot->button = object->GetComponent<NuvraEngine::UI::Button>();
        SetSkillSlot(i, slot);
    }
}

// Makes the working copy that a pool is built on and gives it its own name. The result is null
// when no live copy comes back, so callers test it before setting up their pool. The original must
// be live, which OnInit checks first.
GameObject* BattleWindow::CopyTemplate(GameObject* original, const char* name, bool underWindow)
{
    // The original is switched off before it is copied, so the prefab's template does not show in
    // the window as if it were a real popup or card.
    original->SetActive(false);
    auto* copy = Runtime::As<GameObject>(NuvraEngine::Object::Instantiate(original));
    if (!FrameLive(copy))
        return nullptr;
    copy->set_name(PartName(name));
    // The copy goes either directly under the window or beside the original, under the same
    // parent. Popups take the first way, markers and slot indicators the second.
    NuvraEngine::Transform* parent = underWindow ? get_transform() : original->get_transform()->get_parent();
    copy->get_transform()->SetParent(parent, false);
    return copy;
}

// Registers with the battle, binds the parts, builds the pools and then sets the first look. The
// binding has to come before the last two, because the templates, the banner and the acting frame
// are fields that it fills.
void BattleWindow::OnInit()
{
    if (BattleMgr::HasInstance())
    {
        BattleMgr::get_Instance()->SetBattleWindow(this);
        BattleMgr::get_Instance()->ScreenChanges().AddListener(this);
    }
    BindParts();
    // Three things are needed: no pool yet, a registered function that supplies the popup's type,
    // and a live template. If one is absent the window goes on without setting up a popup pool
    // here.
    if (popupPool == nullptr && s_PopupType != nullptr && FrameLive(popupTemplate))
        if (GameObject* copy = CopyTemplate(popupTemplate, P::kPopupCopy, true))
            SetPopupTemplate(copy, s_PopupType());
    // A pool that already exists is kept, so no second copy of the template is made for it.
    if (markerPool == nullptr && FrameLive(markerTemplate))
        if (GameObject* copy = CopyTemplate(markerTemplate, P::kMarkerCopy, false))
            SetMarkerTemplate(copy);
    if (slotIndicatorPool == nullptr && FrameLive(slotIndicatorTemplate))
        if (GameObject* copy = CopyTemplate(slotIndicatorTemplate, P::kSlotIndicatorCopy, false))
            SetSlotIndicatorTemplate(copy);
    HideBanner();
    ParkActingFrame();
    // A window first loaded while a battle runs (the battle opens it at its start) shows the
    // battle's auto flag instead of switching it off.
    if (BattleMgr::HasInstance() && BattleMgr::get_Instance()->IsInBattle())
        SetAutoLook(BattleTurnMgr::get_Instance()->GetAutoCommand());
    else
        SetAuto(false);
    if (FrameLive(extraPanel))
        extraPanel->SetActive(false);
}

// Undoes the listener added in OnInit. The manager is asked for only if it still exists, since it
// may be gone before the window is.
void BattleWindow::OnDestroy()
{
    if (BattleMgr::HasInstance())
        BattleMgr::get_Instance()->ScreenChanges().RemoveListener(this);
}

// Turns a change announced by the battle into a call on this window. The fields of the change are
// shared between kinds: value is a round for RoundText but a unit's id for SkillPanel, so sender
// and case must agree on what is filled. A kind without a case does nothing.
void BattleWindow::OnGameEvent(BattleScreenChange change)
{
    using Kind = BattleScreenChange::Kind;
    switch (change.kind)
    {
    case Kind::RoundText: SetRoundText(change.value); break;
    case Kind::CountdownText: SetCountdownText(change.value); break;
    case Kind::Speed: SetSpeed(change.value); break;
    case Kind::Auto: SetAuto(change.flag); break;
    case Kind::AutoLook: SetAutoLook(change.flag); break;
    case Kind::UnitSkill: ShowUnitSkill(change.value, change.skillId, change.flag); break;
    case Kind::HighlightMarker: HighlightMarker(change.value); break;
    case Kind::ShowAllMarkers: ShowAllMarkers(); break;
    case Kind::ClearMarkerTexts: ClearMarkerTexts(); break;
    case Kind::PlannedSkills: ShowPlannedSkills(change.flag); break;
    case Kind::ClearBattleObjects: ClearBattleObjects(); break;
    case Kind::SkillBar: ShowSkillBar(change.unit, change.flag); break;
    case Kind::CommandTitle: ShowCommandTitle(static_cast<uint32_t>(change.value)); break;
    case Kind::CommandChosen: ShowCommandChosen(); break;
    case Kind::HideBanner: HideBanner(); break;
    case Kind::WaitingBanner: ShowBannerText100006(); break;
    case Kind::StageBanner: ShowStageBanner(); break;
    case Kind::ParkActingFrame: ParkActingFrame(); break;
    // One change does four things: the frame moves to the unit's card, the skill bar is filled,
    // and the markers are highlighted and shown. Both value and unit must be set, because the card
    // is found by the id and the bar is filled from the unit.
    case Kind::SkillPanel:
        MarkActingUnit(change.value);
        ShowSkillBar(change.unit, true);
        HighlightMarker(change.value);
        ShowAllMarkers();
        break;
    // The position travels in the same field for all the slides. Here it is where the panel should
    // be before the skills change; for PanelToUnit and PanelOut it is where the panel ends up.
    case Kind::PanelBegin: BeginPanelSlide(change.to); break;
    case Kind::PanelStop: StopPanelSequence(); break;
    case Kind::PanelRelease: ReleasePanelSequence(); break;
    // Expects a PanelBegin before it. Without an open sequence the skills are shown at once and
    // the panel does not slide.
    case Kind::PanelToUnit: SlidePanelToUnit(change.unit, change.to); break;
    case Kind::PanelOut: SlidePanelOut(change.to); break;
    }
}
