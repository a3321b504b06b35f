/*
 * Reads the unlock groups from a table file and serves them by position. ReadTable builds a new
 * list row by row, with ReadEntryIds taking the two variable-length id lists at the end of a row.
 * The label base and the list are replaced together once the whole file has passed, so a refused
 * file changes neither.
 */
#include "game/features/unlocks/UnlockGroupTable.h"

#include "game/features/trackers/TableBytes.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"

namespace
{
// The fixed part of a row: id, two flag and counter pairs, two entry counts.
constexpr size_t kGroupRowHead = 11;

// A byte count and that many u16 ids; null when the bytes run out.
System::ArrayOf<uint16_t>* ReadEntryIds(TableBytes& reader)
{
    // A count of 3 needs 6 more bytes. A count of 0 gives an empty array, not null, so null stands
    // for failure alone.
    if (!reader.Has(1))
        return nullptr;
    const uint8_t count = reader.U8();
    if (!reader.Has(size_t(count) * 2))
        return nullptr;
    auto* ids = System::ArrayOf<uint16_t>::New(count);
    for (uint8_t i = 0; i < count; ++i)
        ids->Data()[i] = reader.U16();
    return ids;
}
} // namespace

System::ArrayOf<uint16_t>* UnlockGroup::GetEntries(uint8_t mode) const
{
    return mode == 1 ? entries1 : mode == 2 ? entries2 : nullptr;
}

void UnlockGroup::RegisterClass(Runtime::ClassBuilder<UnlockGroup>& builder)
{
    builder.Field("id", &UnlockGroup::id, Runtime::kFieldPublic);
    builder.Field("entries1", &UnlockGroup::entries1, Runtime::kFieldPublic);
    builder.Field("entries2", &UnlockGroup::entries2, Runtime::kFieldPublic);
}

UnlockGroupTable::UnlockGroupTable()
{
    // Created empty so that GetCount and GetAt work before a table has been read.
    groups = Runtime::New<System::Collections::Generic::List<UnlockGroup*>>();
}

int32_t UnlockGroupTable::GetCount() const
{
    return groups->GetCount();
}

UnlockGroup* UnlockGroupTable::GetAt(int32_t index) const
{
    return index >= 0 && index < groups->GetCount() ? groups->Get(index) : nullptr;
}

bool UnlockGroupTable::ReadTable(const uint8_t* bytes, size_t length)
{
    TableBytes reader(bytes, length);
    if (!reader.Has(8))
        return false;
    const uint32_t base = reader.U32();
    const int32_t count = static_cast<int32_t>(reader.U32());
    // Rows vary in length, so this is only an upper bound that limits the allocation below: 25
    // bytes left allow at most 2 rows of the minimum 11.
    if (count < 0 || static_cast<size_t>(count) > reader.Left() / kGroupRowHead)
        return false;
    auto* read = Runtime::New<System::Collections::Generic::List<UnlockGroup*>>(count);
    // One slot for every value a byte id can take.
    bool seen[256] = {};
    for (int32_t i = 0; i < count; ++i)
    {
        // Covers the id and four u16 values; ReadEntryIds checks the rest of the row itself.
        if (!reader.Has(9))
            return false;
        auto* group = Runtime::New<UnlockGroup>();
        group->id = reader.U8();
        for (int mode = 0; mode < 2; ++mode)
        {
            group->flagIds[mode] = reader.U16();
            group->counterIds[mode] = reader.U16();
        }
        group->entries1 = ReadEntryIds(reader);
        // The second list is not read after the first has failed, so testing entries2 for null
        // catches both failures.
        group->entries2 = group->entries1 != nullptr ? ReadEntryIds(reader) : nullptr;
        if (group->entries2 == nullptr || seen[group->id])
            return false;
        seen[group->id] = true;
        read->Add(group);
    }
    if (reader.Left() != 0)
        return false;
    labelBase = base;
    groups = read;
    return true;
}

void UnlockGroupTable::RegisterClass(Runtime::ClassBuilder<UnlockGroupTable>& builder)
{
    builder.Field("labelBase", &UnlockGroupTable::labelBase);
    builder.Field("groups", &UnlockGroupTable::groups);
}
