/*
 * Loads, saves and prewarms lists of shader variants. The transfer functions nest as the data
 * does, from TransferFields through TransferEntry and TransferShaderInfo down to TransferVariant,
 * and the same functions serve type-tree building, reading and writing. Entries that are read pass
 * through AddShader, which keeps them sorted and drops a second entry for a shader. Prewarm walks
 * the list, asks FindPrewarmPass for a pass for each variant, applies it under the variant's
 * keywords and draws one shared zeroed triangle.
 */
#include "engine/gfx/shaders/ShaderVariantCollection.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/shaders/CameraUtils.h"
#include "engine/gfx/shaders/SavedDeviceMatrices.h"
#include "engine/gfx/device/DynamicVBO.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/device/VertexDeclarationCache.h"
#include "engine/gfx/device/MeshVertexFormat.h"
#include "engine/gfx/mesh/VertexData.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/Pass.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/shaders/SubShader.h"

#include <algorithm>
#include <cstring>

namespace Nuvra
{
namespace
{
// The prewarm triangle: position, normal, colour, two texture coordinates and tangent.
constexpr uint32_t kPrewarmVertexStride = 60;
constexpr uint32_t kPrewarmVertexCount = 3;
constexpr uint32_t kPrewarmChannelMask = 0x9F;
constexpr float kPrewarmNear = -1.0f;
constexpr float kPrewarmFar = 100.0f;

// Keywords are stored as names because the indices beyond the built-in ones depend on registration
// order and can differ from run to run.
void TransferVariant(Transfer& transfer, ShaderVariantCollection::VariantInfo& variant)
{
    if (transfer.BeginField("keywords", "string", 0))
    {
        EngineString text;
        if (!transfer.IsReading())
            text = ShaderKeywordSet::ToString(variant.keywords).c_str();
        transfer.ValueString(text);
        transfer.EndField();
        transfer.Align();
        // Parsing replaces the variant's set and registers names the process has not met yet, so
        // loading a collection can use up keyword indices.
        if (transfer.IsReading())
            ShaderKeywordSet::Parse(text.c_str(), variant.keywords);
    }
    TransferField(transfer, "passType", variant.passType);
}

void TransferShaderInfo(Transfer& transfer, ShaderVariantCollection::ShaderInfo& info)
{
    if (!transfer.BeginField("variants", "set", 0))
        return;
    const bool building = transfer.IsBuildingTypeTree();
    // A type tree describes the layout of one element whatever the list holds, so a single
    // prototype stands in for the data.
    int32_t size = building ? 1 : int32_t(info.variants.size());
    if (transfer.BeginArray(size, 0))
    {
        if (building)
        {
            ShaderVariantCollection::VariantInfo prototype;
            if (transfer.BeginField("data", "VariantInfo", 0))
            {
                TransferVariant(transfer, prototype);
                transfer.EndField();
            }
        }
        else
        {
            // The list gets its full length before the elements are read, and a negative count is
            // taken as zero. An element whose field cannot be opened keeps the defaults: no
            // keywords and pass type 0.
            if (transfer.IsReading())
                info.variants.assign(size_t(size < 0 ? 0 : size), ShaderVariantCollection::VariantInfo());
            for (ShaderVariantCollection::VariantInfo& variant : info.variants)
            {
                if (!transfer.BeginField("data", "VariantInfo", 0))
                    continue;
                TransferVariant(transfer, variant);
                transfer.EndField();
            }
        }
        transfer.EndArray();
    }
    transfer.EndField();
}

// The shader ID is passed by reference because a transfer may change it, when reading and also
// when remapping IDs in place.
void TransferEntry(Transfer& transfer, int32_t& shader, ShaderVariantCollection::ShaderInfo& info)
{
    TransferPPtr(transfer, "first", "PPtr<Shader>", shader);
    if (transfer.BeginField("second", "ShaderInfo", 0))
    {
        TransferShaderInfo(transfer, info);
        transfer.EndField();
    }
}

} // namespace

ShaderVariantCollection::ShaderVariantCollection(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

ShaderVariantCollection::~ShaderVariantCollection() = default;

void ShaderVariantCollection::OnAfterLoad(int) {}

bool ShaderVariantCollection::AddShader(int32_t shaderInstanceID, ShaderInfo info)
{
    // Finds the first entry whose ID is not below the new one, which is either the duplicate or
    // the place to insert. With 10 and 30 held, 20 goes in before 30, while a second 30 is refused
    // and the held variants stay.
    auto at = std::lower_bound(m_Shaders.begin(), m_Shaders.end(), shaderInstanceID,
                               [](const Entry& entry, int32_t id) { return entry.first < id; });
    if (at != m_Shaders.end() && at->first == shaderInstanceID)
        return false;
    m_Shaders.insert(at, Entry(shaderInstanceID, std::move(info)));
    return true;
}

void ShaderVariantCollection::TransferFields(Transfer& transfer)
{
    NamedObject::TransferFields(transfer);
    if (!transfer.BeginField("m_Shaders", "map", 0))
        return;
    const bool building = transfer.IsBuildingTypeTree();
    int32_t size = building ? 1 : int32_t(m_Shaders.size());
    if (transfer.BeginArray(size, 0))
    {
        if (building)
        {
            int32_t shader = 0;
            ShaderInfo prototype;
            if (transfer.BeginField("data", "pair", 0))
            {
                TransferEntry(transfer, shader, prototype);
                transfer.EndField();
            }
        }
        else if (transfer.IsReading())
        {
            // Reading replaces the old contents. A negative count runs the loop no times and
            // leaves the collection empty.
            m_Shaders.clear();
            for (int32_t k = 0; k < size; ++k)
            {
                int32_t shader = 0;
                ShaderInfo info;
                if (!transfer.BeginField("data", "pair", 0))
                    continue;
                TransferEntry(transfer, shader, info);
                transfer.EndField();
                // Going through AddShader sorts the entries by the IDs of this session, whatever
                // order they were stored in.
                AddShader(shader, std::move(info));
            }
        }
        else
        {
            // Each entry is visited in place, so an ID changed by the transfer lands in the list
            // without moving its entry.
            for (Entry& entry : m_Shaders)
            {
                if (!transfer.BeginField("data", "pair", 0))
                    continue;
                TransferEntry(transfer, entry.first, entry.second);
                transfer.EndField();
            }
        }
        transfer.EndArray();
    }
    transfer.EndField();
}

void ShaderVariantCollection::Prewarm()
{
    if (m_Prewarmed)
        return;
    // Set before the checks below, so a call made while there is no device uses up the one
    // prewarm.
    m_Prewarmed = true;
    if (m_Shaders.empty() || !IsGfxDeviceCreated())
        return;

    GfxDevice& device = GetGfxDevice();
    // A frame already open belongs to the caller and must stay open; only one begun here is ended
    // here.
    const bool openedFrame = !device.IsInsideFrame();
    if (openedFrame)
    {
        device.BeginFrame();
        if (!device.IsValidState())
        {
            device.EndFrame();
            return;
        }
    }

    DynamicVBOWriteHandle chunk;
    bool haveChunk = false;
    // With the null renderer no chunk is reserved and the drawing block is skipped, but a frame
    // opened above is still closed at the end.
    if (device.GetRenderer() != kGfxRendererNull)
    {
        DynamicVBO& vbo = device.GetDynamicVBO();
        if (vbo.Reserve(kPrewarmVertexStride, kPrewarmVertexCount, 0, kPrimitiveTriangleStrip, chunk) &&
            chunk.vertices != nullptr)
        {
            // Clears 60 * 3 = 180 bytes. With all positions equal the triangle has no area and
            // covers no pixels, yet the draw still makes the driver use the program.
            std::memset(chunk.vertices, 0, kPrewarmVertexStride * kPrewarmVertexCount);
            vbo.Commit(chunk, kPrewarmVertexCount, 0);
            haveChunk = true;
        }
    }

    if (haveChunk)
    {
        // Lives until the end of this block, so the matrices are put back before the frame is
        // closed.
        SavedDeviceMatrices savedMatrices(device);
        LoadFullScreenOrthoMatrix(0, device, kPrewarmNear, kPrewarmFar);
        GlobalShaderState& state = GetGlobalShaderState();
        // This has to be a copy, because the loop overwrites the live set through the reference
        // that the same getter returns.
        const ShaderKeywordSet savedKeywords = state.GetEnabledKeywords();
        MeshVertexFormat format(FullInterleavedVertexLayout(), 1);
        const int32_t maximumLOD = ::Shader::GetGlobalMaximumLOD();

        for (const Entry& entry : m_Shaders)
        {
            ::Shader* shader = PPtr<::Shader>(entry.first).Get();
            // A shader that cannot be resolved, or that has no runtime shader, is passed over with
            // all its variants.
            Marliq::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
            if (runtime == nullptr)
                continue;
            for (const VariantInfo& variant : entry.second.variants)
            {
                // Pass types come from stored data and may be out of range; valid ones run from 0
                // to kLightModeCount - 1.
                if (variant.passType < 0 || variant.passType >= Marliq::Pass::kLightModeCount)
                    continue;
                Marliq::Pass* pass = FindPrewarmPass(*runtime, variant.passType, maximumLOD);
                if (pass == nullptr || pass->GetKind() != Marliq::Pass::kNormal)
                    continue;
                // The keywords must be in place before Apply, which works under the global set;
                // the other way round the pass would be set up for the preceding variant's
                // keywords.
                state.GetEnabledKeywords() = variant.keywords;
                const ChannelMap* channels = pass->Apply(0, runtime->GetDefaultSheet());
                if (channels == nullptr)
                    continue;
                // The declaration covers the channels that the applied program uses, cut down to
                // those in the prewarm mask.
                VertexDeclaration* declaration =
                    format.GetVertexDeclaration(device, channels->channelMask & kPrewarmChannelMask);
                // The same committed chunk serves every draw, so no vertices are written inside
                // the loop.
                device.GetDynamicVBO().Draw(chunk, *channels, declaration);
            }
        }
        // The loop leaves the last variant's keywords enabled, so one restore after it is enough,
        // including for variants that were skipped after setting theirs.
        state.GetEnabledKeywords() = savedKeywords;
    }

    if (openedFrame)
        device.EndFrame();
}

Marliq::Pass* ShaderVariantCollection::FindPrewarmPass(const Marliq::RuntimeShader& shader, int32_t passType,
                                                       int32_t maximumLOD)
{
    // Subshaders are tried in order. With a limit of 200, one of LOD 300 is passed over and one of
    // LOD 200 is accepted; a subshader without a matching pass lets the search go on to the next.
    for (int s = 0; s < shader.GetSubShaderCount(); ++s)
    {
        const Marliq::SubShader* subShader = shader.GetSubShader(s);
        if (subShader == nullptr || subShader->GetLOD() > maximumLOD || subShader->GetPassCount() == 0)
            continue;
        for (int p = 0; p < subShader->GetPassCount(); ++p)
        {
            Marliq::Pass* pass = subShader->GetPass(p);
            if (pass->GetLightMode() == passType)
                return pass;
        }
    }
    return nullptr;
}

// Hands over the base class's own registration function, so that the base can be registered first.
void ShaderVariantCollection::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, NamedObject::kClassID, &NamedObject::RegisterClassRecord, "ShaderVariantCollection",
                          int32_t(sizeof(ShaderVariantCollection)), &ProduceObjectOfClass<ShaderVariantCollection>,
                          false);
}
} // namespace Nuvra
