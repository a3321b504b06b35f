#include "game/data/tables/FeatureEntryTable.h"

#include "game/data/internal/CountedRows.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

using FeatureEntryRows = System::Collections::Generic::Dictionary<uint16_t, FeatureEntry>;

FeatureEntryTable::FeatureEntryTable()
{
    rows = Runtime::New<FeatureEntryRows>();
}

void FeatureEntryTable::StoreRows(System::ArrayOf<FeatureEntry>* given)
{
    rows = Runtime::New<FeatureEntryRows>();
    for (int32_t i = 0; given != nullptr && i < given->GetLength(); ++i)
    {
        const FeatureEntry& row = given->At(i);
        if (row.id != 0 && !rows->ContainsKey(row.id))
            rows->Set(row.id, row);
    }
}

FeatureEntry FeatureEntryTable::Find(uint16_t id) const
{
    FeatureEntry row{};
    return rows->TryGetValue(id, row) ? row : FeatureEntry{};
}

int32_t FeatureEntryTable::GetCount() const
{
    return rows->GetCount();
}

bool FeatureEntryTable::LoadTable(const uint8_t* bytes, size_t length)
{
    System::ArrayOf<FeatureEntry>* read = CountedRows::Read<FeatureEntry>(bytes, length);
    if (read == nullptr)
    {
        CountedRows::ReportRefused(kTableName, length);
        return false;
    }
    StoreRows(read);
    return true;
}

bool FeatureEntryTable::ReadFile(int32_t table, const uint8_t* bytes, size_t length)
{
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
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<FeatureEntry>(game, "", "FeatureEntry");
    Runtime::RegisterClass<FeatureEntryTable, System::Object>(game, "", "FeatureEntryTable");
}
