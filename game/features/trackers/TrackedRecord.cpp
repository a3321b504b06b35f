/*
 * Decodes the tracked-record table from bytes and answers lookups by row id, with a row's steps
 * held in two parallel arrays. ReadTable works in two stages: it decodes the rows into a plain
 * array, then builds a new dictionary from that array and swaps it in as its last act, so an early
 * return leaves the old rows in use. The step accessors accept any index and answer 0 or false
 * outside the steps, which lets callers pass a stored step index unchecked.
 */
#include "game/features/trackers/TrackedRecord.h"

#include "game/features/trackers/TableBytes.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

namespace
{
// The fixed part of a row: id, title, slot, counter id, unlock flag, label, minimum level,
// window-43 argument, step count.
constexpr size_t kTrackedRowHead = 22;
// A step: its text id and its target.
constexpr size_t kTrackedStepBytes = 4 + 4 * TrackedRecord::kTargetFields;
} // namespace

// A record that ReadTable did not fill can have null step arrays; it counts as having no steps,
// and the accessors below rely on that before they touch the arrays.
int32_t TrackedRecord::GetStepCount() const
{
    return stepTextIds != nullptr ? stepTextIds->GetLength() : 0;
}

uint32_t TrackedRecord::GetStepTextId(int32_t index) const
{
    return index >= 0 && index < GetStepCount() ? stepTextIds->Data()[index] : 0;
}

bool TrackedRecord::GetStepTarget(int32_t index, uint32_t (&out)[kTargetFields]) const
{
    // Step n's target lies at values n * 7 to n * 7 + 6: index 1 reads elements 7 to 13 and needs
    // at least 14 values. The length is tested apart from the step count because the two arrays
    // are separate public fields.
    if (index < 0 || index >= GetStepCount() || stepTargets == nullptr ||
        stepTargets->GetLength() < (index + 1) * kTargetFields)
        return false;
    for (int32_t f = 0; f < kTargetFields; ++f)
        out[f] = stepTargets->Data()[index * kTargetFields + f];
    return true;
}

void TrackedRecord::RegisterClass(Runtime::ClassBuilder<TrackedRecord>& builder)
{
    builder.Field("id", &TrackedRecord::id, Runtime::kFieldPublic);
    builder.Field("titleTextId", &TrackedRecord::titleTextId, Runtime::kFieldPublic);
    builder.Field("slotNo", &TrackedRecord::slotNo, Runtime::kFieldPublic);
    builder.Field("counterId", &TrackedRecord::counterId, Runtime::kFieldPublic);
    builder.Field("unlockFlagId", &TrackedRecord::unlockFlagId, Runtime::kFieldPublic);
    builder.Field("labelTextId", &TrackedRecord::labelTextId, Runtime::kFieldPublic);
    builder.Field("minimumLevel", &TrackedRecord::minimumLevel, Runtime::kFieldPublic);
    builder.Field("window43Arg", &TrackedRecord::window43Arg, Runtime::kFieldPublic);
    builder.Field("stepTextIds", &TrackedRecord::stepTextIds, Runtime::kFieldPublic);
    builder.Field("stepTargets", &TrackedRecord::stepTargets, Runtime::kFieldPublic);
}

TrackedRecordTable::TrackedRecordTable()
{
    rows = Runtime::New<System::Collections::Generic::Dictionary<uint16_t, TrackedRecord*>>();
}

TrackedRecord* TrackedRecordTable::Find(uint16_t id) const
{
    TrackedRecord* record = nullptr;
    rows->TryGetValue(id, record);
    return record;
}

int32_t TrackedRecordTable::GetCount() const
{
    return rows->GetCount();
}

void TrackedRecordTable::Add(TrackedRecord* record)
{
    rows->Set(record->id, record);
}

bool TrackedRecordTable::ReadTable(const uint8_t* bytes, size_t length)
{
    if (bytes == nullptr)
        return false;
    TableBytes reader(bytes, length);
    if (!reader.Has(4))
        return false;
    // The fixed part is 2 + 4 + 1 + 2 + 2 + 4 + 2 + 4 + 1 = 22 bytes, so with 100 bytes left a
    // count of 5 is refused (100 / 22 gives 4). The check also bounds the array allocated from the
    // count.
    const int32_t count = static_cast<int32_t>(reader.U32());
    // Every row takes at least its fixed part: a count past that is refused before any row.
    if (count < 0 || static_cast<size_t>(count) > reader.Left() / kTrackedRowHead)
        return false;
    auto* read = System::ArrayOf<TrackedRecord*>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        // Still needed after the count check, since the steps of earlier rows may have used up the
        // bytes.
        if (!reader.Has(kTrackedRowHead))
            return false;
        auto* record = Runtime::New<TrackedRecord>();
        record->id = reader.U16();
        record->titleTextId = reader.U32();
        record->slotNo = reader.U8();
        record->counterId = reader.U16();
        record->unlockFlagId = reader.U16();
        record->labelTextId = reader.U32();
        record->minimumLevel = reader.U16();
        record->window43Arg = static_cast<int32_t>(reader.U32());
        const uint8_t steps = reader.U8();
        // A step takes 4 + 4 * 7 = 32 bytes, so 3 steps need 96. Checking them together lets the
        // loops below read without further tests.
        if (!reader.Has(size_t(steps) * kTrackedStepBytes))
            return false;
        record->stepTextIds = System::ArrayOf<uint32_t>::New(steps);
        record->stepTargets = System::ArrayOf<uint32_t>::New(steps * TrackedRecord::kTargetFields);
        for (uint8_t s = 0; s < steps; ++s)
        {
            record->stepTextIds->Data()[s] = reader.U32();
            for (int32_t f = 0; f < TrackedRecord::kTargetFields; ++f)
                record->stepTargets->Data()[s * TrackedRecord::kTargetFields + f] = reader.U32();
        }
        read->Data()[i] = record;
    }
    if (reader.Left() != 0)
        return false;
    auto* fresh = Runtime::New<System::Collections::Generic::Dictionary<uint16_t, TrackedRecord*>>(count);
    for (int32_t i = 0; i < count; ++i)
    {
        // A repeated id is found here, before the live rows are touched.
        TrackedRecord* record = read->Data()[i];
        if (fresh->ContainsKey(record->id))
            return false;
        fresh->Add(record->id, record);
    }
    // Replaces the dictionary but not the record objects: a record handed out by Find earlier
    // still points at its old row.
    rows = fresh;
    return true;
}

void TrackedRecordTable::RegisterClass(Runtime::ClassBuilder<TrackedRecordTable>& builder)
{
    builder.Field("rows", &TrackedRecordTable::rows);
}
