/*
 * Compares the entries of the battle code's lists and sets up, resets and registers the state of a
 * skill use. Init makes the three lists and Reset empties those same lists, so Init has to run
 * before the first Reset. Because the state holds its lists by pointer, a copied state shares
 * them, and clearing one copy's lists empties the other's.
 */
#include "game/data/records/SkillUseState.h"

#include "game/data/records/RecordConventions.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

bool BattleNoteEntry::Equals(const BattleNoteEntry& other) const
{
    // The texts are compared by content, so two entries with separate strings that read the same
    // are equal; the cheap number tests come first and end the comparison early.
    return byteA == other.byteA && byteB == other.byteB && value == other.value && System::String::Equals(text, other.text);
}

void BattleNoteEntry::RegisterClass(Runtime::ClassBuilder<BattleNoteEntry>& builder)
{
    RECORD_FIELD(builder, BattleNoteEntry, byteA);
    RECORD_FIELD(builder, BattleNoteEntry, byteB);
    RECORD_FIELD(builder, BattleNoteEntry, value);
    RECORD_FIELD(builder, BattleNoteEntry, text);
}

bool BattleGroupEntry::Equals(const BattleGroupEntry& other) const
{
    // Two entries that point to different objects are unequal even if those objects hold the same
    // data.
    return byte1 == other.byte1 && byte2 == other.byte2 && byte3 == other.byte3 && byte4 == other.byte4 &&
           int1 == other.int1 && int2 == other.int2 && int3 == other.int3 && int4 == other.int4 && int5 == other.int5 &&
           int6 == other.int6 && ref == other.ref;
}

void BattleGroupEntry::RegisterClass(Runtime::ClassBuilder<BattleGroupEntry>& builder)
{
    RECORD_FIELD(builder, BattleGroupEntry, byte1);
    RECORD_FIELD(builder, BattleGroupEntry, byte2);
    RECORD_FIELD(builder, BattleGroupEntry, byte3);
    RECORD_FIELD(builder, BattleGroupEntry, byte4);
    RECORD_FIELD(builder, BattleGroupEntry, int1);
    RECORD_FIELD(builder, BattleGroupEntry, int2);
    RECORD_FIELD(builder, BattleGroupEntry, int3);
    RECORD_FIELD(builder, BattleGroupEntry, int4);
    RECORD_FIELD(builder, BattleGroupEntry, int5);
    RECORD_FIELD(builder, BattleGroupEntry, int6);
    RECORD_FIELD(builder, BattleGroupEntry, ref);
}

void SkillUseState::Init(int32_t)
{
    *this = SkillUseState{};
    // Set after the assignment, which would put the indices back to 0, a value that does not mean
    // unset. The row is just zeroed, without SkillRow::Init, so its pairs and values25 stay null
    // until a full row is copied in.
    indexA = kUnsetIndex;
    indexB = kUnsetIndex;
    noteGroups = Runtime::New<System::Collections::Generic::List<System::Collections::Generic::List<BattleNoteEntry>*>>();
    notes = Runtime::New<System::Collections::Generic::List<BattleNoteEntry>>();
    groups = Runtime::New<System::Collections::Generic::List<BattleGroupEntry>>();
}

void SkillUseState::Reset()
{
    indexA = 0;
    indexB = 0;
    intA = 0;
    wordA = 0;
    intB = 0;
    byteA = 0;
    intC = 0;
    // Just the id is cleared, so the other row fields still describe the previous skill; code that
    // reads them after a Reset has to look at the id first.
    row.id = 0;
    // Clear drops the references to the inner note lists but does not empty those lists, so one
    // held elsewhere keeps its notes. The outer list object stays the same, and holders of it see
    // it empty.
    Runtime::Ref(noteGroups)->Clear();
    Runtime::Ref(notes)->Clear();
    Runtime::Ref(groups)->Clear();
}

void SkillUseState::RegisterClass(Runtime::ClassBuilder<SkillUseState>& builder)
{
    RECORD_FIELD(builder, SkillUseState, indexA);
    RECORD_FIELD(builder, SkillUseState, indexB);
    RECORD_FIELD(builder, SkillUseState, intA);
    RECORD_FIELD(builder, SkillUseState, wordA);
    RECORD_FIELD(builder, SkillUseState, intB);
    RECORD_FIELD(builder, SkillUseState, row);
    RECORD_FIELD(builder, SkillUseState, triple);
    RECORD_FIELD(builder, SkillUseState, byteA);
    RECORD_FIELD(builder, SkillUseState, intC);
    RECORD_FIELD(builder, SkillUseState, noteGroups);
    RECORD_FIELD(builder, SkillUseState, notes);
    RECORD_FIELD(builder, SkillUseState, groups);
}

void SkillUseSet::Init(int32_t)
{
    // Each use gets lists of its own, nine in all, so resetting one use leaves the notes and
    // groups of the other two alone.
    use1.Init(0);
    use2.Init(0);
    use3.Init(0);
}

void SkillUseSet::RegisterClass(Runtime::ClassBuilder<SkillUseSet>& builder)
{
    RECORD_FIELD(builder, SkillUseSet, use1);
    RECORD_FIELD(builder, SkillUseSet, use2);
    RECORD_FIELD(builder, SkillUseSet, use3);
}

void BattleRefPair::RegisterClass(Runtime::ClassBuilder<BattleRefPair>& builder)
{
    RECORD_FIELD(builder, BattleRefPair, target);
    RECORD_FIELD(builder, BattleRefPair, argument);
}
