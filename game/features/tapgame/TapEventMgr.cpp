/*
 * Runs a timed tap game on one shared state object driven by coroutines. Start resets the counter
 * and launches the countdown, plus the automatic taps if that mode is on. Taps go through Step,
 * which draws effects, moves the counter and calls Finish at the goal; the countdown calls Finish
 * when time runs out. The running flag ties these together: once Finish clears it, the countdown
 * and the automatic taps end at their next resume. Goals must be set before a game starts, because
 * Step measures the counter against the last goal's score.
 */
#include "game/features/tapgame/TapEventMgr.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "game/framework/CoroutineMgr.h"
#include "game/lib/generic/GenericClasses.h"
#include "game/lib/generic/WeightedPicker.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/features/audio/GameAudioMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

namespace
{
// Shared by Step and the routines; a callback may be null, so it is tested before the call.
TapGameView s_TapView;
} // namespace

void TapEventMgr::SetView(const TapGameView& view)
{
    s_TapView = view;
}

void TapGoal::RegisterClass(Runtime::ClassBuilder<TapGoal>& builder)
{
    builder.Field("score", &TapGoal::score, Runtime::kFieldPublic);
    builder.Field("value", &TapGoal::value, Runtime::kFieldPublic);
}

TapGameState::TapGameState() : outcomes(Runtime::New<WeightedPicker<int32_t>>())
{
    outcomes->Add(0, 55);
    outcomes->Add(3, 15);
    outcomes->Add(2, 15);
    outcomes->Add(1, 15);
}

void TapGameState::Start()
{
    // A second start during a game would put two countdowns on the same state.
    if (running)
        return;
    // Set before the routines start, as their MoveNext ends them when running is false.
    counter = 0;
    running = true;
    CoroutineMgr::StartRoutine(Runtime::New<TapCountdownRoutine>(this));
    if (autoPlay)
        CoroutineMgr::StartRoutine(Runtime::New<TapAutoRoutine>(this));
}

void TapGameState::Step()
{
    if (!running)
        return;
    const int32_t goal = TapEventMgr::get_Instance()->GetGoalScore();
    // Integer half: a goal of 7 opens the draws at counter 3.
    if (counter >= goal / 2)
    {
        // An outcome in force is kept until TapEffectRoutine clears it, so a new draw needs 0.
        // Example with goal 40: at counter 20 a drawn 2 gives 17, and later taps leave 17 until
        // the effect ends.
        if (outcome == 0)
            outcome = outcomes->Pick();
        // Outcome 2 takes 3 off the counter; below 3 (goals under 6 only) it stops at 0 rather
        // than wrapping to a score near 255.
        if (outcome == 2)
            counter = counter >= 3 ? static_cast<uint8_t>(counter - 3) : 0;
        if (outcome != 0)
            CoroutineMgr::StartRoutine(Runtime::New<TapEffectRoutine>(this));
    }
    // Two at once can pass the goal: from 49 with goal 50 the counter becomes 51, which is why the
    // end test uses >=.
    if (outcome == 3)
        counter = static_cast<uint8_t>(counter + 2);
    else if (outcome == 0)
        counter = static_cast<uint8_t>(counter + 1);
    if (s_TapView.step != nullptr)
        s_TapView.step(outcome, counter);
    if (counter >= goal)
        Finish();
}

void TapGameState::Finish()
{
    running = false;
    // The counter may be short of the goal here, when the countdown ended the game.
    const int32_t score = autoPlay ? TapEventMgr::get_Instance()->GetGoalScore() : counter;
    PacketCodec::WriteUInt16(kEntryId);
    PacketCodec::WriteByte(static_cast<uint8_t>(score));
    NetClient::Send(15, 4, true);
}

void TapGameState::RegisterClass(Runtime::ClassBuilder<TapGameState>& builder)
{
    builder.Field("outcomes", &TapGameState::outcomes);
    builder.Field("outcome", &TapGameState::outcome);
    builder.Field("counter", &TapGameState::counter);
    builder.Field("running", &TapGameState::running);
    builder.Field("autoPlay", &TapGameState::autoPlay);
}

TapEventMgr::TapEventMgr()
    : game(Runtime::New<TapGameState>()), goals(Runtime::New<System::Collections::Generic::List<TapGoal>>())
{
}

void TapEventMgr::SetGoals(const TapGoal* list, int32_t count)
{
    goals->Clear();
    for (int32_t i = 0; i < count; ++i)
    {
        // Skipped elements can't become the last goal: scores 10, 20, 0 with values 1, 2, 0 keep
        // two goals, and GetGoalScore gives 20.
        if (list[i].value != 0)
            goals->Add(list[i]);
    }
}

int32_t TapEventMgr::GetGoalCount() const
{
    return goals->GetCount();
}

int32_t TapEventMgr::GetGoalScore() const
{
    // The count test keeps an empty list from being read at index -1.
    return goals->GetCount() > 0 ? goals->Get(goals->GetCount() - 1).score : 0;
}

uint16_t TapEventMgr::GetGoalValue() const
{
    return goals->GetCount() > 0 ? goals->Get(goals->GetCount() - 1).value : 0;
}

void TapEventMgr::Clear()
{
    // A running game and the goals stay as they are.
    game->SetAutoPlay(false);
}

void TapEventMgr::RegisterClass(Runtime::ClassBuilder<TapEventMgr>& builder)
{
    builder.Field("game", &TapEventMgr::game);
    builder.Field("goals", &TapEventMgr::goals);
}

// Countdown: 30 seconds left; each second while the game runs: the warning sound at 10 seconds
// left and fewer, a wait of one second, one second less; at 0 the game finishes if it still
// runs. Ends as soon as the game no longer runs.
bool TapCountdownRoutine::MoveNext()
{
    current = nullptr;
    if (step == 0)
    {
        secondsLeft = TapGameState::kSeconds;
        step = 1;
    }
    else if (step == 1)
    {
        // Counts down only after a wait, so the view is shown 30 first and 1 last, never 0.
        --secondsLeft;
        if (secondsLeft <= 0)
        {
            // A tap may have finished the game during the last wait; the test prevents a second
            // report.
            if (game->IsRunning())
                game->Finish();
            step = -1;
            return false;
        }
    }
    if (step < 0 || !game->IsRunning())
    {
        step = -1;
        return false;
    }
    if (secondsLeft <= TapGameState::kWarningSeconds)
        GameAudioMgr::get_Instance()->Play(TapGameState::kWarningSound, false, 1.0f);
    if (s_TapView.countdown != nullptr)
        s_TapView.countdown(secondsLeft);
    current = Runtime::New<NuvraEngine::WaitForSeconds>(1.0f);
    return true;
}

void TapCountdownRoutine::RegisterClass(Runtime::ClassBuilder<TapCountdownRoutine>& builder)
{
    builder.Field("game", &TapCountdownRoutine::game);
    builder.Field("secondsLeft", &TapCountdownRoutine::secondsLeft);
    builder.Field("step", &TapCountdownRoutine::step);
    builder.Field("current", &TapCountdownRoutine::current);
}

bool TapAutoRoutine::MoveNext()
{
    current = nullptr;
    if (!game->IsRunning())
        return false;
    // Taps on the first call, then every half second. If this tap finishes the game, one more wait
    // is handed out and the next call ends the routine.
    game->Step();
    current = Runtime::New<NuvraEngine::WaitForSeconds>(TapGameState::kAutoTapSeconds);
    return true;
}

void TapAutoRoutine::RegisterClass(Runtime::ClassBuilder<TapAutoRoutine>& builder)
{
    builder.Field("game", &TapAutoRoutine::game);
    builder.Field("current", &TapAutoRoutine::current);
}

bool TapEffectRoutine::MoveNext()
{
    current = nullptr;
    if (step == 0)
    {
        step = 1;
        if (s_TapView.effect != nullptr)
            s_TapView.effect(game->GetOutcome());
        current = Runtime::New<NuvraEngine::WaitForSeconds>(TapGameState::kEffectSeconds);
        return true;
    }
    if (step == 1)
    {
        // Back to 0 so that taps add 1 again and Step may draw anew; this happens even if the game
        // ended during the wait.
        game->SetOutcome(0);
        if (s_TapView.effect != nullptr)
            s_TapView.effect(0);
    }
    step = -1;
    return false;
}

void TapEffectRoutine::RegisterClass(Runtime::ClassBuilder<TapEffectRoutine>& builder)
{
    builder.Field("game", &TapEffectRoutine::game);
    builder.Field("step", &TapEffectRoutine::step);
    builder.Field("current", &TapEffectRoutine::current);
}

void RegisterTapEventClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterGenericClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<TapGoal>(game, "", "TapGoal");
    Runtime::RegisterClass<TapGameState, System::Object>(game, "", "TapGameState");
    Runtime::RegisterClass<TapEventMgr, System::Object>(game, "", "TapEventMgr");
    Runtime::RegisterClass<TapCountdownRoutine, System::Object>(game, "", "TapCountdownRoutine");
    Runtime::RegisterClass<TapAutoRoutine, System::Object>(game, "", "TapAutoRoutine");
    Runtime::RegisterClass<TapEffectRoutine, System::Object>(game, "", "TapEffectRoutine");
}
