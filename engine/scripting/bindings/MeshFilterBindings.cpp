// The internal calls of NuvraEngine.MeshFilter over the engine's mesh filters: the shared mesh by
// reference (instance ID 0 for a null or destroyed wrapper).
#include "engine/core/Objects/PPtr.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/MeshFilter.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/graphics/MeshFilter.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"

namespace Scripting::Bindings
{
namespace
{
using ApiMeshFilter = NuvraEngine::MeshFilter;

NuvraEngine::Mesh* MeshFilterGetSharedMesh(ApiMeshFilter* self)
{
    return WrapperAs<NuvraEngine::Mesh>(PPtr<Mesh>(NativeOrRaise<::MeshFilter>(self).GetSharedMeshID()).Get());
}

void MeshFilterSetSharedMesh(ApiMeshFilter* self, NuvraEngine::Mesh* mesh)
{
    ::MeshFilter& filter = NativeOrRaise<::MeshFilter>(self);
    const Mesh* native = NativeOrNull<Mesh>(mesh);
    filter.SetSharedMesh(native != nullptr ? native->GetInstanceID() : 0);
}
} // namespace

void RegisterMeshFilterInternalCalls()
{
    static const InternalCallEntry entries[] = {
        {"NuvraEngine.MeshFilter::get_sharedMesh", reinterpret_cast<const void*>(&MeshFilterGetSharedMesh)},
        {"NuvraEngine.MeshFilter::set_sharedMesh", reinterpret_cast<const void*>(&MeshFilterSetSharedMesh)},
    };
    RegisterInternalCallEntries(entries);
}
} // namespace Scripting::Bindings
