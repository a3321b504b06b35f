// MemberGroupEntry: the members of one group as the data manager keeps them, by kind (1 and 2).
// MemberGroupRow: one member of a group in the member-group table. NameTextBaseRow: the first
// text id of a kind of names. Plain values; MemberGroupEntry::Init gives new empty lists.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

struct MemberGroupRow
{
    uint16_t id;
    uint8_t groupId;
    uint16_t memberId;

    void Clear() { *this = MemberGroupRow{}; }

    static void RegisterClass(Runtime::ClassBuilder<MemberGroupRow>& builder);
};

struct NameTextBaseRow
{
    uint8_t kind;
    uint32_t textBase;

    void Clear() { *this = NameTextBaseRow{}; }

    static void RegisterClass(Runtime::ClassBuilder<NameTextBaseRow>& builder);
};

struct MemberGroupEntry
{
    uint8_t groupId;
    System::Collections::Generic::List<uint16_t>* kind1Members;
    System::Collections::Generic::List<uint16_t>* kind2Members;

    void Init(int32_t ignored);
    // The first member of kind 1 or 2; 0 for another kind or an empty list (a missing list
    // raises NullReferenceException).
    uint16_t GetFirstMember(int32_t kind) const;
    // The done-flag word (the header's wordC) of the data manager's quest object of the first
    // member of kind 1 or 2; 0 where GetFirstMember gives 0 or the member has no quest object.
    uint16_t GetFirstMemberWord(int32_t kind) const;

    static void RegisterClass(Runtime::ClassBuilder<MemberGroupEntry>& builder);
};
