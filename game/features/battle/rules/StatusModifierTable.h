// StatusModifierTable: what a status does to a battle unit. A status row names its effect list
// (a skill-effect row); each entry is read as an effect word of four 16-bit words w0..w3 (the
// kind in w0's low byte: the entry's kind byte and the byte after it; w1..w3 its first three
// parameters) and a 32-bit amount (its last two parameters). Putting a status on or taking it
// off runs every entry through the handler of its kind (1-13, 36 and 37; other kinds are
// skipped), each changing one status counter or attribute of the unit, so that applying and
// removing the same status restores the counters (kinds 8 and 12 reset theirs on removal). At
// the start of a unit's turn counters 1 and 2 turn into healing and damage. Static; main thread.
#pragma once

#include <cstdint>
#include <vector>

class BattleManData;
struct StatusEffectRow;

// The word and amount of one status effect entry.
struct StatusModifierEntry
{
    uint16_t w0;
    uint16_t w1;
    uint16_t w2;
    uint16_t w3;
    int32_t amount;

    uint8_t Kind() const { return static_cast<uint8_t>(w0); }
};

// A status on a unit: the row, its level and its source cell (255, 255 for none).
struct StatusInstance
{
    uint16_t statusId;
    uint16_t level;
    uint8_t sourceSide;
    uint8_t sourceSlot;
    // The value a kind-2 entry of mode 3 scales (the caster's value kept with the status).
    int32_t referenceValue;
};

// One number the presentation shows at a turn start: kind 2 style 3 healing, kind 1 style 1 damage.
struct StatusPopupEntry
{
    uint8_t kind;
    uint8_t style;
    int32_t value;
};

using StatusModifierHandler = void (*)(const StatusModifierEntry& entry, const StatusInstance& status,
                                       BattleManData* unit, BattleManData* second, bool remove);

class StatusModifierTable
{
public:
    static constexpr int32_t kHandlerCount = 38;

    // Fills the handler table; later calls do nothing.
    static void Init();
    static StatusModifierHandler GetHandler(int32_t kind);
    // Every entry of the status's effect list through its handler, in order. A status id without
    // a row is skipped with one log line per id.
    static void ApplyStatus(const StatusInstance& status, bool remove, BattleManData* unit);
    // Nothing for id 0; else the walk at level 1 with the given source and remove = false.
    static void ApplyStatusAtLevelOne(uint16_t statusId, uint8_t sourceSide, uint8_t sourceSlot, BattleManData* unit);
    // Healing by counter 1, then damage by counter 2 (not while status category 8 is active),
    // each appended to popups.
    static void TurnStartEffects(BattleManData* unit, std::vector<StatusPopupEntry>& popups);
};
