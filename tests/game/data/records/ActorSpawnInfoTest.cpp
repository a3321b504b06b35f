/*
 * Builds spawn records through each ActorSpawnInfo constructor used here and checks the fields
 * they fill, then checks Reset and SameModel. The model-row and flag constructors take their
 * values straight from the arguments. The actor-row and owner-row constructors get only a model id
 * and find the rest in the shared DataMgr, so their tests call StoreModels first. UntouchedSum and
 * ExpectEmptyTexts cover the fields that should stay zero or empty, which leaves the tests to name
 * the fields that vary.
 */
#include "game/data/records/ActorSpawnInfo.h"

#include "game/data/DataMgr.h"
#include "game/data/records/ActorRow.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/ModelRow.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

namespace
{
// Starts from a zeroed row, so a model field without a parameter here is 0 in the tests.
ModelRow Model(uint16_t id, uint8_t kind, uint8_t variant, uint16_t sound, uint16_t altSound)
{
    ModelRow row{};
    row.id = id;
    row.kind = kind;
    row.variant = variant;
    row.soundId = sound;
    row.altSoundId = altSound;
    return row;
}

// Gives each model its own kind, variant and sound, so a lookup that lands on the wrong row shows
// in more than one field: id 42 must bring kind 3, variant 8 and sound 310. The id 999 used below
// is absent on purpose.
void StoreModels()
{
    auto* rows = System::ArrayOf<ModelRow>::New(3);
    rows->At(0) = Model(41, 2, 7, 300, 301);
    rows->At(1) = Model(42, 3, 8, 310, 0);
    rows->At(2) = Model(43, 4, 9, 320, 321);
    DataMgr::get_Instance()->StoreModelRows(rows);
}

// The fields every constructor leaves 0, as one sum: a stray value shows as a non-zero sum.
int64_t UntouchedSum(const ActorSpawnInfo& info)
{
    // The leading int64_t makes the whole chain add in 64 bits, so large int fields can't overflow
    // the sum. Fields that some constructor sets, such as enabled, mode and byteD, stay out and
    // are compared by name.
    return int64_t{info.stateByte} + info.stateWord + info.intA + info.intB + info.option + info.wordA + info.wordB +
           info.byteA + info.wordC + info.byteB + info.wordD + info.byteC + info.wordE + info.wordF + info.byteE +
           info.wordG + info.byteF + info.intC + info.wordH + info.wordI + info.byteG;
}

// A failed ASSERT leaves only this helper, before GetLength is called through a null pointer; the
// calling test goes on.
void ExpectEmptyTexts(const ActorSpawnInfo& info)
{
    ASSERT_NE(info.name, nullptr);
    ASSERT_NE(info.label, nullptr);
    EXPECT_EQ(info.name->GetLength(), 0);
    EXPECT_EQ(info.label->GetLength(), 0);
}
} // namespace

TEST(ActorSpawnInfoTest, ModelRowAndFlagConstructorsFillTheirFixedFields)
{
    const ModelRow model = Model(41, 2, 7, 300, 301);
    // The model comes in as a whole row, so this constructor needs no StoreModels beforehand.
    auto* fromModel = Runtime::New<ActorSpawnInfo>(9, uint16_t{77}, model);
    EXPECT_EQ(fromModel->id, 9);
    EXPECT_EQ(fromModel->enabled, 1);
    EXPECT_EQ(fromModel->mode, 1);
    EXPECT_EQ(fromModel->byteD, 1);
    EXPECT_EQ(fromModel->variant, 7);
    EXPECT_EQ(fromModel->modelKind, 2);
    EXPECT_EQ(fromModel->modelId, 41);
    EXPECT_EQ(fromModel->param, 77);
    EXPECT_EQ(fromModel->soundId, 300);
    EXPECT_EQ(fromModel->altSoundId, 301);
    EXPECT_FLOAT_EQ(fromModel->scale, 1.0f);
    // 3.0 and 0.5 are the default times. The flag constructor gives them too, and the actor-row
    // constructor falls back to them.
    EXPECT_FLOAT_EQ(fromModel->timeA, 3.0f);
    EXPECT_FLOAT_EQ(fromModel->timeB, 0.5f);
    EXPECT_FLOAT_EQ(fromModel->sizeFactor, 0.0f);
    EXPECT_EQ(fromModel->sourceId, 0);
    EXPECT_EQ(UntouchedSum(*fromModel), 0);
    ExpectEmptyTexts(*fromModel);

    struct Case
    {
        uint8_t variantFlag;
        uint8_t enabledValue;
        uint16_t modelId;
        uint16_t param;
    };
    // The variant flag is tested against zero: 0 picks model 5 with param 10001, while 1 and 200
    // both pick model 6 with param 20001. The enabled value is stored as given, so 3 stays 3 and
    // does not become 1.
    for (const Case& c : {Case{0, 1, 5, 10001}, Case{1, 0, 6, 20001}, Case{200, 3, 6, 20001}})
    {
        auto* flagged = Runtime::New<ActorSpawnInfo>(4, c.variantFlag, c.enabledValue);
        EXPECT_EQ(flagged->id, 4);
        EXPECT_EQ(flagged->enabled, c.enabledValue);
        EXPECT_EQ(flagged->variant, c.variantFlag);
        EXPECT_EQ(flagged->modelKind, 1);
        EXPECT_EQ(flagged->modelId, c.modelId);
        EXPECT_EQ(flagged->param, c.param);
        EXPECT_EQ(flagged->mode, 0);
        EXPECT_EQ(flagged->byteD, 0);
        EXPECT_EQ(flagged->soundId + flagged->altSoundId, 0);
        EXPECT_FLOAT_EQ(flagged->timeA, 3.0f);
        EXPECT_FLOAT_EQ(flagged->timeB, 0.5f);
        EXPECT_FLOAT_EQ(flagged->scale, 1.0f);
        EXPECT_EQ(UntouchedSum(*flagged), 0);
        ExpectEmptyTexts(*flagged);
    }
}

TEST(ActorSpawnInfoTest, ActorRowTimesScaleAndTagFollowTheRow)
{
    StoreModels();
    struct Case
    {
        int32_t timeAMs;
        int32_t timeBMs;
        float timeA;
        float timeB;
    };
    // Zero and negative milliseconds give the defaults 3.0 and 0.5; positive ones are divided by
    // 1000 as floats. 1500 becomes 1.5, and 1 becomes 0.001, which an integer division would turn
    // into 0.
    const Case cases[] = {
        {0, 0, 3.0f, 0.5f}, {-20, -1, 3.0f, 0.5f}, {1500, 1500, 1.5f, 1.5f}, {1, 250, 0.001f, 0.25f},
    };
    for (const Case& c : cases)
    {
        ActorRow row{};
        row.id = 812;
        row.param = 66;
        // The actor row supplies only this id; the kind 3, variant 8 and sound 310 expected below
        // come from the stored model.
        row.modelId = 42;
        // A percentage, so 150 becomes the scale 1.5, while size 8 is carried over undivided as
        // 8.0.
        row.scalePercent = 150;
        row.size = 8;
        row.timeAMs = c.timeAMs;
        row.timeBMs = c.timeBMs;
        row.effectId = 905;
        row.effectCode = 3;
        auto* info = Runtime::New<ActorSpawnInfo>(17, row);
        EXPECT_FLOAT_EQ(info->timeA, c.timeA) << c.timeAMs;
        EXPECT_FLOAT_EQ(info->timeB, c.timeB) << c.timeBMs;
        EXPECT_EQ(info->id, 17);
        EXPECT_EQ(info->sourceId, 812);
        EXPECT_EQ(info->param, 66);
        EXPECT_EQ(info->modelId, 42);
        EXPECT_EQ(info->modelKind, 3);
        EXPECT_EQ(info->variant, 8);
        EXPECT_EQ(info->soundId, 310);
        EXPECT_FLOAT_EQ(info->scale, 1.5f);
        EXPECT_FLOAT_EQ(info->sizeFactor, 8.0f);
        EXPECT_EQ(info->tag.value, 905);
        EXPECT_EQ(info->tag.code, 3);
        EXPECT_EQ(info->enabled, 1);
        EXPECT_EQ(info->mode, 1);
        EXPECT_EQ(info->byteD, 1);
        EXPECT_EQ(UntouchedSum(*info), 0);
    }

    // A model id the table lacks gives the zero model row.
    ActorRow missing{};
    missing.modelId = 999;
    auto* info = Runtime::New<ActorSpawnInfo>(1, missing);
    // The record takes the id of the row that was found, so it holds 0 and not the 999 that was
    // asked for.
    EXPECT_EQ(info->modelId, 0);
    EXPECT_EQ(info->modelKind, 0);
    EXPECT_EQ(info->variant, 0);
    EXPECT_EQ(info->soundId + info->altSoundId, 0);
    // A scalePercent of 0 gives scale 0; there is no fallback to 1.0 as there is for the times.
    EXPECT_FLOAT_EQ(info->scale, 0.0f);
}

TEST(ActorSpawnInfoTest, OwnerRowPicksTheModelAtItsIndexOrTheFirst)
{
    StoreModels();
    CharacterRow owner{};
    // Init allocates the three-entry modelIds array, so it must run before the entries are
    // written.
    owner.Init(0);
    owner.modelIds->At(0) = 41;
    owner.modelIds->At(1) = 42;
    owner.modelIds->At(2) = 43;
    owner.actorParam = 555;
    struct Case
    {
        int32_t index;
        uint16_t modelId;
    };
    // Indices 0 and 2 pick their own entries. 3, the first index past the end, 100 and the
    // negative -1 are not errors: they take entry 0, model 41.
    for (const Case& c : {Case{0, 41}, Case{2, 43}, Case{3, 41}, Case{-1, 41}, Case{100, 41}})
    {
        auto* info = Runtime::New<ActorSpawnInfo>(2, owner, c.index);
        EXPECT_EQ(info->modelId, c.modelId) << c.index;
        EXPECT_EQ(info->param, 555);
        EXPECT_EQ(info->mode, 1);
        EXPECT_EQ(info->byteD, 1);
        EXPECT_FLOAT_EQ(info->timeA, 3.0f);
    }

    CharacterRow nullIds{};
    // Without Init modelIds is null, and the constructor throws. Exceptions are thrown as pointers
    // here, hence the asterisk in the expected type.
    EXPECT_THROW(Runtime::New<ActorSpawnInfo>(2, nullIds, 0), System::NullReferenceException*);
    CharacterRow noIds{};
    noIds.modelIds = System::ArrayOf<uint16_t>::New(0);
    // With no entries even the fallback to entry 0 has nothing to read, so the index error reaches
    // the caller.
    EXPECT_THROW(Runtime::New<ActorSpawnInfo>(2, noIds, 0), System::IndexOutOfRangeException*);
}

TEST(ActorSpawnInfoTest, DefaultCopyResetAndSameModel)
{
    auto* blank = Runtime::New<ActorSpawnInfo>();
    EXPECT_EQ(blank->id, 0);
    EXPECT_EQ(blank->enabled, 0);
    EXPECT_FLOAT_EQ(blank->scale, 1.0f);
    // Unlike the constructors that take a model or flags, the default one leaves the times at 0,
    // not at 3.0 and 0.5.
    EXPECT_FLOAT_EQ(blank->timeA, 0.0f);
    ExpectEmptyTexts(*blank);

    auto* original = Runtime::New<ActorSpawnInfo>(3, uint16_t{8}, Model(41, 2, 7, 300, 301));
    original->name = System::String::NewUtf8("hero");
    original->wordG = 12;
    original->tag.value = 5;
    auto* copy = Runtime::New<ActorSpawnInfo>(*original);
    EXPECT_EQ(copy->id, 3);
    EXPECT_EQ(copy->wordG, 12);
    EXPECT_EQ(copy->tag.value, 5);
    // Compares pointers: the copy refers to the same string object, not to a second one with equal
    // text.
    EXPECT_EQ(copy->name, original->name);
    EXPECT_EQ(copy->soundId, 300);

    // The same model whatever else differs; a different kind or id is another model.
    auto* other = Runtime::New<ActorSpawnInfo>(99, uint16_t{1}, Model(41, 2, 0, 0, 0));
    EXPECT_TRUE(original->SameModel(other));
    EXPECT_FALSE(original->SameModel(Runtime::New<ActorSpawnInfo>(3, uint16_t{8}, Model(41, 3, 7, 300, 301))));
    EXPECT_FALSE(original->SameModel(Runtime::New<ActorSpawnInfo>(3, uint16_t{8}, Model(40, 2, 7, 300, 301))));
    // A null argument throws; it is not answered with false.
    EXPECT_THROW(original->SameModel(nullptr), System::NullReferenceException*);

    // Reset brings back the state of the default constructor, not plain zeros: scale returns to
    // 1.0 and both texts are empty but not null.
    original->Reset();
    EXPECT_EQ(original->id, 0);
    EXPECT_EQ(original->enabled, 0);
    EXPECT_EQ(original->modelId, 0);
    EXPECT_EQ(original->soundId, 0);
    EXPECT_EQ(original->wordG, 0);
    EXPECT_EQ(original->tag.value, 0);
    EXPECT_FLOAT_EQ(original->scale, 1.0f);
    EXPECT_FLOAT_EQ(original->timeA, 0.0f);
    EXPECT_FLOAT_EQ(original->timeB, 0.0f);
    ExpectEmptyTexts(*original);
}
