/*
 * Sets up and tears down a renderer whose material, layer, matrix and bounds are fixed by one
 * Initialize call. The property block is allocated on first use and owned here, and Release
 * deletes the object, so no caller may touch it afterwards.
 */
#include "engine/gfx/renderers/IntermediateRenderer.h"

#include "engine/core/Geometry/AABBUtility.h"
#include "engine/gfx/materials/PropertyBlock.h"

IntermediateRenderer::IntermediateRenderer() : BaseRenderer(kRendererIntermediate), m_Material(0), m_Layer(0)
{
    m_MeshUser.owner = this;
}

IntermediateRenderer::~IntermediateRenderer()
{
    delete m_CustomProperties;
    m_CustomProperties = nullptr;
    m_IsVisibleInScene = false;
}

PropertyBlock& IntermediateRenderer::GetOrCreateProperties()
{
    if (m_CustomProperties == nullptr)
        m_CustomProperties = new PropertyBlock(kMemRenderer);
    return *m_CustomProperties;
}

void IntermediateRenderer::Release()
{
    delete this;
}

void IntermediateRenderer::Initialize(const Matrix4x4f& matrix, const AABB& localBounds, int32_t material,
                                      int32_t layer, uint8_t castShadows, bool receiveShadows)
{
    m_Material = material;
    // The unsigned cast folds negative layers into the too-large case: -1 becomes 4294967295 and
    // so layer 0, which keeps the shift in GetLayerMask below 32.
    m_Layer = static_cast<uint32_t>(layer) < 32u ? layer : 0;
    m_CastShadows = castShadows;
    m_ReceiveShadows = receiveShadows;
    m_TransformInfo.worldMatrix = matrix;
    m_TransformInfo.transformType = ComputeTransformType(matrix, 0.00001f);
    m_TransformInfo.localAABB = localBounds;
    m_TransformInfo.worldAABB = TransformAABB(localBounds, matrix);
    RendererBecameVisible();
    m_TransformDirty = false;
    m_BoundsDirty = false;
}
