/*
 * Turns plain vectors into managed arrays and sets them on a new engine mesh, passing null for an
 * empty channel.
 */
#include "tools/avatar/AvatarPartMeshes.h"

namespace
{
template <class T>
System::ArrayOf<T>* ChannelFrom(const std::vector<T>& values)
{
    return values.empty() ? nullptr : ManagedArrayFrom(values);
}
} // namespace

NuvraEngine::Mesh* WriteAvatarPartMesh(const AvatarPartMeshSpec& spec)
{
    NuvraEngine::Mesh* mesh = NuvraEngine::Mesh::New();
    mesh->set_vertices(ChannelFrom(spec.positions));
    mesh->set_uv(ChannelFrom(spec.uv));
    mesh->set_normals(ChannelFrom(spec.normals));
    mesh->set_colors32(ChannelFrom(spec.colors));
    mesh->set_boneWeights(ChannelFrom(spec.weights));
    mesh->set_bindposes(ChannelFrom(spec.bindPoses));
    // Each submesh gets its own new array with the same triangles; a count of 0 sets none.
    for (int32_t s = 0; s < spec.subMeshes; ++s)
        mesh->SetTriangles(ManagedArrayFrom(spec.triangles), s);
    return mesh;
}
