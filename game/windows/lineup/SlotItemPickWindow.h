// SlotItemPickWindow: the class of window 29, the slot item picker. Shown with {list index,
// mode}, it lists LineupMgr's item candidates as it finds them (the caller prepares them) in a
// grid of four per line and shows the entry at the index in its detail panel; the confirm button
// hands the selected entry to the caller of the mode: 0 window 13 (the entry attached to the
// current lineup, 4/8), 1 the slot item training window (window 28: the entry into the current
// item slot, refused with tip 68728 at the last level), 2 the stage-up window (window 31: the
// entry as material). The close button hides the window; in mode 0 window 13 refreshes, in
// mode 2 window 31 lists its items again. An item row's level is its byte after the owner
// byte (0-based; 4 is the last), its stage the first counter and its experience the second.
// The detail panel shows the level and stage texts; the icons, frames, tints, attribute lines
// and experience wait for the item group records. Widgets are found by name after load (a
// missing one stays null and is skipped). Main thread.
// Block 7 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

class LoopScrollList;
struct LineupItemCandidate;

namespace NuvraEngine::UI
{
class Text;
} // namespace NuvraEngine::UI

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
    static constexpr int32_t kMessageStyle = 7;

    static constexpr const char* kName = "UI029SlotItemPick";
    static constexpr const char* kLevelName = "Level";
    static constexpr const char* kStageName = "Stage";
    static constexpr const char* kGridName = "Grid";
    static constexpr const char* kConfirmName = "Confirm";
    static constexpr const char* kCloseName = "Close";

    SlotItemPickWindow() {}

    // An item row's level, stage and experience as the slot item windows read them.
    static uint8_t ItemLevel(const LineupItemCandidate& entry);
    static uint16_t ItemStage(const LineupItemCandidate& entry);
    static uint16_t ItemExperience(const LineupItemCandidate& entry);

    System::String* GetWindowName() override;
    void InitWidgets() override;
    // args[0] the list index shown, args[1] the mode; fewer arguments read 0.
    void OnShow(System::ArrayOf<int32_t>* args) override;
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

    static void RegisterClass(Runtime::ClassBuilder<SlotItemPickWindow>& builder);

private:
    int32_t mode = kModeEquip;
    NuvraEngine::UI::Text* levelText = nullptr;
    NuvraEngine::UI::Text* stageText = nullptr;
    LoopScrollList* grid = nullptr;
    int32_t selectedIndex = 0;
    bool gridNeedsInit = true;
};
