// The unit view without a model (as when its model failed to load): its record, the HP and
// energy ratios with the stand they give, damage and healing bounds, the hits of a resolved
// action with their popups and HP changes, the animation states of a skill animation id and
// death at HP 0. The local move the views' steps use, on a real transform; canvas positions
// through the scene camera. The skill animation's hit events as the turn controller hands them
// on: each target's share of the hits, the area effect of the first and where it plays; a cast
// whose model has an animation control waits for them.
#include "game/world/battle/BattleUnitView.h"

#include "engine/core/Objects/DestroyObject.h"
#include "engine/modules/animation/AnimatorController.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/physics/Physics.h"
#include "engine/gfx/ScreenManager.h"
#include "game/data/DataMgr.h"
#include "game/data/records/ActionTimingRow.h"
#include "game/data/records/EffectRecord.h"
#include "game/data/records/ModelRow.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/framework/PooledModelLoader.h"
#include "game/framework/update/ShippedBundleAssets.h"
#include "game/features/battle/BattleStartRoutine.h"
#include "game/features/battle/rules/BattleGroundEffects.h"
#include "game/features/battle/rules/BattleSlotAnchors.h"
#include "game/world/battle/BattleUnitModels.h"
#include "game/world/actors/BattleCamera.h"
#include "game/world/actors/FollowCamera.h"
#include "game/world/actors/PlayerMoveController.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/model/CharacterAnimCtrl.h"
#include "game/world/model/CharacterModel.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/ModelAssetCache.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "game/ui/TweenShortcuts.h"
#include "game/features/battle/rules/FightInfo.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/features/battle/BattleFlowFixtures.h"
#include "tools/battle/BattleTableWriter.h"
#include "tools/battle/BattleUnitWriter.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"
#include "game/features/battle/rules/FightActionReader.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
BattleUnitView* View(uint32_t maxHp, uint32_t hp)
{
    auto* view = Runtime::New<BattleUnitView>();
    view->SetMaxHp(maxHp);
    view->SetHp(hp);
    return view;
}

// The units' models through the battle's unit model maker (installed here), loaded over three of
// the fixture's frames; answers the maker that was installed before.
template <class FrameStep>
PooledModelLoader::Maker LoadUnitModels(BattleMgr* mgr, const std::vector<BattleManData*>& units, FrameStep frame)
{
    const PooledModelLoader::Maker installed = PooledModelLoader::GetMaker(BattleStartRoutine::kUnitModelKind);
    InstallBattleUnitModels();
    mgr->SetUnitsLoading(static_cast<int32_t>(units.size()));
    for (BattleManData* unit : units)
        BattleStartRoutine::LoadUnitModel(mgr, unit);
    mgr->Update();
    for (int i = 0; i < 3; ++i)
        frame();
    return installed;
}

FightTargetResult Target(uint8_t outcome, uint8_t hitCode, uint32_t damage, uint32_t paramSum)
{
    FightTargetResult target{};
    target.side = 1;
    target.outcome = outcome;
    target.hitCode = hitCode;
    target.damage = damage;
    target.paramSum = paramSum;
    return target;
}

// An action of the skill whose one target (a hit of 10) stands in slot 4 of side 1.
FightInfoBox* OneTargetAction(uint16_t skillId)
{
    auto* box = Runtime::New<FightInfoBox>();
    FightAction& action = box->info.actions[0];
    action.ResetWithoutLists();
    action.skill.id = skillId;
    FightTargetResult hit = Target(2, 1, 10, 1);
    hit.slot = 4;
    action.AddTarget(hit);
    return box;
}


// "kind:value" of each popup.
std::vector<std::string> Shown(System::Collections::Generic::List<BattlePopupEntry>* popups)
{
    std::vector<std::string> shown;
    for (int32_t i = 0; i < popups->GetCount(); ++i)
        shown.push_back(std::to_string((*popups)[i].kind) + ":" + System::String::ToUtf8((*popups)[i].value));
    return shown;
}

std::vector<int> States(System::Collections::Generic::List<uint8_t>* states)
{
    std::vector<int> values;
    for (int32_t i = 0; i < states->GetCount(); ++i)
        values.push_back((*states)[i]);
    return values;
}

using BattleUnitViewTest = BattleFlowTest;

// The ground's children named by slot become the battle's slot anchors.
void UseGroundAnchors(BattleMgr* mgr, NuvraEngine::GameObject* ground)
{
    auto* anchors = ground->AddComponent<BattleSlotAnchors>();
    anchors->CollectAnchors();
    mgr->GetGroundEffects()->SetAnchors(anchors);
}

// A screen of the battle screen's size.
class BattleScreen final : public ScreenManager
{
public:
    int GetWidth() const override { return 1136; }
    int GetHeight() const override { return 640; }
};
} // namespace

TEST_F(BattleUnitViewTest, InitTakesTheRecordsSideSlotIdNameAndHp)
{
    BattleUnitWriter writer(1, 7, 321);
    writer.Hp(900, 400);
    BattleUnitState record = writer.Record();
    record.name = System::String::NewUtf8("Goblin");
    record.flag5 = true;
    auto* view = Runtime::New<BattleUnitView>();
    view->SetBodySize(12, 25);
    EXPECT_FLOAT_EQ(view->Init(41, record), 2.5f);
    EXPECT_EQ(view->GetSerial(), 41);
    EXPECT_EQ(view->GetSide(), 1);
    EXPECT_EQ(view->GetSlot(), 7);
    EXPECT_EQ(view->GetUnitId(), 321);
    EXPECT_EQ(System::String::ToUtf8(view->GetName()), "Goblin");
    EXPECT_EQ(view->GetMaxHp(), 900u);
    EXPECT_EQ(view->GetHp(), 400u);
    EXPECT_TRUE(view->LeavesSlotMarker());
    EXPECT_FLOAT_EQ(view->GetBodyRadius(), 1.2f);
    EXPECT_EQ(view->GetModel(), nullptr);
    EXPECT_FALSE(view->IsVisible());
}

TEST_F(BattleUnitViewTest, RatiosAndTheStandTheyGive)
{
    struct Case
    {
        uint32_t maxHp, hp;
        float ratio;
        int32_t stand;
    };
    const Case cases[] = {
        {100, 30, 0.3f, BattleUnitView::kWeakStandState}, {100, 31, 0.31f, BattleUnitView::kStandState},
        {0, 0, 1.0f, BattleUnitView::kStandState},        {100, 0, 0.0f, BattleUnitView::kWeakStandState},
        {100, 150, 1.0f, BattleUnitView::kStandState},
    };
    for (const Case& c : cases)
    {
        BattleUnitView* view = View(c.maxHp, c.hp);
        EXPECT_FLOAT_EQ(view->GetHpRatio(), c.ratio) << c.hp << "/" << c.maxHp;
        EXPECT_EQ(view->GetStandState(), c.stand) << c.hp << "/" << c.maxHp;
    }
    BattleUnitView* view = View(100, 100);
    view->SetEnergy(12000);
    EXPECT_FLOAT_EQ(view->GetEnergyRatio(), 1.0f);
    view->SetEnergy(2500);
    EXPECT_FLOAT_EQ(view->GetEnergyRatio(), 0.25f);
}

TEST_F(BattleUnitViewTest, DamageStopsAtZeroAndHealingAtTheMaximum)
{
    BattleUnitView* view = View(100, 5);
    view->Damage(10);
    EXPECT_EQ(view->GetHp(), 0u);
    view->SetHp(95);
    view->Heal(10);
    EXPECT_EQ(view->GetHp(), 100u);
    view->SetHp(4000000000u);
    view->SetMaxHp(4294967295u);
    view->Heal(400000000u);
    EXPECT_EQ(view->GetHp(), 4294967295u);
}

TEST_F(BattleUnitViewTest, HitsShowTheirNumbersAndMoveTheShownHp)
{
    // damage 100 over two hits in three numbers: 16 each, 48 off in this call.
    BattleUnitView* view = View(500, 500);
    EXPECT_EQ(Shown(view->TakeHit(true, 0, 0, Target(2, 1, 100, 3), 2, 0)),
              (std::vector<std::string>{"1:16", "1:16", "1:16"}));
    EXPECT_EQ(view->GetHp(), 452u);
    EXPECT_EQ(view->GetHitCounter(), 1);

    // A miss: one empty popup, HP kept.
    view = View(500, 500);
    EXPECT_EQ(Shown(view->TakeHit(true, 0, 0, Target(1, 1, 100, 3), 1, 0)), (std::vector<std::string>{"0:"}));
    EXPECT_EQ(view->GetHp(), 500u);

    // A heal of 50 in one number, capped at the maximum.
    view = View(500, 480);
    FightTargetResult heal = Target(2, 1, 0, 0);
    heal.heal = 50;
    heal.healCount = 1;
    EXPECT_EQ(Shown(view->TakeHit(true, 0, 0, heal, 1, 0)), (std::vector<std::string>{"3:50"}));
    EXPECT_EQ(view->GetHp(), 500u);

    // Protected and outcome 0 show and change nothing; a divisor of 0 gives numbers of 0.
    view = View(500, 500);
    EXPECT_TRUE(Shown(view->TakeHit(true, 0, 0, Target(3, 1, 100, 1), 1, 0)).empty());
    EXPECT_TRUE(Shown(view->TakeHit(true, 0, 0, Target(0, 1, 100, 1), 1, 0)).empty());
    EXPECT_EQ(Shown(view->TakeHit(true, 0, 0, Target(2, 4, 100, 1), 0, 0)), (std::vector<std::string>{"4:0"}));
    EXPECT_EQ(view->GetHp(), 500u);

    // A kill: the word first, then the numbers; the unit leaves at its return.
    view = View(50, 50);
    FightTargetResult kill = Target(4, 4, 60, 1);
    kill.killOutcome = 1;
    auto* popups = view->TakeHit(true, 2, 0, kill, 1, 0);
    ASSERT_EQ(popups->GetCount(), 2);
    EXPECT_EQ((*popups)[0].kind, BattleUnitView::kTextPopup);
    EXPECT_EQ(Shown(popups)[1], "4:60");
    EXPECT_TRUE(view->IsLeaving());
    EXPECT_EQ(view->GetHp(), 0u);
}

// A critical hit that kills on the action's last hit plays the hit's death style on the model:
// 1 falls back, 2 falls back turning a full turn each 0.3 s without end, 3 flies the arc away from
// the enemy (up to 5 at its middle, 3 back a point) turning twice in its first second.
TEST_F(BattleUnitViewTest, AKillingCriticalHitPlaysItsDeathStyle)
{
    const struct
    {
        int32_t style;
        float seconds;
        NuvraEngine::Vector3 position; // world position of the model then
        float turn;                    // its turn then (degrees, 0 to 360)
        bool playing;                  // a death tween still runs
    } kCases[] = {
        {1, 2.05f, {0.0f, 0.0f, -30.0f}, 0.0f, false},
        {2, 0.15f, {0.0f, 0.0f, -4.33f}, 180.0f, true}, // the fall eases out
        {2, 2.05f, {0.0f, 0.0f, -30.0f}, 300.0f, true},
        {3, 0.5f, {0.0f, 2.5f, -7.5f}, 0.0f, true},
        {3, 1.0f, {0.0f, 5.0f, -15.0f}, 0.0f, true},
        {3, 1.6f, {0.0f, 2.0f, -24.0f}, 0.0f, true},
        {3, 2.05f, {0.0f, 0.0f, -30.0f}, 0.0f, false},
    };
    for (const auto& c : kCases)
    {
        const std::string label = "style " + std::to_string(c.style) + " at " + std::to_string(c.seconds);
        DG::Tweening::DOTween::KillAll();
        BattleUnitView* view = View(50, 50);
        NuvraEngine::GameObject* body = NewObject("body");
        view->SetHolder(body->AddComponent<ActorBody>());
        body->AddComponent<CharacterModel>();
        ASSERT_NE(view->GetModel(), nullptr);
        NuvraEngine::Transform* place = view->GetModel()->get_CachedTransform();
        view->TakeHit(true, c.style, 0, Target(4, BattleUnitView::kCritical, 60, 1), 1, 0);
        ASSERT_EQ(view->GetHp(), 0u) << label;
        // The first step starts the tweens; then the time runs in steps of at most 0.05 s.
        DG::Tweening::DOTween::ManualUpdate(0.0f);
        for (float left = c.seconds; left > 1e-4f; left -= 0.05f)
            DG::Tweening::DOTween::ManualUpdate(std::min(left, 0.05f));
        const NuvraEngine::Vector3 at = place->get_position();
        EXPECT_NEAR(at.y, c.position.y, 0.02f) << label;
        EXPECT_NEAR(at.z, c.position.z, 0.05f) << label;
        const float turn = std::fmod(place->get_localEulerAngles().y + 360.0f, 360.0f);
        EXPECT_NEAR(std::min(turn, 360.0f - turn), std::min(c.turn, 360.0f - c.turn), 1.0f) << label;
        EXPECT_EQ(DG::Tweening::DOTween::TotalActiveTweens() > 0, c.playing) << label;
    }
    DG::Tweening::DOTween::KillAll();
}

TEST_F(BattleUnitViewTest, DeathAtZeroHpWithoutAModel)
{
    BattleUnitView* view = View(100, 1);
    EXPECT_FALSE(view->DieIfHpZero());
    EXPECT_FALSE(view->IsDead());
    view->TakeHit(true, 1, 0, Target(2, 4, 1, 1), 1, 0);
    EXPECT_TRUE(view->DieIfHpZero());
    EXPECT_TRUE(view->IsDead());
    view->RemoveFromField();
    EXPECT_FALSE(view->IsVisible());
}

// A hit's effects on a unit with a loaded model (anchors "AnchorHead" 0 and "AnchorChest" 1;
// anchor 2 is the model itself): the hit word's effect on its anchor, a kill's word effect and
// effect 1057 on anchor 2, an absorbed hit's effect 1044 on anchor 0; none for a miss, outcome 3,
// kill outcomes 2 and 3, a word without an effect or whose record has no asset. Each effect is
// its record's asset following the anchor (layer 11 under the spotlight, 1 / time factor) and
// schedules the record's sounds.
TEST_F(BattleUnitViewTest, HitsPlayTheirWordsEffectOnTheModelsAnchor)
{
    mgr->ResetBattle();
    BattleManData* unit = PlaceLineUp({{1, 4, 7, 100000, 10}})[0];
    NuvraEngine::GameObject* ground = NewObject("ground");
    NewObject("SlotB5", ground);
    UseGroundAnchors(mgr, ground);
    ModelAssetCache::Clear();
    NuvraEngine::GameObject* prefab = NewObject("capsule");
    NewObject("AnchorHead", prefab);
    NewObject("AnchorChest", prefab);
    ModelAssetCache::GetModels()->Set(ModelAssetCache::GetModelKey(7), prefab);
    const PooledModelLoader::Maker installed = LoadUnitModels(mgr, {unit}, [this] { Frame(); });
    BattleUnitView* view = BattleUnitView::Of(unit);
    ASSERT_NE(view->GetModel(), nullptr);
    ASSERT_NE(view->GetModel()->GetModel(), nullptr);

    EffectRecordTable::Clear();
    EffectRecordTable::Store(300, EffectRecord{3000, {33u}});
    EffectRecordTable::Store(301, EffectRecord{0, {34u}});
    EffectRecordTable::Store(BattleUnitView::kKillEffect, EffectRecord{5700, {77u}});
    EffectRecordTable::Store(BattleUnitView::kAbsorbEffect, EffectRecord{4400, {}});
    turns->SetTimeFactor(0.8f);
    turns->SetSpotlightEffects(true);
    const uint32_t chestWord = 300u | (1u << 16);
    const struct
    {
        uint8_t outcome;
        uint8_t killOutcome;
        uint8_t hitCode;
        uint32_t word;
        bool hurt;
        std::string effects; // "asset@anchor" of each effect in order
        int32_t sounds; // sound codes scheduled on the model
    } kCases[] = {
        {2, 0, 1, chestWord, true, "3000@AnchorChest", 1},
        {5, 0, 4, chestWord, true, "3000@AnchorChest", 1},
        {2, 0, 1, 300, false, "3000@AnchorHead", 1},
        {2, 0, 16, chestWord, true, "3000@AnchorChest", 1},
        {2, 0, 18, chestWord, true, "4400@AnchorHead", 0},
        {2, 1, 4, chestWord, true, "3000@AnchorChest 5700@model00007_prefab", 2},
        {2, 1, 4, 0, true, "5700@model00007_prefab", 1},
        {2, 2, 4, chestWord, true, "", 0},
        {2, 3, 4, chestWord, true, "", 0},
        {1, 0, 1, chestWord, true, "", 0},
        {3, 0, 1, chestWord, true, "", 0},
        {2, 0, 1, 301, true, "", 0},
        {2, 0, 1, 0, true, "", 0},
    };
    for (const auto& c : kCases)
    {
        const std::string label = "outcome " + std::to_string(c.outcome) + " kill " + std::to_string(c.killOutcome) +
                                  " code " + std::to_string(c.hitCode) + " word " + std::to_string(c.word);
        SceneFx::GetActive()->Clear();
        const int32_t scheduled = view->GetModel()->GetScheduledCount();
        FightTargetResult target = Target(c.outcome, c.hitCode, 0, 0);
        target.killOutcome = c.killOutcome;
        view->TakeHit(c.hurt, 0, c.word, target, 1, 3);
        EXPECT_EQ(view->GetModel()->GetScheduledCount() - scheduled, c.sounds) << label;
        Frame();
        Frame();
        std::string effects;
        for (int32_t i = 0; i < SceneFx::GetActive()->GetCount(); ++i)
        {
            FxHandle* handle = (*SceneFx::GetActive())[i];
            effects += (effects.empty() ? "" : " ") + std::to_string(handle->Id) + "@" +
                       (handle->Parent != nullptr ? System::String::ToUtf8(handle->Parent->get_name()) : "none");
            EXPECT_EQ(handle->Kind, 2) << label;
            EXPECT_EQ(handle->Layer, BattleTurnMgr::kSpotlightLayer) << label;
            EXPECT_FLOAT_EQ(handle->Speed, 1.25f) << label;
            EXPECT_FALSE(handle->Has(FxHandle::kLoop)) << label;
        }
        EXPECT_EQ(effects, c.effects) << label;
    }

    // Persistent, the effect becomes the model's current action effect; placed, it stays where
    // the anchor was; a view without a model plays nothing.
    SceneFx::GetActive()->Clear();
    EXPECT_EQ(view->PlayEffectById(300, 1, true, false), nullptr);
    ASSERT_NE(view->GetModel()->GetCurrentEffect(), nullptr);
    EXPECT_EQ(view->GetModel()->GetCurrentEffect()->Id, 300);
    FxHandle* placed = view->PlayEffectById(300, 1, false, false);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->Parent, nullptr);
    EXPECT_EQ(placed->PositionOffset, view->GetModel()->GetAnchor(1)->get_position());
    EXPECT_EQ(View(10, 10)->PlayEffectById(300, 1, false, true), nullptr);

    // A miss steps the model back half a unit and settles it on its slot again.
    DG::Tweening::DOTween::KillAll();
    NuvraEngine::Transform* modelPlace = view->GetModel()->get_CachedTransform();
    modelPlace->set_localPosition(NuvraEngine::Vector3{0.0f, 0.0f, 0.0f});
    view->TakeHit(true, 0, 0, Target(BattleUnitView::kMissed, 1, 0, 0), 1, 0);
    DG::Tweening::DOTween::ManualUpdate(BattleUnitView::kStepBackSeconds * 0.5f);
    EXPECT_NEAR(modelPlace->get_localPosition().z, -BattleUnitView::kStepBack * 0.5f, 1e-3f);
    DG::Tweening::DOTween::ManualUpdate(BattleUnitView::kStepBackSeconds * 0.5f + 0.01f);
    DG::Tweening::DOTween::ManualUpdate(BattleUnitView::kSettleSeconds + 0.05f);
    EXPECT_NEAR(modelPlace->get_localPosition().z, 0.0f, 1e-4f);

    // A move ends at its place; the kill-chance aura (on anchor 1, 1 / tf, lasting 2 tf) shows
    // only for a unit with a kill chance while the battle may be repeated.
    const struct
    {
        bool repeat;
        uint8_t killChance;
        std::string effects;
    } kAuraCases[] = {{true, 3, "4033@AnchorChest"}, {false, 3, ""}, {true, 0, ""}};
    for (const auto& c : kAuraCases)
    {
        const std::string label = "repeat " + std::to_string(c.repeat) + " chance " + std::to_string(c.killChance);
        SceneFx::GetActive()->Clear();
        mgr->SetRepeatAllowed(c.repeat);
        unit->SetKillChance(c.killChance);
        view->MoveTo(3, NuvraEngine::Vector3{1.0f, 0.0f, 2.0f});
        EXPECT_TRUE(view->IsMoving()) << label;
        DG::Tweening::DOTween::ManualUpdate(turns->GetTimeFactor() * 0.5f + 0.01f);
        EXPECT_FALSE(view->IsMoving()) << label;
        std::string effects;
        for (int32_t i = 0; i < SceneFx::GetActive()->GetCount(); ++i)
        {
            FxHandle* handle = (*SceneFx::GetActive())[i];
            effects += std::to_string(handle->Id) + "@" + System::String::ToUtf8(handle->Parent->get_name());
            EXPECT_FLOAT_EQ(handle->Speed, 1.25f) << label;
        }
        EXPECT_EQ(effects, c.effects) << label;
    }
    mgr->SetRepeatAllowed(false);

    SceneFx::GetActive()->Clear();
    EffectRecordTable::Clear();
    mgr->GetModelLoader()->Release();
    PooledModelLoader::SetMaker(BattleStartRoutine::kUnitModelKind, installed);
    ModelAssetCache::Clear();
}

TEST_F(BattleUnitViewTest, AnimationStatesAreTheNonZeroDigitsOfTheIdBelowAThousand)
{
    BattleUnitView* view = View(1, 1);
    EXPECT_EQ(States(view->GetAnimationStates(1205)), (std::vector<int>{2, 5}));
    EXPECT_EQ(States(view->GetAnimationStates(105)), (std::vector<int>{1, 5}));
    EXPECT_EQ(States(view->GetAnimationStates(150)), (std::vector<int>{1, 5}));
    EXPECT_EQ(States(view->GetAnimationStates(100)), (std::vector<int>{1}));
    EXPECT_EQ(States(view->GetAnimationStates(987)), (std::vector<int>{9, 8, 7}));
    EXPECT_TRUE(States(view->GetAnimationStates(2000)).empty());
}

TEST_F(BattleUnitViewTest, ALocalMoveEndsOnItsTargetUnderTheParent)
{
    NuvraEngine::GameObject* parent = NewObject("parent");
    NuvraEngine::GameObject* child = NewObject("child", parent);
    parent->get_transform()->set_position(NuvraEngine::Vector3{10.0f, 0.0f, 0.0f});
    child->get_transform()->set_localPosition(NuvraEngine::Vector3{0.0f, 0.0f, 1.0f});
    TweenShortcuts::DOLocalMove(child->get_transform(), NuvraEngine::Vector3{0.0f, 0.0f, 0.5f}, 0.2f)
        ->SetEase(DG::Tweening::Ease::Linear);
    DG::Tweening::DOTween::ManualUpdate(0.1f);
    EXPECT_NEAR(child->get_transform()->get_localPosition().z, 0.75f, 1e-5f);
    DG::Tweening::DOTween::ManualUpdate(0.15f);
    EXPECT_FLOAT_EQ(child->get_transform()->get_localPosition().z, 0.5f);
    EXPECT_FLOAT_EQ(child->get_transform()->get_position().x, 10.0f);
}

TEST_F(BattleUnitViewTest, CanvasPositionsAreCentredOnTheViewAndScaled)
{
    DataMgr* data = DataMgr::get_Instance();
    data->SetScreenWidth(1136);
    data->SetScreenHeight(640);
    data->SetUiScale(1.0f);
    EXPECT_EQ(BattleMgr::WorldToCanvas(nullptr).x, 0.0f);
    EXPECT_EQ(BattleUnitView::UnitToCanvas(nullptr).y, 0.0f);
    // Without a scene camera every point is at the centre.
    NuvraEngine::GameObject* point = NewObject("point");
    point->get_transform()->set_position(NuvraEngine::Vector3{3.0f, 2.0f, 10.0f});
    EXPECT_EQ(BattleMgr::WorldToCanvas(point->get_transform()).x, 0.0f);

    BattleScreen screen;
    ScreenManager* previous = GetScreenManagerPtr();
    SetScreenManager(&screen);
    NuvraEngine::GameObject* eye = NewObject("eye");
    eye->AddComponent<NuvraEngine::Camera>();
    eye->set_tag(System::String::NewUtf8("MainCamera"));
    EXPECT_NE(NuvraEngine::Camera::get_main(), nullptr);
    point->get_transform()->set_position(NuvraEngine::Vector3{0.0f, 0.0f, 10.0f});
    const NuvraEngine::Vector3 centre = BattleMgr::WorldToCanvas(point->get_transform());
    EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-3f);
    EXPECT_EQ(centre.z, 0.0f);
    // Up and to the right lands up and to the right, twice as far at scale 2.
    point->get_transform()->set_position(NuvraEngine::Vector3{1.0f, 1.0f, 10.0f});
    const NuvraEngine::Vector3 off = BattleMgr::WorldToCanvas(point->get_transform());
    EXPECT_GT(off.x, 0.0f);
    EXPECT_GT(off.y, 0.0f);
    data->SetUiScale(2.0f);
    const NuvraEngine::Vector3 scaled = BattleMgr::WorldToCanvas(point->get_transform());
    EXPECT_NEAR(scaled.x, 2.0f * off.x, 1e-3f);
    EXPECT_NEAR(scaled.y, 2.0f * off.y, 1e-3f);
    SetScreenManager(previous);
}

// A loaded unit model with an actor body becomes its view's body, named with the unit's serial,
// under the unit's slot anchor; a model without one is destroyed; a new load for the unit gives
// the old body up first.
TEST_F(BattleUnitViewTest, ALoadedModelBecomesTheViewsBodyUnderItsSlotAnchor)
{
    mgr->ResetBattle();
    BattleManData* unit = PlaceLineUp({{0, 1, 1, 100, 10}})[0];
    NuvraEngine::GameObject* ground = NewObject("ground");
    NuvraEngine::GameObject* anchor = NewObject("SlotA2", ground);
    auto* anchors = ground->AddComponent<BattleSlotAnchors>();
    anchors->CollectAnchors();
    mgr->GetGroundEffects()->SetAnchors(anchors);
    PooledModelLoader::SetMaker(BattleStartRoutine::kUnitModelKind, [](PooledLoad* load) {
        auto* model = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("model"));
        if (load->GetValueA() > 0.0f)
            model->AddComponent<ActorBody>();
        return model;
    });
    const NuvraEngine::Quaternion still{0, 0, 0, 1};
    mgr->SetUnitsLoading(2);
    PooledLoad* first = mgr->GetModelLoader()->Load(BattleStartRoutine::kUnitModelKind, nullptr, unit, true, {}, still, 1.0f);
    mgr->GetModelLoader()->Load(BattleStartRoutine::kUnitModelKind, nullptr, unit, true, {}, still, 0.0f);
    mgr->Update();
    ASSERT_NE(first->GetObject(), nullptr);
    ASSERT_NE(first->GetObject()->GetComponent<ActorBody>(), nullptr);
    ASSERT_NE(BattleMgr::GetModelHooks().attach, nullptr);
    EXPECT_EQ(mgr->GetUnitsLoading(), 0);
    BattleUnitView* view = BattleUnitView::Of(unit);
    ASSERT_NE(view->GetHolder(), nullptr);
    NuvraEngine::GameObject* model = view->GetHolder()->get_gameObject();
    EXPECT_EQ(System::String::ToUtf8(model->get_name()), std::to_string(unit->GetSerial()));
    EXPECT_EQ(model->get_transform()->get_parent(), anchor->get_transform());
    EXPECT_FLOAT_EQ(model->get_transform()->get_localPosition().z, mgr->GetUnitModelOffset().z);
    EXPECT_EQ(anchor->get_transform()->get_childCount(), 1);

    BattleStartRoutine::LoadUnitModel(mgr, unit);
    EXPECT_EQ(view->GetHolder(), nullptr);
    Frame();
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(model));
    mgr->GetModelLoader()->Release();
    PooledModelLoader::SetMaker(BattleStartRoutine::kUnitModelKind, nullptr);
}

// The installed unit-model maker: the start sequence's load of a unit gives the view a body under
// its slot anchor whose character model loads the unit's model (by the unit id); a model the
// content lacks leaves the view with a body and no model object, still taking damage, and one
// warning names the unit, the model and the bundle; so does a model whose animator has no
// controller (it stands without one); a slot without an anchor keeps none; an empty slot asks
// for nothing.
TEST_F(BattleUnitViewTest, TheUnitModelMakerLoadsEachUnitsModelUnderItsSlotAnchor)
{
    mgr->ResetBattle();
    const std::vector<BattleManData*> units =
        PlaceLineUp({{0, 1, 7, 100, 10}, {1, 4, 9, 100, 10}, {1, 7, 7, 100, 10}, {0, 4, 8, 100, 10}});
    NuvraEngine::GameObject* ground = NewObject("ground");
    NuvraEngine::GameObject* own = NewObject("SlotA2", ground);
    NuvraEngine::GameObject* enemy = NewObject("SlotB5", ground);
    NewObject("SlotA5", ground);
    UseGroundAnchors(mgr, ground);
    // Model 7 is in the content (already cached), model 9 is not, model 8 has an animator without
    // a controller. The loads come from a shipped bundle that is not there.
    ModelAssetCache::Clear();
    NuvraEngine::GameObject* prefab = NewObject("capsule");
    NewObject("AnchorHead", prefab);
    ModelAssetCache::GetModels()->Set(ModelAssetCache::GetModelKey(7), prefab);
    NuvraEngine::GameObject* unanimated = NewObject("unanimated");
    unanimated->AddComponent<NuvraEngine::Animator>();
    ModelAssetCache::GetModels()->Set(ModelAssetCache::GetModelKey(8), unanimated);
    ShippedBundleAssets::Install(System::String::NewUtf8("file:///nowhere/units.assetbundle"));
    LogCapture log;
    const PooledModelLoader::Maker installed = PooledModelLoader::GetMaker(BattleStartRoutine::kUnitModelKind);
    InstallBattleUnitModels();

    float valueA = 1.0f;
    float valueB = 1.0f;
    auto* description = Runtime::As<UnitModelDescription>(DescribeUnitModel(units[1], 14, valueA, valueB));
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->modelId, 9);
    EXPECT_EQ(description->key, 14);
    EXPECT_FLOAT_EQ(valueA + valueB, 0.0f);
    EXPECT_EQ(DescribeUnitModel(Runtime::New<BattleManData>(), 0, valueA, valueB), nullptr);

    mgr->SetUnitsLoading(4);
    for (BattleManData* unit : units)
        BattleStartRoutine::LoadUnitModel(mgr, unit);
    mgr->Update();
    EXPECT_EQ(mgr->GetUnitsLoading(), 0);
    for (int i = 0; i < 6; ++i)
        Frame();
    ShippedBundleAssets::Uninstall();
    // One warning for each, naming the unit, the model and the bundle.
    std::vector<std::string> warnings;
    for (const CapturedMessage& message : log.Messages())
        if (message.text.rfind("Battle unit ", 0) == 0)
            warnings.push_back(message.text);
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "Battle unit 1/4: the model of model 9 is not in file:///nowhere/units.assetbundle; the unit "
                            "stays on its slot without it",
                            "Battle unit 0/4: the animator controller of model 8 is not in "
                            "file:///nowhere/units.assetbundle; the unit stands without it"}))
        << warnings.size();
    ASSERT_NE(BattleUnitView::Of(units[3])->GetModel(), nullptr);
    EXPECT_NE(BattleUnitView::Of(units[3])->GetModel()->GetModel(), nullptr);

    BattleUnitView* loaded = BattleUnitView::Of(units[0]);
    ASSERT_NE(loaded->GetHolder(), nullptr);
    NuvraEngine::GameObject* body = loaded->GetHolder()->get_gameObject();
    EXPECT_EQ(body->get_transform()->get_parent(), own->get_transform());
    EXPECT_TRUE(body->get_activeSelf());
    // The pick capsule: no height or radius in the load, the defaults, standing on the foot.
    auto* capsule = body->GetComponent<NuvraEngine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_FLOAT_EQ(capsule->get_height(), UnitModelDescription::kPickHeight);
    EXPECT_FLOAT_EQ(capsule->get_radius(), UnitModelDescription::kPickRadius);
    EXPECT_FLOAT_EQ(capsule->get_center().y, UnitModelDescription::kPickHeight * 0.5f);
    CharacterModel* model = loaded->GetModel();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->IsReady());
    ASSERT_NE(model->GetModel(), nullptr);
    EXPECT_EQ(System::String::ToUtf8(model->GetModel()->get_name()), "model00007_prefab");
    EXPECT_EQ(model->GetModel()->get_transform()->get_parent(), body->get_transform());
    ASSERT_NE(model->GetAnchor(0), nullptr);
    EXPECT_EQ(System::String::ToUtf8(model->GetAnchor(0)->get_name()), "AnchorHead");

    BattleUnitView* missing = BattleUnitView::Of(units[1]);
    ASSERT_NE(missing->GetHolder(), nullptr);
    EXPECT_EQ(missing->GetHolder()->get_transform()->get_parent(), enemy->get_transform());
    ASSERT_NE(missing->GetModel(), nullptr);
    EXPECT_EQ(missing->GetModel()->GetModel(), nullptr);
    missing->SetMaxHp(100);
    missing->SetHp(100);
    missing->Damage(40);
    EXPECT_EQ(missing->GetHp(), 60u);

    // A slot without an anchor (a ground that did not load) keeps no model: nothing to move to.
    EXPECT_EQ(BattleUnitView::Of(units[2])->GetHolder(), nullptr);
    EXPECT_EQ(BattleUnitView::Of(units[2])->GetModel(), nullptr);

    // A load without a description (a kind-4 load of something else) makes nothing.
    PooledLoad* bare = mgr->GetModelLoader()->Load(BattleStartRoutine::kUnitModelKind, nullptr, units[0], true, {},
                                                   NuvraEngine::Quaternion{0, 0, 0, 1});
    mgr->SetUnitsLoading(1);
    mgr->Update();
    EXPECT_TRUE(bare->IsDone());
    EXPECT_FALSE(bare->IsLoaded());
    EXPECT_EQ(mgr->GetUnitsLoading(), 0);

    // A fall leaves the field: the picking box the ring gave the model and the ring go, the body
    // is hidden and the view lets go of it (the loader keeps it until the battle's models go).
    loaded->ShowSelectionRing();
    ASSERT_NE(model->get_gameObject()->GetComponent<NuvraEngine::BoxCollider>(), nullptr);
    loaded->SetHp(0);
    EXPECT_TRUE(loaded->DieIfHpZero());
    EXPECT_EQ(loaded->GetHolder(), nullptr);
    EXPECT_EQ(loaded->GetSelectionRing(), nullptr);
    EXPECT_FALSE(body->get_activeSelf());
    Frame();
    EXPECT_EQ(model->get_gameObject()->GetComponent<NuvraEngine::BoxCollider>(), nullptr);

    mgr->GetModelLoader()->Release();
    PooledModelLoader::SetMaker(BattleStartRoutine::kUnitModelKind, installed);
    ModelAssetCache::Clear();
}

// The rules' hooks as the presentation installs them: a filled unit's view takes the record and
// the energy and follows later energy gains; the unit's reset resets the view; the death script's
// target is the body's object; a unit counts alive only with its view, and with the model of a
// body it was given (a view that never got a body plays on).
TEST_F(BattleUnitViewTest, TheRulesHooksFillTheViewFollowItsEnergyAndCountItAlive)
{
    mgr->ResetBattle();
    BattleManData* unit = mgr->GetFormationSlot(0, 2);
    BattleUnitWriter writer(0, 2, 5);
    writer.Hp(100).Attribute(26, 700);
    BattleUnitState record = writer.Record();
    record.effects.wordA = 12000;
    unit->FillFromRecord(record, 40);
    auto* view = Runtime::As<BattleUnitView>(unit->GetView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(BattleUnitView::Of(unit), view);
    EXPECT_EQ(view->GetSerial(), unit->GetSerial());
    EXPECT_EQ(view->GetSlot(), 2);
    EXPECT_EQ(view->GetMaxHp(), 100u);
    EXPECT_EQ(view->GetHp(), 40u);
    EXPECT_EQ(view->GetEnergy(), BattleManData::kMaxEnergy) << "the record's energy, capped";
    unit->SetEnergy(100);
    unit->GainEnergyForAction(false);
    EXPECT_EQ(unit->GetEnergy(), 800);
    EXPECT_EQ(view->GetEnergy(), 800);

    EXPECT_TRUE(unit->IsAlive()) << "no body: the unit plays on without a model";
    NuvraEngine::GameObject* body = NewObject("body");
    view->SetHolder(body->AddComponent<ActorBody>());
    EXPECT_FALSE(unit->IsAlive()) << "a body without its character model";
    auto* model = body->AddComponent<CharacterModel>();
    EXPECT_TRUE(unit->IsAlive());

    // A cleared status with its own effect (flag 3) stops that effect on the model; another
    // status's id leaves the model's effect (here one of no id) playing.
    BattleTableWriter::StoreEffectLists({{1, {}}});
    BattleTableWriter::StoreStatuses({{.id = 5, .duration = 3, .level = 1, .slot = 2, .mergeMode = 1,
                                       .replaceMode = 1, .effectListId = 0, .flags = 4}});
    StatusEffectRow shown = DataMgr::get_Instance()->GetStatusEffect(5);
    ASSERT_TRUE(shown.HasFlag3());
    auto* effect = Runtime::New<FxHandle>();
    model->SetCurrentEffect(effect);
    shown.effectEventId = 77;
    ASSERT_TRUE(unit->AddStatus(shown, 0, 0, 0, {}));
    unit->ClearStatus(2);
    EXPECT_EQ(model->GetCurrentEffect(), effect);
    shown.effectEventId = 0;
    ASSERT_TRUE(unit->AddStatus(shown, 0, 0, 0, {}));
    unit->ClearStatus(2);
    EXPECT_EQ(model->GetCurrentEffect(), nullptr);
    EXPECT_TRUE(effect->IsStopped());

    // Death queues the unit's script on the body's object.
    const int32_t queued = turns->GetDeferredActions()->GetCount();
    unit->SetHp(0);
    ASSERT_EQ(turns->GetDeferredActions()->GetCount(), queued + 1);
    EXPECT_EQ((*turns->GetDeferredActions())[queued]->target, body);
    EXPECT_FALSE(unit->IsAlive());
    unit->SetHp(50);
    EXPECT_TRUE(unit->IsAlive());
    NuvraEngine::Object::Destroy(body);
    Frame();
    EXPECT_FALSE(unit->IsAlive()) << "the body is gone";
    unit->SetView(nullptr);
    EXPECT_FALSE(unit->IsAlive()) << "no view";

    // The unit's reset resets its view.
    unit->SetView(view);
    view->SetDead(true);
    unit->ResetUnit();
    EXPECT_EQ(view->GetMaxHp(), 0u);
    EXPECT_EQ(view->GetHp(), 0u);
    EXPECT_FALSE(view->IsDead());
}

// The turn controller's queued entrances and exits run the views' Enter and Exit: placed on the
// anchor, dropped from above it, walked off by the unit model offset and reset at the walk's end;
// an exit without a body resets the view at once.
TEST_F(BattleUnitViewTest, EntrancesAndExitsMoveTheBodyAndAnExitResetsTheView)
{
    mgr->ResetBattle();
    const std::vector<BattleManData*> units = PlaceLineUp({{0, 1, 1, 100, 10}, {0, 2, 2, 100, 10}});
    NuvraEngine::GameObject* ground = NewObject("ground");
    NuvraEngine::GameObject* anchor = NewObject("SlotA2", ground);
    NewObject("SlotA3", ground);
    anchor->get_transform()->set_position(NuvraEngine::Vector3{4.0f, 1.0f, 2.0f});
    auto* anchors = ground->AddComponent<BattleSlotAnchors>();
    anchors->CollectAnchors();
    mgr->GetGroundEffects()->SetAnchors(anchors);
    turns->SetTimeFactor(1.0f);
    DG::Tweening::DOTween::KillAll();

    BattleUnitView* view = BattleUnitView::Of(units[0]);
    NuvraEngine::GameObject* body = NewObject("body", anchor);
    view->SetHolder(body->AddComponent<ActorBody>());
    NuvraEngine::Transform* place = body->get_transform();
    turns->QueueEntrance(view, 2);
    turns->RunEntrances();
    EXPECT_EQ(turns->GetPendingEntrances()->GetCount(), 0);
    EXPECT_FLOAT_EQ(place->get_position().x, 4.0f);
    EXPECT_FLOAT_EQ(place->get_position().z, 2.0f);

    turns->QueueEntrance(view, 3);
    turns->RunEntrances();
    EXPECT_FLOAT_EQ(place->get_position().y, 11.0f);
    DG::Tweening::DOTween::ManualUpdate(1.05f);
    EXPECT_FLOAT_EQ(place->get_position().y, 1.0f);

    // A walk off: the model (on the body here) leaves backwards by the offset; reset at the end.
    body->AddComponent<CharacterModel>();
    turns->QueueExit(view, 1);
    turns->RunExits();
    EXPECT_TRUE(view->IsMoving());
    DG::Tweening::DOTween::ManualUpdate(0.25f);
    EXPECT_EQ(view->GetMaxHp(), 100u);
    DG::Tweening::DOTween::ManualUpdate(0.3f);
    EXPECT_FALSE(view->IsMoving());
    EXPECT_NEAR(place->get_position().z, 2.0f + mgr->GetUnitModelOffset().z, 1e-4f);
    EXPECT_EQ(view->GetMaxHp(), 0u);
    EXPECT_FALSE(view->IsVisible());

    BattleUnitView* bodiless = BattleUnitView::Of(units[1]);
    turns->QueueExit(bodiless, 1);
    turns->QueueExit(Runtime::New<BattleManData>(), 1);
    turns->RunExits();
    EXPECT_EQ(bodiless->GetMaxHp(), 0u);
    EXPECT_EQ(bodiless->GetHp(), 0u);
}

namespace
{
using TargetList = System::Collections::Generic::List<FightTargetResult>;

TargetList* Targets(std::initializer_list<std::pair<FightTargetResult, uint8_t>> entries)
{
    auto* targets = Runtime::New<TargetList>();
    for (const auto& [target, slot] : entries)
    {
        FightTargetResult entry = target;
        entry.slot = slot;
        targets->Add(entry);
    }
    return targets;
}

// The enemy side's nine slot anchors, slot s at x = s.
class BattleSkillHitTest : public BattleFlowTest
{
protected:
    void LayEnemyAnchors()
    {
        NuvraEngine::GameObject* ground = NewObject("ground");
        for (int slot = 0; slot < 9; ++slot)
            NewObject(("SlotB" + std::to_string(slot + 1)).c_str(), ground)
                ->get_transform()
                ->set_position(NuvraEngine::Vector3{static_cast<float>(slot), 0.0f, 0.0f});
        auto* anchors = ground->AddComponent<BattleSlotAnchors>();
        anchors->CollectAnchors();
        mgr->GetGroundEffects()->SetAnchors(anchors);
    }
};
} // namespace

// A hit event: every target with a view takes its share (60 over two hits: 30 a hit), a miss
// keeps its HP, an empty cell is skipped; only the action's first event plays the area effect.
TEST_F(BattleSkillHitTest, SkillHitEventsShowEachTargetsShareAndTheFirstPlaysTheAreaEffect)
{
    mgr->ResetBattle();
    PlaceLineUp({{1, 5, 7, 100, 10}, {1, 2, 7, 100, 10}});
    LayEnemyAnchors();
    SkillRow skill{};
    skill.pairs = System::ArrayOf<SkillPairEntry>::New(SkillRow::kPairCount);
    skill.pairs->At(FightActionReader::kAreaWord) = SkillPairEntry{4100, 0};
    skill.value12 = 8;
    TargetList* targets = Targets({{Target(2, 1, 60, 1), 5}, {Target(1, 1, 60, 1), 2}, {Target(2, 1, 60, 1), 8}});
    SceneFx::GetActive()->Clear();
    BattleTurnMgr::PlaySkillHitEvent(targets, skill, 0, 2, true);
    Frame();
    Frame();
    BattleUnitView* struck = BattleUnitView::At(1, 5);
    ASSERT_NE(struck, nullptr);
    EXPECT_EQ(struck->GetHp(), 70u);
    EXPECT_EQ(BattleUnitView::At(1, 2)->GetHp(), 100u) << "missed";
    EXPECT_EQ(SceneFx::GetActive()->GetCount(), 1) << "the first event's area effect";
    BattleTurnMgr::PlaySkillHitEvent(targets, skill, 1, 2, false);
    Frame();
    Frame();
    EXPECT_EQ(struck->GetHp(), 40u);
    EXPECT_EQ(struck->GetHitCounter(), 2);
    EXPECT_EQ(SceneFx::GetActive()->GetCount(), 1) << "only the first event plays it";
    SceneFx::GetActive()->Clear();
}

// The area word's effect: the middle of the first target's row (kind 3) or column (5), its side's
// centre (8); no effect for other kinds, a word without an effect, an anchor kind (4) on a target
// without a model, or a ground without anchors. Under the spotlight on layer 11, at 1 / time factor.
TEST_F(BattleSkillHitTest, TheAreaEffectPlaysWhereTheSkillsAreaKindPutsIt)
{
    mgr->ResetBattle();
    PlaceLineUp({{1, 5, 7, 100, 10}});
    LayEnemyAnchors();
    turns->SetTimeFactor(0.8f);
    turns->SetSpotlightEffects(true);
    SkillRow skill{};
    skill.pairs = System::ArrayOf<SkillPairEntry>::New(SkillRow::kPairCount);
    const struct
    {
        uint8_t firstSlot;
        uint8_t kind;
        uint16_t effect;
        float x; // the slot the effect plays on; -1: none
    } kCases[] = {
        {5, 3, 4100, 4}, {6, 3, 4100, 7}, {1, 3, 4100, 1}, {5, 5, 4100, 5}, {6, 5, 4100, 3}, {1, 5, 4100, 4},
        {6, 8, 4100, 4}, {5, 4, 4100, -1}, {5, 0, 4100, -1}, {5, 9, 4100, -1}, {5, 8, 0, -1},
    };
    for (const auto& c : kCases)
    {
        const std::string label = std::to_string(c.firstSlot) + " kind " + std::to_string(c.kind);
        skill.value12 = c.kind;
        skill.pairs->At(FightActionReader::kAreaWord) = SkillPairEntry{c.effect, 0};
        FxHandle* handle = BattleUnitView::PlayAreaEffect(Targets({{Target(2, 1, 0, 0), c.firstSlot}}), skill);
        if (c.x < 0.0f)
        {
            EXPECT_EQ(handle, nullptr) << label;
            continue;
        }
        ASSERT_NE(handle, nullptr) << label;
        EXPECT_EQ(handle->Id, c.effect) << label;
        EXPECT_EQ(handle->Kind, 2) << label;
        EXPECT_EQ(handle->Layer, BattleTurnMgr::kSpotlightLayer) << label;
        EXPECT_FALSE(handle->Has(FxHandle::kLoop)) << label;
        EXPECT_FLOAT_EQ(handle->PositionOffset.x, c.x) << label;
        EXPECT_FLOAT_EQ(handle->Speed, 1.25f) << label;
        EXPECT_EQ(handle->ScaleOffset, (NuvraEngine::Vector3{0, 0, 0})) << label;
    }
    skill.value12 = 8;
    skill.pairs->At(FightActionReader::kAreaWord) = SkillPairEntry{4100, 0};
    EXPECT_EQ(BattleUnitView::PlayAreaEffect(Runtime::New<TargetList>(), skill), nullptr) << "no targets";
    mgr->GetGroundEffects()->SetAnchors(nullptr);
    EXPECT_EQ(BattleUnitView::PlayAreaEffect(Targets({{Target(2, 1, 0, 0), 5}}), skill), nullptr) << "no anchors";
    Frame();
    SceneFx::GetActive()->Clear();
}

TEST_F(BattleSkillHitTest, ARandomDeathStyleIsOneToThreeOnlyUnderFlagBitFive)
{
    SkillRow skill{};
    EXPECT_EQ(BattleUnitView::DrawDeathStyle(skill), 0);
    skill.flags = 0x8;
    EXPECT_EQ(BattleUnitView::DrawDeathStyle(skill), 0);
    skill.flags = 0x10;
    for (int i = 0; i < 20; ++i)
    {
        const int32_t style = BattleUnitView::DrawDeathStyle(skill);
        EXPECT_GE(style, 1);
        EXPECT_LE(style, 3);
    }
}

// A cast whose model has its animation control hands the action to the control and lasts the
// animation's timed length (states 3 and 5 of skill animation 35: 0.6 + 0.4 s, times 0.8); the
// target's hits wait for the animation's two hit events (30 each), the first playing the area
// effect at the first target's head anchor (kind 4, anchor 0). So do the follow-up's and the
// triggered action's casts.
TEST_F(BattleSkillHitTest, ACastWithAnAnimationControlShowsItsHitsAtTheHitEvents)
{
    mgr->ResetBattle();
    const std::vector<BattleManData*> units = PlaceLineUp({{0, 1, 7, 100, 10}, {1, 4, 7, 100, 10}});
    NuvraEngine::GameObject* ground = NewObject("ground");
    NewObject("SlotA2", ground);
    NewObject("SlotB5", ground)->get_transform()->set_position(NuvraEngine::Vector3{6.0f, 0.0f, 0.0f});
    auto* anchors = ground->AddComponent<BattleSlotAnchors>();
    anchors->CollectAnchors();
    mgr->GetGroundEffects()->SetAnchors(anchors);
    // Model 7: an animator under the controller "1203" and a head anchor 2 above the body.
    ModelAssetCache::Clear();
    NuvraEngine::GameObject* prefab = NewObject("animated");
    NuvraEngine::GameObject* rig = NewObject("Body", prefab);
    Nuvra::Object* controller = Nuvra::Object::Produce(AnimatorController::kClassID, 0, kMemAnimation, kCreateObjectDefault);
    static_cast<Nuvra::NamedObject*>(controller)->SetName("1203");
    rig->AddComponent<NuvraEngine::Animator>()->set_runtimeAnimatorController(
        static_cast<NuvraEngine::RuntimeAnimatorController*>(Scripting::WrapperForObject(controller)));
    NewObject("AnchorHead", rig)->get_transform()->set_localPosition(NuvraEngine::Vector3{0.0f, 2.0f, 0.0f});
    ModelAssetCache::GetModels()->Set(ModelAssetCache::GetModelKey(7), prefab);
    auto* rows = System::ArrayOf<ActionTimingRow>::New(1);
    rows->At(0).Init(0);
    rows->At(0).id = 1203;
    rows->At(0).durations->Add(3, ActionDurationEntry{3, 0.6f});
    rows->At(0).durations->Add(5, ActionDurationEntry{5, 0.4f});
    rows->At(0).counts->Add(3, ActionCountEntry{3, 2});
    DataMgr::get_Instance()->StoreActionTimingRows(rows);
    const PooledModelLoader::Maker installed = LoadUnitModels(mgr, units, [this] { Frame(); });
    BattleUnitView* actor = BattleUnitView::Of(units[0]);
    BattleUnitView* target = BattleUnitView::Of(units[1]);
    ASSERT_NE(actor->GetModel(), nullptr);
    ASSERT_NE(target->GetModel(), nullptr);
    CharacterAnimCtrl* control = actor->GetModel()->GetAnimCtrl();
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(control->GetControllerId(), 1203);

    auto* box = Runtime::New<FightInfoBox>();
    FightAction& action = box->info.actions[0];
    action.ResetWithoutLists();
    action.skill.id = 88;
    action.skill.value18 = 35;
    action.skill.value12 = 4;
    action.skill.pairs = System::ArrayOf<SkillPairEntry>::New(SkillRow::kPairCount);
    action.skill.pairs->At(FightActionReader::kAreaWord) = SkillPairEntry{4100, 0};
    FightTargetResult hit = Target(2, 1, 60, 1);
    hit.slot = 4;
    action.AddTarget(hit);
    turns->SetTimeFactor(0.8f);
    EXPECT_NEAR(actor->SkillCast(box->info), 0.8f, 1e-5f);
    EXPECT_EQ(control->GetHitTotal(), 2);
    EXPECT_EQ(target->GetHp(), 100u) << "no hit before the animation's";

    SceneFx::GetActive()->Clear();
    control->OnHit();
    Frame();
    Frame();
    EXPECT_EQ(target->GetHp(), 70u);
    ASSERT_EQ(SceneFx::GetActive()->GetCount(), 1) << "the first hit's area effect";
    const NuvraEngine::Vector3 head = target->GetModel()->GetAnchor(0)->get_position();
    EXPECT_NEAR((*SceneFx::GetActive())[0]->PositionOffset.x, head.x, 1e-4f);
    EXPECT_NEAR((*SceneFx::GetActive())[0]->PositionOffset.y, head.y, 1e-4f);
    control->OnHit();
    Frame();
    Frame();
    EXPECT_EQ(target->GetHp(), 40u);
    EXPECT_EQ(SceneFx::GetActive()->GetCount(), 1);

    // The follow-up's and the triggered action's casts wait for their hit events too; the
    // follow-up's animation length becomes the turn controller's minimum cast duration.
    box->info.actions[1] = action;
    box->info.actions[2] = action;
    EXPECT_EQ(actor->FollowUpCast(box->info), 0.0f);
    EXPECT_NEAR(turns->GetMinimumCastDuration(), 1.0f, 1e-5f);
    EXPECT_NEAR(actor->TriggeredCast(box->info), 0.8f, 1e-5f);
    EXPECT_EQ(target->GetHp(), 40u);
    control->OnHit();
    EXPECT_EQ(target->GetHp(), 10u);

    SceneFx::GetActive()->Clear();
    mgr->GetModelLoader()->Release();
    PooledModelLoader::SetMaker(BattleStartRoutine::kUnitModelKind, installed);
    ModelAssetCache::Clear();
    DataMgr::DestroyInstance();
    DestroySingleObject(controller);
}

namespace
{
::testing::AssertionResult CameraAt(NuvraEngine::Vector3 got, NuvraEngine::Vector3 want)
{
    const float d = std::fabs(got.x - want.x) + std::fabs(got.y - want.y) + std::fabs(got.z - want.z);
    if (d < 1e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z << ") not (" << want.x
                                         << ", " << want.y << ", " << want.z << ")";
}
} // namespace

// The battle camera on a rig holding the main camera: the culling layer, a shake that moves the
// camera and leaves it where it started, a close-up under the target at its start pose ending at
// (4.15, 4.85, 7.2), the way home killing the move; then the turn controller's shakes (kinds 1 to
// 3, a duration argument, other kinds nothing) and reset (home, to the arena's origin over
// timeFactor x 0.2 s, turned to 0) through the scene's battle camera and a hit's shake kind, and
// nothing at all once the scene has no battle camera.
TEST_F(BattleUnitViewTest, TheBattleCameraShakesClosesUpAndGoesHomeForTheTurnController)
{
    using NuvraEngine::Vector3;
    RegisterPlayerMoveClasses();
    NuvraEngine::GameObject* rigObject = NewObject("Rig");
    FollowCamera* rig = rigObject->AddComponent<FollowCamera>();
    NuvraEngine::GameObject* cameraObject = NewObject("Camera");
    cameraObject->set_tag(System::String::NewUtf8("MainCamera"));
    NuvraEngine::Camera* lens = cameraObject->AddComponent<NuvraEngine::Camera>();
    NuvraEngine::Transform* eye = cameraObject->get_transform();
    eye->SetParent(rigObject->get_transform(), false);
    rig->Init();
    BattleCamera camera(rig);
    auto step = [](float seconds) {
        for (int i = 0; i < 4; ++i)
            DG::Tweening::DOTween::ManualUpdate(seconds / 4.0f);
    };

    camera.SetCullingLayer(11);
    EXPECT_EQ(lens->get_cullingMask(), 1 << 11);

    eye->set_position(Vector3{1, 2, 3});
    camera.Shake(20, 0.2f, 0.2f, 90.0f);
    DG::Tweening::DOTween::ManualUpdate(0.035f);
    EXPECT_FALSE(CameraAt(eye->get_position(), Vector3{1, 2, 3}));
    step(0.3f);
    EXPECT_TRUE(CameraAt(eye->get_position(), Vector3{1, 2, 3}));

    NuvraEngine::GameObject* target = NewObject("Target");
    NuvraEngine::GameObject* part = NewObject("Part", target);
    camera.CloseUp(target->get_transform(), 11, 1.0f);
    EXPECT_EQ(part->get_layer(), 11);
    EXPECT_EQ(eye->get_parent(), target->get_transform());
    EXPECT_TRUE(CameraAt(eye->get_localPosition(), Vector3{6.3f, 6.369f, 10.778f}));
    EXPECT_TRUE(CameraAt(eye->get_localEulerAngles(), Vector3{20, 211, 357}));
    step(0.25f);
    EXPECT_TRUE(CameraAt(eye->get_localPosition(), Vector3{4.15f, 4.85f, 7.2f}));

    camera.CloseUp(target->get_transform(), 11, 1.0f);
    DG::Tweening::DOTween::ManualUpdate(0.05f);
    camera.ReturnHome();
    EXPECT_EQ(rig->GetTween(), nullptr);
    EXPECT_EQ(eye->get_parent(), rigObject->get_transform());
    const Vector3 stopped = eye->get_localPosition();
    step(0.3f);
    EXPECT_TRUE(CameraAt(eye->get_localPosition(), stopped));

    // The turn controller reaches the scene's battle camera through the presentation's hooks.
    BattleCamera::Install();
    SceneMgr::get_Instance()->SetBattleCamera(&camera);
    EXPECT_EQ(BattleCamera::Current(), &camera);
    const struct
    {
        int32_t kind;
        float duration;
        bool shakes;
        float lasts;
    } kShakes[] = {{1, 0, true, 0.2f}, {2, 0, true, 0.5f}, {3, 0, true, 0.8f}, {3, 0.1f, true, 0.1f}, {0, 0, false, 0},
                   {4, 0, false, 0}};
    for (const auto& c : kShakes)
    {
        SCOPED_TRACE(c.kind);
        eye->set_position(Vector3{5, 0, 0});
        turns->ShakeCamera(c.kind, nullptr, c.duration);
        EXPECT_EQ(rig->GetTween() != nullptr, c.shakes);
        if (c.shakes)
        {
            step(c.lasts * 0.9f);
            EXPECT_NE(rig->GetTween(), nullptr);
            step(c.lasts * 0.2f);
            EXPECT_EQ(rig->GetTween(), nullptr);
        }
        EXPECT_TRUE(CameraAt(eye->get_position(), Vector3{5, 0, 0}));
    }
    // A hit's shake kind goes to the turn controller.
    View(100, 100)->PlayHitEffect(0, 0, 2);
    EXPECT_NE(rig->GetTween(), nullptr);
    step(0.6f);

    camera.CloseUp(target->get_transform(), 11, 1.0f);
    turns->SetTimeFactor(0.5f);
    turns->ResetCamera();
    EXPECT_EQ(eye->get_parent(), rigObject->get_transform());
    EXPECT_TRUE(CameraAt(eye->get_localEulerAngles(), Vector3{0, 0, 0}));
    step(0.09f);
    EXPECT_FALSE(CameraAt(eye->get_position(), mgr->GetArenaOrigin()));
    step(0.02f);
    EXPECT_TRUE(CameraAt(eye->get_position(), mgr->GetArenaOrigin()));

    // Without a battle camera in the scene nothing moves.
    SceneMgr::get_Instance()->SetBattleCamera(nullptr);
    eye->set_position(Vector3{5, 0, 0});
    turns->ShakeCamera(3);
    turns->ResetCamera();
    EXPECT_EQ(rig->GetTween(), nullptr);
    step(0.5f);
    EXPECT_TRUE(CameraAt(eye->get_position(), Vector3{5, 0, 0}));
    // A scene's camera placement attaches the battle camera to the main rig.
    ASSERT_NE(SceneMgr::GetWorldHooks().placeCamera, nullptr);
    SceneMgr::GetWorldHooks().placeCamera(SceneCameraPlacement{});
    ASSERT_NE(BattleCamera::Current(), nullptr);
    EXPECT_EQ(BattleCamera::Current()->GetRig(), rig);
    BattleCamera::Attach(nullptr);
    EXPECT_EQ(BattleCamera::Current(), nullptr);
    BattleTurnMgr::SetCameraHooks({nullptr, nullptr, nullptr});
    SceneMgr::DestroyInstance();
}

// A special skill's cast (type 3) plays its model's sound once at full volume, closes the battle
// camera up on the caster on the spotlight layer and moves the window's side panel away; a combo
// puts the actor's and its targets' models on the spotlight layer and culls to it; the action's
// close gives the models layer 0 back, the camera its own culling and the panel its place. A cast
// of another type, without the spotlight, leaves all of them alone.
TEST_F(BattleUnitViewTest, SpecialCastsAndCombosPlayUnderTheSpotlightUntilTheActionCloses)
{
    using NuvraEngine::Vector3;
    mgr->ResetBattle();
    const std::vector<BattleManData*> units = PlaceLineUp({{0, 1, 7, 100, 10}, {1, 4, 7, 100, 10}});
    NuvraEngine::GameObject* ground = NewObject("ground");
    NewObject("SlotA2", ground);
    NewObject("SlotB5", ground);
    UseGroundAnchors(mgr, ground);
    ModelAssetCache::Clear();
    NuvraEngine::GameObject* prefab = NewObject("capsule");
    NewObject("AnchorHead", prefab);
    ModelAssetCache::GetModels()->Set(ModelAssetCache::GetModelKey(7), prefab);
    const PooledModelLoader::Maker installed = LoadUnitModels(mgr, units, [this] { Frame(); });
    BattleUnitView* actor = BattleUnitView::Of(units[0]);
    BattleUnitView* target = BattleUnitView::Of(units[1]);
    ASSERT_NE(actor->GetModel(), nullptr);
    ASSERT_NE(actor->GetModel()->GetModel(), nullptr);
    ASSERT_NE(target->GetModel()->GetModel(), nullptr);
    auto layerOf = [](BattleUnitView* view) {
        return view->GetModel()->GetModel()->get_transform()->GetChild(0)->get_gameObject()->get_layer();
    };
    auto* rows = System::ArrayOf<ModelRow>::New(1);
    rows->At(0).id = 7;
    rows->At(0).soundId = 4321;
    DataMgr::get_Instance()->StoreModelRows(rows);
    GameAudioMgr* audio = GameAudioMgr::get_Instance();
    const int32_t soundsBefore = audio->GetSoundCount();

    RegisterPlayerMoveClasses();
    NuvraEngine::GameObject* rigObject = NewObject("Rig");
    FollowCamera* rig = rigObject->AddComponent<FollowCamera>();
    NuvraEngine::GameObject* cameraObject = NewObject("Camera");
    cameraObject->set_tag(System::String::NewUtf8("MainCamera"));
    NuvraEngine::Camera* lens = cameraObject->AddComponent<NuvraEngine::Camera>();
    NuvraEngine::Transform* eye = cameraObject->get_transform();
    eye->SetParent(rigObject->get_transform(), false);
    rig->Init();
    BattleCamera camera(rig);
    BattleCamera::Install();
    SceneMgr::get_Instance()->SetBattleCamera(&camera);
    const int32_t homeMask = lens->get_cullingMask();
    ASSERT_NE(homeMask, 1 << BattleTurnMgr::kSpotlightLayer);

    NuvraEngine::GameObject* root = NewObject("UI011");
    auto* window = root->AddComponent<BattleWindow>();
    NuvraEngine::GameObject* panelObject = NewObject(BattleWindowParts::kSidePanel, root);
    auto* panel = panelObject->AddComponent<NuvraEngine::RectTransform>();
    window->OnInit();
    mgr->SetBattleWindow(window);
    mgr->ScreenChanges().AddListener(window);

    auto* box = OneTargetAction(88);
    FightAction& action = box->info.actions[0];

    // A cast of type 1: nothing of the spotlight.
    action.skill.value7 = 1;
    actor->SkillCast(box->info);
    EXPECT_EQ(audio->GetSoundCount(), soundsBefore);
    EXPECT_EQ(lens->get_cullingMask(), homeMask);
    EXPECT_EQ(eye->get_parent(), rigObject->get_transform());
    EXPECT_FLOAT_EQ(panel->get_anchoredPosition().x, 0.0f);

    // A special cast.
    action.skill.value7 = 3;
    turns->SetSpotlightEffects(true);
    actor->SkillCast(box->info);
    ASSERT_EQ(audio->GetSoundCount(), soundsBefore + 1);
    const PlayedSound played = audio->GetSound(soundsBefore);
    EXPECT_EQ(played.id, 4321);
    EXPECT_FALSE(played.loop);
    EXPECT_FLOAT_EQ(played.volume, 1.0f);
    EXPECT_EQ(lens->get_cullingMask(), 1 << BattleTurnMgr::kSpotlightLayer);
    EXPECT_EQ(eye->get_parent(), actor->GetModel()->get_CachedTransform());
    EXPECT_EQ(layerOf(actor), BattleTurnMgr::kSpotlightLayer);
    EXPECT_FLOAT_EQ(panel->get_anchoredPosition().x, 10000.0f);
    actor->CloseAction(box->info);
    EXPECT_EQ(lens->get_cullingMask(), homeMask);
    EXPECT_EQ(eye->get_parent(), rigObject->get_transform());
    EXPECT_EQ(layerOf(actor), 0);
    EXPECT_FLOAT_EQ(panel->get_anchoredPosition().x, 0.0f);
    turns->SetSpotlightEffects(false);

    // A combo: the actor and its target under the spotlight from the approach to the close.
    turns->SetComboActive(true);
    action.skill.value7 = 1;
    actor->AttackApproach(box->info);
    EXPECT_EQ(lens->get_cullingMask(), 1 << BattleTurnMgr::kSpotlightLayer);
    EXPECT_EQ(layerOf(actor), BattleTurnMgr::kSpotlightLayer);
    EXPECT_EQ(layerOf(target), BattleTurnMgr::kSpotlightLayer);
    actor->CloseAction(box->info);
    EXPECT_EQ(lens->get_cullingMask(), homeMask);
    EXPECT_EQ(layerOf(actor), 0);
    EXPECT_EQ(layerOf(target), 0);

    // A follow-up's begin moves the panel away and takes the spotlight; its return gives its own
    // model layer 0 back, the acting unit's close the rest.
    box->info.actions[1] = action;
    actor->FollowUpBegin(box->info);
    EXPECT_FLOAT_EQ(panel->get_anchoredPosition().x, 10000.0f);
    EXPECT_EQ(lens->get_cullingMask(), 1 << BattleTurnMgr::kSpotlightLayer);
    EXPECT_EQ(layerOf(target), BattleTurnMgr::kSpotlightLayer);
    actor->FollowUpReturn(box->info);
    EXPECT_EQ(layerOf(actor), 0);
    EXPECT_EQ(layerOf(target), BattleTurnMgr::kSpotlightLayer);
    actor->CloseAction(box->info);
    EXPECT_EQ(lens->get_cullingMask(), homeMask);
    EXPECT_EQ(layerOf(target), 0);
    EXPECT_FLOAT_EQ(panel->get_anchoredPosition().x, 0.0f);
    turns->SetComboActive(false);

    DG::Tweening::DOTween::KillAll();
    mgr->ScreenChanges().RemoveListener(window);
    mgr->SetBattleWindow(nullptr);
    BattleTurnMgr::SetCameraHooks({nullptr, nullptr, nullptr});
    SceneMgr::DestroyInstance();
    mgr->GetModelLoader()->Release();
    PooledModelLoader::SetMaker(BattleStartRoutine::kUnitModelKind, installed);
    ModelAssetCache::Clear();
    DataMgr::DestroyInstance();
}

// A melee attack walks to its target and back: approach kind 2 takes the actor's model to the
// target's slot, short of it by the actor's reach and the target's body radius (towards the
// actor's side), over half the time factor, and the close walks it back to its own slot; kind 0
// stays on the slot, and a return limit of 4 puts the model back on its slot at once.
TEST_F(BattleUnitViewTest, AMeleeAttackWalksToItsTargetAndBackToItsSlot)
{
    using NuvraEngine::Vector3;
    mgr->ResetBattle();
    const std::vector<BattleManData*> units = PlaceLineUp({{0, 1, 7, 100, 10}, {1, 4, 7, 100, 10}});
    NuvraEngine::GameObject* ground = NewObject("ground");
    NewObject("SlotA2", ground)->get_transform()->set_position(Vector3{-2.0f, 0.0f, -5.0f});
    NewObject("SlotB5", ground)->get_transform()->set_position(Vector3{0.0f, 0.0f, 5.0f});
    UseGroundAnchors(mgr, ground);
    ModelAssetCache::Clear();
    ModelAssetCache::GetModels()->Set(ModelAssetCache::GetModelKey(7), NewObject("capsule"));
    const PooledModelLoader::Maker installed = LoadUnitModels(mgr, units, [this] { Frame(); });
    turns->SetTimeFactor(2.0f);
    BattleUnitView* actor = BattleUnitView::Of(units[0]);
    BattleUnitView* target = BattleUnitView::Of(units[1]);
    ASSERT_NE(actor->GetModel(), nullptr);
    actor->SetBodySize(2, 3);
    target->SetBodySize(4, 1);
    const float gap = actor->GetReach() + target->GetBodyRadius();
    ASSERT_GT(gap, 0.0f);
    NuvraEngine::Transform* model = actor->GetModel()->get_CachedTransform();
    const Vector3 home = mgr->GetSlotPosition(0, 1);

    auto* box = OneTargetAction(10);
    FightAction& action = box->info.actions[0];
    const struct
    {
        uint8_t kind, returnLimit;
        Vector3 reached;
        float approach, close;
    } cases[] = {
        {2, 0, Vector3{0.0f, 0.0f, 5.0f - gap}, 1.0f, 1.0f},
        {0, 0, home, 0.0f, 0.0f},
        {2, 4, Vector3{0.0f, 0.0f, 5.0f - gap}, 1.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        const std::string label = "kind " + std::to_string(c.kind) + " limit " + std::to_string(c.returnLimit);
        action.skill.value19 = c.kind;
        action.skill.value20 = 0;
        action.skill.value23 = c.returnLimit;
        model->set_position(home);
        EXPECT_FLOAT_EQ(actor->AttackApproach(box->info), c.approach) << label;
        DG::Tweening::DOTween::ManualUpdate(0.5f);
        EXPECT_NEAR(model->get_position().z, c.kind == 0 ? home.z : (home.z + c.reached.z) * 0.5f, 1e-3f)
            << label << ": half-way at half the time";
        DG::Tweening::DOTween::ManualUpdate(0.55f);
        EXPECT_NEAR(model->get_position().x, c.reached.x, 1e-3f) << label;
        EXPECT_NEAR(model->get_position().z, c.reached.z, 1e-3f) << label;
        EXPECT_FLOAT_EQ(actor->CloseAction(box->info), c.close) << label;
        DG::Tweening::DOTween::ManualUpdate(1.05f);
        EXPECT_NEAR(model->get_position().x, home.x, 1e-3f) << label << ": back on its slot";
        EXPECT_NEAR(model->get_position().z, home.z, 1e-3f) << label << ": back on its slot";
    }

    // The automatic fight's two blows are such attacks.
    BattleTableWriter::StoreAutomaticFight();
    for (const uint16_t id : {10, 128})
    {
        const SkillRow skill = DataMgr::get_Instance()->GetSkill(id);
        EXPECT_EQ(BattleUnitView::ApproachKind(skill), 2) << id;
        EXPECT_EQ(BattleUnitView::ApproachStyle(skill), 0) << id;
        EXPECT_LT(BattleUnitView::ReturnLimit(skill), 4) << id;
    }

    DG::Tweening::DOTween::KillAll();
    mgr->GetModelLoader()->Release();
    PooledModelLoader::SetMaker(BattleStartRoutine::kUnitModelKind, installed);
    ModelAssetCache::Clear();
    DataMgr::DestroyInstance();
}
