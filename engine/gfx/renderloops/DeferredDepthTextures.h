// Depth textures of the deferred render paths: the separate depth texture copied from the depth
// buffer on OpenGL ES 3 devices, and the camera's depth-normals texture combined from the depth
// and normals buffers. Main thread only.
#pragma once

#include "engine/core/Containers/DynamicArray.h"

class RenderLoopContext;
struct RenderObjectData;
struct RenderSurfaceBase;

namespace Nuvra
{
class RenderTexture;
}

// On OpenGL ES 3 devices (renderer types 11 and 17): copies the current depth buffer into a
// temporary "Deferred Depth" texture (camera slot 5), which replaces `depthTarget`; answers
// whether it was made. Nothing on other devices.
bool MakeSeparateDepthTexture(RenderLoopContext& context, Nuvra::RenderTexture*& depthTarget);
// "Camera DepthNormals" (camera slot 4), cleared to (0.5, 0.5, 1, 1) and filled by pass 0 of the
// combine material, set as "_CameraDepthNormalsTexture"; null without the combine shader or a
// texture from the pool.
Nuvra::RenderTexture* MakeDepthNormalsTexture(RenderLoopContext& context);
// The depth of the objects a deferred path left to the forward loop, drawn into `depth` with
// `color` (owned by `colorOwner`) bound: all of them when the camera asks for a depth texture,
// else only shadow receivers (the screen-space shadows read their depth). Answers whether any
// were drawn; with none the binding is unchanged.
bool RenderLeftoverDepth(RenderLoopContext& context, const DynamicArray<RenderObjectData>& leftovers,
                         RenderSurfaceBase* color, Nuvra::RenderTexture* colorOwner, RenderSurfaceBase* depth,
                         bool wantsDepthTexture);
