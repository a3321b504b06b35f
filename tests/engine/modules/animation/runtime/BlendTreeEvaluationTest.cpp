/*
 * Evaluates small blend trees and checks the weights, leaf entries and duration they give. Tree
 * builds a root over n leaves with four float parameters, Positions adds the precomputed tables
 * for 2D blending, and Weights sets X and Y, evaluates and spreads the leaf entries into one
 * weight per clip. The tests switch the root's type and data between 1D, 2D and direct blending,
 * so a tree must have the data block for its type before it is evaluated. The last test adds real
 * clips to check duration, speed and leaf order.
 */
#include "engine/modules/animation/runtime/BlendTreeEvaluation.h"
#include "tools/animation/AnimationFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace quorvin;
using namespace animationfixtures;

namespace
{
// Copies the values into the allocator's memory and points the array at the copy. Nothing is freed
// when an array is set again, so the allocator has to outlive the tree.
template <class T>
void Set(BlobArray<T>& array, const std::vector<T>& values, memory::Allocator& allocator)
{
    T* elements = memory::NewArray<T>(allocator, values.size());
    for (size_t i = 0; i < values.size(); ++i)
        elements[i] = values[i];
    array.Set(elements, uint32_t(values.size()));
}

// A root of `type` over n leaves (clip i, duration 1); parameters "X" and "Y" (floats).
struct Tree
{
    // Owns the tree, its arrays and the evaluation buffers, so nothing is destroyed one by one.
    memory::ChainedAllocator allocator{4096};
    BlendTreeConstant* tree = nullptr;
    BlendTreeNodeConstant* root = nullptr;
    ValueArrayConstant* values = nullptr;
    ValueArray* array = nullptr;
    BlendTreeInput input;
    BlendTreeOutput* output = nullptr;
    BlendTreeWorkspace* workspace = nullptr;

    Tree(uint32_t type, uint32_t leaves)
    {
        tree = memory::New<BlendTreeConstant>(allocator);
        // Slot 0 is the root and slots 1 to n are the leaves, so leaf node i plays clip i - 1.
        auto* nodes = memory::NewArray<OffsetPtr<BlendTreeNodeConstant>>(allocator, leaves + 1);
        for (uint32_t i = 0; i <= leaves; ++i)
        {
            nodes[i].Set(memory::New<BlendTreeNodeConstant>(allocator));
            if (i > 0)
            {
                nodes[i]->m_ClipID = i - 1;
                nodes[i]->m_Duration = 1.0f;
            }
        }
        tree->m_NodeArray.Set(nodes, leaves + 1);
        root = nodes[0].Get();
        root->m_BlendType = type;
        root->m_BlendEventID = PathID("X");
        root->m_BlendEventYID = PathID("Y");
        // Children are named by their index in the node array and so start at 1.
        std::vector<uint32_t> children;
        for (uint32_t i = 1; i <= leaves; ++i)
            children.push_back(i);
        Set(root->m_ChildIndices, children, allocator);
        values = CreateValueArrayConstant(kFloatType, 4, allocator);
        const char* names[] = {"X", "Y", "A", "B"};
        // The evaluation finds a parameter by this ID, which must be the same hash the nodes
        // carry. X, Y, A and B end up at float slots 0 to 3.
        for (uint32_t i = 0; i < 4; ++i)
            values->m_ValueArray[i].m_ID = PathID(names[i]);
        array = CreateValueArray(values, allocator);
        input.m_Values = values;
        input.m_ValueArray = array;
        output = CreateBlendTreeOutput(leaves + 1, allocator);
        workspace = CreateBlendTreeWorkspace(leaves + 1, allocator);
    }

    // Fills in by hand the tables that 2D blending reads. The pair tables have two forms, chosen
    // by `cartesianPairs`, and the form must suit the root's blend type.
    void Positions(const std::vector<Vector2fElement>& positions, bool cartesianPairs)
    {
        const uint32_t n = uint32_t(positions.size());
        Blend2dDataConstant* data = memory::New<Blend2dDataConstant>(allocator);
        root->m_Blend2dData.Set(data);
        Set(data->m_ChildPositionArray, positions, allocator);
        std::vector<float> magnitudes;
        for (const auto& p : positions)
            magnitudes.push_back(std::sqrt(p.x * p.x + p.y * p.y));
        Set(data->m_ChildMagnitudeArray, magnitudes, allocator);
        // A full n by n table, with the pair from i to j at i + n * j: for n = 3 the pair from 1
        // to 2 is at 7.
        std::vector<Vector2fElement> pairs(n * n);
        std::vector<float> inverse(n * n, 0.0f);
        for (uint32_t i = 0; i < n; ++i)
        {
            for (uint32_t j = 0; j < n; ++j)
            {
                const Vector2fElement& a = positions[i];
                const Vector2fElement& b = positions[j];
                if (cartesianPairs)
                {
                    // The vector from a to b and the inverse of its squared length: from (0, 0) to
                    // (1, 0) that is (1, 0) and 1. A pair of equal positions, such as a child with
                    // itself, has length 0 and gets 0 in place of a division by it.
                    pairs[i + n * j] = {b.x - a.x, b.y - a.y};
                    const float length2 = pairs[i + n * j].x * pairs[i + n * j].x + pairs[i + n * j].y * pairs[i + n * j].y;
                    inverse[i + n * j] = length2 > 0.0f ? 1.0f / length2 : 0.0f;
                }
                else
                {
                    // Polar pairs: the signed angle from a to b, the magnitude difference.
                    const float angle = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
                    // The difference in magnitude is taken relative to the pair's average. For (1,
                    // 0) and (0, 1) both magnitudes are 1, so the pair is an angle of π/2 and a
                    // difference of 0, with an inverse of 1.
                    const float average = 0.5f * (magnitudes[i] + magnitudes[j]);
                    pairs[i + n * j] = {angle, (magnitudes[j] - magnitudes[i]) / average};
                    inverse[i + n * j] = 1.0f / average;
                }
            }
        }
        Set(data->m_ChildPairVectorArray, pairs, allocator);
        Set(data->m_ChildPairAvgMagInvArray, inverse, allocator);
        // Each child lists all the others as neighbours, so no pair is left out of the weighting.
        MotionNeighborList* lists = memory::NewArray<MotionNeighborList>(allocator, n);
        for (uint32_t i = 0; i < n; ++i)
        {
            std::vector<uint32_t> others;
            for (uint32_t j = 0; j < n; ++j)
                if (j != i)
                    others.push_back(j);
            Set(lists[i].m_NeighborArray, others, allocator);
        }
        data->m_ChildNeighborListArray.Set(lists, n);
    }

    // The weight of every clip after evaluating at (x, y), 0 for clips without a leaf entry.
    std::vector<float> Weights(float x, float y, uint32_t clips, const ClipList& list = {})
    {
        // Slots 0 and 1 are X and Y; A and B at 2 and 3 keep what the test stored there.
        array->m_FloatValues[0] = x;
        array->m_FloatValues[1] = y;
        EvaluateBlendTree(*tree, input, *output, *workspace, list);
        std::vector<float> weights(clips, 0.0f);
        // Entries are packed from the front and a clip index of -1 ends them unless the buffer is
        // full. `clips` must exceed the largest clip index, as that index is used directly.
        for (uint32_t i = 0; i < output->m_Capacity && output->m_Leaves[i].m_ClipIndex != -1; ++i)
            weights[uint32_t(output->m_Leaves[i].m_ClipIndex)] = output->m_Leaves[i].m_Weight;
        return weights;
    }
};

// The size check comes first and returns on failure, so the loop cannot read past `expected`.
void ExpectWeights(const std::vector<float>& actual, const std::vector<float>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "child " << i;
}
} // namespace

TEST(BlendTreeEvaluationTest, OneDimensionalThresholds)
{
    Tree t(kSimple1D, 3);
    t.root->m_Blend1dData.Set(memory::New<Blend1dDataConstant>(t.allocator));
    // One threshold per child, in ascending order.
    Set(t.root->m_Blend1dData->m_ChildThresholdArray, {0.0f, 1.0f, 2.0f}, t.allocator);
    struct Case
    {
        float x;
        std::vector<float> weights;
    };
    // Between two thresholds the weight is split linearly: 1.25 lies a quarter of the way from 1
    // to 2, which gives 0.75 and 0.25. Values outside the range, -3 and 7, go wholly to the
    // nearest end child.
    const Case cases[] = {{0.5f, {0.5f, 0.5f, 0}}, {-3.0f, {1, 0, 0}}, {2.0f, {0, 0, 1}}, {7.0f, {0, 0, 1}},
                          {1.25f, {0, 0.75f, 0.25f}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        ExpectWeights(t.Weights(c.x, 0, 3), c.weights);
    }
}

TEST(BlendTreeEvaluationTest, TwoDimensionalKinds)
{
    const Vector2fElement centre{0, 0}, right{1, 0}, up{0, 1}, left{-1, 0};
    struct Case
    {
        const char* name;
        uint32_t type;
        std::vector<Vector2fElement> positions;
        float x, y;
        std::vector<float> weights;
    };
    const float third = 1.0f / 3.0f;
    // Puts the halfway case on the unit circle at 45 degrees, at the same magnitude as both
    // children, so that the angle alone decides the split.
    const float diagonal = std::sqrt(0.5f);
    // Simple directional blending writes the point as a sum of its two neighbours: (0.5, 0.5) is
    // half of right plus half of up and leaves the centre nothing, while (2, 2) would give 2 and 2
    // and is scaled back to halves. At the origin a centre child takes everything, and without one
    // the weight is shared equally. Two children at the origin are invalid and give no weights at
    // all.
    const Case cases[] = {
        {"simple, between two", kSimpleDirectional2D, {centre, right, up}, 0.5f, 0.5f, {0, 0.5f, 0.5f}},
        {"simple, origin without centre", kSimpleDirectional2D, {right, up, left}, 0, 0, {third, third, third}},
        {"simple, origin with centre", kSimpleDirectional2D, {right, centre, up}, 0, 0, {0, 1, 0}},
        {"simple, two at the origin", kSimpleDirectional2D, {centre, right, centre}, 0.5f, 0.5f, {0, 0, 0}},
        {"simple, beyond the outer two", kSimpleDirectional2D, {centre, right, up}, 2, 2, {0, 0.5f, 0.5f}},
        {"directional, halfway", kFreeformDirectional2D, {right, up}, diagonal, diagonal, {0.5f, 0.5f}},
        {"directional, on a child", kFreeformDirectional2D, {right, up}, 1, 0, {1, 0}},
        {"cartesian, on an edge", kFreeformCartesian2D, {centre, right, up}, 0.5f, 0, {0.5f, 0.5f, 0}},
        {"cartesian, on a child", kFreeformCartesian2D, {centre, right, up}, 0, 1, {0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const uint32_t n = uint32_t(c.positions.size());
        Tree t(c.type, n);
        // The flag has to follow the type, because cartesian and polar pairs go into the same
        // arrays and cannot be told apart there.
        t.Positions(c.positions, c.type == kFreeformCartesian2D);
        ExpectWeights(t.Weights(c.x, c.y, n), c.weights);
    }
}

TEST(BlendTreeEvaluationTest, DirectNodesAndMissingParameters)
{
    Tree t(kDirect, 2);
    t.root->m_BlendDirectData.Set(memory::New<BlendDirectDataConstant>(t.allocator));
    BlendDirectDataConstant& direct = *t.root->m_BlendDirectData;
    // Each child of a direct node has its own parameter, here A for the first and B for the
    // second.
    Set(direct.m_ChildBlendEventIDArray, {PathID("A"), PathID("B")}, t.allocator);
    t.array->m_FloatValues[2] = 0.8f;
    t.array->m_FloatValues[3] = 0.6f;
    // Taken as they are, although they add up to 1.4.
    ExpectWeights(t.Weights(0, 0, 2), {0.8f, 0.6f});
    direct.m_NormalizedBlendValues = true;
    // Divided by the sum of 1.4, which gives about 0.571 and 0.429.
    ExpectWeights(t.Weights(0, 0, 2), {0.8f / 1.4f, 0.6f / 1.4f});
    // A negative value weighs 0 but lowers the sum; an unknown ID weighs 0.
    t.array->m_FloatValues[3] = -0.5f;
    t.array->m_FloatValues[2] = 1.2f;
    // The sum is 1.2 - 0.5 = 0.7. The first weight stays 1.2, so a sum of 0.7 does not scale the
    // weights up, unlike the 1.4 above, which scaled them down.
    ExpectWeights(t.Weights(0, 0, 2), {1.2f, 0});
    direct.m_ChildBlendEventIDArray[0] = PathID("Nothing");
    ExpectWeights(t.Weights(0, 0, 2), {0, 0});
    // With no weight anywhere there is nothing to average, and the duration is 1 rather than 0.
    EXPECT_EQ(t.output->m_Duration, 1.0f);

    // A 1D node whose parameter is missing gives its children nothing.
    Tree missing(kSimple1D, 2);
    missing.root->m_Blend1dData.Set(memory::New<Blend1dDataConstant>(missing.allocator));
    Set(missing.root->m_Blend1dData->m_ChildThresholdArray, {0.0f, 1.0f}, missing.allocator);
    missing.root->m_BlendEventID = PathID("Nothing");
    ExpectWeights(missing.Weights(0.5f, 0, 2), {0, 0});
    // A child without weight gets no entry, so the list is empty from its first element.
    EXPECT_EQ(missing.output->m_Leaves[0].m_ClipIndex, -1);
}

TEST(BlendTreeEvaluationTest, DurationSpeedAndOrdinals)
{
    memory::ChainedAllocator clipAllocator(4096);
    ClipMuscleConstant* clips[2] = {memory::New<ClipMuscleConstant>(clipAllocator),
                                    memory::New<ClipMuscleConstant>(clipAllocator)};
    // With the start times left at their default, the clips last 1 s and 2 s.
    clips[0]->m_StopTime = 1.0f;
    clips[1]->m_StopTime = 2.0f;
    const ClipList list{clips, 2};

    Tree t(kSimple1D, 2);
    t.root->m_Blend1dData.Set(memory::New<Blend1dDataConstant>(t.allocator));
    Set(t.root->m_Blend1dData->m_ChildThresholdArray, {0.0f, 1.0f}, t.allocator);
    t.Weights(0.5f, 0, 2, list);
    // The weighted mean of the lengths: 0.5 * 1 + 0.5 * 2 = 1.5.
    EXPECT_NEAR(t.output->m_Duration, 1.5f, 1e-6f);
    EXPECT_EQ(t.output->m_Leaves[1].m_LeafOrdinal, 1);

    // Weights 0.25 each (a weight sum of 0.5) scale back to the same duration.
    t.root->m_BlendType = kDirect;
    t.root->m_BlendDirectData.Set(memory::New<BlendDirectDataConstant>(t.allocator));
    Set(t.root->m_BlendDirectData->m_ChildBlendEventIDArray, {PathID("A"), PathID("B")}, t.allocator);
    t.array->m_FloatValues[2] = 0.25f;
    t.array->m_FloatValues[3] = 0.25f;
    t.Weights(0, 0, 2, list);
    // 0.25 * 1 + 0.25 * 2 is 0.75, and dividing by the weight sum of 0.5 gives 1.5 again.
    EXPECT_NEAR(t.output->m_Duration, 1.5f, 1e-6f);

    // A leaf of duration 2 plays at half speed and counts twice its clip's length; a leaf without
    // weight still counts for the ordinals.
    t.tree->m_NodeArray[2]->m_Duration = 2.0f;
    // Node 2 is the second leaf, since node 0 is the root. All the weight goes to that leaf below.
    t.array->m_FloatValues[2] = 0.0f;
    t.array->m_FloatValues[3] = 1.0f;
    t.Weights(0, 0, 2, list);
    EXPECT_EQ(t.output->m_Leaves[0].m_ClipIndex, 1);
    // The entry moved to the front because the first leaf has no weight, but its ordinal still
    // gives its place among all leaves. Code that pairs entries with leaves has to use the
    // ordinal, not the entry's position.
    EXPECT_EQ(t.output->m_Leaves[0].m_LeafOrdinal, 1);
    EXPECT_FLOAT_EQ(t.output->m_Leaves[0].m_SpeedFactor, 0.5f);
    // The clip's 2 s times the leaf's duration of 2, at full weight.
    EXPECT_FLOAT_EQ(t.output->m_Duration, 4.0f);
    EXPECT_EQ(t.output->m_Leaves[1].m_ClipIndex, -1);
}
