// The avatar fixture writer: an avatar part's skinned mesh from plain arrays (an empty channel is
// left absent; the triangles go into every one of `subMeshes` submeshes), and managed arrays
// from vectors. The scripting API's mesh calls must be installed. Main thread.
#pragma once

#include "engine/scripting/api/graphics/Mesh.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>
#include <vector>

struct AvatarPartMeshSpec
{
    std::vector<NuvraEngine::Vector3> positions;
    std::vector<NuvraEngine::BoneWeight> weights;
    std::vector<NuvraEngine::Matrix4x4> bindPoses;
    std::vector<int32_t> triangles;
    std::vector<NuvraEngine::Vector2> uv;
    std::vector<NuvraEngine::Vector3> normals;
    std::vector<NuvraEngine::Color32> colors;
    int32_t subMeshes = 1;
};

template <class T>
System::ArrayOf<T>* ManagedArrayFrom(const std::vector<T>& values)
{
    auto* array = System::ArrayOf<T>::New(static_cast<int32_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        array->At(static_cast<int32_t>(i)) = values[i];
    return array;
}

// A new engine mesh; the caller destroys it.
NuvraEngine::Mesh* WriteAvatarPartMesh(const AvatarPartMeshSpec& spec);
