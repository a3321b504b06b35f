// Constants come from downloaded bundles: counts that cannot fit in the data left and indices
// outside their arrays fail the read with one error naming the field, and no constant is kept.
#include "engine/core/Logging/LogAssert.h"
#include "engine/modules/animation/runtime/AvatarConstant.h"
#include "engine/modules/animation/runtime/ConstantIO.h"
#include "engine/modules/animation/runtime/ControllerConstant.h"
#include "engine/modules/animation/runtime/MuscleClip.h"
#include "tools/animation/AnimationFixtures.h"
#include "tools/animation/StoredConstant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace quorvin;
using namespace animationfixtures;

namespace
{
// Collects script log messages while it lives and then puts the former callback back. The callback
// is a plain function pointer with no user data, so the messages sit in a static list shared by
// all captures: a second capture started inside another would clear the first one's messages.
class LogCapture
{
public:
    // The former callback is saved before the new one is set. Clearing here makes later counts
    // cover only messages logged since this capture began.
    LogCapture() : m_Previous(GetScriptLogCallback())
    {
        Messages().clear();
        SetScriptLogCallback(&Capture, false);
    }
    ~LogCapture() { SetScriptLogCallback(m_Previous, false); }
    static std::vector<std::string>& Messages()
    {
        static std::vector<std::string> messages;
        return messages;
    }

private:
    // Copies the text, so the list does not depend on how long the logger keeps its buffer.
    static void Capture(const char* message, const char*, int) { Messages().emplace_back(message); }
    ScriptLogCallback m_Previous;
};

// Counts messages, not occurrences: a message that holds the text twice counts once.
int CountContaining(const std::string& text)
{
    const std::vector<std::string>& messages = LogCapture::Messages();
    return int(std::count_if(messages.begin(), messages.end(),
                             [&](const std::string& m) { return m.find(text) != std::string::npos; }));
}

// Sets the 32-bit value at `offset` in both byte orders.
void PatchWord(StoredConstant& stored, size_t offset, uint32_t value)
{
    // memcpy lets the offset be unaligned. Offsets are the same in both buffers because only the
    // byte order inside a value differs, so every read kind meets the same damage. There is no
    // bounds check: offset + 4 must lie within both buffers.
    std::memcpy(stored.bytes.data() + offset, &value, 4);
    const uint32_t swapped = __builtin_bswap32(value);
    std::memcpy(stored.swapped.data() + offset, &swapped, 4);
}

// Reads the stored bytes with every read kind and expects null plus exactly one error for the
// field. The bracket and colon around the name keep "m_Node" from also matching a longer name such
// as "m_NodeCount".
template <class T>
void ExpectRefused(StoredConstant& stored, const char* holder, const char* name, const std::string& field)
{
    for (ReadKind kind : kAllReadKinds)
    {
        SCOPED_TRACE(ReadKindName(kind));
        memory::ChainedAllocator allocator(4096);
        LogCapture capture;
        EXPECT_EQ(ReadStoredConstant<T>(stored, kind, allocator, holder, name), nullptr);
        EXPECT_EQ(CountContaining("(" + field + ":"), 1);
        // These two kinds must log nothing besides that one error. The others may log further
        // messages, as long as the field's own error appears once.
        if (kind == ReadKind::kStreamed || kind == ReadKind::kSwapped)
        {
            EXPECT_EQ(LogCapture::Messages().size(), 1u);
        }
    }
}

// For damage made in the constant itself rather than in its bytes: the damaged value is written
// out as it is, and the refusal has to come from the read.
template <class T>
void ExpectStoredAndRefused(T& constant, const char* holder, const char* name, const std::string& field)
{
    memory::ChainedAllocator allocator(4096);
    StoredConstant stored;
    StoreConstant(stored, allocator, holder, name, constant);
    ExpectRefused<T>(stored, holder, name, field);
}
} // namespace

TEST(DamagedConstantTest, CountsThatCannotFitAreRefusedBeforeAllocating)
{
    memory::ChainedAllocator allocator(4096);
    struct Case
    {
        const char* label;
        size_t offset;
        uint32_t count;
        const char* field;
    };
    // Chain skeleton of 5 nodes: node count at 0, ID count at 4 + 5 × 8, axes count after the IDs.
    const Case skeletonCases[] = {
        {"node count", 0, 0x7FFFFFFFu, "m_Node"}, {"negative node count", 0, 0xFFFFFFF0u, "m_Node"},
        {"ID count", 44, 100000u, "m_ID"},        {"ID count differing from the node count", 44, 4u, "m_ID"},
        {"axes count", 68, 1000u, "m_AxesArray"},
    };
    // The ID count is at 4 + 40 = 44; five IDs of 4 bytes follow it, so the axes count is at 44 +
    // 4 + 20 = 68. An ID count of 4 would fit in the data and is refused only because there are 5
    // nodes. The skeleton stays intact, since the patches go into the stored bytes.
    Skeleton* skeleton = BuildChainSkeleton(5, allocator);
    for (const Case& c : skeletonCases)
    {
        SCOPED_TRACE(c.label);
        // Stored anew for each case, because the patch changes the bytes and would otherwise carry
        // over to the next case.
        StoredConstant stored;
        StoreConstant(stored, allocator, "Avatar", "m_Skeleton", *skeleton);
        PatchWord(stored, c.offset, c.count);
        ExpectRefused<Skeleton>(stored, "Avatar", "m_Skeleton", c.field);
    }

    // The controller: size, then the layer count; the first layer's mask count at 4 + 4 + 20.
    ControllerConstant* controller = BuildController(allocator);
    const Case controllerCases[] = {
        {"layer count", 4, 50000u, "m_LayerArray"},
        {"skeleton mask count", 28, 3000u, "m_Data"},
    };
    for (const Case& c : controllerCases)
    {
        SCOPED_TRACE(c.label);
        StoredConstant stored;
        // The controller is written and read through its own pair of functions, which also carry a
        // size (4096 here), so the shared refusal helper does not fit and the loop below repeats
        // its checks.
        StoreFields(stored, "AnimatorController",
                    [&](Transfer& transfer)
                    {
                        ControllerConstant* slot = controller;
                        WriteControllerConstant(transfer, allocator, slot, 4096);
                    });
        PatchWord(stored, c.offset, c.count);
        for (ReadKind kind : kAllReadKinds)
        {
            SCOPED_TRACE(ReadKindName(kind));
            // A new allocator for each read, so that the block count checked at the end belongs to
            // this read alone.
            memory::ChainedAllocator readAllocator(4096);
            LogCapture capture;
            ControllerConstant* slot = nullptr;
            uint32_t size = 0;
            const DynamicArray<uint8_t>& bytes =
                kind == ReadKind::kSwapped || kind == ReadKind::kSafeReadSwapped ? stored.swapped : stored.bytes;
            ReadFields(stored.tree, bytes.data(), bytes.size(), kind, "AnimatorController",
                       [&](Transfer& transfer) { return ReadControllerConstant(transfer, readAllocator, slot, size); });
            EXPECT_EQ(slot, nullptr);
            // The size is stored ahead of the layer count, so it has already been read when the
            // damaged count stops the read.
            EXPECT_EQ(size, 4096u);
            EXPECT_EQ(CountContaining(std::string("(") + c.field + ":"), 1);
            // Only the reserved block: nothing was sized by the count.
            EXPECT_EQ(readAllocator.GetBlockCount(), 1u);
        }
    }
}

TEST(DamagedConstantTest, IndicesOutsideTheirArraysAreRefused)
{
    memory::ChainedAllocator allocator(4096);
    struct SkeletonCase
    {
        const char* label;
        std::function<void(Skeleton&)> damage;
        const char* field;
    };
    // Parent 1 on node 1 lies inside the array, so a plain range check would accept it. A parent
    // has to come before its child, which also rules out cycles.
    const SkeletonCase skeletonCases[] = {
        {"parent past the node", [](Skeleton& s) { s.m_Node[2].m_ParentId = 7; }, "m_ParentId"},
        {"node its own parent", [](Skeleton& s) { s.m_Node[1].m_ParentId = 1; }, "m_ParentId"},
        {"axes index", [](Skeleton& s) { s.m_Node[3].m_AxesId = 5; }, "m_AxesId"},
    };
    for (const SkeletonCase& c : skeletonCases)
    {
        SCOPED_TRACE(c.label);
        // Built anew for each case because the damage is written into the skeleton itself.
        Skeleton* skeleton = BuildChainSkeleton(5, allocator);
        c.damage(*skeleton);
        ExpectStoredAndRefused(*skeleton, "Avatar", "m_Skeleton", c.field);
    }

    struct AvatarCase
    {
        const char* label;
        std::function<void(AvatarConstant&)> damage;
        const char* field;
    };
    // Indices are tried past the end and below zero, also in the skeleton and hand nested inside
    // the human. The pose cases lower only the count, so the stored pose really has fewer nodes;
    // being one short is refused just like being empty. The human pose is reported with its path,
    // which tells it from the avatar's own poses.
    const AvatarCase avatarCases[] = {
        {"human bone index", [](AvatarConstant& a) { a.m_Human->m_HumanBoneIndex[3] = 40; }, "m_HumanBoneIndex"},
        {"finger bone index", [](AvatarConstant& a) { a.m_Human->m_LeftHand->m_HandBoneIndex[2] = 24; },
         "m_HandBoneIndex"},
        {"human to avatar map", [](AvatarConstant& a) { a.m_HumanSkeletonIndexArray[5] = 99; },
         "m_HumanSkeletonIndexArray"},
        {"reverse map", [](AvatarConstant& a) { a.m_HumanSkeletonReverseIndexArray[2] = -3; },
         "m_HumanSkeletonReverseIndexArray"},
        {"human skeleton parent", [](AvatarConstant& a) { a.m_Human->m_Skeleton->m_Node[4].m_ParentId = 20; },
         "m_ParentId"},
        // A pose shorter than its skeleton: the evaluation reads pose node i for skeleton node i.
        {"avatar pose without nodes", [](AvatarConstant& a) { a.m_AvatarSkeletonPose->m_X.m_Count = 0; },
         "m_AvatarSkeletonPose"},
        {"default pose one node short",
         [](AvatarConstant& a) { a.m_DefaultPose->m_X.m_Count = a.m_AvatarSkeleton->m_NodeCount - 1; },
         "m_DefaultPose"},
        {"human pose one node short",
         [](AvatarConstant& a) { a.m_Human->m_SkeletonPose->m_X.m_Count = a.m_Human->m_Skeleton->m_NodeCount - 1; },
         "m_Human.m_SkeletonPose"},
    };
    for (const AvatarCase& c : avatarCases)
    {
        SCOPED_TRACE(c.label);
        AvatarConstant* avatar = BuildHumanoidAvatar(allocator);
        c.damage(*avatar);
        ExpectStoredAndRefused(*avatar, "Avatar", "m_Avatar", c.field);
    }
    AvatarConstant* generic = BuildGenericAvatar(4, allocator);
    // Index 4 is the first one past a skeleton of 4 nodes, whose indices run from 0 to 3.
    generic->m_RootMotionBoneIndex = 4;
    ExpectStoredAndRefused(*generic, "Avatar", "m_Avatar", "m_RootMotionBoneIndex");

    struct ControllerCase
    {
        const char* label;
        std::function<void(ControllerConstant&)> damage;
        const char* field;
    };
    // The explicit reference return type matters here and in the next lambda: with a deduced type
    // the lambda would return a copy, and the damage would never reach the controller.
    auto machine = [](ControllerConstant& c) -> StateMachineConstant& { return *c.m_StateMachineArray[0]; };
    auto state = [machine](ControllerConstant& c, uint32_t i) -> StateConstant&
    { return *machine(c).m_StateConstantArray[i]; };
    // The controller has two layers and three states, so state 3 is the first one outside the
    // array. Setting child 0 of node 0 to 0 makes that node its own child: the index is within
    // range, but a walk down the tree would never end. The selector cases reach destinations
    // through both a state's transitions and a selector's own.
    const ControllerCase controllerCases[] = {
        {"layer state machine", [](ControllerConstant& c) { c.m_LayerArray[1]->m_StateMachineIndex = 1; },
         "m_StateMachineIndex"},
        {"default state", [machine](ControllerConstant& c) { machine(c).m_DefaultState = 3; }, "m_DefaultState"},
        // A million motion sets would make a million blend-tree workspaces for every animator.
        {"motion sets beyond the layers", [machine](ControllerConstant& c) { machine(c).m_MotionSetCount = 1000000; },
         "m_MotionSetCount"},
        {"state destination",
         [state](ControllerConstant& c) { state(c, 0).m_TransitionConstantArray[0]->m_DestinationState = 3; },
         "m_DestinationState"},
        {"selector destination",
         [state](ControllerConstant& c) { state(c, 2).m_TransitionConstantArray[0]->m_DestinationState = 30001; },
         "m_DestinationState"},
        {"selector transition",
         [machine](ControllerConstant& c)
         { machine(c).m_SelectorStateConstantArray[0]->m_TransitionConstantArray[0]->m_Destination = 8; },
         "m_Destination"},
        {"blend tree index", [state](ControllerConstant& c) { state(c, 1).m_BlendTreeConstantIndexArray[1] = 1; },
         "m_BlendTreeConstantIndexArray"},
        {"child index",
         [state](ControllerConstant& c)
         { state(c, 0).m_BlendTreeConstantArray[0]->m_NodeArray[0]->m_ChildIndices[1] = 3; },
         "m_ChildIndices"},
        {"child before its parent",
         [state](ControllerConstant& c)
         { state(c, 0).m_BlendTreeConstantArray[0]->m_NodeArray[0]->m_ChildIndices[0] = 0; },
         "m_ChildIndices"},
        {"2D child data",
         [state](ControllerConstant& c) {
             // Changes the array's length and leaves its values alone, so the refusal has to come
             // from a size check on the blend data.
             state(c, 1).m_BlendTreeConstantArray[0]->m_NodeArray[0]->m_Blend2dData->m_ChildPairVectorArray.m_Count = 8;
         },
         "m_Blend2dData"},
        {"neighbour index",
         [state](ControllerConstant& c)
         {
             // Neighbour lists hold indices too, several levels below the state, so the check has
             // to go down into each child's list.
             state(c, 1)
                 .m_BlendTreeConstantArray[0]
                 ->m_NodeArray[0]
                 ->m_Blend2dData->m_ChildNeighborListArray[0]
                 .m_NeighborArray[0] = 3;
         },
         "m_NeighborArray"},
        {"value index", [](ControllerConstant& c) { c.m_Values->m_ValueArray[1].m_Index = 2; }, "m_Index"},
    };
    for (const ControllerCase& c : controllerCases)
    {
        SCOPED_TRACE(c.label);
        ControllerConstant* controller = BuildController(allocator);
        c.damage(*controller);
        ExpectStoredAndRefused(*controller, "AnimatorController", "m_Controller", c.field);
    }

    Clip* streamed = BuildStreamedClip(allocator);
    // A block is a time, an entry count and then entries of five words, each starting with a curve
    // index. Word 7 is therefore the second entry's index (2 + 5). With two streamed curves only 0
    // and 1 are valid.
    streamed->m_StreamedClip.data[7] = 2;
    ExpectStoredAndRefused(*streamed, "AnimationClip", "m_Clip", "curveCount");
    Clip* manyCurves = BuildStreamedClip(allocator);
    // 0x40000000 × 4 bytes is 2^32, which wraps to 0 in 32 bits; a size computed that way would
    // look small enough to accept. The stored curve indices are still in range, so only the count
    // can give this away.
    manyCurves->m_StreamedClip.curveCount = 0x40000000u;
    ExpectStoredAndRefused(*manyCurves, "AnimationClip", "m_Clip", "curveCount");
    Clip* unfinished = BuildStreamedClip(allocator);
    // Drops the last word, which leaves the closing block with its time but without its entry
    // count.
    unfinished->m_StreamedClip.data.m_Count -= 1;
    ExpectStoredAndRefused(*unfinished, "AnimationClip", "m_Clip", "data");
    Clip* dense = BuildDenseClip(allocator);
    // The frame count goes up but no samples are added, so the array is too short: two curves over
    // four frames need eight values.
    dense->m_DenseClip.m_FrameCount = 4;
    ExpectStoredAndRefused(*dense, "AnimationClip", "m_Clip", "m_SampleArray");

    // A muscle clip whose slots name curves the clip lacks.
    ClipMuscleConstant* pastCurves = BuildWalkClip(allocator);
    // An index equal to the curve count is the smallest one past the end, so this catches a check
    // that is off by one.
    pastCurves->m_IndexArray[kBodyMuscleSlot + 40] = int32_t(GetClipCurveCount(*pastCurves));
    ExpectStoredAndRefused(*pastCurves, "AnimationClip", "m_MuscleClip", "m_IndexArray");
    ClipMuscleConstant* negative = BuildWalkClip(allocator);
    negative->m_IndexArray[3] = -7;
    ExpectStoredAndRefused(*negative, "AnimationClip", "m_MuscleClip", "m_IndexArray");
    // A missing clip is stored as an empty one, which then has none of the slots' curves.
    ClipMuscleConstant* noClip = BuildWalkClip(allocator);
    noClip->m_Clip.Set(nullptr);
    ExpectStoredAndRefused(*noClip, "AnimationClip", "m_MuscleClip", "m_IndexArray");
    // The walk clip itself comes back whole.
    ClipMuscleConstant* walk = BuildWalkClip(allocator);
    // The undamaged clip must pass every read kind; otherwise the refusals above could come from
    // the fixture instead of the damage.
    StoredConstant stored;
    StoreConstant(stored, allocator, "AnimationClip", "m_MuscleClip", *walk);
    for (ReadKind kind : kAllReadKinds)
    {
        SCOPED_TRACE(ReadKindName(kind));
        memory::ChainedAllocator readAllocator(4096);
        const ClipMuscleConstant* read =
            ReadStoredConstant<ClipMuscleConstant>(stored, kind, readAllocator, "AnimationClip", "m_MuscleClip");
        // Stops the test on null, since the following lines dereference the result.
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(read->m_LoopTime);
        // m_IndexArray is an array member and not a pointer, so sizeof covers all slots and the
        // whole table is compared.
        EXPECT_EQ(std::memcmp(read->m_IndexArray, walk->m_IndexArray, sizeof(walk->m_IndexArray)), 0);
        EXPECT_EQ(GetRootXStop(*read), GetRootXStop(*walk));
    }
}

TEST(DamagedConstantTest, StoredSizeIsReservedOnlyAsFarAsTheDataCouldNeed)
{
    memory::ChainedAllocator allocator(4096);
    ControllerConstant* controller = BuildController(allocator);
    // The stored size is only a hint for reserving memory: 0 reserves nothing, 600 is modest, and
    // 0xFFFFFFF0 is almost 4 GiB, far more than these few bytes could fill. All three reads must
    // succeed with the same content.
    for (uint32_t storedSize : {0u, 600u, 0xFFFFFFF0u})
    {
        SCOPED_TRACE(storedSize);
        StoredConstant stored;
        StoreFields(stored, "AnimatorController",
                    [&](Transfer& transfer)
                    {
                        ControllerConstant* slot = controller;
                        WriteControllerConstant(transfer, allocator, slot, storedSize);
                    });
        memory::ChainedAllocator readAllocator(4096);
        ControllerConstant* slot = nullptr;
        uint32_t size = 0;
        EXPECT_TRUE(ReadFields(
            stored.tree, stored.bytes.data(), stored.bytes.size(), ReadKind::kStreamed, "AnimatorController",
            [&](Transfer& transfer) { return ReadControllerConstant(transfer, readAllocator, slot, size); }));
        ASSERT_NE(slot, nullptr);
        // The size is handed back exactly as stored, even when the reservation was kept smaller.
        EXPECT_EQ(size, storedSize);
        EXPECT_EQ(slot->m_LayerArray.size(), 2u);
        // The first block is the reservation (a block of the block size when nothing was reserved).
        EXPECT_LE(readAllocator.GetBlockCount(), 40u);
        // Reaching the states through the state machine shows that the nested arrays were read
        // too, not just the top level.
        EXPECT_EQ(slot->m_StateMachineArray[0]->m_StateConstantArray.size(), 3u);
    }
}

TEST(DamagedConstantTest, TruncatedDataKeepsNoConstant)
{
    memory::ChainedAllocator allocator(4096);
    StoredConstant stored;
    StoreConstant(stored, allocator, "Avatar", "m_Avatar", *BuildHumanoidAvatar(allocator));
    // The cuts leave nothing at all, part of the first 32-bit value, half of the data, and
    // everything but the last byte.
    for (size_t cut : {size_t(0), size_t(3), stored.bytes.size() / 2, stored.bytes.size() - 1})
    {
        SCOPED_TRACE(cut);
        for (ReadKind kind : {ReadKind::kStreamed, ReadKind::kSwapped})
        {
            const DynamicArray<uint8_t>& bytes = kind == ReadKind::kSwapped ? stored.swapped : stored.bytes;
            memory::ChainedAllocator readAllocator(4096);
            LogCapture capture;
            AvatarConstant* read = nullptr;
            // The buffer keeps its full length and only the size passed in is cut, so the read
            // must stop at the given size. The return value is not used; the pointer set inside
            // the lambda shows the outcome.
            ReadFields(stored.tree, bytes.data(), cut, kind, "Avatar",
                       [&](Transfer& transfer)
                       {
                           read = ReadConstant<AvatarConstant>(transfer, readAllocator, "m_Avatar");
                           return read != nullptr;
                       });
            EXPECT_EQ(read, nullptr);
            // Any message will do here, because the field at which the data runs out depends on
            // the cut.
            EXPECT_FALSE(LogCapture::Messages().empty());
        }
    }
}
