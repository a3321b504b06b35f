/*
 * Builds small animation assets with hand-picked numbers: skeletons, poses, humans, avatars, a
 * controller and clips. The builders allocate from the caller's allocator, link records with Set
 * and free nothing, so a result lives as long as that memory. Larger builders are put together
 * from smaller ones: an avatar takes its skeleton, pose and human from here, a controller its
 * state machine, blend trees and parameters. Nodes, states and parameters are known by the CRC32
 * of their path or name, and a reference works because both sides hash the same text.
 */
#include "tools/animation/AnimationFixtures.h"

#include "engine/core/Utilities/HashCRC32.h"
#include "engine/modules/animation/runtime/SkeletonPoseOperations.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace animationfixtures
{

using namespace quorvin;

// Hashes the bytes up to the terminator, without it, so equal text gives an equal ID whether it
// comes from a literal or a joined string. The path must not be null.
uint32_t PathID(const char* path)
{
    return ComputeCRC32(path, std::strlen(path));
}

// Makes one unbranched chain: node i hangs under node i − 1, and node 0 gets parent −1. The root's
// name is left out of the paths, so nodes 1 to 3 are "n1", "n1/n2" and "n1/n2/n3".
Skeleton* BuildChainSkeleton(uint32_t nodes, Allocator& allocator)
{
    Skeleton* skeleton = CreateSkeleton(nodes, nodes, allocator);
    std::string path;
    for (uint32_t i = 0; i < nodes; ++i)
    {
        skeleton->m_Node[i].m_ParentId = int32_t(i) - 1;
        skeleton->m_Node[i].m_AxesId = int32_t(i);
        if (i != 0)
            path += (i == 1 ? "" : "/") + ("n" + std::to_string(i));
        skeleton->m_ID[i] = PathID(path.c_str());
        // Lengths grow along the chain, 1.0, 1.1, 1.2 and so on, so the axes of two nodes can be
        // told apart.
        skeleton->m_AxesArray[i].m_Length = 1.0f + 0.1f * float(i);
    }
    return skeleton;
}

// Looks only at the node count, so it fits any skeleton; the human and the humanoid avatar use it
// too. Every node gets a different translation and rotation.
SkeletonPose* BuildChainPose(const Skeleton& skeleton, Allocator& allocator)
{
    SkeletonPose* pose = CreateSkeletonPose(&skeleton, allocator);
    for (uint32_t i = 0; i < skeleton.m_NodeCount; ++i)
    {
        // Half the turn about y: the quaternion rotates by twice this, so node 0 turns by 0.1
        // radians and node 3 by 0.4. Sine and cosine of one angle keep it at unit length.
        const float angle = 0.05f * float(i + 1);
        pose->m_X[i].t = float4(0.0f, 1.0f, 0.1f * float(i), 0.0f);
        pose->m_X[i].q = float4(0.0f, std::sin(angle), 0.0f, std::cos(angle));
    }
    return pose;
}

namespace
{
// The parent of each human bone, by bone index, with −1 for bone 0, the root. Each entry is
// smaller than its own index, so parents come before their children and a walk upwards ends. Bone
// 18 climbs through 16, 14, 12, 8 and 7 to 0.
constexpr int32_t kHumanParents[kHumanBoneCount] = {
    -1, 0, 0, 1, 2, 3, 4, 0, 7, 8, 9, 8, 8, 11, 12, 13, 14, 15, 16, 5, 6, 10, 10, 10,
};

// Walks up from the bone and puts each ancestor's name in front. Bone 3 becomes the names of bones
// 0, 1 and 3 joined by slashes; unlike in the chain skeleton, the root's own name is part of the
// path.
std::string HumanPath(uint32_t bone)
{
    std::string path = GetHumanBoneName(bone);
    for (int32_t parent = kHumanParents[bone]; parent != -1; parent = kHumanParents[parent])
        path = std::string(GetHumanBoneName(uint32_t(parent))) + "/" + path;
    return path;
}
} // namespace

// Node index, axes index and human bone index are one and the same number here; the identity bone
// map in BuildHuman depends on it.
Skeleton* BuildHumanSkeleton(Allocator& allocator)
{
    Skeleton* skeleton = CreateSkeleton(kHumanBoneCount, kHumanBoneCount, allocator);
    for (uint32_t i = 0; i < kHumanBoneCount; ++i)
    {
        skeleton->m_Node[i] = Node{kHumanParents[i], int32_t(i)};
        skeleton->m_ID[i] = PathID(HumanPath(i).c_str());
        skeleton->m_AxesArray[i].m_Limit.m_Min = float4(-0.5f, -0.5f, -0.5f, 0.0f);
        skeleton->m_AxesArray[i].m_Limit.m_Max = float4(0.5f, 0.5f, 0.5f, 0.0f);
    }
    return skeleton;
}

// Fills one example of each kind of part: a left hand, a handle and two colliders. What is not set
// here, the right hand for one, stays as the new record has it.
Human* BuildHuman(Allocator& allocator)
{
    Human* human = memory::New<Human>(allocator);
    Skeleton* skeleton = BuildHumanSkeleton(allocator);
    human->m_Skeleton.Set(skeleton);
    human->m_SkeletonPose.Set(BuildChainPose(*skeleton, allocator));
    for (uint32_t i = 0; i < kHumanBoneCount; ++i)
        human->m_HumanBoneIndex[i] = int32_t(i);
    Hand* left = memory::New<Hand>(allocator);
    // Bone 17 ends the chain 8, 11, 13, 15, 17 in kHumanParents. Only the first three entries are
    // set.
    for (uint32_t i = 0; i < 3; ++i)
        left->m_HandBoneIndex[i] = 17;
    human->m_LeftHand.Set(left);
    human->m_HasLeftHand = true;
    Handle* handles = memory::NewArray<Handle>(allocator, 1);
    // Bone 18 ends the chain on the other side. BuildHumanoidAvatarSkeleton hangs its extra "Prop"
    // node on the same bone.
    handles[0].m_ParentHumanIndex = 18;
    handles[0].m_ID = 7;
    human->m_Handles.Set(handles, 1);
    Collider* colliders = memory::NewArray<Collider>(allocator, 2);
    colliders[1].m_MaxLimitY = 0.25f;
    human->m_ColliderArray.Set(colliders, 2);
    // Bone 0 uses the first collider and bone 10 the second; the values are indexes into the
    // two-element array above.
    human->m_ColliderIndex[0] = 0;
    human->m_ColliderIndex[10] = 1;
    human->m_Scale = 1.25f;
    human->m_FeetSpacing = 0.125f;
    human->m_HasTDoF = true;
    return human;
}

// Node 0 is an added root, so human bone i sits at node i + 1, and one node that is no human bone
// follows at the end. It is created with no axes, unlike the human's own skeleton.
Skeleton* BuildHumanoidAvatarSkeleton(Allocator& allocator)
{
    const uint32_t nodes = kHumanBoneCount + 2;
    Skeleton* skeleton = CreateSkeleton(nodes, 0, allocator);
    skeleton->m_Node[0].m_ParentId = -1;
    skeleton->m_ID[0] = PathID("");
    for (uint32_t i = 0; i < kHumanBoneCount; ++i)
    {
        // The parent shifts by one along with the bone: −1 of the human root becomes 0, the added
        // root, and bone 3, whose parent is bone 1, points at node 2.
        skeleton->m_Node[i + 1].m_ParentId = kHumanParents[i] + 1;
        skeleton->m_ID[i + 1] = PathID(HumanPath(i).c_str());
    }
    // 18 + 1 is the node of human bone 18, and the path hashed below continues that bone's path.
    skeleton->m_Node[nodes - 1].m_ParentId = 18 + 1;
    skeleton->m_ID[nodes - 1] = PathID((HumanPath(18) + "/Prop").c_str());
    return skeleton;
}

// The avatar's skeleton and the human's are separate and numbered differently, but both hash
// HumanPath, so the same bone has the same ID in each. There is no root motion skeleton, hence the
// null and the index −1.
AvatarConstant* BuildHumanoidAvatar(Allocator& allocator)
{
    Skeleton* skeleton = BuildHumanoidAvatarSkeleton(allocator);
    SkeletonPose* pose = BuildChainPose(*skeleton, allocator);
    SkeletonPose* defaults = CreateSkeletonPose(skeleton, allocator);
    AvatarConstant* avatar =
        CreateAvatarConstant(skeleton, pose, defaults, BuildHuman(allocator), nullptr, -1, xform(), allocator);
    uint32_t* names = memory::NewArray<uint32_t>(allocator, skeleton->m_NodeCount);
    // These are not hashes of names. The XOR keeps distinct IDs distinct and makes each one differ
    // from its path ID, so the two arrays cannot be mistaken for one another.
    for (uint32_t i = 0; i < skeleton->m_NodeCount; ++i)
        names[i] = skeleton->m_ID[i] ^ 0x5a5a5a5au;
    avatar->m_SkeletonNameIDArray.Set(names, skeleton->m_NodeCount);
    return avatar;
}

namespace
{
// Local translations per human bone: a body standing along +y, facing +z, +x to its right,
// knees and elbows a little bent.
const float4 kIKBoneOffsets[kHumanBoneCount] = {
    {0, 1, 0, 0},          {-0.1f, -0.05f, 0, 0},    {0.1f, -0.05f, 0, 0},     {0, -0.45f, 0.03f, 0},
    {0, -0.45f, 0.03f, 0}, {0, -0.45f, -0.03f, 0},   {0, -0.45f, -0.03f, 0},   {0, 0.1f, 0, 0},
    {0, 0.2f, 0, 0},       {0, 0.25f, 0, 0},         {0, 0.1f, 0, 0},          {-0.05f, 0.2f, 0, 0},
    {0.05f, 0.2f, 0, 0},   {-0.1f, 0, 0, 0},         {0.1f, 0, 0, 0},          {-0.3f, 0, -0.04f, 0},
    {0.3f, 0, -0.04f, 0},  {-0.3f, 0, 0.04f, 0},     {0.3f, 0, 0.04f, 0},      {0, -0.05f, 0.15f, 0},
    {0, -0.05f, 0.15f, 0}, {-0.03f, 0.05f, 0.08f, 0}, {0.03f, 0.05f, 0.08f, 0}, {0, -0.02f, 0.05f, 0},
};
// The child each bone points at (its axes' X runs along that child's offset), −1 for the ends.
const int32_t kIKMainChild[kHumanBoneCount] = {7, 3, 4, 5, 6, 19, 20, 8, 9, 10, -1, 13,
                                               14, 15, 16, 17, 18, -1, -1, -1, -1, -1, -1, -1};

// Gives the direction a bone points in, not normalised, since ArcFromX does that. Bone 3 has main
// child 5 and so points along that bone's offset, (0, −0.45, −0.03).
float4 IKBoneDirection(uint32_t bone)
{
    const int32_t child = kIKMainChild[bone];
    if (child >= 0)
        return kIKBoneOffsets[child];
    // The two hands end their chains, so they go on in the direction of their own offset from the
    // parent: (−0.3, 0, 0.04) for bone 17.
    if (bone == 17 || bone == 18)
        return kIKBoneOffsets[bone];
    // Of the remaining ends, bone 10 points up and bones 19 to 23 point forward.
    return bone == 10 ? float4(0, 1, 0, 0) : float4(0, 0, 1, 0);
}

// The shortest rotation taking +x onto `direction` (a half turn about y for −x).
float4 ArcFromX(const float4& direction)
{
    // The direction must not be zero, as its length is divided by below.
    const float length = std::sqrt(Dot(direction, direction));
    const float4 d = direction * (1.0f / length);
    // Close to −x the cross product and 1 + d.x both vanish, and normalising them would give no
    // usable rotation. Any half turn about an axis across x will do there.
    if (d.x < -0.999f)
        return {0.0f, 1.0f, 0.0f, 0.0f};
    const float4 x{1.0f, 0.0f, 0.0f, 0.0f};
    const float4 c = Cross3(x, d);
    // The cross product holds the axis times the sine and d.x is the cosine, so adding 1 to w and
    // normalising yields the half-angle quaternion without trigonometry. For +y the cross product
    // is (0, 0, 1) and w is 1, which gives (0, 0, 0.707, 0.707), a quarter turn about z.
    return Normalize({c.x, c.y, c.z, 1.0f + d.x});
}

// Lays the bones out behind an added root, bone b at node b + 1, and gives each bone an axes entry
// at its node's index. BuildIKHumanPose and the bone map in BuildIKHuman use the same shift.
Skeleton* BuildIKHumanSkeleton(Allocator& allocator)
{
    const uint32_t nodes = kHumanBoneCount + 1;
    Skeleton* skeleton = CreateSkeleton(nodes, nodes, allocator);
    skeleton->m_ID[0] = PathID("");
    for (uint32_t b = 0; b < kHumanBoneCount; ++b)
    {
        const uint32_t node = b + 1;
        skeleton->m_Node[node] = Node{kHumanParents[b] + 1, int32_t(node)};
        skeleton->m_ID[node] = PathID(HumanPath(b).c_str());
        Axes& axes = skeleton->m_AxesArray[node];
        axes.m_Type = 1;
        axes.m_Limit.m_Min = float4(-1.0f, -1.0f, -1.0f, 0.0f);
        axes.m_Limit.m_Max = float4(1.0f, 1.0f, 1.0f, 0.0f);
        // A set length, not one measured from the offsets: 0.2 for bones 5 and 6, the parents of
        // 19 and 20, and 0.4 for the others.
        axes.m_Length = (b == 5 || b == 6) ? 0.2f : 0.4f;
        // The frame's X axis runs along the bone; zero DoF is the reference rotation.
        axes.m_PostQ = ArcFromX(IKBoneDirection(b));
        axes.m_PreQ = axes.m_PostQ;
    }
    return skeleton;
}

// Writes translations only; the rest stays as CreateSkeletonPose leaves it. The skeleton needs at
// least kHumanBoneCount + 1 nodes, since the index b + 1 is not checked.
SkeletonPose* BuildIKHumanPose(const Skeleton& skeleton, Allocator& allocator)
{
    SkeletonPose* pose = CreateSkeletonPose(&skeleton, allocator);
    for (uint32_t b = 0; b < kHumanBoneCount; ++b)
        pose->m_X[b + 1].t = kIKBoneOffsets[b];
    return pose;
}
} // namespace

Human* BuildIKHuman(Allocator& allocator)
{
    Human* human = memory::New<Human>(allocator);
    Skeleton* skeleton = BuildIKHumanSkeleton(allocator);
    human->m_Skeleton.Set(skeleton);
    human->m_SkeletonPose.Set(BuildIKHumanPose(*skeleton, allocator));
    // Shifted by one because node 0 is the added root, where BuildHuman maps each bone to the same
    // index.
    for (uint32_t b = 0; b < kHumanBoneCount; ++b)
        human->m_HumanBoneIndex[b] = int32_t(b + 1);
    human->m_HasTDoF = true;
    return human;
}

// The human and the avatar each get their own copy of one layout, so a node index means the same
// bone in both although no memory is shared. The default pose has the same translations as the
// avatar's pose.
AvatarConstant* BuildIKHumanoidAvatar(Allocator& allocator)
{
    Human* human = BuildIKHuman(allocator);
    Skeleton* skeleton = BuildIKHumanSkeleton(allocator);
    SkeletonPose* pose = BuildIKHumanPose(*skeleton, allocator);
    SkeletonPose* defaults = BuildIKHumanPose(*skeleton, allocator);
    return CreateAvatarConstant(skeleton, pose, defaults, human, nullptr, -1, xform(), allocator);
}

// An avatar without a human. Its root motion skeleton repeats the first two nodes of the main
// chain, so their IDs agree with those of the main skeleton.
AvatarConstant* BuildGenericAvatar(uint32_t nodes, Allocator& allocator)
{
    Skeleton* skeleton = BuildChainSkeleton(nodes, allocator);
    SkeletonPose* pose = BuildChainPose(*skeleton, allocator);
    // Five nodes give a root motion chain of 2, a single node gives 1. In that second case node 1
    // does not exist, so the root motion index passed below is −1.
    Skeleton* rootMotion = BuildChainSkeleton(nodes < 2 ? nodes : 2, allocator);
    xform bone;
    bone.t = float4(0.0f, 0.5f, 0.0f, 0.0f);
    AvatarConstant* avatar = CreateAvatarConstant(skeleton, pose, CreateSkeletonPose(skeleton, allocator), nullptr,
                                                  rootMotion, nodes > 1 ? 1 : -1, bone, allocator);
    // Attached after the avatar is made, and sized by the root motion skeleton rather than the
    // main one.
    avatar->m_RootMotionSkeletonPose.Set(CreateSkeletonPose(rootMotion, allocator));
    return avatar;
}

ValueArrayConstant* BuildParameterConstant(Allocator& allocator)
{
    struct Parameter
    {
        const char* name;
        uint32_t type;
        uint32_t index;
    };
    // The index counts within a kind of value, not over the whole list: the floats take 0 and 1,
    // the bool and the trigger share one run with 0 and 1, and the int starts again at 0.
    // BuildController sets its defaults by these indexes.
    const Parameter parameters[] = {{"Speed", kFloatType, 0},
                                    {"Direction", kFloatType, 1},
                                    {"Jump", kBoolType, 0},
                                    {"Hit", kTriggerType, 1},
                                    {"Mode", kIntType, 0}};
    ValueArrayConstant* constant = CreateValueArrayConstant(kNoneType, 5, allocator);
    for (uint32_t i = 0; i < 5; ++i)
    {
        ValueConstant& entry = constant->m_ValueArray[i];
        entry.m_ID = PathID(parameters[i].name);
        entry.m_TypeID = 100 + i;
        entry.m_Type = parameters[i].type;
        entry.m_Index = parameters[i].index;
    }
    return constant;
}

namespace
{
// Points the array at `count` new records, each allocated on its own and left at its defaults for
// the caller to fill. What the array pointed at before is replaced, not extended.
template <class T>
void SetRecords(BlobArray<OffsetPtr<T>>& array, uint32_t count, Allocator& allocator)
{
    OffsetPtr<T>* pointers = memory::NewArray<OffsetPtr<T>>(allocator, count);
    for (uint32_t i = 0; i < count; ++i)
        pointers[i].Set(memory::New<T>(allocator));
    array.Set(pointers, count);
}

// Copies the values into the allocator's memory, so the braces at the call need not outlive it. T
// is deduced from both the array and the list, which is why callers write 1u or 0.0f: a plain 1
// for an unsigned array would not compile.
template <class T>
void SetValues(BlobArray<T>& array, std::initializer_list<T> values, Allocator& allocator)
{
    T* elements = memory::NewArray<T>(allocator, uint32_t(values.size()));
    uint32_t i = 0;
    for (const T& value : values)
        elements[i++] = value;
    array.Set(elements, uint32_t(values.size()));
}

// Leaves the list with exactly this one condition, replacing what it held. The event is a
// parameter's name, hashed as in BuildParameterConstant, and that equal hash is what links the
// two.
ConditionConstant* AddCondition(BlobArray<OffsetPtr<ConditionConstant>>& conditions, uint32_t mode, const char* event,
                                float threshold, Allocator& allocator)
{
    SetRecords(conditions, 1, allocator);
    ConditionConstant* condition = conditions[0].Get();
    condition->m_ConditionMode = mode;
    condition->m_EventID = PathID(event);
    condition->m_EventThreshold = threshold;
    return condition;
}

// Turns a node into a leaf that plays one clip. It still gets a blank record for each of the three
// kinds of blend data. The node is returned so that a caller can set more on it in the same
// statement.
BlendTreeNodeConstant* Leaf(BlendTreeNodeConstant* node, uint32_t clip, float duration, Allocator& allocator)
{
    node->m_ClipID = clip;
    node->m_Duration = duration;
    node->m_Blend1dData.Set(memory::New<Blend1dDataConstant>(allocator));
    node->m_Blend2dData.Set(memory::New<Blend2dDataConstant>(allocator));
    node->m_BlendDirectData.Set(memory::New<BlendDirectDataConstant>(allocator));
    return node;
}

// The root blends clips 0 and 1 by "Speed". Child indices are positions in the node array, and the
// thresholds follow the same order: clip 0 stands at 0 and clip 1 at 2.5, so a speed of 1.25 lies
// halfway between them.
BlendTreeConstant* Build1DTree(Allocator& allocator)
{
    BlendTreeConstant* tree = memory::New<BlendTreeConstant>(allocator);
    SetRecords(tree->m_NodeArray, 3, allocator);
    BlendTreeNodeConstant* root = tree->m_NodeArray[0].Get();
    root->m_BlendType = kSimple1D;
    root->m_BlendEventID = PathID("Speed");
    SetValues(root->m_ChildIndices, {1u, 2u}, allocator);
    root->m_Blend1dData.Set(memory::New<Blend1dDataConstant>(allocator));
    SetValues(root->m_Blend1dData->m_ChildThresholdArray, {0.0f, 2.5f}, allocator);
    Leaf(tree->m_NodeArray[1].Get(), 0, 1.0f, allocator);
    Leaf(tree->m_NodeArray[2].Get(), 1, 0.5f, allocator)->m_Mirror = true;
    return tree;
}

// The root places three clips on a plane, "Speed" along x and "Direction" along y. The position,
// magnitude and neighbour arrays are all in the order of the child indices.
BlendTreeConstant* Build2DTree(Allocator& allocator)
{
    BlendTreeConstant* tree = memory::New<BlendTreeConstant>(allocator);
    SetRecords(tree->m_NodeArray, 4, allocator);
    BlendTreeNodeConstant* root = tree->m_NodeArray[0].Get();
    root->m_BlendType = kFreeformDirectional2D;
    root->m_BlendEventID = PathID("Speed");
    root->m_BlendEventYID = PathID("Direction");
    SetValues(root->m_ChildIndices, {1u, 2u, 3u}, allocator);
    Blend2dDataConstant* data = memory::New<Blend2dDataConstant>(allocator);
    root->m_Blend2dData.Set(data);
    SetValues(data->m_ChildPositionArray, {Vector2fElement{0, 0}, Vector2fElement{1, 0}, Vector2fElement{0, 1}},
              allocator);
    // The lengths of the positions above, 0, 1 and 1; they have to change along with the
    // positions.
    SetValues(data->m_ChildMagnitudeArray, {0.0f, 1.0f, 1.0f}, allocator);
    Vector2fElement* pairs = memory::NewArray<Vector2fElement>(allocator, 9);
    float* inverse = memory::NewArray<float>(allocator, 9);
    for (uint32_t i = 0; i < 9; ++i)
    {
        // A 3 × 3 table with an entry for each ordered pair of children. The numbers are a pattern
        // that differs from entry to entry, not worked out from the positions: entry 5 gets the
        // vector (1, 0) and the inverse 5.5.
        pairs[i] = Vector2fElement{float(i % 3) - 1.0f, float(i / 3) - 1.0f};
        inverse[i] = 0.5f + float(i);
    }
    data->m_ChildPairVectorArray.Set(pairs, 9);
    data->m_ChildPairAvgMagInvArray.Set(inverse, 9);
    MotionNeighborList* neighbours = memory::NewArray<MotionNeighborList>(allocator, 3);
    // The lists differ in length and are not symmetric: child 2 names child 1, but child 1 names
    // only child 0.
    SetValues(neighbours[0].m_NeighborArray, {1u, 2u}, allocator);
    SetValues(neighbours[1].m_NeighborArray, {0u}, allocator);
    SetValues(neighbours[2].m_NeighborArray, {0u, 1u}, allocator);
    data->m_ChildNeighborListArray.Set(neighbours, 3);
    // Nodes 1 to 3 play clips 2 to 4, following on from clips 0 and 1 of the 1D tree; the Jump
    // state takes clip 5.
    for (uint32_t i = 1; i < 4; ++i)
        Leaf(tree->m_NodeArray[i].Get(), i + 1, 1.0f, allocator);
    return tree;
}

// States are referred to by index: 0 Idle, 1 Move, 2 Jump. Idle goes to Move when "Speed" is above
// 0.1, "Hit" leads to Jump from any state, and Jump leaves through the selector, which goes back
// to Idle when "Mode" equals 2.
void BuildStateMachine(StateMachineConstant& machine, Allocator& allocator)
{
    SetRecords(machine.m_StateConstantArray, 3, allocator);
    const char* names[] = {"Idle", "Move", "Jump"};
    for (uint32_t i = 0; i < 3; ++i)
    {
        StateConstant* state = machine.m_StateConstantArray[i].Get();
        state->m_NameID = PathID(names[i]);
        state->m_PathID = PathID((std::string("Base Layer.") + names[i]).c_str());
        // Flipping the lowest bit gives an ID that differs from the path ID, so the two fields
        // cannot be confused.
        state->m_FullPathID = state->m_PathID ^ 1u;
        state->m_Speed = 1.0f + 0.5f * float(i);
        state->m_Loop = i != 2;
    }
    StateConstant* idle = machine.m_StateConstantArray[0].Get();
    SetRecords(idle->m_TransitionConstantArray, 1, allocator);
    TransitionConstant* toMove = idle->m_TransitionConstantArray[0].Get();
    toMove->m_DestinationState = 1;
    toMove->m_TransitionDuration = 0.25f;
    toMove->m_HasExitTime = true;
    toMove->m_InterruptionSource = 3;
    AddCondition(toMove->m_ConditionConstantArray, kConditionModeGreater, "Speed", 0.1f, allocator);
    // One entry per motion set, each an index into the state's tree array: set 0 uses tree 0, and
    // −1 means that Idle has no tree in set 1.
    SetValues(idle->m_BlendTreeConstantIndexArray, {0, -1}, allocator);
    SetRecords(idle->m_BlendTreeConstantArray, 1, allocator);
    idle->m_BlendTreeConstantArray[0].Set(Build1DTree(allocator));

    StateConstant* move = machine.m_StateConstantArray[1].Get();
    // Both motion sets share the one tree.
    SetValues(move->m_BlendTreeConstantIndexArray, {0, 0}, allocator);
    SetRecords(move->m_BlendTreeConstantArray, 1, allocator);
    move->m_BlendTreeConstantArray[0].Set(Build2DTree(allocator));
    move->m_SpeedParamID = PathID("Speed");

    StateConstant* jump = machine.m_StateConstantArray[2].Get();
    SetValues(jump->m_BlendTreeConstantIndexArray, {0, 0}, allocator);
    SetRecords(jump->m_BlendTreeConstantArray, 1, allocator);
    BlendTreeConstant* single = jump->m_BlendTreeConstantArray[0].Get();
    SetRecords(single->m_NodeArray, 1, allocator);
    Leaf(single->m_NodeArray[0].Get(), 5, 0.0f, allocator);
    SetRecords(jump->m_TransitionConstantArray, 1, allocator);
    // Not a state index like the other destinations: this value leads to the selector state made
    // below.
    jump->m_TransitionConstantArray[0]->m_DestinationState = kSelectorStateEncoding;
    jump->m_TransitionConstantArray[0]->m_HasFixedDuration = true;

    SetRecords(machine.m_AnyStateTransitionConstantArray, 1, allocator);
    TransitionConstant* any = machine.m_AnyStateTransitionConstantArray[0].Get();
    any->m_DestinationState = 2;
    any->m_CanTransitionToSelf = true;
    AddCondition(any->m_ConditionConstantArray, kConditionModeIf, "Hit", 0.0f, allocator);

    SetRecords(machine.m_SelectorStateConstantArray, 1, allocator);
    SelectorStateConstant* selector = machine.m_SelectorStateConstantArray[0].Get();
    selector->m_FullPathID = PathID("Base Layer.Exit");
    SetRecords(selector->m_TransitionConstantArray, 1, allocator);
    selector->m_TransitionConstantArray[0]->m_Destination = 0;
    AddCondition(selector->m_TransitionConstantArray[0]->m_ConditionConstantArray, kConditionModeEquals, "Mode", 2.0f,
                 allocator);
    machine.m_DefaultState = 0;
    // Has to equal the length of every state's tree index array above. The synced layer in
    // BuildController uses set 1, the last one.
    machine.m_MotionSetCount = 2;
}
} // namespace

// Two layers run over a single state machine. The second takes its motions from set 1, where Move
// and Jump have a tree and Idle has none, and is added on top at half weight.
ControllerConstant* BuildController(Allocator& allocator)
{
    ControllerConstant* controller = memory::New<ControllerConstant>(allocator);
    SetRecords(controller->m_StateMachineArray, 1, allocator);
    BuildStateMachine(*controller->m_StateMachineArray[0], allocator);
    SetRecords(controller->m_LayerArray, 2, allocator);
    LayerConstant* base = controller->m_LayerArray[0].Get();
    base->m_BodyMask = HumanPoseMask{0xFFFFFFFFu, 0xFFFFFFFFu, 3u};
    base->m_DefaultWeight = 1.0f;
    base->m_SkeletonMask.Set(memory::New<SkeletonMask>(allocator));
    LayerConstant* synced = controller->m_LayerArray[1].Get();
    synced->m_StateMachineMotionSetIndex = 1;
    synced->m_LayerBlendingMode = kLayerBlendingAdditive;
    synced->m_DefaultWeight = 0.5f;
    synced->m_IKPass = false;
    synced->m_SyncedLayerAffectsTiming = true;
    synced->m_Binding = 1;
    SkeletonMask* mask = memory::New<SkeletonMask>(allocator);
    SetValues(mask->m_Data,
              {SkeletonMaskElement{PathID("Hips/Spine"), 1.0f}, SkeletonMaskElement{PathID("Hips"), 0.5f}}, allocator);
    synced->m_SkeletonMask.Set(mask);

    controller->m_Values.Set(BuildParameterConstant(allocator));
    // Created from the parameter list, which therefore has to be set on the controller first.
    ValueArray* defaults = CreateValueArray(controller->m_Values.Get(), allocator);
    // The indexes are those of BuildParameterConstant: float 0 is "Speed", bool 1 is "Hit", int 0
    // is "Mode". Speed thus starts at 0.5, above the 0.1 that Idle waits for, and Mode at 3, which
    // does not meet the selector's condition of 2.
    defaults->m_FloatValues[0] = 0.5f;
    defaults->m_BoolValues[1] = true;
    defaults->m_IntValues[0] = 3;
    controller->m_DefaultValues.Set(defaults);
    return controller;
}

namespace
{
// Takes the bits of the float, not its converted value, so 1.0 becomes 0x3F800000. memcpy does
// this without breaking the aliasing rules.
uint32_t FloatWord(float value)
{
    uint32_t word;
    std::memcpy(&word, &value, 4);
    return word;
}
} // namespace

Clip* BuildDenseClip(Allocator& allocator)
{
    Clip* clip = memory::New<Clip>(allocator);
    DenseClip& dense = clip->m_DenseClip;
    dense.m_FrameCount = 3;
    dense.m_CurveCount = 2;
    dense.m_SampleRate = 30.0f;
    dense.m_BeginTime = 0.0f;
    // Stored frame by frame, with the curves side by side: curve 0 runs 0, 1, 2 and curve 1 runs
    // 10, 20, 30, one step every 1/30 second.
    SetValues(dense.m_SampleArray, {0.0f, 10.0f, 1.0f, 20.0f, 2.0f, 30.0f}, allocator);
    return clip;
}

// Uses all three kinds of storage in one clip: two streamed curves, one dense and one constant.
Clip* BuildStreamedClip(Allocator& allocator)
{
    Clip* clip = memory::New<Clip>(allocator);
    // Blocks: (time, n, then n × (curve, a, b, c, d)).
    const float inf = __builtin_inff();
    // At time 0 curve 0 starts at 0 with slope 1 and curve 1 holds 5. At 0.5 curve 1 jumps to 7.
    // At 1.0 curve 0 goes on from 1, where its first piece ended, with slope 2. The block at
    // infinity has no keys and closes the stream.
    const uint32_t words[] = {
        FloatWord(0.0f),
        2,
        0,
        FloatWord(0),
        FloatWord(0),
        FloatWord(1),
        FloatWord(0),
        1,
        FloatWord(0),
        FloatWord(0),
        FloatWord(0),
        FloatWord(5),
        FloatWord(0.5f),
        1,
        1,
        FloatWord(0),
        FloatWord(0),
        FloatWord(0),
        FloatWord(7),
        FloatWord(1.0f),
        1,
        0,
        FloatWord(0),
        FloatWord(0),
        FloatWord(2),
        FloatWord(1),
        FloatWord(inf),
        0,
    };
    uint32_t* data = memory::NewArray<uint32_t>(allocator, sizeof(words) / 4);
    std::memcpy(data, words, sizeof(words));
    clip->m_StreamedClip.data.Set(data, sizeof(words) / 4);
    clip->m_StreamedClip.curveCount = 2;
    DenseClip& dense = clip->m_DenseClip;
    dense.m_FrameCount = 2;
    dense.m_CurveCount = 1;
    dense.m_SampleRate = 10.0f;
    SetValues(dense.m_SampleArray, {3.0f, 4.0f}, allocator);
    SetValues(clip->m_ConstantClip.data, {42.0f}, allocator);
    // The binding has one entry per curve over all storages: 2 + 1 + 1 = 4.
    clip->m_Binding.Set(CreateValueArrayConstant(kFloatType, 4, allocator));
    return clip;
}

// Weaves curves given one by one into a single dense clip. The frame count comes from the first
// curve, so every other curve needs at least as many frames, and none may be empty because its
// first and last values are read. An empty list gives a clip with no frames that stops at 0.
ClipMuscleConstant* BuildMuscleClip(const std::vector<MuscleCurve>& curves, float sampleRate, Allocator& allocator)
{
    ClipMuscleConstant* constant = memory::New<ClipMuscleConstant>(allocator);
    Clip* clip = memory::New<Clip>(allocator);
    const uint32_t count = uint32_t(curves.size());
    const uint32_t frames = count != 0 ? uint32_t(curves[0].frames.size()) : 0;
    DenseClip& dense = clip->m_DenseClip;
    dense.m_FrameCount = int32_t(frames);
    dense.m_CurveCount = count;
    dense.m_SampleRate = sampleRate;
    float* samples = memory::NewArray<float>(allocator, uint64_t(frames) * count);
    ValueDelta* deltas = memory::NewArray<ValueDelta>(allocator, count);
    for (uint32_t k = 0; k < count; ++k)
    {
        for (uint32_t f = 0; f < frames; ++f)
            samples[f * count + k] = curves[k].frames[f];
        // Maps the muscle slot to the curve's column in the samples. If two curves name the same
        // slot, the later one wins.
        constant->m_IndexArray[curves[k].slot] = int32_t(k);
        deltas[k].m_Start = curves[k].frames.front();
        deltas[k].m_Stop = curves[k].frames.back();
    }
    dense.m_SampleArray.Set(samples, frames * count);
    constant->m_ValueArrayDelta.Set(deltas, count);
    constant->m_Clip.Set(clip);
    constant->m_StartTime = 0.0f;
    // n frames span n − 1 steps, so 61 frames at 30 per second stop at 2.0 seconds.
    constant->m_StopTime = frames > 1 ? float(frames - 1) / sampleRate : 0.0f;
    return constant;
}

// Two seconds of walking. The root moves 1.5 units per second along z and bobs once a second,
// while the two goals and the two muscles swing in a two-second cycle, so those are back at their
// starting values when the clip loops.
ClipMuscleConstant* BuildWalkClip(Allocator& allocator)
{
    const uint32_t frames = 61;
    std::vector<MuscleCurve> curves;
    auto curve = [&](uint32_t slot, auto&& value)
    {
        MuscleCurve c{slot, {}};
        // Frame times are f / 30, which has to agree with the sample rate given to BuildMuscleClip
        // below.
        for (uint32_t f = 0; f < frames; ++f)
            c.frames.push_back(value(float(f) / 30.0f));
        curves.push_back(std::move(c));
    };
    const float pi = 3.14159265f;
    curve(kRootTSlot + 0, [](float) { return 0.0f; });
    curve(kRootTSlot + 1, [pi](float t) { return 1.0f + 0.05f * std::sin(2.0f * pi * t); });
    curve(kRootTSlot + 2, [](float t) { return 1.5f * t; });
    // Slots 3 to 6 after the root's translation hold its rotation, here y and w. The angle is half
    // the turn: after two seconds it is π/4, so the root has turned by 90 degrees about y.
    curve(kRootTSlot + 4, [pi](float t) { return std::sin(pi / 8.0f * t); });
    curve(kRootTSlot + 6, [pi](float t) { return std::cos(pi / 8.0f * t); });
    for (uint32_t g = 0; g < 2; ++g)
    {
        const float side = g == 0 ? -0.1f : 0.1f;
        // Half a cycle apart, so one goal swings forward while the other swings back. Each goal
        // takes 7 slots, three for the position and four for the rotation.
        const float phase = g == 0 ? 0.0f : pi;
        curve(kGoalSlot + 7 * g + 0, [side](float) { return side; });
        curve(kGoalSlot + 7 * g + 1, [pi, phase](float t) { return -0.9f + 0.05f * std::sin(2.0f * pi * t + phase); });
        curve(kGoalSlot + 7 * g + 2, [pi, phase](float t) { return 0.3f * std::sin(pi * t + phase); });
        curve(kGoalSlot + 7 * g + 6, [](float) { return 1.0f; });
    }
    curve(kBodyMuscleSlot + 18, [pi](float t) { return 0.4f * std::sin(pi * t); });
    curve(kBodyMuscleSlot + 26, [pi](float t) { return -0.4f * std::sin(pi * t); });
    ClipMuscleConstant* constant = BuildMuscleClip(curves, 30.0f, allocator);
    constant->m_LoopTime = true;
    return constant;
}

// Gives a, b, c, d of a·t³ + b·t² + c·t + d, with t in seconds since k0. k1 must be later than k0,
// as the gap is divided by. Keys (0, 0) and (2, 4) with flat slopes give −1, 3, 0, 0, and at t = 2
// that is −8 + 12 = 4.
void HermiteCoefficients(const HermiteKey& k0, const HermiteKey& k1, float out[4])
{
    const float dt = k1.time - k0.time;
    const float slope = (k1.value - k0.value) / dt;
    out[0] = (k0.outSlope + k1.inSlope - 2.0f * slope) / (dt * dt);
    out[1] = (3.0f * slope - 2.0f * k0.outSlope - k1.inSlope) / dt;
    out[2] = k0.outSlope;
    out[3] = k0.value;
}

// Writes the block format of BuildStreamedClip from keys. Each curve's keys must be in order of
// time, since a key's cubic runs to the next one in its list.
Clip* BuildStreamedHermiteClip(const std::vector<std::vector<HermiteKey>>& curves, Allocator& allocator)
{
    // Blocks at every distinct key time, in order; each names the curves that have a key there.
    std::vector<float> times;
    for (const auto& keys : curves)
        for (const HermiteKey& key : keys)
            times.push_back(key.time);
    std::sort(times.begin(), times.end());
    // unique drops only neighbouring duplicates, hence the sort before it. Times are compared
    // exactly, here and in the search below, so keys share a block only when their times are equal
    // to the last bit.
    times.erase(std::unique(times.begin(), times.end()), times.end());
    std::vector<uint32_t> words;
    for (float time : times)
    {
        // The count follows the time word and is filled in as keys are found. An index is kept
        // because a pointer would dangle when the vector grows.
        const size_t countAt = words.size() + 1;
        words.push_back(FloatWord(time));
        words.push_back(0);
        for (uint32_t c = 0; c < curves.size(); ++c)
        {
            const auto& keys = curves[c];
            for (size_t k = 0; k < keys.size(); ++k)
            {
                if (keys[k].time != time)
                    continue;
                // The last key of a curve has no next one to run to, so it keeps this constant
                // cubic and holds its value.
                float coefficients[4] = {0.0f, 0.0f, 0.0f, keys[k].value};
                if (k + 1 < keys.size())
                    HermiteCoefficients(keys[k], keys[k + 1], coefficients);
                words.push_back(c);
                for (float value : coefficients)
                    words.push_back(FloatWord(value));
                ++words[countAt];
            }
        }
    }
    // The closing block at infinity, with no keys, so that a finite time never runs past the last
    // block.
    words.push_back(FloatWord(__builtin_inff()));
    words.push_back(0);
    Clip* clip = memory::New<Clip>(allocator);
    uint32_t* data = memory::NewArray<uint32_t>(allocator, words.size());
    std::memcpy(data, words.data(), words.size() * 4);
    clip->m_StreamedClip.data.Set(data, uint32_t(words.size()));
    clip->m_StreamedClip.curveCount = uint32_t(curves.size());
    return clip;
}

} // namespace animationfixtures
