// The fight's opening stepped by hand: the states it runs (0, 1, 2, 7 without a result; 0, 3, 7
// for a pre-set result 2; 0, 4, 5, 6, 7 for any other), the play time it adds (0.8 x (0.5 +
// 1.15) = 1.32 in a normal opening), the controller's start action at its end, and a versus
// effect that never ends given up after 10 s of half-second polls, and a fight over before the
// opening's end keeping its state. An opening effect or versus text missing from the data: logged
// once, and the opening goes on at once. A pending script sequence holds the start action back
// until it has played.
#include "game/world/battle/BattleOpeningRoutine.h"

#include "game/features/battle/views/BattleWindow.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "game/framework/CoroutineMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextSource.h"
#include "game/framework/TextUtil.h"
#include "game/features/battle/ScriptTweenPlayer.h"
#include "game/world/battle/BattleOpeningEffects.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"
#include "game/features/battle/rules/BattleGroundEffects.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/LogCapture.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/game/features/battle/BattleFlowFixtures.h"

#include <vector>

namespace
{
std::vector<int> g_Effects;

bool EndAtOnce(int32_t kind, uint16_t id, int32_t layer, BattleOpeningEffectEnd* onEnd)
{
    g_Effects.push_back(kind * 1000 + id * 10 + layer);
    onEnd->Invoke();
    return true;
}
bool NeverEnd(int32_t, uint16_t, int32_t, BattleOpeningEffectEnd*)
{
    return true;
}

std::vector<int> Visited(BattleOpeningRoutine* routine)
{
    std::vector<int> states;
    for (int32_t i = 0; i < routine->GetVisited()->GetCount(); ++i)
        states.push_back((*routine->GetVisited())[i]);
    return states;
}

class BattleOpeningRoutineTest : public BattleFlowTest
{
protected:
    void SetUp() override
    {
        BattleFlowTest::SetUp();
        g_Effects.clear();
        BattleOpeningRoutine::SetEffectPlayer(&EndAtOnce);
        BattleOpeningRoutine::ResetWarnings();
        mgr->ResetBattle();
        PlaceLineUp({{0, 0, 1, 100, 10, 1, 10}, {1, 0, 2, 100, 10, 1, 10}});
        turns->SetTimeFactor(0.8f);
    }
    void TearDown() override
    {
        BattleOpeningRoutine::SetEffectPlayer(nullptr);
        BattleFlowTest::TearDown();
    }
    // Runs the routine to its end; answers the polls it waited.
    int32_t Run(BattleOpeningRoutine* routine)
    {
        int32_t polls = 0;
        while (routine->MoveNext() && polls < 100)
            ++polls;
        return polls;
    }
};
} // namespace

TEST_F(BattleOpeningRoutineTest, TheStatesAndThePlayTimeByTheResultAlreadySet)
{
    struct Case
    {
        uint8_t result;
        std::vector<int> states;
        float elapsed;
        size_t effects;
        bool panelHidden;
    };
    const Case cases[] = {
        {0, {0, 1, 2, 7}, 1.32f, 1, false}, {2, {0, 3, 7}, 0.4f, 0, true}, {1, {0, 4, 5, 6, 7}, 0.4f, 0, true}};
    auto* window = NewObject("battle window")->AddComponent<BattleWindow>();
    NuvraEngine::GameObject* panel = NewObject("opening panel");
    window->SetOpeningPanel(panel);
    mgr->SetBattleWindow(window);
    mgr->ScreenChanges().AddListener(window);
    for (const Case& c : cases)
    {
        g_Effects.clear();
        panel->SetActive(true);
        mgr->SetBattleResult(c.result);
        turns->SetState(BattleTurnMgr::kBeforeOpening);
        auto* routine = Runtime::New<BattleOpeningRoutine>(turns);
        EXPECT_EQ(Run(routine), 0) << int(c.result);
        EXPECT_EQ(Visited(routine), c.states) << int(c.result);
        EXPECT_NEAR(mgr->GetElapsedSeconds(), c.elapsed, 1e-5f) << int(c.result);
        EXPECT_EQ(g_Effects, c.effects == 0 ? std::vector<int>{} : std::vector<int>{15})
            << "the versus effect, kind 0, id 1, UI layer";
        EXPECT_EQ(turns->GetState(), BattleTurnMgr::kResolving);
        EXPECT_TRUE(turns->IsEndPending());
        EXPECT_FALSE(turns->GetPresenting());
        EXPECT_EQ(panel->get_activeSelf(), !c.panelHidden) << "the opening panel, result " << int(c.result);
    }
    mgr->ScreenChanges().RemoveListener(window);
    mgr->SetBattleWindow(nullptr);
}

TEST_F(BattleOpeningRoutineTest, AVersusEffectThatNeverEndsIsGivenUpAfterTenSeconds)
{
    BattleOpeningRoutine::SetEffectPlayer(&NeverEnd);
    auto* routine = Runtime::New<BattleOpeningRoutine>(turns);
    int32_t polls = 0;
    while (routine->MoveNext() && polls < 100)
    {
        auto* wait = dynamic_cast<NuvraEngine::WaitForSeconds*>(routine->get_Current());
        ASSERT_NE(wait, nullptr);
        EXPECT_EQ(wait->GetSeconds(), 0.5f);
        ++polls;
        EXPECT_EQ(turns->GetState(), BattleTurnMgr::kOpening);
    }
    EXPECT_EQ(polls, 20);
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kResolving);

    // A fight over before the opening's end keeps its state.
    auto* late = Runtime::New<BattleOpeningRoutine>(turns);
    EXPECT_TRUE(late->MoveNext());
    turns->SetState(BattleTurnMgr::kBattleOver);
    late->EndVersus();
    EXPECT_FALSE(late->MoveNext());
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kBattleOver);
}

namespace
{
size_t LinesWith(const LogCapture& log, const char* part)
{
    size_t count = 0;
    for (const CapturedMessage& message : log.Messages())
        count += message.text.find(part) != std::string::npos;
    return count;
}

// The versus text alone, when it is there.
class VersusTextSource final : public TextSource
{
public:
    const char* versus = nullptr;

    bool TryGetText(uint32_t id, System::String*& text) override
    {
        if (id != BattleOpeningRoutine::kVersusText || versus == nullptr)
            return false;
        text = System::String::NewUtf8(versus);
        return true;
    }
    System::String* GetTableText(uint32_t) override { return System::String::GetEmpty(); }
    void PlayTextVoice(uint32_t) override {}
    void StopSound(uint16_t) override {}
    int32_t GetForbiddenNameCount() override { return 0; }
    System::String* GetForbiddenName(int32_t, uint8_t&) override { return nullptr; }
};

// Placeholder "%1&i%" is the i-th argument.
bool NameArgument(System::String*& value, int32_t code, int32_t parameter, System::ArrayOf<System::Object*>* args)
{
    if (code != 1 || args == nullptr || parameter < 0 || parameter >= args->GetLength())
        return false;
    value = static_cast<System::String*>(args->At(parameter));
    return true;
}
} // namespace

TEST_F(BattleOpeningRoutineTest, AnOpeningEffectMissingFromTheDataIsLoggedOnceAndLaterOpeningsGoOnAtOnce)
{
    BattleOpeningEffectWatch::ForgetMissing();
    LogCapture log;
    BattleOpeningRoutine::SetEffectPlayer(&NeverEnd);
    auto* routine = Runtime::New<BattleOpeningRoutine>(turns);
    EXPECT_TRUE(routine->MoveNext()) << "waits for the versus effect's end";
    ASSERT_TRUE(routine->IsBusy());

    // The scene effect's load gave nothing: the watch hears it with an empty handle.
    auto* watch = Runtime::New<BattleOpeningEffectWatch>();
    watch->kind = 0;
    watch->id = BattleOpeningRoutine::kVersusEffect;
    watch->onEnd = static_cast<BattleOpeningEffectEnd*>(System::Delegate::Of<&BattleOpeningRoutine::EndVersus>(
        Runtime::ClassOf<BattleOpeningEffectEnd>(), routine));
    watch->Ended(Runtime::New<FxHandle>());
    EXPECT_FALSE(routine->IsBusy());
    EXPECT_TRUE(BattleOpeningEffectWatch::IsMissing(0, BattleOpeningRoutine::kVersusEffect));
    EXPECT_FALSE(BattleOpeningEffectWatch::IsMissing(0, 2));
    EXPECT_FALSE(routine->MoveNext());
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kResolving);

    // The next opening does not play it: no wait at all, and no second line.
    BattleOpeningRoutine::SetEffectPlayer(&BattleOpeningEffectWatch::Play);
    EXPECT_FALSE(BattleOpeningEffectWatch::Play(0, BattleOpeningRoutine::kVersusEffect, 5, watch->onEnd));
    turns->SetState(BattleTurnMgr::kBeforeOpening);
    auto* next = Runtime::New<BattleOpeningRoutine>(turns);
    EXPECT_EQ(Run(next), 0);
    EXPECT_EQ(Visited(next), (std::vector<int>{0, 1, 2, 7}));
    watch->Ended(Runtime::New<FxHandle>());
    EXPECT_EQ(LinesWith(log, "effect 0/1 is not in the data"), 1u);

    // A shown effect (a placeholder one too) is not taken for a missing one.
    auto* shown = Runtime::New<FxHandle>();
    shown->Placeholder = true;
    auto* other = Runtime::New<BattleOpeningEffectWatch>();
    other->id = 2;
    other->Ended(shown);
    EXPECT_FALSE(BattleOpeningEffectWatch::IsMissing(0, 2));
    BattleOpeningEffectWatch::ForgetMissing();
}

TEST_F(BattleOpeningRoutineTest, TheVersusMessageNamesBothSidesAndAMissingTextIsLoggedOnce)
{
    VersusTextSource texts;
    TextUtil::SetTextSource(&texts);
    TextUtil::SetValueResolver(&NameArgument);
    PlayerDataMgr::get_Instance()->SetName(System::String::NewUtf8("Brin"));
    mgr->SetOpponentName(System::String::NewUtf8("Ayla"));
    LogCapture log;

    struct Case
    {
        bool asked;
        const char* opponent;
        bool serverPaced;
        bool hasText;
        const char* shown;
    };
    const Case cases[] = {
        {false, "Ayla", false, true, nullptr},    {true, "", false, true, nullptr},
        {true, "Ayla", false, true, "Ayla|Brin"}, {true, "Ayla", true, true, "Brin|Ayla"},
        {true, "Ayla", false, false, nullptr},    {true, "Ayla", true, false, nullptr},
    };
    for (const Case& c : cases)
    {
        texts.versus = c.hasText ? "%1&0%|%1&1%" : nullptr;
        turns->SetShowVersusMessage(c.asked);
        mgr->SetOpponentName(System::String::NewUtf8(c.opponent));
        mgr->SetServerPaced(c.serverPaced);
        System::String* message = BattleOpeningRoutine::VersusMessage(turns);
        if (c.shown == nullptr)
            EXPECT_EQ(message, nullptr) << c.opponent << c.hasText;
        else
            EXPECT_EQ(System::String::ToUtf8(message), c.shown);
    }
    EXPECT_EQ(LinesWith(log, "text 21741 (the versus message) is not in the data"), 1u);

    // Without the text the versus effect's end still lets the opening go on.
    auto* routine = Runtime::New<BattleOpeningRoutine>(turns);
    BattleOpeningRoutine::SetEffectPlayer(&NeverEnd);
    EXPECT_TRUE(routine->MoveNext());
    routine->EndVersus();
    EXPECT_FALSE(routine->MoveNext());
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kResolving);

    // Reset stops asking for it.
    turns->Reset();
    EXPECT_FALSE(turns->GetShowVersusMessage());
    mgr->SetServerPaced(false);
    TextUtil::SetValueResolver(nullptr);
    TextUtil::SetTextSource(nullptr);
}

TEST_F(BattleOpeningRoutineTest, APendingScriptSequenceHoldsTheStartActionBackUntilItHasPlayed)
{
    DG::Tweening::DOTween::KillAll();
    ScriptTweenPlayer* player = ScriptTweenPlayer::get_Instance();
    player->AddObjectStep(DG::Tweening::DOTween::Sequence()->AppendInterval(0.5f));
    auto* routine = Runtime::New<BattleOpeningRoutine>(turns);
    EXPECT_EQ(Run(routine), 0);
    EXPECT_EQ(Visited(routine), (std::vector<int>{0, 1, 2, 7}));
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kOpening);
    DG::Tweening::DOTween::ManualUpdate(0.25f);
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kOpening);
    DG::Tweening::DOTween::ManualUpdate(0.25f);
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kResolving);
    EXPECT_FALSE(player->IsPlaying());
    ScriptTweenPlayer::DestroyInstance();
}

namespace
{
int g_ScriptTargetAsks = 0;
} // namespace

// Started by the controller, the opening is the controller's: its record is kept there (the
// controller's reset stops it), its busy flag is the controller's openingBusy, and its finish
// tries the battle's script before the start action.
TEST_F(BattleOpeningRoutineTest, TheControllerKeepsTheOpeningAndItsFinishTriesTheBattleScript)
{
    g_ScriptTargetAsks = 0;
    BattleTurnMgr::SetScriptTargetSource([]() -> System::Object* {
        ++g_ScriptTargetAsks;
        return nullptr;
    });
    BattleOpeningRoutine::SetEffectPlayer(&NeverEnd);
    BattleOpeningRoutine::Start(turns);
    CoroutineEx* record = turns->GetOpeningRoutine();
    ASSERT_NE(record, nullptr);
    for (int32_t i = 0; i < 3; ++i)
        Frame();
    ASSERT_TRUE(record->get_IsRunning());
    EXPECT_TRUE(turns->GetOpeningBusy()) << "waiting for the versus effect's end";
    turns->Reset();
    EXPECT_EQ(turns->GetOpeningRoutine(), nullptr);
    EXPECT_FALSE(turns->GetOpeningBusy());
    // The stop takes at the routine's next step, after its half-second poll.
    for (int32_t i = 0; i < 3; ++i)
        Frame(0.3);
    EXPECT_FALSE(record->get_IsRunning());
    EXPECT_EQ(g_ScriptTargetAsks, 0);

    // Run by hand: the versus effect's end clears the controller's flag; the finish tries the script.
    auto* routine = Runtime::New<BattleOpeningRoutine>(turns);
    turns->SetState(BattleTurnMgr::kBeforeOpening);
    while (routine->MoveNext() && !routine->IsBusy())
    {
    }
    ASSERT_TRUE(turns->GetOpeningBusy());
    routine->EndVersus();
    EXPECT_FALSE(turns->GetOpeningBusy());
    EXPECT_EQ(Run(routine), 0);
    EXPECT_EQ(Visited(routine), (std::vector<int>{0, 1, 2, 7}));
    EXPECT_EQ(g_ScriptTargetAsks, 1);
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kResolving);
    BattleTurnMgr::SetScriptTargetSource(nullptr);
}

// The fight's start shows the ground's two side markers: made once under the ground's root
// (looping 4036 five units in front, 4037 five behind); a later opening makes no other.
TEST_F(BattleOpeningRoutineTest, TheStartShowsTheGroundsSideMarkersMadeOnce)
{
    NuvraEngine::GameObject* root = NewObject("ground root");
    mgr->GetGroundEffects()->SetRoots(root, nullptr);
    SceneFx::GetActive()->Clear();
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run);
        mgr->SetBattleResult(2);
        turns->SetState(BattleTurnMgr::kBeforeOpening);
        Run(Runtime::New<BattleOpeningRoutine>(turns));
        ASSERT_EQ(SceneFx::GetActive()->GetCount(), 2);
        for (int32_t i = 0; i < 2; ++i)
        {
            FxHandle* handle = (*SceneFx::GetActive())[i];
            EXPECT_EQ(handle->Id, BattleOpeningRoutine::kMarkerEffects[i]);
            EXPECT_EQ(handle->Parent, root->get_transform());
            EXPECT_FLOAT_EQ(handle->PositionOffset.z, i == 0 ? 5.0f : -5.0f);
            EXPECT_TRUE(handle->Has(FxHandle::kLoop));
            EXPECT_EQ(mgr->GetGroundEffects()->GetMarkerHandle(i), handle);
        }
    }
    SceneFx::GetActive()->Clear();
    mgr->GetGroundEffects()->SetMarkerHandle(0, nullptr);
    mgr->GetGroundEffects()->SetMarkerHandle(1, nullptr);
}

// With the markers the start shows the command mode's look: automatic or manual, as the turn
// controller's flag stands.
TEST_F(BattleOpeningRoutineTest, TheStartShowsTheCommandModesLook)
{
    auto* window = NewObject("battle window")->AddComponent<BattleWindow>();
    NuvraEngine::GameObject* off = NewObject("auto off");
    NuvraEngine::GameObject* on = NewObject("auto on");
    window->SetAutoParts(off, on, nullptr);
    mgr->SetBattleWindow(window);
    mgr->ScreenChanges().AddListener(window);
    for (bool automatic : {true, false})
    {
        SCOPED_TRACE(automatic);
        // The other mode's look beforehand.
        off->SetActive(automatic);
        on->SetActive(!automatic);
        turns->SetAutoCommand(automatic);
        mgr->SetBattleResult(2);
        turns->SetState(BattleTurnMgr::kBeforeOpening);
        Run(Runtime::New<BattleOpeningRoutine>(turns));
        EXPECT_EQ(on->get_activeSelf(), automatic);
        EXPECT_EQ(off->get_activeSelf(), !automatic);
    }
    mgr->ScreenChanges().RemoveListener(window);
    mgr->SetBattleWindow(nullptr);
}
