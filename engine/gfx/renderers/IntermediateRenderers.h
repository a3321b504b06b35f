// `IntermediateRenderers`: a list of intermediate renderers (one per camera, one scene-wide in the
// renderer scene) as two parallel arrays: scene nodes (renderer, layer, occlusion index -1, the
// rest zero) and the world bounds captured when each was added. The list owns its renderers:
// `Clear` (n) destroys entries n and on, in order, and keeps the capacity so that steady frames do
// not allocate. Main thread only.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Geometry/AABB.h"
#include "engine/gfx/renderers/SceneNode.h"

#include <cstdint>

class IntermediateRenderer;

class IntermediateRenderers
{
public:
    IntermediateRenderers();
    // Destroys every renderer.
    ~IntermediateRenderers();
    IntermediateRenderers(const IntermediateRenderers&) = delete;
    IntermediateRenderers& operator=(const IntermediateRenderers&) = delete;

    // Appends the renderer with its layer and its world bounds (refreshed first when dirty).
    void Add(IntermediateRenderer& renderer);
    // Destroys the renderers of entries `from` .. end in order (null entries skipped) and cuts the
    // list to `from`. A `from` at or past the count does nothing.
    void Clear(int from);

    const SceneNode* GetSceneNodes() const { return m_Nodes.data(); }
    const AABB* GetBoundingBoxes() const { return m_Bounds.data(); }
    int GetCount() const { return static_cast<int>(m_Bounds.size()); }

private:
    DynamicArray<SceneNode> m_Nodes;
    DynamicArray<AABB> m_Bounds;
};
