// The depth passes of a camera: which textures a render needs, and the two scene passes that
// draw them ("Camera DepthTexture" with each material's shadow-caster pass, "Camera
// DepthNormalsTexture" with "Hidden/Camera-DepthNormalTexture" by render type). Main thread only.
#pragma once

#include "engine/core/Containers/DynamicArray.h"

#include <cstdint>

class Shader;
struct RenderObjectData;
struct VisibleNode;
namespace Nuvra
{
class Camera;
}

enum DepthTextureModeBits : uint32_t
{
    kDepthTextureModeDepth = 1,
    kDepthTextureModeDepthNormals = 2,
};

// What the device and the render decide about the camera's mode.
struct DepthTextureRequest
{
    uint32_t cameraMode = 0;
    // 2 light pre-pass, 3 deferred.
    int32_t renderPath = 1;
    bool nativeDepthTextures = false;
    bool nativeShadowMaps = false;
    bool replacementAllowsDepth = true;
    bool screenSpaceShadowsNeedDepth = false;
    bool depthFormatSupported = false;
    bool obliqueProjection = false;
};
// The bits the render draws: deferred paths draw their own depth (with native depth textures) and
// depth-normals; a forward camera draws depth for screen-space shadows on native shadow maps.
uint32_t CalculateDepthTextureMode(const DepthTextureRequest& request);

// Sort key of both passes: subshader << 27 | low 8 bits of the static batch index << 19 | bits
// 22-31 of the view z's float bits << 9 | bits 1-5 of the material's ID << 4.
uint32_t CalculateDepthPassSortKey(int subShader, int32_t staticBatchIndex, float viewZ, int32_t materialID);

// The depth pass over visible nodes (every material) or over a list (its opaque entries).
void RenderSceneDepthPass(const VisibleNode* nodes, int nodeCount, Shader* replacement, int32_t replacementTag,
                          bool staticBatchFlush, const Nuvra::Camera& camera);
void RenderSceneDepthPass(const DynamicArray<RenderObjectData>& list, Shader* replacement, bool staticBatchFlush,
                          const Nuvra::Camera& camera);
void RenderSceneDepthNormalsPass(const VisibleNode* nodes, int nodeCount, Shader& shader, int32_t tag,
                                 const Nuvra::Camera& camera);
void RenderSceneDepthNormalsPass(const DynamicArray<RenderObjectData>& list, Shader& shader, int32_t tag,
                                 const Nuvra::Camera& camera);
