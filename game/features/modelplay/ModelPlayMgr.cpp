/*
 * Links the tap game to its window: input is passed on to the game, and what the game reports
 * comes back through installed callbacks as change events on one shared channel. The state record
 * is created on demand when an option or a result has to be stored. InstallView must run before
 * the game's countdown, outcomes and steps can reach the listeners.
 */
#include "game/features/modelplay/ModelPlayMgr.h"

#include "game/features/modelplay/ModelPreview.h"
#include "game/features/tapgame/TapEventMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"

namespace
{
void Tell(ModelPlayStep step, int32_t value = 0)
{
    ModelPlayChange change;
    change.step = step;
    change.value = value;
    ModelPlayMgr::Changes().Fire(change);
}

void ShowSecondsLeft(int32_t seconds)
{
    Tell(ModelPlayStep::Countdown, seconds);
}

void ShowOutcome(int32_t outcome)
{
    Tell(ModelPlayStep::Stage, outcome);
}

void ShowStep(int32_t outcome, uint8_t counter)
{
    // Without a listener the step is dropped before the maximum is looked up.
    if (ModelPlayMgr::Changes().GetListenerCount() == 0)
        return;
    ModelPlayChange change;
    change.step = ModelPlayStep::Step;
    change.value = ModelPlayMgr::ActionOfOutcome(outcome);
    change.taps = counter;
    // Integer division: a maximum of 21 shows progress from 10 taps on.
    change.showProgress = counter >= ModelPlayMgr::get_Instance()->GetMaxTaps() / 2;
    ModelPlayMgr::Changes().Fire(change);
}
} // namespace

void ModelPlayMgr::SetOption(bool on)
{
    if (state == nullptr)
        state = Runtime::New<ModelPlayState>();
    state->optionFlag = on;
}

HubChannel<ModelPlayChange>& ModelPlayMgr::Changes()
{
    static HubChannel<ModelPlayChange> s_Changes;
    return s_Changes;
}

void ModelPlayMgr::Refresh()
{
    if (state == nullptr)
        return;
    Tell(ModelPlayStep::Refresh);
}

int32_t ModelPlayMgr::GetMaxTaps() const
{
    return TapEventMgr::get_Instance()->GetGoalScore();
}

uint16_t ModelPlayMgr::GetLastThresholdValue() const
{
    return TapEventMgr::get_Instance()->GetGoalValue();
}

void ModelPlayMgr::StartPlay()
{
    TapGameState* game = TapEventMgr::get_Instance()->GetGame();
    // The option is handed over before Start; SetOption only stores it, so a later change counts
    // from the next StartPlay.
    game->SetAutoPlay(IsOptionOn());
    game->Start();
}

void ModelPlayMgr::OnTap()
{
    TapEventMgr::get_Instance()->GetGame()->Step();
}

void ModelPlayMgr::OnResult(uint8_t value)
{
    if (state == nullptr)
        state = Runtime::New<ModelPlayState>();
    // Stored before the event fires, so a listener that calls GetResult reads the new value.
    state->result = value;
    Tell(ModelPlayStep::Result, value);
}

void ModelPlayMgr::OnActivityResult(bool claim, uint16_t value, uint8_t extra)
{
    if (value != kEntryId)
        return;
    // A claim with extra 3 stores and announces result 3; a use only reports that the start was
    // answered.
    if (claim)
    {
        get_Instance()->OnResult(extra);
        return;
    }
    Tell(ModelPlayStep::StartAnswered);
}

void ModelPlayMgr::InstallView()
{
    // The first two callbacks have the same signature, so their order alone keeps seconds and
    // outcomes apart.
    TapEventMgr::SetView({&ShowSecondsLeft, &ShowOutcome, &ShowStep});
}

int32_t ModelPlayMgr::ActionOfOutcome(int32_t outcome)
{
    switch (outcome)
    {
    case 0:
        return 1;
    case 3:
        return 2;
    case 1:
        return 3;
    // Outcome 2 lands here, as does any unknown outcome, so the action stays within 1 to 4.
    default:
        return 4;
    }
}

void ModelPlayState::RegisterClass(Runtime::ClassBuilder<ModelPlayState>& builder)
{
    builder.Field("optionFlag", &ModelPlayState::optionFlag);
    builder.Field("result", &ModelPlayState::result);
    builder.Field("firstCount", &ModelPlayState::firstCount);
    builder.Field("secondCount", &ModelPlayState::secondCount);
    builder.Field("ruleLines", &ModelPlayState::ruleLines);
    builder.Field("rewardShown", &ModelPlayState::rewardShown);
}

void ModelPlayMgr::RegisterClass(Runtime::ClassBuilder<ModelPlayMgr>& builder)
{
    builder.Field("state", &ModelPlayMgr::state);
}
