/*
 * Creates, resets and registers records that hold names and arrays of triples, alone or nested in
 * a group. Init must run before Reset, because Init creates the arrays and Reset only walks those
 * already there. A struct copy shares its arrays with the source, so a Reset through one copy also
 * clears the triples seen through the other.
 */
#include "game/data/records/NamedTriplesInfo.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/String.h"

namespace
{
// Shared by both records that own triples; the array's own length sets the number of entries
// cleared, six or two after their Init.
void ClearTriples(System::ArrayOf<TripleEntry>* triples)
{
    // Iterates by reference so that the array's elements are cleared and not copies of them.
    for (TripleEntry& triple : *Runtime::Ref<System::ArrayOf<TripleEntry>>(triples))
        triple.Clear();
}
} // namespace

void TripleEntry::RegisterClass(Runtime::ClassBuilder<TripleEntry>& builder)
{
    RECORD_FIELD(builder, TripleEntry, value1);
    RECORD_FIELD(builder, TripleEntry, value2);
    RECORD_FIELD(builder, TripleEntry, value3);
}

void NamedTriplesInfo::Init(int32_t)
{
    name = System::String::GetEmpty();
    triples = System::ArrayOf<TripleEntry>::New(kTripleCount);
    value3 = 0;
}

void NamedTriplesInfo::Reset()
{
    name = System::String::GetEmpty();
    value3 = 0;
    // Comes last, so when the array is missing the exception leaves name and value3 already reset.
    ClearTriples(triples);
}

void NamedTriplesInfo::RegisterClass(Runtime::ClassBuilder<NamedTriplesInfo>& builder)
{
    RECORD_FIELD(builder, NamedTriplesInfo, name);
    RECORD_FIELD_LENGTH(builder, NamedTriplesInfo, triples, kTripleCount);
    RECORD_FIELD(builder, NamedTriplesInfo, value3);
}

void NamedTriplesEntry::Init(int32_t)
{
    name = System::String::GetEmpty();
    triples = System::ArrayOf<TripleEntry>::New(kTripleCount);
}

void NamedTriplesEntry::Reset()
{
    name = System::String::GetEmpty();
    ClearTriples(triples);
}

void NamedTriplesEntry::RegisterClass(Runtime::ClassBuilder<NamedTriplesEntry>& builder)
{
    RECORD_FIELD(builder, NamedTriplesEntry, name);
    RECORD_FIELD_LENGTH(builder, NamedTriplesEntry, triples, kTripleCount);
}

void TripleGroupInfo::Init(int32_t)
{
    members = System::ArrayOf<NamedTriplesEntry>::New(kMemberCount);
    // New members have a null name and null triples, so each needs its own Init before a Reset can
    // work; the group then owns 3 x 2 = 6 triples in three separate arrays.
    for (NamedTriplesEntry& member : *members)
        member.Init(0);
    value2 = 0;
}

void TripleGroupInfo::Reset()
{
    value2 = 0;
    for (NamedTriplesEntry& member : *Runtime::Ref<System::ArrayOf<NamedTriplesEntry>>(members))
        member.Reset();
}

void TripleGroupInfo::RegisterClass(Runtime::ClassBuilder<TripleGroupInfo>& builder)
{
    RECORD_FIELD_LENGTH(builder, TripleGroupInfo, members, kMemberCount);
    RECORD_FIELD(builder, TripleGroupInfo, value2);
}
