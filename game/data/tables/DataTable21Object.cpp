/*
 * Holds a quest's header fields and creates its target id list on demand. AddTargetId goes through
 * GetTargetIds, so whichever is called first makes the list and both work on the same one.
 */
#include "game/data/tables/DataTable21Object.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

DataTable21Object::DataTable21Object(uint16_t id, int32_t nameText, uint8_t kind, uint16_t doneFlag)
    : id(id), nameText(nameText), kind(kind), doneFlag(doneFlag)
{
}

System::Collections::Generic::List<uint16_t>* DataTable21Object::GetTargetIds()
{
    if (targetIds == nullptr)
        targetIds = Runtime::New<System::Collections::Generic::List<uint16_t>>();
    return targetIds;
}

void DataTable21Object::AddTargetId(uint16_t targetId)
{
    // Zeros and repeats are stored as given, so positions keep following the objectives;
    // DataTable21Index::Register does the filtering.
    GetTargetIds()->Add(targetId);
}

void DataTable21Object::RegisterClass(Runtime::ClassBuilder<DataTable21Object>& builder)
{
    builder.Field("id", &DataTable21Object::id);
    builder.Field("nameText", &DataTable21Object::nameText);
    builder.Field("kind", &DataTable21Object::kind);
    builder.Field("doneFlag", &DataTable21Object::doneFlag);
    builder.Field("targetIds", &DataTable21Object::targetIds);
    builder.Field("objectives", &DataTable21Object::objectives);
    builder.Field("rewards", &DataTable21Object::rewards);
    builder.Field("referencedIds", &DataTable21Object::referencedIds);
}
