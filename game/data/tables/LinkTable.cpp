/*
 * Keeps link records in a collection keyed by their int32 id, built by the RowsById helpers, which
 * also do the lookup and the file reading. The collection exists from construction on and is
 * replaced as a whole by StoreRows.
 */
#include "game/data/tables/LinkTable.h"

#include "game/data/internal/RowsById.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

LinkTable::LinkTable()
{
    // Building from null gives an empty collection rather than a null pointer, which lets GetCount
    // use rows without a check.
    rows = RowsById::FirstRowsById<int32_t, LinkRecord>(nullptr);
}

void LinkTable::StoreRows(System::ArrayOf<LinkRecord>* given)
{
    rows = RowsById::FirstRowsById<int32_t, LinkRecord>(given);
}

LinkRecord LinkTable::Find(int32_t id) const
{
    return RowsById::FindRow<int32_t, LinkRecord>(rows, id);
}

int32_t LinkTable::GetCount() const
{
    return rows->GetCount();
}

bool LinkTable::LoadTable(const uint8_t* bytes, size_t length)
{
    return RowsById::LoadTable<LinkRecord>(*this, bytes, length);
}

bool LinkTable::ReadFile(int32_t table, const uint8_t* bytes, size_t length)
{
    // Table 0 is the one number accepted; any other answers false before the singleton is asked
    // for.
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
