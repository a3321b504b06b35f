// SlotItemPickWindow: the class of window 29, the slot item picker. Shown with {list index,
// mode}, it lists LineupMgr's item candidates as it finds them (the caller prepares them) in a
// grid of four per line and shows the entry at the index in its detail panel; the confirm button
// hands the selected entry to the caller of the mode: 0 window 13 (the entry attached to the
// current lineup, 4/8), 1 the slot item training window (window 28: the entry into the current
// item slot, refused with tip 68728 at the last level), 2 the stage-up window (window 31: the
// entry as material). The close button hides the window; in mode 0 window 13 refreshes, in
// mode 2 window 31 lists its items again. An item row's level is its byte after the owner
// byte (0-based; 4 is the last), its stage the first counter and its experience the second.
// The detail panel shows the item group's name and icon, the level, the stage in its grade
// colour, the quality's frame, the experience against the maximum of the level and quality
// (the maximum literal and an empty bar from the last level on) and one line per attribute of
// the group (part and attribute name, value and next level's value; bright up to the item's
// stage, grey after it). The grid's cells (SlotItemPickLine, four to a line) show their icon,
// level, their quality's grade text, colour and frame, the selection and whether the current
// lineup wears the item, and a click selects the cell's entry. Widgets are found by name after
// load (a missing one stays null and is skipped). Main thread.
// Block 7 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"
#include "game/ui/WindowBase.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class LoopScrollList;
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

// One cell of window 29's grid, gathered from a child "Cell1".."Cell4" of a grid line: its
// "Icon" image, "Level" and "Stage" texts, "Tint1".."Tint4" graphics, "Selected" and "Equipped"
// objects, and the Image (its frame) and Button on the cell's own object (the Button added when
// missing). A missing part stays null.
class SlotItemPickCell final : public System::Object
{
public:
    static constexpr int32_t kTintCount = 4;

    // The cell's own click listener in place of every other.
    void BindClick(int32_t value);
    // Window 29 selects the cell's entry.
    void OnClick();

    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::Image* frame = nullptr;
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Text* levelText = nullptr;
    NuvraEngine::UI::Text* stageText = nullptr;
    NuvraEngine::UI::Graphic* tints[kTintCount] = {};
    NuvraEngine::GameObject* selectedMarker = nullptr;
    NuvraEngine::GameObject* equippedMarker = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    int32_t index = -1;

    static void RegisterClass(Runtime::ClassBuilder<SlotItemPickCell>& builder);
};

// The component on each pooled line of window 29's grid: its cells, gathered once, filled by
// the window for the line.
class SlotItemPickLine final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    System::ArrayOf<SlotItemPickCell*>* GetCells();

    static void RegisterClass(Runtime::ClassBuilder<SlotItemPickLine>& builder);

private:
    System::ArrayOf<SlotItemPickCell*>* cells = nullptr;
};

// The line adapter of window 29's grid.
using Window29Line = SlotItemPickLine;

class SlotItemPickWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 29;
    static constexpr int32_t kCellsPerLine = 4;
    static constexpr int32_t kModeEquip = 0;
    static constexpr int32_t kModeTraining = 1;
    static constexpr int32_t kModeMaterial = 2;
    static constexpr uint8_t kLastLevel = 4;
    static constexpr uint32_t kLastLevelText = 68728;
    static constexpr uint32_t kLevelText = 20008;
    static constexpr uint32_t kStageTextBase = 21140;
    static constexpr uint32_t kGradeTextBase = 69986;
    static constexpr uint32_t kExperienceText = 20146;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr uint8_t kPercentKinds = 29;
    // The detail's colours (palette entries): a name and its value up to the stage, else both grey.
    static constexpr int32_t kUnlockedNameColor = 6;
    static constexpr int32_t kUnlockedValueColor = 64;
    static constexpr int32_t kLockedColor = 47;

    static constexpr const char* kName = "UI029SlotItemPick";
    static constexpr const char* kLevelName = "Level";
    static constexpr const char* kStageName = "Stage";
    static constexpr const char* kGridName = "Grid";
    static constexpr const char* kConfirmName = "Confirm";
    static constexpr const char* kCloseName = "Close";
    static constexpr const char* kIconName = "Icon";
    static constexpr const char* kNameName = "Name";
    static constexpr const char* kStageTintName = "StageTint";
    static constexpr const char* kFrameName = "Frame";
    static constexpr const char* kAttributesName = "Attributes";
    static constexpr const char* kExperienceName = "Experience";
    static constexpr const char* kExperienceBarName = "ExperienceBar";
    // The fixed literals of the detail.
    static constexpr const char* kMaxLiteral = "MAX";
    static constexpr const char* kValuePrefix = " +";
    static constexpr const char* kPercentLiteral = "%";
    static constexpr const char* kNextBefore = " (";
    static constexpr const char* kNextAfter = ")";
    static constexpr const char* kNextAfterPercent = "%)";

    SlotItemPickWindow() {}

    // An item row's level, stage and experience as the slot item windows read them.
    static uint8_t ItemLevel(const LineupItemCandidate& entry);
    static uint16_t ItemStage(const LineupItemCandidate& entry);
    static uint16_t ItemExperience(const LineupItemCandidate& entry);
    // As the stage-up window's: the maximum experience of level - 1 and quality; text 69800 + part.
    static uint16_t GetMaxExp(int32_t level, int32_t quality);
    static System::String* GetPartText(int32_t part);
    // The detail's attribute lines of an item group's attributes at the level and stage.
    static System::String* BuildAttributeLines(uint16_t itemId, int32_t level, int32_t stage);

    System::String* GetWindowName() override;
    void InitWidgets() override;
    // args[0] the list index shown, args[1] the mode; fewer arguments read 0.
    void OnShow(System::ArrayOf<int32_t>* args) override;
    // The cell of entry line x 4 + column: hidden past the list.
    void FillCell(int32_t line, int32_t column, SlotItemPickCell* cell);
    void SelectEntry(int32_t index);
    // An index past the list shows a zeroed entry.
    void ShowDetail(int32_t index);
    void Confirm();
    void Close();

    int32_t GetMode() const { return mode; }
    void SetMode(int32_t value) { mode = value; }
    int32_t GetSelectedIndex() const { return selectedIndex; }
    LoopScrollList* GetGrid() const { return grid; }
    NuvraEngine::UI::Text* GetStageText() const { return stageText; }
    NuvraEngine::UI::Text* GetNameText() const { return nameText; }
    NuvraEngine::UI::Text* GetAttributesText() const { return attributesText; }
    NuvraEngine::UI::Text* GetExperienceText() const { return expText; }
    NuvraEngine::UI::Image* GetExperienceBar() const { return expBar; }

    static void RegisterClass(Runtime::ClassBuilder<SlotItemPickWindow>& builder);

private:
    int32_t mode = kModeEquip;
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Text* levelText = nullptr;
    NuvraEngine::UI::Text* stageText = nullptr;
    NuvraEngine::UI::Graphic* stageTint = nullptr;
    NuvraEngine::UI::Image* frame = nullptr;
    NuvraEngine::UI::Text* attributesText = nullptr;
    NuvraEngine::UI::Text* expText = nullptr;
    NuvraEngine::UI::Image* expBar = nullptr;
    LoopScrollList* grid = nullptr;
    int32_t selectedIndex = 0;
    bool gridNeedsInit = true;
};
