// The window layouts of the timed entry, achievement, joystick, task tracker, timed action, guide,
// topic book and scene upgrade windows for the window bench and the demo's window bundle, with their text rows (the game's text ids where the
// windows name them, our own labels otherwise):
// - window 7 ("UI007TimedEntry", TimedEntryWindow): the title over its plate, the empty note on
//   its plate where the first cell lies, the list and its content node, and the window's effect
//   cells down the content (each the effect's icon, name, description and countdown; the action
//   button hidden), hidden until the window fills them;
// - window 36 ("UI036Achievement", Window36): the title between its two tabs (the window's tab
//   records, each tab's tap passing its own object), the first page's node and the count of
//   reached achievements under its label, the titles page (the title list over the owned-only
//   toggle and the owned count; the captions, the worn title over its display, the bonus summary
//   and the equip button);
// - window 49 ("UI049Joystick", JoystickWindow): the pad over the whole screen (drawing nothing)
//   and the base with its thumb at the lower left;
// - window 51 ("UI051TaskTracker", TaskTrackerWindow): the tracker on the left (header, the
//   task's title, name and description over its flashing plate, the walk line), the scene panel
//   under it and the counter button at the top left;
// - window 54 ("UI054TimedAction", TimedActionWindow): the action's line over the bar its seconds
//   fill (a slider), on a plate low on the screen;
// - window 56 ("UI056Guide", GuideWindow): the dark mask, the info panel (its picture and text),
//   the pointer group (the highlight frame, the hole picture, the tap area and the hand), the
//   pointer's label, the speech bubble and the figure's anchor, each shown as the guide step asks;
// - window 57 ("UI057TopicBook", TopicBookWindow): the topics' list on the left (its lines the
//   board menu's rows: a plate, the selected topic's mark and the label), the selected topic's
//   title and body on the right, the close button;
// - window 59 ("UI059SceneUpgrades", Window59): the title, the subtitle and usage groups with
//   their lines, and the upgrades' list, a line an upgrade entry (UnlockEntryLineCell: its
//   preview item, the required item's name, the description, the holding, the locked and done
//   marks and the action button with its caption).
// Main thread; the windows' classes must be registered (RegisterPanelWindowClasses).
#pragma once

#include "game/data/records/UpgradeEntryRow.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct PanelWindowLayout
{
    // Our own labels' rows of the text table.
    static constexpr uint32_t kReachedLabelText = 9331;
    static constexpr uint32_t kTopicsLabelText = 9332;
    static constexpr uint32_t kCloseText = 9333;
    // Window 36's tab strip either side of its title.
    static constexpr float kTabX = 330.0f;
    static constexpr NuvraEngine::Vector2 kTabSize{200.0f, 50.0f};
    static constexpr uint32_t kNoEffectsText = 9334;
    // Window 7's effect cells.
    static constexpr int32_t kEffectCells = 5;
    // Window 36's titles page: the title list's line height and the owned-only toggle's caption.
    static constexpr float kTitleLineHeight = 62.0f;
    static constexpr uint32_t kOwnedOnlyText = 9335;
    // The demo's titles (the title table's ids 1 to 3): the first text ids of their names and
    // descriptions (the enumeration texts of kinds 4 and 5, the title's id added) and the
    // player flag whose bit owns each.
    static constexpr int32_t kDemoTitles = 3;
    static constexpr uint32_t kTitleNameBase = 960200;
    static constexpr uint32_t kTitleDescriptionBase = 960210;
    static constexpr uint32_t kTitleFlags[kDemoTitles] = {901, 902, 903};
    // Window 59's upgrade lines and the demo's scene upgrades (SceneUpgradeDemoRows): the item
    // every upgrade needs, the two items their previews show (reward rows kUpgradePreviewRows,
    // one of each), the titles of the scene's and of every scene's upgrades, the entries'
    // descriptions and the items' names.
    static constexpr float kUpgradeLineHeight = 68.0f;
    static constexpr uint16_t kUpgradeStone = 9361;
    // The stones the bench's player holds (enough for the upgrades of two) and the first
    // upgrade's done flag (the next upgrades' the flags after it), the one the loopback world's
    // login sets.
    static constexpr uint8_t kUpgradeStonesHeld = 2;
    static constexpr uint16_t kUpgradeDoneFlag = 931;
    static constexpr uint16_t kUpgradePreviewItems[2] = {9362, 9363};
    static constexpr uint16_t kUpgradePreviewRows[2] = {9371, 9372};
    static constexpr uint32_t kUpgradeSceneTitleText = 963101;
    static constexpr uint32_t kUpgradeCommonTitleText = 963102;
    // The done mark's word, on the mark where a done upgrade's button would stand.
    static constexpr uint32_t kUpgradeDoneText = 963103;
    static constexpr uint32_t kUpgradeDescriptionBase = 963111;
    static constexpr uint32_t kUpgradeItemNameBase = 963121;
    // The level the third upgrade asks for (above the demo player's).
    static constexpr uint8_t kUpgradeHighLevel = 60;
};

WindowLayout TimedEntryWindowLayout();
WindowLayout AchievementWindowLayout();
WindowLayout TopicBookWindowLayout();
WindowLayout SceneUpgradeWindowLayout();
// The demo's scene upgrades: three of scene `sceneKey` (two stones needed; five, with a way to get
// them; five at level kUpgradeHighLevel; the others at any level), one of every scene (one stone),
// a fourth of the scene (two stones) and a fifth (three stones, with no way to get them), their
// done flags from kUpgradeDoneFlag on (the first's set by the loopback world's login), level
// slot 1.
std::vector<UpgradeEntryRow> SceneUpgradeDemoRows(uint16_t sceneKey);
WindowLayout JoystickWindowLayout();
WindowLayout TimedActionWindowLayout();
WindowLayout GuideWindowLayout();
WindowLayout TaskTrackerWindowLayout();
// The layouts, window 36's last.
std::vector<WindowLayout> PanelWindowLayouts();
std::vector<std::pair<uint32_t, std::u16string>> PanelWindowTextRows();
// The demo's title table rows ("DataTable56", a row's numbers in file field order: the id, the
// owned flag, plate kind 0, no bonuses, the colour code, no effect), and the rows of the
// enumeration text table ("DataTable32": kind, first text id) that name and describe them.
std::vector<std::vector<uint32_t>> AchievementTitleDemoRows();
std::vector<std::vector<uint32_t>> AchievementTitleKindRows();
// Registers the classes of the eight windows; later calls do nothing.
void RegisterPanelWindowClasses();
