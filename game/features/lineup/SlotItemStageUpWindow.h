// SlotItemStageUpWindow: the class of window 31, raising a slot item's stage with a second copy,
// as far as its flow goes without the item group records: shown, it lists the player's slot
// items (LineupMgr's item candidates of kind 151, less the items held by the two item slots,
// sorted; none: back to the main screen with tip 69980), makes the first the target, clears the
// material and asks for the price of paid action 106. The material button asks both item slots
// (4/52 {slot number, 1}) with the target's copies as candidates less the target itself; each
// reply (4/52 of mode 1 while the window is visible) takes its slot's item out, and after the
// second one the picker (window 29, {0, 2}) opens, or, with no candidate left, tip 69878 and the
// list is rebuilt. A chosen material enables the confirm button, which performs action 106 with
// {target row, material row}; the stage-up reply 4/53 clears the material and rebuilds the
// list. Widgets are found by name after load (a missing one stays null and is skipped); the
// list's lines, the detail panel, the material's look and the result tips wait for the item
// group records. Main thread.
// Block 7 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

class LoopScrollList;

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Button;
class Text;
} // namespace UI
} // namespace NuvraEngine

class SlotItemStageUpWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 31;
    static constexpr int32_t kPickWindow = 29;
    static constexpr int32_t kPickMode = 2;
    static constexpr int32_t kStageUpAction = 106;
    static constexpr uint16_t kNoMaterial = 0xFFFF;
    static constexpr uint16_t kNoSlotItem = 255;
    static constexpr int32_t kSlotCount = 2;
    static constexpr uint8_t kGroup = 4;
    static constexpr uint8_t kSlotQuerySubtype = 52;

    static constexpr uint32_t kNoItemsText = 69980;
    static constexpr uint32_t kNoCandidateText = 69878;
    static constexpr uint32_t kNoMaterialNameText = 20271;
    static constexpr int32_t kMessageStyle = 7;

    static constexpr const char* kName = "UI031SlotItemStageUp";
    static constexpr const char* kMaterialNameName = "MaterialName";
    static constexpr const char* kChanceName = "Chance";
    static constexpr const char* kCostName = "Cost";
    static constexpr const char* kConfirmName = "Confirm";
    static constexpr const char* kMaterialPanelName = "MaterialPanel";
    static constexpr const char* kMaterialButtonName = "MaterialButton";
    static constexpr const char* kCloseName = "Close";
    static constexpr const char* kListName = "List";
    static constexpr const char* kNoMaterialChance = "--";

    SlotItemStageUpWindow() {}

    System::String* GetWindowName() override;
    void InitWidgets() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void OnVisible(bool visible) override;

    void Refresh();
    void SelectTarget(uint16_t row);
    void ClearMaterial();
    void RequestMaterialCandidates();
    void OnSlotQueryReply(uint16_t row);
    void SetMaterial(uint16_t row);
    // Nothing without a chosen material (the button is disabled then).
    void Confirm();
    void OnStageUpResult(uint8_t result);
    void OnCostKnown(bool ok, System::ArrayOf<int32_t>* ids);
    void Close();

    // The candidates rebuilt without the slots' items; then their keys and order.
    static void RebuildCandidates();
    static void RefreshEntryList();

    uint16_t GetTargetRow() const { return targetRow; }
    uint16_t GetMaterialRow() const { return materialRow; }
    uint8_t GetReplyCount() const { return replyCount; }
    NuvraEngine::UI::Text* GetCostText() const { return costText; }
    NuvraEngine::UI::Text* GetChanceText() const { return chanceText; }
    NuvraEngine::UI::Button* GetConfirmButton() const { return confirmButton; }
    NuvraEngine::GameObject* GetMaterialPanel() const { return materialPanel; }
    LoopScrollList* GetList() const { return list; }

    static void RegisterClass(Runtime::ClassBuilder<SlotItemStageUpWindow>& builder);

private:
    void ShowEntryCount();

    NuvraEngine::UI::Text* materialNameText = nullptr;
    NuvraEngine::UI::Text* chanceText = nullptr;
    NuvraEngine::UI::Text* costText = nullptr;
    NuvraEngine::UI::Button* confirmButton = nullptr;
    NuvraEngine::GameObject* materialPanel = nullptr;
    LoopScrollList* list = nullptr;
    uint16_t targetRow = 0;
    uint16_t materialRow = kNoMaterial;
    uint8_t replyCount = 0;
    bool listNeedsInit = true;
};

// Registers the window's classes in the game's assembly; later calls do nothing.
void RegisterSlotItemStageUpClasses();
