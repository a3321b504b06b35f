/*
 * Records the local poses of a model's transform tree in two lists, one for the subtree under its
 * root bone and one for the whole model, and matches them to a live model again by position or by
 * name. Capture fills the lists and packs them into one byte block; SetData swaps the block and
 * drops the lists, so the next query parses it through Deserialize. An index in either list is a
 * place in the depth-first walk of CollectTransforms, which recording and matching share. The
 * registration function at the end also hands scene actors, actor bodies and model hosts their
 * callbacks into CharacterModel.
 */
#include "game/world/model/SkeletonData.h"

#include "game/world/effects/SceneFx.h"
#include "game/data/records/ActorInfo.h"
#include "game/world/model/CharacterModel.h"
#include "game/world/scene/ModelDesc.h"
#include "game/world/scene/ModelHost.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/SceneActor.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/IO/BinaryReader.h"
#include "platform/runtime/System/IO/BinaryWriter.h"
#include "platform/runtime/System/IO/MemoryStream.h"
#include "platform/runtime/System/String.h"

namespace
{
using NuvraEngine::Transform;
using NuvraEngine::Vector3;
using TransformList = System::Collections::Generic::List<Transform*>;

// The engine's own conversion is used because a destroyed object can still have a non-null
// pointer; both null and destroyed answer false.
bool Alive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

// The child of the model with the name, or null.
Transform* ChildNamed(NuvraEngine::GameObject* model, const char* name)
{
    if (!Alive(model))
        return nullptr;
    Transform* root = model->get_transform();
    // Looks at direct children only and the first match in sibling order wins, so a node of that
    // name deeper in the tree is not found.
    for (int32_t i = 0; i < root->get_childCount(); ++i)
    {
        Transform* child = root->GetChild(i);
        if (System::String::ToUtf8(child->get_name()) == name)
            return child;
    }
    return nullptr;
}

// Gives an empty list for a null or destroyed root, which lets callers pass FindRootBone's answer
// without testing it.
TransformList* Walk(Transform* root)
{
    auto* list = Runtime::New<TransformList>();
    SkeletonData::CollectTransforms(root, list);
    return list;
}

// A null name counts as an empty one, matching WritePose, which stores null as an empty string; a
// pose therefore compares the same before and after a round trip.
bool SameName(System::String* a, System::String* b)
{
    return System::String::Equals(a != nullptr ? a : System::String::GetEmpty(), b != nullptr ? b : System::String::GetEmpty());
}

// The field order here is the data format: name, position, rotation x y z w, scale, flag. ReadPose
// must be changed together with it, and blocks already stored would no longer parse.
void WritePose(System::IO::BinaryWriter* writer, const BonePose& pose)
{
    writer->Write(pose.name != nullptr ? pose.name : System::String::GetEmpty());
    for (float value : {pose.position.x, pose.position.y, pose.position.z, pose.rotation.x, pose.rotation.y, pose.rotation.z,
                        pose.rotation.w, pose.scale.x, pose.scale.y, pose.scale.z})
        writer->Write(value);
    writer->Write(pose.flag);
}

BonePose ReadPose(System::IO::BinaryReader* reader)
{
    BonePose pose{};
    pose.name = reader->ReadString();
    // Braced initialisers evaluate left to right, so the three reads take x, y and z in the order
    // written. Ordinary call arguments would not guarantee that order.
    pose.position = Vector3{reader->ReadSingle(), reader->ReadSingle(), reader->ReadSingle()};
    const float x = reader->ReadSingle();
    const float y = reader->ReadSingle();
    const float z = reader->ReadSingle();
    const float w = reader->ReadSingle();
    pose.rotation = NuvraEngine::Quaternion{x, y, z, w};
    pose.scale = Vector3{reader->ReadSingle(), reader->ReadSingle(), reader->ReadSingle()};
    pose.flag = reader->ReadInt32();
    return pose;
}

// The poses of one count-prefixed list; null when the count cannot fit in the bytes left.
SkeletonData::PoseArray* ReadPoses(System::IO::BinaryReader* reader, System::IO::MemoryStream* stream)
{
    const int32_t count = reader->ReadInt32();
    const int64_t left = stream->GetLength() - stream->GetPosition();
    // Tested before allocating, so a damaged count cannot ask for a huge array. The product is
    // taken in 64 bits: a count of 2,000,000,000 times even 2 bytes would overflow 32 bits and
    // could slip under the limit. The test is only a lower bound, since longer names can still run
    // out of bytes during the reads.
    if (count < 0 || static_cast<int64_t>(count) * SkeletonData::kPoseMinBytes > left)
        return nullptr;
    auto* poses = SkeletonData::PoseArray::New(count);
    for (int32_t i = 0; i < count; ++i)
        poses->At(i) = ReadPose(reader);
    return poses;
}

// Only logs the reason; the caller still has to return false and leave its lists empty.
void RefuseData(const char* why)
{
    NuvraEngine::Debug::LogError(System::String::NewUtf8((std::string("Skeleton data refused: ") + why).c_str()));
}
} // namespace

// Adds a parent before its children and siblings in child order: a root R with children A (holding
// A1) and B gives R, A, A1, B. Stored indices depend on this order, so changing it would break
// matching against data already recorded. The list is appended to, not cleared.
void SkeletonData::CollectTransforms(NuvraEngine::Transform* root, System::Collections::Generic::List<NuvraEngine::Transform*>* list)
{
    if (!Alive(root) || list == nullptr)
        return;
    list->Add(root);
    for (int32_t i = 0; i < root->get_childCount(); ++i)
        CollectTransforms(root->GetChild(i), list);
}

// One pose per walked transform, in walk order, with local values relative to each parent. A null
// root gives an array of length zero, not null.
SkeletonData::PoseArray* SkeletonData::CapturePoses(NuvraEngine::Transform* root)
{
    TransformList* walk = Walk(root);
    auto* poses = PoseArray::New(walk->GetCount());
    for (int32_t i = 0; i < walk->GetCount(); ++i)
    {
        Transform* transform = walk->Get(i);
        poses->At(i) = BonePose{transform->get_name(), transform->get_localPosition(), transform->get_localRotation(),
                                transform->get_localScale(), 1};
    }
    return poses;
}

// Null when no direct child of the model has the name. The pose and matching methods treat that as
// an empty tree, while ComputeBindPoses gives up.
NuvraEngine::Transform* SkeletonData::FindRootBone(NuvraEngine::GameObject* model)
{
    return ChildNamed(model, kRootBoneName);
}

// Fills two parallel arrays in walk order and returns the root bone. Without a root bone it
// returns null and leaves both output arguments as they were, so callers must test the result
// before using them.
NuvraEngine::Transform* SkeletonData::ComputeBindPoses(NuvraEngine::GameObject* model, TransformArray*& transforms,
                                                      MatrixArray*& matrices)
{
    Transform* rootBone = FindRootBone(model);
    if (rootBone == nullptr)
        return nullptr;
    Transform* meshNode = ChildNamed(model, kMeshNodeName);
    // A model without a separate mesh node is taken to have its mesh space at its own transform.
    if (meshNode == nullptr)
        meshNode = model->get_transform();
    const NuvraEngine::Matrix4x4 meshToWorld = meshNode->get_localToWorldMatrix();
    TransformList* walk = Walk(rootBone);
    transforms = TransformArray::New(walk->GetCount());
    matrices = MatrixArray::New(walk->GetCount());
    for (int32_t i = 0; i < walk->GetCount(); ++i)
    {
        transforms->At(i) = walk->Get(i);
        // Read right to left: mesh space to world, then world to the bone's space. With no
        // rotation or scale, a mesh at x = 1 and a bone at x = 3, the mesh's origin goes to world
        // 1 and then to -2 in the bone's space.
        matrices->At(i) = walk->Get(i)->get_worldToLocalMatrix() * meshToWorld;
    }
    return rootBone;
}

// Carries the box from one transform's local space into another's through world space and returns
// an axis-aligned box there. With either transform missing, the result is a zero box at the
// origin.
NuvraEngine::Bounds SkeletonData::TransformBounds(NuvraEngine::Bounds bounds, NuvraEngine::Transform* from,
                                                  NuvraEngine::Transform* to)
{
    // The box starts as a point at the target's origin and only grows, so the origin is part of
    // the result: corners from x = 2 to x = 3 give 0 to 3.
    NuvraEngine::Bounds result{Vector3{0, 0, 0}, Vector3{0, 0, 0}};
    if (!Alive(from) || !Alive(to))
        return result;
    const Vector3 lo = bounds.min();
    const Vector3 hi = bounds.max();
    for (int32_t corner = 0; corner < 8; ++corner)
    {
        // The three low bits of the counter choose low or high per axis, which covers all eight
        // corners: corner 5 is binary 101 and takes hi.x, lo.y, hi.z. All eight are needed because
        // a rotation can make any of them an extreme.
        const Vector3 point{(corner & 1) != 0 ? hi.x : lo.x, (corner & 2) != 0 ? hi.y : lo.y, (corner & 4) != 0 ? hi.z : lo.z};
        result.Encapsulate(to->InverseTransformPoint(from->TransformPoint(point)));
    }
    return result;
}

// Replaces both lists and the byte block from a live model; a missing model leaves the old record
// untouched.
void SkeletonData::Capture(NuvraEngine::GameObject* model)
{
    if (!Alive(model))
        return;
    nodes = CapturePoses(model->get_transform());
    bones = CapturePoses(FindRootBone(model));
    // The name maps hold indices into the old lists, so they are dropped and rebuilt at the next
    // lookup by name.
    boneIndex = nullptr;
    nodeIndex = nullptr;
    Serialize();
}

void SkeletonData::Serialize()
{
    auto* stream = Runtime::New<System::IO::MemoryStream>();
    auto* writer = Runtime::New<System::IO::BinaryWriter>(stream);
    // Bones first, then nodes; Deserialize reads them in this order and nothing in the bytes tells
    // the lists apart. A null list is written as a count of zero.
    for (PoseArray* poses : {bones, nodes})
    {
        const int32_t count = poses != nullptr ? poses->GetLength() : 0;
        writer->Write(count);
        for (int32_t i = 0; i < count; ++i)
            WritePose(writer, poses->At(i));
    }
    data = stream->ToArray();
}

// Keeps the array it is given and parses nothing yet. Clearing bones is what makes the next
// Deserialize read the new bytes; the maps go too because they index the old lists.
void SkeletonData::SetData(System::ArrayOf<uint8_t>* bytes)
{
    data = bytes;
    bones = nullptr;
    nodes = nullptr;
    boneIndex = nullptr;
    nodeIndex = nullptr;
}

// Every query calls this first, and non-null bones mean the parsing has been tried. Afterwards
// both lists are non-null whatever the outcome, which is why the callers use them without a null
// test.
bool SkeletonData::Deserialize()
{
    if (bones != nullptr)
        return true;
    // Empty lists are set before parsing, so refused data leaves a skeleton with no bones or
    // nodes. It is logged once and not parsed again until SetData clears the lists.
    bones = PoseArray::New(0);
    nodes = PoseArray::New(0);
    if (data == nullptr || data->GetLength() == 0)
        return true;
    auto* stream = Runtime::New<System::IO::MemoryStream>(data, false);
    auto* reader = Runtime::New<System::IO::BinaryReader>(stream);
    try
    {
        PoseArray* readBones = ReadPoses(reader, stream);
        // The nodes are read only after the bones succeed, since their start is known only from
        // where the bones end. One null test below then covers a refusal of either list.
        PoseArray* readNodes = readBones != nullptr ? ReadPoses(reader, stream) : nullptr;
        if (readNodes == nullptr)
        {
            RefuseData("a count beyond its bytes");
            return false;
        }
        // The two lists must use up the block exactly; bytes left over mean the data has another
        // layout, even if the counts looked plausible.
        if (stream->GetPosition() != stream->GetLength())
        {
            RefuseData("bytes after the nodes");
            return false;
        }
        // Assigned only once both lists are read and the end is checked, so a half-read skeleton
        // is never visible.
        bones = readBones;
        nodes = readNodes;
        return true;
    }
    catch (System::Exception*)
    {
        // Reached when a read throws, for instance when a long name uses up bytes that the
        // minimum-size test had counted for later poses.
        RefuseData("a pose cut short");
        return false;
    }
}

// Maps each name to its first index; a repeated name keeps the earlier one. Names A, B, A give A =
// 0 and B = 1, and index 2 cannot be reached by name.
SkeletonData::IndexMap* SkeletonData::BuildIndex(PoseArray* poses)
{
    auto* index = Runtime::New<IndexMap>();
    for (int32_t i = 0; i < poses->GetLength(); ++i)
    {
        System::String* name = poses->At(i).name != nullptr ? poses->At(i).name : System::String::GetEmpty();
        if (!index->ContainsKey(name))
            index->Add(name, i);
    }
    return index;
}

int32_t SkeletonData::IndexOfBone(System::String* name)
{
    // Must come before the map is built, because the map is made from the parsed list and then
    // kept.
    Deserialize();
    if (boneIndex == nullptr)
        boneIndex = BuildIndex(bones);
    int32_t index = -1;
    // A null name is answered before the map is asked. The result is -1 for null and unknown
    // names, and the first index for a repeated one.
    return name != nullptr && boneIndex->TryGetValue(name, index) ? index : -1;
}

int32_t SkeletonData::IndexOfNode(System::String* name)
{
    Deserialize();
    if (nodeIndex == nullptr)
        nodeIndex = BuildIndex(nodes);
    int32_t index = -1;
    return name != nullptr && nodeIndex->TryGetValue(name, index) ? index : -1;
}

System::String* SkeletonData::GetBoneName(int32_t index)
{
    Deserialize();
    // An index out of range and a bone without a name both answer the empty string, so the result
    // alone does not tell them apart.
    if (index < 0 || index >= bones->GetLength() || bones->At(index).name == nullptr)
        return System::String::GetEmpty();
    return bones->At(index).name;
}

System::String* SkeletonData::GetNodeName(int32_t index)
{
    Deserialize();
    if (index < 0 || index >= nodes->GetLength() || nodes->At(index).name == nullptr)
        return System::String::GetEmpty();
    return nodes->At(index).name;
}

BonePose SkeletonData::GetBonePose(int32_t index)
{
    Deserialize();
    // Out of range answers the identity pose, which is harmless if applied: no offset, no
    // rotation, scale one. Its flag is 0, where CapturePoses writes 1.
    if (index < 0 || index >= bones->GetLength())
        return BonePose{System::String::GetEmpty(), Vector3{0, 0, 0}, NuvraEngine::Quaternion{0, 0, 0, 1}, Vector3{1, 1, 1}, 0};
    return bones->At(index);
}

int32_t SkeletonData::GetBoneCount()
{
    Deserialize();
    return bones->GetLength();
}

int32_t SkeletonData::GetNodeCount()
{
    Deserialize();
    return nodes->GetLength();
}

// Returns the live transforms arranged so that slot i belongs to recorded pose i, or null when
// they cannot be paired one to one. The map is passed by reference so that one built here is kept
// in the caller's field for later lookups.
SkeletonData::TransformArray* SkeletonData::Ordered(NuvraEngine::Transform* root, PoseArray* poses, IndexMap*& index)
{
    TransformList* walk = Walk(root);
    if (walk->GetCount() != poses->GetLength())
        return nullptr;
    // Comparing position by position comes first: it needs no map, and it is the only way a
    // skeleton with repeated names can match.
    bool inOrder = true;
    for (int32_t i = 0; i < walk->GetCount() && inOrder; ++i)
        inOrder = SameName(walk->Get(i)->get_name(), poses->At(i).name);
    auto* ordered = TransformArray::New(walk->GetCount());
    if (inOrder)
    {
        for (int32_t i = 0; i < walk->GetCount(); ++i)
            ordered->At(i) = walk->Get(i);
        return ordered;
    }
    if (index == nullptr)
        index = BuildIndex(poses);
    // The same names in another sibling order are placed by name: recorded A, B, C and walked A,
    // C, B fill slots 0, 2, 1. An unrecorded name ends the attempt.
    for (int32_t i = 0; i < walk->GetCount(); ++i)
    {
        int32_t at = -1;
        if (!index->TryGetValue(walk->Get(i)->get_name(), at))
            return nullptr;
        ordered->At(at) = walk->Get(i);
    }
    // A repeated walked name leaves a recorded slot empty: no complete order.
    for (int32_t i = 0; i < ordered->GetLength(); ++i)
        if (ordered->At(i) == nullptr)
            return nullptr;
    return ordered;
}

SkeletonData::TransformArray* SkeletonData::GetOrderedBones(NuvraEngine::GameObject* model)
{
    Deserialize();
    if (!Alive(model))
        return nullptr;
    return Ordered(FindRootBone(model), bones, boneIndex);
}

SkeletonData::TransformArray* SkeletonData::GetOrderedNodes(NuvraEngine::GameObject* model)
{
    Deserialize();
    if (!Alive(model))
        return nullptr;
    return Ordered(model->get_transform(), nodes, nodeIndex);
}

// Picks the live bones for a list of recorded indices, in the order asked and with repeats
// allowed. Null means the skeletons do not match or an index is out of range.
SkeletonData::TransformArray* SkeletonData::GetBonesByIndex(NuvraEngine::GameObject* model, System::ArrayOf<int32_t>* indices)
{
    Deserialize();
    if (!Alive(model) || indices == nullptr)
        return nullptr;
    TransformList* walk = Walk(FindRootBone(model));
    if (walk->GetCount() != bones->GetLength())
        return nullptr;
    // All indices are checked up front, because both ways of picking below use them directly on
    // lists of this length.
    for (int32_t i = 0; i < indices->GetLength(); ++i)
        if (indices->At(i) < 0 || indices->At(i) >= bones->GetLength())
            return nullptr;
    auto* result = TransformArray::New(indices->GetLength());
    bool matches = true;
    // First tries the walk as it stands and compares only the names asked for, so a difference
    // elsewhere in the skeleton does not matter here.
    for (int32_t i = 0; i < indices->GetLength() && matches; ++i)
    {
        Transform* bone = walk->Get(indices->At(i));
        matches = SameName(bone->get_name(), bones->At(indices->At(i)).name);
        result->At(i) = bone;
    }
    if (matches)
        return result;
    // An asked name was not at its recorded place, so the whole skeleton is matched by name. This
    // is stricter: every bone must now find its slot, not just those asked for.
    TransformArray* ordered = Ordered(FindRootBone(model), bones, boneIndex);
    if (ordered == nullptr)
        return nullptr;
    // Starts again from slot zero, overwriting what the first attempt left, including the bone
    // that did not match.
    for (int32_t i = 0; i < indices->GetLength(); ++i)
    {
        Transform* bone = ordered->At(indices->At(i));
        if (!SameName(bone->get_name(), bones->At(indices->At(i)).name))
            return nullptr;
        result->At(i) = bone;
    }
    return result;
}

// Pairs transforms and poses purely by position, so the array should be in recorded order, as
// GetOrderedBones gives it. The shorter of the two sets the limit, and a missing transform is
// skipped without shifting the rest.
void SkeletonData::ApplyBonePoses(TransformArray* transforms)
{
    Deserialize();
    if (transforms == nullptr)
        return;
    for (int32_t i = 0; i < transforms->GetLength() && i < bones->GetLength(); ++i)
    {
        Transform* transform = transforms->At(i);
        if (!Alive(transform))
            continue;
        const BonePose& pose = bones->At(i);
        // The values are all local, so neither the order of these three calls nor that of parents
        // and children changes the final pose.
        transform->set_localScale(pose.scale);
        transform->set_localRotation(pose.rotation);
        transform->set_localPosition(pose.position);
    }
}

void BonePose::RegisterClass(Runtime::ClassBuilder<BonePose>& builder)
{
    builder.Field("name", &BonePose::name);
    builder.Field("position", &BonePose::position);
    builder.Field("rotation", &BonePose::rotation);
    builder.Field("scale", &BonePose::scale);
    builder.Field("flag", &BonePose::flag);
}

void SkeletonData::RegisterClass(Runtime::ClassBuilder<SkeletonData>& builder)
{
    builder.Field("boneIndex", &SkeletonData::boneIndex);
    builder.Field("nodeIndex", &SkeletonData::nodeIndex);
    builder.Field("bones", &SkeletonData::bones);
    builder.Field("nodes", &SkeletonData::nodes);
    builder.Field("data", &SkeletonData::data);
}

// Runs its body once; later calls return at once, so classes are not registered twice and
// callbacks installed later are not replaced.
void RegisterWorldModelClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<BonePose>(game, "", "BonePose");
    Runtime::RegisterClass<SkeletonData, NuvraEngine::ScriptableObject>(game, "", "SkeletonData");
    RegisterSceneFxClasses();
    RegisterCharacterModelClasses();
    // The scene actors reach their bodies' character models.
    SceneActor::CharacterModelAccess access{};
    // Searches the body's object and its children, unlike the body callbacks below, which look
    // only at the object itself. A destroyed component is turned into a plain null, so the
    // receiver can use a pointer test.
    access.find = [](ActorBody* body) -> CharacterModel* {
        CharacterModel* character = body->get_CachedGameObject()->GetComponentInChildren<CharacterModel>();
        return NuvraEngine::Object::op_Implicit(character) ? character : nullptr;
    };
    access.isReady = [](CharacterModel* character) { return character->IsReady(); };
    access.playState = [](CharacterModel* character, int32_t kind) { character->PlayAnimatorState(kind); };
    access.setEffectLevel = [](CharacterModel* character, uint8_t level) { character->SetEffectLevel(level); };
    SceneActor::SetCharacterModelAccess(&access);
    // Every actor body carries its character model and loads it with the body.
    ActorBody::ModelParts parts{};
    // Reuses a component already on the object, so attaching twice does not leave two models on
    // one body.
    parts.attach = [](NuvraEngine::GameObject* object) -> CachedBehaviour* {
        CharacterModel* character = object->GetComponent<CharacterModel>();
        return NuvraEngine::Object::op_Implicit(character) ? character : object->AddComponent<CharacterModel>();
    };
    parts.find = [](NuvraEngine::GameObject* object) -> CachedBehaviour* {
        CharacterModel* character = object->GetComponent<CharacterModel>();
        return NuvraEngine::Object::op_Implicit(character) ? character : nullptr;
    };
    // The last two flags become Load's battleMode and activeAfter. A behaviour of another type
    // gives null instead of a routine, so the receiver must be ready for that.
    parts.load = [](CachedBehaviour* model, NuvraEngine::Transform* parent, ActorInfo* info, int32_t loadArg, bool frozen,
                    bool visible) -> System::Collections::IEnumerator* {
        auto* character = Runtime::As<CharacterModel>(model);
        return character != nullptr ? character->Load(parent, info, loadArg, frozen, visible) : nullptr;
    };
    parts.release = [](CachedBehaviour* model) {
        if (auto* character = Runtime::As<CharacterModel>(model))
            character->Release();
    };
    parts.rendererObject = [](CachedBehaviour* model) -> NuvraEngine::GameObject* {
        auto* character = Runtime::As<CharacterModel>(model);
        NuvraEngine::GameObject* loaded = character != nullptr ? character->GetModel() : nullptr;
        if (!NuvraEngine::Object::op_Implicit(loaded))
            return nullptr;
        // Looks the renderer up in the loaded model at each call, so the answer follows a model
        // that has been swapped or released; null without a model or a renderer.
        auto* renderer = loaded->GetComponentInChildren<NuvraEngine::Renderer>();
        return NuvraEngine::Object::op_Implicit(renderer) ? renderer->get_gameObject() : nullptr;
    };
    parts.moveSpeedParam = [](CachedBehaviour* model, float speed) {
        if (auto* character = Runtime::As<CharacterModel>(model))
            character->SetMoveSpeedParam(speed);
    };
    parts.idle = [](CachedBehaviour* model) {
        if (auto* character = Runtime::As<CharacterModel>(model))
            character->ReturnToIdle(false);
    };
    ActorBody::SetModelParts(&parts);
    // The pooled scene objects load their descriptions as character models.
    static const ModelHost::Loading s_HostLoading{
        [](ModelHost* host, bool, int32_t mode) -> System::Collections::IEnumerator* {
            NuvraEngine::GameObject* object = host->get_CachedGameObject();
            CharacterModel* character = object->GetComponent<CharacterModel>();
            if (!NuvraEngine::Object::op_Implicit(character))
                character = object->AddComponent<CharacterModel>();
            const ModelDesc* description = host->GetDescription();
            // A host has no actor info of its own, so a fresh one is filled with just the model
            // id, name and layer from its description; the other fields keep their defaults.
            auto* info = Runtime::New<ActorInfo>();
            info->ModelId = description->modelId;
            info->Name = description->name;
            info->Layer = description->layer;
            // The mode goes in as loadArg. Hosts load outside battle mode and ask for the object
            // to be active afterwards; the callback's own bool is not used.
            return character->Load(host->get_CachedTransform(), info, mode, false, true);
        },
        [](ModelHost* host) -> NuvraEngine::GameObject* {
            CharacterModel* character = host->get_CachedGameObject()->GetComponent<CharacterModel>();
            return NuvraEngine::Object::op_Implicit(character) ? character->GetModel() : nullptr;
        }};
    ModelHost::SetLoading(&s_HostLoading);
}
