// MaterialSlots: the looks of window 22's four material slots (MaterialSlotWidgets) that its title
// and star pages share. A unit slot asks for another unit of the shown unit's type: its tap calls
// the tab's OnMaterialSlotClick with the slot (through a MaterialChooseClosure), the type's name
// in its grade's colour, the frame of grade + 1 and the type's icon at 65 points, white once a unit
// is chosen, else grey with the add marker. An item slot shows the item's name in its grade's
// colour, its icon at 70 points, the frame of its grade and "held/needed" (red while short). An
// empty slot shows the sprites given and no texts. A missing widget is passed over. Main thread.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

class UnitUpgradeTab;
struct MaterialSlotWidgets;

namespace NuvraEngine
{
class Sprite;
namespace UI
{
class Button;
}
} // namespace NuvraEngine

// A material slot's tap: the slot for the tab.
class MaterialChooseClosure final : public System::Object
{
public:
    int32_t slot = 0;
    UnitUpgradeTab* tab = nullptr;

    void Run();
    static void RegisterClass(Runtime::ClassBuilder<MaterialChooseClosure>& builder);
};

// An item slot's tap: the item's tip.
class MaterialInfoClosure final : public System::Object
{
public:
    uint16_t itemId = 0;

    void Run();
    static void RegisterClass(Runtime::ClassBuilder<MaterialInfoClosure>& builder);
};

namespace MaterialSlots
{
constexpr uint8_t kShortRed[3] = {225, 75, 75};
constexpr uint8_t kEnoughWhite[3] = {245, 245, 245};
constexpr uint8_t kUnchosenGrey = 153;
constexpr float kUnitIconSize = 65.0f;
constexpr float kItemIconSize = 70.0f;
constexpr const char* kCountSeparator = "/";

// The button on the slot's icon (null when there is none).
NuvraEngine::UI::Button* ButtonOf(const MaterialSlotWidgets& slot);
// No tap, the candidate hidden and the chosen marker off.
void Reset(const MaterialSlotWidgets& slot);
void ShowUnit(const MaterialSlotWidgets& slot, UnitUpgradeTab* tab, int32_t index, uint16_t typeId, bool chosen);
// True when at least `needed` are held.
bool ShowItem(const MaterialSlotWidgets& slot, uint16_t itemId, uint8_t needed);
// The slot's tap shows the item's tip (through a MaterialInfoClosure).
void BindItemInfo(const MaterialSlotWidgets& slot, uint16_t itemId);
void ShowEmpty(const MaterialSlotWidgets& slot, NuvraEngine::Sprite* icon, NuvraEngine::Sprite* frame, float size);
} // namespace MaterialSlots

void RegisterMaterialSlotClasses(Runtime::Image* game);
