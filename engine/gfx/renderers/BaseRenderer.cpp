/*
 * Supplies the starting state and neutral defaults that concrete renderers override, plus lightmap
 * index storage and the hand-over of property blocks to the device. A renderer that overrides only
 * the pure virtuals is never batched and adds no sorting bias.
 */
#include "engine/gfx/renderers/BaseRenderer.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/materials/PropertyBlock.h"

#include <cstdio>

// Both dirty flags start set, so the first `GetTransformInfo` calls the subclass's
// `UpdateTransformInfo`, which cannot be called from this constructor. The lightmap transform
// starts as scale 1, offset 0.
BaseRenderer::BaseRenderer(uint8_t rendererType)
    : m_LightmapST{Vector4f(1.0f, 1.0f, 0.0f, 0.0f), Vector4f(1.0f, 1.0f, 0.0f, 0.0f)},
      m_LightmapIndex{kNoLightmap, kNoLightmap},
      m_RendererType(rendererType),
      m_CastShadows(kShadowCastingOn),
      m_ReceiveShadows(true),
      m_IsVisibleInScene(false),
      m_ReflectionProbeUsage(0),
      m_TransformDirty(true),
      m_BoundsDirty(true),
      m_CustomProperties(nullptr),
      m_SortingKey(kDefaultSortingKey),
      m_LightProbeUsage(0),
      m_LightProbeHint(-1),
      m_ProbeAnchor(0)
{
    m_TransformInfo.worldMatrix.SetIdentity();
}

BaseRenderer::~BaseRenderer() = default;

bool BaseRenderer::CanBatch(const ChannelMap&) const
{
    return false;
}

void BaseRenderer::RenderBatch(const RenderNode*, int, const ChannelMap&) {}

void BaseRenderer::RendererBecameVisible()
{
    m_IsVisibleInScene = true;
}

void BaseRenderer::RendererBecameInvisible()
{
    m_IsVisibleInScene = false;
}

float BaseRenderer::GetSortingDistanceBias() const
{
    return 0.0f;
}

int32_t BaseRenderer::GetSubsetIndex(int materialIndex) const
{
    return materialIndex;
}

int32_t BaseRenderer::GetStaticBatchIndex() const
{
    return 0;
}

int32_t BaseRenderer::GetMeshSortKey() const
{
    return 0;
}

uint16_t BaseRenderer::GetSortingExtra() const
{
    return 0;
}

void BaseRenderer::SetLightmapIndex(int32_t value, int which)
{
    // Only the low bit of `which` counts, keeping the access inside the two slots.
    uint16_t& slot = m_LightmapIndex[which & 1];
    if (value == -1)
    {
        slot = kNoLightmap;
        return;
    }
    if (value < 65536)
    {
        slot = static_cast<uint16_t>(value);
        return;
    }
    // From 65536 up a value no longer fits the 16-bit slot; clearing it avoids a wrapped index, as
    // 65536 would become 0.
    slot = kNoLightmap;
    char message[64];
    std::snprintf(message, sizeof(message), "Lightmap index must be less than %d", 65535);
    NUVRA_ERROR_MSG(message);
}

void ApplyPropertyBlock(GfxDevice& device, const PropertyBlock* block)
{
    if (block != nullptr)
        device.SetShaderProperties(*block);
}
