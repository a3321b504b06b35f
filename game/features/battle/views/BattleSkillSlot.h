// BattleSkillSlot: one of the battle screen's six skill-bar slots (its root, frame, category
// icon, name, button and the state it was filled with: 0 not ready, 1 usable, 3 locked, others
// from the battle's usability test). BattleSkillSlotTap: what a bound slot button hands to the
// window when tapped (the skill entry, the acting unit's slot, the slot's state and index, the
// button and the window). Main thread.
#pragma once

#include "game/data/records/BattleUnitState.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class BattleWindow;

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

class BattleSkillSlot final : public System::Object
{
public:
    BattleSkillSlot() {}

    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::Image* frame = nullptr;
    NuvraEngine::UI::Image* categoryIcon = nullptr;
    NuvraEngine::UI::Text* name = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    int32_t state = 0;

    static void RegisterClass(Runtime::ClassBuilder<BattleSkillSlot>& builder);
};

class BattleSkillSlotTap final : public System::Object
{
public:
    BattleSkillSlotTap() {}

    BattleEffectEntry entry{};
    int32_t unitPosition = 0;
    int32_t state = 0;
    int32_t slotIndex = 0;
    NuvraEngine::UI::Button* button = nullptr;
    BattleWindow* window = nullptr;

    // The button's listener: the window's tap handler with this context.
    void OnClick();

    static void RegisterClass(Runtime::ClassBuilder<BattleSkillSlotTap>& builder);
};

// Registers the skill bar's classes (RegisterBattleWindowClasses calls it).
void RegisterBattleSkillBarClasses();
