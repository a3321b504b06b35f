#include "engine/scripting/api/graphics/Renderer.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Mesh.h"

namespace NuvraEngine
{
namespace
{
InternalCall<int32_t(Renderer*)> s_RendererSortingLayerID{"NuvraEngine.Renderer::get_sortingLayerID()"};
InternalCall<int32_t(Renderer*)> s_RendererSortingOrder{"NuvraEngine.Renderer::get_sortingOrder()"};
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
InternalCall<void(SkinnedMeshRenderer*, Bounds*)> s_SkinnedSetLocalBounds{
    "NuvraEngine.SkinnedMeshRenderer::INTERNAL_set_localBounds(NuvraEngine.Bounds&)"};
} // namespace

int32_t Renderer::get_sortingLayerID()
{
    return s_RendererSortingLayerID(this);
}

int32_t Renderer::get_sortingOrder()
{
    return s_RendererSortingOrder(this);
}

SkinnedMeshRenderer::TransformArray* SkinnedMeshRenderer::get_bones()
{
    return s_SkinnedGetBones(this);
}

void SkinnedMeshRenderer::set_bones(TransformArray* bones)
{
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

void SkinnedMeshRenderer::set_sharedMesh(Mesh* mesh)
{
    s_SkinnedSetSharedMesh(this, mesh);
}

void SkinnedMeshRenderer::set_localBounds(Bounds bounds)
{
    s_SkinnedSetLocalBounds(this, &bounds);
}
} // namespace NuvraEngine
