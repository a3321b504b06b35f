// The battle screen's unit markers over a pool of the card template: three in a row at
// (0, 50, -70), (0, 162, -70) and (0, 274, -70) with sibling indices 1, 2 and 3, one per unit,
// highlighting one and then showing all, the bars driven by unit id, and clearing them to start
// again at the base; the battle's start marking the player's units; the battle's clean-up giving
// them back; the image marker popped over a unit; the slot indicators a fallen unit leaves; the
// acting-unit frame on the commanded unit's card; a chosen skill's marks on the units' views, gone
// however the input ends; a pooled card's frame rotation; the skill names on the cards, cleared
// when the next round starts.
#include "game/features/battle/views/BattleUnitCard.h"
#include "game/features/battle/views/BattleUnitMarker.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/features/battle/views/SlotIndicator.h"
#include "game/features/battle/rules/BattleGroundEffects.h"
#include "game/features/battle/rules/BattleSlotAnchors.h"

#include "engine/core/Objects/DestroyObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/TextUtil.h"
#include "game/data/records/SkillRow.h"
#include "game/features/battle/rules/BattleRules.h"
#include "tests/game/framework/EchoTextSource.h"
#include "game/features/battle/rules/FightInfo.h"
#include "game/world/battle/BattleUnitView.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/features/battle/rules/BattleManData.h"
#include "platform/kits/tween/DOTween.h"
#include "tests/game/features/battle/BattleFlowFixtures.h"
#include "tests/support/ScriptFieldSerialization.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/physics/Physics.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/model/CharacterModel.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/HeadLabel.h"

namespace
{
class BattleMarkersTest : public BattleFlowTest
{
protected:
    void SetUp() override
    {
        BattleFlowTest::SetUp();
        InstallScriptFieldSerialization();
        // The card's script, so that its component survives cloning.
        script = Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<BattleUnitCard>())->GetInstanceID();
        window = NewObject("battle window")->AddComponent<BattleWindow>();
        column = NewObject("markers");
        NuvraEngine::GameObject* card = NewObject("card", column);
        card->AddComponent<BattleUnitCard>()->SetTextParts(nullptr, nullptr,
                                                          NewObject("counter", card)->AddComponent<NuvraEngine::UI::Text>(), nullptr);
        window->SetMarkerTemplate(card);
        mgr->ResetBattle();
        units = PlaceLineUp({{0, 0, 1, 100, 10, 1, 10}, {0, 1, 2, 100, 10, 1, 10}, {0, 4, 3, 100, 10, 1, 10}});
    }
    void TearDown() override
    {
        DG::Tweening::DOTween::KillAll();
        BattleFlowTest::TearDown();
        if (Nuvra::Object* object = Nuvra::Object::IDToPointer(script))
            DestroyObjectHighLevel(object);
    }
    NuvraEngine::Vector3 At(int32_t id) { return window->GetMarker(id)->get_transform()->get_localPosition(); }
    // The round's input over the first two units opens on the first.
    void OpenFirstUnitsInput()
    {
        mgr->SetOwnUnitRange(0, 1);
        mgr->SetOwnUnitSerial(0, units[0]->GetSerial());
        mgr->SetOwnUnitSerial(1, units[1]->GetSerial());
        turns->AdvanceRound();
        turns->EnterCommandPhase();
        mgr->SetCommandCursor(0);
        mgr->SelectNextActor();
    }
    // Two enemies join the line-up; every unit gets a body with a model and an overhead bar.
    void PlaceEnemiesWithBodies(std::vector<BattleManData*>& all, std::vector<HeadLabel*>& labels)
    {
        all = units;
        for (BattleManData* enemy : PlaceLineUp({{1, 0, 5, 100, 10, 1, 10}, {1, 4, 6, 100, 10, 1, 10}}))
            all.push_back(enemy);
        for (BattleManData* unit : all)
        {
            NuvraEngine::GameObject* body = NewObject("body");
            auto* holder = body->AddComponent<ActorBody>();
            body->AddComponent<CharacterModel>();
            BattleUnitView::Of(unit)->SetHolder(holder);
            holder->CreateHeadLabel(true, 0);
            HeadLabelWidgets widgets;
            widgets.hpBarGroup = NewObject("bar", body);
            widgets.hpFill = NewObject("fill", widgets.hpBarGroup)->AddComponent<NuvraEngine::UI::Image>();
            ASSERT_NE(holder->GetHeadLabel(), nullptr);
            holder->GetHeadLabel()->SetWidgets(widgets);
            labels.push_back(holder->GetHeadLabel());
        }
    }

    BattleWindow* window = nullptr;
    NuvraEngine::GameObject* column = nullptr;
    std::vector<BattleManData*> units;
    int32_t script = 0;
};
} // namespace

// The start of a battle gives each of the player's units its marker (the enemy's get none).
TEST_F(BattleMarkersTest, TheBattlesStartMarksThePlayersUnits)
{
    StoreFightTables();
    mgr->ResetBattle();
    mgr->SetBattleWindow(window);
    mgr->ScreenChanges().AddListener(window);
    AddFormations({{0, 0, 1, 100, 10, 1, 10}, {0, 4, 2, 100, 10, 1, 10}, {1, 0, 3, 100, 10, 1, 10}});
    ASSERT_TRUE(mgr->StartBattleInPlace());
    ASSERT_EQ(window->GetMarkerCount(), 2);
    EXPECT_NE(window->GetMarker(mgr->GetFormationSlot(0, 0)->GetSerial()), nullptr);
    EXPECT_NE(window->GetMarker(mgr->GetFormationSlot(0, 4)->GetSerial()), nullptr);
    mgr->CleanUpBattle();
    EXPECT_EQ(window->GetMarkerCount(), 0);
}

TEST_F(BattleMarkersTest, MarkersStackUpFromTheBaseOnePerUnit)
{
    for (BattleManData* unit : units)
        window->AddUnitMarker(unit);
    window->AddUnitMarker(units[1]);
    ASSERT_EQ(window->GetMarkerCount(), 3);
    const float heights[] = {50.0f, 162.0f, 274.0f};
    for (int32_t i = 0; i < 3; ++i)
    {
        const NuvraEngine::Vector3 p = At(units[i]->GetSerial());
        EXPECT_EQ(p.x, 0.0f);
        EXPECT_EQ(p.y, heights[i]);
        EXPECT_EQ(p.z, -70.0f);
        EXPECT_EQ(window->GetMarker(units[i]->GetSerial())->get_transform()->GetSiblingIndex(), i + 1);
        EXPECT_EQ(window->GetMarker(units[i]->GetSerial())->GetSerial(), units[i]->GetSerial());
    }
    EXPECT_EQ(window->GetMarker(999), nullptr);

    window->HighlightMarker(units[1]->GetSerial());
    EXPECT_TRUE(window->GetMarker(units[1]->GetSerial())->IsSelected());
    EXPECT_FALSE(window->GetMarker(units[0]->GetSerial())->get_gameObject()->get_activeSelf());
    window->HighlightMarker(-1);
    window->ShowAllMarkers();
    for (BattleManData* unit : units)
    {
        EXPECT_TRUE(window->GetMarker(unit->GetSerial())->get_gameObject()->get_activeSelf());
        EXPECT_FALSE(window->GetMarker(unit->GetSerial())->IsSelected());
    }

    window->ClearMarkers();
    EXPECT_EQ(window->GetMarkerCount(), 0);
    window->ClearMarkers();
    window->AddUnitMarker(units[2]);
    EXPECT_EQ(At(units[2]->GetSerial()).y, 50.0f);
}

TEST_F(BattleMarkersTest, TheBattlesCleanUpGivesTheMarkersBackAlsoWithoutAWindow)
{
    mgr->CleanUpBattle();
    EXPECT_EQ(mgr->GetFormationSlot(0, 0)->GetUnitId(), 0);

    units = PlaceLineUp({{0, 0, 1, 100, 10, 1, 10}, {0, 1, 2, 100, 10, 1, 10}});
    window->OnInit();
    for (BattleManData* unit : units)
        window->AddUnitMarker(unit);
    ASSERT_EQ(window->GetMarkerCount(), 2);
    mgr->CleanUpBattle();
    EXPECT_EQ(window->GetMarkerCount(), 0);
    EXPECT_EQ(mgr->GetFormationSlot(0, 1)->GetUnitId(), 0);
    // Given back, not destroyed: the pool keeps them inactive under the column.
    int32_t inactive = 0;
    for (int32_t i = 0; i < column->get_transform()->get_childCount(); ++i)
        inactive += column->get_transform()->GetChild(i)->get_gameObject()->get_activeSelf() ? 0 : 1;
    EXPECT_GE(inactive, 2);
}

namespace
{
int g_MarkersReleased = 0;
void CountMarker(BattleUnitMarker*)
{
    ++g_MarkersReleased;
}
} // namespace

TEST_F(BattleMarkersTest, AUnitMarkerPopsFromTwiceItsScaleAndGoesBackWhenShrunk)
{
    g_MarkersReleased = 0;
    BattleUnitMarker::SetReleaseHook(&CountMarker);
    NuvraEngine::GameObject* object = NewObject("pop");
    object->AddComponent<NuvraEngine::RectTransform>();
    auto* marker = object->AddComponent<BattleUnitMarker>();
    NuvraEngine::GameObject* unit = NewObject("unit");
    object->SetActive(false);
    marker->Show(unit->get_transform());
    EXPECT_TRUE(object->get_activeSelf());
    EXPECT_FLOAT_EQ(object->get_transform()->get_localScale().x, 2.0f);
    DG::Tweening::DOTween::ManualUpdate(0.25f);
    const float halfway = object->get_transform()->get_localScale().x;
    EXPECT_LT(halfway, 2.0f);
    EXPECT_GT(halfway, 1.0f);
    // Shown again: twice the scale it has now, the first shrink dropped without its end.
    marker->Show(unit->get_transform());
    EXPECT_FLOAT_EQ(object->get_transform()->get_localScale().x, 2.0f * halfway);
    DG::Tweening::DOTween::ManualUpdate(0.5f);
    EXPECT_FLOAT_EQ(object->get_transform()->get_localScale().x, halfway);
    EXPECT_EQ(g_MarkersReleased, 1);
    EXPECT_FALSE(object->get_activeSelf());
    marker->Reset();
    EXPECT_FLOAT_EQ(object->get_transform()->get_localScale().x, 1.0f);
    BattleUnitMarker::SetReleaseHook(nullptr);
}

// The round's input ends: no card stays the commanded one and every card shows again.
TEST_F(BattleMarkersTest, CommittingTheRoundDeselectsAndShowsEveryCard)
{
    for (BattleManData* unit : units)
        window->AddUnitMarker(unit);
    mgr->SetBattleWindow(window);
    mgr->ScreenChanges().AddListener(window);
    window->HighlightMarker(units[1]->GetSerial());
    ASSERT_TRUE(window->GetMarker(units[1]->GetSerial())->IsSelected());
    ASSERT_FALSE(window->GetMarker(units[0]->GetSerial())->get_gameObject()->get_activeSelf());
    mgr->CommitRound();
    for (BattleManData* unit : units)
    {
        BattleUnitCard* card = window->GetMarker(unit->GetSerial());
        EXPECT_FALSE(card->IsSelected());
        EXPECT_TRUE(card->get_gameObject()->get_activeSelf());
    }
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kResolving);
    mgr->ScreenChanges().RemoveListener(window);
    mgr->SetBattleWindow(nullptr);
}

// Each unit's input puts the acting-unit frame on that unit's card at (0, 0), shown; a unit
// without a card leaves it where it was; the end of the input, the input hint and the cards given
// back at the battle's end put it under the window, hidden (else it would go into the pool with
// its card).
TEST_F(BattleMarkersTest, EachUnitsInputPutsTheActingFrameOnItsCard)
{
    NuvraEngine::GameObject* frame = NewObject(BattleWindowParts::kActingFrame, window->get_gameObject());
    auto* rect = frame->AddComponent<NuvraEngine::RectTransform>();
    window->OnInit();
    ASSERT_EQ(mgr->GetBattleWindow(), window);
    EXPECT_FALSE(frame->get_activeSelf());
    window->AddUnitMarker(units[0]);
    window->AddUnitMarker(units[1]);
    mgr->SetOwnUnitRange(0, 2);
    for (int32_t i = 0; i < 3; ++i)
        mgr->SetOwnUnitSerial(i, units[i]->GetSerial());
    turns->AdvanceRound();
    turns->EnterCommandPhase();
    mgr->SetCommandCursor(0);
    for (int32_t i = 0; i < 2; ++i)
    {
        rect->set_anchoredPosition(NuvraEngine::Vector2{30.0f, -12.0f});
        mgr->SelectNextActor();
        BattleUnitCard* card = window->GetMarker(units[i]->GetSerial());
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(frame->get_transform()->get_parent(), card->get_transform()) << i;
        EXPECT_EQ(rect->get_anchoredPosition(), (NuvraEngine::Vector2{0.0f, 0.0f})) << i;
        EXPECT_TRUE(frame->get_activeSelf()) << i;
    }
    BattleUnitCard* second = window->GetMarker(units[1]->GetSerial());
    mgr->SelectNextActor();
    EXPECT_EQ(window->GetSkillUnit(), units[2]);
    EXPECT_EQ(frame->get_transform()->get_parent(), second->get_transform()) << "the third unit has no card";

    // Past the last unit the input ends and the round is committed: the frame leaves the card.
    mgr->SelectNextActor();
    ASSERT_EQ(turns->GetState(), BattleTurnMgr::kResolving);
    EXPECT_EQ(frame->get_transform()->get_parent(), window->get_transform());
    EXPECT_FALSE(frame->get_activeSelf());

    EXPECT_TRUE(window->MarkActingUnit(units[1]->GetSerial()));
    window->PlayInputHint();
    EXPECT_EQ(frame->get_transform()->get_parent(), window->get_transform());
    EXPECT_FALSE(frame->get_activeSelf());
    EXPECT_TRUE(window->MarkActingUnit(units[0]->GetSerial()));
    mgr->CleanUpBattle();
    EXPECT_EQ(frame->get_transform()->get_parent(), window->get_transform());
    EXPECT_FALSE(frame->get_activeSelf());
    EXPECT_FALSE(window->MarkActingUnit(units[0]->GetSerial())) << "no card after the clean-up";
    mgr->SetBattleWindow(nullptr);
}

// A chosen skill marks its targets: the ring of their side (4045 on an enemy) looping on the
// model with a (2, 1, 2) box for picking, and their overhead bar red; the other living units of
// the shown side show their bar grey; the own side stays unmarked. The next unit's input clears
// every mark: rings stopped, bars hidden and red again.
TEST_F(BattleMarkersTest, AChosenSkillMarksItsTargetsAndTheNextInputClearsThem)
{
    StoreFightTables();
    std::vector<BattleManData*> all;
    std::vector<HeadLabel*> labels;
    ASSERT_NO_FATAL_FAILURE(PlaceEnemiesWithBodies(all, labels));
    const NuvraEngine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const NuvraEngine::Color grey{153 / 255.0f, 153 / 255.0f, 153 / 255.0f, 1.0f};
    OpenFirstUnitsInput();
    // Skill 128 strikes one living enemy drawn at random.
    ASSERT_TRUE(mgr->OnSkillChosen(128, 0));
    std::vector<FxHandle*> rings;
    int32_t targets = 0;
    for (size_t i = 0; i < all.size(); ++i)
    {
        SCOPED_TRACE(i);
        BattleUnitView* view = BattleUnitView::Of(all[i]);
        FxHandle* ring = view->GetSelectionRing();
        if (all[i]->GetSide() == 0)
        {
            EXPECT_EQ(ring, nullptr);
            EXPECT_FALSE(labels[i]->IsHpBarShown());
            continue;
        }
        EXPECT_TRUE(labels[i]->IsHpBarShown());
        EXPECT_FLOAT_EQ(labels[i]->GetHpFill(), 1.0f);
        const NuvraEngine::Color fill = labels[i]->GetWidgets().hpFill->get_color();
        if (ring == nullptr)
        {
            EXPECT_EQ(fill, grey);
            continue;
        }
        ++targets;
        rings.push_back(ring);
        EXPECT_EQ(ring->Id, BattleUnitView::kEnemyRingEffect);
        EXPECT_TRUE(ring->Has(FxHandle::kLoop));
        EXPECT_EQ(ring->Parent, view->GetModel()->get_transform());
        auto* box = view->GetModel()->get_gameObject()->GetComponent<NuvraEngine::BoxCollider>();
        ASSERT_TRUE(NuvraEngine::Object::op_Implicit(box));
        EXPECT_EQ(box->get_size(), (NuvraEngine::Vector3{2.0f, 1.0f, 2.0f}));
        EXPECT_EQ(fill, red);
    }
    EXPECT_EQ(targets, 1);

    mgr->SelectNextActor();
    for (FxHandle* ring : rings)
        EXPECT_TRUE(ring->IsStopped());
    for (size_t i = 0; i < all.size(); ++i)
    {
        EXPECT_EQ(BattleUnitView::Of(all[i])->GetSelectionRing(), nullptr) << i;
        EXPECT_FALSE(labels[i]->IsHpBarShown()) << i;
        EXPECT_EQ(labels[i]->GetWidgets().hpFill->get_color(), red) << i;
    }
    for (HeadLabel* label : labels)
        HeadLabelMgr::Release(label);
}

// The marks a chosen skill left go whichever way the input ends: the server's round starting
// while the player still chooses, the battle's clean-up or the battle screen's exit; a unit's view
// given back stops its ring too.
class BattleMarksEndTest : public BattleMarkersTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(BattleMarksEndTest, TheMarksOfAnUnfinishedInputGoWithIt)
{
    StoreFightTables();
    std::vector<BattleManData*> all;
    std::vector<HeadLabel*> labels;
    ASSERT_NO_FATAL_FAILURE(PlaceEnemiesWithBodies(all, labels));
    std::vector<BattleUnitView*> views;
    for (BattleManData* unit : all)
        views.push_back(BattleUnitView::Of(unit));
    mgr->SetServerPaced(GetParam() == 0);
    OpenFirstUnitsInput();
    ASSERT_TRUE(mgr->OnSkillChosen(128, 0));
    std::vector<FxHandle*> rings;
    for (BattleUnitView* view : views)
        if (view->GetSelectionRing() != nullptr)
            rings.push_back(view->GetSelectionRing());
    ASSERT_EQ(rings.size(), 1u);
    switch (GetParam())
    {
    case 0:
        // The server's timer ran out: its round comes while the input is still open.
        mgr->PlayRound();
        EXPECT_EQ(turns->GetState(), BattleTurnMgr::kResolving);
        break;
    case 1: mgr->CleanUpBattle(); break;
    case 2: mgr->ExitBattleUi(); break;
    default:
        for (BattleUnitView* view : views)
            view->Reset();
        break;
    }
    EXPECT_TRUE(rings[0]->IsStopped());
    for (size_t i = 0; i < views.size(); ++i)
    {
        EXPECT_EQ(views[i]->GetSelectionRing(), nullptr) << i;
        // A view's reset leaves the bars to the marks' own clearing.
        if (GetParam() < 3)
        {
            EXPECT_FALSE(labels[i]->IsHpBarShown()) << i;
        }
    }
    mgr->SetServerPaced(false);
    for (HeadLabel* label : labels)
        HeadLabelMgr::Release(label);
}

namespace
{
std::string EnderName(const ::testing::TestParamInfo<int>& info)
{
    static const char* const kNames[] = {"ServerRoundDuringInput", "CleanUp", "ScreenExit", "ViewReset"};
    return kNames[info.param];
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Enders, BattleMarksEndTest, ::testing::Range(0, 4), EnderName);

// A pooled copy of the card keeps its grade frame's resting rotation: showing a text puts the
// copy's frame back at it (not at a zero rotation).
TEST_F(BattleMarkersTest, APooledCardKeepsItsFramesRestingRotation)
{
    const NuvraEngine::Quaternion rest = NuvraEngine::Quaternion::Euler(0.0f, 0.0f, 30.0f);
    NuvraEngine::GameObject* card = NewObject("turned card", column);
    auto* frame = NewObject("grade", card)->AddComponent<NuvraEngine::UI::Image>();
    frame->get_transform()->set_localRotation(rest);
    card->AddComponent<BattleUnitCard>()->SetTextParts(frame, nullptr,
                                                      NewObject("counter", card)->AddComponent<NuvraEngine::UI::Text>(), nullptr);
    window->SetMarkerTemplate(card);
    window->AddUnitMarker(units[0]);
    BattleUnitCard* copy = window->GetMarker(units[0]->GetSerial());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->get_gameObject(), card);
    NuvraEngine::Transform* copyFrame = copy->get_transform()->Find(System::String::NewUtf8("grade"));
    ASSERT_NE(copyFrame, nullptr);
    copyFrame->set_localRotation(NuvraEngine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    copy->SetCounterText(System::String::NewUtf8("x"), 1, false);
    const NuvraEngine::Quaternion got = copyFrame->get_localRotation();
    EXPECT_NEAR(got.x, rest.x, 1e-4f);
    EXPECT_NEAR(got.y, rest.y, 1e-4f);
    EXPECT_NEAR(got.z, rest.z, 1e-4f);
    EXPECT_NEAR(got.w, rest.w, 1e-4f);
}

// A card shows a skill's name as its counter text (each copy of the card its own), also for a
// unit's skill shown by id; the next round's start empties every card's text.
TEST_F(BattleMarkersTest, SkillNamesOnTheCardsLastUntilTheNextRound)
{
    EchoTextSource texts{"t"};
    TextUtil::SetTextSource(&texts);
    StoreFightTables();
    BattleTableWriter::StoreSkills({{.id = 10, .targetType = 11, .effectId = 5},
                                    {.id = 128, .category = 2, .targetType = 2, .effectId = 5, .nameText = 4128}});
    for (BattleManData* unit : units)
        window->AddUnitMarker(unit);
    mgr->SetBattleWindow(window);
    mgr->ScreenChanges().AddListener(window);
    auto shown = [&](BattleManData* unit) {
        return System::String::ToUtf8(window->GetMarker(unit->GetSerial())->GetCounterText()->get_text());
    };
    const SkillRow skill = BattleRules::FindSkill(128);
    ASSERT_EQ(skill.id, 128);
    const std::string name = "t4128";
    window->ShowMarkerSkill(units[0]->GetSerial(), skill, true);
    window->ShowMarkerSkill(units[2]->GetSerial(), skill, false);
    window->ShowMarkerSkill(999, skill, false);
    // The unit's skill shown by id (a command, a preview, the server's captions) names it too.
    window->ShowUnitSkill(units[1]->GetSerial(), 0, true);
    EXPECT_EQ(shown(units[1]), "");
    window->ShowUnitSkill(units[1]->GetSerial(), 128, true);
    EXPECT_EQ(shown(units[1]), name);
    EXPECT_EQ(shown(units[0]), name);
    EXPECT_EQ(shown(units[2]), name);

    turns->StartNextRound();
    for (BattleManData* unit : units)
        EXPECT_EQ(shown(unit), "") << unit->GetSerial();
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kCommandPhase);
    mgr->ScreenChanges().RemoveListener(window);
    mgr->SetBattleWindow(nullptr);
    TextUtil::SetTextSource(nullptr);
}

// As the input starts each card names its unit's skill of the round: the round's command for its
// side and slot first, else the unit's default (its fallback here), none for a unit off the field;
// a status change plays the card's burst.
TEST_F(BattleMarkersTest, TheInputsStartNamesEachUnitsPlannedOrDefaultSkill)
{
    EchoTextSource texts{"t"};
    TextUtil::SetTextSource(&texts);
    StoreFightTables();
    BattleTableWriter::StoreSkills({{.id = 10, .targetType = 11, .effectId = 5, .nameText = 4010},
                                    {.id = 128, .category = 2, .targetType = 2, .effectId = 5, .nameText = 4128}});
    for (BattleManData* unit : units)
    {
        window->AddUnitMarker(unit);
        unit->Slots().effectC.id = 10;
    }
    mgr->SetBattleWindow(window);
    mgr->ScreenChanges().AddListener(window);
    auto shown = [&](BattleManData* unit) {
        return System::String::ToUtf8(window->GetMarker(unit->GetSerial())->GetCounterText()->get_text());
    };
    // Unit 0 was given skill 128 this round, unit 1 only in the round before; unit 2 has left
    // the field.
    mgr->RecordCommand(units[1]->GetSide(), units[1]->GetSlot(), 128, nullptr);
    turns->AdvanceRound();
    mgr->RecordCommand(units[0]->GetSide(), units[0]->GetSlot(), 128, nullptr);
    units[2]->SetHp(0);
    window->ShowPlannedSkills(false);
    EXPECT_EQ(shown(units[0]), "t4128");
    EXPECT_EQ(shown(units[1]), "t4010");
    EXPECT_EQ(shown(units[2]), "");

    // The battle's input phase does the same on its own.
    window->ClearMarkerTexts();
    units[2]->SetHp(50);
    mgr->BeginCommandPhase();
    EXPECT_EQ(shown(units[0]), "t4128");
    EXPECT_EQ(shown(units[2]), "t4010");

    static std::vector<uint16_t> s_Played;
    s_Played.clear();
    BattleUnitCard::SetEffectHooks(
        [](uint16_t id, bool, NuvraEngine::Transform*) -> System::Object* {
            s_Played.push_back(id);
            return nullptr;
        },
        [](System::Object*) {});
    window->FlagMarker(units[1]->GetSerial());
    window->FlagMarker(999);
    EXPECT_EQ(s_Played, std::vector<uint16_t>{BattleUnitCard::kReadyBurst});
    BattleUnitCard::SetEffectHooks(nullptr, nullptr);
    mgr->ScreenChanges().RemoveListener(window);
    mgr->SetBattleWindow(nullptr);
    TextUtil::SetTextSource(nullptr);
}

// The unit views drive the cards: a hit on an own unit moves its card's HP bar to the view's
// ratio, its energy copy the charge bar (full: the ready mark); the enemy's views touch no card.
TEST_F(BattleMarkersTest, TheViewsHpAndEnergyDriveTheirUnitsCards)
{
    mgr->SetBattleWindow(window);
    mgr->ScreenChanges().AddListener(window);
    window->AddUnitMarker(units[0]);
    BattleUnitCard* card = window->GetMarker(units[0]->GetSerial());
    ASSERT_NE(card, nullptr);
    auto* hp = NewObject("hp")->AddComponent<NuvraEngine::UI::Image>();
    auto* energy = NewObject("energy")->AddComponent<NuvraEngine::UI::Image>();
    NuvraEngine::GameObject* ready = NewObject("ready");
    ready->SetActive(false);
    card->SetParts(hp, energy, ready, nullptr);

    BattleUnitView* view = BattleUnitView::Of(units[0]);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetSide(), 0);
    view->SetMaxHp(100);
    view->SetHp(100);
    FightTargetResult hit{};
    hit.outcome = 2;
    hit.hitCode = 1;
    hit.damage = 40;
    hit.paramSum = 1;
    view->TakeHit(true, 0, 0, hit, 1, 0);
    EXPECT_EQ(view->GetHp(), 60u);
    for (int i = 0; i < 10; ++i)
        DG::Tweening::DOTween::ManualUpdate(0.2f);
    EXPECT_NEAR(hp->get_fillAmount(), 0.6f, 1e-4f);

    units[0]->SetEnergy(10000);
    view->CopyBattleEnergy();
    for (int i = 0; i < 10; ++i)
        DG::Tweening::DOTween::ManualUpdate(0.2f);
    EXPECT_NEAR(energy->get_fillAmount(), 1.0f, 1e-4f);
    EXPECT_TRUE(ready->get_activeSelf());

    // An enemy unit's view with the same serial as no card: nothing changes.
    view->SetSide(1);
    view->SetHp(10);
    for (int i = 0; i < 10; ++i)
        DG::Tweening::DOTween::ManualUpdate(0.2f);
    EXPECT_NEAR(hp->get_fillAmount(), 0.6f, 1e-4f);
    view->SetSide(0);
    mgr->ScreenChanges().RemoveListener(window);
    mgr->SetBattleWindow(nullptr);
}

// A unit leaving the field: its card answers no more taps and the detail panel that showed it
// closes; an enemy's leaving keeps the own card and another unit's panel.
TEST_F(BattleMarkersTest, AUnitLeavingTheFieldDisablesItsCardAndClosesItsDetail)
{
    mgr->SetBattleWindow(window);
    mgr->ScreenChanges().AddListener(window);
    window->AddUnitMarker(units[0]);
    BattleUnitCard* card = window->GetMarker(units[0]->GetSerial());
    auto* button = NewObject("card button")->AddComponent<NuvraEngine::UI::Button>();
    card->SetButton(button);
    card->Setup(units[0]->GetSerial(), 1.0f, 0.0f);
    NuvraEngine::GameObject* detail = NewObject("detail");
    window->SetDetailParts(detail, nullptr, nullptr, nullptr);
    window->SelectUnit(units[0]->GetSerial());
    ASSERT_EQ(window->GetSelectedUnitId(), units[0]->GetSerial());

    BattleUnitView* enemy = Runtime::New<BattleUnitView>();
    enemy->SetSide(1);
    enemy->RemoveFromField();
    EXPECT_EQ(window->GetSelectedUnitId(), units[0]->GetSerial());

    BattleUnitView* view = BattleUnitView::Of(units[0]);
    view->RemoveFromField();
    EXPECT_EQ(window->GetSelectedUnitId(), 0);
    EXPECT_FALSE(detail->get_activeSelf());
    // The tap no longer reaches the card: its unit being commanded in the command phase, the
    // selected card stays as it is.
    mgr->SetOwnUnitSerial(0, units[0]->GetSerial());
    mgr->SetCommandCursor(1);
    card->SetSelected(true);
    turns->EnterCommandPhase();
    button->Press();
    EXPECT_TRUE(card->IsSelected());
    mgr->ScreenChanges().RemoveListener(window);
    mgr->SetBattleWindow(nullptr);
}

// A unit that leaves a slot marker puts the window's indicator on its ground anchor when it falls
// (the view's death); others put none, nor does a slot without an anchor or outside the grid. An
// indicator that stops goes back to the pool once; the battle's clean-up gives back the rest.
TEST_F(BattleMarkersTest, AFallenUnitLeavesAnIndicatorOnItsSlotUntilItStopsOrTheBattleEnds)
{
    const int32_t indicatorScript = Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<SlotIndicator>())->GetInstanceID();
    NuvraEngine::GameObject* indicators = NewObject("indicators");
    NewObject("indicator", indicators)->AddComponent<SlotIndicator>();
    window->SetSlotIndicatorTemplate(indicators->get_transform()->GetChild(0)->get_gameObject());
    mgr->SetBattleWindow(window);
    mgr->ScreenChanges().AddListener(window);
    NuvraEngine::GameObject* ground = NewObject("ground");
    NuvraEngine::GameObject* own5 = NewObject("SlotA5", ground);
    NuvraEngine::GameObject* enemy1 = NewObject("SlotB1", ground);
    auto* anchors = ground->AddComponent<BattleSlotAnchors>();
    anchors->CollectAnchors();
    mgr->GetGroundEffects()->SetAnchors(anchors);

    struct Case
    {
        uint8_t side;
        uint8_t slot;
        bool leavesMarker;
        NuvraEngine::GameObject* anchor;
    };
    const Case cases[] = {{0, 4, true, own5}, {1, 0, true, enemy1}, {1, 0, false, nullptr}, {0, 8, true, nullptr}};
    int32_t expected = 0;
    for (const Case& c : cases)
    {
        BattleUnitWriter writer(c.side, c.slot, 7);
        writer.Hp(500);
        BattleUnitState record = writer.Record();
        record.flag5 = c.leavesMarker;
        auto* view = Runtime::New<BattleUnitView>();
        view->Init(40 + c.slot, record);
        view->Damage(500);
        EXPECT_TRUE(view->DieIfHpZero());
        expected += c.anchor != nullptr ? 1 : 0;
        ASSERT_EQ(window->GetSlotIndicatorCount(), expected) << int(c.side) << "/" << int(c.slot);
    }
    // Straight from the unit: side and slot of its record.
    SlotIndicator* indicator = window->AddSlotIndicator(mgr->GetFormationSlot(0, 4));
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(window->GetSlotIndicatorCount(), 3);
    EXPECT_EQ(indicator->get_transform()->get_parent(), own5->get_transform());
    const NuvraEngine::Vector3 local = indicator->get_transform()->get_localPosition();
    EXPECT_EQ(local.x + local.y + local.z, 0.0f);
    EXPECT_TRUE(indicator->get_gameObject()->get_activeSelf());
    EXPECT_EQ(window->AddSlotIndicatorAt(2, 0), nullptr) << "a side outside the grid";

    indicator->Stop();
    EXPECT_EQ(window->GetSlotIndicatorCount(), 2);
    EXPECT_FALSE(indicator->get_gameObject()->get_activeSelf());
    EXPECT_NE(indicator->get_transform()->get_parent(), own5->get_transform());
    indicator->Stop();
    EXPECT_EQ(window->GetSlotIndicatorCount(), 2);

    // Stopping the popups stops the indicators still listed too.
    ASSERT_NE(window->AddSlotIndicator(mgr->GetFormationSlot(0, 4)), nullptr);
    ASSERT_EQ(window->GetSlotIndicatorCount(), 3);
    window->StopFloating();
    EXPECT_EQ(window->GetSlotIndicatorCount(), 0);

    mgr->CleanUpBattle();
    EXPECT_EQ(window->GetSlotIndicatorCount(), 0);
    int32_t active = 0;
    for (int32_t i = 0; i < indicators->get_transform()->get_childCount(); ++i)
        active += indicators->get_transform()->GetChild(i)->get_gameObject()->get_activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 0);
    if (Nuvra::Object* object = Nuvra::Object::IDToPointer(indicatorScript))
        DestroyObjectHighLevel(object);
}
