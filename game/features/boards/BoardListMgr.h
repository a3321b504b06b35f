// BoardListMgr: the two row lists window 50 shows, a plain singleton: rows A (a name, six
// items, a value) and rows B (three named entries of two items each, a value), each list set
// row by row after it is cleared. BoardListHandlers fills them from the server's board messages
// (19/7, and 6/6 for rows A), which RequestBoardA and RequestBoardB ask for; RewardPreviewWindow
// (window 50) draws them. Main thread.
// Block 5 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

// One item of a board row (six bytes on the wire: value, then key).
struct BoardItem
{
    uint32_t value;
    uint16_t key;

    static void RegisterClass(Runtime::ClassBuilder<BoardItem>& builder)
    {
        builder.Field("value", &BoardItem::value, Runtime::kFieldPublic);
        builder.Field("key", &BoardItem::key, Runtime::kFieldPublic);
    }
};

// A row of list A: new rows hold six zero items.
class BoardRowA final : public System::Object
{
public:
    static constexpr int32_t kItemCount = 6;

    BoardRowA() : items(System::ArrayOf<BoardItem>::New(kItemCount)) {}

    System::String* name = nullptr;
    System::ArrayOf<BoardItem>* items;
    uint32_t value = 0;

    static void RegisterClass(Runtime::ClassBuilder<BoardRowA>& builder);
};

// One named entry of a row of list B: two items.
class BoardEntry final : public System::Object
{
public:
    static constexpr int32_t kItemCount = 2;

    BoardEntry() : items(System::ArrayOf<BoardItem>::New(kItemCount)) {}

    System::String* name = nullptr;
    System::ArrayOf<BoardItem>* items;

    static void RegisterClass(Runtime::ClassBuilder<BoardEntry>& builder);
};

// A row of list B: three entries.
class BoardRowB final : public System::Object
{
public:
    static constexpr int32_t kEntryCount = 3;

    BoardRowB();

    System::ArrayOf<BoardEntry*>* entries;
    uint32_t value = 0;

    static void RegisterClass(Runtime::ClassBuilder<BoardRowB>& builder);
};

class BoardListMgr final : public Singleton<BoardListMgr>
{
public:
    BoardListMgr() {}

    void ClearRowsA();
    // The row at its index (the rows before it that were never set stay null).
    void SetRowA(int32_t index, BoardRowA* row);
    void ClearRowsB();
    void SetRowB(int32_t index, System::ArrayOf<BoardEntry*>* entries, uint32_t value);
    int32_t GetRowACount() const;
    int32_t GetRowBCount() const;
    BoardRowA* GetRowA(int32_t index) const;
    BoardRowB* GetRowB(int32_t index) const;
    // The two requests for a board, each with its argument (show-wait): 6/6, whose reply fills
    // rows A, and 19/7, whose reply fills rows A or B by its mode.
    static void RequestBoardA(uint32_t argument);
    static void RequestBoardB(uint32_t argument);

    static void RegisterClass(Runtime::ClassBuilder<BoardListMgr>& builder);

private:
    System::Collections::Generic::List<BoardRowA*>* rowsA = nullptr;
    System::Collections::Generic::List<BoardRowB*>* rowsB = nullptr;
};

// Registers the board classes in the game's assembly; later calls do nothing.
void RegisterBoardListClasses();
