/*
 * Holds the array that Store is handed and reads it by position; GetCount turns a null array into
 * zero rows, and GetAt relies on that instead of checking for null itself.
 */
#include "game/data/tables/KindLevelTable.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"

void KindLevelRow::RegisterClass(Runtime::ClassBuilder<KindLevelRow>& builder)
{
    builder.Field("Id", &KindLevelRow::Id, Runtime::kFieldPublic);
    builder.Field("Kind", &KindLevelRow::Kind, Runtime::kFieldPublic);
    builder.Field("Level", &KindLevelRow::Level, Runtime::kFieldPublic);
}

// Keeps the array itself, not a copy, so later changes to its elements show through GetAt.
void KindLevelTable::Store(System::ArrayOf<KindLevelRow>* table)
{
    rows = table;
}

int32_t KindLevelTable::GetCount() const
{
    return rows != nullptr ? rows->GetLength() : 0;
}

KindLevelRow KindLevelTable::GetAt(int32_t index) const
{
    // With no rows GetCount is 0, so even index 0 stops here before rows is read.
    if (index < 0 || index >= GetCount())
        return KindLevelRow{};
    return rows->At(index);
}

void KindLevelTable::RegisterClass(Runtime::ClassBuilder<KindLevelTable>& builder)
{
    builder.Field("rows", &KindLevelTable::rows);
}

void RegisterKindLevelTableClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<KindLevelRow>(game, "", "KindLevelRow");
    Runtime::RegisterClass<KindLevelTable, System::Object>(game, "", "KindLevelTable");
}
