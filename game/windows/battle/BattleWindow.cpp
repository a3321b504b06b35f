/*
 * Shows the round number and runs the speed button. A press reads the current time factor, picks
 * the next kind from it and passes that to SetSpeed, which updates the turn controller, the unit
 * animators and the label. The window keeps no speed of its own.
 */
#include "game/windows/battle/BattleWindow.h"

#include "engine/ui/Text.h"
#include "game/framework/TextUtil.h"
#include "game/windows/battle/BattleTurnMgr.h"
#include "game/windows/battle/rules/BattleMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <string>

void BattleWindow::SetControls(NuvraEngine::UI::Text* round, NuvraEngine::UI::Text* speed)
{
    roundText = round;
    speedLabel = speed;
}

void BattleWindow::SetRoundText(int32_t round)
{
    if (NuvraEngine::Object::op_Implicit(roundText))
        roundText->set_text(System::String::NewUtf8(std::to_string(round).c_str()));
}

float BattleWindow::SpeedInterval(int32_t kind)
{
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
    // Exact comparison works because SetSpeed stores the very constants SpeedInterval returns; a
    // value that is merely close falls through to kind 1.
    if (interval == 0.8f)
        return 2;
    if (interval != 0.66f)
        return 1;
    return 3;
}

void BattleWindow::SetSpeed(int32_t kind)
{
    const float interval = SpeedInterval(kind);
    // 0 marks an unknown kind. Leaving here also keeps 0 out of the time factor, which
    // GetAnimatorSpeed divides by.
    if (interval == 0.0f)
        return;
    if (BattleTurnMgr::HasInstance())
        BattleTurnMgr::get_Instance()->SetTimeFactor(interval);
    if (BattleMgr::HasInstance())
        BattleMgr::get_Instance()->ApplyAnimatorSpeed();
    if (NuvraEngine::Object::op_Implicit(speedLabel))
    {
        auto* args = System::ArrayOf<System::Object*>::New(1);
        (*args)[0] = Runtime::Box<int32_t>(kind);
        speedLabel->set_text(TextUtil::GetText(kSpeedText, args));
    }
}

void BattleWindow::OnSpeedButton()
{
    // Without a turn controller the factor reads as 0.8, so every press then chooses kind 2.
    SetSpeed(NextSpeedKind(BattleTurnMgr::CurrentTimeFactor()));
}

void BattleWindow::RegisterClass(Runtime::ClassBuilder<BattleWindow>& builder)
{
    builder.Field("roundText", &BattleWindow::roundText);
    builder.Field("speedLabel", &BattleWindow::speedLabel);
    builder.Method<&BattleWindow::OnSpeedButton>("OnSpeedButton");
}
