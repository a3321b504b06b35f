// UnitListWindow: window 16, the grid of the player's units (EntryListMgr's entry list, two
// cells a line) from which the player picks one. Opened with [mode, mode arguments]; without
// arguments it browses (mode 1) and scrolls to the line of the return entry (the list manager's
// scroll hint). The modes, their lists and their picks:
//   1 [line]: the main list, scrolled to the line; a pick opens window 15 on the unit;
//   2, 3: the main list; a pick adds the unit to the current lineup (2) or puts it on window 13's
//      selected cell (3); a busy unit (state above 1) shows its state and takes no pick, an idle
//      one shows 1 while it stands in the current lineup;
//   4, 6 [reference, place]: the idle units of the reference's type (4 rebuilds, 6 keeps the
//      list and scrolls to the return entry); a pick stores the unit in that assignment place;
//   5 [window-28 slot]: the main list without busy units and the main unit; a pick moves the unit
//      into that slot of window 28 (emptying any other slot it held) and goes back;
//   7 [line, filter, class]: the idle units of the class (255 any) by grade filter; a filter from
//      the arguments disables the filter tabs;
//   8 [line]: as 5's list; 7 and 8 hand the pick (as the list manager's pending pick) to its
//      callback.
// Every mode's arguments are read before anything changes: a show array shorter than the mode
// needs raises the range error with the window as it was. A mode outside 1..8 stops after the
// filter reset. The filter tabs (0 all, 1..5 grades 0..4) rebuild with the mode's rule. Lines =
// entries / 2 rounded up. Owned by the UI manager's registry; main thread.
// The unit rows are PlayerRow (the unit record), the unit types CharacterRow.
// Block 6 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"
#include "game/ui/WindowBase.h"

#include <cstdint>

class LoopScrollList;
class UnitListWindow;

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

// The widgets of one grid cell (null parts are skipped).
struct UnitListCell
{
    NuvraEngine::GameObject* root;
    NuvraEngine::GameObject* emptyPlaceholder;
    NuvraEngine::UI::Text* kindText;
    NuvraEngine::UI::Text* stateText;
    NuvraEngine::UI::Text* nameText;
    NuvraEngine::UI::Text* levelText;
    NuvraEngine::GameObject* hintBadge;
    NuvraEngine::UI::Button* button;
    // The unit type's portrait (GameUtil::GetUnitIcon) in the frame of its grade.
    NuvraEngine::UI::Image* portrait;
    NuvraEngine::UI::Image* gradeFrame;
    // The unit's star rank.
    NuvraEngine::UI::Image* starImage;

    bool Equals(const UnitListCell& other) const
    {
        return root == other.root && emptyPlaceholder == other.emptyPlaceholder && kindText == other.kindText &&
               stateText == other.stateText && nameText == other.nameText && levelText == other.levelText &&
               hintBadge == other.hintBadge && button == other.button && portrait == other.portrait &&
               gradeFrame == other.gradeFrame && starImage == other.starImage;
    }
    static void RegisterClass(Runtime::ClassBuilder<UnitListCell>& builder);
};

// One line of the grid: two cells, filled by window 16.
class UnitListLine : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr int32_t kCells = 2;

    UnitListLine();

    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    System::ArrayOf<UnitListCell>* cells = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<UnitListLine>& builder);
};

// The line adapter of window 16's grid.
using Window16Line = UnitListLine;

// The pick of one filled cell: the unit and what a click on it does (the window's pick code).
class EntryCellClosure final : public System::Object
{
public:
    uint8_t entry = 255;
    int32_t code = 0;
    UnitListWindow* window = nullptr;

    void Run();
    static void RegisterClass(Runtime::ClassBuilder<EntryCellClosure>& builder);
};

class UnitListWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 16;
    static constexpr const char* kName = "UI016UnitList";
    static constexpr int32_t kFilterCount = 6;
    static constexpr uint8_t kNoEntry = 255;
    static constexpr uint8_t kAnyClass = 255;
    static constexpr uint32_t kTitleText = 20003;
    static constexpr uint32_t kCountText = 20146;
    static constexpr uint32_t kLevelText = 20008;
    static constexpr int32_t kTrainingWindow = 15;
    // The filter tabs' names, filters 0..5 (an unknown name: 0).
    static constexpr const char* kFilterNames[kFilterCount] = {"TabAll", "TabGrade1", "TabGrade2",
                                                               "TabGrade3", "TabGrade4", "TabGrade5"};
    // Pick codes by mode 1..8.
    static constexpr int32_t kPickCodes[8] = {27, 28, 29, 30, 31, 30, 32, 32};

    UnitListWindow() {}

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnVisible(bool visible) override;
    void OnShow(System::ArrayOf<int32_t>* args) override;

    void OnFilterTabClick(NuvraEngine::GameObject* button);
    void SetFilterTabs(bool enabled);
    void EnableFilterTabs() { SetFilterTabs(true); }
    void UpdateLineCount();
    void UpdateTitle();
    void UpdateCountText();
    void UpdateEmptyHint();
    void OnBackClick();
    void OnCloseClick();
    static void GoBack();

    // Fills the cell of list position column + 2 x line.
    void FillCell(int32_t line, int32_t column, const UnitListCell& cell);
    // The pick of a filled cell.
    void Pick(uint8_t entry, int32_t code);
    int32_t PickCode() const { return mode >= 1 && mode <= 8 ? kPickCodes[mode - 1] : 0; }

    LoopScrollList* grid = nullptr;
    int32_t mode = 1;
    uint8_t targetLine = 0;
    int32_t filter = 0;
    NuvraEngine::UI::Text* title = nullptr;
    NuvraEngine::UI::Text* countText = nullptr;
    uint8_t referenceEntry = 0;
    uint8_t slotPosition = 0;
    uint8_t window28Slot = 0;
    uint8_t classFilter = kAnyClass;
    bool filterFixed = false;
    System::ArrayOf<NuvraEngine::UI::Button*>* filterTabs = nullptr;
    NuvraEngine::GameObject* emptyHint = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<UnitListWindow>& builder);

    // Releases the preview model of a window-28 slot a mode-5 pick empties (the world's model
    // slots install it at start; null: none).
    static void SetPreviewRelease(void (*release)(int32_t slot));

private:
    // The list of the mode for the filter (modes 1..8).
    void RebuildForFilter();
    void AfterBuild();
    void FillWindow28Slot(uint8_t entry);
};

// Registers the grid's line, cell and pick classes (the window itself is registered with the
// entry windows).
void RegisterUnitListClasses(Runtime::Image* game);
