/*
 * Connects the script renderer classes to the engine, one internal call per property, with no
 * renderer state cached here. Scalars and object pointers pass straight through, booleans are
 * converted to and from int32_t, and matrices and bounds travel through pointers to locals. The
 * base renderer's calls also serve the sprite, mesh and skinned mesh renderers derived from it,
 * while bones, root bone, skinned mesh and local bounds have calls that take the skinned type.
 */
#include "engine/scripting/api/graphics/Renderer.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/math/Matrix4x4.h"

namespace NuvraEngine
{
namespace
{
// Boolean results are declared as int32_t and compared with 0 by the accessors, so any non-zero
// value counts as true.
InternalCall<int32_t(Renderer*)> s_RendererIsPartOfStaticBatch{"NuvraEngine.Renderer::get_isPartOfStaticBatch()"};
InternalCall<void(Renderer*, Matrix4x4*)> s_RendererGetLocalToWorld{
    "NuvraEngine.Renderer::INTERNAL_get_localToWorldMatrix(NuvraEngine.Matrix4x4&)"};
InternalCall<int32_t(Renderer*)> s_RendererGetEnabled{"NuvraEngine.Renderer::get_enabled()"};
InternalCall<void(Renderer*, int32_t)> s_RendererSetEnabled{"NuvraEngine.Renderer::set_enabled(System.Boolean)"};
// The scoped enum is passed as it is; its underlying type is int32_t, so its numeric values are
// what the engine receives and must not be reordered.
InternalCall<void(Renderer*, Rendering::ShadowCastingMode)> s_RendererSetShadowCastingMode{
    "NuvraEngine.Renderer::set_shadowCastingMode(NuvraEngine.Rendering.ShadowCastingMode)"};
InternalCall<void(Renderer*, int32_t)> s_RendererSetReceiveShadows{
    "NuvraEngine.Renderer::set_receiveShadows(System.Boolean)"};
InternalCall<Material*(Renderer*)> s_RendererGetMaterial{"NuvraEngine.Renderer::get_material()"};
InternalCall<void(Renderer*, Material*)> s_RendererSetMaterial{
    "NuvraEngine.Renderer::set_material(NuvraEngine.Material)"};
InternalCall<Material*(Renderer*)> s_RendererGetSharedMaterial{"NuvraEngine.Renderer::get_sharedMaterial()"};
InternalCall<void(Renderer*, Material*)> s_RendererSetSharedMaterial{
    "NuvraEngine.Renderer::set_sharedMaterial(NuvraEngine.Material)"};
InternalCall<void(Renderer*, Bounds*)> s_RendererGetBounds{"NuvraEngine.Renderer::INTERNAL_get_bounds(NuvraEngine.Bounds&)"};
InternalCall<int32_t(Renderer*)> s_RendererGetSortingLayerID{"NuvraEngine.Renderer::get_sortingLayerID()"};
InternalCall<int32_t(Renderer*)> s_RendererGetSortingOrder{"NuvraEngine.Renderer::get_sortingOrder()"};
InternalCall<void(Renderer*, int32_t)> s_RendererSetSortingOrder{"NuvraEngine.Renderer::set_sortingOrder(System.Int32)"};

// Declared with the typed array, so the accessors need no cast. The array class is only forward
// declared in the header, which is enough because this code passes the pointer on and never
// touches an element.
InternalCall<SkinnedMeshRenderer::TransformArray*(SkinnedMeshRenderer*)> s_SkinnedGetBones{
    "NuvraEngine.SkinnedMeshRenderer::get_bones()"};
InternalCall<void(SkinnedMeshRenderer*, SkinnedMeshRenderer::TransformArray*)> s_SkinnedSetBones{
    "NuvraEngine.SkinnedMeshRenderer::set_bones(NuvraEngine.Transform[])"};
InternalCall<Transform*(SkinnedMeshRenderer*)> s_SkinnedGetRootBone{"NuvraEngine.SkinnedMeshRenderer::get_rootBone()"};
InternalCall<void(SkinnedMeshRenderer*, Transform*)> s_SkinnedSetRootBone{
    "NuvraEngine.SkinnedMeshRenderer::set_rootBone(NuvraEngine.Transform)"};
InternalCall<Mesh*(SkinnedMeshRenderer*)> s_SkinnedGetSharedMesh{"NuvraEngine.SkinnedMeshRenderer::get_sharedMesh()"};
InternalCall<void(SkinnedMeshRenderer*, Mesh*)> s_SkinnedSetSharedMesh{
    "NuvraEngine.SkinnedMeshRenderer::set_sharedMesh(NuvraEngine.Mesh)"};
InternalCall<Mesh*(MeshFilter*)> s_MeshFilterSharedMesh{"NuvraEngine.MeshFilter::get_sharedMesh()"};
InternalCall<void(MeshFilter*, Mesh*)> s_MeshFilterSetSharedMesh{"NuvraEngine.MeshFilter::set_sharedMesh(NuvraEngine.Mesh)"};
InternalCall<void(SkinnedMeshRenderer*, Bounds*)> s_SkinnedSetLocalBounds{
    "NuvraEngine.SkinnedMeshRenderer::INTERNAL_set_localBounds(NuvraEngine.Bounds&)"};
} // namespace

bool Renderer::get_isPartOfStaticBatch()
{
    return s_RendererIsPartOfStaticBatch(this) != 0;
}

// Returning by value needs the full Matrix4x4 type, which the header only forward declares; hence
// the include at the top.
Matrix4x4 Renderer::get_localToWorldMatrix()
{
    // Starts as all zeros, not as an identity matrix, and is then filled in by the engine through
    // the pointer.
    Matrix4x4 matrix{};
    s_RendererGetLocalToWorld(this, &matrix);
    return matrix;
}

bool Renderer::get_enabled()
{
    return s_RendererGetEnabled(this) != 0;
}

void Renderer::set_enabled(bool enabled)
{
    s_RendererSetEnabled(this, enabled ? 1 : 0);
}

void Renderer::set_shadowCastingMode(Rendering::ShadowCastingMode mode)
{
    s_RendererSetShadowCastingMode(this, mode);
}

void Renderer::set_receiveShadows(bool receive)
{
    s_RendererSetReceiveShadows(this, receive ? 1 : 0);
}

Material* Renderer::get_material()
{
    // The first read has a side effect: it gives the renderer its own material instance. Code that
    // only inspects the asset should use `get_sharedMaterial`.
    return s_RendererGetMaterial(this);
}

void Renderer::set_material(Material* material)
{
    s_RendererSetMaterial(this, material);
}

Material* Renderer::get_sharedMaterial()
{
    return s_RendererGetSharedMaterial(this);
}

void Renderer::set_sharedMaterial(Material* material)
{
    // Assigns the slot's material, not the contents of the shared asset, so other renderers keep
    // theirs.
    s_RendererSetSharedMaterial(this, material);
}

Bounds Renderer::get_bounds()
{
    // The local must outlive the call that fills it, and the caller then gets a copy; changing
    // that copy does not move the renderer's bounds.
    Bounds bounds{};
    s_RendererGetBounds(this, &bounds);
    return bounds;
}

int32_t Renderer::get_sortingLayerID()
{
    return s_RendererGetSortingLayerID(this);
}

int32_t Renderer::get_sortingOrder()
{
    return s_RendererGetSortingOrder(this);
}

void Renderer::set_sortingOrder(int32_t order)
{
    // The value is forwarded without a range check here, negative orders included.
    s_RendererSetSortingOrder(this, order);
}

SkinnedMeshRenderer::TransformArray* SkinnedMeshRenderer::get_bones()
{
    // The array may hold null elements for bones that do not resolve, so callers must test each
    // one before use.
    return s_SkinnedGetBones(this);
}

void SkinnedMeshRenderer::set_bones(TransformArray* bones)
{
    // Null is passed on instead of being rejected, since it is the way to clear the bones.
    s_SkinnedSetBones(this, bones);
}

Transform* SkinnedMeshRenderer::get_rootBone()
{
    return s_SkinnedGetRootBone(this);
}

void SkinnedMeshRenderer::set_rootBone(Transform* bone)
{
    s_SkinnedSetRootBone(this, bone);
}

Mesh* SkinnedMeshRenderer::get_sharedMesh()
{
    return s_SkinnedGetSharedMesh(this);
}

Mesh* MeshFilter::get_sharedMesh() { return s_MeshFilterSharedMesh(this); }
void MeshFilter::set_sharedMesh(Mesh* mesh) { s_MeshFilterSetSharedMesh(this, mesh); }

void SkinnedMeshRenderer::set_sharedMesh(Mesh* mesh)
{
    // Sets the mesh on the skinned renderer directly; a plain mesh renderer has no such member and
    // takes its mesh from the mesh filter.
    s_SkinnedSetSharedMesh(this, mesh);
}

void SkinnedMeshRenderer::set_localBounds(Bounds bounds)
{
    // Points at the by-value parameter, so the address holds only for the duration of the call.
    // These are the local bounds, set apart from those that `get_bounds` reads.
    s_SkinnedSetLocalBounds(this, &bounds);
}
} // namespace NuvraEngine
