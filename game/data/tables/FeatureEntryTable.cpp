/*
 * Keeps feature entries in a dictionary by 16-bit id, with the shared RowsById helpers doing the
 * building, lookup and file reading. ReadFile is the static way in and forwards to the singleton's
 * LoadTable.
 */
#include "game/data/tables/FeatureEntryTable.h"

#include "game/data/internal/RowsById.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

FeatureEntryTable::FeatureEntryTable()
{
    // GetCount uses rows without a null check, so the constructor builds the dictionary from null
    // input instead of leaving the field unset.
    rows = RowsById::FirstRowsById<uint16_t, FeatureEntry>(nullptr);
}

void FeatureEntryTable::StoreRows(System::ArrayOf<FeatureEntry>* given)
{
    rows = RowsById::FirstRowsById<uint16_t, FeatureEntry>(given);
}

FeatureEntry FeatureEntryTable::Find(uint16_t id) const
{
    return RowsById::FindRow<uint16_t, FeatureEntry>(rows, id);
}

int32_t FeatureEntryTable::GetCount() const
{
    return rows->GetCount();
}

bool FeatureEntryTable::LoadTable(const uint8_t* bytes, size_t length)
{
    return RowsById::LoadTable<FeatureEntry>(*this, bytes, length);
}

bool FeatureEntryTable::ReadFile(int32_t table, const uint8_t* bytes, size_t length)
{
    // Table number 0 is the one accepted; another number answers false before the instance is
    // fetched.
    return table == 0 && get_Instance()->LoadTable(bytes, length);
}

void FeatureEntryTable::RegisterClass(Runtime::ClassBuilder<FeatureEntryTable>& builder)
{
    builder.Field("rows", &FeatureEntryTable::rows);
}

void RegisterFeatureEntryTableClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set first, so later calls skip both registrations.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<FeatureEntry>(game, "", "FeatureEntry");
    Runtime::RegisterClass<FeatureEntryTable, System::Object>(game, "", "FeatureEntryTable");
}
