/*
 * Gathers consecutive draws that share a pass and renderer type and issues them together, and
 * compares and sets the per-draw state that decides where such a run must end. A caller changes
 * shader state only after a flush, because collected draws use whatever is set when they are
 * finally issued. Pending property values are applied once, by the first draw after they were
 * written.
 */
#include "engine/gfx/renderloops/DrawBatcher.h"

#include "engine/core/Math/Vector4f.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/lighting/LightShaderConstants.h"
#include "engine/gfx/lighting/PerObjectLightingConstants.h"
#include "engine/gfx/camera/VisibleNode.h"
#include "engine/gfx/renderers/BaseRenderer.h"

#include <cmath>

namespace
{
constexpr int kKeywordLODFadePercentage = 29;
constexpr int kKeywordLODFadeCrossfade = 30;
constexpr int kInitialBatchCapacity = 128;

// Zero is a class of its own because SetLODFadeState then enables neither fade keyword.
int FadeSign(float fade)
{
    return fade > 0.0f ? 1 : fade < 0.0f ? -1 : 0;
}
} // namespace

bool DrawStateKeysDiffer(const DrawStateKey& a, const DrawStateKey& b)
{
    if (a.material != b.material || a.shader != b.shader || a.subShaderAndFlags != b.subShaderAndFlags ||
        a.propertyBlockID != b.propertyBlockID || a.lightmapIndices != b.lightmapIndices)
        return true;
    const int sign = FadeSign(a.lodFade);
    if (sign != FadeSign(b.lodFade))
        return true;
    if (sign < 0)
        return std::fabs(a.lodFade - b.lodFade) > 0.000001f;
    if (sign > 0)
        return std::floor(a.lodFade * 16.0f) != std::floor(b.lodFade * 16.0f);
    return false;
}

void SetLODFadeState(float fade)
{
    if (IsGfxDeviceCreated())
        GetGfxDevice().SetLODFade(std::fabs(fade));
    // Both keywords are written on each call, so the one left by the previous fade is switched
    // off.
    SetGlobalKeyword(kKeywordLODFadeCrossfade, fade > 0.0f);
    SetGlobalKeyword(kKeywordLODFadePercentage, fade < 0.0f);
}

void SetOddNegativeScale(bool oddNegativeScale)
{
    // Reads the vector back first so that x, y and z keep their values.
    Vector4f params = GetBuiltinVectorValue("nuvra_WorldTransformParams");
    params.w = oddNegativeScale ? -1.0f : 1.0f;
    SetBuiltinVectorValue("nuvra_WorldTransformParams", params);
}

DrawBatcher::DrawBatcher(bool dynamicBatching)
    : m_Instances(kMemRenderer), m_Properties(kMemRenderer), m_DynamicBatching(dynamicBatching)
{
    m_Instances.Reserve(kInitialBatchCapacity);
}

DrawBatcher::~DrawBatcher() = default;

void DrawBatcher::FlushBatcher(void* user)
{
    static_cast<DrawBatcher*>(user)->Flush();
}

void DrawBatcher::ApplyBatchProperties()
{
    if (m_Properties.IsEmpty())
        return;
    if (IsGfxDeviceCreated())
        GetGfxDevice().SetShaderProperties(m_Properties);
    // The programs keep the values; a pass set up later reads them from the built-in state. The
    // emptied block keeps its storage for the next batch.
    m_Properties.Clear();
}

void DrawBatcher::DrawSingle(BaseRenderer& renderer, const Matrix4x4f& world, int transformType, int subMesh,
                             const ChannelMap& channels)
{
    ApplyBatchProperties();
    SetWorldMatrixAndType(world, transformType);
    renderer.Render(subMesh, channels);
    ++m_DrawCount;
}

// The channel map is kept by pointer until the flush, so it must outlive the collected run.
void DrawBatcher::Add(BaseRenderer& renderer, const VisibleNode& node, int subMesh, const Marliq::Pass* pass,
                      const ChannelMap& channels, bool passBatches)
{
    // A renderer that cannot batch draws at once.
    const bool typeBatches = passBatches && renderer.CanBatch(channels);
    if (pass != m_Pass || renderer.GetRendererType() != m_RendererType || !typeBatches)
    {
        // Must come before the members change, since Flush still draws the old run with the old
        // channels.
        Flush();
        m_Pass = pass;
        m_RendererType = renderer.GetRendererType();
        m_Channels = &channels;
    }
    if (!typeBatches)
    {
        DrawSingle(renderer, node.transformInfo.worldMatrix, node.transformInfo.transformType, subMesh, channels);
        return;
    }
    if (m_Instances.empty())
        m_FirstRenderer = &renderer;
    RenderNode& instance = m_Instances.EmplaceBack();
    instance.worldMatrix = node.transformInfo.worldMatrix;
    instance.renderer = &renderer;
    instance.submesh = subMesh;
    instance.transformType = node.transformInfo.transformType;
}

void DrawBatcher::DrawNow(BaseRenderer& renderer, const VisibleNode& node, int subMesh, const ChannelMap& channels)
{
    // Earlier collected draws go out first, which keeps the submission order.
    Flush();
    DrawSingle(renderer, node.transformInfo.worldMatrix, node.transformInfo.transformType, subMesh, channels);
}

void DrawBatcher::Flush()
{
    const size_t count = m_Instances.size();
    // With nothing collected, the pending properties are left alone and wait for the next draw.
    if (count == 0 || m_Channels == nullptr)
    {
        m_Instances.Clear();
        return;
    }
    // With dynamic batching off, a longer run is also drawn one by one. The first of these draws
    // applies and empties the properties; the others find none and rely on the values already set.
    if (count == 1 || !m_DynamicBatching)
    {
        for (const RenderNode& one : m_Instances)
            DrawSingle(*const_cast<BaseRenderer*>(one.renderer), one.worldMatrix, one.transformType, one.submesh,
                       *m_Channels);
    }
    else
    {
        ApplyBatchProperties();
        m_FirstRenderer->RenderBatch(m_Instances.data(), int(count), *m_Channels);
        ++m_DrawCount;
    }
    m_Instances.Clear();
}
