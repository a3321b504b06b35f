#include "game/data/tables/LinkTable.h"

#include "game/data/internal/CountedRows.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

using LinkRows = System::Collections::Generic::Dictionary<int32_t, LinkRecord>;

LinkTable::LinkTable()
{
    rows = Runtime::New<LinkRows>();
}

void LinkTable::StoreRows(System::ArrayOf<LinkRecord>* given)
{
    rows = Runtime::New<LinkRows>();
    for (int32_t i = 0; given != nullptr && i < given->GetLength(); ++i)
    {
        const LinkRecord& row = given->At(i);
        if (row.id != 0 && !rows->ContainsKey(row.id))
            rows->Set(row.id, row);
    }
}

LinkRecord LinkTable::Find(int32_t id) const
{
    LinkRecord row{};
    if (!rows->TryGetValue(id, row))
        return LinkRecord{};
    return row;
}

int32_t LinkTable::GetCount() const
{
    return rows->GetCount();
}

bool LinkTable::LoadTable(const uint8_t* bytes, size_t length)
{
    System::ArrayOf<LinkRecord>* read = CountedRows::Read<LinkRecord>(bytes, length);
    if (read == nullptr)
    {
        CountedRows::ReportRefused(kTableName, length);
        return false;
    }
    StoreRows(read);
    return true;
}

bool LinkTable::ReadFile(int32_t table, const uint8_t* bytes, size_t length)
{
    return table == 0 && get_Instance()->LoadTable(bytes, length);
}

void LinkTable::RegisterClass(Runtime::ClassBuilder<LinkTable>& builder)
{
    builder.Field("rows", &LinkTable::rows);
}

void RegisterLinkTableClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<LinkRecord>(game, "", "LinkRecord");
    Runtime::RegisterClass<LinkTable, System::Object>(game, "", "LinkTable");
}
