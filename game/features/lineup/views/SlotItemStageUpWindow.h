// SlotItemStageUpWindow: the class of window 31, raising a slot item's stage with a second copy.
// Shown, it lists the player's slot items (LineupMgr's item candidates of kind 151, less the
// items held by the two item slots, sorted; none: back to the main screen with tip 69980) one
// a line (SlotItemStageUpLine), makes the first the target, clears the material and asks for the
// price of paid action 106. A line shows its item's level, stage, frame, icon and grade colour
// and marks the item the current lineup wears (69858) or the chosen material (69859); a click on
// another line makes its item the target (the material cleared). The target's line fills the
// detail panel: name, level, stage, experience (the maximum literal from the last level on, the
// bar empty), the item's text and one row per attribute of its item group (unlocked up to the
// item's stage), "all unlocked" (69869) once every attribute is.
// The material button asks both item slots (4/52 {slot number, 1}) with the target's copies as
// candidates less the target itself and the current lineup's item; each reply (4/52 of mode 1
// while the window is visible) takes its slot's item out, and the reply that completes the
// query opens the picker (window 29, {0, 2}), or, with no candidate left, shows tip 69878 and
// rebuilds the list. Replies while no query waits, and a row outside the player's item rows,
// are ignored with one warning each, so a stray reply neither ends nor blocks the next query (a
// show ends the query of an earlier one). A
// chosen material shows its look and the success chance (by the material's and the target's
// stages) and enables the confirm button, which performs action 106 with {target row, material
// row}; the stage-up reply 4/53 names the item in its tip (1: 28065 with the new stage, 2:
// 28066), clears the material and rebuilds the list. Widgets are found by name after load (a
// missing one stays null and is skipped). Main thread.
// Block 7 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"
#include "game/ui/WindowBase.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class LoopScrollList;
struct ItemAttribute;
struct LineupItemCandidate;

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Button;
class Graphic;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

// One attribute row of the detail panel: "Label", "State" and "Value" texts under "Attribute1".."Attribute4".
struct StageUpAttributeRow
{
    NuvraEngine::UI::Text* label = nullptr;
    NuvraEngine::UI::Text* state = nullptr;
    NuvraEngine::UI::Text* value = nullptr;
};

// The widgets of one list line, gathered once from the line's children: "Icon", "Stage",
// "Level", "Frame", "Tint1".."Tint2", the "Select" button and the "Marker" object with its
// "Label" text.
class SlotItemStageUpLine final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr int32_t kTintCount = 2;

    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    void Gather();

    bool gathered = false;
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Text* stageText = nullptr;
    NuvraEngine::UI::Text* levelText = nullptr;
    NuvraEngine::UI::Image* frame = nullptr;
    NuvraEngine::UI::Graphic* tints[kTintCount] = {};
    NuvraEngine::UI::Button* selectButton = nullptr;
    NuvraEngine::GameObject* marker = nullptr;
    NuvraEngine::UI::Text* markerText = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<SlotItemStageUpLine>& builder);
};

// The line adapter of window 31's list.
using Window31Line = SlotItemStageUpLine;

class SlotItemStageUpWindow final : public WindowBase
{
public:
    // The click of a line: a copy of its entry's item row and the window, which makes it the target.
    class ItemClick final : public System::Object
    {
    public:
        SlotItemStageUpWindow* window = nullptr;
        uint16_t row = 0;
        void Invoke();

        static void RegisterClass(Runtime::ClassBuilder<ItemClick>& builder);
    };

    static constexpr int32_t kWindowId = 31;
    static constexpr int32_t kPickWindow = 29;
    static constexpr int32_t kPickMode = 2;
    static constexpr int32_t kStageUpAction = 106;
    static constexpr uint16_t kNoMaterial = 0xFFFF;
    static constexpr uint16_t kNoSlotItem = 255;
    static constexpr int32_t kSlotCount = 2;
    static constexpr uint8_t kGroup = 4;
    static constexpr uint8_t kSlotQuerySubtype = 52;
    static constexpr uint8_t kLastLevel = 4;
    static constexpr int32_t kChanceStages = 3;
    static constexpr int32_t kRowCount = 4;
    static constexpr uint8_t kPercentKinds = 29;

    static constexpr uint32_t kNoItemsText = 69980;
    static constexpr uint32_t kNoCandidateText = 69878;
    static constexpr uint32_t kNoMaterialNameText = 20271;
    static constexpr uint32_t kEquippedMarkText = 69858;
    static constexpr uint32_t kMaterialMarkText = 69859;
    static constexpr uint32_t kRowLabelText = 69861;
    static constexpr uint32_t kUnlockedText = 69867;
    static constexpr uint32_t kLockedText = 69868;
    static constexpr uint32_t kAllUnlockedText = 69869;
    static constexpr uint32_t kPartTextBase = 69800;
    static constexpr uint32_t kStageUpText = 28065;
    static constexpr uint32_t kStageUpFailedText = 28066;
    static constexpr int32_t kMessageStyle = 7;

    static constexpr const char* kName = "UI031SlotItemStageUp";
    static constexpr const char* kTargetNameName = "TargetName";
    static constexpr const char* kTargetLevelName = "TargetLevel";
    static constexpr const char* kTargetStageName = "TargetStage";
    static constexpr const char* kTargetNextName = "TargetNext";
    static constexpr const char* kTargetExpName = "TargetExp";
    static constexpr const char* kTargetIconName = "TargetIcon";
    static constexpr const char* kTargetFrameName = "TargetFrame";
    static constexpr const char* kTargetStageTintName = "TargetStageTint";
    static constexpr const char* kTargetExpBarName = "TargetExpBar";
    static constexpr const char* kMaterialNameName = "MaterialName";
    static constexpr const char* kChanceName = "Chance";
    static constexpr const char* kCostName = "Cost";
    static constexpr const char* kAllUnlockedName = "AllUnlocked";
    static constexpr const char* kConfirmName = "Confirm";
    static constexpr const char* kMaterialStageName = "MaterialStage";
    static constexpr const char* kMaterialLevelName = "MaterialLevel";
    static constexpr const char* kMaterialTintName = "MaterialTint";
    static constexpr const char* kMaterialPanelName = "MaterialPanel";
    static constexpr const char* kMaterialIconName = "MaterialIcon";
    static constexpr const char* kMaterialFrameName = "MaterialFrame";
    static constexpr const char* kAttributeHintName = "AttributeHint";
    static constexpr const char* kAttributeRowName = "Attribute";
    static constexpr const char* kMaterialButtonName = "MaterialButton";
    static constexpr const char* kCloseName = "Close";
    static constexpr const char* kListName = "List";

    // The fixed literals and cached sprites.
    static constexpr const char* kNoMaterialChance = "--";
    static constexpr const char* kChanceSuffix = "%";
    static constexpr const char* kLevelPrefix = "Lv.";
    static constexpr const char* kMaxLiteral = "MAX";
    static constexpr const char* kExpSeparator = "/";
    static constexpr const char* kValuePrefix = " +";
    static constexpr const char* kPercentSuffix = "%";
    static constexpr const char* kEmptyMaterialSprite = "slot_item_empty";
    static constexpr const char* kConfirmOnSprite = "button_on";
    static constexpr const char* kConfirmOffSprite = "button_off";
    static constexpr float kMaterialIconSize = 64.0f;
    static constexpr float kEmptyIconSize = 48.0f;

    SlotItemStageUpWindow();

    System::String* GetWindowName() override;
    void InitWidgets() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void OnVisible(bool visible) override;

    void Refresh();
    // The list line of the index (a zero entry past the list); the target's line fills the detail.
    void FillListItem(int32_t index, SlotItemStageUpLine* line);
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
    // The maximum experience of an item at level - 1 (1 to 5) and quality (1 to 4), from the game's
    // table (GameConst::GridTable); 0 outside it.
    static uint16_t GetMaxExp(int32_t level, int32_t quality);
    // Text 69800 + part.
    static System::String* GetPartText(int32_t part);
    // The quality (the item row's grade) of an item id.
    static uint8_t GetItemQuality(uint16_t itemId);
    // The attribute's value at the level and at the next one: base + level x growth; kinds of 29
    // and above in tenths, rounded down (the current value in single precision).
    static void AttributeValues(const ItemAttribute& attribute, int32_t level, int32_t& current, int32_t& next);
    // The success chance in percent of a material stage on a target stage; 0 outside the table.
    int32_t GetChance(int32_t materialStage, int32_t targetStage) const;

    uint16_t GetTargetRow() const { return targetRow; }
    uint16_t GetMaterialRow() const { return materialRow; }
    uint8_t GetReplyCount() const { return replyCount; }
    bool IsAwaitingReplies() const { return awaitingReplies; }
    NuvraEngine::UI::Text* GetCostText() const { return costText; }
    NuvraEngine::UI::Text* GetChanceText() const { return chanceText; }
    NuvraEngine::UI::Button* GetConfirmButton() const { return confirmButton; }
    NuvraEngine::GameObject* GetMaterialPanel() const { return materialPanel; }
    LoopScrollList* GetList() const { return list; }

    static void RegisterClass(Runtime::ClassBuilder<SlotItemStageUpWindow>& builder);

private:
    void ShowEntryCount();
    void FillDetail(const LineupItemCandidate& entry);
    void FillAttributeRows(uint16_t itemId, int32_t level, int32_t stage);
    void SetConfirmEnabled(bool enabled);

    NuvraEngine::UI::Text* targetNameText = nullptr;
    NuvraEngine::UI::Text* targetLevelText = nullptr;
    NuvraEngine::UI::Text* targetStageText = nullptr;
    NuvraEngine::UI::Text* targetNextText = nullptr;
    NuvraEngine::UI::Text* targetExpText = nullptr;
    NuvraEngine::UI::Image* targetIcon = nullptr;
    NuvraEngine::UI::Image* targetFrame = nullptr;
    NuvraEngine::UI::Graphic* targetStageTint = nullptr;
    NuvraEngine::UI::Image* targetExpBar = nullptr;
    NuvraEngine::UI::Text* materialNameText = nullptr;
    NuvraEngine::UI::Text* chanceText = nullptr;
    NuvraEngine::UI::Text* costText = nullptr;
    NuvraEngine::UI::Text* allUnlockedText = nullptr;
    NuvraEngine::UI::Button* confirmButton = nullptr;
    NuvraEngine::UI::Text* materialStageText = nullptr;
    NuvraEngine::UI::Text* materialLevelText = nullptr;
    NuvraEngine::UI::Graphic* materialTints[SlotItemStageUpLine::kTintCount] = {};
    NuvraEngine::GameObject* materialPanel = nullptr;
    NuvraEngine::UI::Image* materialIcon = nullptr;
    NuvraEngine::UI::Image* materialFrame = nullptr;
    NuvraEngine::GameObject* attributeHint = nullptr;
    StageUpAttributeRow attributeRows[kRowCount] = {};
    LoopScrollList* list = nullptr;
    uint16_t targetRow = 0;
    uint16_t materialRow = kNoMaterial;
    uint8_t replyCount = 0;
    bool awaitingReplies = false;
    bool listNeedsInit = true;
    int32_t chanceTable[kChanceStages][kChanceStages] = {};
};

// Registers the window's classes (with the item group table's) in the game's assembly; later
// calls do nothing.
void RegisterSlotItemStageUpClasses();
