/*
 * Keeps the rows in a runtime array that is null when there are none, and the readers treat that
 * null as a count of 0. A file goes from ReadFile through LoadTable, which checks the count, to
 * StoreRows, which drops repeated ids and builds a new array.
 */
#include "game/data/tables/RosterBonusTable.h"

#include "game/data/internal/CountedRows.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"

#include <vector>

void RosterBonusTable::StoreRows(const RosterBonusRow* given, int32_t count)
{
    std::vector<RosterBonusRow> kept;
    for (int32_t i = 0; given != nullptr && i < count; ++i)
    {
        bool repeated = false;
        // A linear scan keeps the given order, which sorting by id would lose; ids 4, 0, 4 leave
        // 4, 0.
        for (const RosterBonusRow& row : kept)
            repeated = repeated || row.id == given[i].id;
        if (!repeated)
            kept.push_back(given[i]);
    }
    // Dropped before the empty check, so an empty store also clears the former rows.
    rows = nullptr;
    if (kept.empty())
        return;
    rows = System::ArrayOf<RosterBonusRow>::New(static_cast<int32_t>(kept.size()));
    for (size_t i = 0; i < kept.size(); ++i)
        rows->At(static_cast<int32_t>(i)) = kept[i];
}

int32_t RosterBonusTable::GetRowCount() const { return rows == nullptr ? 0 : rows->GetLength(); }

RosterBonusRow RosterBonusTable::GetRowAt(int32_t index) const
{
    // The range test comes first because rows is null when the count is 0.
    return index >= 0 && index < GetRowCount() ? rows->At(index) : RosterBonusRow{};
}

bool RosterBonusTable::LoadTable(const uint8_t* bytes, size_t length)
{
    const int64_t count = CountedRows::CountOf(bytes, length, sizeof(RosterBonusRow));
    if (count < 0)
    {
        CountedRows::ReportRefused(kTableName, length);
        return false;
    }
    // The copied rows are a temporary that lives until StoreRows returns, which is enough because
    // StoreRows copies what it keeps.
    StoreRows(CountedRows::CopyRows<RosterBonusRow>(bytes, count).data(), static_cast<int32_t>(count));
    return true;
}

bool RosterBonusTable::ReadFile(int32_t table, const uint8_t* bytes, size_t length)
{
    return table == 0 && get_Instance()->LoadTable(bytes, length);
}

void RosterBonusTable::RegisterClass(Runtime::ClassBuilder<RosterBonusTable>& builder)
{
    builder.Field("rows", &RosterBonusTable::rows);
}

void RegisterRosterBonusTableClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<RosterBonusRow>(game, "", "RosterBonusRow");
    Runtime::RegisterClass<RosterBonusTable, System::Object>(game, "", "RosterBonusTable");
}
