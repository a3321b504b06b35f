#include "game/features/modelplay/ModelPlayMgr.h"

#include "game/features/modelplay/ModelPreview.h"
#include "game/features/tapgame/TapEventMgr.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"

namespace
{
void ShowSecondsLeft(int32_t seconds)
{
    if (IModelPlayView* window = ModelPlayMgr::GetWindow())
        window->SetCountdown(seconds);
}

void ShowOutcome(int32_t outcome)
{
    if (IModelPlayView* window = ModelPlayMgr::GetWindow())
        window->ShowStage(outcome);
}

void ShowStep(int32_t outcome, uint8_t counter)
{
    IModelPlayView* window = ModelPlayMgr::GetWindow();
    if (window == nullptr)
        return;
    if (ModelPreview* preview = window->GetPreview())
    {
        switch (ModelPlayMgr::ActionOfOutcome(outcome))
        {
        case 1:
            preview->PlayAction1();
            break;
        case 2:
            preview->PlayAction2();
            break;
        case 3:
            preview->PlayAction3();
            break;
        default:
            preview->PlayAction4();
            break;
        }
    }
    if (counter >= ModelPlayMgr::get_Instance()->GetMaxTaps() / 2)
        window->SetProgress(counter);
}
} // namespace

void ModelPlayMgr::SetOption(bool on)
{
    if (state == nullptr)
        state = Runtime::New<ModelPlayState>();
    state->optionFlag = on;
}

IModelPlayView* ModelPlayMgr::GetWindow()
{
    UIMgr* ui = UIMgr::get_Instance();
    WindowBase* window = NuvraEngine::Object::op_Implicit(ui) ? ui->GetWindow(kWindowId) : nullptr;
    return NuvraEngine::Object::op_Implicit(window) ? dynamic_cast<IModelPlayView*>(window) : nullptr;
}

void ModelPlayMgr::Refresh()
{
    if (state == nullptr)
        return;
    if (IModelPlayView* window = GetWindow())
        window->Refresh();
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
    state->result = value;
    if (IModelPlayView* window = GetWindow())
        window->ShowResult(value);
}

void ModelPlayMgr::OnActivityResult(bool claim, uint16_t value, uint8_t extra)
{
    if (value != kEntryId)
        return;
    if (claim)
    {
        get_Instance()->OnResult(extra);
        return;
    }
    if (IModelPlayView* window = GetWindow())
        window->OnStartAnswered();
}

void ModelPlayMgr::InstallView()
{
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
