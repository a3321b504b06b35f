// ItemAdvanceWindow: window 133, which advances one held item (EntryDetailMgr's entry) in the mode
// it is opened with: mode 1 raises its refinement by one (0 to 7) for a second free copy of the
// item the player picks (the material, an item index; -1 none) and the price of the refinement's
// paid action; mode 0 turns an item at refinement 7 into the product of the one recipe whose
// first material it is, for the recipe's other materials and its surcharge. The price is paid in
// resource 3. A press of the advance button sends the request (mode 1 the paid action with the
// material as payload, mode 0 the make request 3/26) and keeps the window busy until the
// confirmation's effect ends; the window installs itself as EntryDetailMgr's view, so a
// successful refinement or a make result plays that effect. In mode 0 the target slot's press
// shows the tip of the product the item becomes, with the item's row (its level kept) and its
// first two base values carried over from the item's ranges to the product's (min' + (max' -
// min') * (value - min) / (max - min); a range narrower than 1 keeps the value); mode 1's press
// shows nothing (the item records carry no refinement level to raise). The effect belongs to the scene,
// whose player is installed at start; without one the effect ends at once. Missing widgets are
// skipped. Main thread. Block 2 of the game's features.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/ui/WindowBase.h"

#include <cstdint>

class ItemCellView;
class TableEntryRecord;

namespace NuvraEngine
{
class GameObject;
class Transform;
namespace UI
{
class Button;
class Text;
} // namespace UI
} // namespace NuvraEngine

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System

class ItemAdvanceWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 133;
    static constexpr int32_t kRefineMode = 1;
    static constexpr int32_t kEvolveMode = 0;
    static constexpr uint8_t kTopLevel = 7;
    static constexpr uint8_t kCostResource = 3;
    static constexpr int32_t kMaterialRows = 4;
    static constexpr int32_t kStatLines = 5;
    static constexpr uint32_t kRefineTitle = 21586;
    static constexpr uint32_t kRefineText = 21589;
    static constexpr uint32_t kEvolveTitle = 21587;
    static constexpr uint32_t kEvolveText = 21588;
    static constexpr uint32_t kEvolvedText = 21592;
    static constexpr uint32_t kAmountText = 20146;
    static constexpr int32_t kRefineEffect = 62;
    static constexpr int32_t kEvolveEffect = 61;
    static constexpr char kButtonOn[] = "advance_button_on";
    static constexpr char kButtonOff[] = "advance_button_off";
    static constexpr char kTopCostText[] = "-";

    // The scene's effect player: plays the effect under the transform and reports its end once
    // (stopped: it was stopped before it ended); answers a handle for the stopper (0 none).
    using EffectDone = void (*)(bool stopped);
    using EffectPlayer = int32_t (*)(int32_t effect, NuvraEngine::Transform* at, EffectDone done);
    using EffectStopper = void (*)(int32_t handle);
    static void SetEffectPlayer(EffectPlayer player, EffectStopper stopper);

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;

    void OnAdvanceButton();
    void OnMaterialButton();
    void OnCloseButton();
    void OnTargetButton();
    // Mode 0: the product as the item would become it (null without an entry or a product, and
    // in mode 1).
    TableEntryRecord* BuildTargetPreview() const;
    // A base value carried from the range [min, max] to [minTo, maxTo].
    static int32_t MapBaseValue(int32_t value, int32_t min, int32_t max, int32_t minTo, int32_t maxTo);
    // The material picked (an item index of the player); a negative row only clears it.
    void SetMaterial(int32_t row);
    void PlayAdvanceEffect();
    void OnEffectDone(bool stopped);
    // The player's handle of the running effect (0 none).
    int32_t GetEffectHandle() const { return effect; }
    void OnCostReply(bool ok, System::ArrayOf<int32_t>* ids);

    int32_t GetMode() const { return mode; }
    bool CanAdvance() const { return canAdvance; }
    int32_t GetMaterial() const { return material; }
    int32_t GetCost() const { return cost; }
    bool IsBusy() const { return busy; }
    // The refinement level of the entry (0 without one).
    static uint8_t EntryLevel();

    // Window 133 when one of this class is registered.
    static ItemAdvanceWindow* Find();

    static void RegisterClass(Runtime::ClassBuilder<ItemAdvanceWindow>& builder);

    // The prefab's widgets.
    NuvraEngine::UI::Text* titleText = nullptr;
    NuvraEngine::UI::Text* secondText = nullptr;
    ItemCellView* itemSlot = nullptr;
    ItemCellView* targetSlot = nullptr;
    NuvraEngine::GameObject* placement = nullptr;
    NuvraEngine::UI::Text* costText = nullptr;
    NuvraEngine::UI::Button* advanceButton = nullptr;
    NuvraEngine::GameObject* evolveObject = nullptr;
    NuvraEngine::GameObject* refineObject = nullptr;
    NuvraEngine::GameObject* levelHint = nullptr;
    System::ArrayOf<ItemCellView*>* materialRows = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* materialCounts = nullptr;
    // Three columns of five: names, values, gains at the next level.
    System::ArrayOf<NuvraEngine::UI::Text*>* statTexts = nullptr;
    ItemCellView* materialSlot = nullptr;
    NuvraEngine::GameObject* materialPlaceholder = nullptr;
    NuvraEngine::GameObject* nextLevelA = nullptr;
    NuvraEngine::GameObject* nextLevelB = nullptr;
    NuvraEngine::GameObject* topLevelObject = nullptr;

private:
    void ShowRefine();
    void ShowEvolve();
    void FillItemSlot();
    void ShowNextLevel();
    void FillStatColumns();
    void FillMaterialRows();
    void RequestCost();
    void ShowButtonLook();
    void StopEffect();

    int32_t mode = 0;
    int32_t effect = 0;
    bool canAdvance = true;
    int32_t material = -1;
    int32_t cost = 0;
    bool busy = false;
};

// Registers window 133's class and installs it as the entry detail manager's view; later calls
// do nothing.
void RegisterItemAdvanceWindowClasses();
