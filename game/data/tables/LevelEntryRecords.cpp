/*
 * Copies the given rows into an array of its own and finds a record by scanning that array from
 * the front, so a lookup costs more the further back its row lies.
 */
#include "game/data/tables/LevelEntryRecords.h"

#include "game/data/records/RecordConventions.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void LevelEntryRecords::Store(const LevelEntryRecord* given, int32_t count)
{
    if (given == nullptr || count <= 0)
    {
        // Null stands for the empty table; Get's loop condition tests for it before asking the
        // length.
        rows = nullptr;
        return;
    }
    // The copy leaves the caller free to reuse or release its rows once Store returns.
    rows = System::ArrayOf<LevelEntryRecord>::New(count);
    for (int32_t i = 0; i < count; ++i)
        (*rows)[i] = given[i];
}

LevelEntryRecord LevelEntryRecords::Get(uint16_t id) const
{
    // The first match wins: with ids 5, 7, 5 stored, Get(5) answers row 0 and never reaches row 2.
    for (int32_t i = 0; rows != nullptr && i < rows->GetLength(); ++i)
        if ((*rows)[i].id == id)
            return (*rows)[i];
    return LevelEntryRecord{};
}

void LevelEntryRecord::RegisterClass(Runtime::ClassBuilder<LevelEntryRecord>& builder)
{
    RECORD_FIELD(builder, LevelEntryRecord, id);
    RECORD_FIELD(builder, LevelEntryRecord, nameText);
    RECORD_FIELD(builder, LevelEntryRecord, kind);
    RECORD_FIELD(builder, LevelEntryRecord, grade);
    RECORD_FIELD(builder, LevelEntryRecord, iconId);
}

void LevelEntryRecords::RegisterClass(Runtime::ClassBuilder<LevelEntryRecords>& builder)
{
    builder.Field("rows", &LevelEntryRecords::rows);
}

void RegisterLevelEntryRecordClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<LevelEntryRecord>(game, "", "LevelEntryRecord");
    Runtime::RegisterClass<LevelEntryRecords, System::Object>(game, "", "LevelEntryRecords");
}
