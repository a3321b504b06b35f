// What a camera hands to the renderer-scene culling: the planes, layer mask, per-layer cull
// distances, the LOD selection and an optional extra filter; and the shapes the culling works on:
// a node list (scene nodes with their world boxes) and an index list of surviving node indices.
// Plain data filled on the main thread before the culling jobs start and only read by them.
#pragma once

#include "engine/core/Geometry/Plane.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/gfx/renderers/LODDataArray.h"

#include <cstdint>

struct AABB;
struct SceneNode;

enum
{
    kMaxCullingPlanes = 10,
    kCullingLayerCount = 32,
};

enum LayerCullMode : int32_t
{
    kLayerCullNone = 0,
    kLayerCullPlanar = 1,
    kLayerCullSpherical = 2,
};

// Node indices; filters keep the order of the indices they keep and compact them to the front.
struct IndexList
{
    int32_t* indices = nullptr;
    int size = 0;
    int reservedSize = 0;
};

// The nodes of one list and their world boxes, `count` of each.
struct CullingNodeList
{
    const SceneNode* nodes = nullptr;
    const AABB* bounds = nullptr;
    int count = 0;
};

// Removes further indices from `list`; called from job threads.
using CullingNodeFilter = void (*)(const SceneNode* nodes, const AABB* bounds, IndexList& list, void* userData);

struct SceneCullingParameters
{
    ::Plane cullingPlanes[kMaxCullingPlanes];
    int cullingPlaneCount = 0;
    uint32_t cullingMask = 0xFFFFFFFFu;
    float layerCullDistances[kCullingLayerCount] = {};
    int32_t layerCullMode = kLayerCullNone;
    Vector3f layerCullPlaneNormal = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f lodPosition = Vector3f(0.0f, 0.0f, 0.0f);
    // Indexed by a node's LOD table index; may be null when no node has a LOD mask.
    const LODDataArray* lodDataArrays = nullptr;
    CullingNodeFilter nodeFilter = nullptr;
    void* nodeFilterUserData = nullptr;
    // The camera's world-to-clip matrix and the flags its occlusion query passes on unchanged.
    Matrix4x4f worldToClip;
    uint32_t occlusionQueryFlags = 0;
    // The occlusion query runs as one job whatever the worker count.
    bool singleOcclusionJob = false;
};
