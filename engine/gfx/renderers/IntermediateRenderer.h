// `IntermediateRenderer`: a short-lived `BaseRenderer` that is not a component. Code that wants
// something drawn in the scene's render queues for one frame (or one camera's render) creates
// one, puts it in an `IntermediateRenderers` list and forgets it; the list destroys it when it is
// cleared. It draws one material, on a stored layer, with a fixed matrix: its transform never
// changes and it is always marked visible. A creator may fill the renderer's own property block.
//
// Kinds: `MeshIntermediateRenderer` and
// `CanvasBatchIntermediateRenderer`, each allocated from a fixed-size block pool of its own;
// `Release` destroys a renderer and frees its memory the way it was allocated. Main thread only.
#pragma once

#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/BaseRenderer.h"

#include <cstdint>

class IntermediateRenderer : public BaseRenderer
{
public:
    IntermediateRenderer();
    // Frees the property block and clears the visible mark.
    ~IntermediateRenderer() override;
    // Destructor, then the memory release (the block goes back to its pool for the pooled kinds;
    // `delete` otherwise).
    virtual void Release();

    int32_t GetLayer() const override { return m_Layer; }
    int32_t GetMaterialCount() const override { return 1; }
    // The one material, whatever the index.
    int32_t GetMaterial(int) const override { return m_Material; }
    // The transform never changes.
    void UpdateTransformInfo() override {}

    // ---- Operations appended by intermediate renderers, in this order ----
    virtual uint32_t GetLayerMask() const { return 1u << m_Layer; }
    virtual Mesh* GetMesh() const { return nullptr; }
    // What it draws went away.
    virtual void OnAssetDeleted() {}
    virtual void OnAssetBoundsChanged() {}

    // Stores the material, the layer (0 when not below 32, as unsigned) and the shadow flags; the
    // matrix and its transform type; the local bounds and the world bounds from them; then marks
    // the renderer visible and clears both dirty flags.
    void Initialize(const Matrix4x4f& matrix, const AABB& localBounds, int32_t material, int32_t layer,
                    uint8_t castShadows, bool receiveShadows);

    // The renderer's own property block, created empty on first use; once it exists it is applied
    // before each draw.
    PropertyBlock& GetOrCreateProperties();

protected:
    MeshUserNode m_MeshUser;
    int32_t m_Material;
    int32_t m_Layer;
};
