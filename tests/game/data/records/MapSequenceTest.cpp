/*
 * Exercises the conversions between a map sequence, whose step array is as long as needed, and its
 * row, which has 30 fixed step slots and a count. Numbered steps make each copied value traceable
 * to its source, and comparing array pointers shows that copies share no values. Sequences are
 * also built from a list of runtime objects through a small step source class registered here. The
 * remaining tests cover member group lookups, which partly depend on quest rows stored in the
 * shared DataMgr, and the defaults and referenced ids of other rows.
 */
#include "game/data/records/MapSequence.h"

#include "game/data/DataMgr.h"
#include "game/data/records/ActivityRow.h"
#include "game/data/records/BattleUnitRow.h"
#include "game/data/records/CategoryRow.h"
#include "game/data/records/IMapSequenceStepSource.h"
#include "game/data/records/MemberGroupEntry.h"
#include "game/data/records/QuestRow.h"
#include "game/data/tables/ForbiddenWordRow.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/InvalidCastException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"
#include "tests/game/data/records/RecordTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// Builds a step whose fields can all be traced to n: for n = 9, value1 is 9, value9 is -9 and
// values run from 900 to 909. Init has to come first because it creates the values array the loop
// fills. Keep n within a byte, or value14 is cut.
MapSequenceStepEntry NumberedStep(int32_t n)
{
    MapSequenceStepEntry step{};
    step.Init(0);
    step.value1 = static_cast<uint16_t>(n);
    step.value9 = -n;
    step.value14 = static_cast<uint8_t>(n);
    for (int32_t i = 0; i < 10; ++i)
        step.values->At(i) = n * 100 + i;
    return step;
}

// A step source that hands out one step (its own values array) and counts its conversions.
class CountingStepSource final : public System::Object, public IMapSequenceStepSource
{
public:
    CountingStepSource() {}
    explicit CountingStepSource(int32_t n) : step(NumberedStep(n)) {}

    // The count lets a test prove that building a sequence asks each source exactly once.
    MapSequenceStepEntry ToStepEntry() override
    {
        ++conversions;
        return step;
    }

    // Sources are passed in a list of plain objects, so the class must declare the interface here
    // to be accepted as a step source. An object without it ends in an InvalidCastException.
    static void RegisterClass(Runtime::ClassBuilder<CountingStepSource>& builder)
    {
        builder.Implements(Runtime::ClassOf<IMapSequenceStepSource>());
        builder.Field("step", &CountingStepSource::step, Runtime::kFieldPublic);
    }

    MapSequenceStepEntry step{};
    int32_t conversions = 0;
};

CountingStepSource* NewStepSource(int32_t n)
{
    // The initializer of a static local runs once, on the first call, so the class is registered
    // before the first New and not registered again by later calls.
    static const bool s_Registered = [] {
        Runtime::RegisterClass<CountingStepSource, System::Object>(
            Runtime::MetadataRegistry::CreateImage("GameDataTests.dll"), "Tests", "CountingStepSource");
        return true;
    }();
    (void)s_Registered;
    return Runtime::New<CountingStepSource>(n);
}
} // namespace

TEST(MapSequenceTest, ThreeStepsToARowAndBackWithOwnValues)
{
    MapSequence sequence{};
    sequence.value1 = 8;
    sequence.id = 21;
    sequence.steps = System::ArrayOf<MapSequenceStepEntry>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        sequence.steps->At(i) = NumberedStep(i + 1);

    // The row is always 30 slots long: three steps are copied in and the other 27 are filled with
    // zeroed steps. stepCount records how many are real.
    const MapSequenceRow row(sequence);
    EXPECT_EQ(row.value1, 8);
    EXPECT_EQ(row.id, 21);
    EXPECT_EQ(row.stepCount, 3);
    ASSERT_EQ(row.steps->GetLength(), 30);
    // A set keeps each pointer once, so a final size of 30 proves that no two slots share a values
    // array, padding slots included.
    std::set<System::ArrayOf<int32_t>*> arrays;
    for (int32_t i = 0; i < 30; ++i)
    {
        const MapSequenceStepEntry& step = row.steps->At(i);
        ASSERT_NE(step.values, nullptr) << i;
        ASSERT_EQ(step.values->GetLength(), 10) << i;
        arrays.insert(step.values);
        // Slots 0 to 2 carry the steps, numbered from 1. Slot 2, for example, ends with 3 * 100 +
        // 9 = 309.
        if (i < 3)
        {
            EXPECT_EQ(step.value1, i + 1);
            EXPECT_EQ(step.value9, -(i + 1));
            EXPECT_EQ(step.values->At(9), (i + 1) * 100 + 9);
            EXPECT_NE(step.values, sequence.steps->At(i).values);
        }
        else
        {
            EXPECT_EQ(step.value1, 0) << i;
            EXPECT_EQ(step.values->At(0), 0) << i;
        }
    }
    EXPECT_EQ(arrays.size(), 30u);

    // Going back, stepCount decides the length, so the 27 padding slots do not come along.
    const MapSequence back(row);
    ASSERT_EQ(back.steps->GetLength(), 3);
    EXPECT_EQ(back.steps->At(2).value14, 3);
    EXPECT_NE(back.steps->At(0).values, row.steps->At(0).values);
    // Writing through the last copy must leave both earlier ones at 1 * 100 + 0 = 100. A shared
    // array anywhere in the chain would show -1.
    back.steps->At(0).values->At(0) = -1;
    EXPECT_EQ(row.steps->At(0).values->At(0), 100);
    EXPECT_EQ(sequence.steps->At(0).values->At(0), 100);
}

TEST(MapSequenceTest, FromStepSourcesOneDeepCopyEach)
{
    using ObjectList = System::Collections::Generic::List<System::Object*>;
    CountingStepSource* first = NewStepSource(4);
    CountingStepSource* second = NewStepSource(9);
    auto* sources = Runtime::New<ObjectList>();
    sources->Add(first);
    sources->Add(second);

    // The list's order becomes the step order: source 4 lands at position 0 and source 9 at
    // position 1.
    const MapSequence sequence(3, 77, sources);
    EXPECT_EQ(sequence.value1, 3);
    EXPECT_EQ(sequence.id, 77);
    ASSERT_EQ(sequence.steps->GetLength(), 2);
    EXPECT_EQ(first->conversions, 1);
    EXPECT_EQ(second->conversions, 1);
    EXPECT_EQ(sequence.steps->At(0).value1, 4);
    EXPECT_EQ(sequence.steps->At(1).value9, -9);
    EXPECT_EQ(sequence.steps->At(1).values->At(9), 909);
    // Each step has its own 10 values: changing the source's leaves the copy as it was.
    EXPECT_NE(sequence.steps->At(0).values, first->step.values);
    first->step.values->At(0) = -1;
    EXPECT_EQ(sequence.steps->At(0).values->At(0), 400);

    // An empty list is valid and gives an array of length 0, while a null list throws.
    EXPECT_EQ(MapSequence(0, 0, Runtime::New<ObjectList>()).steps->GetLength(), 0);
    EXPECT_THROW(MapSequence(0, 0, nullptr), System::NullReferenceException*);
    auto* foreign = Runtime::New<ObjectList>();
    foreign->Add(Runtime::New<System::Object>());
    EXPECT_THROW(MapSequence(0, 0, foreign), System::InvalidCastException*);
    // A null element throws too, even with two valid sources ahead of it.
    sources->Add(nullptr);
    EXPECT_THROW(MapSequence(0, 0, sources), System::NullReferenceException*);
}

// The count in a row is not taken at face value: it is limited to the range 0 to 30 before it
// sizes the step array.
TEST(MapSequenceTest, RowCountsAreCutToTheStoredSteps)
{
    MapSequenceRow row{};
    row.steps = System::ArrayOf<MapSequenceStepEntry>::New(30);
    for (int32_t i = 0; i < 30; ++i)
        row.steps->At(i) = NumberedStep(i);
    struct Case
    {
        int32_t stepCount;
        int32_t expected;
    };
    // The cases sit on and just past both limits, plus the largest int32. For example, -5 gives 0
    // steps and 31 gives 30.
    for (const Case& c : {Case{-5, 0}, Case{0, 0}, Case{30, 30}, Case{31, 30}, Case{2147483647, 30}})
    {
        row.stepCount = c.stepCount;
        const MapSequence sequence(row);
        // Even a negative or zero count must yield an empty array and not null, so callers can
        // read its length.
        ASSERT_NE(sequence.steps, nullptr);
        EXPECT_EQ(sequence.steps->GetLength(), c.expected) << c.stepCount;
    }
    // A copied step's values are always 10, whatever the source holds.
    MapSequenceStepEntry shortStep{};
    // Only four values exist here. They keep their positions in the copy, so the 7 stays at index
    // 3.
    shortStep.values = System::ArrayOf<int32_t>::New(4);
    shortStep.values->At(3) = 7;
    const MapSequenceStepEntry copy = shortStep.Copy();
    ASSERT_EQ(copy.values->GetLength(), 10);
    EXPECT_EQ(copy.values->At(3), 7);
    // An entry that never went through Init can be copied as well and still ends up with ten
    // values.
    EXPECT_EQ(MapSequenceStepEntry{}.Copy().values->GetLength(), 10);

    // A sequence of more than 30 steps fills the 30 slots.
    MapSequence longSequence{};
    longSequence.steps = System::ArrayOf<MapSequenceStepEntry>::New(40);
    // Steps 31 to 40 are dropped, and stepCount reports the 30 stored steps, not the 40 offered.
    const MapSequenceRow fromLong(longSequence);
    EXPECT_EQ(fromLong.stepCount, 30);
}

TEST(MapSequenceTest, MemberGroupFirstMemberByKind)
{
    MemberGroupEntry group{};
    group.Init(0);
    // An empty list answers 0 instead of throwing, so 0 also means that there is no first member.
    EXPECT_EQ(group.GetFirstMember(1), 0);
    group.kind1Members->Add(41);
    group.kind1Members->Add(42);
    group.kind2Members->Add(51);
    EXPECT_EQ(group.GetFirstMember(1), 41);
    EXPECT_EQ(group.GetFirstMember(2), 51);
    // Kinds other than 1 and 2 have no list and answer 0, even though both lists are filled at
    // this point.
    for (int32_t kind : {0, 3, -1, 100})
        EXPECT_EQ(group.GetFirstMember(kind), 0) << kind;

    // Kind 3 touches neither list, so a zero entry answers 0 for it.
    MemberGroupEntry zero{};
    EXPECT_EQ(zero.GetFirstMember(3), 0);
    // Kind 1 does read its list, which a zero entry lacks because only Init creates it.
    EXPECT_THROW(zero.GetFirstMember(1), System::NullReferenceException*);
}

TEST(MapSequenceTest, MemberGroupFirstMemberWordIsItsQuestsDoneFlag)
{
    // Quests 8801 and 8802 with done flags 61 and 62; 8803 has none.
    auto* rows = System::ArrayOf<QuestRow>::New(2);
    rows->At(0).header.id = 8801;
    rows->At(0).header.wordC = 61;
    rows->At(1).header.id = 8802;
    rows->At(1).header.wordC = 62;
    // GetFirstMemberWord receives just a kind and finds the quest through DataMgr, so the rows
    // must be stored before the first lookup that expects a flag.
    DataMgr::get_Instance()->StoreQuestRows(rows);

    MemberGroupEntry group{};
    group.Init(0);
    EXPECT_EQ(group.GetFirstMemberWord(1), 0);
    // 8802 is added before 8801 on purpose: the answer must be 62, the flag of the member first in
    // the list, not that of the lowest id.
    group.kind1Members->Add(8802);
    group.kind1Members->Add(8801);
    group.kind2Members->Add(8803);
    EXPECT_EQ(group.GetFirstMemberWord(1), 62);
    // A first member without a quest object answers 0.
    EXPECT_EQ(group.GetFirstMemberWord(2), 0);
    // Inserting at index 0 pushes 8803 to second place, which changes the answer for kind 2 from 0
    // to 61.
    group.kind2Members->Insert(0, 8801);
    EXPECT_EQ(group.GetFirstMemberWord(2), 61);
    for (int32_t kind : {0, 3, -1})
        EXPECT_EQ(group.GetFirstMemberWord(kind), 0) << kind;
    MemberGroupEntry zero{};
    EXPECT_EQ(zero.GetFirstMemberWord(3), 0);
    EXPECT_THROW(zero.GetFirstMemberWord(2), System::NullReferenceException*);
}

TEST(MapSequenceTest, RowDefaultsAndReferencedIds)
{
    BattleUnitRow unit{};
    unit.Init(0);
    // Marking just the fifth skill shows that the ids are listed in slot order and that empty
    // slots are kept as 0 instead of skipped.
    unit.skills->At(4).skillValue = 40;
    EXPECT_EQ(ListedIds(unit.GetReferencedIds()), (std::vector<uint32_t>{0, 0, 0, 0, 40, 0, 0, 0, 0, 0}));

    ActivityRow activity{};
    activity.Init(0);
    // This default is 1, not 0, so a zeroed activity row and one after Init differ.
    EXPECT_EQ(activity.category, 1);
    // Values in the first and last listed fields fix the order of the five ids, with unset texts
    // listed as 0.
    activity.nameText = 1;
    activity.trackText2 = 5;
    EXPECT_EQ(ListedIds(activity.GetReferencedIds()), (std::vector<uint32_t>{1, 0, 0, 0, 5}));

    FeatureListRow feature{};
    feature.Init(0);
    EXPECT_EQ(feature.entries->GetLength(), 2);
    feature.value19 = 19;
    EXPECT_EQ(ListedIds(feature.GetReferencedIds()), (std::vector<uint32_t>{19}));

    ItemListRow items{};
    items.Init(0);
    EXPECT_EQ(items.items->GetLength(), 12);
    CategoryRow category{};
    category.Init(0);
    EXPECT_EQ(category.entries->GetLength(), 2);
    EXPECT_EQ(category.steps->GetLength(), 5);
    RandomNameRow names{};
    names.Init(0);
    // Text fields are empty strings after Init, not null, so their length can be read directly.
    ASSERT_NE(names.part5, nullptr);
    EXPECT_EQ(names.part1->GetLength(), 0);
    ForbiddenWordRow word{};
    word.Init(0);
    ASSERT_NE(word.word, nullptr);
}
