// Merging the generic bindings of several clips into one value layout: constant transform curves
// behind the varying ones, per-clip index maps, parameters driven by animator curves, and layer
// masks from skeleton masks.
#include "engine/core/Utilities/HashCRC32.h"
#include "engine/modules/animation/binding/AnimationSetBindings.h"
#include "engine/modules/animation/runtime/ControllerConstant.h"
#include "engine/modules/animation/runtime/MuscleClip.h"
#include "tests/engine/modules/animation/clips/AnimationTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
GenericBinding Transform(uint32_t path, uint32_t attribute)
{
    GenericBinding binding;
    binding.path = path;
    binding.attribute = attribute;
    binding.classID = 4;
    return binding;
}

GenericBinding Float(uint32_t attribute, uint16_t classID = 23)
{
    GenericBinding binding;
    binding.attribute = attribute;
    binding.classID = classID;
    return binding;
}

} // namespace

TEST(AnimationSetBindingsTest, ConstantTransformsGoLastAndClipsMapTheirCurves)
{
    AnimationObjects objects;
    quorvin::memory::ChainedAllocator allocator(1 << 16);
    // Clip A: position of path 7 sampled (3 components), rotation of path 9 constant identity.
    AnimationClip& a = MakeMuscleClip(objects, {Transform(7, 1), Transform(9, 2)}, 3, {0, 0, 0, 1});
    // Clip B: the same constant rotation, a float, and the position of path 5 constant in B but
    // sampled in C.
    AnimationClip& b = MakeMuscleClip(objects, {Float(0xABC), Transform(9, 2), Transform(5, 1)}, 1, {0, 0, 0, 1, 2, 2, 2});
    AnimationClip& c = MakeMuscleClip(objects, {Transform(5, 1)}, 3, {});
    AnimationSetBindings* set = CreateClipAnimationSetBindings({&a, &b, &c, nullptr}, allocator);
    ASSERT_NE(set, nullptr);

    // Transforms: the varying positions (paths 5 and 7, by path) then the constant rotation.
    ASSERT_EQ(set->transformCount, 3u);
    EXPECT_EQ(set->varyingTransformCount, 2);
    EXPECT_EQ(set->transformBindings[0].path, 5u);
    EXPECT_EQ(set->transformBindings[1].path, 7u);
    EXPECT_EQ(set->transformBindings[2].attribute, 2u);
    ASSERT_EQ(set->constantValueCount, 4u);
    EXPECT_EQ(set->constantValues[3], 1.0f);
    ASSERT_EQ(set->floatCount, 1u);

    // Clip A has no float and no path-5 position: -1 there; its rotation starts at component 3.
    const quorvin::ClipBinding& clipA = set->animationSet->m_ClipBindings[0];
    EXPECT_EQ(clipA.m_Table.m_FloatIndices[0], -1);
    EXPECT_EQ(clipA.m_Table.m_PositionIndices[0], -1);
    EXPECT_EQ(clipA.m_Table.m_PositionIndices[1], 0);
    EXPECT_EQ(clipA.m_Table.m_QuaternionIndices[0], 3);
    EXPECT_EQ(clipA.m_CurveCount, 3) << "the evaluated curves stop at the last varying binding";
    const quorvin::ClipBinding& clipB = set->animationSet->m_ClipBindings[1];
    EXPECT_EQ(clipB.m_Table.m_FloatIndices[0], 0);
    EXPECT_EQ(clipB.m_Table.m_PositionIndices[0], 5);
    EXPECT_EQ(set->animationSet->m_ClipBindings[3].m_Clip, nullptr) << "a null clip keeps a zero record";

    // The layout: the float, then the transforms with their own index per kind.
    const quorvin::ValueArrayConstant* layout = set->animationSet->m_DynamicFullValuesConstant;
    ASSERT_EQ(layout->m_ValueArray.size(), 4u);
    EXPECT_EQ(layout->m_ValueArray.data()[0].m_Type, uint32_t(quorvin::kFloatType));
    EXPECT_EQ(layout->m_ValueArray.data()[2].m_ID, 7u);
    EXPECT_EQ(layout->m_ValueArray.data()[2].m_Index, 1u);
    EXPECT_EQ(layout->m_ValueArray.data()[3].m_Type, uint32_t(quorvin::kQuaternionType));
    EXPECT_EQ(set->animationSet->m_GravityWeightIndex, -1);
    DestroyAnimationSetBindings(set, allocator);

    // A constant that differs between two clips is varying.
    AnimationClip& d = MakeMuscleClip(objects, {Transform(9, 2)}, 0, {0, 0.6f, 0, 0.8f});
    set = CreateClipAnimationSetBindings({&a, &d}, allocator);
    EXPECT_EQ(set->varyingTransformCount, 2);
    EXPECT_EQ(set->constantValueCount, 0u);
    DestroyAnimationSetBindings(set, allocator);
}

TEST(AnimationSetBindingsTest, OrderParametersAndLayerMasks)
{
    // Transforms sort first, by attribute then path; then by class.
    EXPECT_TRUE(GenericBindingLess(Transform(9, 1), Transform(1, 2)));
    EXPECT_TRUE(GenericBindingLess(Transform(9, 3), Float(0, 1)));
    EXPECT_TRUE(GenericBindingLess(Float(5, 23), Float(1, 95)));

    AnimationObjects objects;
    quorvin::memory::ChainedAllocator allocator(1 << 16);
    const uint32_t speed = ComputeCRC32("Speed", 5);
    GenericBinding muscle = Float(77, 95);
    muscle.customType = 8;
    AnimationClip& clip = MakeMuscleClip(objects, {Float(speed, 95), muscle, Transform(11, 1), Transform(12, 1)}, 8, {});
    // A controller of one parameter "Speed" and one layer whose mask lists path 11 with weight 0.
    auto* controller = quorvin::memory::New<quorvin::ControllerConstant>(allocator);
    auto* parameters = quorvin::CreateValueArrayConstant(quorvin::kFloatType, 1, allocator);
    parameters->m_ValueArray.data()[0].m_ID = speed;
    controller->m_Values.Set(parameters);
    auto* layers = quorvin::memory::NewArray<quorvin::OffsetPtr<quorvin::LayerConstant>>(allocator, 1);
    auto* layer = quorvin::memory::New<quorvin::LayerConstant>(allocator);
    auto* mask = quorvin::memory::New<quorvin::SkeletonMask>(allocator);
    auto* elements = quorvin::memory::NewArray<quorvin::SkeletonMaskElement>(allocator, 1);
    elements[0].m_PathHash = 11;
    elements[0].m_Weight = 0.0f;
    mask->m_Data.m_Count = 1;
    mask->m_Data.m_Data.Set(elements);
    layer->m_SkeletonMask.Set(mask);
    layers[0].Set(layer);
    controller->m_LayerArray.m_Count = 1;
    controller->m_LayerArray.m_Data.Set(layers);

    AnimationSetBindings* set = CreateControllerAnimationSetBindings(*controller, {clip.GetInstanceID()}, allocator);
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->floatCount, 1u) << "the muscle curve takes no value";
    EXPECT_EQ(set->animationSet->m_AdditionalIndexArray[0], 0);
    const quorvin::ValueArrayMask* layerMask = set->animationSet->m_LayerMasks[0];
    ASSERT_NE(layerMask, nullptr);
    EXPECT_TRUE(layerMask->m_FloatValues.data()[0]);
    EXPECT_FALSE(layerMask->m_PositionValues.data()[0]) << "path 11 has weight 0";
    EXPECT_FALSE(layerMask->m_PositionValues.data()[1]) << "path 12 is not listed";
    DestroyAnimationSetBindings(set, allocator);
}
