#include "game/script/EventConditionTable.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/EventScriptRow.h"
#include "game/script/EventScriptRun.h"
#include "platform/runtime/System/Exception.h"

namespace
{
constexpr int32_t kConditionAbsent = EventConditionTable::kAbsent;

EventConditionTable::Handler (&InstalledConditions())[EventConditionTable::kSlotCount]
{
    static EventConditionTable::Handler installed[EventConditionTable::kSlotCount] = {};
    return installed;
}

bool AlwaysTrue(System::Object*, EventScriptRun&, System::ArrayOf<int32_t>*)
{
    return true;
}

bool AlwaysDefer(System::Object*, EventScriptRun& run, System::ArrayOf<int32_t>*)
{
    run.result = EventScriptRun::kHandOver;
    return false;
}

// Slots 114 and 116: flags at values 6-10 of the first (114) or second (116) flag set, wanted
// states at 11-15 (1 set, else clear); value 2 mode: 2 all as wanted, 3 any as wanted, 1 none as
// wanted; the list ends at the first absent flag.
template <bool SecondSet>
bool FlagsAsWanted(System::ArrayOf<int32_t>* v)
{
    if (v->At(1) != 1)
        return false;
    const int32_t mode = v->At(2);
    if (mode < 1 || mode > 3)
        return false;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t i = 0; i < 5; ++i)
    {
        const int32_t flag = v->At(6 + i);
        if (flag == kConditionAbsent)
            return EventConditionTable::ListModeAtEnd(mode);
        const bool set = SecondSet ? player->IsFlagSet2(static_cast<uint16_t>(flag))
                                   : player->IsFlagSet(static_cast<uint16_t>(flag));
        if (const int32_t answer = EventConditionTable::ListModeAfter(mode, set == (v->At(11 + i) == 1)); answer >= 0)
            return answer == 1;
    }
    return EventConditionTable::ListModeAtEnd(mode);
}

bool PlayerFlags(System::Object*, EventScriptRun&, System::ArrayOf<int32_t>* v)
{
    return FlagsAsWanted<false>(v);
}

bool PlayerFlags2(System::Object*, EventScriptRun&, System::ArrayOf<int32_t>* v)
{
    return FlagsAsWanted<true>(v);
}

bool EndWith(EventScriptRun& run)
{
    run.result = EventScriptRun::kEnd;
    return false;
}

// Slot 110: player slot value 2 (1-10) must be evaluated here (value 1 = 1, else the server
// decides); value 3 (1-65535): true when the slot's entry differs from it; else value 4: 1 the
// slot is filled, 2 it is empty (65535); anything else ends the script.
bool PlayerSlot(System::Object*, EventScriptRun& run, System::ArrayOf<int32_t>* v)
{
    if (v->At(1) != 1)
    {
        run.result = EventScriptRun::kHandOver;
        return false;
    }
    const int32_t index = v->At(2);
    if (index < 1 || index > PlayerDataMgr::kSlotCount)
        return EndWith(run);
    const uint16_t entry = PlayerDataMgr::get_Instance()->GetSlot(index - 1);
    const int32_t other = v->At(3);
    if (other >= 1 && other <= 65535)
        return entry != other;
    if (v->At(4) == 1)
        return entry != PlayerDataMgr::kEmptySlot;
    if (v->At(4) == 2)
        return entry == PlayerDataMgr::kEmptySlot;
    return EndWith(run);
}

// Slot 103: the player's attributes: value 3 (0-3; absent or 3: any) against the first attribute
// byte, value 6 against the class byte of the character record of the player's first row (the
// main unit; an empty row or an unknown id reads 0) and value 7 against the second attribute
// byte, each equal (value 2 mode 1) or different (mode 2); absent values pass. Value 1 other
// than 1: the server decides.
bool PlayerAttributes(System::Object*, EventScriptRun& run, System::ArrayOf<int32_t>* v)
{
    if (bool answer = false; !EventConditionTable::EvaluatedHere(run, v, answer, false))
        return answer;
    const int32_t mode = v->At(2);
    if (mode != 1 && mode != 2)
        return false;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    auto passes = [mode](int32_t wanted, uint8_t actual) {
        return wanted == kConditionAbsent || (mode == 1) == (actual == wanted);
    };
    const int32_t first = v->At(3);
    if (first != kConditionAbsent && (first < 0 || first > 3))
        return EndWith(run);
    if (first != 3 && !passes(first, player->GetAttributeA()))
        return false;
    if (v->At(6) != kConditionAbsent)
    {
        const uint16_t unit = player->GetUnitRow(0).dataId;
        const uint8_t classKind = unit == 0 ? 0 : DataMgr::get_Instance()->GetCharacter(unit).classKind;
        if (!passes(v->At(6), classKind))
            return false;
    }
    return passes(v->At(7), player->GetAttributeB());
}

// Slot 117: (the player's byte A op value 3) with operator value 2 (1-6) and value 3 1-15; out
// of range ends the script.
bool PlayerByte(System::Object*, EventScriptRun& run, System::ArrayOf<int32_t>* v)
{
    const int32_t op = v->At(2);
    const int32_t wanted = v->At(3);
    if (op < 1 || op > 6 || wanted < 1 || wanted > 15)
        return EndWith(run);
    return EventConditionTable::CompareInt(PlayerDataMgr::get_Instance()->GetByteA(), op, wanted);
}

// Slot 115: the player's keyed values (the entry listed for each 16-bit id at values 6-10)
// against the wanted values at 11-15 with operator value 2; the list ends at the first absent id.
bool PlayerKeyedValues(System::Object*, EventScriptRun&, System::ArrayOf<int32_t>* v)
{
    const int32_t op = v->At(2);
    if (v->At(1) != 1 || op < 1 || op > 6)
        return false;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t i = 0; i < 5; ++i)
    {
        const int32_t id = v->At(6 + i);
        if (id == kConditionAbsent)
            return true;
        if (!EventConditionTable::CompareUInt(player->GetKeyedValue(static_cast<uint16_t>(id)), op, v->At(11 + i)))
            return false;
    }
    return true;
}

// Slot 107: the pairs of the player's main row (row 0): for each key at values 6-10 (the list
// ends at the first absent key) every pair with that key must hold (amount op wanted), operator
// value 2, wanted values 11-15; a key no pair has passes. Value 1 other than 1: the server
// decides (true).
bool MainRowPairs(System::Object*, EventScriptRun& run, System::ArrayOf<int32_t>* v)
{
    if (bool answer = false; !EventConditionTable::EvaluatedHere(run, v, answer, true))
        return answer;
    const PlayerRow row = PlayerDataMgr::get_Instance()->GetRowTable().GetEntryRow(0);
    for (int32_t i = 0; i < 5; ++i)
    {
        const int32_t key = v->At(6 + i);
        if (key == kConditionAbsent)
            return true;
        for (const PlayerRowPair& pair : row.pairs)
            if (pair.key == key && !EventConditionTable::CompareInt(pair.amount, v->At(2), v->At(11 + i)))
                return false;
    }
    return true;
}

// The player's quantities the conditions name by key 0-15: 0 the level and 1 the experience of
// unit row 0 (the main unit), 2 the grade, 3 byte A, 4 and 5 the two attribute bytes, 6 the group
// number, 7-15 the amounts of resource types 1-9.
constexpr int32_t kQuantityKeys = 16;

uint32_t PlayerQuantity(int32_t key)
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    switch (key)
    {
    case 0: return player->GetLevel();
    case 1: return player->GetMainExp();
    case 2: return player->GetGrade();
    case 3: return player->GetByteA();
    case 4: return player->GetAttributeA();
    case 5: return player->GetAttributeB();
    case 6: return player->GetGroupNumber();
    default: return player->GetResourceAmount(static_cast<uint8_t>(key - 6));
    }
}

// Slot 104: up to 14 (key, wanted) pairs at values 3-4, 5-6 ... 29-30, each (quantity op wanted)
// with operator value 2; the list ends at the first absent key or wanted value, a key outside
// 0-15 is skipped. Value 1 other than 1: the server decides (true).
bool PlayerQuantities(System::Object*, EventScriptRun& run, System::ArrayOf<int32_t>* v)
{
    if (bool answer = false; !EventConditionTable::EvaluatedHere(run, v, answer, true))
        return answer;
    for (int32_t place = 3; place + 1 <= 30; place += 2)
    {
        const int32_t key = v->At(place);
        const int32_t wanted = v->At(place + 1);
        if (key == kConditionAbsent || wanted == kConditionAbsent)
            return true;
        if (key < 0 || key >= kQuantityKeys)
            continue;
        if (!EventConditionTable::CompareUInt(PlayerQuantity(key), v->At(2), wanted))
            return false;
    }
    return true;
}

// Slot 135: the player's first seven quantities (keys 0-6 above) against the wanted values at
// 6-12 with operator value 2, an absent wanted value skipping its quantity. Value 1 absent ends
// the script; other than 1: the server decides (false).
bool FirstRoleQuantities(System::Object*, EventScriptRun& run, System::ArrayOf<int32_t>* v)
{
    if (v->At(1) == kConditionAbsent)
        return EndWith(run);
    if (v->At(1) != 1)
    {
        run.result = EventScriptRun::kHandOver;
        return false;
    }
    for (int32_t key = 0; key < 7; ++key)
    {
        const int32_t wanted = v->At(6 + key);
        if (wanted != kConditionAbsent && !EventConditionTable::CompareUInt(PlayerQuantity(key), v->At(2), wanted))
            return false;
    }
    return true;
}

// Slot 109: up to five clauses on the player's unit rows and their character records: unit id
// a(6+i) (the list ends at the first absent id) with the wanted level a(11+i) and star rank
// a(16+i) of its row and grade a(21+i) of its character record, each compared with operator
// value 2 and skipped when absent. A clause holds when one of the rows with that id passes all
// its tests. Value 1 other than 1: the server decides (false); an operator outside 1-6 ends the
// script.
bool UnitRows(System::Object*, EventScriptRun& run, System::ArrayOf<int32_t>* v)
{
    if (bool answer = false; !EventConditionTable::EvaluatedHere(run, v, answer, false))
        return answer;
    const int32_t op = v->At(2);
    if (op < 1 || op > 6)
        return EndWith(run);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    auto passes = [op](int32_t actual, int32_t wanted) {
        return wanted == kConditionAbsent || EventConditionTable::CompareInt(actual, op, wanted);
    };
    for (int32_t i = 0; i < 5; ++i)
    {
        const int32_t id = v->At(6 + i);
        if (id == kConditionAbsent)
            return true;
        bool held = false;
        // An id outside 16 bits names no row.
        System::ArrayOf<PlayerRow>* rows =
            id > 0 && id <= 0xFFFF ? player->GetRowsWithKey(static_cast<uint16_t>(id)) : nullptr;
        for (int32_t index = 0; rows != nullptr && index < rows->GetLength() && !held; ++index)
        {
            const PlayerRow& row = rows->At(index);
            held = passes(row.Level(), v->At(11 + i)) && passes(row.StarRank(), v->At(16 + i)) &&
                   (v->At(21 + i) == kConditionAbsent ||
                    passes(DataMgr::get_Instance()->GetCharacter(row.dataId).grade, v->At(21 + i)));
        }
        if (!held)
            return false;
    }
    return true;
}

// Slot 120: up to five item clauses on the player's item rows: item id a(6+i) (the list ends at
// the first absent id), the count held (the counts of every row of that item added) against the
// wanted count a(11+i) with operator value 2; an absent count asks for at least one. Value 1
// other than 1: the server decides (false); an operator outside 1-6 ends the script.
bool ItemCounts(System::Object*, EventScriptRun& run, System::ArrayOf<int32_t>* v)
{
    if (bool answer = false; !EventConditionTable::EvaluatedHere(run, v, answer, false))
        return answer;
    const int32_t op = v->At(2);
    if (op < 1 || op > 6)
        return EndWith(run);
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const int32_t rowCount = player->GetItemRowCount();
    for (int32_t i = 0; i < 5; ++i)
    {
        const int32_t id = v->At(6 + i);
        if (id == kConditionAbsent)
            return true;
        int64_t held = 0;
        for (int32_t index = 0; index < rowCount; ++index)
        {
            const PlayerRowRecord row = player->GetItemRowAt(index);
            if (row.ItemId() != 0 && row.ItemId() == id)
                held += row.Count();
        }
        const int32_t wanted = v->At(11 + i);
        const bool holds = wanted == kConditionAbsent ? held >= 1
                                                      : EventConditionTable::CompareUInt(static_cast<uint32_t>(held), op, wanted);
        if (!holds)
            return false;
    }
    return true;
}

// Slot 101: the server's date and time: value 6 the day of the week (Monday 1 ... Sunday 7),
// value 7 an odd (1) or even (2) day of the month, values 11-15 the least and 16-20 the most
// year, month, day, hour and minute, each field on its own; an absent value skips its test.
bool ServerClock(System::Object*, EventScriptRun&, System::ArrayOf<int32_t>* v)
{
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    const int32_t sundayFirst = static_cast<int32_t>(now.GetDayOfWeek());
    const int32_t weekday = sundayFirst == 0 ? 7 : sundayFirst;
    if (v->At(6) != kConditionAbsent && v->At(6) != weekday)
        return false;
    if (v->At(7) != kConditionAbsent && v->At(7) != (now.GetDay() % 2 == 1 ? 1 : 2))
        return false;
    const int32_t fields[5] = {now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(), now.GetMinute()};
    for (int32_t i = 0; i < 5; ++i)
    {
        const int32_t least = v->At(11 + i);
        const int32_t most = v->At(16 + i);
        if ((least != kConditionAbsent && fields[i] < least) || (most != kConditionAbsent && fields[i] > most))
            return false;
    }
    return true;
}

struct BuiltInCondition
{
    int32_t slot;
    EventConditionTable::Handler handler;
};

const BuiltInCondition kBuiltInConditions[] = {
    {1, &AlwaysTrue},   {101, &ServerClock}, {103, &PlayerAttributes}, {104, &PlayerQuantities}, {107, &MainRowPairs}, {109, &UnitRows}, {110, &PlayerSlot},   {114, &PlayerFlags},  {115, &PlayerKeyedValues},
    {116, &PlayerFlags2}, {117, &PlayerByte}, {120, &ItemCounts},
    {121, &AlwaysTrue}, {123, &AlwaysTrue},  {124, &AlwaysTrue},   {135, &FirstRoleQuantities}, {159, &AlwaysTrue},
    {160, &AlwaysDefer}, {161, &AlwaysDefer},
    {169, &AlwaysDefer},
};

bool IsBuiltInCondition(int32_t slot)
{
    for (const BuiltInCondition& entry : kBuiltInConditions)
        if (entry.slot == slot)
            return true;
    return false;
}
} // namespace

EventConditionTable::EventConditionTable()
{
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        handlers[slot] = InstalledConditions()[slot];
    for (const BuiltInCondition& entry : kBuiltInConditions)
        handlers[entry.slot] = entry.handler;
}

bool EventConditionTable::InstallHandler(int32_t slot, Handler handler)
{
    if (slot < 0 || slot >= kSlotCount || handler == nullptr || IsBuiltInCondition(slot) || InstalledConditions()[slot] != nullptr)
        return false;
    InstalledConditions()[slot] = handler;
    return true;
}

int32_t EventConditionTable::CountFilled()
{
    int32_t count = static_cast<int32_t>(sizeof(kBuiltInConditions) / sizeof(kBuiltInConditions[0]));
    for (Handler handler : InstalledConditions())
        count += handler != nullptr ? 1 : 0;
    return count;
}

EventConditionTable::Handler EventConditionTable::GetHandler(int32_t slot) const
{
    return slot >= 0 && slot < kSlotCount ? handlers[slot] : nullptr;
}

bool EventConditionTable::CheckStep(System::Object* subject, EventScriptRun& run, const EventScriptStepEntry& step) const
{
    const uint8_t first = step.firstCondition;
    const uint8_t last = step.lastCondition;
    if (first == EventScriptStepEntry::kNone || last == EventScriptStepEntry::kNone)
    {
        run.result = EventScriptRun::kEnd;
        return false;
    }
    for (int32_t index = first; index <= last; ++index)
    {
        System::ArrayOf<int32_t>* values = run.GetCondition(index);
        if (values == nullptr)
        {
            run.result = EventScriptRun::kEnd;
            return false;
        }
        const int32_t slot = values->At(0);
        if (slot < 0 || slot >= kSlotCount)
        {
            run.result = EventScriptRun::kEnd;
            return false;
        }
        if (handlers[slot] == nullptr)
        {
            run.result = EventScriptRun::kHandOver;
            return false;
        }
        bool holds = false;
        try
        {
            holds = handlers[slot](subject, run, values);
        }
        catch (System::Exception*)
        {
            // Bad data (a table not stored yet, a missing row): the script ends.
            run.result = EventScriptRun::kEnd;
            return false;
        }
        if (!holds)
            return false;
    }
    return true;
}

bool EventConditionTable::EvaluatedHere(EventScriptRun& run, System::ArrayOf<int32_t>* values, bool& answer,
                                        bool otherwise)
{
    const int32_t place = values->At(1);
    if (place == 1)
        return true;
    if (place != kAbsent)
        run.result = EventScriptRun::kHandOver;
    answer = place != kAbsent && otherwise;
    return false;
}

bool EventConditionTable::CompareInt(int32_t actual, int32_t op, int32_t wanted)
{
    switch (op)
    {
    case 1: return actual >= wanted;
    case 2: return actual == wanted;
    case 3: return actual <= wanted;
    case 4: return actual != wanted;
    case 5: return actual < wanted;
    case 6: return actual > wanted;
    default: return false;
    }
}

bool EventConditionTable::CompareUInt(uint32_t actual, int32_t op, int32_t wanted)
{
    const int64_t a = actual;
    const int64_t w = wanted;
    switch (op)
    {
    case 1: return a >= w;
    case 2: return a == w;
    case 3: return a <= w;
    case 4: return a != w;
    case 5: return a < w;
    case 6: return a > w;
    default: return false;
    }
}

bool EventConditionTable::CompareFloat(float actual, int32_t op, float wanted)
{
    switch (op)
    {
    case 1: return actual >= wanted;
    case 2: return actual == wanted;
    case 3: return actual <= wanted;
    case 4: return actual != wanted;
    case 5: return actual < wanted;
    case 6: return actual > wanted;
    default: return false;
    }
}
