// BoardListMgr: the two row lists window 50 shows, a plain singleton: rows A (a name, six
// items, a value) and rows B (three named entries of two items each, a value), each list set
// row by row after it is cleared. BoardListHandlers fills them from the server's board messages
// (19/7, and 6/6 for rows A), which RequestBoardA and RequestBoardB ask for; RewardPreviewWindow
// (window 50) draws them; BoardListHandlers, below, is the board message. Main thread.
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

struct Packet;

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

// BoardListHandlers: the board message of group 19 (19/7: result byte, mode byte, then rows).
// Result 1 fills BoardListMgr and opens window 50 (int array {0} for mode 2, {1} for mode 1):
// mode 2 rows A (row count; each a 16-character fixed text, cleaned, an item count, the items
// from the first on, a UInt32 value), mode 1 rows B (row count; each an entry count, each entry
// a 16-character fixed text, cleaned, and two items, then a UInt32 value). Any other result or
// mode reads nothing more. A row announcing more items (6) or entries (3) than a row holds, or
// a body too short for its fields, raises end-of-stream: the dispatcher drops the rest of the
// message, the rows set before it stay and window 50 is not opened. Static; main thread.
class BoardListHandlers
{
public:
    static constexpr uint8_t kGroup = 19;
    static constexpr uint8_t kBoardsSubtype = 7;
    static constexpr int32_t kBoardWindow = 50;
    static constexpr int32_t kNameLength = 16;

    static void Register();

    static void OnBoards(Packet& packet);
    // Rows A from the body (row count, then the rows) into BoardListMgr, then window 50 with {0};
    // the board message of group 6 reads the same rows.
    static void ReadRowsA(Packet& packet);
};
