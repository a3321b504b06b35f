/*
 * Forwards the reads and writes of a mesh filter's shared mesh to two internal calls, passing the
 * filter itself as receiver and keeping no mesh pointer here.
 */
#include "engine/scripting/api/graphics/MeshFilter.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/graphics/Mesh.h"

namespace NuvraEngine
{
namespace
{
InternalCall<Mesh*(MeshFilter*)> s_GetSharedMesh{"NuvraEngine.MeshFilter::get_sharedMesh()"};
InternalCall<void(MeshFilter*, Mesh*)> s_SetSharedMesh{"NuvraEngine.MeshFilter::set_sharedMesh(NuvraEngine.Mesh)"};
} // namespace

Mesh* MeshFilter::get_sharedMesh()
{
    return s_GetSharedMesh(this);
}

void MeshFilter::set_sharedMesh(Mesh* mesh)
{
    s_SetSharedMesh(this, mesh);
}
} // namespace NuvraEngine
