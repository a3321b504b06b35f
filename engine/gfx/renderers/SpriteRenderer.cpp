/*
 * Draws sprites along two paths: Render writes one sprite in local space into the dynamic vertex
 * buffer, while RenderBatch and RenderBatched hand runs of sprites, with their world matrices, to
 * the device's dynamic batching. Both take channel mask, stride and declaration from the same
 * helpers, so the vertex layout agrees between them. Loading an object or changing its sprite
 * marks the bounds changed and refills the property block that the draws later apply. The default
 * material's ID is shared by the class: its lookup is hooked to graphics start, and Reset puts it
 * in slot 0.
 */
#include "engine/gfx/renderers/SpriteRenderer.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Geometry/AABBUtility.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/ColorTransfer.h"
#include "engine/core/Objects/CallbackArray.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/EngineCallbacks.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/renderers/RenderNode.h"
#include "engine/gfx/device/DynamicVBO.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/device/MeshVertexFormat.h"
#include "engine/gfx/device/TransformVertices.h"
#include "engine/gfx/renderers/SpriteRendererAnimationBinding.h"
#include "engine/gfx/textures/Sprite.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/serialize/assets/BuiltinResourceManager.h"

#include <string>

namespace
{
// Instance ID, not a pointer. LoadDefaultMaterial writes it and CleanupClass zeroes it, so a Reset
// before graphics start stores 0 in the slot.
int32_t gDefaultSpriteMaterial = 0;

constexpr const char* kAlphaKeyword = "NUVRA_ETC1_EXTERNAL_ALPHA";

// The sprite layout's channels for a pass: normal and tangent when wanted, position, colour and
// the first texture coordinate always.
uint32_t SpriteChannels(const ChannelMap& channels)
{
    return Nuvra::Sprite::GetVertexChannels(channels.channelMask);
}

// 24, 36 or 52 bytes a vertex.
int SpriteStride(uint32_t mask)
{
    // Bit 0x2 is the normal and 0x80 the tangent, which counts only together with a normal: mask
    // 0x82 gives 52, 0x02 gives 36, and 0x80 alone gives 24. Render repeats the same tests when it
    // writes vertices, so both must change together.
    const bool normal = (mask & 2u) != 0;
    const bool tangent = normal && (mask & 0x80u) != 0;
    return tangent ? 52 : (normal ? 36 : 24);
}

// The mask picks the layout of the vertices in memory, and the channel map picks what the pass
// reads from it. Null when no format exists for the mask.
VertexDeclaration* SpriteDeclaration(uint32_t mask, const ChannelMap& channels)
{
    MeshVertexFormat* format = GetMeshVertexFormatManager().GetDefaultVertexFormat(mask);
    return format != nullptr ? format->GetVertexDeclaration(channels.channelMask, nullptr) : nullptr;
}

// A sprite renderer's geometry, or false.
bool SpriteGeometry(const SpriteRenderer& renderer, const Nuvra::Sprite*& sprite)
{
    sprite = renderer.GetSprite();
    // The out pointer is already set here, so on false it may still be non-null, naming a sprite
    // with no vertices or indices. Callers must go by the result.
    if (sprite == nullptr || sprite->m_RD.vertices.empty() || sprite->m_RD.indices.empty())
        return false;
    return true;
}

// The half-open range of instances gathered so far, with index and vertex totals. The range may
// include instances that were passed over, so its length is not the number of sprites drawn.
struct PendingSpriteBatch
{
    int first = 0;
    int end = 0;
    int indices = 0;
    int vertices = 0;
};

void DrawSpriteBatch(const SpriteBatchInstance* instances, const PendingSpriteBatch& batch, const ChannelMap& channels)
{
    if (batch.indices == 0 || batch.vertices == 0)
        return;
    GfxDevice& device = GetGfxDevice();
    // One property block serves the whole draw: the first instance's textures and values apply to
    // every sprite in the range.
    if (PropertyBlock* block = instances[batch.first].renderer->GetCustomProperties())
        ApplyPropertyBlock(device, block);
    const uint32_t mask = SpriteChannels(channels);
    const int stride = SpriteStride(mask);
    // The totals are announced before any sprite is submitted. They match what the loop sends
    // because GetMeshCounts, which produced them, uses the same SpriteGeometry test as the loop.
    device.BeginDynamicBatching(channels, mask, stride, SpriteDeclaration(mask, channels), batch.vertices,
                                batch.indices, kPrimitiveTriangles);
    for (int i = batch.first; i < batch.end; ++i)
    {
        const Nuvra::Sprite* sprite = nullptr;
        if (!SpriteGeometry(*instances[i].renderer, sprite))
            continue;
        const Nuvra::SpriteRenderData& rd = sprite->m_RD;
        device.DynamicBatchSprite(instances[i].worldMatrix, rd.vertices.data(), int(rd.vertices.size()),
                                  rd.indices.data(), int(rd.indices.size()), instances[i].renderer->GetVertexColor());
    }
    device.EndDynamicBatching(0);
}
} // namespace

SpriteRenderer::SpriteRenderer(MemLabel label, ObjectCreationMode mode)
    : Renderer(kRendererSprite, label, mode), m_Sprite(0), m_Color(1.0f, 1.0f, 1.0f, 1.0f)
{
    m_CastShadows = kShadowCastingOff;
    m_ReceiveShadows = false;
    m_ReflectionProbeUsage = 0;
    m_LightProbeUsage = 0;
}

SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Renderer::kClassID, &Renderer::RegisterClassRecord, "SpriteRenderer",
                          int32_t(sizeof(SpriteRenderer)), &ProduceObjectOfClass<SpriteRenderer>, false);
}

void SpriteRenderer::InitializeClass()
{
    // The material can't be looked up yet at class set-up, so the lookup waits for the graphics
    // start callback. CleanupClass must unregister the same function.
    CallbackArray::Register(GetEngineCallbacks().afterEngineGraphicsStart(), &LoadDefaultMaterial);
    InitializeSpriteRendererAnimationBinding();
}

void SpriteRenderer::CleanupClass()
{
    CallbackArray::Unregister(GetEngineCallbacks().afterEngineGraphicsStart(), &LoadDefaultMaterial);
    gDefaultSpriteMaterial = 0;
    CleanupSpriteRendererAnimationBinding();
}

void SpriteRenderer::LoadDefaultMaterial()
{
    Nuvra::Object* material = GetBuiltinResourceManager().GetResource(Nuvra::Material::kClassID, "Sprites-Default.mat");
    gDefaultSpriteMaterial = material != nullptr ? material->GetInstanceID() : 0;
}

int32_t SpriteRenderer::GetDefaultMaterialID()
{
    return gDefaultSpriteMaterial;
}

void SpriteRenderer::OnAfterLoad(int mode)
{
    // The transferred fields were written without going through SetSprite, so the state derived
    // from the sprite is rebuilt here, after the base class has finished its own loading.
    Renderer::OnAfterLoad(mode);
    BoundsChanged();
    UpdateMaterialProperties();
}

void SpriteRenderer::Reset()
{
    Renderer::Reset();
    SetMaterialCount(1);
    SetMaterial(gDefaultSpriteMaterial, 0);
}

void SpriteRenderer::TransferFields(Transfer& transfer)
{
    // The order of these calls is the serialized order: base fields, sprite, colour, then
    // alignment. Moving one changes the data layout.
    Renderer::TransferFields(transfer);
    TransferPPtr(transfer, "m_Sprite", "PPtr<Sprite>", m_Sprite, 0);
    TransferColorRGBAf(transfer, "m_Color", m_Color, 0);
    transfer.Align();
}

Nuvra::Sprite* SpriteRenderer::GetSprite() const
{
    return PPtr<Nuvra::Sprite>(m_Sprite).Get();
}

void SpriteRenderer::SetSprite(int32_t spriteID)
{
    // Setting the same ID again costs nothing, which suits animation curves that write it
    // repeatedly. It also means that a sprite edited in place is not picked up through this call.
    if (spriteID == m_Sprite)
        return;
    m_Sprite = spriteID;
    BoundsChanged();
    UpdateMaterialProperties();
}

uint32_t SpriteRenderer::GetVertexColor() const
{
    // Works on a copy, so m_Color keeps the value that was set. The conversion runs on floats
    // before packing to 8 bits, which loses less precision in dark tones than converting
    // afterwards.
    ColorRGBAf color = m_Color;
    if (GetActiveColorSpace() == kLinearColorSpace)
        color = GammaToLinearSpace(color);
    return ColorRGBA32(color).GetUInt32();
}

void SpriteRenderer::UpdateMaterialProperties()
{
    const Nuvra::Sprite* sprite = GetSprite();
    if (sprite == nullptr)
        return;
    PropertyBlock& block = GetOrCreatePropertyBlock();
    const Nuvra::Texture2D* texture = sprite->m_RD.GetTexture();
    block.SetTexture(ShaderPropertyName::NameToID("_MainTex"), 2,
                     texture != nullptr ? int32_t(texture->GetPaddedTextureID()) : 0);
    float texel[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // Guards the divisions: without a texture, or with a zero dimension, the vector stays all
    // zero. A 256 by 128 texture gives (0.00390625, 0.0078125, 256, 128).
    if (texture != nullptr && texture->GetDataWidth() > 0 && texture->GetDataHeight() > 0)
    {
        texel[0] = 1.0f / float(texture->GetDataWidth());
        texel[1] = 1.0f / float(texture->GetDataHeight());
        texel[2] = float(texture->GetDataWidth());
        texel[3] = float(texture->GetDataHeight());
    }
    block.SetVector(ShaderPropertyName::NameToID("_MainTex_TexelSize"), texel);
    const Nuvra::Texture2D* alpha = sprite->m_RD.GetAlphaTexture();
    if (alpha != nullptr)
        block.SetTexture(ShaderPropertyName::NameToID("_AlphaTex"), 2, int32_t(alpha->GetPaddedTextureID()));
    block.SetFloat(ShaderPropertyName::NameToID("_AlphaSplitEnabled"), alpha != nullptr ? 1.0f : 0.0f);
    // Comes after the last value is set, so that the hash covers the block's final contents.
    block.ComputeHash();
    // The keyword belongs to the material rather than the property block, so each slot is visited;
    // slots whose material doesn't resolve are skipped.
    for (int i = 0; i < GetMaterialCount(); ++i)
    {
        Nuvra::Material* material = PPtr<Nuvra::Material>(GetMaterial(i)).Get();
        if (material == nullptr)
            continue;
        if (alpha != nullptr)
            material->EnableKeyword(kAlphaKeyword);
        else
            material->DisableKeyword(kAlphaKeyword);
    }
}

bool SpriteRenderer::GetMeshCounts(int& indexCount, int& vertexCount) const
{
    const Nuvra::Sprite* sprite = nullptr;
    if (!SpriteGeometry(*this, sprite))
    {
        indexCount = vertexCount = 0;
        return false;
    }
    indexCount = int(sprite->m_RD.indices.size());
    vertexCount = int(sprite->m_RD.vertices.size());
    return true;
}

void SpriteRenderer::UpdateLocalAABB()
{
    const Nuvra::Sprite* sprite = GetSprite();
    if (sprite == nullptr)
    {
        m_TransformInfo.localAABB = AABB::zero;
        return;
    }
    Vector3f centre, extents;
    sprite->GetBounds(0.0f, 0.0f, centre, extents);
    m_TransformInfo.localAABB = AABB(centre, extents);
}

void SpriteRenderer::UpdateTransformInfo()
{
    if (m_TransformDirty)
    {
        if (Nuvra::Transform* transform = GetRendererTransform())
            transform->GetLocalToWorldMatrixCached(m_TransformInfo.worldMatrix);
        else
            m_TransformInfo.worldMatrix.SetIdentity();
        // Sprites are always drawn as if scaled non-uniformly.
        m_TransformInfo.transformType = (m_TransformInfo.transformType & ~7) | 2;
    }
    if (m_BoundsDirty)
        UpdateLocalAABB();
    // The box around the eight transformed corners.
    m_TransformInfo.worldAABB = TransformAABBSlow(m_TransformInfo.localAABB, m_TransformInfo.worldMatrix);
}

void SpriteRenderer::Render(int subsetIndex, const ChannelMap& channels)
{
    const Nuvra::Sprite* sprite = GetSprite();
    if (sprite == nullptr)
        return;
    // Slot 0 has already drawn the whole sprite, so a further slot draws nothing and logs a
    // warning naming the game object.
    if (subsetIndex >= 1)
    {
        const Nuvra::GameObject* gameObject = GetGameObjectPtr();
        const std::string message =
            std::string(gameObject != nullptr ? gameObject->GetName() : "") +
            " has more than 1 material attached to its SpriteRenderer. Use Debug Inspector to reset the "
            "SpriteRenderer's material list.";
        NUVRA_WARNING_MSG(message.c_str());
        return;
    }
    int indexCount = 0;
    int vertexCount = 0;
    if (!GetMeshCounts(indexCount, vertexCount))
        return;
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& buffer = device.GetDynamicVBO();
    const uint32_t mask = SpriteChannels(channels);
    const int stride = SpriteStride(mask);
    DynamicVBOWriteHandle chunk;
    // When no space can be reserved, the sprite is skipped for this draw.
    if (!buffer.Reserve(uint32_t(stride), uint32_t(vertexCount), uint32_t(indexCount), kPrimitiveTriangles, chunk))
        return;
    Matrix4x4f identity;
    identity.SetIdentity();
    const SpriteVertex* vertices = sprite->m_RD.vertices.data();
    // The identity matrix leaves positions in local space, so this pass only copies them, adds the
    // vertex colour and drops unwanted channels. The source range is passed end first, then begin.
    TransformSpriteVertexRange(chunk.vertices, identity, vertices + vertexCount, vertices, GetVertexColor(),
                               (mask & 2u) != 0, (mask & 0x82u) == 0x82u);
    std::copy_n(sprite->m_RD.indices.data(), size_t(indexCount), chunk.indices);
    buffer.Commit(chunk, uint32_t(vertexCount), uint32_t(indexCount));
    ApplyPropertyBlock(device, m_CustomProperties);
    buffer.Draw(chunk, channels, SpriteDeclaration(mask, channels));
}

void SpriteRenderer::RenderBatch(const RenderNode* nodes, int count, const ChannelMap& channels)
{
    if (count <= 0)
        return;
    DynamicArray<SpriteBatchInstance> instances(kMemRenderer);
    instances.Reserve(size_t(count));
    for (int i = 0; i < count; ++i)
    {
        SpriteBatchInstance& instance = instances.EmplaceBack();
        // The casts are unchecked: every node in the run must belong to a SpriteRenderer.
        instance.renderer = static_cast<const SpriteRenderer*>(static_cast<const Renderer*>(nodes[i].renderer));
        instance.worldMatrix = nodes[i].worldMatrix;
    }
    RenderBatched(instances.data(), count, channels);
}

// Gathers sprites greedily, in order, until the next one would exceed the limit. With 1500, 600
// and 3000 indices, 1500 + 600 passes 2048, so the first is drawn and the second starts a new
// batch; the third forces that out and is then drawn alone, giving three draws.
void SpriteRenderer::RenderBatched(const SpriteBatchInstance* instances, int count, const ChannelMap& channels)
{
    PendingSpriteBatch pending;
    int i = 0;
    while (i < count)
    {
        int n = 0;
        int v = 0;
        if (instances[i].renderer == nullptr || !instances[i].renderer->GetMeshCounts(n, v))
        {
            // Passed over: stays inside the pending range and adds nothing.
            ++i;
            pending.end = i;
            continue;
        }
        if (pending.indices + n <= kMaxBatchIndices)
        {
            pending.indices += n;
            pending.vertices += v;
            ++i;
            pending.end = i;
            continue;
        }
        // Nothing is pending, yet the sprite still doesn't fit, so it exceeds the limit by itself
        // and gets its own draw.
        if (pending.indices == 0)
        {
            DrawSpriteBatch(instances, PendingSpriteBatch{i, i + 1, n, v}, channels);
            ++i;
            pending = PendingSpriteBatch{i, i, 0, 0};
            continue;
        }
        DrawSpriteBatch(instances, pending, channels);
        // The index isn't advanced: the next pass weighs the same sprite against an empty batch,
        // where it either fits or is drawn alone.
        pending = PendingSpriteBatch{i, i, 0, 0};
    }
    // Draws the remainder, which no later sprite has pushed out.
    if (pending.indices != 0)
        DrawSpriteBatch(instances, pending, channels);
}
