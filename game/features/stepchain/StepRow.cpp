/*
 * Keeps the step chain's rows and replaces them from a binary table file. ReadTable builds a
 * second list while it walks the bytes and swaps it in only at the end, so GetCount and GetRow
 * give either the old rows or the complete new set. Each length check also covers the fixed bytes
 * up to the next array count, which is why the single reads between the checks carry none of their
 * own.
 */
#include "game/features/stepchain/StepRow.h"

#include "game/features/trackers/TableBytes.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"

namespace
{
// The fixed part of a step row: key, order key, condition, title, kind, three bits, the two
// array counts, edition, marker and display value.
constexpr size_t kStepRowHead = 19;
} // namespace

// With bit1 and bit4 set and bit2 clear the result is 1 | 0 | 4 = 5.
int32_t StepRow::GetFlags() const
{
    return (bit1 ? 1 : 0) | (bit2 ? 2 : 0) | (bit4 ? 4 : 0);
}

uint32_t StepRow::GetTextId(int32_t index) const
{
    return Runtime::Ref<System::ArrayOf<uint32_t>>(textIds)[index];
}

uint8_t StepRow::GetVarId(int32_t index) const
{
    return Runtime::Ref<System::ArrayOf<uint8_t>>(varIds)[index];
}

void StepRow::RegisterClass(Runtime::ClassBuilder<StepRow>& builder)
{
    builder.Field("stepKey", &StepRow::stepKey, Runtime::kFieldPublic);
    builder.Field("orderKey", &StepRow::orderKey, Runtime::kFieldPublic);
    builder.Field("conditionId", &StepRow::conditionId, Runtime::kFieldPublic);
    builder.Field("titleTextId", &StepRow::titleTextId, Runtime::kFieldPublic);
    builder.Field("kind", &StepRow::kind, Runtime::kFieldPublic);
    builder.Field("bit1", &StepRow::bit1, Runtime::kFieldPublic);
    builder.Field("bit2", &StepRow::bit2, Runtime::kFieldPublic);
    builder.Field("bit4", &StepRow::bit4, Runtime::kFieldPublic);
    builder.Field("textIds", &StepRow::textIds, Runtime::kFieldPublic);
    builder.Field("varIds", &StepRow::varIds, Runtime::kFieldPublic);
    builder.Field("edition", &StepRow::edition, Runtime::kFieldPublic);
    builder.Field("marker", &StepRow::marker, Runtime::kFieldPublic);
    builder.Field("displayValue", &StepRow::displayValue, Runtime::kFieldPublic);
}

StepTable::StepTable()
{
    // Starting with an empty list lets GetCount answer 0 before a file has been read.
    rows = Runtime::New<System::Collections::Generic::List<StepRow*>>();
}

int32_t StepTable::GetCount() const
{
    return rows->GetCount();
}

StepRow* StepTable::GetRow(int32_t index) const
{
    return rows->Get(index);
}

void StepTable::Add(StepRow* row)
{
    rows->Add(row);
}

bool StepTable::ReadTable(const uint8_t* bytes, size_t length)
{
    if (bytes == nullptr)
        return false;
    TableBytes reader(bytes, length);
    if (!reader.Has(4))
        return false;
    // The cast turns a stored count of 0x80000000 or more negative, and the sign test refuses it.
    // The size test divides instead of multiplying, so a huge count cannot overflow it: with 40
    // bytes left, 40 / 19 = 2, and a count of 3 is refused.
    const int32_t count = static_cast<int32_t>(reader.U32());
    // Every row takes at least its fixed part: a count past that is refused before any row.
    if (count < 0 || static_cast<size_t>(count) > reader.Left() / kStepRowHead)
        return false;
    auto* read = Runtime::New<System::Collections::Generic::List<StepRow*>>(count);
    for (int32_t i = 0; i < count; ++i)
    {
        // These are the 13 bytes from the key to the third bit, plus the count of text ids.
        if (!reader.Has(14))
            return false;
        auto* row = Runtime::New<StepRow>();
        row->stepKey = reader.U8();
        row->orderKey = reader.U16();
        row->conditionId = reader.U16();
        row->titleTextId = reader.U32();
        row->kind = reader.U8();
        row->bit1 = reader.U8() != 0;
        row->bit2 = reader.U8() != 0;
        row->bit4 = reader.U8() != 0;
        const uint8_t texts = reader.U8();
        // The extra byte is the variable count: 3 texts need 3 * 4 + 1 = 13 bytes.
        if (!reader.Has(static_cast<size_t>(texts) * 4 + 1))
            return false;
        row->textIds = System::ArrayOf<uint32_t>::New(texts);
        for (uint8_t t = 0; t < texts; ++t)
            row->textIds->Data()[t] = reader.U32();
        const uint8_t vars = reader.U8();
        // The 4 stands for edition, marker and the two-byte display value; 14 + 1 + 4 makes the 19
        // of kStepRowHead.
        if (!reader.Has(static_cast<size_t>(vars) + 4))
            return false;
        row->varIds = System::ArrayOf<uint8_t>::New(vars);
        for (uint8_t v = 0; v < vars; ++v)
            row->varIds->Data()[v] = reader.U8();
        row->edition = reader.U8();
        row->marker = reader.U8();
        row->displayValue = reader.U16();
        read->Add(row);
    }
    if (reader.Left() != 0)
        return false;
    // A count of 0 with nothing after it also gets here and empties the table.
    rows = read;
    return true;
}

void StepTable::RegisterClass(Runtime::ClassBuilder<StepTable>& builder)
{
    builder.Field("rows", &StepTable::rows);
}
