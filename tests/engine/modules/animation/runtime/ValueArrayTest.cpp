/*
 * Checks the arithmetic and bookkeeping of animated values, which are kept in one array per kind
 * and described by a shared constant. The constant gives each value a type and an index into that
 * kind's array; value arrays, masks and weights are all sized from it. Mixing accumulates weighted
 * inputs and then needs a finishing step that fills the missing share from the defaults. Layers
 * instead blend one after another into an output whose mask marks the values still pending. The
 * last test covers the table of name checksums.
 */
#include "engine/modules/animation/runtime/NameIdTable.h"
#include "engine/modules/animation/runtime/ValueArrayOperations.h"
#include "tools/animation/AnimationFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <zlib.h>

using namespace quorvin;

namespace
{
// One value of each blended kind: position 0, rotation 0, scale 0, float 0, int 0.
struct Arrays
{
    // Declared before the constant, since the constructor allocates from it. The arrays made from
    // it are not destroyed one by one, so helpers can be called inline as arguments.
    memory::ChainedAllocator allocator{4096};
    ValueArrayConstant* constant = nullptr;

    Arrays()
    {
        constant = CreateValueArrayConstant(kNoneType, 5, allocator);
        const uint32_t types[5] = {kPositionType, kQuaternionType, kScaleType, kFloatType, kIntType};
        for (uint32_t i = 0; i < 5; ++i)
        {
            constant->m_ValueArray[i].m_Type = types[i];
            // Every entry is the first of its own kind, so each index is 0. The index counts
            // within a kind and not across the whole constant.
            constant->m_ValueArray[i].m_Index = 0;
        }
    }
    // The float and the x of the position share one number. The scale keeps the value it got at
    // creation, which is one on each axis.
    ValueArray* Values(float f, int32_t n, const float4& q)
    {
        ValueArray* values = CreateValueArray(constant, allocator);
        values->m_FloatValues[0] = f;
        values->m_IntValues[0] = n;
        values->m_PositionValues[0] = float4(f, 0, 0, 0);
        values->m_QuaternionValues[0] = q;
        return values;
    }
    ValueArrayMask* Mask(bool value)
    {
        ValueArrayMask* mask = CreateValueArrayMask(constant, allocator);
        // A new mask starts out false, so the fill matters when true is asked for.
        FillValueArrayMask(*mask, value);
        return mask;
    }
};

const float4 kIdentity(0, 0, 0, 1);
} // namespace

TEST(ValueArrayTest, CreationCountsAndLookups)
{
    memory::ChainedAllocator allocator(4096);
    ValueArrayConstant* constant = CreateValueArrayConstant(kBoolType, 4, allocator);
    // Triggers are kept with the bools. Entry 0 stays a bool and entry 1 becomes a trigger, which
    // makes two bool values.
    constant->m_ValueArray[1].m_Type = kTriggerType;
    constant->m_ValueArray[2].m_Type = kQuaternionType;
    constant->m_ValueArray[3].m_Type = kScaleType;
    // Entries are numbered on from 0 at creation. Once retyped, this one is the first scale and
    // the one above it the first quaternion, so their old indices 3 and 2 would lie outside arrays
    // of one element.
    constant->m_ValueArray[3].m_Index = 0;
    constant->m_ValueArray[2].m_Index = 0;
    ValueArray* values = CreateValueArray(constant, allocator);
    EXPECT_EQ(values->m_BoolValues.size(), 2u);
    EXPECT_EQ(values->m_QuaternionValues[0], kIdentity);
    EXPECT_EQ(values->m_ScaleValues[0], float4(1, 1, 1, 1));
    // A kind without entries gets no storage at all, so its data must not be dereferenced.
    EXPECT_TRUE(values->m_PositionValues.m_Data.IsNull());
    ValueArrayMask* mask = CreateValueArrayMask(constant, allocator);
    // Masks carry nothing for bools, although the constant has two of them. Weights leave them out
    // too.
    EXPECT_EQ(mask->m_BoolValues.size(), 0u);
    EXPECT_EQ(mask->m_QuaternionValues.size(), 1u);
    EXPECT_FALSE(mask->m_QuaternionValues[0]);

    // A missing constant and an empty one both answer -1, the same as an unknown ID.
    EXPECT_EQ(FindValueIndex(nullptr, 0), -1);
    ValueArrayConstant empty;
    EXPECT_EQ(FindValueIndex(&empty, 0), -1);
    constant->m_ValueArray[1].m_ID = 77;
    constant->m_ValueArray[3].m_ID = 77;
    // Entries 1 and 3 share this ID, and the lower index wins.
    EXPECT_EQ(FindValueIndex(constant, 77), 1);
    EXPECT_EQ(FindValueIndex(constant, 78), -1);

    // The count may be smaller than the source: the first two entries are taken with their IDs,
    // and the rest are left out.
    ValueArrayConstant* copy = CopyValueArrayConstant(constant, 2, allocator);
    ASSERT_EQ(copy->m_ValueArray.size(), 2u);
    EXPECT_EQ(copy->m_ValueArray[1].m_ID, 77u);

    memory::QuorvinAllocator heap(kMemAnimation);
    // Pairs each creation from the heap allocator with its matching destroy call, which must be
    // given the same allocator.
    DestroyValueArray(CreateValueArray(constant, heap), heap);
    DestroyValueArrayMask(CreateValueArrayMask(constant, heap), heap);
    DestroyValueArrayWeight(CreateValueArrayWeight(constant, heap), heap);
    DestroyValueArrayConstant(CopyValueArrayConstant(constant, 4, heap), heap);
}

TEST(ValueArrayTest, CopiesThroughMapsSkipMissingAndMismatchedEntries)
{
    memory::ChainedAllocator allocator(4096);
    ValueArrayConstant* source = CreateValueArrayConstant(kFloatType, 3, allocator);
    ValueArrayConstant* destination = CreateValueArrayConstant(kFloatType, 3, allocator);
    destination->m_ValueArray[2].m_Type = kIntType;
    destination->m_ValueArray[2].m_Index = 0;
    ValueArray* from = CreateValueArray(source, allocator);
    ValueArray* to = CreateValueArray(destination, allocator);
    for (uint32_t i = 0; i < 3; ++i)
        from->m_FloatValues[i] = float(i + 1);
    // Indexed by destination entry, with the source entry as the value. Entry 0 takes source 2 and
    // becomes 3; entry 1 has no source and keeps 0; entry 2 is an int mapped to a float, so it is
    // skipped.
    const int32_t byDestination[3] = {2, -1, 0};
    CopyValueArrayByDestinationMap(*source, *from, *destination, *to, byDestination);
    EXPECT_EQ(to->m_FloatValues[0], 3.0f);
    EXPECT_EQ(to->m_FloatValues[1], 0.0f);
    EXPECT_EQ(to->m_IntValues[0], 0);
    ValueArray* other = CreateValueArray(destination, allocator);
    // The map now runs the other way: source 0 goes to entry 1 and gives 1, source 1 goes to entry
    // 0 and gives 2, and source 2 goes nowhere.
    const int32_t bySource[3] = {1, 0, -1};
    CopyValueArrayBySourceMap(*source, *from, *destination, *other, bySource);
    EXPECT_EQ(other->m_FloatValues[1], 1.0f);
    EXPECT_EQ(other->m_FloatValues[0], 2.0f);
}

TEST(ValueArrayTest, MixerAccumulation)
{
    Arrays arrays;
    const float4 q = Normalize(float4(0, 0.6f, 0, 0.8f));
    struct Input
    {
        float value;
        int32_t n;
        float4 q;
        float w;
    };
    struct Case
    {
        const char* label;
        std::vector<Input> inputs;
        float expectedFloat;
        int32_t expectedInt;
    };
    // Floats are weighted sums topped up with the default of 10. One input of weight 0.25 gives
    // 0.25 * 1 + 0.75 * 10 = 7.75. An int cannot be mixed, so it comes from the input with the
    // largest weight; a tie keeps the earlier one, and the default's share does not compete, so 5
    // wins at 0.25.
    const Case cases[] = {
        {"two inputs, no default share", {{1, 1, kIdentity, 0.3f}, {2, 2, kIdentity, 0.7f}}, 0.3f + 1.4f, 2},
        {"one input, the default fills", {{1, 5, kIdentity, 0.25f}}, 0.25f + 0.75f * 10.0f, 5},
        {"equal int weights keep the first",
         {{0, 4, kIdentity, 0.4f}, {0, 6, kIdentity, 0.4f}},
         0.8f * 0 + 0.2f * 10,
         4},
        {"a larger weight takes the int", {{0, 4, kIdentity, 0.4f}, {0, 6, kIdentity, 0.5f}}, 0.1f * 10, 6},
        {"opposite rotations", {{0, 0, q, 0.5f}, {0, 0, -q, 0.5f}}, 0.0f, 0},
    };
    ValueArray* defaults = arrays.Values(10.0f, 9, kIdentity);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Starts at -1 so that old output leaking into the sum would show: 0.3 and 1.4 must give
        // exactly their sum of 1.7.
        ValueArray* output = arrays.Values(-1, -1, kIdentity);
        ValueArrayMask* outputMask = arrays.Mask(false);
        // Carries the weight gathered so far from one input to the next and on to the finishing
        // step, so each case needs a new one.
        ValueArrayWeight* weights = CreateValueArrayWeight(arrays.constant, arrays.allocator);
        for (const Input& in : c.inputs)
            AccumulateValueArray(*output, *weights, *outputMask, *arrays.Values(in.value, in.n, in.q),
                                 *arrays.Mask(true), in.w);
        // Must follow the last input, because the default's share is what the inputs leave of a
        // total weight of 1.
        FinishValueArrayAccumulation(*output, *outputMask, *weights, defaults);
        EXPECT_NEAR(output->m_FloatValues[0], c.expectedFloat, 1e-5f);
        EXPECT_EQ(output->m_IntValues[0], c.expectedInt);
        EXPECT_TRUE(outputMask->m_FloatValues[0]);
        // Picks out the case with opposite rotations. Since q and -q are the same rotation, a
        // plain sum of 0.5 * q and 0.5 * -q would cancel to zero, which has no direction to
        // normalize.
        if (c.inputs[0].q == q)
        {
            // Flipped into the first's hemisphere: ±q, never zero.
            EXPECT_NEAR(std::fabs(Dot(output->m_QuaternionValues[0], q)), 1.0f, 1e-5f);
        }
    }

    // A value no input has stays absent and untouched.
    ValueArray* output = arrays.Values(-1, -1, kIdentity);
    ValueArrayMask* outputMask = arrays.Mask(false);
    ValueArrayWeight* weights = CreateValueArrayWeight(arrays.constant, arrays.allocator);
    // Even at full weight, an input whose mask is false adds nothing. The finishing step then
    // leaves the value alone and does not put in the default of 10.
    AccumulateValueArray(*output, *weights, *outputMask, *arrays.Values(1, 1, kIdentity), *arrays.Mask(false), 1.0f);
    FinishValueArrayAccumulation(*output, *outputMask, *weights, defaults);
    EXPECT_FALSE(outputMask->m_FloatValues[0]);
    EXPECT_EQ(output->m_FloatValues[0], -1.0f);
}

TEST(ValueArrayTest, LayerBlending)
{
    Arrays arrays;
    ValueArray* defaults = arrays.Values(10.0f, 9, kIdentity);
    struct Case
    {
        const char* label;
        bool additive;
        float w;
        // True means that no layer has written the output yet, so the blend must start from the
        // default and not from what the output holds.
        bool pending;
        float expectedFloat;
        int32_t expectedInt;
    };
    // The input: float 2, int 7; the output before: float 4, int 1.
    const Case cases[] = {
        {"override, weight 1 copies", false, 1.0f, false, 2.0f, 7},
        {"override, half keeps the int", false, 0.5f, false, 3.0f, 1},
        {"override, just above half takes it", false, 0.51f, false, 0.51f * 2 + 0.49f * 4, 7},
        {"override over a pending value starts from the default", false, 0.5f, true, 6.0f, 9},
        {"additive", true, 0.5f, false, 5.0f, 1},
        {"additive, weight 0 writes the base", true, 0.0f, true, 10.0f, 9},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        ValueArray* output = arrays.Values(4.0f, 1, kIdentity);
        ValueArrayMask* pending = arrays.Mask(c.pending);
        BlendValueArrayLayer(*defaults, *arrays.Values(2.0f, 7, kIdentity), *arrays.Mask(true), c.additive, *output,
                             *pending, c.w);
        EXPECT_NEAR(output->m_FloatValues[0], c.expectedFloat, 1e-5f);
        EXPECT_EQ(output->m_IntValues[0], c.expectedInt);
        // Blending clears the pending mark, also at weight 0, because the base has been written by
        // then.
        EXPECT_FALSE(pending->m_FloatValues[0]);
        EXPECT_FALSE(pending->m_IntValues[0]);
    }
    // Values the layer does not animate stay pending and untouched.
    ValueArray* output = arrays.Values(4.0f, 1, kIdentity);
    ValueArrayMask* pending = arrays.Mask(true);
    BlendValueArrayLayer(*defaults, *arrays.Values(2.0f, 7, kIdentity), *arrays.Mask(false), false, *output, *pending,
                         1.0f);
    EXPECT_TRUE(pending->m_FloatValues[0]);
    EXPECT_EQ(output->m_FloatValues[0], 4.0f);
}

TEST(ValueArrayTest, LayerMixerSequenceLeavesUnanimatedValuesAbsent)
{
    // Two floats: the first animated by both layers (the second layer masks it off), the second
    // by no layer.
    memory::ChainedAllocator allocator(4096);
    ValueArrayConstant* constant = CreateValueArrayConstant(kFloatType, 2, allocator);
    ValueArray* defaults = CreateValueArray(constant, allocator);
    defaults->m_FloatValues[0] = 100.0f;
    ValueArray* output = CreateValueArray(constant, allocator);
    // A marker in the value that no layer animates; it must still be there at the end.
    output->m_FloatValues[1] = -3.0f;
    ValueArrayMask* outputMask = CreateValueArrayMask(constant, allocator);
    // The mask serves as the pending mask during the layers, so all values start out as not yet
    // written.
    FillValueArrayMask(*outputMask, true);

    ValueArray* base = CreateValueArray(constant, allocator);
    base->m_FloatValues[0] = 2.0f;
    ValueArrayMask* baseMask = CreateValueArrayMask(constant, allocator);
    baseMask->m_FloatValues[0] = true;
    // Writes 2 into the first float and clears its pending mark. The second is masked off and
    // stays pending.
    BlendValueArrayLayer(*defaults, *base, *baseMask, false, *output, *outputMask, 1.0f);

    ValueArray* top = CreateValueArray(constant, allocator);
    top->m_FloatValues[0] = 50.0f;
    ValueArrayMask* topMask = CreateValueArrayMask(constant, allocator);
    CopyValueArrayMask(*topMask, *baseMask);
    ValueArrayMask* layerMask = CreateValueArrayMask(constant, allocator);
    // The layer mask is false throughout, as created, so the top layer loses the one value it
    // animates. Without this step the additive blend below would give 2 + 0.5 * 50 = 27.
    AndValueArrayMask(*topMask, *layerMask);
    EXPECT_FALSE(topMask->m_FloatValues[0]);
    BlendValueArrayLayer(*defaults, *top, *topMask, true, *output, *outputMask, 0.5f);

    // Turns pending into present: what is still pending was written by no layer and becomes
    // absent. This has to come after the last layer.
    InvertValueArrayMask(*outputMask);
    EXPECT_TRUE(outputMask->m_FloatValues[0]);
    EXPECT_EQ(output->m_FloatValues[0], 2.0f);
    EXPECT_FALSE(outputMask->m_FloatValues[1]);
    EXPECT_EQ(output->m_FloatValues[1], -3.0f);

    ValueArrayWeight* weights = CreateValueArrayWeight(constant, allocator);
    FillValueArrayWeight(*weights, 0.25f);
    EXPECT_EQ(weights->m_FloatValues[1], 0.25f);
    EXPECT_EQ(weights->m_BoolValues.size(), 0u);
}

TEST(ValueArrayTest, ReferenceAndCycleOffsets)
{
    Arrays arrays;
    const float4 q = Normalize(float4(0, 0.3f, 0, 0.95f));
    ValueArray* values = arrays.Values(5.0f, 0, q);
    // Changes the values in place by taking the reference away: 5 - 2 = 3. For the rotation,
    // removing q from itself leaves the identity, whose w is 1.
    SubtractReferenceValues(*arrays.Values(2.0f, 0, q), *values, *arrays.Mask(true));
    EXPECT_EQ(values->m_FloatValues[0], 3.0f);
    EXPECT_NEAR(values->m_QuaternionValues[0].w, 1.0f, 1e-5f);
    // Adds the difference between the first and second arrays, times the last argument: 3 + 2 * (1
    // - 3) = -1.
    AddCycleOffsetValues(*arrays.Values(1.0f, 0, kIdentity), *arrays.Values(3.0f, 0, kIdentity), *values,
                         *arrays.Mask(true), 2.0f);
    EXPECT_EQ(values->m_FloatValues[0], 3.0f + 2.0f * (1.0f - 3.0f));
    // A masked copy takes the masked values only.
    ValueArray* destination = arrays.Values(0.0f, 0, kIdentity);
    ValueArrayMask* mask = arrays.Mask(false);
    mask->m_FloatValues[0] = true;
    CopyValueArrayMasked(*arrays.Values(8.0f, 8, kIdentity), *destination, *mask);
    EXPECT_EQ(destination->m_FloatValues[0], 8.0f);
    // The source int is 8, but its mask is false, so the destination keeps its own 0.
    EXPECT_EQ(destination->m_IntValues[0], 0);
    InvertValueArrayMask(*mask);
    EXPECT_FALSE(mask->m_FloatValues[0]);
    EXPECT_TRUE(mask->m_IntValues[0]);
}

TEST(NameIdTableTest, IdsAreTheNamesChecksumsBuiltOnce)
{
    const NameId* first = nullptr;
    const NameId* second = nullptr;
    // Two threads ask for the table at once and must get the same pointer. Each writes its own
    // variable, and the joins come before the reads, so the test itself has no data race.
    std::thread a([&] { first = GetNameIdTable(); });
    std::thread b([&] { second = GetNameIdTable(); });
    a.join();
    b.join();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, GetNameIdTable());
    // Recomputes the checksum with zlib over the characters without the terminating zero, so the
    // expected IDs do not come from the table under test.
    auto crc = [](const char* text)
    { return uint32_t(crc32(0, reinterpret_cast<const Bytef*>(text), uInt(std::strlen(text)))); };
    EXPECT_EQ(GetNameId(0), crc("T"));
    EXPECT_EQ(GetNameId(kGravityWeightNameId), crc("GravityWeight"));
    EXPECT_STREQ(first[67].name, "LeftFoot.WeightT");
    EXPECT_EQ(GetNameId(67), crc("LeftFoot.WeightT"));
    EXPECT_STREQ(first[kScaleZNameId].name, "ScaleZ");
    // The last entry's name pins the end of the table, so an entry added or dropped without
    // updating the count would show here.
    EXPECT_STREQ(first[kNameIdCount - 1].name, "DynamicCurve");
}
