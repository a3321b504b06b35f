// The internal calls of NuvraEngine.SkinnedMeshRenderer over the engine's skinned mesh renderers:
// the bone list (null for bones that do not resolve; null elements store instance ID 0), the
// root bone and the shared mesh by reference (0 for null or destroyed wrappers), and the local
// bounds; and NuvraEngine.MeshFilter's shared mesh.
#include "engine/core/Geometry/AABB.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/MeshFilter.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"
#include "platform/runtime/System/ArrayOf.h"

#include <vector>

namespace Scripting::Bindings
{
namespace
{
using ApiSkinned = NuvraEngine::SkinnedMeshRenderer;

::SkinnedMeshRenderer& SkinnedOf(ApiSkinned* self)
{
    // Used for receivers only, where a missing object is an error. Objects passed as values go
    // through ReferencedInstanceID, where a missing one is allowed.
    return NativeOrRaise<::SkinnedMeshRenderer>(self);
}

// The engine object's instance ID behind a wrapper; 0 for null or destroyed.
int32_t ReferencedInstanceID(const NuvraEngine::Object* wrapper)
{
    const Nuvra::Object* native = NativeOrNull<Nuvra::Object>(wrapper);
    return native != nullptr ? native->GetInstanceID() : 0;
}

ApiSkinned::TransformArray* SkinnedGetBones(ApiSkinned* self)
{
    // A reference to the renderer's own list, not a copy, so the list must not change while the
    // loop runs.
    const std::vector<int32_t>& bones = SkinnedOf(self).GetBones();
    auto* array = ApiSkinned::TransformArray::New(static_cast<int32_t>(bones.size()));
    // Each bone keeps its position. If the middle one of three IDs doesn't resolve, the array
    // still has length 3 with null at index 1. Skipping it would shift the later bones, and skin
    // weights refer to bones by index.
    for (size_t i = 0; i < bones.size(); ++i)
        array->At(static_cast<int32_t>(i)) =
            WrapperAs<NuvraEngine::Transform>(PPtr<Nuvra::Transform>(bones[i]).Get());
    return array;
}

void SkinnedSetBones(ApiSkinned* self, ApiSkinned::TransformArray* bones)
{
    ::SkinnedMeshRenderer& renderer = SkinnedOf(self);
    // A null array leaves this list empty, so the renderer is given zero bones; it isn't an error.
    std::vector<int32_t> ids;
    // Null and destroyed elements are added as 0 rather than left out, which keeps the indices in
    // step with the script's array.
    if (bones != nullptr)
        for (NuvraEngine::Transform* bone : *bones)
            ids.push_back(ReferencedInstanceID(bone));
    // The pointer is into a local list and is good only until this function returns.
    renderer.SetBones(ids.data(), static_cast<int>(ids.size()));
}

NuvraEngine::Transform* SkinnedGetRootBone(ApiSkinned* self)
{
    // The renderer stores an ID, so a root bone that is unset or no longer resolves is looked up
    // afresh and comes back as null.
    return WrapperAs<NuvraEngine::Transform>(PPtr<Nuvra::Transform>(SkinnedOf(self).GetRootBone()).Get());
}

void SkinnedSetRootBone(ApiSkinned* self, NuvraEngine::Transform* bone)
{
    SkinnedOf(self).SetRootBone(ReferencedInstanceID(bone));
}

NuvraEngine::Mesh* SkinnedGetSharedMesh(ApiSkinned* self)
{
    // Returns the mesh the renderer refers to, without making an instance, so a script that edits
    // it affects the other users of that mesh.
    return WrapperAs<NuvraEngine::Mesh>(PPtr<Mesh>(SkinnedOf(self).GetMeshID()).Get());
}

void SkinnedSetSharedMesh(ApiSkinned* self, NuvraEngine::Mesh* mesh)
{
    // Null or a destroyed mesh stores 0, which detaches the current mesh.
    SkinnedOf(self).SetMesh(ReferencedInstanceID(mesh));
}

// The box arrives by address and is rebuilt as the engine's type. Extents are half sizes: centre
// (0, 1, 0) with extents (0.5, 1, 0.5) covers y from 0 to 2. Passing full sizes would double the
// box.
void SkinnedSetLocalBounds(ApiSkinned* self, NuvraEngine::Bounds* bounds)
{
    const NuvraEngine::Vector3& c = bounds->center;
    const NuvraEngine::Vector3& e = bounds->extents;
    SkinnedOf(self).SetLocalAABB(AABB(Vector3f(c.x, c.y, c.z), Vector3f(e.x, e.y, e.z)));
}
NuvraEngine::Mesh* MeshFilterGetSharedMesh(NuvraEngine::MeshFilter* self)
{
    // A mesh filter isn't a renderer, so its receiver is resolved here with its own type; a null
    // or destroyed one raises the error, while an unresolved mesh just gives null.
    return WrapperAs<NuvraEngine::Mesh>(PPtr<Mesh>(NativeOrRaise<::MeshFilter>(self).GetSharedMeshID()).Get());
}

void MeshFilterSetSharedMesh(NuvraEngine::MeshFilter* self, NuvraEngine::Mesh* mesh)
{
    NativeOrRaise<::MeshFilter>(self).SetSharedMesh(ReferencedInstanceID(mesh));
}
} // namespace

void RegisterSkinnedMeshRendererInternalCalls()
{
    // The pairing of name and function is checked by nobody at compile time, because the casts
    // remove the types. A getter placed beside a setter's name would still build and fail only
    // when a script calls it.
    static const InternalCallEntry entries[] = {
        {"NuvraEngine.SkinnedMeshRenderer::get_bones", reinterpret_cast<const void*>(&SkinnedGetBones)},
        {"NuvraEngine.SkinnedMeshRenderer::set_bones", reinterpret_cast<const void*>(&SkinnedSetBones)},
        {"NuvraEngine.SkinnedMeshRenderer::get_rootBone", reinterpret_cast<const void*>(&SkinnedGetRootBone)},
        {"NuvraEngine.SkinnedMeshRenderer::set_rootBone", reinterpret_cast<const void*>(&SkinnedSetRootBone)},
        {"NuvraEngine.SkinnedMeshRenderer::get_sharedMesh", reinterpret_cast<const void*>(&SkinnedGetSharedMesh)},
        {"NuvraEngine.SkinnedMeshRenderer::set_sharedMesh", reinterpret_cast<const void*>(&SkinnedSetSharedMesh)},
        {"NuvraEngine.SkinnedMeshRenderer::INTERNAL_set_localBounds",
         reinterpret_cast<const void*>(&SkinnedSetLocalBounds)},
        {"NuvraEngine.MeshFilter::get_sharedMesh", reinterpret_cast<const void*>(&MeshFilterGetSharedMesh)},
        {"NuvraEngine.MeshFilter::set_sharedMesh", reinterpret_cast<const void*>(&MeshFilterSetSharedMesh)},
    };
    RegisterInternalCallEntries(entries);
}
} // namespace Scripting::Bindings
