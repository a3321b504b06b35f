/*
 * Stores preview rows as a compact array in table order and finds them by a linear search on the
 * key. StoreRows removes repeated keys, so the array holds at most 256 rows and GetRow has one
 * candidate for a key.
 */
#include "game/data/tables/PreviewRowTable.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/ScannedAllocator.h"

#include <vector>

void PreviewRowTable::StoreRows(System::ArrayOf<PreviewRow>* list)
{
    // Scanned: the rows' texts stay alive while the new array is made.
    std::vector<PreviewRow, Runtime::ScannedAllocator<PreviewRow>> kept;
    // The key is a uint8_t, so it always falls within these 256 flags.
    bool seen[256] = {};
    for (int32_t i = 0; list != nullptr && i < list->GetLength(); ++i)
    {
        // Keys 5, 2, 5 keep the first two rows. Key 0 is stored like any other, so a zeroed answer
        // from GetRow does not by itself prove that a row is missing.
        if (seen[list->At(i).key])
            continue;
        seen[list->At(i).key] = true;
        kept.push_back(list->At(i));
    }
    // The list has been read in full by now, so passing in the array from GetRows works too. A
    // null list ends here as an array of length 0, not as null.
    rows = System::ArrayOf<PreviewRow>::New(static_cast<int32_t>(kept.size()));
    for (size_t i = 0; i < kept.size(); ++i)
        rows->At(static_cast<int32_t>(i)) = kept[i];
}

PreviewRow PreviewRowTable::GetRow(uint8_t key) const
{
    // rows is null until the first store, and the loop then falls through to the zeroed row.
    for (int32_t i = 0; rows != nullptr && i < rows->GetLength(); ++i)
        if (rows->At(i).key == key)
            return rows->At(i);
    return PreviewRow{};
}

void PreviewRow::RegisterClass(Runtime::ClassBuilder<PreviewRow>& builder)
{
    builder.Field("key", &PreviewRow::key, Runtime::kFieldPublic);
    builder.Field("number", &PreviewRow::number, Runtime::kFieldPublic);
    builder.Field("kind", &PreviewRow::kind, Runtime::kFieldPublic);
    builder.Field("text", &PreviewRow::text, Runtime::kFieldPublic);
    builder.Field("group", &PreviewRow::group, Runtime::kFieldPublic);
}

void PreviewRowTable::RegisterClass(Runtime::ClassBuilder<PreviewRowTable>& builder)
{
    builder.Field("rows", &PreviewRowTable::rows);
}

void RegisterPreviewRowTableClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<PreviewRow>(game, "", "PreviewRow");
    Runtime::RegisterClass<PreviewRowTable, System::Object>(game, "", "PreviewRowTable");
}
