/*
 * Answers lookups over one array of board rows, by index or by board id. The array arrives whole
 * through Store and is read in place, and a missing array counts as zero rows, so the lookups need
 * no null test of their own.
 */
#include "game/features/boards/BoardTable.h"

#include "game/lib/generic/ConvertUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

bool BoardRow::HasFlag(int32_t flag) const
{
    return ConvertUtil::IsBitSet16(Flags, flag);
}

void BoardRow::RegisterClass(Runtime::ClassBuilder<BoardRow>& builder)
{
    builder.Field("BoardId", &BoardRow::BoardId, Runtime::kFieldPublic);
    builder.Field("GroupId", &BoardRow::GroupId, Runtime::kFieldPublic);
    builder.Field("NameTextId", &BoardRow::NameTextId, Runtime::kFieldPublic);
    builder.Field("DescriptionTextId", &BoardRow::DescriptionTextId, Runtime::kFieldPublic);
    builder.Field("RequestKind", &BoardRow::RequestKind, Runtime::kFieldPublic);
    builder.Field("BoardNumber", &BoardRow::BoardNumber, Runtime::kFieldPublic);
    builder.Field("RewardId", &BoardRow::RewardId, Runtime::kFieldPublic);
    builder.Field("Flags", &BoardRow::Flags, Runtime::kFieldPublic);
}

void BoardTable::Store(System::ArrayOf<BoardRow>* table)
{
    rows = table;
}

int32_t BoardTable::GetCount() const
{
    return rows != nullptr ? rows->GetLength() : 0;
}

BoardRow BoardTable::GetAt(int32_t index) const
{
    // GetCount is 0 without an array, so this one test also keeps At from being reached on null.
    if (index < 0 || index >= GetCount())
        return BoardRow{};
    return rows->At(index);
}

BoardRow BoardTable::Get(uint16_t boardId) const
{
    // A linear scan in table order: with a repeated board id the earlier row wins. Without rows
    // the loop body never runs.
    for (int32_t i = 0; i < GetCount(); ++i)
    {
        if (rows->At(i).BoardId == boardId)
            return rows->At(i);
    }
    return BoardRow{};
}

void BoardTable::RegisterClass(Runtime::ClassBuilder<BoardTable>& builder)
{
    builder.Field("rows", &BoardTable::rows);
}
