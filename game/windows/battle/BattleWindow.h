// BattleWindow: window 11, the battle screen, which the battle manager looks for under id 11
// (BattleMgr::GetBattleWindow). Built so far: the round counter and the speed button.
// - Speed kinds 1, 2 and 3 are the step intervals 0.8, 0.66 and 0.5 (the turn controller's time
//   factor); SetSpeed stores the interval, lets the battle manager apply it to the units'
//   animators and writes the speed label (text 20555 with the kind); other kinds change nothing.
// - The speed button goes 0.8 -> 0.66 -> 0.5 -> 0.8; any other stored interval restarts at kind 1.
// - The unit detail panel: SelectUnit shows the battle manager's unit of the serial (an unknown
//   one changes nothing) with its health bar at the unit's ratio, coloured green from 0.5,
//   yellow from 0.3, red below, the name tint red for side 1 and green for side 0, and the health
//   text: the name followed by text 20980 with the percent (the ratio x 100 truncated, at most
//   100). AnimateUnitHealth tweens the bar of the selected unit over time factor x 0.8 s and then
//   colours it and writes the text.
// Its markers, popups, skill bar and the panel's status pips come with the rest of the battle
// screen. Main thread.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Graphic;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine
namespace System
{
class String;
}

class BattleWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 11;
    static constexpr uint32_t kSpeedText = 20555;
    static constexpr uint32_t kHealthText = 20980;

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

    // The detail panel's root, health text, health bar and name tint.
    void SetDetailParts(NuvraEngine::GameObject* root, NuvraEngine::UI::Text* health, NuvraEngine::UI::Image* bar,
                        NuvraEngine::UI::Graphic* tint);
    int32_t GetSelectedUnitId() const { return selectedUnitId; }
    void SelectUnit(int32_t id);
    void DeselectUnit();
    void AnimateUnitHealth(int32_t id, System::String* name, float ratio);
    void ColourHealthBar();
    void SetHealthText(System::String* name, float ratio);
    static int32_t HealthPercent(float ratio);

    static void RegisterClass(Runtime::ClassBuilder<BattleWindow>& builder);

private:
    NuvraEngine::UI::Text* roundText = nullptr;
    NuvraEngine::UI::Text* speedLabel = nullptr;
    int32_t selectedUnitId = 0;
    NuvraEngine::GameObject* detailRoot = nullptr;
    NuvraEngine::UI::Text* healthText = nullptr;
    NuvraEngine::UI::Image* healthBar = nullptr;
    NuvraEngine::UI::Graphic* nameTint = nullptr;
};

// Registers the window's helper classes (RegisterBattleClasses calls it).
void RegisterBattleWindowClasses();
