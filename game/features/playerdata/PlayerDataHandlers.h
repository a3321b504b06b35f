// PlayerDataHandlers: the receive handlers of message group 4 that keep the player's own data:
// - 4/1 unit rows: usable count UInt16 (the unit count), n UInt16, n x (slot UInt16, unit row);
//   every slot is emptied first, a row is stored only when all its bytes are there; the roster
//   stored, the player's data is marked ready and every unit's equipment slots and derived
//   values are computed (the units' stats the windows read);
// - 4/2 one unit row: op byte, slot UInt16, [row for op 1]; op 2 empties the slot (even an
//   empty one); op 1 stores the row and sets feature state 4 with its unit id; a unit stored
//   beside the main slot whose character grade is above 1 is queued for window 86 with its
//   status byte;
// - 4/3 one row changed: kind byte, slot byte, then kind 1 the status byte (4 and 2 also set
//   feature state 16 with 56 and 55), 2 one skill pair (index byte, two UInt16), 3 and 4 a value
//   block (five UInt16), 5 a byte (ignored), 6 the level block (two 32-bit values), 7 the unit id
//   and the level block; the row is written back in every case;
// - 4/12 formations: the current index byte, then for each of the three formations an Int32
//   value and six (unit slot, cell) entries; the units of the formation current so far are
//   marked, then the current index (below 6) is taken and the installed listener runs; a
//   formation naming a cell outside 0..8 (255 = none) or one cell twice stays as it was;
// - 4/100 counter 84 (feature state 16 with 3 when it grows, else 32);
// - 4/101 a counter by kind (UInt32): kind 1 asks for the watched changes (4/106); 11 and 12
//   store the low 16 bits (12 is the unit count); 13 (the player's money: also resource 3;
//   feature states 11 and 16), 14, 16-24, 30, 35 and 100 store the value; 15 the low byte; 101 the tier byte (announced on change); the
//   other kinds store nothing;
// - 4/102 one flag byte (index UInt16, value); 4/103 one flag (2 clears, 1 sets it with feature
//   states 1 and 24; id UInt16); 4/104 one entry (index byte, two UInt16); 4/105 clears one;
// - 4/110 asks for the watched changes whatever its byte; 4/133 the player's texts A and B;
//   4/134 the player's name, cleaned of its padding;
// - 4/10 the main unit's level block (two 32-bit values, taken only when all 8 bytes are
//   there): a new level (its low 16 bits) sets feature state 6 with it and refreshes the main
//   unit's values; 4/11 level blocks by slot (n UInt16, n x (slot UInt16, block)), each
//   refreshing its unit and setting feature state 21 with 0;
// - 4/35 the main character's talent tables: code 1, n byte, n x 48 bytes (tables 0 to 4);
//   code 2, table byte, position byte (from 0), value byte, then the main unit is refreshed;
// - 4/60 counter 35 (UInt16, the talent point total), then the tree-points listener runs.
// Stored unit rows (4/2 op 1, 4/3) refresh their unit's derived values; the unit-table listener
// hears of 4/1, 4/2 and 4/3.
// Bodies shorter than their fields read zeros; slots and indices outside the player's tables are
// skipped with one logged line. The main screen (window 2) refreshes through the panel listener;
// the other windows these messages refresh (25, 32, 71, 78) come with their features. Static; main thread.
#pragma once

// With the player data's face, the group-6 handlers (the progress bytes and their stage steps).
#include "game/features/playerdata/PlayerFlagHandlers.h"

#include <cstdint>

struct Packet;

class PlayerDataHandlers
{
public:
    static constexpr uint8_t kGroup = 4;
    static constexpr uint8_t kMoneyResource = 3;
    // The currency 4/100 carries: counter 84 the main screen and the step chain read, and
    // resource 1 the shops, costs and paid actions read.
    static constexpr uint8_t kCurrencyResource = 1;
    // The second currency 4/101 of kind 14 carries: counter 14, and resource 4.
    static constexpr uint8_t kSecondCurrencyResource = 4;

    static void Register();

    static void OnUnitRows(Packet& packet);
    static void OnUnitRow(Packet& packet);
    static void OnUnitRowChange(Packet& packet);
    static void OnFormations(Packet& packet);
    // Runs after every 4/1 and 4/2 with (subtype, 0) and after every stored 4/3 with (3, its kind
    // byte) (null: none); the entry lists follow the player's entry table.
    static void SetUnitTableListener(void (*listener)(uint8_t subtype, uint8_t kind));
    // Runs after every 4/60 (null: none); the owned-entry lists refresh window 33's points.
    static void SetTreePointsListener(void (*listener)());
    // Runs after every 4/12 (null: none); the lineup manager follows the active formation.
    static void SetFormationsListener(void (*listener)());
    // Runs after every 4/101 (whatever its kind), 4/134 and 4/10 (null: none); the main screen
    // refreshes its player panel.
    static void SetPanelListener(void (*listener)());
    // Runs after every 4/134, once the name is stored (null: none); the player info window
    // refreshes.
    static void SetNameListener(void (*listener)());
    // Runs after a 4/3 of kind 7 (a row's unit changed) has been stored (null: none); the main
    // screen refreshes its portrait.
    static void SetPortraitListener(void (*listener)());
    // Runs when a 4/10 changes the main unit's level, with the level before (null: none); window
    // 88's manager keeps the first.
    static void SetLevelChangeListener(void (*listener)(uint16_t before));
    // Runs for a 4/3 of kind 3 with the row's first value block before and after, before the
    // row is stored (null: none); window 25 builds its change text.
    using ValueChangeListener = void (*)(const uint16_t (&before)[5], const uint16_t (&after)[5]);
    static void SetValueChangeListener(ValueChangeListener listener);
    // Run after 4/100 has stored counter 84, and after every 4/101 (null: none); the step chain
    // follows them.
    static void SetCounterListeners(void (*counter84)(), void (*counter)());
    static void OnCounter84(Packet& packet);
    static void OnCounter(Packet& packet);
    static void OnFlagByte(Packet& packet);
    static void OnFlag(Packet& packet);
    static void OnEntry(Packet& packet);
    static void OnEntryCleared(Packet& packet);
    static void OnWatchRequest(Packet& packet);
    static void OnTexts(Packet& packet);
    static void OnName(Packet& packet);
    static void OnMainLevel(Packet& packet);
    static void OnLevelBlocks(Packet& packet);
    static void OnTalentTables(Packet& packet);
    static void OnCounter35(Packet& packet);

    // The bytes of one talent table as 4/35 sends it.
    static constexpr int32_t kTalentTableBytes = 48;
};
