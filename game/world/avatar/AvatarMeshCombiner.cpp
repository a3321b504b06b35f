/*
 * Joins up to four skinned part meshes into one mesh with a single submesh and one common list of
 * bones. Combine works in two passes: the first checks each part and adds up the sizes, the second
 * copies the vertices, renumbers the bones through a BoneMap and moves the uvs into the part's
 * atlas rectangle. The recipe's atlas size and the parts' rectangles must be set before, as
 * ApplyLayout does, because the uv scaling divides by that size. The target mesh is written only
 * after both passes, so an early null return leaves it as it was.
 */
#include "game/world/avatar/AvatarMeshCombiner.h"

#include "game/world/avatar/AtlasMergeRenderer.h"
#include "game/world/avatar/AvatarShaderWarmUp.h"
#include "game/world/avatar/AvatarPartMgr.h"

#include "engine/scripting/api/core/Debug.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <vector>

namespace
{
using NuvraEngine::BoneWeight;
using NuvraEngine::Bounds;
using NuvraEngine::Vector2;
using NuvraEngine::Vector3;

// Rectangles by slot, in atlas pixels. Together they fill the 512 by 512 square: slot 0 is the
// right column from x 268, and slots 3, 2 and 1 stack up the left one, 194 + 157.5 + 160.5 = 512.
constexpr NuvraEngine::Rect kLayouts[1][AvatarRecipe::kPartCount] = {
    {{268, 0, 244, 512}, {0, 351.5f, 268, 160.5f}, {0, 194, 268, 157.5f}, {0, 0, 268, 194}},
};

// A null array counts as empty, so callers can compare lengths without a null test.
template <class T>
int32_t LengthOf(System::ArrayOf<T>* array)
{
    return array != nullptr ? array->GetLength() : 0;
}

// A box grown from the zero box at the origin.
void Grow(Bounds& box, const Bounds& with)
{
    // Because the box starts at the origin, the result contains the origin too: a part reaching
    // from y 1 to y 2 gives a box from 0 to 2.
    box.Encapsulate(with);
}

// Checks beforehand what Combine's second pass indexes without tests: one weight per vertex, bone
// ids within BoneMap's range, and bone indices that exist in the part.
bool PartFits(const CombinedPart& part, System::ArrayOf<BoneWeight>* weights, System::ArrayOf<NuvraEngine::Matrix4x4>* poses)
{
    const int32_t vertices = part.Mesh->get_vertexCount();
    if (LengthOf(weights) != vertices)
        return false;
    const int32_t ids = LengthOf(part.BoneIds);
    for (int32_t i = 0; i < ids; ++i)
        if (part.BoneIds->At(i) < 0 || part.BoneIds->At(i) >= BoneMap::kMaxBones)
            return false;
    // An index is used on both the bone ids and the bind poses, so the shorter array sets the
    // limit: with 30 ids and 28 poses, 0 to 27 pass.
    const int32_t limit = std::min(ids, LengthOf(poses));
    for (int32_t v = 0; v < vertices; ++v)
    {
        const BoneWeight& w = weights->At(v);
        // All four indices are tested even where their weight is 0, because Combine remaps all
        // four regardless of weight.
        for (int32_t index : {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3})
            if (index < 0 || index >= limit)
                return false;
    }
    return true;
}
} // namespace

void AvatarRecipe::Set(uint8_t layout, int32_t width, int32_t height)
{
    Layout = layout;
    AtlasWidth = width;
    AtlasHeight = height;
}

NuvraEngine::Rect AvatarRecipe::LayoutRect(uint8_t layout, int32_t slot)
{
    // There is one layout, so any layout number gives its rectangles; a slot out of range gives
    // those of slot 0.
    return kLayouts[layout < 1 ? layout : 0][slot >= 0 && slot < kPartCount ? slot : 0];
}

void AvatarRecipe::ApplyLayout()
{
    // Comes first because the loop reads Layout. The rectangles are stored in the part objects
    // themselves, so recipes that share a part also share its rectangle.
    Set(0, kLayoutSize, kLayoutSize);
    for (int32_t slot = 0; slot < kPartCount; ++slot)
        if (AvatarMeshPart* part = GetPart(slot))
            part->AtlasRect = LayoutRect(Layout, slot);
}

AvatarMeshPart* AvatarRecipe::GetPart(int32_t slot) const
{
    switch (slot)
    {
    case 0: return Part0;
    case 1: return Part1;
    case 2: return Part2;
    case 3: return Part3;
    default: return nullptr;
    }
}

void AvatarRecipe::SetPart(int32_t slot, AvatarMeshPart* part)
{
    switch (slot)
    {
    case 0: Part0 = part; break;
    case 1: Part1 = part; break;
    case 2: Part2 = part; break;
    case 3: Part3 = part; break;
    default: break;
    }
}

BoneMap::BoneMap()
{
    // Indexed by bone id and holding the bone's position plus one, so the zero of a fresh array
    // means that the bone is not in the map.
    Slot = System::ArrayOf<uint8_t>::New(kMaxBones);
    Ids = Runtime::New<System::Collections::Generic::List<int32_t>>();
}

int32_t BoneMap::Find(int32_t boneId) const
{
    if (boneId < 0 || boneId >= kMaxBones || Slot->At(boneId) == 0)
        return -1;
    return Slot->At(boneId) - 1;
}

// Tests neither the range nor duplicates, so Find has to come first. Adding ids 7 and then 3
// stores 1 at Slot 7 and 2 at Slot 3, and returns 0 and 1.
int32_t BoneMap::Add(int32_t boneId)
{
    Ids->Add(boneId);
    Slot->At(boneId) = static_cast<uint8_t>(Ids->GetCount());
    return Ids->GetCount() - 1;
}

int32_t BoneMap::GetCount() const
{
    return Ids->GetCount();
}

// The position in the array is the bone index that the combined vertices use, so the order must be
// kept.
System::ArrayOf<int32_t>* BoneMap::ToArray() const
{
    auto* ids = System::ArrayOf<int32_t>::New(Ids->GetCount());
    for (int32_t i = 0; i < Ids->GetCount(); ++i)
        ids->At(i) = Ids->Get(i);
    return ids;
}

CombinedMesh* AvatarMeshCombiner::Combine(AvatarRecipe* recipe, NuvraEngine::Mesh* target, bool fixedBounds)
{
    if (recipe == nullptr || !NuvraEngine::Object::op_Implicit(target))
        return nullptr;
    // The slots, and the parts that fit.
    CombinedPart parts[AvatarRecipe::kPartCount];
    // Managed arrays in locals only (the collector scans the stack, not native memory).
    System::ArrayOf<BoneWeight>* weights[AvatarRecipe::kPartCount] = {};
    System::ArrayOf<NuvraEngine::Matrix4x4>* poses[AvatarRecipe::kPartCount] = {};
    const float width = static_cast<float>(recipe->AtlasWidth);
    const float height = static_cast<float>(recipe->AtlasHeight);
    Bounds meshBox{};
    Bounds partBox{};
    // Summed in 64 bits so that the limit test below sees the true total before it is narrowed.
    int64_t totalVertices = 0;
    int32_t totalIndices = 0;
    System::ArrayOf<int32_t>* triangles[AvatarRecipe::kPartCount] = {};
    for (int32_t k = 0; k < AvatarRecipe::kPartCount; ++k)
    {
        AvatarMeshPart* part = recipe->GetPart(k);
        if (part == nullptr || !NuvraEngine::Object::op_Implicit(part->Mesh))
            continue;
        const NuvraEngine::Rect& r = part->AtlasRect;
        CombinedPart slot;
        slot.Mesh = part->Mesh;
        slot.Bounds = part->Bounds;
        // The order is x scale, x offset, y scale, y offset, as fractions of the atlas. For slot 0
        // of the layout the x values are 244 / 512 = 0.4766 and 268 / 512 = 0.5234, so u from 0 to
        // 1 becomes 0.5234 to 1.
        slot.UvTransform[0] = r.width / width;
        slot.UvTransform[1] = r.x / width;
        slot.UvTransform[2] = r.height / height;
        slot.UvTransform[3] = r.y / height;
        slot.BoneIds = part->BoneIds;
        weights[k] = slot.Mesh->get_boneWeights();
        poses[k] = slot.Mesh->get_bindposes();
        // A part that does not fit is logged and left out while the others are still combined. Its
        // entry in parts keeps no mesh, which is what the second pass tests.
        if (!PartFits(slot, weights[k], poses[k]))
        {
            NuvraEngine::Debug::LogError(System::String::NewUtf8(kBadPartError));
            continue;
        }
        parts[k] = slot;
        // Only submesh 0 of a part is taken.
        triangles[k] = slot.Mesh->GetIndices(0);
        totalVertices += slot.Mesh->get_vertexCount();
        totalIndices += triangles[k]->GetLength();
        // Two boxes are grown side by side: the meshes' own bounds go to the target mesh, the
        // parts' stored bounds to the result.
        Grow(meshBox, slot.Mesh->get_bounds());
        Grow(partBox, slot.Bounds);
    }
    if (totalVertices > kMaxVertices)
    {
        NuvraEngine::Debug::LogError(System::String::NewUtf8(kTooManyVerticesError));
        return nullptr;
    }
    // With no usable part the totals are 0, and the result is an empty mesh rather than null.
    const int32_t vertexTotal = static_cast<int32_t>(totalVertices);
    auto* vertices = System::ArrayOf<Vector3>::New(vertexTotal);
    auto* normals = System::ArrayOf<Vector3>::New(vertexTotal);
    auto* boneWeights = System::ArrayOf<BoneWeight>::New(vertexTotal);
    auto* uvs = System::ArrayOf<Vector2>::New(vertexTotal);
    auto* indices = System::ArrayOf<int32_t>::New(totalIndices);
    // One map serves all parts, so a bone used by several of them gets a single entry.
    auto* map = Runtime::New<BoneMap>();
    std::vector<NuvraEngine::Matrix4x4> bindPoses;
    bindPoses.reserve(BoneMap::kMaxBones);

    int32_t vertexBase = 0;
    int32_t indexBase = 0;
    for (int32_t k = 0; k < AvatarRecipe::kPartCount; ++k)
    {
        const CombinedPart& part = parts[k];
        if (part.Mesh == nullptr)
            continue;
        const int32_t count = part.Mesh->get_vertexCount();
        // Turns a part's bone index into the combined one by way of the bone id. If part 0 brings
        // id 7 in as bone 0, an index of part 1 that also means id 7 becomes 0 and adds no pose.
        // The first part's bind pose is the one kept, so parts sharing a bone are taken to agree
        // on it.
        const auto remap = [&](int32_t index) {
            const int32_t id = part.BoneIds->At(index);
            const int32_t found = map->Find(id);
            if (found >= 0)
                return found;
            // Each new id adds exactly one pose and one map entry, which keeps the pose list and
            // the id list in step.
            bindPoses.push_back(poses[k]->At(index));
            return map->Add(id);
        };
        for (int32_t v = 0; v < count; ++v)
        {
            BoneWeight w = weights[k]->At(v);
            w.boneIndex0 = remap(w.boneIndex0);
            w.boneIndex1 = remap(w.boneIndex1);
            w.boneIndex2 = remap(w.boneIndex2);
            w.boneIndex3 = remap(w.boneIndex3);
            boneWeights->At(vertexBase + v) = w;
        }
        System::ArrayOf<Vector3>* partVertices = part.Mesh->get_vertices();
        System::ArrayOf<Vector3>* partNormals = part.Mesh->get_normals();
        System::ArrayOf<Vector2>* partUvs = part.Mesh->get_uv();
        for (int32_t v = 0; v < count; ++v)
        {
            vertices->At(vertexBase + v) = partVertices->At(v);
            // Vertices beyond the end of a short or missing normal array keep the zero vector; the
            // uvs below work the same way and stay at (0, 0).
            if (v < LengthOf(partNormals))
                normals->At(vertexBase + v) = partNormals->At(v);
            if (v < LengthOf(partUvs))
            {
                // Uvs from 0 to 1 land inside the part's rectangle. Values outside reach into
                // neighbouring rectangles, so a part's texture cannot repeat.
                const Vector2 uv = partUvs->At(v);
                uvs->At(vertexBase + v) =
                    Vector2{part.UvTransform[1] + part.UvTransform[0] * uv.x, part.UvTransform[3] + part.UvTransform[2] * uv.y};
            }
        }
        System::ArrayOf<int32_t>* partIndices = triangles[k];
        // Part indices count from the part's own first vertex: after a first part of 300 vertices,
        // index 0 of the next becomes 300. For this reason vertexBase moves on only after this
        // loop.
        for (int32_t i = 0; i < partIndices->GetLength(); ++i)
            indices->At(indexBase + i) = partIndices->At(i) + vertexBase;
        indexBase += partIndices->GetLength();
        vertexBase += count;
    }

    // Cleared first so that old triangles never point past the new vertices. The vertices then go
    // in before the other arrays, which have to match their count.
    target->Clear(false);
    target->set_vertices(vertices);
    target->set_boneWeights(boneWeights);
    auto* poseArray = System::ArrayOf<NuvraEngine::Matrix4x4>::New(static_cast<int32_t>(bindPoses.size()));
    for (size_t b = 0; b < bindPoses.size(); ++b)
        poseArray->At(static_cast<int32_t>(b)) = bindPoses[b];
    target->set_bindposes(poseArray);
    target->set_normals(normals);
    target->set_uv(uvs);
    target->set_subMeshCount(1);
    target->SetTriangles(indices, 0);
    // Set last, so that the box stands whatever the setters before it did to the bounds.
    target->set_bounds(meshBox);

    auto* result = Runtime::New<CombinedMesh>();
    result->Mesh = target;
    result->BoneIds = map->ToArray();
    // The fixed box is centred on the origin and ignores the parts. It changes only the result's
    // bounds; the target mesh keeps the box grown from the meshes.
    result->Bounds = fixedBounds ? Bounds{{0, 0, 0}, {kFixedHalfSize, kFixedHalfSize, kFixedHalfSize}} : partBox;
    return result;
}

void AvatarMeshPart::RegisterClass(Runtime::ClassBuilder<AvatarMeshPart>& builder)
{
    builder.Field("Mesh", &AvatarMeshPart::Mesh);
    builder.Field("Bounds", &AvatarMeshPart::Bounds);
    builder.Field("BoneIds", &AvatarMeshPart::BoneIds);
    builder.Field("AtlasRect", &AvatarMeshPart::AtlasRect);
    builder.Field("Texture", &AvatarMeshPart::Texture);
}

void AvatarRecipe::RegisterClass(Runtime::ClassBuilder<AvatarRecipe>& builder)
{
    builder.Field("Layout", &AvatarRecipe::Layout);
    builder.Field("AtlasWidth", &AvatarRecipe::AtlasWidth);
    builder.Field("AtlasHeight", &AvatarRecipe::AtlasHeight);
    builder.Field("Part0", &AvatarRecipe::Part0);
    builder.Field("Part1", &AvatarRecipe::Part1);
    builder.Field("Part2", &AvatarRecipe::Part2);
    builder.Field("Part3", &AvatarRecipe::Part3);
}

void BoneMap::RegisterClass(Runtime::ClassBuilder<BoneMap>& builder)
{
    builder.Field("Slot", &BoneMap::Slot);
    builder.Field("Ids", &BoneMap::Ids);
}

void CombinedMesh::RegisterClass(Runtime::ClassBuilder<CombinedMesh>& builder)
{
    builder.Field("Mesh", &CombinedMesh::Mesh);
    builder.Field("BoneIds", &CombinedMesh::BoneIds);
    builder.Field("Bounds", &CombinedMesh::Bounds);
}

// One call covers the types of this code, the atlas renderer and the part classes; repeated calls
// return at the flag.
void RegisterWorldAvatarClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The part is registered as a ScriptableObject, an engine asset type, while the recipe, the
    // map and the result are plain managed objects.
    Runtime::RegisterClass<AvatarMeshPart, NuvraEngine::ScriptableObject>(game, "", "AvatarMeshPart");
    Runtime::RegisterClass<AvatarRecipe, System::Object>(game, "", "AvatarRecipe");
    Runtime::RegisterClass<BoneMap, System::Object>(game, "", "BoneMap");
    Runtime::RegisterClass<CombinedMesh, System::Object>(game, "", "CombinedMesh");
    RegisterAtlasMergeRendererClasses();
    RegisterAvatarPartClasses();
    // The avatars' first draws join the scene warm-up before the first frame.
    AddAvatarShaderWarmUp();
}
