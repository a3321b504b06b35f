// Every constant written and read back through each reading kind, and through a relocatable blob,
// compared by its stored bytes (every field of every record takes part in them); then the sizes
// and paddings the stored forms fix.
#include "engine/modules/animation/runtime/AvatarConstant.h"
#include "engine/modules/animation/runtime/Clip.h"
#include "engine/modules/animation/runtime/ConstantIO.h"
#include "engine/modules/animation/runtime/ControllerConstant.h"
#include "tools/animation/AnimationFixtures.h"
#include "tools/animation/StoredConstant.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace quorvin;
using namespace animationfixtures;

namespace
{
std::vector<uint8_t> Bytes(const DynamicArray<uint8_t>& bytes)
{
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Gives the byte stream used as the yardstick in these tests: two constants count as equal when
// their stored bytes match, which spares a comparison operator for each type. The holder and name
// go into the stored form too, so both sides of a comparison must pass the same pair.
template <class T>
std::vector<uint8_t> StoredBytesOf(T& constant, memory::Allocator& allocator, const char* holder, const char* name)
{
    StoredConstant stored;
    StoreConstant(stored, allocator, holder, name, constant);
    return Bytes(stored.bytes);
}

// The constant copied as a relocatable blob into a fresh 16-byte aligned buffer, read in place.
template <class T>
const T* ThroughBlob(T& constant, memory::Allocator& allocator, std::vector<uint8_t>& blob, std::vector<float4>& placed)
{
    // The blob vector arrives empty, so the constant must begin at offset 0. The cast below relies
    // on that, because it treats the start of the copied buffer as the constant itself.
    const size_t start = WriteConstantBlob(blob, allocator, constant);
    EXPECT_EQ(start, 0u);
    // Dividing and adding one rounds up to whole float4 elements: 40 bytes give 40 / 16 + 1 = 3
    // elements, or 48 bytes. A blob that is already a multiple of 16 gets one spare element.
    placed.assign(blob.size() / sizeof(float4) + 1, float4());
    std::memcpy(placed.data(), blob.data(), blob.size());
    // The result points into the caller's vector, so that vector must outlive it and must not be
    // resized while it is in use.
    return reinterpret_cast<const T*>(placed.data());
}

// Stores the constant once to fix the expected bytes, then brings it back by each route and stores
// the result again. The function returns void because the ASSERT macros need that; a failed one
// leaves this function and skips the remaining kinds and the blob.
template <class T>
void ExpectRoundTrips(T* original, const char* holder, const char* name)
{
    memory::ChainedAllocator allocator(4096);
    ASSERT_NE(original, nullptr);
    StoredConstant stored;
    StoreConstant(stored, allocator, holder, name, *original);
    ASSERT_FALSE(stored.bytes.empty());
    // Taken before any read, so the later comparisons do not depend on what the reads do with the
    // stored constant.
    const std::vector<uint8_t> expected = Bytes(stored.bytes);
    // The other byte order follows the type tree exactly: swapping it again gives the stream.
    DynamicArray<uint8_t> swappedBack = stored.swapped;
    ASSERT_TRUE(SwapStoredBytes(stored.tree, swappedBack, true));
    EXPECT_EQ(Bytes(swappedBack), expected);
    for (ReadKind kind : kAllReadKinds)
    {
        SCOPED_TRACE(ReadKindName(kind));
        T* read = ReadStoredConstant<T>(stored, kind, allocator, holder, name);
        ASSERT_NE(read, nullptr);
        // Storing the read object again turns a field-by-field comparison into one of bytes. A
        // stored field that came back with its default instead of its value would change the
        // stream.
        EXPECT_EQ(StoredBytesOf(*read, allocator, holder, name), expected);
    }
    std::vector<uint8_t> blob;
    std::vector<float4> placed;
    const T* inPlace = ThroughBlob(*original, allocator, blob, placed);
    // The cast is needed because storing takes a mutable reference, while the blob is handed out
    // as const. Both vectors are still in scope here, so the pointer into them is valid.
    EXPECT_EQ(StoredBytesOf(const_cast<T&>(*inPlace), allocator, holder, name), expected) << "blob";
}
} // namespace

TEST(StoredFormsTest, EveryConstantRoundTripsInEveryKind)
{
    struct Case
    {
        const char* label;
        // Building is put off until the loop supplies an allocator, so the table itself holds no
        // constants.
        std::function<void(memory::Allocator&)> run;
    };
    const Case cases[] = {
        {"chain skeleton",
         [](memory::Allocator& a) { ExpectRoundTrips(BuildChainSkeleton(5, a), "Avatar", "m_Skeleton"); }},
        {"empty skeleton",
         [](memory::Allocator& a) { ExpectRoundTrips(CreateSkeleton(0, 0, a), "Avatar", "m_Skeleton"); }},
        {"chain pose", [](memory::Allocator& a)
         { ExpectRoundTrips(BuildChainPose(*BuildChainSkeleton(4, a), a), "Avatar", "m_Pose"); }},
        {"human", [](memory::Allocator& a) { ExpectRoundTrips(BuildHuman(a), "Avatar", "m_Human"); }},
        {"humanoid avatar",
         [](memory::Allocator& a) { ExpectRoundTrips(BuildHumanoidAvatar(a), "Avatar", "m_Avatar"); }},
        {"generic avatar",
         [](memory::Allocator& a) { ExpectRoundTrips(BuildGenericAvatar(6, a), "Avatar", "m_Avatar"); }},
        {"controller",
         [](memory::Allocator& a) { ExpectRoundTrips(BuildController(a), "AnimatorController", "m_Controller"); }},
        {"parameter constant",
         [](memory::Allocator& a) { ExpectRoundTrips(BuildParameterConstant(a), "AnimatorController", "m_Values"); }},
        {"dense clip", [](memory::Allocator& a) { ExpectRoundTrips(BuildDenseClip(a), "AnimationClip", "m_Clip"); }},
        {"streamed clip",
         [](memory::Allocator& a) { ExpectRoundTrips(BuildStreamedClip(a), "AnimationClip", "m_Clip"); }},
        {"human pose",
         [](memory::Allocator& a)
         {
             HumanPose* pose = memory::New<HumanPose>(a);
             // Four places in the pose get values unlike their defaults, deep inside nested arrays
             // and the right hand. A read that missed one of them would give back different bytes.
             pose->m_GoalArray[2].m_WeightT = 0.5f;
             pose->m_DoFArray[51] = -0.25f;
             pose->m_RightHandPose.m_DoFArray[19] = 1.0f;
             pose->m_TDoFArray[6] = float4(1, 2, 3, 4);
             ExpectRoundTrips(pose, "AnimationClip", "m_DeltaPose");
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Each case has its own allocator, which lives until the case has run; the constants a
        // case builds are not shared with the next.
        memory::ChainedAllocator allocator(4096);
        c.run(allocator);
    }
}

namespace
{
// Copies the four bytes out, so the offset needs no alignment. There is no bounds check: the
// offset plus 4 must not exceed the size, which is why the callers below assert the size of longer
// records first. The result is in the host's byte order.
uint32_t Word(const std::vector<uint8_t>& bytes, size_t at)
{
    uint32_t word = 0;
    std::memcpy(&word, bytes.data() + at, 4);
    return word;
}

// A node as version-1 data has it: the 1D thresholds on the node, no data records.
struct VersionOneBlendNode
{
    uint32_t m_BlendType = kSimple1D;
    // Any value other than the current default of 0xFFFFFFFF would do; it shows that the ID came
    // from the stored data and not from the constructor.
    uint32_t m_BlendEventID = 77;
    BlobArray<uint32_t> m_ChildIndices;
    BlobArray<float> m_ChildThresholdArray;
    uint32_t m_ClipID = 0xFFFFFFFFu;

    // Carries the name of the current node type, since data stored from this struct is read back
    // as a BlendTreeNodeConstant.
    static constexpr const char* kTypeName = "BlendTreeNodeConstant";
    void Transfer(ConstantTransfer& t)
    {
        // Marks the stored data as version 1. The reader moves the thresholds from the node into
        // the 1D record for such data.
        t.GetTransfer().SetVersion(1);
        TransferUInt32(t, "m_BlendType", m_BlendType);
        TransferUInt32(t, "m_BlendEventID", m_BlendEventID);
        TransferArray(t, "m_ChildIndices", m_ChildIndices);
        TransferArray(t, "m_ChildThresholdArray", m_ChildThresholdArray);
        TransferUInt32(t, "m_ClipID", m_ClipID);
    }
};
} // namespace

TEST(StoredFormsTest, SizesAndPaddings)
{
    memory::ChainedAllocator allocator(4096);
    // An empty value array starting at a multiple of 4: six zero counts.
    ValueArray empty;
    EXPECT_EQ(StoredBytesOf(empty, allocator, "AnimatorController", "m_DefaultValues"), std::vector<uint8_t>(24, 0));

    // Three bools: the count, three bytes, one pad byte, then the five empty slots.
    ValueArray bools;
    bool* flags = memory::NewArray<bool>(allocator, 3);
    // The middle flag is never assigned here, yet its stored byte is expected to be 0, so the test
    // relies on the new array starting out false.
    flags[0] = true;
    flags[2] = true;
    bools.m_BoolValues.Set(flags, 3);
    std::vector<uint8_t> expected = {3, 0, 0, 0, 1, 0, 1, 0};
    // The count, flags and padding take 8 bytes, and five empty slots of 4 bytes each bring the
    // total to 28.
    expected.resize(28, 0);
    EXPECT_EQ(StoredBytesOf(bools, allocator, "AnimatorController", "m_DefaultValues"), expected);

    // A default transition: no conditions, exit time 0.9, ordered interruption.
    TransitionConstant transition;
    const std::vector<uint8_t> transitionBytes = StoredBytesOf(transition, allocator, "AnimatorController", "t");
    // Stops the test when the size is wrong, because the fixed offsets below would otherwise read
    // past the end.
    ASSERT_EQ(transitionBytes.size(), 44u);
    EXPECT_EQ(Word(transitionBytes, 0), 0u);
    // This is the bit pattern of 0.9f, so the exit time is compared exactly and not within a
    // tolerance.
    EXPECT_EQ(Word(transitionBytes, 28), 0x3f666666u);
    EXPECT_EQ(transitionBytes[40], 1);
    // The mask keeps the two low bytes of the word, at offsets 32 and 33 on a little-endian host,
    // and leaves the other two unchecked.
    EXPECT_EQ(Word(transitionBytes, 32) & 0xFFFFu, 0u);

    // A default blend node: three empty data records (one count; five counts; a count, a false
    // byte and three pad bytes), IDs all set.
    BlendTreeNodeConstant node;
    const std::vector<uint8_t> nodeBytes = StoredBytesOf(node, allocator, "AnimatorController", "n");
    ASSERT_EQ(nodeBytes.size(), 64u);
    EXPECT_EQ(Word(nodeBytes, 4), 0xFFFFFFFFu);
    EXPECT_EQ(Word(nodeBytes, 8), 0xFFFFFFFFu);
    // These nine words are the child index count, one count for the 1D record, five for the 2D
    // record, and two words for the direct record (a count, then the byte with its padding): 1 + 1
    // + 5 + 2 = 9, or 36 bytes from offset 12 up to 48.
    for (size_t at = 12; at < 48; at += 4)
        EXPECT_EQ(Word(nodeBytes, at), 0u) << at;
    EXPECT_EQ(Word(nodeBytes, 48), 0xFFFFFFFFu);

    // An empty skeleton: three counts of 0.
    Skeleton skeleton;
    EXPECT_EQ(StoredBytesOf(skeleton, allocator, "Avatar", "s"), std::vector<uint8_t>(12, 0));

    // A controller slot still null writes its size and a complete default constant.
    StoredConstant stored;
    StoreFields(stored, "AnimatorController",
                [&](Transfer& transfer)
                {
                    // The slot stays null while it is written, so the constant's bytes cannot come
                    // from an existing object.
                    ControllerConstant* slot = nullptr;
                    WriteControllerConstant(transfer, allocator, slot, 9);
                });
    std::vector<uint8_t> controller(40, 0);
    // The size 9 fits in the first byte, and the other 39 bytes are expected to be zero.
    controller[0] = 9;
    EXPECT_EQ(Bytes(stored.bytes), controller);
}

TEST(StoredFormsTest, DefaultsSurviveTheReadAndOlderNodesMoveTheirThresholds)
{
    memory::ChainedAllocator allocator(4096);
    for (ReadKind kind : kAllReadKinds)
    {
        SCOPED_TRACE(ReadKindName(kind));
        TransitionConstant transition;
        StoredConstant storedTransition;
        StoreConstant(storedTransition, allocator, "AnimatorController", "t", transition);
        const TransitionConstant* read =
            ReadStoredConstant<TransitionConstant>(storedTransition, kind, allocator, "AnimatorController", "t");
        ASSERT_NE(read, nullptr);
        uint32_t bits;
        // Copying the bits out lets the check demand the exact 0.9f pattern after the read, in the
        // swapped kinds as well.
        std::memcpy(&bits, &read->m_ExitTime, 4);
        EXPECT_EQ(bits, 0x3f666666u);
        EXPECT_TRUE(read->m_OrderedInterruption);
        EXPECT_FALSE(read->m_CanTransitionToSelf);
        EXPECT_EQ(read->m_ConditionConstantArray.size(), 0u);

        BlendTreeNodeConstant node;
        StoredConstant storedNode;
        StoreConstant(storedNode, allocator, "AnimatorController", "n", node);
        const BlendTreeNodeConstant* readNode =
            ReadStoredConstant<BlendTreeNodeConstant>(storedNode, kind, allocator, "AnimatorController", "n");
        ASSERT_NE(readNode, nullptr);
        EXPECT_EQ(readNode->m_BlendEventID, 0xFFFFFFFFu);
        EXPECT_EQ(readNode->m_BlendEventYID, 0xFFFFFFFFu);
        EXPECT_EQ(readNode->m_ClipID, 0xFFFFFFFFu);
        // Null records are stored as empty ones, so after a read they are present. The 2D record
        // is dereferenced below, which needs this assertion first.
        ASSERT_FALSE(readNode->m_Blend1dData.IsNull());
        ASSERT_FALSE(readNode->m_Blend2dData.IsNull());
        ASSERT_FALSE(readNode->m_BlendDirectData.IsNull());
        EXPECT_EQ(readNode->m_Blend2dData->m_ChildNeighborListArray.size(), 0u);

        // A layer without a skeleton mask stores an empty one and reads back with it present.
        LayerConstant layer;
        StoredConstant storedLayer;
        StoreConstant(storedLayer, allocator, "AnimatorController", "l", layer);
        EXPECT_EQ(Word(Bytes(storedLayer.bytes), 20), 0u);
        const LayerConstant* readLayer =
            ReadStoredConstant<LayerConstant>(storedLayer, kind, allocator, "AnimatorController", "l");
        ASSERT_NE(readLayer, nullptr);
        ASSERT_FALSE(readLayer->m_SkeletonMask.IsNull());
        EXPECT_EQ(readLayer->m_SkeletonMask->m_Data.size(), 0u);
        EXPECT_TRUE(readLayer->m_IKPass);
    }

    // Version-1 data: the thresholds on the node land in the 1D data; absent records stay null.
    VersionOneBlendNode old;
    // The two child indices are left unset because the test looks at their count alone.
    uint32_t* children = memory::NewArray<uint32_t>(allocator, 2);
    old.m_ChildIndices.Set(children, 2);
    float* thresholds = memory::NewArray<float>(allocator, 2);
    thresholds[0] = -1.0f;
    thresholds[1] = 3.0f;
    old.m_ChildThresholdArray.Set(thresholds, 2);
    StoredConstant storedOld;
    StoreConstant(storedOld, allocator, "AnimatorController", "n", old);
    // The stored fields differ from the current node's: thresholds sit on the node, and there is
    // no m_BlendEventYID and no data record. These are the two kinds tried on data with an older
    // layout, in both byte orders.
    for (ReadKind kind : {ReadKind::kSafeRead, ReadKind::kSafeReadSwapped})
    {
        const BlendTreeNodeConstant* read =
            ReadStoredConstant<BlendTreeNodeConstant>(storedOld, kind, allocator, "AnimatorController", "n");
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->m_BlendEventID, 77u);
        ASSERT_FALSE(read->m_Blend1dData.IsNull());
        ASSERT_EQ(read->m_Blend1dData->m_ChildThresholdArray.size(), 2u);
        EXPECT_EQ(read->m_Blend1dData->m_ChildThresholdArray[1], 3.0f);
        // Version 1 had no such records to read, so these stay null, unlike the empty records that
        // current data brings back.
        EXPECT_TRUE(read->m_Blend2dData.IsNull());
        EXPECT_TRUE(read->m_BlendDirectData.IsNull());
        EXPECT_EQ(read->m_ChildIndices.size(), 2u);
    }
}
