/*
 * Reads the feature menu rows from a table file, reduces them to one row per id and publishes the
 * result. LoadTable does the work in order: CountedRows turns the bytes into an array, a bit set
 * filters repeated ids, the rows field takes the result and the listener is told last. A refused
 * file leaves before the field is touched.
 */
#include "game/data/tables/FeatureMenuTable.h"

#include "game/data/internal/CountedRows.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"

#include <bitset>

bool FeatureMenuTable::LoadTable(const uint8_t* bytes, size_t length)
{
    System::ArrayOf<FeatureMenuRow>* read = CountedRows::Read<FeatureMenuRow>(bytes, length);
    if (read == nullptr)
    {
        CountedRows::ReportRefused(kTableName, length);
        return false;
    }
    // The first row of each id; the ids are bytes.
    std::bitset<256> seen;
    int32_t kept = 0;
    for (int32_t i = 0; i < read->GetLength(); ++i)
    {
        const FeatureMenuRow& row = read->At(i);
        if (seen.test(row.id))
            continue;
        seen.set(row.id);
        // Compacts in place: kept never runs ahead of i, so no unread row is overwritten. Ids 5,
        // 7, 5, 9 leave kept at 3, with the row of 9 moved from position 3 to 2.
        read->At(kept++) = row;
    }
    if (kept == read->GetLength())
        rows = read;
    else
    {
        // The tail past kept still holds old rows, so a shorter array is made for the kept ones.
        rows = System::ArrayOf<FeatureMenuRow>::New(kept);
        for (int32_t i = 0; i < kept; ++i)
            rows->At(i) = read->At(i);
    }
    // Runs after the field is set, so a listener that calls GetRows sees the new rows.
    if (s_RowsListener != nullptr)
        s_RowsListener(rows);
    return true;
}

void FeatureMenuTable::RegisterClass(Runtime::ClassBuilder<FeatureMenuTable>& builder)
{
    builder.Field("rows", &FeatureMenuTable::rows);
}

void RegisterFeatureMenuTableClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<FeatureMenuRow>(game, "", "FeatureMenuRow");
    Runtime::RegisterClass<FeatureMenuTable, System::Object>(game, "", "FeatureMenuTable");
}
