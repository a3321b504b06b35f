/*
 * Sets up, compares and registers a named list and the entries it holds. Each NamedEntryList gets
 * its own list from Init, but copying the struct copies only the pointer, so both copies then add
 * to and read the same list.
 */
#include "game/data/records/NamedEntryList.h"

#include "game/data/records/RecordConventions.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

void NamedValuesEntry::Init(int32_t)
{
    *this = NamedValuesEntry{};
    // Has to follow the zeroing above, which also sets name to null.
    name = System::String::GetEmpty();
}

bool NamedValuesEntry::Equals(const NamedValuesEntry& other) const
{
    // Two entries with separate string objects of the same text are equal, which a defaulted
    // comparison of the pointers would deny.
    return System::String::Equals(name, other.name) && value1 == other.value1 && value2 == other.value2 && value3 == other.value3 && value4 == other.value4 && value5 == other.value5;
}

void NamedValuesEntry::RegisterClass(Runtime::ClassBuilder<NamedValuesEntry>& builder)
{
    RECORD_FIELD(builder, NamedValuesEntry, name);
    RECORD_FIELD(builder, NamedValuesEntry, value1);
    RECORD_FIELD(builder, NamedValuesEntry, value2);
    RECORD_FIELD(builder, NamedValuesEntry, value3);
    RECORD_FIELD(builder, NamedValuesEntry, value4);
    RECORD_FIELD(builder, NamedValuesEntry, value5);
}

void NamedEntryList::Init(int32_t)
{
    name = System::String::GetEmpty();
    entries = Runtime::New<System::Collections::Generic::List<NamedValuesEntry>>();
}

void NamedEntryList::RegisterClass(Runtime::ClassBuilder<NamedEntryList>& builder)
{
    RECORD_FIELD(builder, NamedEntryList, name);
    RECORD_FIELD(builder, NamedEntryList, entries);
}
