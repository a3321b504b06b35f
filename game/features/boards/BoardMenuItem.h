// BoardMenuItem: one line of the game's collapsible lists (the board list of window 106, the
// unlock list of window 44, the catalogue of window 57): a group line (kind 1; state 1 = open)
// or an entry line below it (kind 2; state 1 = selected), its id, label and click action.
// BoardItemCallback is the click: (the clicked line's view object, the line's id, its state).
// BoardListView is the recycling scroll list a window shows such lines in, as the managers
// drive it. BoardMenu holds the line walks the lists share. Main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>

namespace System
{
class String;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

class BoardItemCallback final : public System::MulticastDelegate
{
};

struct BoardMenuItem
{
    static constexpr uint8_t kGroupLine = 1;
    static constexpr uint8_t kEntryLine = 2;

    uint8_t Kind = 0;
    uint16_t Id = 0;
    uint8_t State = 0;
    System::String* Label = nullptr;
    BoardItemCallback* Click = nullptr;

    bool operator==(const BoardMenuItem&) const = default;
    bool Equals(const BoardMenuItem& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<BoardMenuItem>& builder);
};

using BoardMenuItems = System::Collections::Generic::List<BoardMenuItem>;

// The scroll list of a window that shows menu lines.
class BoardListView
{
public:
    virtual ~BoardListView() = default;
    // A line animation runs: clicks are dropped meanwhile.
    virtual bool IsBusy() = 0;
    virtual void SetLineCount(int32_t count) = 0;
    virtual void ScrollToLine(int32_t line) = 0;
    virtual void InsertAfter(System::Object* lineView, int32_t count) = 0;
    virtual void RemoveAfter(System::Object* lineView, int32_t count) = 0;
    // Refills the visible lines.
    virtual void RefreshItems() = 0;
};

class BoardMenu
{
public:
    // The line at the row; a zeroed line for a row outside the list.
    static BoardMenuItem GetItem(const BoardMenuItems* items, int32_t row);
    // The first line of the kind (0: any kind) and id; -1 when none.
    static int32_t Find(const BoardMenuItems* items, uint8_t kind, uint16_t id);
    // Removes the run of entry lines right after the row; answers how many went.
    static int32_t RemoveEntriesAfter(BoardMenuItems* items, int32_t row);
    // A click on a group line: dropped while the list is busy or when no group line has the id;
    // else the line's state becomes the opposite of open, and an open group's entry lines are
    // removed (the list told how many). Answers the group line's row when the group is to be
    // opened now, -1 otherwise. The list may be null.
    static int32_t ToggleGroup(BoardMenuItems* items, BoardListView* list, System::Object* lineView, uint16_t groupId,
                               uint8_t open);
    // Calls the line's click with (view, its id, its state); nothing without one.
    static void Click(const BoardMenuItem& line, System::Object* view);
};

// Registers the menu line classes in the game's assembly; later calls do nothing.
void RegisterBoardMenuClasses();
