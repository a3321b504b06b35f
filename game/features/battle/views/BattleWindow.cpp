/*
 * Drives the battle screen's labels, speed button, unit detail panel and the pooled cards, popups
 * and slot indicators. The Set...Template methods build the pools and must run before the matching
 * Add or Spawn call, which otherwise yields nothing. Objects handed out are listed in the window
 * until they are given back, and a list is created on first need. Cards are found by unit serial
 * through GetMarker, so calls for a unit without a card do nothing. Health changes run through a
 * tween whose end object recolours the bar and rewrites the text.
 */
#include "game/features/battle/views/BattleWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "game/lib/generic/GameObjectPool.h"
#include "game/features/battle/views/BattleSkillSlot.h"
#include "game/features/battle/views/BattleUnitCard.h"
#include "game/features/battle/views/SlotIndicator.h"
#include "game/features/battle/rules/BattleGroundEffects.h"
#include "game/features/battle/rules/BattleSlotAnchors.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/SkillRow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/rules/BattleRules.h"
#include "game/data/records/BattleUnitState.h"
#include "game/features/battle/rules/RoundCommandList.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <cstdio>
#include <string>

void BattleWindow::SetControls(NuvraEngine::UI::Text* round, NuvraEngine::UI::Text* speed)
{
    roundText = round;
    speedLabel = speed;
}

void BattleWindow::SetRoundText(int32_t round)
{
    // The test is false for a null reference and also for a destroyed engine object, which a plain
    // null compare would miss; an unbound label is skipped.
    if (NuvraEngine::Object::op_Implicit(roundText))
        roundText->set_text(System::String::NewUtf8(std::to_string(round).c_str()));
}

void BattleWindow::ShowUnitSkill(int32_t serial, uint16_t skillId, bool shown)
{
    if (skillId == 0)
        return;
    const SkillRow skill = BattleRules::FindSkill(skillId);
    // The card's text is written even when shown is false, just without animation. The caption
    // needs both shown and an installed hook, and it does not depend on the unit having a card.
    ShowMarkerSkill(serial, skill, shown);
    if (shown && s_UnitCaption != nullptr)
        s_UnitCaption(serial, TextUtil::GetText(skill.nameText));
}

void BattleWindow::SetCountdownText(int32_t seconds)
{
    if (NuvraEngine::Object::op_Implicit(countdownText))
        countdownText->set_text(System::String::NewUtf8(std::to_string(seconds).c_str()));
}

float BattleWindow::SpeedInterval(int32_t kind)
{
    // The 0 of the default case is the "no such kind" answer that SetSpeed tests for, so no real
    // kind may use it as its interval.
    switch (kind)
    {
    case 1: return 0.8f;
    case 2: return 0.66f;
    case 3: return 0.5f;
    default: return 0.0f;
    }
}

int32_t BattleWindow::NextSpeedKind(float interval)
{
    // Exact float compares hold because the intervals come from the same literals in
    // SpeedInterval. Change both places together: with kind 2 at 0.7 only there, the button would
    // go from 0.7 back to kind 1 and never reach kind 3.
    if (interval == 0.8f)
        return 2;
    if (interval != 0.66f)
        return 1;
    return 3;
}

void BattleWindow::SetSpeed(int32_t kind)
{
    // An unknown kind leaves here, before the controller, the animators or the label are touched.
    const float interval = SpeedInterval(kind);
    if (interval == 0.0f)
        return;
    // The controller's factor takes the units' animators along; without one they take the default.
    if (BattleTurnMgr::HasInstance())
        BattleTurnMgr::get_Instance()->SetTimeFactor(interval);
    else if (BattleMgr::HasInstance())
        BattleMgr::get_Instance()->ApplyAnimatorSpeed();
    if (NuvraEngine::Object::op_Implicit(speedLabel))
    {
        // Text arguments travel as objects, so the number is boxed into a one-element array.
        auto* args = System::ArrayOf<System::Object*>::New(1);
        (*args)[0] = Runtime::Box<int32_t>(kind);
        speedLabel->set_text(TextUtil::GetText(kSpeedText, args));
    }
}

namespace
{
// One sink for the whole process, not one per window; null, the initial value, means that taps are
// not reported.
BattleWindow::SpeedSink g_SpeedSink = nullptr;
} // namespace

void BattleWindow::OnSpeedButton()
{
    // A battle of a fixed speed keeps it.
    if (BattleMgr::HasInstance() && BattleMgr::get_Instance()->GetBattleKindByte(kFixedSpeedByte) != 0)
    {
        // The refusal returns before SetSpeed, so neither the label nor the sink sees the tap.
        TextUtil::ShowTip(TextUtil::kTipStyle, TextUtil::GetText(kFixedSpeedTip));
        return;
    }
    // The next kind follows from the factor in force, not from a remembered kind, so the button
    // continues correctly after SetSpeed was called from elsewhere. At 0.8 it picks kind 2,
    // SetSpeed applies 0.66, and the sink receives (2, 0.66).
    const int32_t kind = NextSpeedKind(BattleTurnMgr::CurrentTimeFactor());
    SetSpeed(kind);
    if (g_SpeedSink != nullptr)
        g_SpeedSink(kind, SpeedInterval(kind));
}

void BattleWindow::SetSpeedSink(SpeedSink sink)
{
    g_SpeedSink = sink;
}

namespace
{
// Tells whether the object exists, not whether it is visible: an inactive object passes, a null or
// destroyed one does not.
bool Shown(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

// One listed pooled object given back (one not listed or gone changes nothing).
template <class T>
void GiveBack(System::Collections::Generic::List<T*>* listed, T* item, GameObjectPoolCore* pool)
{
    for (int32_t i = 0; listed != nullptr && i < listed->GetCount(); ++i)
        if ((*listed)[i] == item)
        {
            // Removed before Despawn, so code run by the despawn that asks for the same item again
            // no longer finds it. The return after it matters too, as the removal shifts the later
            // indices.
            listed->RemoveAt(i);
            if (Shown(item) && pool != nullptr)
                pool->Despawn(item);
            return;
        }
}

// Every listed one given back. The list is taken out first: an object given back may end its
// own show, which looks itself up in it.
template <class T>
void GiveBackAll(System::Collections::Generic::List<T*>*& listed, GameObjectPoolCore* pool)
{
    // The parameter is a reference to the window's own list pointer, so clearing it resets the
    // member; the next spawn then makes a fresh list.
    System::Collections::Generic::List<T*>* items = listed;
    listed = nullptr;
    // Entries destroyed in the meantime are skipped, and without a pool the items are just dropped
    // from the list.
    for (int32_t i = 0; items != nullptr && i < items->GetCount(); ++i)
        if (Shown((*items)[i]) && pool != nullptr)
            pool->Despawn((*items)[i]);
}

NuvraEngine::Color PanelColour(float r, float g, float b)
{
    // Takes channels in 0 to 255 and scales them to 0 to 1, always opaque: 255 becomes 1.0 and 89
    // about 0.349.
    return NuvraEngine::Color{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

float RatioOf(const BattleManData* unit)
{
    const uint32_t maximum = unit->GetMaxHp();
    // Avoids a division by zero; a unit without a maximum reads as full.
    if (maximum == 0)
        return 1.0f;
    // Divided as floats, since an integer division would give 0 for any unit below full health. 50
    // of 200 gives 0.25, and 250 of 200 is cut to 1.
    const float ratio = static_cast<float>(unit->GetHp()) / static_cast<float>(maximum);
    return ratio > 1.0f ? 1.0f : ratio;
}

void GetBarFill(System::Object* target, float* values)
{
    auto* image = static_cast<NuvraEngine::UI::Image*>(target);
    // The bar can be destroyed while its tween still runs. The tween handles one float here, so
    // index 0 is the only valid one.
    if (Shown(image))
        values[0] = image->get_fillAmount();
}

void SetBarFill(System::Object* target, const float* values)
{
    auto* image = static_cast<NuvraEngine::UI::Image*>(target);
    if (Shown(image))
        image->set_fillAmount(values[0]);
}
} // namespace

// The end of one health tween: the bar's colour and the text for its name and ratio.
class BattleHealthTweenEnd final : public System::Object
{
public:
    BattleWindow* window = nullptr;
    System::String* name = nullptr;
    float ratio = 0.0f;

    void Run()
    {
        // The tween can finish after the window is gone, so its end checks the window before using
        // it.
        if (!Shown(window))
            return;
        // The colour is taken from the bar's current fill, so this belongs at the end of the
        // tween; earlier it would reflect a value on the way.
        window->ColourHealthBar();
        window->SetHealthText(name, ratio);
    }
    static void RegisterClass(Runtime::ClassBuilder<BattleHealthTweenEnd>& builder)
    {
        builder.Field("window", &BattleHealthTweenEnd::window);
        builder.Field("name", &BattleHealthTweenEnd::name);
    }
};

BattleWindow::SkillEffectHooks BattleWindow::s_SkillEffects{nullptr, nullptr};

void RegisterBattleWindowClasses()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<BattleHealthTweenEnd, System::Object>(game, "", "BattleHealthTweenEnd");
    RegisterBattleSkillBarClasses();
    RegisterBattleWindowPanelClasses();
}

void BattleWindow::SetDetailParts(NuvraEngine::GameObject* root, NuvraEngine::UI::Text* health,
                                  NuvraEngine::UI::Image* bar, NuvraEngine::UI::Graphic* tint)
{
    detailRoot = root;
    healthText = health;
    healthBar = bar;
    nameTint = tint;
}

int32_t BattleWindow::HealthPercent(float ratio)
{
    // The cast cuts the fraction, so 0.999 shows 99 and not 100. The unsigned compare caps both
    // ends at once: 1.5 gives 150 and then 100, and a negative percent turns into a huge unsigned
    // number and also gives 100.
    const int32_t p = static_cast<int32_t>(ratio * 100.0f);
    return static_cast<uint32_t>(p) > 100u ? 100 : p;
}

void BattleWindow::SelectUnit(int32_t id)
{
    if (!BattleMgr::HasInstance())
        return;
    // Looked up before anything changes, so an unknown id keeps the earlier selection and its
    // panel as they were.
    BattleManData* unit = BattleMgr::get_Instance()->FindUnitById(id);
    if (unit == nullptr)
        return;
    // Set ahead of FillUnitStatus, which takes no unit and has to work from the window's state.
    selectedUnitId = id;
    FillUnitStatus();
    const float ratio = RatioOf(unit);
    // Written directly, without a tween, so a newly selected unit does not slide from the previous
    // unit's health. It must precede ColourHealthBar, which reads the fill back from the bar.
    if (Shown(healthBar))
        healthBar->set_fillAmount(ratio);
    ColourHealthBar();
    if (Shown(detailRoot))
        detailRoot->SetActive(true);
    CloseChatPanel();
    if (Shown(nameTint))
        nameTint->set_color(unit->GetSide() != 0 ? PanelColour(255, 0, 0) : PanelColour(89, 217, 139));
    SetHealthText(unit->GetRecord().name, ratio);
    if (Shown(portrait))
        portrait->set_sprite(UIMgr::GetCachedAsset(PortraitName(unit->GetUnitId())));
}

System::String* BattleWindow::PortraitName(uint16_t unitId)
{
    const IconRecord icon = DataMgr::get_Instance()->GetIconRecord(unitId);
    // Large enough for the format: nine characters of prefix, at most ten digits of a 32-bit
    // number and the terminator.
    char name[32];
    // The number is padded to four digits, so picture 7 gives "portrait_0007"; a longer number
    // keeps all its digits.
    std::snprintf(name, sizeof(name), kPortraitFormat, static_cast<unsigned>(icon.iconPictureNo));
    return System::String::NewUtf8(name);
}

void BattleWindow::DeselectUnit()
{
    // 0 stands for no selection. AnimateUnitHealth also tests that the panel is active, so the
    // hidden panel gets no tween even for id 0.
    selectedUnitId = 0;
    if (Shown(detailRoot))
        detailRoot->SetActive(false);
    CloseChatPanel();
}

// Only in a running battle: picking a unit there puts the chat back to its bar.
void BattleWindow::CloseChatPanel()
{
    // The hook is optional, and the manager is tested before use because a unit can be let go when
    // no battle exists.
    if (s_ChatDock.closePanel != nullptr && BattleMgr::HasInstance() && BattleMgr::get_Instance()->IsBattleStarted())
        s_ChatDock.closePanel();
}

void BattleWindow::DockChat(bool top)
{
    // Passes this window's place among its siblings, read at the call because the order can change
    // between calls.
    if (s_ChatDock.dock != nullptr)
        s_ChatDock.dock(top, get_transform()->GetSiblingIndex());
}

void BattleWindow::ColourHealthBar()
{
    if (!Shown(healthBar))
        return;
    // Reads the bar instead of taking a ratio, so SelectUnit and the tween's end share the same
    // thresholds. Both limits are inclusive: exactly 0.5 is green and exactly 0.3 is yellow.
    const float f = healthBar->get_fillAmount();
    if (f >= 0.5f)
        healthBar->set_color(PanelColour(156, 255, 88));
    else if (f < 0.3f)
        healthBar->set_color(PanelColour(255, 0, 0));
    else
        healthBar->set_color(PanelColour(255, 255, 0));
}

void BattleWindow::SetHealthText(System::String* name, float ratio)
{
    if (!Shown(healthText))
        return;
    auto* args = System::ArrayOf<System::Object*>::New(1);
    (*args)[0] = Runtime::Box<int32_t>(HealthPercent(ratio));
    // A null name leaves just the percent text. The parts are joined as UTF-8 and converted back
    // once.
    std::string text = name != nullptr ? System::String::ToUtf8(name) : std::string();
    text += System::String::ToUtf8(TextUtil::GetText(kHealthText, args));
    healthText->set_text(System::String::NewUtf8(text.c_str()));
}

void BattleWindow::AnimateUnitHealth(int32_t id, System::String* name, float ratio)
{
    // Health changes of units other than the selected one end here, so callers may report every
    // unit. A closed panel needs no tween, as SelectUnit sets the bar afresh when it opens.
    if (id != selectedUnitId || !Shown(detailRoot) || !detailRoot->get_activeSelf() || !Shown(healthBar))
        return;
    const float end[1] = {ratio};
    // The length scales with the battle speed: 0.8 x 0.8 is 0.64 s at kind 1, and 0.5 x 0.8 is 0.4
    // s at kind 3.
    DG::Tweening::Tween* tween = DG::Tweening::DOTween::To(healthBar, &GetBarFill, &SetBarFill, end, 1,
                                                           BattleTurnMgr::CurrentTimeFactor() * 0.8f);
    tween->SetEase(DG::Tweening::Ease::Linear);
    // Carries the name and ratio of this call to the tween's end. The fields are filled before the
    // callback is attached, so Run never sees them half set.
    auto* done = Runtime::New<BattleHealthTweenEnd>();
    done->window = this;
    done->name = name;
    done->ratio = ratio;
    tween->OnComplete(static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<&BattleHealthTweenEnd::Run>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), done)));
}

void BattleWindow::SetMarkerTemplate(NuvraEngine::GameObject* cardTemplate)
{
    // The template must not be null. It is hidden first so that the original never shows beside
    // its copies.
    cardTemplate->SetActive(false);
    markerPool = Runtime::New<GameObjectPoolCore>();
    markerPool->Init(cardTemplate->get_transform()->get_parent(), kMarkerPoolSize, cardTemplate,
                     NuvraEngine::Vector3{0.0f, 0.0f, 0.0f}, NuvraEngine::Quaternion::identity(),
                     NuvraEngine::TypeOf<BattleUnitCard>());
}

void BattleWindow::AddUnitMarker(BattleManData* unit)
{
    // The serial identifies a card, so a second call for the same unit keeps the existing one and
    // takes nothing from the pool.
    if (unit == nullptr || markerPool == nullptr || GetMarker(unit->GetSerial()) != nullptr)
        return;
    if (markers == nullptr)
        markers = Runtime::New<System::Collections::Generic::List<BattleUnitCard*>>();
    // A null here covers both an empty answer from the pool and a component of another class; the
    // list is still unchanged at that point.
    auto* card = Runtime::As<BattleUnitCard>(markerPool->Spawn());
    if (card == nullptr)
        return;
    // Read before the card is added, so the first card has n = 0 and sits on markerBase itself.
    const int32_t n = markers->GetCount();
    card->Setup(unit->GetSerial(), 1.0f, 0.0f);
    card->SetPortrait(UIMgr::GetCachedAsset(PortraitName(unit->GetUnitId())));
    NuvraEngine::Transform* transform = card->get_transform();
    // The pool parents its copies keeping their world scale: under the scaled canvas a card
    // would come out at the canvas's inverse scale.
    transform->set_localScale(NuvraEngine::Vector3{1.0f, 1.0f, 1.0f});
    // With the default base and step, the third card (n = 2) lands at y = 50 + 112 x 2 = 274, z
    // staying at -70.
    transform->set_localPosition(NuvraEngine::Vector3{markerBase.x + markerStep.x * n, markerBase.y + markerStep.y * n,
                                                      markerBase.z + markerStep.z * n});
    markers->Add(card);
    // The index is one above the card's place in the list, so the first card goes to 1 and index 0
    // is left to another child.
    transform->SetSiblingIndex(n + 1);
}

BattleUnitCard* BattleWindow::GetMarker(int32_t id) const
{
    // Destroyed cards are skipped, since asking one for its serial would touch a dead object. Null
    // means no live card, which the per-unit calls below use as their guard.
    for (int32_t i = 0; markers != nullptr && i < markers->GetCount(); ++i)
        if (Shown((*markers)[i]) && (*markers)[i]->GetSerial() == id)
            return (*markers)[i];
    return nullptr;
}

int32_t BattleWindow::GetMarkerCount() const
{
    // Answers 0 before the list exists, so the loops over the cards can index the list without a
    // null test of their own.
    return markers == nullptr ? 0 : markers->GetCount();
}

void BattleWindow::HighlightMarker(int32_t id)
{
    for (int32_t i = 0; i < GetMarkerCount(); ++i)
    {
        BattleUnitCard* card = (*markers)[i];
        if (!Shown(card))
            continue;
        // Selection and visibility change together, so an earlier highlight is undone in the same
        // pass.
        card->SetSelected(card->GetSerial() == id);
        card->get_gameObject()->SetActive(card->GetSerial() == id);
    }
}

void BattleWindow::ShowAllMarkers()
{
    for (int32_t i = 0; i < GetMarkerCount(); ++i)
        if (Shown((*markers)[i]))
            (*markers)[i]->get_gameObject()->SetActive(true);
}

void BattleWindow::SetMarkerValue(int32_t id, float ratio)
{
    if (BattleUnitCard* card = GetMarker(id))
        card->SetHp(ratio);
}

void BattleWindow::SetMarkerCharge(int32_t id, float ratio)
{
    if (BattleUnitCard* card = GetMarker(id))
        card->SetEnergy(ratio);
}

void BattleWindow::ShowMarkerSkill(int32_t id, const SkillRow& skill, bool animate)
{
    if (BattleUnitCard* card = GetMarker(id))
        card->SetCounterText(TextUtil::GetText(skill.nameText), skill.category, animate);
}

void BattleWindow::ClearMarkerTexts()
{
    for (int32_t i = 0; i < GetMarkerCount(); ++i)
        if (Shown((*markers)[i]))
            (*markers)[i]->SetCounterText(System::String::GetEmpty(), 0, false);
}

void BattleWindow::FlagMarker(int32_t id)
{
    if (BattleUnitCard* card = GetMarker(id))
        card->PlayReadyEffect(1);
}

void BattleWindow::ShowPlannedSkills(bool flag)
{
    if (!BattleMgr::HasInstance())
        return;
    // Needs the turn controller as well as the battle manager, since the plan is looked up by the
    // controller's round.
    BattleMgr* mgr = BattleMgr::get_Instance();
    RoundCommandList* plan = nullptr;
    if (!mgr->GetRoundCommands()->TryGetValue(BattleTurnMgr::get_Instance()->GetRound(), plan))
        plan = nullptr;
    for (int32_t i = 0; i < GetMarkerCount(); ++i)
    {
        BattleUnitCard* card = (*markers)[i];
        if (!Shown(card))
            continue;
        BattleManData* unit = mgr->FindUnitById(card->GetSerial());
        if (unit == nullptr)
            continue;
        // Zeroed for each card, so id 0 means "nothing found yet" and a skill never carries over
        // from the card before.
        SkillRow skill{};
        for (int32_t c = 0; plan != nullptr && plan->commands != nullptr && c < plan->commands->GetCount(); ++c)
        {
            const RoundCommand& command = (*plan->commands)[c];
            // Side and slot must both match, as the two sides use the same slot numbers. For side
            // 0, slot 3 a command of side 1, slot 3 is passed over, and the first full match ends
            // the search.
            if (command.side == unit->GetSide() && command.slot == unit->GetSlot())
            {
                skill = BattleRules::FindSkill(command.skillId);
                break;
            }
        }
        // Reached without a matching command, but also when the command's skill has no row.
        if (skill.id == 0)
        {
            // Tested only for the preview: a fallen unit that has a command with a valid skill
            // still shows it.
            if (!unit->IsAlive())
                continue;
            skill = BattleRules::FindSkill(BattleRules::PreviewSkill(mgr->GetWaveRecordB(), unit).id);
            // Without a row there is no name to write, so the card keeps the text it has.
            if (skill.id == 0)
                continue;
        }
        ShowMarkerSkill(card->GetSerial(), skill, flag);
    }
}

void BattleWindow::ResetMarker(int32_t id)
{
    if (BattleUnitCard* card = GetMarker(id))
        card->Disable();
}

void BattleWindow::ClearMarkers()
{
    // The acting-unit frame may sit on a card: it stays with the window, not the pool.
    ParkActingFrame();
    // The list stays in place during the loop, so despawning a card must not remove it from the
    // list.
    for (int32_t i = 0; i < GetMarkerCount(); ++i)
        if (Shown((*markers)[i]) && markerPool != nullptr)
            markerPool->Despawn((*markers)[i]);
    // Emptied but kept for reuse. The count starts at 0 again, so the next card is placed on
    // markerBase.
    if (markers != nullptr)
        markers->Clear();
}

void BattleWindow::SetPopupTemplate(NuvraEngine::GameObject* popupTemplate, System::Type* type)
{
    popupTemplate->SetActive(false);
    popupPool = Runtime::New<GameObjectPoolCore>();
    // The caller supplies the component type, so this code need not know the popup's class; the
    // copies share the template's parent.
    popupPool->Init(popupTemplate->get_transform()->get_parent(), kPopupPoolSize, popupTemplate,
                    NuvraEngine::Vector3{0.0f, 0.0f, 0.0f}, NuvraEngine::Quaternion::identity(), type);
}

NuvraEngine::Component* BattleWindow::SpawnPopup()
{
    if (popupPool == nullptr)
        return nullptr;
    NuvraEngine::Component* popup = popupPool->Spawn();
    // A failed spawn returns before the list is touched, so no null entry gets in.
    if (!Shown(popup))
        return nullptr;
    // Undoes the scale the pool leaves on a copy under the scaled canvas, as for the cards. The
    // position is left to the caller.
    popup->get_transform()->set_localScale(NuvraEngine::Vector3{1.0f, 1.0f, 1.0f});
    if (floating == nullptr)
        floating = Runtime::New<System::Collections::Generic::List<NuvraEngine::Component*>>();
    // From here the window tracks the popup; it must come back through RemoveFloating or one of
    // the two sweeps, or it stays listed.
    floating->Add(popup);
    return popup;
}

void BattleWindow::RemoveFloating(NuvraEngine::Component* popup)
{
    GiveBack(floating, popup, popupPool);
}

void BattleWindow::ClearFloating()
{
    // Sweeps all popups at once and drops the list, where StopFloating gives them back one by one.
    GiveBackAll(floating, popupPool);
}

void BattleWindow::StopFloating()
{
    // Copies first: a stopped popup or indicator leaves its list.
    if (floating != nullptr)
    {
        // Walking the live list would skip entries: with A, B and C, removing A moves B to index 0
        // while the loop goes on to index 1, which is C.
        auto* popups = floating->ToArray();
        for (int32_t i = 0; i < popups->GetLength(); ++i)
            if (Shown(popups->At(i)))
                RemoveFloating(popups->At(i));
    }
    if (slotIndicators != nullptr)
    {
        auto* indicators = slotIndicators->ToArray();
        // Indicators are ended through their own Stop instead of being given back directly, so
        // each can finish its show first.
        for (int32_t i = 0; i < indicators->GetLength(); ++i)
            if (Shown(indicators->At(i)))
                indicators->At(i)->Stop();
    }
}

int32_t BattleWindow::GetFloatingCount() const
{
    return floating == nullptr ? 0 : floating->GetCount();
}

void BattleWindow::SetSlotIndicatorTemplate(NuvraEngine::GameObject* indicatorTemplate)
{
    // Same pattern as the cards and popups: hide the original, then let the pool clone it under
    // the same parent.
    indicatorTemplate->SetActive(false);
    slotIndicatorPool = Runtime::New<GameObjectPoolCore>();
    slotIndicatorPool->Init(indicatorTemplate->get_transform()->get_parent(), kSlotIndicatorPoolSize, indicatorTemplate,
                            NuvraEngine::Vector3{0.0f, 0.0f, 0.0f}, NuvraEngine::Quaternion::identity(),
                            NuvraEngine::TypeOf<SlotIndicator>());
}

SlotIndicator* BattleWindow::AddSlotIndicator(BattleManData* unit)
{
    return unit == nullptr ? nullptr : AddSlotIndicatorAt(unit->GetSide(), unit->GetSlot());
}

SlotIndicator* BattleWindow::AddSlotIndicatorAt(int32_t side, int32_t slot)
{
    // The range test comes before the anchor lookup, so an invalid side or slot is never used as
    // an index.
    if (slotIndicatorPool == nullptr || !BattleMgr::HasInstance() || side < 0 || side >= BattleMgr::kSideCount ||
        slot < 0 || slot >= BattleSlotAnchors::kSlotCount)
        return nullptr;
    BattleGroundEffects* ground = BattleMgr::get_Instance()->GetGroundEffects();
    BattleSlotAnchors* anchors = ground != nullptr ? ground->GetAnchors() : nullptr;
    // The anchor is settled before anything is spawned, so a missing ground or slot takes no
    // indicator from the pool.
    NuvraEngine::GameObject* anchor = Shown(anchors) ? anchors->GetAnchor(side, slot) : nullptr;
    if (!Shown(anchor))
        return nullptr;
    auto* indicator = Runtime::As<SlotIndicator>(slotIndicatorPool->Spawn());
    if (!Shown(indicator))
        return nullptr;
    // Attached to the anchor before it is listed; the window is passed along so that the indicator
    // knows which one it belongs to.
    indicator->Attach(anchor->get_transform(), this);
    if (slotIndicators == nullptr)
        slotIndicators = Runtime::New<System::Collections::Generic::List<SlotIndicator*>>();
    slotIndicators->Add(indicator);
    return indicator;
}

void BattleWindow::RemoveSlotIndicator(SlotIndicator* indicator)
{
    // Harmless when called twice: the second call no longer finds the indicator in the list.
    GiveBack(slotIndicators, indicator, slotIndicatorPool);
}

void BattleWindow::ClearSlotIndicators()
{
    GiveBackAll(slotIndicators, slotIndicatorPool);
}

int32_t BattleWindow::GetSlotIndicatorCount() const
{
    return slotIndicators == nullptr ? 0 : slotIndicators->GetCount();
}

void BattleWindow::RegisterClass(Runtime::ClassBuilder<BattleWindow>& builder)
{
    // The strings are the names the runtime knows the members by, separate from the C++
    // identifiers; a renamed member needs its string kept as long as anything looks it up by name.
    builder.Field("markedLine", &BattleWindow::markedLine, Runtime::kFieldPublic);
    builder.Field("roundText", &BattleWindow::roundText);
    builder.Field("speedLabel", &BattleWindow::speedLabel);
    builder.Field("countdownText", &BattleWindow::countdownText);
    builder.Field("markerBase", &BattleWindow::markerBase);
    builder.Field("markerStep", &BattleWindow::markerStep);
    builder.Field("selectedUnitId", &BattleWindow::selectedUnitId);
    builder.Field("markers", &BattleWindow::markers);
    builder.Field("markerPool", &BattleWindow::markerPool);
    builder.Field("floating", &BattleWindow::floating);
    builder.Field("popupPool", &BattleWindow::popupPool);
    builder.Field("detailRoot", &BattleWindow::detailRoot);
    builder.Field("healthText", &BattleWindow::healthText);
    builder.Field("healthBar", &BattleWindow::healthBar);
    builder.Field("nameTint", &BattleWindow::nameTint);
    builder.Field("portrait", &BattleWindow::portrait);
    builder.Field("skillSlots", &BattleWindow::skillSlots);
    // The public flag is independent of C++ access: this sprite and the three sprite fields after
    // it are private in the class yet registered as public.
    builder.Field("frameSprite", &BattleWindow::frameSprite, Runtime::kFieldPublic);
    builder.Field("toFixedSprite", &BattleWindow::toFixedSprite, Runtime::kFieldPublic);
    builder.Field("toListSprite", &BattleWindow::toListSprite, Runtime::kFieldPublic);
    builder.Field("categorySprites", &BattleWindow::categorySprites, Runtime::kFieldPublic);
    builder.Field("skillInfoRoot", &BattleWindow::skillInfoRoot);
    builder.Field("skillInfoIcon", &BattleWindow::skillInfoIcon);
    builder.Field("skillInfoTint", &BattleWindow::skillInfoTint);
    builder.Field("skillInfoName", &BattleWindow::skillInfoName);
    builder.Field("skillInfoDescription", &BattleWindow::skillInfoDescription);
    builder.Field("skillInfoValue", &BattleWindow::skillInfoValue);
    builder.Field("titleLabel", &BattleWindow::titleLabel);
    builder.Field("autoOffImage", &BattleWindow::autoOffImage);
    builder.Field("autoOnImage", &BattleWindow::autoOnImage);
    builder.Field("autoGlow", &BattleWindow::autoGlow);
    builder.Field("glowSequence", &BattleWindow::glowSequence);
    builder.Field("bannerRoot", &BattleWindow::bannerRoot);
    builder.Field("bannerBadge", &BattleWindow::bannerBadge);
    builder.Field("bannerExtraMark", &BattleWindow::bannerExtraMark);
    builder.Field("bannerTitle", &BattleWindow::bannerTitle);
    builder.Field("bannerSubtitle", &BattleWindow::bannerSubtitle);
    builder.Field("skillUnit", &BattleWindow::skillUnit);
    builder.Field("readyEffect", &BattleWindow::readyEffect);
    builder.Field("switchSlot", &BattleWindow::switchSlot);
    builder.Field("skillListMode", &BattleWindow::skillListMode);
    builder.Field("skillUseInProgress", &BattleWindow::skillUseInProgress);
    builder.Field("popupTemplate", &BattleWindow::popupTemplate);
    builder.Field("markerTemplate", &BattleWindow::markerTemplate);
    builder.Field("actingFrame", &BattleWindow::actingFrame);
    builder.Field("extraPanel", &BattleWindow::extraPanel);
    builder.Field("hintArrow", &BattleWindow::hintArrow);
    builder.Field("sidePanel", &BattleWindow::sidePanel);
    builder.Field("guideMark", &BattleWindow::guideMark);
    builder.Field("stageInfoRoot", &BattleWindow::stageInfoRoot);
    builder.Field("stageTitle", &BattleWindow::stageTitle);
    builder.Field("objectiveFirst", &BattleWindow::objectiveFirst);
    builder.Field("objectiveSecond", &BattleWindow::objectiveSecond);
    builder.Field("hintSequence", &BattleWindow::hintSequence);
    builder.Field("commandPanel", &BattleWindow::commandPanel);
    builder.Field("openingPanel", &BattleWindow::openingPanel);
    builder.Field("panelSequence", &BattleWindow::panelSequence);
    builder.Field("panelLeaving", &BattleWindow::panelLeaving);
    builder.Method<&BattleWindow::OnSpeedButton>("OnSpeedButton");
    // OnDestroy, like Update below, is not marked override in the class; this entry makes it known
    // to the runtime by name.
    builder.Method<&BattleWindow::OnDestroy>("OnDestroy");
    builder.Method<&BattleWindow::OnAutoButton>("OnAutoButton");
    builder.Method<&BattleWindow::OnExitButton1>("OnExitButton1");
    builder.Method<&BattleWindow::OnExitButton2>("OnExitButton2");
    builder.Method<&BattleWindow::ShowStageInfo>("ShowStageInfo");
    builder.Method<&BattleWindow::Update>("Update");
}
