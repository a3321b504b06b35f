// The game rules over the skill, random-page, dialogue, quest, chapter, progression, name,
// placement, activity, exchange, title, voice, notice and product tables, on rows written by the
// project's table writer, read by the game's loaders and kept by the real stores.
#include "game/data/ActionAnimation.h"
#include "game/data/DataMgr.h"
#include "game/data/records/ActivityRow.h"
#include "game/data/records/ActorRow.h"
#include "game/data/records/CategoryListRow.h"
#include "game/data/records/CategoryRow.h"
#include "game/data/records/DialogueRow.h"
#include "game/data/records/ExchangeRow.h"
#include "game/data/records/ManagerListRow.h"
#include "game/data/records/MapUnitPlacementRow.h"
#include "game/data/records/MemberGroupEntry.h"
#include "game/data/records/OwnedTemplateRow.h"
#include "game/data/records/ProgressStepRow.h"
#include "game/data/records/QuestObjective.h"
#include "game/data/records/QuestRow.h"
#include "game/data/records/RandomSequenceRow.h"
#include "game/data/records/RechargeProductRow.h"
#include "game/data/records/SkillRow.h"
#include "game/data/records/SlotLayoutRow.h"
#include "game/data/records/StageRow.h"
#include "game/data/records/TemplateLevelRow.h"
#include "game/data/records/TextVoiceRow.h"
#include "game/data/records/TitleRow.h"
#include "game/data/records/UnlockEntryRow.h"
#include "game/data/tables/ActivityLists.h"
#include "game/data/tables/CategoryListRules.h"
#include "game/data/tables/DialogueScript.h"
#include "game/data/tables/ExchangeRules.h"
#include "game/data/tables/ForbiddenWordRow.h"
#include "game/data/tables/NameRules.h"
#include "game/data/tables/NoticeRules.h"
#include "game/data/tables/OwnedTemplateRules.h"
#include "game/data/tables/ProgressTiers.h"
#include "game/data/tables/QuestRules.h"
#include "game/data/tables/SkillRules.h"
#include "game/data/tables/StageRules.h"
#include "game/data/tables/TextTable.h"
#include "game/data/tables/TitleRules.h"
#include "game/data/tables/UnitPlacementInfo.h"
#include "game/framework/TextUtil.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerProgress.h"
#include "game/data/tables/DataTable21Object.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/Random.h"
#include "tests/game/data/TableFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using System::ArrayOf;
using System::Collections::Generic::List;

namespace
{
// The tips raised so far, in order. The tip handler is a plain function with no object to keep
// them in, so they are held here and the fixture empties them before each test.
std::vector<std::string> g_RuleTips;

// Style and text are joined into one string, such as "7 Clear Gate", so that one comparison checks
// both.
void RecordRuleTip(int32_t style, System::String* text)
{
    g_RuleTips.push_back(std::to_string(style) + " " + System::String::ToUtf8(text));
}

// The field is the zero-based place in the row's flat list of values, where each element of a
// fixed list has a place of its own. It must lie inside the row, as the index is not checked.
// Signed values are passed as their 32-bit pattern.
void SetNumber(std::vector<TableFieldValue>& values, size_t field, uint32_t number)
{
    values[field].number = number;
}

void SetText(std::vector<TableFieldValue>& values, size_t field, const char16_t* text)
{
    values[field].text = text;
}

// A null text becomes "<null>", so a null where an empty text is expected shows up as a plain
// mismatch.
std::string Utf8(System::String* text)
{
    return text == nullptr ? "<null>" : System::String::ToUtf8(text);
}

// Builds the managed array of texts that the name and chat checks take; the order of the arguments
// is kept.
ArrayOf<System::String*>* Texts(std::initializer_list<const char*> texts)
{
    auto* array = ArrayOf<System::String*>::New(static_cast<int32_t>(texts.size()));
    int32_t i = 0;
    for (const char* text : texts)
        array->At(i++) = System::String::NewUtf8(text);
    return array;
}

// Copies a managed list into a vector, which the test library can compare and print. The list must
// not be null.
template <class T>
std::vector<T> Elements(List<T>* list)
{
    std::vector<T> values;
    for (const T& value : *list)
        values.push_back(value);
    return values;
}

// Rule tests share the data manager the text lookup reads and the player's progress.
class TableRulesTest : public testing::Test
{
protected:
    // The data manager and the player's progress are single instances that outlive a test, so the
    // state the tests rely on is set up anew each time. Texts 20543 and 900 make up the gate's
    // tip, and 28080 is the tip for a refused name.
    TableRulesTest()
    {
        data = DataMgr::get_Instance();
        auto* texts = ArrayOf<TextTable>::New(7);
        const std::pair<uint32_t, const char*> rows[] = {{11, "Yes"},   {12, "No"},     {13, "Hello "},  {14, "there"},
                                                         {20543, "Clear "}, {28080, "Bad name"}, {900, "Gate"}};
        for (int32_t i = 0; i < 7; ++i)
            texts->At(i) = TextTable{rows[i].first, System::String::NewUtf8(rows[i].second)};
        data->StoreTextTable(texts);
        TextUtil::SetTipHandler(&RecordRuleTip);
        g_RuleTips.clear();
        PlayerProgress::get_Instance()->Clear();
    }
    // Runs after a failed assertion too. It takes the recorder off the text utility and resets the
    // progress and the voice flag. Player flags and flag sets are not reset here, so a test that
    // sets one has to put it back itself.
    ~TableRulesTest() override
    {
        TextUtil::SetTipHandler(nullptr);
        PlayerProgress::get_Instance()->Clear();
        PlayerDataMgr::get_Instance()->SetVoiceFlag(0);
    }

    // Packs flag numbers into bits, for numbers 1 to 64: flag n is bit (n - 1) % 8 of byte (n - 1)
    // / 8. Flag 5 is bit 4 of byte 0, or 0x10, and flag 9 is bit 0 of byte 1.
    static ArrayOf<uint8_t>* Flags(std::initializer_list<int32_t> numbers)
    {
        auto* bytes = ArrayOf<uint8_t>::New(8);
        for (int32_t number : numbers)
            bytes->Data()[(number - 1) / 8] |= static_cast<uint8_t>(1 << ((number - 1) % 8));
        return bytes;
    }

    // The shared manager, from which the text lookup takes its texts even when a test asks a
    // manager of its own. Tests make a new manager where tables left by other tests would get in
    // the way.
    DataMgr* data = nullptr;
};
} // namespace

// Codes need not have a state of their own: 8 and 14 share state 9, while 17, -1 and 1000 give
// state 0, so an unexpected code does not fail.
TEST(ActionAnimationTest, ActionCodesMapToTheirStates)
{
    const std::pair<int32_t, int32_t> cases[] = {{0, 0},  {1, 1},   {4, 13}, {8, 9},  {14, 9},
                                                 {15, 14}, {16, 16}, {17, 0}, {-1, 0}, {1000, 0}};
    for (const auto& [code, state] : cases)
        EXPECT_EQ(ActionAnimation::AnimatorStateOfAction(code), state) << code;
}

TEST_F(TableRulesTest, RandomPagesReadMissingOnesAsTheZeroPage)
{
    // Page p holds values 10 x p + position % 10; a missing page is page 0 with 100 zeros.
    data->StoreRandomSequenceRows(LoadedRows<RandomSequenceRow>("DataTable08", 5, [](int32_t row, auto& values) {
        // Field 0 is the page number and fields 1 to 100 are its values. The largest, 10 x 5 + 9 =
        // 59, still fits a byte.
        SetNumber(values, 0, static_cast<uint32_t>(row + 1));
        for (int32_t i = 0; i < 100; ++i)
            SetNumber(values, 1 + i, static_cast<uint32_t>(10 * (row + 1) + i % 10));
    }));
    // Position 14 of page 3 holds 10 x 3 + 14 % 10 = 34.
    EXPECT_EQ(data->GetRandomPage(3).values->At(14), 34);
    const RandomSequenceRow missing = data->GetRandomPage(6);
    EXPECT_EQ(missing.page, 0);
    // A missing page still has its list, so a caller can index it without a null test.
    ASSERT_NE(missing.values, nullptr);
    ASSERT_EQ(missing.values->GetLength(), 100);
    for (uint8_t value : *missing.values)
        EXPECT_EQ(value, 0);
    // No table, or an empty one: no pages, and every page reads as the zero page.
    DataMgr* fresh = Runtime::New<DataMgr>();
    // Asked before any page table is stored in this manager; the lines after it ask again once an
    // empty table is stored.
    EXPECT_EQ(fresh->GetRandomPage(1).values->GetLength(), 100);
    fresh->StoreRandomSequenceRows(ArrayOf<RandomSequenceRow>::New(0));
    EXPECT_EQ(fresh->GetRandomPageCount(), 0);
    EXPECT_EQ(fresh->GetRandomPage(1).values->GetLength(), 100);
}

TEST_F(TableRulesTest, DialogueLinesEndAtKindZeroAndChoicesLabelTheirSlots)
{
    // Field 0 is the dialogue's id, then come 30 lines of 11 fields each, so line n, counted from
    // 0, starts at field 1 + 11 x n.
    data->StoreDialogueRows(LoadedRows<DialogueRow>("DataTable13", 2, [](int32_t row, auto& values) {
        SetNumber(values, 0, static_cast<uint32_t>(row + 1));
        for (int32_t line = 0; line < 30; ++line)
        {
            // The first field of a line is its kind. Dialogue 1 has kind 0 from the start, and
            // dialogue 2 has two lines before its first kind 0.
            SetNumber(values, 1 + 11 * line, row == 0 ? 0 : (line < 2 ? 1 : 0));
            // Clears the offsets 4 to 10 of the line, so that just the text ids set further down
            // give any text.
            for (int32_t j = 0; j < 7; ++j)
                SetNumber(values, 1 + 11 * line + 4 + j, 0);
        }
        if (row == 1)
        {
            // Line 1: "Hello " + "there"; line 2: a choice of Yes, No and two empty labels.
            SetNumber(values, 1 + 4, 13);
            SetNumber(values, 1 + 6, 14);
            // The second line starts at field 12, so these are its offsets 5 and 6, which come
            // back as labels 0 and 1. The first line's text was joined from offsets 4 and 6.
            SetNumber(values, 12 + 5, 11);
            SetNumber(values, 12 + 6, 12);
        }
    }));
    EXPECT_EQ(DialogueScript::ShownLineCount(data->GetDialogue(1)), 0);
    const DialogueRow dialogue = data->GetDialogue(2);
    EXPECT_EQ(DialogueScript::ShownLineCount(dialogue), 2);
    EXPECT_EQ(Utf8(DialogueScript::LineText(dialogue.lines->Data()[0])), "Hello there");
    ArrayOf<System::String*>* labels = DialogueScript::ChoiceLabels(dialogue.lines->Data()[1]);
    ASSERT_EQ(labels->GetLength(), 4);
    EXPECT_EQ(Utf8(labels->At(0)), "Yes");
    EXPECT_EQ(Utf8(labels->At(1)), "No");
    EXPECT_EQ(Utf8(labels->At(2)), "");
    EXPECT_EQ(Utf8(labels->At(3)), "");
    // Dialogue 3 is not in the table; the row that comes back has no lines to show, and asking for
    // it raises nothing.
    EXPECT_EQ(DialogueScript::ShownLineCount(data->GetDialogue(3)), 0);
    // The speaker's times in seconds, when its actor row exists.
    data->StoreActorRows(LoadedRows<ActorRow>("DataTable14", 1, [](int32_t, auto& values) { SetNumber(values, 0, 5); }));
    const ActorRow actor = data->GetActor(5);
    // -1 lets the check below tell that a failed lookup left both outputs alone.
    float first = -1.0f;
    float second = -1.0f;
    EXPECT_FALSE(DialogueScript::TryGetDisplayTimes(*data, 6, first, second));
    EXPECT_EQ(first, -1.0f);
    ASSERT_TRUE(DialogueScript::TryGetDisplayTimes(*data, 5, first, second));
    // The actor row holds milliseconds and the caller gets seconds.
    EXPECT_FLOAT_EQ(first, actor.dialogTimeAMs / 1000.0f);
    EXPECT_FLOAT_EQ(second, actor.dialogTimeBMs / 1000.0f);
}

TEST_F(TableRulesTest, QuestObjectsKeepTheirUsedObjectivesAndAreDoneByFlagOrState)
{
    DataMgr* fresh = Runtime::New<DataMgr>();
    fresh->StoreQuestRows(LoadedRows<QuestRow>("DataTable21", 3, [](int32_t row, auto& values) {
        // The first row has id 0 and is not kept, so asking for quest 0 gives null.
        const uint32_t ids[] = {0, 40, 41};
        SetNumber(values, 0, ids[row]);
        SetNumber(values, 8, 9);             // done flag 9
        SetNumber(values, 10, 2);            // two objectives
        // An objective takes 40 fields, starting at field 11: the target's id comes first and the
        // step count is at offset 4. Field 811, the reward count, is 11 + 40 x 20, so there is
        // room for twenty objectives before it.
        SetNumber(values, 11 + 40 * 0, 7301);  // the objectives' targets
        SetNumber(values, 11 + 40 * 1, 7302);
        SetNumber(values, 11 + 40 * 0 + 4, 1); // the first has one step
        SetNumber(values, 11 + 40 * 1 + 4, 0); // the second none
        SetNumber(values, 811, 3);           // three rewards
    }));
    EXPECT_EQ(fresh->GetQuest(0), nullptr);
    DataTable21Object* quest = fresh->GetQuest(40);
    ASSERT_NE(quest, nullptr);
    ArrayOf<QuestObjective>* objectives = QuestRules::Objectives(quest);
    // Element 0 stays empty; objective i sits at i + 1.
    ASSERT_EQ(objectives->GetLength(), 3);
    // Element 0 belongs to no objective, so the array is one longer than the objective count: two
    // objectives give length 3.
    EXPECT_EQ(objectives->Data()[0].steps, nullptr);
    EXPECT_EQ(objectives->Data()[0].target.id, 0u);
    ASSERT_NE(objectives->Data()[1].steps, nullptr);
    EXPECT_EQ(objectives->Data()[1].steps->GetLength(), 1);
    EXPECT_EQ(objectives->Data()[1].target.id, 7301u);
    // An objective without steps has a null list, not an empty one, so code that walks the steps
    // has to test for null first.
    EXPECT_EQ(objectives->Data()[2].steps, nullptr);
    EXPECT_EQ(objectives->Data()[2].target.id, 7302u);
    EXPECT_EQ(QuestRules::Rewards(quest)->GetLength(), 3);
    ASSERT_NE(quest->GetReferencedIds(), nullptr);
    EXPECT_EQ(quest->GetReferencedIds()->GetLength(), 22);
    EXPECT_FALSE(QuestRules::IsDone(quest));
    // Either sign is enough to make the quest done: its state in the player's progress or its done
    // flag, here 9.
    PlayerProgress::get_Instance()->SetQuestDone(40, true);
    EXPECT_TRUE(QuestRules::IsDone(quest));
    // The state is taken back before the flag is set, so the next check passes by the flag alone.
    PlayerProgress::get_Instance()->SetQuestDone(40, false);
    PlayerDataMgr::get_Instance()->SetFlag(9, true);
    EXPECT_TRUE(QuestRules::IsDone(quest));
    // The player data is shared with later tests and the fixture does not reset this flag.
    PlayerDataMgr::get_Instance()->SetFlag(9, false);
    EXPECT_THROW(QuestRules::IsDone(nullptr), System::NullReferenceException*);
}

TEST_F(TableRulesTest, ChapterStagesCountAllButTypeFour)
{
    DataMgr* fresh = Runtime::New<DataMgr>();
    // Mode 2, chapter 3: the chapter entry and stages 1, 2, 3; the second stage is of type 4.
    fresh->StoreChapterStageRows(LoadedRows<ChapterStageRow>("DataTable22", 4, [](int32_t row, auto& values) {
        // The fields are the row's id, the mode, the chapter and the stage number, where stage 0
        // is the entry of the chapter itself.
        SetNumber(values, 0, static_cast<uint32_t>(100 + row));
        SetNumber(values, 1, 2);
        SetNumber(values, 2, 3);
        SetNumber(values, 3, static_cast<uint32_t>(row));
        SetNumber(values, 4, row == 0 ? 900 : 0);
    }));
    fresh->StoreStageRows(LoadedRows<StageRow>("DataTable23", 3, [](int32_t row, auto& values) {
        // A stage id is mode x 100000 + chapter x 1000 + stage x 10 + 1, so the three rows are
        // 203011, 203021 and 203031.
        SetNumber(values, 0, 2 * 100000 + 3 * 1000 + static_cast<uint32_t>(row + 1) * 10 + 1);
        SetNumber(values, 3, row == 1 ? 4 : 1);
    }));
    // Stages 203011 and 203031 count; 203021 is left out for its type 4, and the chapter entry is
    // no stage. Chapters with no rows count 0.
    EXPECT_EQ(fresh->CountChapterStages(2, 3), 2);
    EXPECT_EQ(fresh->CountChapterStages(2, 0), 0);
    EXPECT_EQ(fresh->CountChapterStages(2, 4), 0);
}

TEST_F(TableRulesTest, SkillsAreOfferedByCategoryFlagAndCounter)
{
    struct Case
    {
        int32_t request;
        uint8_t category;
        bool accepted;
    };
    // Request 1 takes in several categories, 0 and 5 among them, but not 6 or 7. Request 7 accepts
    // category 7 and refuses 1 and 6.
    const Case cases[] = {{1, 0, true}, {1, 1, true}, {1, 5, true}, {1, 6, false}, {1, 7, false},
                          {7, 7, true}, {7, 1, false}, {7, 6, false}, {3, 3, true}};
    for (const Case& c : cases)
        EXPECT_EQ(SkillRules::AcceptsCategory(c.request, c.category), c.accepted) << c.request << "/" << int(c.category);
    ArrayOf<SkillRow>* skills = LoadedRows<SkillRow>("DataTable09", 1, [](int32_t, auto& values) {
        SetNumber(values, 8, 2);        // category
        // Flags are numbered from 1, so flag 3 is the bit 1 << 2, or 0x04.
        SetNumber(values, 12, 0x04);    // flag 3
        SetNumber(values, 15, 50);      // required counter
        SetNumber(values, 6, 4);        // value7
    });
    const SkillRow& skill = skills->Data()[0];
    // A skill is offered when the request accepts its category, its flag bit is set and the
    // counter has reached the required value; exactly 50 is enough. Each of the three checks that
    // follow breaks one of these conditions and leaves the other two met.
    EXPECT_TRUE(SkillRules::IsOffered(skill, 1, 3, 50));
    EXPECT_FALSE(SkillRules::IsOffered(skill, 1, 3, 49));
    EXPECT_FALSE(SkillRules::IsOffered(skill, 1, 2, 50));
    EXPECT_FALSE(SkillRules::IsOffered(skill, 7, 3, 50));
    EXPECT_TRUE(SkillRules::IsValue7Group(skill));
    EXPECT_TRUE(SkillRules::IsBattleCategory(5));
    EXPECT_FALSE(SkillRules::IsBattleCategory(0));
}

TEST_F(TableRulesTest, ProgressionLookupsAndStageChecks)
{
    DataMgr* fresh = Runtime::New<DataMgr>();
    ArrayOf<ChapterRewardRow>* rewards = LoadedRows<ChapterRewardRow>("DataTable24", 1, [](int32_t, auto& values) {
        SetNumber(values, 0, 203);
    });
    fresh->StoreChapterRewardRows(rewards);
    const ChapterRewardRow reward = rewards->Data()[0];
    // A reward row has the steps 1 to 3. The numbers just outside give flag 65535 and pack 0, as a
    // key without a row gives flag 65535 too, so a caller must treat 65535 as no flag.
    for (int32_t step : {0, 4})
    {
        EXPECT_EQ(fresh->GetChapterRewardFlag(203, step), 65535);
        EXPECT_EQ(fresh->GetChapterRewardPack(203, step), 0);
    }
    // The row's fields other than its key keep the values the writer gave them, so the expected
    // pack is taken from the row, not written as a number.
    EXPECT_EQ(fresh->GetChapterRewardPack(203, 2), reward.rewardPackId2);
    EXPECT_EQ(fresh->GetChapterRewardFlag(204, 1), 65535);
    // Stage 101011 requires no flag and is cleared by flag 5.
    fresh->StoreStageRows(LoadedRows<StageRow>("DataTable23", 1, [](int32_t, auto& values) {
        // The gate stage's id 101011 reads as mode 1, chapter 1, stage 1 by the rule 100000 + 1000
        // + 10 + 1.
        SetNumber(values, 0, StageRules::kGateStageId);
        SetNumber(values, 1, 900);
        SetNumber(values, 13, 0);
        SetNumber(values, 14, 5);
    }));
    // A required flag of 0 asks for nothing, so the stage is open at once, while a stage without a
    // row is not open.
    EXPECT_TRUE(StageRules::IsOpen(*fresh, StageRules::kGateStageId));
    EXPECT_FALSE(StageRules::IsOpen(*fresh, 1));
    // Being open is not enough: the gate asks for the stage to be cleared. A refusal raises one
    // tip, made of the text "Clear " and the stage's name, text 900.
    EXPECT_FALSE(StageRules::PassesWindow42Gate(*fresh));
    EXPECT_EQ(g_RuleTips, (std::vector<std::string>{"7 Clear Gate"}));
    // The clear flag is looked for in the player's second flag set, so flag 5 is given there as a
    // whole set of bits and not through SetFlag.
    PlayerDataMgr::get_Instance()->SetFlagSet2(Flags({5}));
    EXPECT_TRUE(StageRules::IsCleared(*fresh, StageRules::kGateStageId));
    EXPECT_TRUE(StageRules::PassesWindow42Gate(*fresh));
    // The set is taken away again because the player data outlives this test.
    PlayerDataMgr::get_Instance()->SetFlagSet2(nullptr);
    // An empty stage file keeps the stages; an empty item-list file empties the lists.
    fresh->StoreStageRows(ArrayOf<StageRow>::New(0));
    EXPECT_TRUE(StageRules::Exists(*fresh, StageRules::kGateStageId));
    fresh->StoreItemListRows(LoadedRows<ItemListRow>("DataTable38", 2, [](int32_t row, auto& values) {
        SetNumber(values, 0, static_cast<uint32_t>(row));
        SetNumber(values, 1, 3);
        SetNumber(values, 2, 77);
    }));
    EXPECT_EQ(fresh->GetItemList(0).id, 0);
    // List 1 holds the pair 3 and 77, and both numbers must match: with 4 in place of 3 nothing is
    // highlighted.
    EXPECT_TRUE(StageRules::IsItemHighlighted(*fresh, 1, 3, 77));
    EXPECT_FALSE(StageRules::IsItemHighlighted(*fresh, 1, 4, 77));
    // Unlike the stage store, this one takes an empty file as an empty table, after which list 1
    // reads as a zero row.
    fresh->StoreItemListRows(ArrayOf<ItemListRow>::New(0));
    EXPECT_FALSE(StageRules::IsItemHighlighted(*fresh, 1, 3, 77));
    EXPECT_EQ(fresh->GetItemList(1).id, 0);
}

TEST_F(TableRulesTest, UnclaimedChapterRewardsNeedEqualStepBytesAndAnUnsetFlag)
{
    DataMgr* fresh = Runtime::New<DataMgr>();
    fresh->StoreChapterStageRows(LoadedRows<ChapterStageRow>("DataTable22", 1, [](int32_t, auto& values) {
        // The chapter entry of mode 2 and chapter 3, with stage number 0. Field 5 says how many
        // reward steps are looked at.
        SetNumber(values, 0, 1);
        SetNumber(values, 1, 2);
        SetNumber(values, 2, 3);
        SetNumber(values, 3, 0);
        SetNumber(values, 5, 2); // two steps
    }));
    fresh->StoreChapterRewardRows(LoadedRows<ChapterRewardRow>("DataTable24", 1, [](int32_t, auto& values) {
        // The reward key is mode x 100 + chapter: 2 x 100 + 3 = 203.
        SetNumber(values, 0, 203);
        SetNumber(values, 4, 6); // claim flag of step 1
        SetNumber(values, 5, 7); // of step 2
    }));
    // The steps' records are the player data's stars of those keys (stars, most); a step's claim
    // flag is a player flag.
    PlayerDataMgr::DestroyInstance();
    // Fetched after the old instance is destroyed, so no stars or flags of earlier tests are in
    // it. A pointer taken before that must not be used any more.
    PlayerDataMgr* stars = PlayerDataMgr::get_Instance();
    // With no record stored for either step there is nothing to claim, so a missing record does
    // not pass as a complete one.
    EXPECT_FALSE(StageRules::HasUnclaimedChapterReward(*fresh));
    // A step's record has the key 203 x 1000 + step. With 1 star of 2 the two numbers differ, so
    // step 1 is not complete.
    stars->SetStageStars(203001, 1, 2);
    EXPECT_FALSE(StageRules::HasUnclaimedChapterReward(*fresh));
    // Step 2 has 3 of 3 and its claim flag 7 is not set; one such step is enough for the whole
    // answer.
    stars->SetStageStars(203002, 3, 3);
    EXPECT_TRUE(StageRules::HasUnclaimedChapterReward(*fresh));
    // Claiming step 2 leaves step 1, which is still short of its stars, so nothing is left to
    // claim.
    stars->SetFlag(7, true);
    EXPECT_FALSE(StageRules::HasUnclaimedChapterReward(*fresh));
    // Drops the stars and flag 7 before the next test; the fixture's destructor asks for the
    // instance again afterwards.
    PlayerDataMgr::DestroyInstance();
}

TEST_F(TableRulesTest, MemberGroupsSortByQuestKindAndHeroStepsFindTheFirst)
{
    // A group row holds the quest's id but not its kind. The kind comes from the quest rows, so
    // those are stored before the groups.
    DataMgr* fresh = Runtime::New<DataMgr>();
    fresh->StoreQuestRows(LoadedRows<QuestRow>("DataTable21", 3, [](int32_t row, auto& values) {
        SetNumber(values, 0, static_cast<uint32_t>(61 + row));  // quests 61, 62, 63
        SetNumber(values, 3, static_cast<uint32_t>(row + 1));   // of kinds 1, 2, 3
    }));
    fresh->StoreMemberGroupRows(LoadedRows<MemberGroupRow>("DataTable33", 3, [](int32_t row, auto& values) {
        SetNumber(values, 1, 4);
        SetNumber(values, 2, static_cast<uint32_t>(61 + row));
    }));
    // Three rows of the same group id become one entry with a list for kind 1 and one for kind 2.
    // Quest 63 is of kind 3 and is in neither list.
    const MemberGroupEntry group = fresh->GetMemberGroup(4);
    EXPECT_EQ(group.groupId, 4);
    EXPECT_EQ(Elements(group.kind1Members), (std::vector<uint16_t>{61}));
    EXPECT_EQ(Elements(group.kind2Members), (std::vector<uint16_t>{62}));
    EXPECT_EQ(fresh->FindMemberGroup(2, 62), 4);
    EXPECT_EQ(fresh->FindMemberPosition(1, 61), 0);
    // Kind 3 has no list to search, so the answer is group 0, which stands for none.
    EXPECT_EQ(fresh->FindMemberGroup(3, 63), 0);
    // Quest 63 is not among the kind 1 members. Not found is -1 here, since 0 is a real position,
    // as quest 61 shows.
    EXPECT_EQ(fresh->FindMemberPosition(1, 63), -1);
    // Rows 5, 3 and 8 share step 2 and owner 0: the first in the file wins.
    fresh->StoreHeroStepRows(LoadedRows<HeroStepRow>("DataTable30", 4, [](int32_t row, auto& values) {
        // The ids are out of order on purpose: picking the smallest id would give 3, and file
        // order gives 5.
        const uint32_t ids[] = {5, 3, 8, 1};
        SetNumber(values, 0, ids[row]);
        SetNumber(values, 1, row < 3 ? 2 : 9);
        SetNumber(values, 2, 0);
        SetNumber(values, 4, static_cast<uint32_t>(100 + row));
    }));
    EXPECT_EQ(fresh->FindHeroStep(2, 0), 5);
    EXPECT_EQ(fresh->GetHeroStepValue(2), 100);
    // The owner has to match as well as the step; no row has owner 1, so the answer is id 0.
    EXPECT_EQ(fresh->FindHeroStep(2, 1), 0);
    EXPECT_EQ(fresh->GetHeroStepCount(), 4);
}

TEST_F(TableRulesTest, NamesFromKindsAndOneRowOfPieces)
{
    DataMgr* fresh = Runtime::New<DataMgr>();
    fresh->StoreDataTable32(LoadedRows<NameTextBaseRow>("DataTable32", 1, [](int32_t, auto& values) {
        // Kind 4 has its texts from id 10 on, so entry 1 is text 10 + 1 = 11, "Yes". A kind
        // without a row gives an empty text.
        SetNumber(values, 0, 4);
        SetNumber(values, 1, 10);
    }));
    EXPECT_EQ(Utf8(fresh->GetEnumText(4, 1)), "Yes");
    EXPECT_EQ(Utf8(fresh->GetEnumText(7, 1)), "");
    // With no rows there is nothing to draw from, and the name comes back empty rather than as an
    // error.
    fresh->StoreRandomNameRows(ArrayOf<RandomNameRow>::New(0));
    EXPECT_EQ(Utf8(NameRules::MakeRandomName(*fresh, false)), "");
    fresh->StoreRandomNameRows(LoadedRows<RandomNameRow>("DataTable40", 1, [](int32_t, auto& values) {
        SetNumber(values, 0, 1);
        // The five pieces spell the forms out. The long form is the first piece and then the
        // second one twice, "Abb", or the third one twice when the flag is true, "Acc". The short
        // form is the fourth and fifth, "De".
        const char16_t* parts[] = {u"A", u"b", u"c", u"D", u"e"};
        for (int32_t i = 0; i < 5; ++i)
            SetText(values, 1 + i, parts[i]);
    }));
    // Every draw of a one-row table reads row 1; the last draw picks the form.
    for (int32_t seed = 0; seed < 8; ++seed)
    {
        // Each call gets its own generator with the same seed, so both make the same draws. That
        // is why the two names must agree on the form, which is checked last; one shared generator
        // would have moved on between the calls.
        const std::string plain = Utf8(NameRules::MakeRandomName(*fresh, false, Runtime::New<System::Random>(seed)));
        const std::string alt = Utf8(NameRules::MakeRandomName(*fresh, true, Runtime::New<System::Random>(seed)));
        EXPECT_TRUE(plain == "Abb" || plain == "De") << plain;
        EXPECT_TRUE(alt == "Acc" || alt == "De") << alt;
        EXPECT_EQ(plain == "De", alt == "De");
    }
}

TEST_F(TableRulesTest, ForbiddenWordsMatchWholeTextsOfEveryStoredRow)
{
    DataMgr* fresh = Runtime::New<DataMgr>();
    // A manager that has no word table yet forbids nothing and raises nothing.
    EXPECT_FALSE(NameRules::IsForbiddenName(*fresh, Texts({"x"})));
    // One row of id 2: the word is still compared.
    fresh->StoreForbiddenWordRows(LoadedRows<ForbiddenWordRow>("DataTable41", 2, [](int32_t row, auto& values) {
        // The rows get the ids 2 and 5, so a search that ran over ids from 1 up to the row count
        // would miss words.
        SetNumber(values, 0, static_cast<uint32_t>(2 + row * 3));
        SetText(values, 1, row == 0 ? u"Evil" : u"Chat");
        SetNumber(values, 2, row == 0 ? 0 : 1);
    }));
    struct Case
    {
        const char* text;
        bool name;
        bool chat;
        bool word;
    };
    // Case matters and the whole text must match, so "evil" and "Evil one" pass. Spaces around the
    // word are ignored by the word check alone. "Chat" has 1 in its last field, which exempts it
    // from the chat check but not from the name check.
    const Case cases[] = {{"Evil", true, true, true},     {"evil", false, false, false}, {"Evil one", false, false, false},
                          {" Evil ", false, false, true}, {"Chat", true, false, true},    {"", false, false, false}};
    for (const Case& c : cases)
    {
        // Emptied for each case, so that the count below covers one name check and no earlier
        // tips.
        g_RuleTips.clear();
        // The offending text is second in the array, which shows that the check does not stop at
        // the first text.
        EXPECT_EQ(NameRules::IsForbiddenName(*fresh, Texts({"fine", c.text})), c.name) << c.text;
        EXPECT_EQ(g_RuleTips.size(), c.name ? 1u : 0u);
        EXPECT_EQ(NameRules::IsForbiddenChatText(*fresh, Texts({c.text})), c.chat) << c.text;
        EXPECT_EQ(NameRules::IsForbiddenWord(*fresh, System::String::NewUtf8(c.text)), c.word) << c.text;
    }
    // The loop checked how many tips there are; this run checks the wording, which is text 28080
    // in style 7.
    g_RuleTips.clear();
    NameRules::IsForbiddenName(*fresh, Texts({"Evil"}));
    EXPECT_EQ(g_RuleTips, (std::vector<std::string>{"7 Bad name"}));
    // An empty file leaves no words.
    fresh->StoreForbiddenWordRows(ArrayOf<ForbiddenWordRow>::New(0));
    EXPECT_FALSE(NameRules::IsForbiddenName(*fresh, Texts({"Evil"})));
}

// This check finds a word anywhere inside a text, so "an Evil name" is caught here though the
// whole-text rule would let it pass. It takes no manager as an argument, so the words are stored
// in the shared one.
TEST_F(TableRulesTest, TheNameCheckOfTheTextUtilityReadsEveryStoredWord)
{
    // One forbidden row whose id is 2 (ids not running from 1): its word is still found.
    data->StoreForbiddenWordRows(LoadedRows<ForbiddenWordRow>("DataTable41", 1, [](int32_t, auto& values) {
        SetNumber(values, 0, 2);
        SetText(values, 1, u"Evil");
    }));
    EXPECT_TRUE(TextUtil::ContainsForbiddenName(Texts({"an Evil name"})));
    EXPECT_FALSE(TextUtil::ContainsForbiddenName(Texts({"fine"})));
    // A second store replaces the first: "Evil" is no longer found, and "Others" is caught because
    // it contains "Other".
    data->StoreForbiddenWordRows(LoadedRows<ForbiddenWordRow>("DataTable41", 1, [](int32_t, auto& values) {
        SetNumber(values, 0, 9);
        SetText(values, 1, u"Other");
    }));
    EXPECT_FALSE(TextUtil::ContainsForbiddenName(Texts({"an Evil name"})));
    EXPECT_TRUE(TextUtil::ContainsForbiddenName(Texts({"Others"})));
    // Leaves the shared manager without words, so names in later tests are not refused by them.
    data->StoreForbiddenWordRows(ArrayOf<ForbiddenWordRow>::New(0));
}

TEST_F(TableRulesTest, PlacementsOfTheMapComeFirstAndHaveGroundPositionsInUnits)
{
    DataMgr* fresh = Runtime::New<DataMgr>();
    // Makes rows with ids from 7 on. The second row, if there is one, gets actor 0.
    auto placements = [](uint32_t actor, int32_t x, int32_t z, int32_t count) {
        return LoadedRows<MapUnitPlacementRow>("DataTable15", count, [=](int32_t row, auto& values) {
            SetNumber(values, 0, static_cast<uint32_t>(7 + row));
            SetNumber(values, 2, row == 1 ? 0 : actor);
            // Negative coordinates pass through the unsigned field as their bit pattern and come
            // back signed: -3000 is read as -3000.
            SetNumber(values, 8, static_cast<uint32_t>(x));
            SetNumber(values, 9, static_cast<uint32_t>(z));
        });
    };
    fresh->StoreActorRows(LoadedRows<ActorRow>("DataTable14", 2, [](int32_t row, auto& values) {
        SetNumber(values, 0, static_cast<uint32_t>(3 + row));
    }));
    fresh->StoreUnitPlacementRows(placements(3, 1000, 2000, 2));
    EXPECT_EQ(fresh->GetUnitPlacement(7).actorId, 3);
    // Row 8 names no actor and is not kept, so the lookup gives a zero row.
    EXPECT_EQ(fresh->GetUnitPlacement(8).id, 0);
    // The map's own placement has the same id 7 but another actor. From here on id 7 means actor
    // 4, not the actor 3 of the general table.
    fresh->StoreMapUnitPlacementRows(placements(4, 12500, -3000, 1));
    const UnitPlacementInfo info = UnitPlacementInfo::FromPlacement(*fresh, 7);
    EXPECT_EQ(info.placement.actorId, 4);
    EXPECT_EQ(info.actor.id, 4);
    // Coordinates are stored in thousandths: 12500 becomes 12.5 and -3000 becomes -3. The height
    // is 0, as the position lies on the ground plane.
    EXPECT_FLOAT_EQ(info.groundPosition.x, 12.5f);
    EXPECT_FLOAT_EQ(info.groundPosition.y, 0.0f);
    EXPECT_FLOAT_EQ(info.groundPosition.z, -3.0f);
    // An id without a placement still gives a usable record, marked by a special number in
    // value18; callers can test for that instead of for null.
    const UnitPlacementInfo absent = UnitPlacementInfo::FromPlacement(*fresh, 99);
    EXPECT_EQ(absent.placement.value18, UnitPlacementInfo::kNoActorValue18);
    // For a unit from the server, the actor and the position come from the arguments. The 2.5 is
    // already in units and is not divided by 1000.
    const UnitPlacementInfo server = UnitPlacementInfo::FromServerUnit(*fresh, 7, 5, 1.5f, 2.5f);
    EXPECT_EQ(server.placement.actorId, 5);
    EXPECT_FLOAT_EQ(server.groundPosition.z, 2.5f);
}

TEST_F(TableRulesTest, ActivityListsByCategoryAndEdition)
{
    DataMgr* fresh = Runtime::New<DataMgr>();
    // Ids 1 to 8 with categories 1, 8, 9, 4, 10, 2, 7, 3; id 7 is of edition 4, id 8 of another
    // platform's edition.
    const uint8_t categories[] = {1, 8, 9, 4, 10, 2, 7, 3};
    fresh->StoreActivityRows(LoadedRows<ActivityRow>("DataTable45", 8, [&](int32_t row, auto& values) {
        SetNumber(values, 0, static_cast<uint32_t>(row + 1));
        SetNumber(values, 2, categories[row]);
        // Edition 0 is for all platforms; 4 and 2 limit ids 7 and 8.
        SetNumber(values, 27, row == 6 ? 4 : (row == 7 ? 2 : 0));
        // Id 1 has unlock flag 0 and so needs none; the others wait for player flag 12.
        SetNumber(values, 21, row == 0 ? 0 : 12);  // unlock flag
        SetNumber(values, 16, 3);                   // use limit
        SetNumber(values, 17, 1);                   // counter 1
        SetNumber(values, 15, 10);                  // required level
        SetNumber(values, 13, 0);                   // done flag
        for (size_t flag : {22, 23, 25})
            SetNumber(values, flag, 12);            // required flags
    }));
    // For platform 1 the lists 0 to 3 take categories 1 to 4 and list 4 takes category 10. Id 8 is
    // of category 3 but of edition 2, so list 2 is empty here and filled in the build for platform
    // 2.
    ArrayOf<List<uint32_t>*>* lists = ActivityLists::Build(*fresh, 1);
    EXPECT_EQ(Elements(lists->At(0)), (std::vector<uint32_t>{1}));
    EXPECT_EQ(Elements(lists->At(1)), (std::vector<uint32_t>{6}));
    EXPECT_TRUE(Elements(lists->At(2)).empty());
    EXPECT_EQ(Elements(lists->At(3)), (std::vector<uint32_t>{4}));
    EXPECT_EQ(Elements(lists->At(4)), (std::vector<uint32_t>{5}));
    EXPECT_EQ(Elements(ActivityLists::Build(*fresh, 2)->At(2)), (std::vector<uint32_t>{8}));
    EXPECT_TRUE(fresh->IsActivityUnlocked(1));
    EXPECT_FALSE(fresh->IsActivityUnlocked(2));
    PlayerDataMgr::get_Instance()->SetFlag(12, true);
    EXPECT_TRUE(fresh->IsActivityUnlocked(2));
    // The use counter (low four bits of counter 1) against the limit 3, and the level.
    PlayerDataMgr* counters = PlayerDataMgr::get_Instance();
    // Three uses reach the limit of 3, so the activity cannot be repeated. In 0xF2 the low four
    // bits are 2, which is below the limit, and the high four are ignored.
    counters->SetNibbleByte(0, 0x03);
    EXPECT_FALSE(ActivityLists::CanRepeat(fresh->GetActivity(1)));
    counters->SetNibbleByte(0, 0xF2);
    EXPECT_TRUE(ActivityLists::CanRepeat(fresh->GetActivity(1)));
    // The list holds activity 1 with required level 10: level 10 is enough and level 9 is one
    // short.
    EXPECT_TRUE(ActivityLists::HasOpenEntry(*fresh, lists->At(0), 10));
    EXPECT_FALSE(ActivityLists::HasOpenEntry(*fresh, lists->At(0), 9));
    EXPECT_TRUE(ActivityLists::ShowsNewMark(fresh->GetActivity(1)));
    // Flag 12 is cleared at the end, as the player data is shared and the checks above still
    // needed it.
    PlayerDataMgr::get_Instance()->SetFlag(12, false);
}

TEST_F(TableRulesTest, ExchangeRequirementsTemplatesTitlesAndCategoryLists)
{
    DataMgr* fresh = Runtime::New<DataMgr>();
    // Exchanges 1 (kind 88) and 2 (kind 87), each needing 2 of item 30 and, for 88, 3 of item 7.
    fresh->StoreExchangeRows(LoadedRows<ExchangeRow>("DataTable51", 2, [](int32_t row, auto& values) {
        SetNumber(values, 0, static_cast<uint32_t>(row + 1));
        SetNumber(values, 1, row == 0 ? 88 : 87);
        SetNumber(values, 6, 30);
        SetNumber(values, 7, 2);
        // Fields 6 to 13 are four pairs of item and amount. The last three are zeroed, so they ask
        // for nothing.
        for (size_t field = 8; field < 14; ++field)
            SetNumber(values, field, 0);
        SetNumber(values, 14, 7);
        SetNumber(values, 15, 3);
    }));
    PlayerProgress* player = PlayerProgress::get_Instance();
    // Two of item 30 are enough for both exchanges. Two of item 7 are one short for exchange 1;
    // exchange 2 has the same numbers in fields 14 and 15, but its kind 87 does not ask for them.
    player->SetOwnedAmount(30, 2);
    player->SetOwnedAmount(7, 2);
    // The exchanges in table order: 1, then 2.
    const auto exchange = [&](int32_t id) { return fresh->GetAllExchanges()->Get(id - 1); };
    EXPECT_FALSE(ExchangeRules::RequirementsMet(exchange(1)));
    EXPECT_TRUE(ExchangeRules::RequirementsMet(exchange(2)));
    player->SetOwnedAmount(7, 3);
    EXPECT_TRUE(ExchangeRules::RequirementsMet(exchange(1)));
    // One of item 30 is below the amount of 2, and the ordinary pairs count for kind 87 as well.
    player->SetOwnedAmount(30, 1);
    EXPECT_FALSE(ExchangeRules::RequirementsMet(exchange(2)));
    // A zero row names no items, so its requirements are met.
    EXPECT_TRUE(ExchangeRules::RequirementsMet(ExchangeRow{}));
    // Both exchanges have item 30 first, and the answer is 0 rather than the id of either.
    EXPECT_EQ(ExchangeRules::FindSingleByFirstItem(*fresh, 30), 0);
    // Owned templates 5, 2, 9: the list runs 2, 5, 9; 5 and 9 share a second key.
    fresh->StoreOwnedTemplateRows(LoadedRows<OwnedTemplateRow>("DataTable53", 3, [](int32_t row, auto& values) {
        // The file order is 5, 2, 9, so the sorted list below cannot come from the file order by
        // chance.
        const uint32_t ids[] = {5, 2, 9};
        SetNumber(values, 0, ids[row]);
        SetNumber(values, 1, row == 1 ? 44 : 33);
    }));
    std::vector<uint16_t> order;
    for (const OwnedTemplateRow& row : *fresh->GetOwnedTemplateList())
        order.push_back(row.id);
    EXPECT_EQ(order, (std::vector<uint16_t>{2, 5, 9}));
    // Ids 5 and 9 both have second key 33 and the first one is returned. An unknown key gives a
    // zero row, not an error.
    EXPECT_EQ(fresh->FindOwnedTemplateBySecondKey(33).id, 5);
    EXPECT_EQ(fresh->FindOwnedTemplateBySecondKey(55).id, 0);
    // Title 0 is never stored and shows no name, picture or effect.
    fresh->StoreTitleRows(LoadedRows<TitleRow>("DataTable56", 2, [](int32_t row, auto& values) {
        // The two rows have the ids 0 and 1, and just the second is kept, which is why the table's
        // count is 1.
        SetNumber(values, 0, static_cast<uint32_t>(row));
    }));
    const TitleRow none = fresh->GetTitle(0);
    EXPECT_EQ(none.id, 0);
    EXPECT_FALSE(TitleRules::HasPicture(none));
    EXPECT_FALSE(TitleRules::HasEffect(none));
    EXPECT_EQ(Utf8(TitleRules::DisplayName(*fresh, 0)), "");
    EXPECT_EQ(fresh->GetTitleTable()->GetCount(), 1);
    // Category lists hold copies.
    fresh->StoreCategoryListRows(LoadedRows<CategoryListRow>("DataTable55", 3, [](int32_t row, auto& values) {
        SetNumber(values, 0, static_cast<uint32_t>(row + 1));
        SetNumber(values, 1, row == 1 ? 2 : 10);
    }));
    List<CategoryListRow>* tens = fresh->GetCategoryRows10();
    // Rows 1 and 3 are of category 10; row 2 is of category 2.
    ASSERT_EQ(tens->GetCount(), 2);
    CategoryListRow changed = tens->Get(0);
    changed.category = 99;
    // Writes the changed row back into the list. The stored row and a list asked for later must
    // both still say 10, so callers may change a list they were given.
    tens->Set(0, changed);
    CategoryListRow stored{};
    ASSERT_TRUE(fresh->TryGetCategoryListRow(1, stored));
    EXPECT_EQ(stored.category, 10);
    EXPECT_EQ(fresh->GetCategoryRows10()->Get(0).category, 10);
}

TEST_F(TableRulesTest, VoicesNoticesTiersAndProducts)
{
    // Text 11 has an alternative voice, text 12 none.
    data->StoreDataTable75(LoadedRows<TextVoiceRow>("DataTable75", 2, [](int32_t row, auto& values) {
        SetNumber(values, 0, static_cast<uint32_t>(11 + row));
        SetNumber(values, 1, 500);
        SetNumber(values, 2, row == 0 ? 600 : 0);
    }));
    struct Case
    {
        uint32_t text;
        uint8_t flag;
        uint16_t clip;
    };
    for (const Case& c : {Case{11, 0, 500}, Case{11, 1, 600}, Case{12, 1, 500}, Case{12, 0, 500}})
    {
        // The alternative voice is used when the flag is set and the text has one. Text 12 has 0
        // there, so it keeps clip 500 with either flag.
        PlayerDataMgr::get_Instance()->SetVoiceFlag(c.flag);
        // Looking up a text sets this number as a side effect. It is zeroed first so that the clip
        // of the case before cannot pass for this one.
        TextUtil::voiceId = 0;
        TextUtil::GetText(c.text);
        EXPECT_EQ(TextUtil::voiceId, c.clip) << c.text << "/" << int(c.flag);
    }
    // An empty voice file keeps the records already stored, unlike the empty notice file further
    // down, which removes them.
    data->StoreDataTable75(ArrayOf<TextVoiceRow>::New(0));
    EXPECT_TRUE(data->HasDataTable75Record(11));

    DataMgr* fresh = Runtime::New<DataMgr>();
    fresh->StoreDataTable79(LoadedRows<NoticeTextRow>("DataTable79", 1, [](int32_t, auto& values) {
        SetNumber(values, 0, 3);
        SetNumber(values, 1, 13);
        SetNumber(values, 2, 8);
    }));
    System::String* text = nullptr;
    uint16_t parameter = 0;
    // A notice code has the row's key in its upper 16 bits and a number in its lower 16. 3 << 16
    // has the right key but 0 below, which gives no notice, and key 4 has no row.
    EXPECT_FALSE(NoticeRules::TryGetNotice(*fresh, 3u << 16, text, parameter));
    EXPECT_FALSE(NoticeRules::TryGetNotice(*fresh, (4u << 16) | 1u, text, parameter));
    ASSERT_TRUE(NoticeRules::TryGetNotice(*fresh, (3u << 16) | 1u, text, parameter));
    EXPECT_EQ(Utf8(text), "Hello ");
    EXPECT_EQ(parameter, 8);
    fresh->StoreDataTable79(ArrayOf<NoticeTextRow>::New(0));
    EXPECT_FALSE(NoticeRules::TryGetNotice(*fresh, (3u << 16) | 1u, text, parameter));

    // Tiers 1, 1, 2, 1 (id 0 and a repeated id are not stored): three tier runs, four steps.
    fresh->StoreDataTable66(LoadedRows<ProgressStepRow>("DataTable66", 6, [](int32_t row, auto& values) {
        // The third row has id 0 and the last repeats id 2, so ids 1, 2, 3 and 4 stay, with the
        // tiers 1, 1, 2 and 1.
        const uint32_t ids[] = {1, 2, 0, 3, 4, 2};
        const uint32_t tiers[] = {1, 1, 1, 2, 1, 2};
        SetNumber(values, 0, ids[row]);
        SetNumber(values, 1, 100 * tiers[row]);
        SetNumber(values, 2, tiers[row]);
        SetNumber(values, 3, static_cast<uint32_t>(row));
    }));
    List<ProgressTierEntry>* tiers = nullptr;
    List<ProgressStepEntry>* steps = nullptr;
    // Neighbouring steps of one tier make one entry. The last step is of tier 1 again but comes
    // after tier 2, so it starts a third entry. The index is the tier less one.
    ProgressTiers::Build(*fresh, tiers, steps);
    ASSERT_EQ(tiers->GetCount(), 3);
    EXPECT_EQ(tiers->Get(0).tierIndex, 0);
    EXPECT_EQ(tiers->Get(1).tierIndex, 1);
    EXPECT_EQ(tiers->Get(1).tierValue, 200u);
    EXPECT_EQ(tiers->Get(2).tierIndex, 0);
    ASSERT_EQ(steps->GetCount(), 4);
    // The fourth step kept comes from file row 4, since the id 0 row was skipped: its position is
    // 3 while its value, the row number, is 4.
    EXPECT_EQ(steps->Get(3).position, 3);
    EXPECT_EQ(steps->Get(3).stepValue, 4u);
    EXPECT_EQ(ProgressTiers::NextStep(*fresh, 2).id, 3);

    // Product 300 is not product 44.
    fresh->StoreDataTable78(LoadedRows<RechargeProductRow>("DataTable78", 1, [](int32_t, auto& values) {
        // 300 is 256 + 44, so a key cut down to one byte would find this row by mistake.
        SetNumber(values, 0, 44);
    }));
    RechargeProductRow product{};
    // A price set beforehand shows that a failed lookup leaves the caller's row as it was.
    product.price = 12;
    EXPECT_FALSE(fresh->TryGetDataTable78Record(300, product));
    EXPECT_EQ(product.price, 12);
    EXPECT_TRUE(fresh->TryGetDataTable78Record(44, product));
    EXPECT_EQ(product.id, 44);
}

TEST_F(TableRulesTest, StageAttemptsAndTheOwnedTemplateCounts)
{
    StageRow stage{};
    stage.attemptLimit = 5;
    stage.attemptCounterId = 2;
    EXPECT_EQ(StageRules::AttemptsLeft(stage), 5);
    // Counter 2 is the second byte, at index 1. Its low four bits are 3, so 5 - 3 = 2 attempts are
    // left.
    PlayerDataMgr::get_Instance()->SetNibbleByte(1, 0x33);
    EXPECT_EQ(StageRules::AttemptsLeft(stage), 2);
    stage.attemptCounterId = PlayerDataMgr::kNibbleTableSize + 1; // past the player's counters
    // A counter past the table reads as 255, so the result is -250. Callers must therefore expect
    // a number below zero.
    EXPECT_EQ(StageRules::AttemptsLeft(stage), 5 - 255);
    // A limit of 0 means no limit, whatever the counter says.
    stage.attemptLimit = 0;
    EXPECT_EQ(StageRules::AttemptsLeft(stage), StageRules::kUnlimitedAttempts);

    DataMgr* fresh = Runtime::New<DataMgr>();
    // The table is stored but empty, so the base count is used.
    fresh->StoreOwnedTemplateRows(ArrayOf<OwnedTemplateRow>::New(0));
    // Base 20 without a template of second key 4.
    EXPECT_EQ(OwnedTemplateRules::ScaledCount(*fresh, 60.0f, 100.0f, 100.0f), 20);
    EXPECT_EQ(OwnedTemplateRules::ScaledCount(*fresh, 10.0f, 50.0f, 100.0f), 13);
    EXPECT_EQ(OwnedTemplateRules::ScaledCount(*fresh, 60.0f, 90.0f, 100.0f), 17);
    // With a row that has the base second key and 10 in field 7, the first call's arguments give
    // 24 in place of 20.
    fresh->StoreOwnedTemplateRows(LoadedRows<OwnedTemplateRow>("DataTable53", 1, [](int32_t, auto& values) {
        SetNumber(values, 1, OwnedTemplateRules::kBaseSecondKey);
        SetNumber(values, 7, 10);
    }));
    EXPECT_EQ(OwnedTemplateRules::ScaledCount(*fresh, 60.0f, 100.0f, 100.0f), 24);

    TemplateLevelRow levels{};
    // The row's list is still null here, which counts as no levels.
    EXPECT_EQ(OwnedTemplateRules::LevelsInUse(levels), 0);
    levels.levels = ArrayOf<TemplateLevelEntry>::New(4);
    levels.levels->Data()[0].value1 = 3;
    levels.levels->Data()[1].value1 = 1;
    levels.levels->Data()[3].value1 = 7;
    // The entries are 3, 1, 0 and 7. The count stops at the first 0, so the 7 behind the gap is
    // not counted and the answer is 2, not 3.
    EXPECT_EQ(OwnedTemplateRules::LevelsInUse(levels), 2);
}

// A table that was not stored differs from an empty one: these lookups raise an error instead of
// giving a zero result. No fixture is needed, as the new manager has no tables.
TEST(TableQueriesTest, QueriesOverTablesNotStoredRaiseTheNullReferenceError)
{
    DataMgr* data = Runtime::New<DataMgr>();
    // The calls are kept as functions so that each runs inside its own check and a failure is
    // reported by name.
    const std::pair<const char*, std::function<void()>> queries[] = {
        {"CountChapterStages", [&] { data->CountChapterStages(1, 1); }},
        {"FindHeroStep", [&] { data->FindHeroStep(1, 0); }},
        {"GetHeroStepValue", [&] { data->GetHeroStepValue(1); }},
        {"FindMemberGroup", [&] { data->FindMemberGroup(1, 1); }},
        {"FindMemberPosition", [&] { data->FindMemberPosition(1, 1); }},
        {"GetTacticSwitchGroup", [&] { data->GetTacticSwitchGroup(1); }},
        {"FindSlotLayout", [&] { data->FindSlotLayout(1); }},
        {"FindDataTable69Entry", [&] { data->FindDataTable69Entry(1); }},
        {"IsActivityUnlocked", [&] { data->IsActivityUnlocked(1); }},
    };
    for (const auto& [name, query] : queries)
        EXPECT_THROW(query(), System::NullReferenceException*) << name;
}

TEST_F(TableRulesTest, TheCategoryListMessageTakesTheKnownRowsInItsOrder)
{
    DataMgr* fresh = Runtime::New<DataMgr>();
    // Rows 1 to 3; row 2 of category 2 names slot layout value 70.
    fresh->StoreCategoryListRows(LoadedRows<CategoryListRow>("DataTable55", 3, [](int32_t row, auto& values) {
        SetNumber(values, 0, static_cast<uint32_t>(row + 1));
        SetNumber(values, 1, row == 1 ? 2 : 10);
        SetNumber(values, 2, row == 1 ? 70 : 0);
    }));
    fresh->StoreSlotLayoutRows(LoadedRows<SlotLayoutRow>("DataTable59", 2, [](int32_t row, auto& values) {
        SetNumber(values, 0, static_cast<uint32_t>(row + 1));
        SetNumber(values, 1, row == 1 ? 70 : 71);
    }));
    auto* ids = ArrayOf<uint16_t>::New(4);
    // Id 9 has no row and is left out, while the repeated 3 is kept both times, so the result
    // follows the message and not the table.
    const uint16_t message[] = {3, 9, 2, 3};
    for (int32_t i = 0; i < 4; ++i)
        ids->Data()[i] = message[i];
    std::vector<uint16_t> collected;
    for (const CategoryListRow& row : *CategoryListRules::CollectRows(*fresh, ids))
        collected.push_back(row.id);
    EXPECT_EQ(collected, (std::vector<uint16_t>{3, 2, 3}));
    CategoryListRow second{};
    ASSERT_TRUE(fresh->TryGetCategoryListRow(2, second));
    // Row 2 names layout value 70, which is in the second layout row, so the view carries the
    // layout of id 2. The value is matched, not the id.
    const CategoryListView view = CategoryListRules::MakeView(*fresh, second);
    EXPECT_TRUE(view.hasLayout);
    EXPECT_EQ(view.layout.id, 2);
    CategoryListRow first{};
    ASSERT_TRUE(fresh->TryGetCategoryListRow(1, first));
    // Row 1 is of category 10 and has 0 in that field, so its view has no layout.
    EXPECT_FALSE(CategoryListRules::MakeView(*fresh, first).hasLayout);
    EXPECT_THROW(CategoryListRules::CollectRows(*fresh, nullptr), System::NullReferenceException*);
}
