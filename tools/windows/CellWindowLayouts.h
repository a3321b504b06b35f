// The window layouts whose script fields hold arrays of cells, for the window bench and the demo's
// window bundle, with their text rows (the game's text ids where the windows name them, our own
// otherwise):
// - window 8 ("UI008Overlay", OverlayWindow): the hidden bar template its pool copies (an
//   ActorBarElement over an actor's head label: its name line over its hit-point bar, a dark
//   back with the fill cut from its left, named as HeadLabel finds them); the anchors are the
//   window's own;
// - window 10 ("UI010LevelNotice", LevelNoticeWindow): the backdrop, the level-up group (the
//   level line and the notice's three lines), the grant group (the icon, its label, the grant's
//   line), the continue button and the five fly targets (cells: the four main-screen areas along
//   the top, the bag's place last);
// - window 25 ("UI025UnitRefine", UnitRefineWindow): the player's units on the left (their line
//   wired into the line item), the shown unit's frame, icon, star, name, level and five stat
//   lines (cells), the currencies, the three targets' pictures, names, highlights and blinks
//   (cells), the selected target's attribute names, bars and ranges (cells under its panel), the
//   three draw modes' panels with their texts and costs (cells under the modes), the countdown,
//   the refine count, the apply cost and the apply, draw and back buttons;
// - window 44 ("UI044Catalog", CatalogWindow): the five tabs with their captions and marks
//   (cells), the entries' list in the container the window moves, the six labels (cells), the
//   tracked entry's and the entry's names, the level lock, the four totals in their rows (cells)
//   the requirement slots (cells of item cells, hidden until a detail fills them) and the action
//   button;
// - window 48 ("UI048TimedEvents", Window48): the title, the events' list (each line's selected
//   mark, name and badge), the selected event's name, description, three conditions with their
//   markers (cells), the entries left and level lines, the four captions (cells), the pictures'
//   places, the tab group, the done marker, the two spare panels (cells) and the activate, use,
//   collect, reward preview and back buttons, the first reward list's cells and the second
//   list's lead item (item cells) and the buttons' three sprites the window puts on its activate
//   and use buttons (lit activate, dim, lit use; CellWindowSpriteSpecs draws them);
// - window 50 ("UI050RewardPreview", RewardPreviewWindow): the title, the three board rows (cells
//   of RewardPreviewRow: each row's plate, the button that shows its detail, its placeholder and
//   its root with the single-reward group's icon, count, name and value and the multi-reward
//   group's three slots (records of RewardPreviewSlot in each row's array: icon, name and count)
//   and value), the detail popup with its six slots (cells of RewardPreviewSlot) and the close
//   buttons;
// - window 60 ("UI060StageEntries", Window60): the header, the entries' list (each line's mark,
//   name and lock), the selected entry's name, description, state, count and countdown lines,
//   its four pictures (cells), the team strip (cells of Window60TeamSlot: the place's background,
//   icon, frame and empty mark), the model mark, the six fixed labels (cells), the tab-1 action
//   and the enter, bag and back buttons; the stage panel (over the pictures and the team strip)
//   with its five stage rows: each one's name, cleared mark, requirement and its alone and team
//   buttons with their labels, the buttons' calls passing the row's stage number.
// Main thread; the windows' classes must be registered (RegisterCellWindowClasses).
#pragma once

#include "tools/ui/UISpriteSet.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct CellWindowLayout
{
    // Our own rows of the text table.
    static constexpr uint32_t kContinueText = 9577;
    static constexpr uint32_t kNoRewardText = 9578;
    static constexpr uint32_t kCloseText = 9579;
    static constexpr uint32_t kLevelLineTexts[3] = {9580, 9581, 9582};
    // Window 8's bar fill: a plain white sprite the fill's tint colours.
    static constexpr const char* kBarFillSprite = "overlay_bar_fill";
    static constexpr uint32_t kApplyText = 9584;
    static constexpr uint32_t kRenewText = 9585;
    static constexpr uint32_t kBackText = 9586;
    static constexpr uint32_t kTabTexts[5] = {9587, 9588, 9589, 9590, 9591};
    static constexpr uint32_t kActText = 9592;
    static constexpr uint32_t kCollectText = 9593;
    static constexpr uint32_t kPreviewText = 9594;
    // The timed events of the demo's window 48: each one's title and description.
    static constexpr int32_t kEventCount = 3;
    static constexpr uint32_t kEventTexts[2 * kEventCount] = {9595, 9596, 9597, 9598, 9599, 9600};
    static constexpr uint32_t kBagText = 9601;
    // Window 48's category tabs: every kind, then kinds 1 to 3.
    static constexpr uint32_t kCategoryTexts[4] = {9660, 9661, 9662, 9663};
    // The events of window 48's category view (category 2), one of each kind 1 to 3: each one's
    // title, description and the short name its list line shows; their entries counted by use
    // counters 5 to 7.
    static constexpr int32_t kCategoryEventCount = 3;
    static constexpr uint32_t kCategoryEventTexts[3 * kCategoryEventCount] = {9664, 9665, 9666, 9667, 9668,
                                                                               9669, 9670, 9671, 9672};
    static constexpr uint16_t kFirstCategoryEventCounter = 5;
    // The party events' reward lists (the first list's cells, the second's lead item) and the
    // first list's cells in window 48.
    static constexpr uint16_t kEventRewardLists[2] = {4801, 4802};
    static constexpr int32_t kEventRewardCells = 3;
    static constexpr uint16_t kEventRewardItems[kEventRewardCells] = {301, 302, 310};
    // Window 48's button sprites, in its array's order: the lit activate button, a dim button and
    // the lit use button.
    static constexpr const char* kEventButtonSprites[3] = {"event_button_lit", "event_button_dim", "event_button_use"};
    // Window 44's requirement slots.
    static constexpr int32_t kRequirementSlots = 4;
    // The event chains of the demo's window 60: each one's step title, description and name.
    static constexpr int32_t kChainCount = 2;
    static constexpr uint32_t kChainTexts[3 * kChainCount] = {9602, 9603, 9604, 9605, 9606, 9607};
    // Window 60's tab 0: the enter button, the stage rows laid out (texts 21398 to 21402 name
    // them) and the demo's two stage entries: each one's name and description, the second's value
    // line; the first counts its tries by use counter 4 (after the timed events' three) and its
    // stage 1's clear flag is stage flag 241.
    static constexpr uint32_t kEnterText = 9608;
    static constexpr int32_t kStageRows = 5;
    static constexpr int32_t kStageEntries = 2;
    static constexpr uint32_t kStageEntryTexts[2 * kStageEntries] = {9609, 9610, 9611, 9612};
    static constexpr uint32_t kStageValueText = 9613;
    static constexpr uint16_t kStageEntryCounter = 4;
    static constexpr uint16_t kFirstStageClearFlag = 241;
    // The board rows of the demo's reward preview: their names and their items' ids.
    static constexpr int32_t kBoardRows = 3;
    static constexpr uint16_t kBoardItemIds[kBoardRows] = {301, 302, 303};
};

WindowLayout OverlayWindowLayout();
WindowLayout LevelNoticeWindowLayout();
WindowLayout RewardPreviewWindowLayout();
WindowLayout UnitRefineWindowLayout();
WindowLayout CatalogWindowLayout();
WindowLayout TimedEventWindowLayout();
WindowLayout EventChainWindowLayout();
// The layouts in id order.
std::vector<WindowLayout> CellWindowLayouts();
// The sprites the layouts above name of their own (window 48's buttons).
std::vector<UISpriteSpec> CellWindowSpriteSpecs();
std::vector<std::pair<uint32_t, std::u16string>> CellWindowTextRows();
// The board reply's rows A the reward preview lists (named, one item each, with a value), as
// the board handlers store them in BoardListMgr.
void StoreRewardPreviewDemoRows();
// The board reply's rows B as the server sends them (19/7 of mode 1, a whole frame): three rows of
// three named entries, each entry two items of rows A's, and the rows' values.
std::vector<uint8_t> RewardPreviewDemoRowsBFrame();
// The player level row whose notice window 10 shows: the level and the three lines of our own.
void StoreLevelNoticeDemoRow(uint16_t level);
// The timed event table's rows window 48 lists (three party events of our own, and three events
// of its category view, one of each kind) and window 60's two event chains (a step each, giving
// the party events' first and second reward lists), the event lists and the chains sorted from
// them again.
void StoreTimedEventDemoRows();
// Window 60's stage entries (tab 0): a counted entry of three stages (daily limit 3, its stage 1
// cleared: stage 2 open, stage 3 behind it) and an entry without a daily limit of two stages.
// The player's use counter and stage flag they are read by are the caller's (the login's).
void StoreStageEntryDemoRows();
// Registers the classes of the seven windows; later calls do nothing.
void RegisterCellWindowClasses();
