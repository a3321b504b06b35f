// The clip's stored form: round trips in every reading kind with compression on and off, the
// compressed time and rotation bit tables, the transfer flag that drops compressed curves, the
// safe reader's conversions of older data, the muscle clip constant's defaults, and damaged data.
#include "engine/modules/animation/clipformat/AnimationClipFormat.h"
#include "engine/modules/animation/runtime/MuscleClip.h"
#include "engine/core/Utilities/HashCRC32.h"
#include "engine/serialize/TypeTreeNode.h"
#include "tests/engine/modules/animation/clips/AnimationTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using animationfixtures::kAllReadKinds;
using animationfixtures::ReadKind;
using animationfixtures::ReadKindName;

namespace
{
// Key i holds the quaternion (0, sin(0.3i), 0, cos(0.3i)), which has unit length for every i, with
// zero slopes. Key 0 is therefore the identity, and key 2 has y = sin(0.6), the value the round
// trip compares. The times go in as given, negative ones included.
QuaternionCurve Rotation(const char* path, std::vector<float> times)
{
    QuaternionCurve curve;
    curve.path = path;
    for (size_t i = 0; i < times.size(); ++i)
    {
        const float angle = 0.3f * float(i);
        curve.curve.AddKey({times[i], Quaternionf(0, std::sin(angle), 0, std::cos(angle)), Quaternionf(0, 0, 0, 0),
                            Quaternionf(0, 0, 0, 0)});
    }
    return curve;
}

// A legacy clip with one curve of every kind, an event and a generic binding.
void FillClip(AnimationClip& clip)
{
    // The values differ from those of a new clip (not legacy, 60 samples, wrap mode 0), so a field
    // lost on the way shows up as its default in the round trip.
    clip.m_Legacy = true;
    clip.m_SampleRate = 30.0f;
    clip.m_WrapMode = 2;
    clip.m_RotationCurves.push_back(Rotation("Body/Head", {0.0f, 0.5f, 1.0f}));
    Vector3Curve position;
    position.path = "Body";
    // Only the outgoing slope is non-zero, so a reader that mixes up the two slopes fails the
    // check on outSlope.y.
    position.curve.AddKey({0.0f, Vector3f(1, 2, 3), Vector3f(0, 0, 0), Vector3f(0, 1, 0)});
    position.curve.AddKey({2.0f, Vector3f(4, 5, 6), Vector3f(0, 0, 0), Vector3f(0, 0, 0)});
    clip.m_PositionCurves.push_back(position);
    FloatCurve value;
    value.attribute = "material._Color.a";
    value.path = "Body";
    value.classID = 23;
    value.curve.AddKey({0.25f, 0.5f, 0.0f, 0.0f});
    clip.m_FloatCurves.push_back(value);
    PPtrCurve sprite;
    sprite.attribute = "m_Sprite";
    sprite.classID = 212;
    // Both keys refer to object 0, so the curve needs no other object to exist; the round trip
    // compares the key's time.
    sprite.curve = {{0.0f, 0}, {1.5f, 0}};
    clip.m_PPtrCurves.push_back(sprite);
    AnimationEvent event;
    event.time = 0.75f;
    event.functionName = "OnStep";
    event.stringParameter = "left";
    event.floatParameter = 1.5f;
    event.intParameter = 7;
    clip.m_Events.push_back(event);
    GenericBinding binding;
    binding.path = 0x11223344;
    binding.attribute = 9;
    binding.classID = 23;
    binding.customType = 22;
    clip.m_GenericBindings.push_back(binding);
    clip.m_Bounds.extent = Vector3f(1, 1, 1);
}

// Scans the nodes in index order from `from` and returns the first one with that field name, or
// -1. If a nested field shares the name, the lower index wins, so callers ask for names that are
// distinct enough.
int32_t FindNode(const TypeTree& tree, const char* name, int32_t from = 0)
{
    for (int32_t i = from; i < tree.GetNodeCount(); ++i)
    {
        const char* text = tree.GetNameText(tree.GetNode(i).m_FieldNameOffset);
        if (text != nullptr && std::string(text) == name)
            return i;
    }
    return -1;
}

// Changes the field name in the type tree and leaves the stored bytes alone, which makes current
// data look like data written under the old name. It returns void because ASSERT_GE needs that; a
// missing name ends this helper but not the calling test.
void Rename(TypeTree& tree, const char* from, const char* to)
{
    const int32_t node = FindNode(tree, from);
    ASSERT_GE(node, 0) << from;
    // The name is interned first, so no reference to a node is held across a call that adds text
    // to the tree.
    const uint32_t offset = tree.InternName(to);
    tree.GetNode(node).m_FieldNameOffset = offset;
}
} // namespace

// Stores one filled clip per compression setting and reads the result into a new clip for each
// reading kind, so nothing from an earlier read can satisfy a later check.
TEST(AnimationClipFormatTest, RoundTripsInEveryKindWithAndWithoutCompression)
{
    for (bool compressed : {false, true})
    {
        AnimationObjects objects;
        AnimationClip& source = objects.Make<AnimationClip>("Walk");
        FillClip(source);
        source.m_Compressed = compressed;
        const animationfixtures::StoredConstant stored = StoreClip(source);
        const int32_t rotations = FindNode(stored.tree, "m_RotationCurves");
        ASSERT_GE(rotations, 0);
        // The compressed field is expected in the tree for both settings; what the setting changes
        // is which of the two rotation fields holds the keys.
        ASSERT_GE(FindNode(stored.tree, "m_CompressedRotationCurves"), 0);
        for (ReadKind kind : kAllReadKinds)
        {
            SCOPED_TRACE(std::string(ReadKindName(kind)) + (compressed ? ", compressed" : ""));
            AnimationClip& read = objects.Make<AnimationClip>();
            ASSERT_TRUE(ReadClip(stored, kind, read));
            EXPECT_STREQ(read.GetName(), "Walk");
            EXPECT_TRUE(read.m_Legacy);
            EXPECT_EQ(read.m_Compressed, compressed);
            EXPECT_FLOAT_EQ(read.m_SampleRate, 30.0f);
            EXPECT_EQ(read.m_WrapMode, 2);
            ASSERT_EQ(read.m_RotationCurves.size(), 1u);
            const AnimationCurveQuat& rotation = read.m_RotationCurves[0].curve;
            EXPECT_EQ(read.m_RotationCurves[0].path, "Body/Head");
            ASSERT_EQ(rotation.GetKeyCount(), 3);
            // This time survives compression exactly, because 0.5 s is a whole number of
            // hundredths.
            EXPECT_FLOAT_EQ(rotation.GetKey(1).time, 0.5f);
            // Uncompressed values must match exactly. Compressed, y takes 10 bits over the range
            // -1 to 1, a step of 2/1023 = 0.00196, and is rounded down, so the error can reach
            // almost one step; 0.002 just covers it.
            EXPECT_NEAR(rotation.GetKey(2).value.y, std::sin(0.6f), compressed ? 0.002f : 0.0f);
            ASSERT_EQ(read.m_PositionCurves.size(), 1u);
            EXPECT_EQ(read.m_PositionCurves[0].curve.GetKey(1).value.z, 6.0f);
            EXPECT_EQ(read.m_PositionCurves[0].curve.GetKey(0).outSlope.y, 1.0f);
            ASSERT_EQ(read.m_FloatCurves.size(), 1u);
            EXPECT_EQ(read.m_FloatCurves[0].attribute, "material._Color.a");
            EXPECT_EQ(read.m_FloatCurves[0].classID, 23);
            EXPECT_FLOAT_EQ(read.m_FloatCurves[0].curve.GetKey(0).value, 0.5f);
            ASSERT_EQ(read.m_PPtrCurves.size(), 1u);
            EXPECT_FLOAT_EQ(read.m_PPtrCurves[0].curve[1].time, 1.5f);
            ASSERT_EQ(read.m_Events.size(), 1u);
            EXPECT_EQ(read.m_Events[0].functionName, "OnStep");
            EXPECT_EQ(read.m_Events[0].stringParameter, "left");
            EXPECT_EQ(read.m_Events[0].intParameter, 7);
            ASSERT_EQ(read.m_GenericBindings.size(), 1u);
            EXPECT_EQ(read.m_GenericBindings[0].path, 0x11223344u);
            EXPECT_EQ(read.m_GenericBindings[0].customType, 22);
            EXPECT_EQ(read.m_Bounds.extent.y, 1.0f);
            // Every written clip carries a muscle clip constant.
            ASSERT_NE(read.GetMuscleClipMutable(), nullptr);
        }
        // A compressed clip writes an empty "m_RotationCurves": its count is the first word after
        // the three flags, their padding and the name.
        const size_t nameBytes = 4 + 4;
        // Starts at -1, which is neither of the expected counts.
        int32_t storedRotations = -1;
        // The offset is 8 + 4 = 12: a four-byte length and the four letters of "Walk", which need
        // no padding, then three flag bytes filled up to four. A clip name of another length would
        // move this word.
        memcpy(&storedRotations, stored.bytes.data() + nameBytes + 4, 4);
        EXPECT_EQ(storedRotations, compressed ? 0 : 1);
    }
}

// Checks the packed form bit by bit and then unpacks it, so a change to the packing that the
// unpacking mirrors still fails here. Data already stored depends on this layout.
TEST(AnimationClipFormatTest, CompressedRecordsHoldTheTimeAndRotationBitTables)
{
    AnimationObjects objects;
    AnimationClip& clip = objects.Make<AnimationClip>("Turn");
    clip.m_RotationCurves.push_back(Rotation("a", {0.0f, 0.5f, 1.0f}));
    clip.m_RotationCurves.push_back(Rotation("b", {0.126f}));
    clip.m_RotationCurves[1].curve.GetKeys()[0].value = Quaternionf(0, 0, 0, 1);
    std::vector<CompressedAnimationCurve> records;
    {
        // The inner block ends this capture before the test opens its second one further down.
        LogCapture log;
        clip.CompressRotationCurves(records);
        EXPECT_EQ(CountMessages(log, "negative time keys"), 0u);
    }
    ASSERT_EQ(records.size(), 2u);
    // LoadIntegers gets a bare pointer, so the vector must already have room for all three items.
    std::vector<uint32_t> items(3);
    ASSERT_TRUE(records[0].m_Times.LoadIntegers(items.data()));
    // Times are stored as differences in hundredths, the first counted from 0: 0, then 0.5 - 0
    // gives 50, then 1.0 - 0.5 gives 50.
    EXPECT_EQ(items, (std::vector<uint32_t>{0, 50, 50}));
    // The largest difference sets the width: 50 lies between 32 and 63, so 6 bits are enough.
    // Absolute times would reach 100 and need 7.
    EXPECT_EQ(records[0].m_Times.bitSize, 6);

    // The identity: header 3 (w largest, positive), x in 9 bits as 255, y and z in 10 bits as 511.
    const std::vector<uint8_t>& bits = records[1].m_Values.data;
    // One key takes 3 + 9 + 10 + 10 = 32 bits, exactly four bytes.
    ASSERT_EQ(bits.size(), 4u);
    uint32_t word = 0;
    // Joins the bytes with the last one on top, because the packing fills the lowest bits of the
    // first byte first; the header then sits in bits 0 to 2.
    for (int i = 3; i >= 0; --i)
        word = (word << 8) | bits[size_t(i)];
    EXPECT_EQ(word & 7u, 3u);
    // Zero lies in the middle of -1 to 1: in 9 bits that is 511 / 2 = 255.5, cut to 255, and in 10
    // bits 1023 / 2 = 511.5, cut to 511. No code stands for zero exactly.
    EXPECT_EQ((word >> 3) & 0x1FFu, 255u);
    EXPECT_EQ((word >> 12) & 0x3FFu, 511u);
    EXPECT_EQ((word >> 22) & 0x3FFu, 511u);

    // Decompression replaces the clip's rotation curves rather than adding to them, so the count
    // stays 2.
    clip.DecompressRotationCurves(records);
    ASSERT_EQ(clip.m_RotationCurves.size(), 2u);
    EXPECT_FLOAT_EQ(clip.m_RotationCurves[1].curve.GetKey(0).time, 0.12f) << "hundredths, rounded down";
    const Quaternionf identity = clip.m_RotationCurves[1].curve.GetKey(0).value;
    // The cut codes come back slightly below zero: 255 / 511 × 2 - 1 = -0.00196 for x, and 511 /
    // 1023 × 2 - 1 = -0.00098 for y.
    EXPECT_NEAR(identity.x, -0.00196f, 1e-5f);
    EXPECT_NEAR(identity.y, -0.00098f, 1e-5f);
    // The largest component is not among the packed values; it follows from unit length, here the
    // root of 1 - 0.0000057, about 0.999997.
    EXPECT_NEAR(identity.w, 1.0f, 1e-5f);

    // Negative times: one warning per compression, however many curves start early.
    clip.m_RotationCurves = {Rotation("a", {-0.5f, 0.0f}), Rotation("b", {-0.5f, 1.0f})};
    LogCapture log;
    clip.CompressRotationCurves(records);
    // Both curves start at -0.5, yet the count must be 1, and the message names the clip.
    EXPECT_EQ(CountMessages(log, "Animation Clip Turn contains negative time keys"), 1u);
}

// The flag takes effect only on a compressed clip. An uncompressed one stored with the same flag
// still has the field in its tree.
TEST(AnimationClipFormatTest, SkipFlagDropsTheCompressedField)
{
    AnimationObjects objects;
    AnimationClip& compressed = objects.Make<AnimationClip>();
    compressed.m_Compressed = true;
    compressed.m_RotationCurves.push_back(Rotation("a", {0.0f, 1.0f}));
    const auto skipped = StoreClip(compressed, kTransferSkipCompressedRotations);
    EXPECT_EQ(FindNode(skipped.tree, "m_CompressedRotationCurves"), -1);
    AnimationClip& uncompressed = objects.Make<AnimationClip>();
    EXPECT_GE(FindNode(StoreClip(uncompressed, kTransferSkipCompressedRotations).tree, "m_CompressedRotationCurves"), 0);

    // A safe read of a compressed clip whose data lacks the field leaves its rotations alone.
    AnimationClip& keeps = objects.Make<AnimationClip>();
    keeps.m_RotationCurves.push_back(Rotation("kept", {0.0f}));
    ASSERT_TRUE(ReadClip(skipped, ReadKind::kSafeRead, keeps));
    // The flag itself arrives from the data, even though no compressed curves come with it.
    EXPECT_TRUE(keeps.m_Compressed);
    ASSERT_EQ(keeps.m_RotationCurves.size(), 1u);
    EXPECT_EQ(keeps.m_RotationCurves[0].path, "kept");
}

// Imitates older data by editing the type tree of freshly stored data: field names and version
// numbers change, the bytes do not.
TEST(AnimationClipFormatTest, SafeReadConvertsOlderData)
{
    AnimationObjects objects;
    AnimationClip& source = objects.Make<AnimationClip>("Old");
    source.m_Compressed = true;
    source.m_RotationCurves.push_back(Rotation("a", {0.0f, 1.0f}));
    // "MotionQ.w" and "MotionT.x" are names that the conversion knows; "MotionT.xyz" merely begins
    // like one, so it catches a comparison by prefix.
    for (const char* attribute : {"MotionQ.w", "MotionT.xyz", "MotionT.x"})
    {
        FloatCurve curve;
        curve.attribute = attribute;
        curve.classID = 95;
        curve.curve.AddKey({0, 0, 0, 0});
        source.m_FloatCurves.push_back(curve);
    }
    animationfixtures::StoredConstant stored = StoreClip(source);
    // Done before the cases make their copies, so each version is read with the old field name.
    Rename(stored.tree, "m_Compressed", "m_UseCompression");

    struct Case
    {
        int16_t version;
        bool storesAnimationType;
        const char* firstAttribute;
        bool legacy;
    };
    // Version 4 renames the root curves; version 5 keeps them; "m_AnimationType" decides legacy
    // up to version 5 (absent: legacy). The stored data here has "m_Legacy" false.
    const Case cases[] = {{4, false, "RootQ.w", true}, {5, false, "MotionQ.w", true}, {6, false, "MotionQ.w", false}};
    for (const Case& c : cases)
    {
        // Each case edits its own copy, so a version set for one case does not leak into the next.
        animationfixtures::StoredConstant old = stored;
        old.tree.GetNode(0).m_Version = c.version;
        AnimationClip& read = objects.Make<AnimationClip>();
        ASSERT_TRUE(ReadClip(old, ReadKind::kSafeRead, read)) << c.version;
        EXPECT_TRUE(read.m_Compressed) << "\"m_UseCompression\" is read as \"m_Compressed\"";
        // The curve was stored compressed, so finding it shows that the renamed flag was
        // recognised in time to unpack the rotations.
        ASSERT_EQ(read.m_RotationCurves.size(), 1u);
        ASSERT_EQ(read.m_FloatCurves.size(), 3u);
        EXPECT_EQ(read.m_FloatCurves[0].attribute, c.firstAttribute) << c.version;
        EXPECT_EQ(read.m_FloatCurves[1].attribute, "MotionT.xyz") << "only the seven exact names change";
        EXPECT_EQ(read.m_Legacy, c.legacy) << c.version;
    }

    // A version-5 clip with "m_AnimationType" 2 is not legacy.
    AnimationClip& typed = objects.Make<AnimationClip>();
    animationfixtures::StoredConstant withType;
    // Writes all the current fields and then one more, so the data holds both "m_Legacy" and
    // "m_AnimationType". The safe reader matches fields by name, so the extra one can stand last.
    StoreFields(withType, "AnimationClip", [&](Transfer& t) {
        source.TransferFields(t);
        int32_t type = 2;
        TransferField(t, "m_AnimationType", type);
    });
    withType.tree.GetNode(0).m_Version = 5;
    // Starting from true makes the false below a result of the read, not a leftover.
    typed.m_Legacy = true;
    ASSERT_TRUE(ReadClip(withType, ReadKind::kSafeRead, typed));
    EXPECT_FALSE(typed.m_Legacy);
}

// Follows one constant through three steps: created by storing a clip that has none, converted by
// version, and then given value descriptions. The later steps build on the constant that the first
// store leaves in `fresh`.
TEST(AnimationClipFormatTest, MuscleClipConstantDefaultsAndConversions)
{
    AnimationObjects objects;
    AnimationClip& fresh = objects.Make<AnimationClip>();
    ASSERT_EQ(fresh.GetMuscleClipMutable(), nullptr);
    animationfixtures::StoredConstant stored = StoreClip(fresh);
    // Storing gave the clip a constant but left its size at 0, and that size is what makes
    // GetMuscleClip return null while GetMuscleClipMutable returns the constant.
    EXPECT_EQ(fresh.GetMuscleClipSize(), 0u);
    for (ReadKind kind : kAllReadKinds)
    {
        AnimationClip& read = objects.Make<AnimationClip>();
        ASSERT_TRUE(ReadClip(stored, kind, read)) << ReadKindName(kind);
        const quorvin::ClipMuscleConstant* constant = read.GetMuscleClipMutable();
        ASSERT_NE(constant, nullptr);
        EXPECT_EQ(read.GetMuscleClip(), nullptr) << "size 0: no muscle clip for the queries";
        // -1 marks a slot without a curve; 0 could not, since it is a valid index.
        for (int32_t index : constant->m_IndexArray)
            ASSERT_EQ(index, -1);
        for (const quorvin::HumanGoal& goal : constant->m_DeltaPose.m_GoalArray)
            EXPECT_EQ(goal.m_X.q.w, 1.0f);
        EXPECT_TRUE(constant->m_KeepOriginalPositionY);
        EXPECT_FALSE(constant->m_Clip.IsNull());
        EXPECT_FLOAT_EQ(constant->m_StopTime, 1.0f);
    }

    // A version-1 constant loops by its loop blend.
    fresh.GetMuscleClipMutable()->m_LoopBlend = true;
    // Only the loop blend was switched on, so the stored loop time is still false. A true loop
    // time after reading must come from the conversion.
    animationfixtures::StoredConstant looping = StoreClip(fresh);
    const int32_t node = FindNode(looping.tree, "m_MuscleClip");
    ASSERT_GE(node, 0);
    for (int16_t version : {1, 2})
    {
        // This is the version of the nested constant's node, separate from the clip's own version
        // at node 0.
        looping.tree.GetNode(node).m_Version = version;
        AnimationClip& read = objects.Make<AnimationClip>();
        ASSERT_TRUE(ReadClip(looping, ReadKind::kSafeRead, read));
        // Version 1 takes loop time from the loop blend and gives true; version 2 keeps the stored
        // false.
        EXPECT_EQ(read.GetMuscleClipMutable()->m_LoopTime, version == 1) << version;
    }

    // The value descriptions add bindings after the stored ones (safe reads only).
    quorvin::ClipMuscleConstant& constant = *fresh.GetMuscleClipMutable();
    // The new parts come from the clip's own allocator, like the constant they are attached to.
    quorvin::memory::Allocator& allocator = fresh.GetMuscleClipAllocator();
    auto* values = quorvin::memory::New<quorvin::ValueArrayConstant>(allocator);
    const char* types[] = {"PositionX", "PositionY", "PositionZ",   "QuaternionX",
                           "QuaternionY", "QuaternionZ", "QuaternionW", "Other"};
    auto* descriptions = quorvin::memory::NewArray<quorvin::ValueConstant>(allocator, 8);
    for (uint32_t i = 0; i < 8; ++i)
    {
        // The IDs run from 1000 to 1006 and end with 77, so each expected binding can be traced
        // back to the description it came from.
        descriptions[i].m_ID = i == 7 ? 77 : 1000 + i;
        // A description names its type by the CRC-32 of the type's text, so the spelling in
        // `types` must match exactly.
        descriptions[i].m_TypeID = ComputeCRC32(types[i], strlen(types[i]));
    }
    // Count and pointer are set separately here and must agree, as the count is the array's only
    // length.
    values->m_ValueArray.m_Count = 8;
    values->m_ValueArray.m_Data.Set(descriptions);
    constant.m_Clip->m_Binding.Set(values);
    const animationfixtures::StoredConstant described = StoreClip(fresh);
    for (ReadKind kind : {ReadKind::kStreamed, ReadKind::kSafeRead})
    {
        AnimationClip& read = objects.Make<AnimationClip>();
        ASSERT_TRUE(ReadClip(described, kind, read));
        // A streamed read takes the fields as they stand, without conversion, so the descriptions
        // add nothing.
        if (kind == ReadKind::kStreamed)
        {
            EXPECT_TRUE(read.m_GenericBindings.empty());
            continue;
        }
        // Eight descriptions give three bindings: the three position parts merge into one, the
        // four quaternion parts into another, and "Other" stays alone. A merged binding takes its
        // path from the X part, 1000 and 1003, and its attribute tells position (1) from rotation
        // (2).
        ASSERT_EQ(read.m_GenericBindings.size(), 3u);
        EXPECT_EQ(read.m_GenericBindings[0].path, 1000u);
        EXPECT_EQ(read.m_GenericBindings[0].attribute, 1u);
        EXPECT_EQ(read.m_GenericBindings[0].classID, 4);
        EXPECT_EQ(read.m_GenericBindings[1].path, 1003u);
        EXPECT_EQ(read.m_GenericBindings[1].attribute, 2u);
        // A description of any other type passes its ID on as the attribute, not as the path.
        EXPECT_EQ(read.m_GenericBindings[2].attribute, 77u);
        EXPECT_EQ(read.m_GenericBindings[2].classID, 95);
    }
}

TEST(AnimationClipFormatTest, DamagedDataNeverReadsPastTheStream)
{
    AnimationObjects objects;
    AnimationClip& source = objects.Make<AnimationClip>("Damaged");
    FillClip(source);
    source.m_Compressed = true;
    const animationfixtures::StoredConstant stored = StoreClip(source);

    // Every truncation reads without crashing; the clip keeps what it could read.
    for (size_t size = 0; size < stored.bytes.size(); size += 7)
        for (ReadKind kind : kAllReadKinds)
        {
            AnimationClip& read = objects.Make<AnimationClip>();
            // The swapped kinds need the bytes in the opposite order; with the wrong buffer the
            // lengths would be misread before the cut is even reached.
            const DynamicArray<uint8_t>& bytes =
                kind == ReadKind::kSwapped || kind == ReadKind::kSafeReadSwapped ? stored.swapped : stored.bytes;
            // The reader is told the cut size, not the buffer's full size. Sizes grow by 7, so the
            // cuts fall at all four offsets within a four-byte word. No result is compared: the
            // read just has to come to an end.
            animationfixtures::ReadFields(stored.tree, bytes.data(), size, kind, "AnimationClip",
                                          [&](Transfer& t)
                                          {
                                              read.TransferFields(t);
                                              return true;
                                          });
        }

    // A compressed curve whose item count outgrows its data reads as no curve, with one warning.
    std::vector<CompressedAnimationCurve> records;
    source.CompressRotationCurves(records);
    // The copies are made before any damage, so each of the three records ends up with exactly one
    // kind of fault.
    records.push_back(records[0]);
    records.push_back(records[0]);
    // The data still holds the three keys of "Body/Head", far too little for 1000 items.
    records[0].m_Values.numItems = 1000;
    records[1].m_Times.numItems = 1000;
    // A slope count that no bytes back (bit size 0 needs none) must not size anything.
    records[2].m_Slopes.numItems = 0xFFFFFFFFu;
    // By arithmetic 0xFFFFFFFF items of 0 bits fit into empty data, so a check of the data length
    // alone would let this count through.
    records[2].m_Slopes.bitSize = 0;
    records[2].m_Slopes.data.clear();
    LogCapture log;
    source.DecompressRotationCurves(records);
    // The curve that the clip held before is gone too, because the list is replaced even when
    // every record is rejected.
    EXPECT_TRUE(source.m_RotationCurves.empty());
    // Three damaged records still give a single warning for the call.
    EXPECT_EQ(CountMessages(log, "damaged compressed rotation curve"), 1u);
}
