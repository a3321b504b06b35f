/*
 * Builds a dialogue with all its lines and collects the text ids they use. DialogueRow::Init calls
 * the Init of each line, and GetReferencedIds later walks the same two levels, lines and then
 * values, tolerating null at either one.
 */
#include "game/data/records/DialogueRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

void DialogueLineEntry::Init(int32_t)
{
    // A new line starts at kind 1, so zeroed memory alone is not an initialised line. Every field
    // is set here, which makes a separate reset unnecessary.
    kind = 1;
    value2 = 0;
    value3 = 0;
    value4 = 0;
    values = System::ArrayOf<uint32_t>::New(kValueCount);
}

void DialogueLineEntry::RegisterClass(Runtime::ClassBuilder<DialogueLineEntry>& builder)
{
    RECORD_FIELD(builder, DialogueLineEntry, kind);
    RECORD_FIELD(builder, DialogueLineEntry, value2);
    RECORD_FIELD(builder, DialogueLineEntry, value3);
    RECORD_FIELD(builder, DialogueLineEntry, value4);
    RECORD_FIELD_LENGTH(builder, DialogueLineEntry, values, kValueCount);
}

void DialogueRow::Init(int32_t)
{
    id = 0;
    lines = System::ArrayOf<DialogueLineEntry>::New(kLineCount);
    // The loop variable is a reference, so Init works on the elements in the array; with a copy
    // the stored lines would keep null values.
    for (DialogueLineEntry& line : *lines)
        line.Init(0);
}

System::ArrayOf<uint32_t>* DialogueRow::GetReferencedIds()
{
    if (lines == nullptr)
        return nullptr;
    auto* ids = Runtime::New<System::Collections::Generic::List<uint32_t>>();
    for (const DialogueLineEntry& line : *lines)
    {
        if (line.values == nullptr)
            continue;
        // Zero marks an unused slot and is skipped. Repeated ids are kept, so a full row can list
        // up to 30 * 7 = 210 ids.
        for (uint32_t value : *line.values)
            if (value != 0)
                ids->Add(value);
    }
    return ToReferencedIds(ids);
}

void DialogueRow::RegisterClass(Runtime::ClassBuilder<DialogueRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, DialogueRow, id);
    RECORD_FIELD_LENGTH(builder, DialogueRow, lines, kLineCount);
}
