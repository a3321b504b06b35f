// AvatarMeshCombiner: the four part meshes of an avatar recipe (skinned meshes over one skeleton
// whose bones are numbered 0-63) merged into one skinned mesh: vertices, normals and bone weights
// concatenated in slot order, triangle indices shifted, bone indices renumbered by first use into
// one list of skeleton bone ids (a bone shared by two parts once, with the first part's bind
// pose), each part's UVs squeezed into its rectangle of the atlas: (u, v) goes to (x + w u, y + h
// v) / atlas size for the part's AtlasRect (x, y, w, h).
// - AvatarRecipe: a layout row, the atlas size and four parts; ApplyLayout puts layout 0 of a 512
//   x 512 atlas onto the present parts (part 0 the right column 268, 0, 244, 512; parts 1-3 the
//   left column from the top: 0, 351.5, 268, 160.5; 0, 194, 268, 157.5; 0, 0, 268, 194).
// - Combine (recipe, target, fixedBounds) fills the target mesh (vertices, weights, bind poses,
//   normals, UVs, one submesh, its triangles, the union of the parts' mesh bounds) and answers its
//   bone ids with the bounds: the union of the parts' boxes, or centre 0 and half-size 5 with
//   fixedBounds. Absent parts and parts without a mesh are skipped.
// - Refused, with kBadPartError logged and the part left out (nothing read past an array): a part
//   whose weights do not match its vertices, name a bone index outside its bone ids or bind poses,
//   or whose bone ids lie outside 0-63; a recipe of more than kMaxVertices vertices (the meshes'
//   16-bit indices) logs kTooManyVerticesError and leaves the target untouched (no result mesh).
// Main thread.
#pragma once

#include "engine/scripting/api/core/ScriptableObject.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/math/Geometry.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace NuvraEngine
{
class Texture;
}

// One part of an avatar: its skinned mesh, its box, the skeleton bone id of each of the mesh's
// bone indices, its rectangle in atlas pixels (y upward) and the texture drawn there.
class AvatarMeshPart final : public NuvraEngine::ScriptableObject
{
public:
    AvatarMeshPart() {}
    NuvraEngine::Mesh* Mesh = nullptr;
    NuvraEngine::Bounds Bounds{};
    System::ArrayOf<int32_t>* BoneIds = nullptr;
    NuvraEngine::Rect AtlasRect{};
    NuvraEngine::Texture* Texture = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<AvatarMeshPart>& builder);
};

class AvatarRecipe final : public System::Object
{
public:
    static constexpr int32_t kPartCount = 4;
    static constexpr int32_t kLayoutSize = 512;

    AvatarRecipe() {}
    void Set(uint8_t layout, int32_t width, int32_t height);
    void ApplyLayout();
    AvatarMeshPart* GetPart(int32_t slot) const;
    void SetPart(int32_t slot, AvatarMeshPart* part);
    // The layout table's rectangle of a slot (layout 0 only).
    static NuvraEngine::Rect LayoutRect(uint8_t layout, int32_t slot);

    uint8_t Layout = 0;
    int32_t AtlasWidth = kLayoutSize;
    int32_t AtlasHeight = kLayoutSize;
    AvatarMeshPart* Part0 = nullptr;
    AvatarMeshPart* Part1 = nullptr;
    AvatarMeshPart* Part2 = nullptr;
    AvatarMeshPart* Part3 = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<AvatarRecipe>& builder);
};

// A part slot as the combiner reads it.
struct CombinedPart
{
    NuvraEngine::Mesh* Mesh = nullptr;
    NuvraEngine::Bounds Bounds{};
    float UvTransform[4] = {1, 0, 1, 0};
    System::ArrayOf<int32_t>* BoneIds = nullptr;
};

// Skeleton bone id -> new index, and the ids in first-use order.
class BoneMap final : public System::Object
{
public:
    static constexpr int32_t kMaxBones = 64;
    BoneMap();
    // The new index, -1 for a negative, too large or unused id.
    int32_t Find(int32_t boneId) const;
    int32_t Add(int32_t boneId);
    System::ArrayOf<int32_t>* ToArray() const;
    int32_t GetCount() const;
    static void RegisterClass(Runtime::ClassBuilder<BoneMap>& builder);

    System::ArrayOf<uint8_t>* Slot = nullptr;
    System::Collections::Generic::List<int32_t>* Ids = nullptr;
};

class CombinedMesh final : public System::Object
{
public:
    CombinedMesh() {}
    NuvraEngine::Mesh* Mesh = nullptr;
    System::ArrayOf<int32_t>* BoneIds = nullptr;
    NuvraEngine::Bounds Bounds{};
    static void RegisterClass(Runtime::ClassBuilder<CombinedMesh>& builder);
};

class AvatarMeshCombiner
{
public:
    static constexpr int32_t kMaxVertices = 65535;
    static constexpr float kFixedHalfSize = 5.0f;
    static constexpr const char* kBadPartError = "Avatar mesh combiner: a part's bones do not fit its mesh; the part is left out";
    static constexpr const char* kTooManyVerticesError = "Avatar mesh combiner: more than 65535 vertices; not combined";

    // Null without a recipe or a target, or when the recipe is refused.
    static CombinedMesh* Combine(AvatarRecipe* recipe, NuvraEngine::Mesh* target, bool fixedBounds);
};

// Registers the world avatar classes (once).
void RegisterWorldAvatarClasses();
