/*
 * Keeps the two row lists behind the board window, with index handling shared by the templates
 * SetAt and GetAt. A list does not exist until its first row is set, so counts and lookups treat a
 * null list as empty. Clearing empties a list but keeps the object for the next fill. The requests
 * touch neither list; they only send.
 */
#include "game/features/boards/BoardListMgr.h"

#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/features/boards/BoardMenuItem.h"

#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

namespace
{
// Takes the list pointer by reference, so that a list created here is stored in the caller's
// field. A negative index is ignored.
template <class T>
void SetAt(System::Collections::Generic::List<T*>*& rows, int32_t index, T* row)
{
    if (index < 0)
        return;
    if (rows == nullptr)
        rows = Runtime::New<System::Collections::Generic::List<T*>>();
    // Pads with nulls until the index exists: on an empty list, index 2 adds three nulls and the
    // last is then replaced. An index already present is simply overwritten.
    while (rows->GetCount() <= index)
        rows->Add(nullptr);
    rows->Set(index, row);
}

// Answers null for an index outside the list and also for a padded slot, so a caller must check
// the row even when the index is below the count.
template <class T>
T* GetAt(System::Collections::Generic::List<T*>* rows, int32_t index)
{
    return rows != nullptr && index >= 0 && index < rows->GetCount() ? rows->Get(index) : nullptr;
}
} // namespace

void BoardRowA::RegisterClass(Runtime::ClassBuilder<BoardRowA>& builder)
{
    builder.Field("name", &BoardRowA::name, Runtime::kFieldPublic);
    builder.Field("items", &BoardRowA::items, Runtime::kFieldPublic);
    builder.Field("value", &BoardRowA::value, Runtime::kFieldPublic);
}

void BoardEntry::RegisterClass(Runtime::ClassBuilder<BoardEntry>& builder)
{
    builder.Field("name", &BoardEntry::name, Runtime::kFieldPublic);
    builder.Field("items", &BoardEntry::items, Runtime::kFieldPublic);
}

// Builds the entries up front so that a reader can fill them in place; those a message does not
// cover keep a null name and zero items.
BoardRowB::BoardRowB() : entries(System::ArrayOf<BoardEntry*>::New(kEntryCount))
{
    for (int32_t i = 0; i < kEntryCount; ++i)
        entries->At(i) = Runtime::New<BoardEntry>();
}

void BoardRowB::RegisterClass(Runtime::ClassBuilder<BoardRowB>& builder)
{
    builder.Field("entries", &BoardRowB::entries, Runtime::kFieldPublic);
    builder.Field("value", &BoardRowB::value, Runtime::kFieldPublic);
}

void BoardListMgr::RequestBoardA(uint32_t argument)
{
    // The argument must be written before Send, which is given only the two message numbers and a
    // flag.
    PacketCodec::WriteUInt32(argument);
    NetClient::Send(6, 6, true);
}

void BoardListMgr::RequestBoardB(uint32_t argument)
{
    PacketCodec::WriteUInt32(argument);
    NetClient::Send(19, 7, true);
}

void BoardListMgr::ClearRowsA()
{
    if (rowsA != nullptr)
        rowsA->Clear();
}

void BoardListMgr::SetRowA(int32_t index, BoardRowA* row)
{
    SetAt(rowsA, index, row);
}

void BoardListMgr::ClearRowsB()
{
    if (rowsB != nullptr)
        rowsB->Clear();
}

void BoardListMgr::SetRowB(int32_t index, System::ArrayOf<BoardEntry*>* entries, uint32_t value)
{
    BoardRowB* row = Runtime::New<BoardRowB>();
    // The caller's array is kept, not copied, and replaces the one the constructor built; changing
    // it later changes the stored row.
    row->entries = entries;
    row->value = value;
    SetAt(rowsB, index, row);
}

int32_t BoardListMgr::GetRowACount() const
{
    return rowsA == nullptr ? 0 : rowsA->GetCount();
}

int32_t BoardListMgr::GetRowBCount() const
{
    return rowsB == nullptr ? 0 : rowsB->GetCount();
}

BoardRowA* BoardListMgr::GetRowA(int32_t index) const
{
    return GetAt(rowsA, index);
}

BoardRowB* BoardListMgr::GetRowB(int32_t index) const
{
    return GetAt(rowsB, index);
}

void BoardListMgr::RegisterClass(Runtime::ClassBuilder<BoardListMgr>& builder)
{
    builder.Field("rowsA", &BoardListMgr::rowsA);
    builder.Field("rowsB", &BoardListMgr::rowsB);
}

void RegisterBoardListClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    // The menu classes have a guard of their own, so this is harmless when they were registered
    // earlier.
    RegisterBoardMenuClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<BoardItem>(game, "", "BoardItem");
    Runtime::RegisterClass<BoardRowA, System::Object>(game, "", "BoardRowA");
    Runtime::RegisterClass<BoardEntry, System::Object>(game, "", "BoardEntry");
    Runtime::RegisterClass<BoardRowB, System::Object>(game, "", "BoardRowB");
    Runtime::RegisterClass<BoardListMgr, System::Object>(game, "", "BoardListMgr");
}
