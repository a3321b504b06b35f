// LeaderboardWindow: the class of window 106, the leaderboards, as it follows LeaderboardMgr's
// changes (LeaderboardChange, heard from its show until it is hidden or destroyed): the menu list of group and board lines (child kMenuListName), the entry list of the
// selected board (kEntryListName), the board's extra marker (kMarkerName) and its description
// text with the description's object (kDescriptionName) (the lists the prefab sets are kept), the detail panel or the empty-state
// object by whether the board has entries, the player's own entry in its row (kOwnRowName, a
// RankingRow); its reward button opens window 107. Each part is found by name below the
// window when it is set up; a missing part is skipped by every operation. Showing the window
// runs the manager's Open with the window's arguments; showing it without arguments builds the
// menu from every board. A menu built starts the first board's automatic selection over the menu
// list. The lines fill themselves from the manager's items and entries (the lists' row components:
// LeaderboardMenuRow for the menu's lines). Owned by the UI manager's registry; main thread.
// Block 3 of the game's features.
#pragma once

#include "game/features/boards/LeaderboardMgr.h"
#include "game/features/boards/views/BoardMenuRow.h"
#include "game/ui/WindowBase.h"

#include <cstdint>

class LoopScrollList;
class RankingRow;

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Text;
}
} // namespace NuvraEngine

// One pooled row of the menu list (BoardMenuRow) over LeaderboardMgr's group and board lines.
class LeaderboardMenuRow final : public BoardMenuRow
{
public:
    BoardMenuItem GetMenuItem(int32_t line) const override;

    static void RegisterClass(Runtime::ClassBuilder<LeaderboardMenuRow>& builder);
};

class LeaderboardWindow final : public WindowBase, public IGameEventListener<LeaderboardChange>
{
public:
    static constexpr int32_t kWindowId = 106;
    static constexpr const char* kMenuListName = "MenuList";
    static constexpr const char* kEntryListName = "EntryList";
    static constexpr const char* kMarkerName = "Marker";
    static constexpr const char* kDescriptionName = "Description";
    static constexpr const char* kDetailName = "Detail";
    static constexpr const char* kEmptyName = "Empty";
    static constexpr const char* kOwnRowName = "OwnRow";

    LeaderboardWindow() {}

    System::String* GetWindowName() override;
    void InitWidgets() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    // Shown without arguments: the menu of every board. Hidden: the changes are no longer heard.
    void OnVisible(bool visible) override;
    void OnDestroy();
    void OnGameEvent(LeaderboardChange change) override;
    // The close button goes back and forgets the boards; the home button keeps them.
    void OnClose();
    void OnBackToMain();
    // The reward button: the current board's reward steps in window 107, measured against the
    // player's own position on it; nothing for a board without flag 1 or without a reward id.
    void OpenRewards();

    // The menu list with `lines` lines, its shown lines filled again.
    void SetMenuLineCount(int32_t lines);
    void RefreshMenuLines();
    // The entry list with `lines` lines, scrolled back to its first.
    void ResetEntryList(int32_t lines);
    // The entry list with `lines` lines where it is scrolled (a later page arrived).
    void SetEntryLineCount(int32_t lines);
    // The own entry's row shows the player's entry (RankingRow::ShowOwn).
    void ShowOwnEntry();
    void ShowMarker(bool shown);
    // The description's object shown with the text; a null text hides it (the text kept).
    void ShowDescription(System::String* text);
    // The detail panel (kDetailName, hidden at set-up) is shown while the board has entries; the
    // empty-state object (kEmptyName) while it has none.
    void RefreshDetail(bool hasEntries);

    LoopScrollList* GetMenuList() const { return menuList; }
    LoopScrollList* GetEntryList() const { return entryList; }
    NuvraEngine::GameObject* GetMarker() const { return marker; }
    NuvraEngine::UI::Text* GetDescription() const { return description; }
    NuvraEngine::GameObject* GetEmptyObject() const { return emptyRoot; }
    RankingRow* GetOwnRow() const { return ownRow; }

    static void RegisterClass(Runtime::ClassBuilder<LeaderboardWindow>& builder);

private:
    LoopScrollList* menuList = nullptr;
    LoopScrollList* entryList = nullptr;
    NuvraEngine::GameObject* marker = nullptr;
    NuvraEngine::UI::Text* description = nullptr;
    NuvraEngine::GameObject* descriptionObject = nullptr;
    NuvraEngine::GameObject* detailPanel = nullptr;
    NuvraEngine::GameObject* emptyRoot = nullptr;
    RankingRow* ownRow = nullptr;
};

// Window 106 under its other name, the entry browser.
using EntryBrowserWindow = LeaderboardWindow;

// Registers window 106's classes (the window and its ranking rows) in the game's assembly; later
// calls do nothing.
void RegisterLeaderboardWindowClasses();
