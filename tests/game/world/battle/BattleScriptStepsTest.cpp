// The staged steps of the battle's sequence over units that stand with bodies: the battle's
// targets (the field object, the first and second side's slots) move as the sequence plays, a
// slot without a unit or body moves nothing, and the battle's runner hears the steps' commands on
// those targets first, handing the effects and the layer on to the scene's runner.
#include "game/world/battle/BattleScriptSteps.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/script/SequencePlayer.h"
#include "game/script/StepMotion.h"
#include "game/features/battle/BattleSequence.h"
#include "game/features/battle/ScriptTweenPlayer.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/world/battle/BattlePresentation.h"
#include "game/world/battle/BattleOpeningRoutine.h"
#include "game/world/battle/BattlePresentationClasses.h"
#include "game/world/battle/BattleUnitView.h"
#include "game/world/scene/ActorBody.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/New.h"
#include "tests/game/features/battle/BattleFlowFixtures.h"

#include <string>
#include <vector>

namespace
{
std::vector<std::string> s_SceneCommands;

void RecordSceneCommand(const SequenceStep& step, SequencePlayer*)
{
    s_SceneCommands.push_back(std::to_string(step.value10) + "/" + std::to_string(step.value13));
}

bool OpeningEffectEndsAtOnce(int32_t, uint16_t, int32_t, BattleOpeningEffectEnd* onEnd)
{
    onEnd->Invoke();
    return true;
}

class BattleScriptStepsTest : public BattleFlowTest
{
protected:
    void SetUp() override
    {
        BattleFlowTest::SetUp();
        RegisterBattlePresentationClasses();
        BattleSequence::DestroyInstance();
        s_SceneCommands.clear();
        StepMotion::SetCommandRunner(&RecordSceneCommand);
    }
    void TearDown() override
    {
        StepMotion::SetCommandRunner(nullptr);
        if (BattleSequence::HasInstance())
            BattleSequence::get_Instance()->GetSequence()->KillAndClear();
        BattleSequence::DestroyInstance();
        BattlePresentation::DestroyInstance();
        BattleFlowTest::TearDown();
    }

    // The unit's view gets a body standing at the origin.
    NuvraEngine::Transform* GiveBody(BattleManData* unit, const char* name)
    {
        auto* body = NewObject(name)->AddComponent<ActorBody>();
        BattleUnitView::Of(unit)->SetHolder(body);
        return body->get_transform();
    }
};
} // namespace

TEST_F(BattleScriptStepsTest, TheBattlesTargetsAreTheFieldAndTheBodiesInTheSlots)
{
    mgr->ResetBattle();
    const std::vector<BattleManData*> units = PlaceLineUp({{0, 1, 1, 100, 10}, {1, 4, 9, 100, 10}, {1, 6, 9, 100, 10}});
    NuvraEngine::Transform* own = GiveBody(units[0], "own");
    NuvraEngine::Transform* enemy = GiveBody(units[1], "enemy");
    NuvraEngine::GameObject* field = NewObject("field");
    BattleSequence::get_Instance()->SetFieldObject(field);

    EXPECT_EQ(BattleStepTarget(5, 0), field->get_transform());
    EXPECT_EQ(BattleStepTarget(6, 1), own);
    EXPECT_EQ(BattleStepTarget(7, 4), enemy);
    // Through the staged steps' resolver: the scene's kinds are not the battle's.
    EXPECT_EQ(StepMotion::ResolveTarget(7, 4), enemy);
    // The wrong side, an empty slot, a unit without a body, a slot past the grid, other kinds.
    for (const auto& [kind, id] : std::vector<std::pair<uint8_t, uint16_t>>{{7, 1}, {6, 2}, {7, 6}, {6, 9}, {8, 1}, {4, 0}})
        EXPECT_EQ(BattleStepTarget(kind, id), nullptr) << int(kind) << "/" << id;
    BattleSequence::get_Instance()->SetFieldObject(nullptr);
    EXPECT_EQ(BattleStepTarget(5, 0), nullptr);
}

// Two units move together, then the first turns, over the battle's own sequence (as actions 523
// and the staged turns append them); a step on an empty slot moves nothing and holds nothing up.
TEST_F(BattleScriptStepsTest, TheBattleSequenceMovesTheUnitsBodies)
{
    mgr->ResetBattle();
    const std::vector<BattleManData*> units = PlaceLineUp({{0, 1, 1, 100, 10}, {1, 4, 9, 100, 10}});
    NuvraEngine::Transform* own = GiveBody(units[0], "own");
    NuvraEngine::Transform* enemy = GiveBody(units[1], "enemy");
    SequencePlayer* sequence = BattleSequence::get_Instance()->GetSequence();
    sequence->KillAndClear();
    sequence->AppendStep(StepBuilder().TargetKind(6).TargetId(1).Motion(1).Chain(1).Duration(200).VectorA(1000, 0, 2000).Get());
    sequence->AppendStep(StepBuilder().TargetKind(7).TargetId(4).Motion(1).Chain(0).Duration(200).VectorA(-3000, 0, 500).Get());
    sequence->AppendStep(StepBuilder().TargetKind(6).TargetId(5).Motion(1).Chain(0).Duration(200).VectorA(9000, 0, 0).Get());
    sequence->AppendStep(StepBuilder().TargetKind(6).TargetId(1).Motion(2).Chain(1).Duration(200).VectorA(0, 90000, 0).Get());
    sequence->Start();
    DG::Tweening::DOTween::ManualUpdate(0.1f);
    EXPECT_NEAR(own->get_position().x, 0.5f, 0.05f);
    EXPECT_NEAR(enemy->get_position().x, -1.5f, 0.15f);
    DG::Tweening::DOTween::ManualUpdate(0.15f);
    EXPECT_NEAR(own->get_position().z, 2.0f, 1e-3f);
    EXPECT_NEAR(enemy->get_position().x, -3.0f, 1e-3f);
    EXPECT_NEAR(enemy->get_position().z, 0.5f, 1e-3f);
    DG::Tweening::DOTween::ManualUpdate(0.3f);
    EXPECT_NEAR(own->get_eulerAngles().y, 90.0f, 0.1f);
    EXPECT_NEAR(own->get_position().x, 1.0f, 1e-3f);
    EXPECT_FALSE(sequence->IsActive());
}

// Speech and animations on the battle's targets and the battle's own commands never reach the
// scene's runner, with or without a unit in the slot; the effects and the layer on a battle
// target go on to it (it finds the target through the battle's resolver), and the scene's targets
// keep theirs. A speech or an animation on a unit without a character model, or on an empty
// slot, is quietly nothing.
TEST_F(BattleScriptStepsTest, TheBattlesCommandsGoToTheBattleFirst)
{
    mgr->ResetBattle();
    const std::vector<BattleManData*> units = PlaceLineUp({{0, 1, 1, 100, 10}});
    GiveBody(units[0], "own");
    const std::vector<std::pair<int, int>> steps = {{6, 1}, {6, 3}, {7, 3}, {5, 1}, {0, 16}, {0, 17}, {0, 18},
                                                    {6, 18}, {1, 3}, {2, 9}, {6, 2}, {5, 10}, {7, 19}};
    for (const auto& [kind, command] : steps)
        StepMotion::RunCommand(StepBuilder().TargetKind(kind).TargetId(1).Command(command).TargetId2(15).Duration(100).Get());
    StepMotion::RunCommand(StepBuilder().TargetKind(6).TargetId(1).Command(3).TargetId2(16).Get());
    EXPECT_EQ(s_SceneCommands, (std::vector<std::string>{"1/3", "2/9", "6/2", "5/10", "7/19"}));
    EXPECT_TRUE(StepMotion::IsBattleCommand(StepBuilder().TargetKind(0).Command(17).Get()));
    EXPECT_FALSE(StepMotion::IsBattleCommand(StepBuilder().TargetKind(3).Command(7).Get()));
}

// The battle's own commands on any target: the unit operation and the staged spawn reach the
// battle manager's line-up changes with the step's values (out-of-range sides, slots and kinds do
// nothing), the presentation mode reaches the battle's presentation; none goes to the scene.
TEST_F(BattleScriptStepsTest, TheBattlesOwnCommandsReachTheManagerAndThePresentation)
{
    struct Case
    {
        const char* name;
        int kind;
        int command;
        std::vector<int> extra;
        int durationMs;
        bool kept;
        BattleMgr::ScriptCall call;
    };
    const std::vector<Case> cases = {
        {"16 second side", 0, 16, {1, 8, 7, -3}, 500, true, {BattleMgr::kUnitOperation, true, 8, 7, -3, 0}},
        {"16 first side on a unit", 6, 16, {0, 2, 40, 41}, 0, true, {BattleMgr::kUnitOperation, false, 2, 40, 41, 0}},
        {"16 side flag 2", 0, 16, {2, 2, 1, 1}, 0, false, {}},
        {"16 slot 9", 0, 16, {1, 9, 1, 1}, 0, false, {}},
        {"16 negative slot", 0, 16, {0, -1, 1, 1}, 0, false, {}},
        {"18 spawn", 0, 18, {1, 4, 2, 77}, 1000, true, {BattleMgr::kStagedSpawn, true, 4, 2, 77, 1000}},
        {"18 kind 3", 0, 18, {0, 4, 3, 77}, 1000, false, {}},
        {"18 slot 9", 0, 18, {0, 9, 0, 77}, 1000, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StepBuilder step;
        step.TargetKind(c.kind).TargetId(1).Command(c.command).Duration(c.durationMs);
        for (size_t i = 0; i < c.extra.size(); ++i)
            step.Extra(static_cast<int32_t>(i), c.extra[i]);
        const int32_t before = mgr->GetScriptCallCount();
        StepMotion::RunCommand(step.Get());
        ASSERT_EQ(mgr->GetScriptCallCount(), before + (c.kept ? 1 : 0));
        if (!c.kept)
            continue;
        const BattleMgr::ScriptCall call = mgr->GetScriptCall(before);
        EXPECT_EQ(call.op, c.call.op);
        EXPECT_EQ(call.secondSide, c.call.secondSide);
        EXPECT_EQ(std::vector<int>({call.a, call.b, call.c, call.d}), std::vector<int>({c.call.a, c.call.b, c.call.c, c.call.d}));
    }

    // The mode: 1..3 over the step's duration; 0 and 4 are ignored.
    for (const auto& [mode, durationMs] : std::vector<std::pair<int, int>>{{2, 700}, {0, 100}, {4, 100}, {3, -5}})
        StepMotion::RunCommand(StepBuilder().TargetKind(0).Command(17).Extra(0, mode).Duration(durationMs).Get());
    BattlePresentation* presentation = BattlePresentation::get_Instance();
    EXPECT_EQ(presentation->GetMode(), 3);
    EXPECT_EQ(presentation->GetModeDuration(), 0);
    EXPECT_EQ(presentation->GetModeChangeCount(), 2);
    EXPECT_TRUE(s_SceneCommands.empty());
}

// A unit's move is within the field it stands on: a body under an offset parent ends at vector A
// from the parent, not at vector A in the world.
TEST_F(BattleScriptStepsTest, AUnitMovesWithinTheObjectItStandsOn)
{
    mgr->ResetBattle();
    const std::vector<BattleManData*> units = PlaceLineUp({{0, 1, 1, 100, 10}});
    NuvraEngine::Transform* own = GiveBody(units[0], "own");
    NuvraEngine::GameObject* ground = NewObject("ground");
    ground->get_transform()->set_position(NuvraEngine::Vector3{10, 0, 0});
    own->SetParent(ground->get_transform(), false);
    SequencePlayer* sequence = BattleSequence::get_Instance()->GetSequence();
    sequence->KillAndClear();
    sequence->AppendStep(StepBuilder().TargetKind(6).TargetId(1).Motion(1).Chain(1).Duration(100).VectorA(1000, 0, 2000).Get());
    sequence->Start();
    DG::Tweening::DOTween::ManualUpdate(0.2f);
    EXPECT_NEAR(own->get_localPosition().x, 1.0f, 1e-3f);
    EXPECT_NEAR(own->get_position().x, 11.0f, 1e-3f);
    EXPECT_NEAR(own->get_position().z, 2.0f, 1e-3f);
    EXPECT_FALSE(sequence->IsActive());
}

// A staged step queued before the fight (a script's move of a unit) plays in the opening's finish:
// the fight's start action waits until the unit has arrived; a cancel (the battle's end) stops a
// staged sequence still playing.
TEST_F(BattleScriptStepsTest, AStagedStepQueuedBeforeTheOpeningPlaysDuringTheOpening)
{
    DG::Tweening::DOTween::KillAll();
    BattleOpeningRoutine::SetEffectPlayer(&OpeningEffectEndsAtOnce);
    BattleOpeningRoutine::ResetWarnings();
    mgr->ResetBattle();
    const std::vector<BattleManData*> units = PlaceLineUp({{0, 1, 1, 100, 10, 1, 10}, {1, 0, 2, 100, 10, 1, 10}});
    NuvraEngine::Transform* own = GiveBody(units[0], "own");
    turns->SetTimeFactor(0.8f);
    SequencePlayer* sequence = BattleSequence::get_Instance()->GetSequence();
    sequence->KillAndClear();
    sequence->AppendStep(StepBuilder().TargetKind(6).TargetId(1).Motion(1).Chain(1).Duration(400).VectorA(2000, 0, 0).Get());
    ScriptTweenPlayer* player = ScriptTweenPlayer::get_Instance();
    EXPECT_TRUE(player->HasSequence());

    auto* routine = Runtime::New<BattleOpeningRoutine>(turns);
    for (int32_t polls = 0; routine->MoveNext() && polls < 100; ++polls)
    {
    }
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(sequence->IsPlaying());
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kOpening);
    // All but the last moment of the show's 0.1 s filler, then half the move.
    DG::Tweening::DOTween::ManualUpdate(0.0999f);
    DG::Tweening::DOTween::ManualUpdate(0.2f);
    EXPECT_NEAR(own->get_position().x, 1.0f, 0.1f);
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kOpening);
    DG::Tweening::DOTween::ManualUpdate(0.25f);
    EXPECT_NEAR(own->get_position().x, 2.0f, 1e-3f);
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kResolving);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(player->HasSequence());

    // Cancelled while playing (the battle's end): the staged steps stop where they are and are
    // forgotten.
    sequence->AppendStep(StepBuilder().TargetKind(6).TargetId(1).Motion(1).Chain(1).Duration(400).VectorA(0, 0, 0).Get());
    player->Play(nullptr);
    EXPECT_TRUE(sequence->IsPlaying());
    DG::Tweening::DOTween::ManualUpdate(0.2f);
    player->Cancel();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(sequence->IsActive());
    DG::Tweening::DOTween::ManualUpdate(0.4f);
    EXPECT_NEAR(own->get_position().x, 1.0f, 0.1f);
    BattleOpeningRoutine::SetEffectPlayer(nullptr);
    ScriptTweenPlayer::DestroyInstance();
}
