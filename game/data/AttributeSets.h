// The attribute sets of the character attribute calculation (AttributeCalc), and the unit,
// item and sources records it reads.
//
// Attribute codes (one byte): 1 to 28 flat attributes (1 to 5 the primaries, 6 to 11 derived
// from them and the class; 25 and 27 have no field anywhere), 29 to 56 per-mille rates of code
// minus 28 (only 29 to 39, 49, 51 and 55 to 57 have a field, in the bonus set), 55 a value
// carried into a total of its own, 56 a flat amount and 57 a per-mille rate added to each of
// 6 to 11. The sets order codes 3 and 4 differently (totals and final set: 4 before 3; bonus
// set: 3 before 4): every copy between sets goes by code, never by position.
//
// Plain values; a zeroed record is a valid empty one. Main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "game/data/records/AttributeFiveEntry.h"
#include "game/data/records/ShortPairRecord.h"
#include "game/data/tables/ItemRow.h"

#include <cstdint>

namespace Runtime
{
template <class T>
class ClassBuilder;
}

// One item a character wears (or the special item): its item id (an EntryTable key; 0 none),
// its values, its gems (attribute code and value), its level (a DataTable44 key of the scaling
// rates) and its factor index (a level factor of GameConst::FactorTable). Lists may be null.
struct ItemRecord
{
    uint16_t itemId;
    System::ArrayOf<uint16_t>* values;
    System::ArrayOf<AttributeBonusEntry>* gems;
    uint8_t level;
    uint8_t factorIndex;

    static void RegisterClass(Runtime::ClassBuilder<ItemRecord>& builder);
};

// The working set: 32-bit totals by code (order 1, 2, 4, 3, 5, 6 … 24, none, 26, none, 28),
// then values without a role here, the combat power, the equipment list the equipment step
// walks (its length is the number of slot positions) and the carried total of code 55.
struct AttributeTotals
{
    int32_t attr1, attr2, attr4, attr3, attr5;
    int32_t attr6, attr7, attr8, attr9, attr10, attr11, attr12, attr13, attr14, attr15, attr16;
    int32_t attr17, attr18, attr19, attr20, attr21, attr22, attr23, attr24;
    int32_t unused25;
    int32_t attr26;
    int32_t unused27;
    int32_t attr28;
    int32_t extra1, extra2, extra3;
    int32_t combatPower;
    System::ArrayOf<ItemRecord>* equipment;
    int32_t extra4;
    uint32_t carried55;
    int32_t extra5, extra6;
};

// The bonus set, also the form of the bonus blocks of the sources record; unsigned fields at
// their widths (two 16-bit fields carry no code).
struct AttributeBonus
{
    uint16_t attr1, attr2, attr3, attr4, attr5;
    uint32_t attr6, attr7;
    uint16_t attr8;
    uint32_t attr9, attr10;
    uint16_t attr11, attr12, attr13;
    uint8_t attr14, attr15;
    uint16_t attr16, attr17, attr18, attr19, attr20;
    uint16_t noCodeA;
    uint16_t attr21, attr22;
    uint16_t noCodeB;
    uint16_t attr23, attr24, attr26, attr28;
    uint16_t rate29, rate30, rate31, rate32, rate33, rate34, rate35, rate36, rate37, rate38, rate39;
    uint32_t value55;
    uint16_t rate49, rate51, flat56, rate57;
};

// The result record of a character: the primaries (order 1, 2, 4, 3, 5), the derived part, the
// mask of unlocked bonus slots (slot 1 the lowest bit), the combat power and the equipment list.
struct FinalAttributes
{
    uint16_t attr1, attr2, attr4, attr3, attr5;
    uint32_t attr6, attr7;
    uint16_t attr8;
    uint32_t attr9, attr10;
    uint16_t attr11, attr12, attr13;
    uint8_t attr14, attr15;
    uint16_t attr16, attr17, attr18, attr19, attr20, attr21, attr22, attr23, attr24;
    uint16_t attr26, attr28;
    uint8_t unlockMask;
    int32_t combatPower;
    System::ArrayOf<ItemRecord>* equipment;
};

// One character of the player's party: its id (a DataTable07 key), kind, grade, level, skills
// (skill id and skill level; may be null), own points (for codes 1, 2, 4, 3, 5 in that order)
// and stage (a DataTable49 key).
struct UnitRecord
{
    uint16_t id;
    uint8_t kind;
    uint8_t grade;
    uint16_t level;
    System::ArrayOf<ShortPairEntry>* skills;
    AttributeFiveEntry ownPoints;
    uint8_t stage;
};

// What other code keeps summed per character: the equipment (entry i the item at slot position
// i, position 0 the weapon), bonus blocks 0 to 6, the special item, the position byte that the
// conditional bonuses test, and the combat power addend.
struct UnitSources
{
    static constexpr int32_t kEquipmentCount = 10;
    static constexpr uint8_t kNoPosition = 255;

    System::ArrayOf<ItemRecord>* equipment;
    AttributeBonus block0, block1, block2;
    ItemRecord special;
    uint8_t position;
    uint16_t combatPowerAddend;
    AttributeBonus block3, block4, block5;
    AttributeBonus block6;

    // Zeroed, with 10 empty equipment entries and the position 255.
    void Init(int32_t ignored);
};

// Registers ItemRecord (the element of the equipment lists) in the game's assembly.
namespace Runtime
{
class Image;
}
void RegisterAttributeClasses(Runtime::Image* game);
