// `SceneNode`: one renderer's record in the renderer scene (and in the intermediate-renderer
// lists, which use the same layout): the renderer, its layer, its occlusion index, its LOD fields
// and four flags. `SceneHandle`: the index of a node in the scene; -1 means not in the scene.
#pragma once

#include <cstdint>

class BaseRenderer;

using SceneHandle = int32_t;
constexpr SceneHandle kInvalidSceneHandle = -1;

struct SceneNode
{
    // A scene renderer (`Renderer`); null for a placeholder (an occlusion object without one).
    BaseRenderer* renderer = nullptr;
    int32_t layer = 0;
    // -1 for dynamic nodes.
    int32_t occlusionIndex = -1;
    uint16_t lodTableIndex = 0;
    uint16_t lodGroupIndex = 0;
    uint32_t lodMask = 0;
    // Some component of the game object wants "OnWillRenderObject".
    bool needsWillRenderObject = false;
    // The node's handle waits in the dirty list.
    bool boundsQueued = false;
    // A removal of this node was deferred; culling skips the node.
    bool removalPending = false;
    // The renderer is not drawn (a tree of zero scale, a tree billboard without material); culling
    // skips the node.
    bool disabled = false;
};

