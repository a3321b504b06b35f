// LeaderboardMgr: the data of window 106, the leaderboards: the boards of the board table grouped
// under collapsible group lines (BoardMenuItem), and for the selected board the entries the
// server lists (15/102) with the player's own position and score (15/101). Every entry received
// is published on the game event hub's board channel (BoardEvent). Open builds the menu once
// (from the arguments' mode) and later only asks the current board again; Reset forgets it.
// The entries' reply is read by ReadEntriesReply (the record counts bounded by the body); the
// own entry arrives through OnOwnEntry, which every 15/101 reaches. Window 106 (the boards'
// view) hears what changed on Changes() while it shows (LeaderboardChange): the menu list's line
// count follows the menu, a selected board shows its marker and description, the entry list
// follows the entries and the own entry's row its reply.
// The first board's automatic selection, which the view starts when it hears a menu built, waits
// for the menu list's line animation.
// FormatCountText is shared with other windows. A plain singleton; main thread.
// Block 3 of the game's features.
#pragma once

#include "game/features/events/HubChannel.h"
#include "game/framework/Singleton.h"
#include "game/features/boards/BoardMenuItem.h"
#include "game/features/boards/BoardTable.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class LoopScrollList;
struct MenuOption;
struct PacketReader;

namespace System
{
template <class T>
class ArrayOf;
}

// One line of a board (15/102, in this order on the wire; the name a counted text).
struct LeaderboardEntry
{
    // The least bytes of one entry on the wire (an empty name).
    static constexpr int32_t kLeastBytes = 4 + 2 + 2 + 2 + 1 + 4 + 4 + 8 + 2;

    uint32_t Id;
    int16_t Position;
    int16_t Level;
    int16_t Portrait;
    uint8_t Flag;
    uint32_t Score;
    uint32_t Power;
    uint64_t Extra;
    System::String* Name;

    bool operator==(const LeaderboardEntry&) const = default;
    bool Equals(const LeaderboardEntry& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<LeaderboardEntry>& builder);
};

// What the board channel carries: an entry and where it came from.
struct BoardEvent
{
    static constexpr uint8_t kOwnEntry = 0;
    static constexpr uint8_t kTrailingEntry = 1;
    static constexpr uint8_t kListEntry = 2;

    LeaderboardEntry Entry;
    uint8_t Mode;
};

// What window 106 hears of the boards (LeaderboardMgr::Changes): the menu built (its line count;
// the view starts the first board's automatic selection over its menu list) or its lines
// changed (a group opened or closed), a board selected (its menu lines drawn again, the marker
// shown or not, its description or null), the entries changed (the entry list's line count, kept
// where it is scrolled for a later page; the detail or the empty state, the own entry's row) and
// the own entry's reply.
struct LeaderboardChange
{
    enum class Kind : uint8_t
    {
        MenuBuilt,
        MenuLines,
        BoardSelected,
        Entries,
        OwnEntry,
    };

    Kind kind;
    int32_t lines = 0;
    bool keepPosition = false;
    bool marker = false;
    System::String* description = nullptr;
};

class LeaderboardAutoSelectRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    LeaderboardAutoSelectRoutine() {}
    explicit LeaderboardAutoSelectRoutine(LoopScrollList* list) : menuList(list) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Reset() override {}

    static void RegisterClass(Runtime::ClassBuilder<LeaderboardAutoSelectRoutine>& builder);

private:
    // The lines clicked are the pooled rows of this list that show them (the view's menu list).
    bool ClickMenuLine(int32_t line);

    LoopScrollList* menuList = nullptr;
    System::Object* current = nullptr;
    int32_t step = 0;
};

class LeaderboardMgr;
// The manager of window 106 under its other names, the entry browser's and the ranking's.
using EntryBrowserMgr = LeaderboardMgr;
using RankingMgr = LeaderboardMgr;

class LeaderboardMgr final : public Singleton<LeaderboardMgr>
{
public:
    static constexpr int32_t kWindowId = 106;
    static constexpr uint32_t kNoCountText = 21132;
    static constexpr const char* kGroupLabelFormat = "Group {0}";

    LeaderboardMgr();

    // n as decimal text when above 0, else text 21132.
    static System::String* FormatCountText(int32_t n);

    // 15/101 (kind, board); the own entry counts as not received until its reply.
    void RequestOwnEntry(uint8_t kind, uint16_t board);
    // 15/102 (kind, board, first place); the first place asked is kept until the reply.
    static void RequestEntries(uint8_t kind, uint16_t board, uint16_t page);
    // The ranking rows' page of 20 from firstPlace (15/102 as above).
    static void RequestPage(uint8_t kind, uint16_t board, uint16_t firstPlace) { RequestEntries(kind, board, firstPlace); }

    // Window 106's open: once opened only the current board is asked again. Else args[0] picks the
    // boards: 0 those with flag 2, 1 the boards of the further ids in their order (an unknown id a
    // zeroed row), 2 the boards of the further group ids, group after group, any other mode every
    // board; then the menu is built. Null or empty args: an index error.
    void Open(System::ArrayOf<int32_t>* args);
    // Window 106 opened with [value, extra...].
    static void OpenBoardWindow(int32_t value, System::ArrayOf<int32_t>* extra);
    // Every board of the table, then the menu.
    void RebuildMenuFromAllRows();
    // One closed group line per group, in the order of the boards' first appearance.
    void BuildMenu();
    // A group line's click: open (0) inserts the group's board lines after it in table order, the
    // current board's selected; open (1) removes them. Nothing for an unknown group.
    void ToggleGroup(System::Object* lineView, uint16_t groupId, uint8_t open);
    // A board line's click (nothing when already selected): that line alone selected, the board
    // loaded and its own entry asked for.
    void SelectBoard(System::Object* lineView, uint16_t boardId, uint8_t selected);
    // A new board empties the entries first (the entry list follows); the board's entries are
    // asked for in every case.
    void LoadBoard(uint16_t boardId);
    // What changed, for the window that shows the boards (heard while it shows).
    HubChannel<LeaderboardChange>& Changes() { return changes; }
    // The entries changed: the window's entry list has a line per entry, scrolled to the first
    // unless keepPosition; the own entry's row follows.
    void RefreshWindow(bool keepPosition = false);
    // The first board's automatic selection, started by the view that heard a menu built: after
    // 0.1 s the active line of the menu list showing line 0 is clicked (the first group opens),
    // then the line showing the first board line (that board is selected). Ends early without
    // menu lines, without a live menu list or without a line showing them.
    System::Collections::IEnumerator* NewAutoSelectRoutine(LoopScrollList* menuList);

    // 15/101's own position and score; the rest from the guild's record for boards of flag 7,
    // else from the player. Published as the own entry.
    void OnOwnEntry(uint16_t position, uint32_t score);
    // Published as a list entry; replaces the entry of the same position, else is appended.
    void UpsertEntry(const LeaderboardEntry& entry);
    // Published as the trailing entry and kept.
    void SetTrailingEntry(const LeaderboardEntry& entry);
    void FireBoardEvent(const LeaderboardEntry& entry, uint8_t mode);

    // The reply bodies: 15/101 (byte, 16-bit, 16-bit position, 32-bit score) and 15/102 (byte,
    // 16-bit, byte n, n entries, a byte, the trailing entry; n = 0 reads no more), then the window
    // refreshed. Returns false when the body holds fewer entries than it announces (those it holds
    // are taken and shown, the trailing one only when whole). A reply to a later page (first place
    // above 1) must follow the loaded entries: its places run on by one from the loaded count + 1,
    // which is the place asked; any other such reply is dropped whole (false), so that a server
    // cannot keep the ranking asking for the same page. The window keeps its scroll position for a
    // later page; the first page scrolls it back to its first line. Once a board is selected, a
    // 15/102 reply naming another board number (a late reply for a board selected before) is
    // dropped whole (false).
    static bool ReadEntriesReply(PacketReader& body);
    static LeaderboardEntry ReadEntry(PacketReader& body);

    void Reset();

    const LeaderboardEntry& GetOwnEntry() const { return ownEntry; }
    const LeaderboardEntry& GetTrailingEntry() const { return trailingEntry; }
    const BoardRow& GetCurrentRow() const { return currentRow; }
    bool IsOpened() const { return opened; }
    bool IsOwnEntryReceived() const { return ownEntryReceived; }
    // The first place of the last 15/102 sent (1 before any).
    uint16_t GetAskedFirstPlace() const { return askedFirstPlace; }
    int32_t GetMenuItemCount() const;
    // A zeroed line or entry outside the lists.
    BoardMenuItem GetMenuItem(int32_t index) const;
    int32_t GetEntryCount() const;
    LeaderboardEntry GetEntry(int32_t index) const;
    // The boards of the current opening, in menu order; a zeroed row outside them.
    int32_t GetRowCount() const;
    BoardRow GetRow(int32_t index) const;
    // The option lines of the ranking window (their rows, OptionRowA), set by the feature that
    // offers them (null: none); an all-zero option (kind 0) outside them.
    void SetOptions(System::Collections::Generic::List<MenuOption>* list) { options = list; }
    MenuOption GetOption(int32_t index) const;

    static void RegisterClass(Runtime::ClassBuilder<LeaderboardMgr>& builder);

private:
    HubChannel<LeaderboardChange> changes;
    System::Collections::Generic::List<BoardRow>* allRows;
    BoardMenuItems* menuItems;
    System::Collections::Generic::List<LeaderboardEntry>* entries;
    BoardRow currentRow{};
    bool opened = false;
    LeaderboardEntry ownEntry{};
    LeaderboardEntry trailingEntry{};
    bool ownEntryReceived = false;
    uint16_t askedFirstPlace = 1;
    System::Collections::Generic::List<MenuOption>* options = nullptr;
};

// Registers the leaderboard's and the board table's classes in the game's assembly; later calls
// do nothing.
void RegisterLeaderboardClasses();
