/*
 * Keeps one dictionary from record id to record, which loads replace as a whole and lookups copy
 * from. The dictionary building, row search and file handling come from the RowsById helpers, to
 * which LoadTable passes this object. Start-up data enters through ReadFile, while features
 * without a table pointer ask GetModelRecord.
 */
#include "game/data/tables/ModelRecordTable.h"

#include "game/data/internal/RowsById.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

ModelRecordTable::ModelRecordTable()
{
    // The empty start and later stores use the same helper, so both leave rows in the form FindRow
    // reads.
    rows = RowsById::FirstRowsById<int32_t, AppearanceModel>(nullptr);
}

void ModelRecordTable::StoreRows(System::ArrayOf<AppearanceModel>* given)
{
    rows = RowsById::FirstRowsById<int32_t, AppearanceModel>(given);
}

AppearanceModel ModelRecordTable::Find(uint16_t id) const
{
    return RowsById::FindRow<int32_t, AppearanceModel>(rows, id);
}

AppearanceModel ModelRecordTable::GetModelRecord(uint16_t id)
{
    // The test comes first so that a lookup made before the instance exists never reaches
    // get_Instance.
    return HasInstance() ? get_Instance()->Find(id) : AppearanceModel{};
}

bool ModelRecordTable::LoadTable(const uint8_t* bytes, size_t length)
{
    return RowsById::LoadTable<AppearanceModel>(*this, bytes, length);
}

bool ModelRecordTable::ReadFile(int32_t table, const uint8_t* bytes, size_t length)
{
    // For a non-zero table number the right side is not evaluated: no instance is fetched, nothing
    // is loaded and the answer is false.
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
