// PlayerRowHandlers: the receive handlers of message group 3 that read or change the player's
// item rows (PlayerRowRecord, 54 bytes, kept by PlayerDataMgr by key = item index) and the
// player's 50-byte byte block (the small table):
// - 3/1 all rows: capacity UInt16 (the bag capacity, which sizes the rows), count UInt16, then
//   count pairs {key UInt16, row}; the views are built once, on the first 3/1;
// - 3/2 one row: kind byte, key UInt16, notify byte, [row for kind 1]; kind 1 stores the row,
//   marks it new and updates the view; kind 2 makes it a new row and takes it out of the view;
//   notify 1 then sets feature state 5 (the read row's id: 0 for kind 2) and refreshes the view;
// - 3/8 two rows exchanged: keyA UInt16, keyB UInt16;
// - 3/9 one field: key UInt16, notify byte, kind byte, then kind 1 byteA, 2 byteD (feature state
//   17), 3 byteD and pair[1], 4 pair[0], 5 byteE (the formation value sum before and after is
//   compared; a change goes to the installed announcer); other kinds change nothing; notify 1
//   refreshes the view;
// - 3/61 the whole byte block (50 bytes; a shorter body leaves it as it was);
// - 3/62 one block byte: index byte (from 1; 0 and indices past the block change nothing), value.
// Bodies shorter than their fields read zeros (the codec's rule), and a row is stored only when
// all its 54 bytes are there. Keys outside the player's rows are skipped with one logged line,
// never written past the rows. The row windows (71, 73, 80, 19, 32, 132) these messages also
// refresh come with their features; 3/3, 3/4, 3/5, 3/10, 3/11 and 3/36 act only on them.
// Static; main thread.
#pragma once

#include <cstdint>

struct Packet;

class PlayerRowHandlers
{
public:
    static constexpr uint8_t kGroup = 3;

    // Stores the group's handlers in the network client's table and installs the game's
    // announcement of a formation value change (the value change of window 9, FloatTextMgr).
    static void Register();
    // The formation value sum that 3/9 kind 5 compares (null: the power of the player's current
    // formation) and the announcement of a change (before, after; null: none).
    static void SetFormationValueSource(int32_t (*source)());
    static void SetFormationValueAnnouncer(void (*announce)(int32_t before, int32_t after));
    // What a handler changed in the rows, after the rows and views took it: the full list
    // (keys 0), a row stored or emptied (its key), a field of kind `other` (key), two rows
    // exchanged (key, other), the notify byte of 3/2 (key, 0) or 3/9 (key, its field kind). The
    // feature that keeps records of the rows (the bag) installs its listener at start; null
    // uninstalls. Features that follow the changes too (the refine of window 32 hears the
    // notify of a kind-2 field) add theirs: told after the bag's, each added once.
    enum class RowChange : int32_t
    {
        AllRows = 0,
        Put = 1,
        Removed = 2,
        Field = 3,
        Exchanged = 4,
        Notified = 5,
    };
    static void SetRowListener(void (*listener)(RowChange change, uint16_t key, uint16_t other));
    static void AddRowListener(void (*listener)(RowChange change, uint16_t key, uint16_t other));

    static void OnAllRows(Packet& packet);
    static void OnOneRow(Packet& packet);
    static void OnRowsExchanged(Packet& packet);
    static void OnRowField(Packet& packet);
    static void OnByteBlock(Packet& packet);
    static void OnBlockByte(Packet& packet);
};
