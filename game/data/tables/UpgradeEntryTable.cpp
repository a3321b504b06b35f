/*
 * Turns the flat rows of a file into one list per scene key, held in a dictionary. ReadFile passes
 * the bytes to the singleton's LoadTable, which hands the rows to StoreRows only after a complete
 * read. The constructor makes an empty dictionary, so readers find one before the first load.
 */
#include "game/data/tables/UpgradeEntryTable.h"

#include "game/data/internal/CountedRows.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"

UpgradeEntryTable::UpgradeEntryTable()
{
    lists = Runtime::New<UpgradeEntryLists>();
}

void UpgradeEntryTable::StoreRows(System::ArrayOf<UpgradeEntryRow>* rows)
{
    // A new dictionary is made instead of emptying the old one, so a caller still holding the
    // earlier lists keeps them unchanged.
    lists = Runtime::New<UpgradeEntryLists>();
    for (int32_t i = 0; rows != nullptr && i < rows->GetLength(); ++i)
    {
        const UpgradeEntryRow& row = rows->At(i);
        UpgradeEntryList* list = nullptr;
        // The first row of a key creates its list and later rows join it. Rows with keys 3, 0, 3
        // give list 3 the first and third row, and list 0 the second.
        if (!lists->TryGetValue(row.sceneKey, list))
        {
            list = Runtime::New<UpgradeEntryList>();
            lists->Set(row.sceneKey, list);
        }
        list->Add(row);
    }
}

bool UpgradeEntryTable::LoadTable(const uint8_t* bytes, size_t length)
{
    System::ArrayOf<UpgradeEntryRow>* rows = CountedRows::Read<UpgradeEntryRow>(bytes, length);
    if (rows == nullptr)
    {
        CountedRows::ReportRefused(kTableName, length);
        return false;
    }
    StoreRows(rows);
    return true;
}

bool UpgradeEntryTable::ReadFile(int32_t table, const uint8_t* bytes, size_t length)
{
    // Any other table number returns false before the instance is touched.
    return table == 0 && get_Instance()->LoadTable(bytes, length);
}

void UpgradeEntryTable::RegisterClass(Runtime::ClassBuilder<UpgradeEntryTable>& builder)
{
    builder.Field("lists", &UpgradeEntryTable::lists);
}

void RegisterUpgradeEntryTableClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<UpgradeEntryRow>(game, "", "UpgradeEntryRow");
    Runtime::RegisterClass<UpgradeEntryTable, System::Object>(game, "", "UpgradeEntryTable");
}
