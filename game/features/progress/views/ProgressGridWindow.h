// ProgressGridWindow: the class of window 87's progress grid over ProgressGridMgr, as far as it
// is built: what a grid cell does when pressed (15/3 for an entry that asks for the grid again,
// the upgrade for an entry with a type, 15/4 with the choice or the tier dialog for an entry whose
// flag is not held, else the item's detail; nothing for an entry already done), the upgrade
// (paid action 9 at once with the skip flag, else the cost dialog; the not-available dialog when
// the upgrade is not allowed), the dialogs' answers (window 83 through the navigation stack) and
// the numbered badges (the number after the badge name, read whole, names the reward group and
// value shown in window 89); the info button and the detail cell open the fixed entry's link in
// window 17 when it has one. GridCell: one cell of the grid, its entry, its selection marker and
// the callback its press runs. Main thread. Block 9 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/WindowBase.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>

class ProgressGridEntry;
class ProgressGridMgr;

namespace NuvraEngine::UI
{
class Button;
class Image;
class Text;
} // namespace NuvraEngine::UI

// (GridCell* cell): a cell was pressed.
class GridCellCallback final : public System::MulticastDelegate
{
};

class GridCell final : public NuvraEngine::MonoBehaviour
{
public:
    ProgressGridEntry* GetData() const { return data; }
    void SetData(ProgressGridEntry* value) { data = value; }
    void SetSelected(bool selected);
    void ResetView() { SetSelected(false); }
    void Press();

    static void RegisterClass(Runtime::ClassBuilder<GridCell>& builder);

    NuvraEngine::GameObject* selectionMarker = nullptr;
    GridCellCallback* callback = nullptr;
    bool selectedStyle = false;

private:
    ProgressGridEntry* data = nullptr;
};

class ProgressGridWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 87;
    static constexpr int32_t kTierWindowId = 83;
    static constexpr uint32_t kDialogTitle = 21048;
    static constexpr uint32_t kUpgradeText = 21027;
    static constexpr uint32_t kUpgradeCostLabel = 21167;
    static constexpr uint32_t kNotAvailableText = 21028;
    static constexpr uint32_t kTierText = 21029;
    static constexpr uint32_t kGoLabel = 20206;
    static constexpr uint32_t kMiddleLabel = 110094;
    static constexpr uint32_t kConfirmLabel = 110093;
    static constexpr int32_t kDialogStyle = 4;
    static constexpr int32_t kSkipValue = 1000;
    static constexpr uint32_t kBadgeTitle = 210053;
    static constexpr uint32_t kBadgeText = 210054;
    static constexpr uint32_t kBadgeNote = 210060;
    static constexpr const char* kBadgeName = "Badge";
    static constexpr int32_t kBadgeCount = 7;
    // Per badge number 1 to 7: the reward group shown and the value the texts name.
    static constexpr uint16_t kBadgeRewardGroups[kBadgeCount] = {871, 872, 873, 874, 875, 876, 877};
    static constexpr int32_t kBadgeValues[kBadgeCount] = {5, 10, 15, 20, 25, 30, 35};

    static constexpr int32_t kCellsPerLine = 7;
    static constexpr int32_t kLabelCount = 9;
    static constexpr uint32_t kHeadingText = 210055;
    // The window's label table (22 entries; the labels show entries 1, 3, 4, 20, 6, 7, 8, 9, 21).
    static constexpr uint32_t kLabelTable[22] = {0,      210030, 0,      210031, 210032, 0,      210033, 210034,
                                                 210035, 210036, 0,      0,      0,      0,      0,      0,
                                                 0,      0,      0,      0,      210037, 210038};
    static constexpr int32_t kLabelEntries[kLabelCount] = {1, 3, 4, 20, 6, 7, 8, 9, 21};
    static constexpr uint32_t kLevelFormat = 210039;
    static constexpr float kFifthLabelModeX = 11.55f;
    static constexpr float kFifthLabelX = 34.0f;
    static constexpr const char* kLabelName = "Label";
    static constexpr const char* kLevelName = "LevelText";
    static constexpr const char* kCountName = "CountText";
    static constexpr const char* kProgressName = "ProgressText";
    static constexpr const char* kBarName = "ProgressBar";
    static constexpr const char* kFixedName = "FixedName";
    static constexpr const char* kCaptionName = "CaptionText";
    static constexpr const char* kHeadingName = "Heading";
    static constexpr const char* kInfoName = "InfoButton";
    static constexpr const char* kGridName = "Grid";
    static constexpr const char* kDetailName = "DetailCell";
    static constexpr const char* kBadgeHolderName = "Badges";

    ProgressGridWindow() {}

    System::String* GetWindowName() override;
    void InitWidgets() override;
    void OnVisible(bool visible) override;
    void Refresh();
    void SelectCell(GridCell* cell);
    void ShowFixedEntry();
    // The detail cell: a linked fixed entry opens its link (OpenLink), else the cell's item detail.
    void OnDetailCell(GridCell* cell);
    // The info button: a linked fixed entry opens its link; else nothing.
    void OnInfo();
    // Window 17 (the entry list's detail window) for the fixed entry's link value.
    void OpenLink();

    void Back();
    void OnGridCell(GridCell* cell);
    void OnUpgrade();
    void OnUpgradeAnswer(System::Object* dialog, int32_t value);
    void ShowTierDialog(ProgressGridEntry* entry);
    void OnNotAvailableAnswer(System::Object* dialog, int32_t value);
    void OnTierAnswer(System::Object* dialog, int32_t value);
    void OpenTierWindow();
    void OnBadge(NuvraEngine::GameObject* badge);
    void ShowBadgeInfo(int32_t number);

    int32_t GetSelectedIndex() const { return selectedIndex; }
    // The number at the end of a badge's name (its running number); 0 without one.
    static int32_t BadgeNumber(System::String* name);

    static void RegisterClass(Runtime::ClassBuilder<ProgressGridWindow>& builder);

private:
    ProgressGridMgr* Manager();

    ProgressGridMgr* manager = nullptr;
    int32_t selectedIndex = 0;
    ProgressGridEntry* selectedData = nullptr;
    NuvraEngine::UI::Text* levelText = nullptr;
    NuvraEngine::UI::Text* countText = nullptr;
    NuvraEngine::UI::Text* progressText = nullptr;
    NuvraEngine::UI::Image* progressBar = nullptr;
    NuvraEngine::UI::Text* fixedName = nullptr;
    NuvraEngine::UI::Text* captionText = nullptr;
    NuvraEngine::UI::Text* headingText = nullptr;
    NuvraEngine::UI::Button* infoButton = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* labels = nullptr;
    System::ArrayOf<GridCell*>* gridCells = nullptr;
    GridCell* detailCell = nullptr;

public:
    System::ArrayOf<GridCell*>* GetGridCells() const { return gridCells; }
    GridCell* GetDetailCell() const { return detailCell; }
    ProgressGridEntry* GetSelectedData() const { return selectedData; }
};

void RegisterProgressGridClasses();
