// ProgressGridWindow: the class of window 87, the monthly sign-in's grid over MonthlySignInMgr:
// the grid's cells show the day entries (the cells after the grid's first line, its hidden line
// template, in list order), the detail cell the day-28 entry, the current entry's cell is selected,
// the progress text and fill and the manager's level, count and caption values are shown. A
// pressed cell, by its day: a day to sign today signs in (15/3), a day to make up now makes up
// (paid action 9 at once with the skip flag, else the price dialog; the not-available dialog
// without make-ups left), a signed day whose bonus needs a tier claims the bonus (15/4 with the
// day's index) once the player's tier reaches it, else the tier dialog; a signed day whose bonus is
// held does nothing; any other day shows its item's detail. The dialogs' answers (window 83 through
// the navigation stack) and the numbered badges (the number after the badge name, read whole,
// names the reward group and value shown in window 89); the info button and the detail cell open
// the day-28 entry's link in window 17 when it has one. GridCell: one cell of the grid, its entry
// (the item's icon and count, the status text, the signed, sign and make-up marks), its selection
// marker and the callback its press runs. Main thread. Block 9 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/WindowBase.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>

class MonthlySignInMgr;
class RewardItemEntry;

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
    // The parts under the cell's object, found by name: the item's icon, its count, the status
    // text, the marks of a signed day, of the day to sign and of the day to make up, and the
    // selection marker (unless one is set).
    static constexpr const char* kIconName = "Icon";
    static constexpr const char* kCountName = "Count";
    static constexpr const char* kStatusName = "Status";
    static constexpr const char* kSignedName = "Signed";
    static constexpr const char* kSignName = "Sign";
    static constexpr const char* kMakeUpName = "MakeUp";
    static constexpr const char* kSelectedName = "Selected";

    RewardItemEntry* GetData() const { return data; }
    // Stores the entry and shows it on the cell's parts (none: the parts hidden, the texts empty).
    void SetData(RewardItemEntry* value);
    void SetSelected(bool selected);
    void ResetView() { SetSelected(false); }
    void Press();

    static void RegisterClass(Runtime::ClassBuilder<GridCell>& builder);

    NuvraEngine::GameObject* selectionMarker = nullptr;
    GridCellCallback* callback = nullptr;
    bool selectedStyle = false;

private:
    void FindParts();

    RewardItemEntry* data = nullptr;
    bool partsFound = false;
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Text* countText = nullptr;
    NuvraEngine::UI::Text* statusText = nullptr;
    NuvraEngine::GameObject* signedMark = nullptr;
    NuvraEngine::GameObject* signMark = nullptr;
    NuvraEngine::GameObject* makeUpMark = nullptr;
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
    // The grid's cells after its first line show the day entries in list order (the cells past
    // the list show none); the first line, the line template, shows none.
    void FillGrid();
    void SelectCell(GridCell* cell);
    void ShowFixedEntry();
    // The detail cell: a linked day-28 entry opens its link (OpenLink), else the cell's item detail.
    void OnDetailCell(GridCell* cell);
    // The info button: a linked day-28 entry opens its link; else nothing.
    void OnInfo();
    // Window 17 (the entry list's detail window) for the day-28 entry's link value.
    void OpenLink();

    void Back();
    void OnGridCell(GridCell* cell);
    void OnUpgrade();
    void OnUpgradeAnswer(System::Object* dialog, int32_t value);
    void ShowTierDialog(RewardItemEntry* entry);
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
    MonthlySignInMgr* Manager();

    MonthlySignInMgr* manager = nullptr;
    int32_t selectedIndex = 0;
    RewardItemEntry* selectedData = nullptr;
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
    RewardItemEntry* GetSelectedData() const { return selectedData; }
};

// Registers the window's classes and installs its redraw as the sign-in manager's refresh of
// window 87; later calls do nothing.
void RegisterProgressGridClasses();
