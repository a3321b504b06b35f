
/*
 * Decodes a board reply into BoardListMgr and opens the window only after the last row is stored.
 * Require runs ahead of the reads and checks the bytes they take, so a short body throws before
 * the missing field is touched. OnBoards picks the row reader by mode. ReadRowsA expects the body
 * to stand at the row count, so a caller must have consumed whatever precedes it.
 */
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/features/boards/BoardListMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/IO/EndOfStreamException.h"
#include "platform/runtime/Throw.h"

namespace
{
// Two bytes per character, so a 16-character name takes 32 bytes of the body.
constexpr int32_t kNameBytes = 2 * BoardListHandlers::kNameLength;
constexpr int32_t kItemBytes = 4 + 2;

// Throws unless the unread bytes cover the request; exactly enough passes: length 40 at position
// 36 allows 4 bytes but not 5.
void Require(const Packet& packet, int32_t bytes)
{
    if (packet.body.length - packet.body.position < bytes)
        Runtime::Throw(Runtime::New<System::IO::EndOfStreamException>());
}

// A count past what a row holds does not fit the row: the message stops as if cut short.
uint8_t ReadCount(Packet& packet, int32_t limit)
{
    Require(packet, 1);
    const uint8_t count = PacketCodec::ReadByte(packet.body);
    if (count > limit)
        Runtime::Throw(Runtime::New<System::IO::EndOfStreamException>());
    return count;
}

void ReadItems(Packet& packet, System::ArrayOf<BoardItem>* items, int32_t count)
{
    // One check covers the whole run: 6 items need 36 bytes. It counts wire bytes, not
    // sizeof(BoardItem), which padding can make larger.
    Require(packet, count * kItemBytes);
    for (int32_t i = 0; i < count; ++i)
    {
        items->At(i).value = PacketCodec::ReadUInt32(packet.body);
        items->At(i).key = PacketCodec::ReadUInt16(packet.body);
    }
}

System::String* ReadName(Packet& packet)
{
    Require(packet, kNameBytes);
    return PacketCodec::ReadFixedString(packet.body, BoardListHandlers::kNameLength, true);
}

uint32_t ReadValue(Packet& packet)
{
    Require(packet, 4);
    return PacketCodec::ReadUInt32(packet.body);
}

void OpenBoardWindow(int32_t mode)
{
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = mode;
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->OpenWindow(BoardListHandlers::kBoardWindow, args);
}

} // namespace

void BoardListHandlers::ReadRowsA(Packet& packet)
{
    BoardListMgr* boards = BoardListMgr::get_Instance();
    // Clearing first keeps a shorter reply from leaving old rows behind its last one.
    boards->ClearRowsA();
    Require(packet, 1);
    const uint8_t rows = PacketCodec::ReadByte(packet.body);
    for (int32_t i = 0; i < rows; ++i)
    {
        BoardRowA* row = Runtime::New<BoardRowA>();
        row->name = ReadName(packet);
        // The count byte is read while the arguments are evaluated, so it is consumed before the
        // items; items past the count stay zero.
        ReadItems(packet, row->items, ReadCount(packet, BoardRowA::kItemCount));
        row->value = ReadValue(packet);
        boards->SetRowA(i, row);
    }
    OpenBoardWindow(0);
}

namespace
{
void ReadRowsB(Packet& packet)
{
    BoardListMgr* boards = BoardListMgr::get_Instance();
    boards->ClearRowsB();
    Require(packet, 1);
    const uint8_t rows = PacketCodec::ReadByte(packet.body);
    for (int32_t i = 0; i < rows; ++i)
    {
        BoardRowB* row = Runtime::New<BoardRowB>();
        const uint8_t entries = ReadCount(packet, BoardRowB::kEntryCount);
        for (int32_t j = 0; j < entries; ++j)
        {
            BoardEntry* entry = row->entries->At(j);
            entry->name = ReadName(packet);
            ReadItems(packet, entry->items, BoardEntry::kItemCount);
        }
        // SetRowB keeps this entries array, so each pass needs a new BoardRowB; a shared one would
        // make all rows show the last entries.
        boards->SetRowB(i, row->entries, ReadValue(packet));
    }
    OpenBoardWindow(1);
}
} // namespace

void BoardListHandlers::OnBoards(Packet& packet)
{
    Require(packet, 2);
    const uint8_t result = PacketCodec::ReadByte(packet.body);
    const uint8_t mode = PacketCodec::ReadByte(packet.body);
    if (result != 1)
        return;
    if (mode == 2)
        ReadRowsA(packet);
    else if (mode == 1)
        ReadRowsB(packet);
}

void BoardListHandlers::Register()
{
    NetClient::RegisterHandler(kGroup, kBoardsSubtype, &OnBoards);
}
