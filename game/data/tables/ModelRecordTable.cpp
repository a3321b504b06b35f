#include "game/data/tables/ModelRecordTable.h"

#include "game/data/internal/CountedRows.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

using ModelRows = System::Collections::Generic::Dictionary<int32_t, AppearanceModel>;

ModelRecordTable::ModelRecordTable()
{
    rows = Runtime::New<ModelRows>();
}

void ModelRecordTable::StoreRows(System::ArrayOf<AppearanceModel>* given)
{
    rows = Runtime::New<ModelRows>();
    for (int32_t i = 0; given != nullptr && i < given->GetLength(); ++i)
    {
        const AppearanceModel& row = given->At(i);
        if (row.id != 0 && !rows->ContainsKey(row.id))
            rows->Set(row.id, row);
    }
}

AppearanceModel ModelRecordTable::Find(uint16_t id) const
{
    AppearanceModel row{};
    if (!rows->TryGetValue(id, row))
        return AppearanceModel{};
    return row;
}

AppearanceModel ModelRecordTable::GetModelRecord(uint16_t id)
{
    return HasInstance() ? get_Instance()->Find(id) : AppearanceModel{};
}

int32_t ModelRecordTable::GetCount() const
{
    return rows->GetCount();
}

bool ModelRecordTable::LoadTable(const uint8_t* bytes, size_t length)
{
    System::ArrayOf<AppearanceModel>* read = CountedRows::Read<AppearanceModel>(bytes, length);
    if (read == nullptr)
    {
        CountedRows::ReportRefused(kTableName, length);
        return false;
    }
    StoreRows(read);
    return true;
}

bool ModelRecordTable::ReadFile(int32_t table, const uint8_t* bytes, size_t length)
{
    return table == 0 && get_Instance()->LoadTable(bytes, length);
}

void ModelRecordTable::RegisterClass(Runtime::ClassBuilder<ModelRecordTable>& builder)
{
    builder.Field("rows", &ModelRecordTable::rows);
}

void RegisterModelRecordTableClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<AppearanceModel>(game, "", "AppearanceModel");
    Runtime::RegisterClass<ModelRecordTable, System::Object>(game, "", "ModelRecordTable");
}
