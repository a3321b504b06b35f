// The drawing helpers every render loop shares: `DrawBatcher` collects consecutive draws of one
// prepared pass and renderer type and hands them to the renderer type's batch draw at once;
// `DrawStateKey` is the snapshot of what one draw needs, compared to skip redundant state changes;
// `SetLODFadeState` and `SetOddNegativeScale` put a node's LOD fade and mirroring into the global
// shader state. Main thread only (the device's thread).
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/gfx/renderers/RenderNode.h"
#include "engine/gfx/materials/PropertyBlock.h"

#include <cstdint>

class BaseRenderer;
class ChannelMap;
class Shader;
struct VisibleNode;

namespace Marliq
{
class Pass;
}
namespace Nuvra
{
class Material;
}

struct DrawStateKey
{
    const Nuvra::Material* material = nullptr;
    const Shader* shader = nullptr;
    // As `RenderObjectData::subShaderAndFlags`.
    uint16_t subShaderAndFlags = 0;
    // The renderer's own property block's hash; 0 without one.
    uint32_t propertyBlockID = 0;
    uint32_t lightmapIndices = 0;
    float lodFade = 0.0f;
};

// Material, shader, subshader field, property block or lightmap indices differ; or the fades
// differ in sign (zero its own sign), or, when negative, by more than 0.000001, or, when positive,
// fall into different sixteenths.
bool DrawStateKeysDiffer(const DrawStateKey& a, const DrawStateKey& b);

// The device's LOD fade and the keyword "LOD_FADE_CROSSFADE" for a positive fade,
// "LOD_FADE_PERCENTAGE" for a negative one, neither for zero.
void SetLODFadeState(float fade);
// -1 (mirrored) or +1 into the w of "nuvra_WorldTransformParams".
void SetOddNegativeScale(bool oddNegativeScale);

class DrawBatcher
{
public:
    // `dynamicBatching`: a collected batch may be batched dynamically by its renderer type.
    explicit DrawBatcher(bool dynamicBatching);
    ~DrawBatcher();
    DrawBatcher(const DrawBatcher&) = delete;
    DrawBatcher& operator=(const DrawBatcher&) = delete;

    // Collects the draw of one subset with the prepared pass (its channels); a pass that does not
    // batch, or a renderer that cannot (`CanBatch`), is drawn at once. A new pass or type flushes
    // first.
    void Add(BaseRenderer& renderer, const VisibleNode& node, int subMesh, const Marliq::Pass* pass,
             const ChannelMap& channels, bool passBatches);
    // Draws at once with the pending batch properties, without collecting.
    void DrawNow(BaseRenderer& renderer, const VisibleNode& node, int subMesh, const ChannelMap& channels);
    // One collected draw singly, two or more through the renderer type's batch draw.
    void Flush();
    // For `LightingBatchContext`: `user` is the batcher.
    static void FlushBatcher(void* user);

    // Per-batch values (lightmap scale-offsets, harmonics, probe values) applied before each draw.
    PropertyBlock& GetProperties() { return m_Properties; }
    int GetPendingCount() const { return int(m_Instances.size()); }
    // Draws issued so far (single draws and batches).
    int GetDrawCount() const { return m_DrawCount; }

private:
    void DrawSingle(BaseRenderer& renderer, const Matrix4x4f& world, int transformType, int subMesh,
                    const ChannelMap& channels);
    void ApplyBatchProperties();

    const Marliq::Pass* m_Pass = nullptr;
    const ChannelMap* m_Channels = nullptr;
    uint8_t m_RendererType = 0;
    BaseRenderer* m_FirstRenderer = nullptr;
    DynamicArray<RenderNode> m_Instances;
    PropertyBlock m_Properties;
    bool m_DynamicBatching;
    int m_DrawCount = 0;
};
