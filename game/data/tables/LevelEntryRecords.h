// LevelEntryRecords: the data-table records of the levelled entries, a plain singleton beside the
// data manager: by 16-bit id, the name text id, kind byte, grade byte and 16-bit icon id of an
// entry's record. A store replaces the table with the rows given (null or a count of 0: empty);
// a repeated id keeps its first row; a missing id gives the zeroed record. Main thread.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct LevelEntryRecord
{
    uint16_t id = 0;
    uint32_t nameText = 0;
    uint8_t kind = 0;
    uint8_t grade = 0;
    uint16_t iconId = 0;

    static void RegisterClass(Runtime::ClassBuilder<LevelEntryRecord>& builder);
};

class LevelEntryRecords final : public Singleton<LevelEntryRecords>
{
public:
    LevelEntryRecords() {}

    void Store(const LevelEntryRecord* rows, int32_t count);
    LevelEntryRecord Get(uint16_t id) const;

    static void RegisterClass(Runtime::ClassBuilder<LevelEntryRecords>& builder);

private:
    System::ArrayOf<LevelEntryRecord>* rows = nullptr;
};

// Registers the table's class; later calls do nothing.
void RegisterLevelEntryRecordClasses();
