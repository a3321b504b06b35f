/*
 * Sorts the function button rows into one list per row kind, so that a reader can take a kind's
 * rows without filtering the whole table. SetRows builds the lists and GetRowsOf only reads them.
 */
#include "game/features/mainscreen/FunctionButtonTable.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

using System::Collections::Generic::List;

void FunctionButtonTable::SetRows(List<FunctionButtonRow>* rows)
{
    // A new array is made before the null test, so passing null also drops the earlier rows.
    byKind = System::ArrayOf<List<FunctionButtonRow>*>::New(kRowKindCount);
    if (rows == nullptr)
        return;
    for (int32_t i = 0; i < rows->GetCount(); ++i)
    {
        const FunctionButtonRow& row = rows->Get(i);
        // A row of kind 4 or above has no list and is left out; the rows after it are still taken.
        if (row.rowKind >= kRowKindCount)
            continue;
        // A reference to the array's own element, so the list made below is stored in the array.
        // Kinds that get no row stay null.
        List<FunctionButtonRow>*& list = byKind->At(row.rowKind);
        if (list == nullptr)
            list = Runtime::New<List<FunctionButtonRow>>();
        list->Add(row);
    }
}

List<FunctionButtonRow>* FunctionButtonTable::GetRowsOf(uint8_t rowKind) const
{
    // Callers must test for null: it is the answer before the first SetRows, for a kind without
    // rows and for a kind outside 0 to 3.
    return byKind != nullptr && rowKind < kRowKindCount ? byKind->At(rowKind) : nullptr;
}

void FunctionButtonRow::RegisterClass(Runtime::ClassBuilder<FunctionButtonRow>& builder)
{
    builder.Field("buttonId", &FunctionButtonRow::buttonId, Runtime::kFieldPublic);
    builder.Field("labelTextId", &FunctionButtonRow::labelTextId, Runtime::kFieldPublic);
    builder.Field("rowKind", &FunctionButtonRow::rowKind, Runtime::kFieldPublic);
    builder.Field("minLevel", &FunctionButtonRow::minLevel, Runtime::kFieldPublic);
    builder.Field("requiredFlag", &FunctionButtonRow::requiredFlag, Runtime::kFieldPublic);
    builder.Field("modeMask", &FunctionButtonRow::modeMask, Runtime::kFieldPublic);
    builder.Field("hideFlag", &FunctionButtonRow::hideFlag, Runtime::kFieldPublic);
}

void FunctionButtonTable::RegisterClass(Runtime::ClassBuilder<FunctionButtonTable>& builder)
{
    builder.Field("byKind", &FunctionButtonTable::byKind);
}
