// `RenderObjectData` and `RenderLoopContext`: what a camera render hands to its render loops. The
// context is owned by its camera (one per camera, made with it); `DoRenderLoop` fills it for the
// duration of one render: the view data, the queue range of the pass being drawn and the two
// render-object lists (opaque up to queue 2500, transparent from 2501, with no upper bound), one
// entry per visible renderer and material, in culling order. The lists keep their storage between
// renders. The 15 built-in temporary textures are those of this render; the camera returns them to
// the temporary pool after it. Main thread only.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Rectf.h"
#include "engine/core/Math/Vector3f.h"

#include <cstdint>

class CullResults;
class Shader;
struct VisibleNode;

namespace Nuvra
{
class Camera;
class ImageFilters;
class Material;
class RenderTexture;
} // namespace Nuvra

// Queues up to this one are opaque.
constexpr int32_t kLastOpaqueQueue = 2500;
constexpr int32_t kTransparentPassEndQueue = 5000;
// `subShaderAndFlags`: the subshader bits (0x7FFF: not chosen yet) and the odd-negative-scale bit.
constexpr uint16_t kSubShaderIndexMask = 0x7FFF;
constexpr uint16_t kSubShaderOddNegativeScale = 0x8000;

struct RenderObjectData
{
    Nuvra::Material* material = nullptr;
    int16_t queue = 0;
    uint16_t subMeshIndex = 0;
    uint16_t subShaderAndFlags = kSubShaderIndexMask;
    uint16_t materialIndex = 0;
    // Baked index in the low half, realtime index in the high half.
    uint32_t lightmapIndices = 0xFFFFFFFFu;
    int32_t staticBatchKey = 0;
    float distanceKey = 0.0f;
    float viewDepth = 0.0f;
    // The visible node of the culling results this entry draws.
    VisibleNode* node = nullptr;
    Shader* shader = nullptr;
    uint16_t secondarySortValue = 0;
    uint32_t sortingKey = 0;
};

class RenderLoopContext
{
public:
    enum
    {
        kBuiltinTextureCount = 15,
    };

    explicit RenderLoopContext(Nuvra::Camera& camera);
    ~RenderLoopContext();
    RenderLoopContext(const RenderLoopContext&) = delete;
    RenderLoopContext& operator=(const RenderLoopContext&) = delete;

    // Hands every built-in temporary texture back to the temporary pool.
    void ReleaseBuiltinTextures();

    Nuvra::Camera* camera;
    // Set for the duration of `DoRenderLoop`.
    CullResults* cullResults = nullptr;
    // The camera's shadow-map cache; none is kept while shadow maps are not built.
    void* shadowMapCache = nullptr;
    Matrix4x4f worldToCamera;
    Rectf currentTargetRect;
    Vector3f cameraPosition = Vector3f(0, 0, 0);
    bool sortOrthographic = false;
    bool extraFlag = false;
    bool hasReplacementShader = false;
    // The render manager's queue callbacks are not run by the loops.
    bool skipQueueCallbacks = false;
    // The queue range of the pass being drawn: [firstQueue, endQueue).
    int32_t firstQueue = 0;
    int32_t endQueue = 0;
    DynamicArray<RenderObjectData> opaqueObjects;
    DynamicArray<RenderObjectData> transparentObjects;
    Nuvra::RenderTexture* builtinTextures[kBuiltinTextureCount] = {};
    // The camera's image filters and their temporaries (owned).
    Nuvra::ImageFilters* imageFilters;
};
