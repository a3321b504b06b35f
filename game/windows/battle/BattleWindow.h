// BattleWindow: window 11, the battle screen, which the battle manager looks for under id 11
// (BattleMgr::GetBattleWindow). Built so far: the round counter and the speed button.
// - Speed kinds 1, 2 and 3 are the step intervals 0.8, 0.66 and 0.5 (the turn controller's time
//   factor); SetSpeed stores the interval, lets the battle manager apply it to the units'
//   animators and writes the speed label (text 20555 with the kind); other kinds change nothing.
// - The speed button goes 0.8 -> 0.66 -> 0.5 -> 0.8; any other stored interval restarts at kind 1.
// Its bars, markers, popups and panels come with the rest of the battle screen. Main thread.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine::UI
{
class Text;
}

class BattleWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 11;
    static constexpr uint32_t kSpeedText = 20555;

    BattleWindow() {}

    // The prefab's round text and speed label.
    void SetControls(NuvraEngine::UI::Text* round, NuvraEngine::UI::Text* speed);
    void SetRoundText(int32_t round);
    // 0 for a kind outside 1..3.
    static float SpeedInterval(int32_t kind);
    // The kind the speed button chooses after the interval.
    static int32_t NextSpeedKind(float interval);
    void SetSpeed(int32_t kind);
    void OnSpeedButton();

    static void RegisterClass(Runtime::ClassBuilder<BattleWindow>& builder);

private:
    NuvraEngine::UI::Text* roundText = nullptr;
    NuvraEngine::UI::Text* speedLabel = nullptr;
};
