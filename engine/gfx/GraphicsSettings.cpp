/*
 * Holds the project's shader choices as instance IDs and offers them to the parts of the renderer
 * that need them. Loading fills the fields through `TransferFields`; afterwards the render paths
 * fetch the deferred shaders through a callback installed during static initialisation, which
 * looks up the current settings object each time it is called. The class hooks are separate from
 * any instance and control the lifetime of the render and halo managers. `StereoMirrorBlit`
 * resolves its material from an ID at each call and draws two half-width quads per pass.
 */
#include "engine/gfx/GraphicsSettings.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/renderloops/RenderPathShaders.h"
#include "engine/gfx/shaders/CameraUtils.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/lighting/HaloManager.h"
#include "engine/gfx/shaders/SavedDeviceMatrices.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/shaders/ShaderVariantCollection.h"
#include "engine/gfx/shaders/SubShader.h"
#include "engine/gfx/textures/Texture.h"

namespace Nuvra
{
namespace
{
// The deferred paths' shaders, read from the loaded settings.
bool LoadedRenderPathShaders(RenderPathShaders& shaders)
{
    // The callback is installed before any settings are loaded, so an empty slot is a normal case.
    // It answers false and leaves `shaders` as the caller passed it.
    const GraphicsSettings* settings = GetGraphicsSettingsPtr();
    if (settings == nullptr)
        return false;
    shaders.deferred = settings->GetDeferred().m_Shader;
    shaders.deferredReflections = settings->GetDeferredReflections().m_Shader;
    shaders.legacyDeferred = settings->GetLegacyDeferred().m_Shader;
    return true;
}

// The comma expression calls the setter for its side effect and yields true, so the constant
// exists just to run the call during static initialisation. The order across source files is not
// fixed there, so the setter must not depend on another file's dynamically initialised objects.
const bool g_RenderPathShadersInstalled = (SetRenderPathShadersSource(&LoadedRenderPathShaders), true);

void TransferShaderSettings(Transfer& transfer, const char* name, BuiltinShaderSettings& settings)
{
    // A refused field returns before `EndField`, which belongs to a successful `BeginField`, and
    // `settings` keeps its present values.
    if (!transfer.BeginField(name, "BuiltinShaderSettings", 0))
        return;
    settings.TransferFields(transfer);
    transfer.EndField();
}

// One quad over the eye's half of the unit square (left eye x 0 to 0.5, right eye 0.5 to 1), the
// texture's whole area on it, upside down when the texture is stored that way.
void DrawEyeQuad(GfxDevice& device, const ChannelMap& channels, int eye, bool flipped)
{
    const float left = 0.5f * float(eye);
    const float right = left + 0.5f;
    const float bottomV = flipped ? 1.0f : 0.0f;
    const float topV = flipped ? 0.0f : 1.0f;
    // Each row is x, y, u, v. The corners run around the edge, bottom left, top left, top right,
    // bottom right; a crossing order would fold the quad. For eye 1, unflipped, the first row is
    // {0.5, 0, 0, 0} and the third {1, 1, 1, 1}.
    const float corners[4][4] = {
        {left, 0, 0, bottomV}, {left, 1, 0, topV}, {right, 1, 1, topV}, {right, 0, 1, bottomV}};
    device.ImmediateBegin(kPrimitiveQuads, &channels);
    for (const auto& c : corners)
    {
        device.ImmediateColor(1.0f, 1.0f, 1.0f, 1.0f);
        device.ImmediateTexCoordAll(c[2], c[3], 0.0f);
        // The depth 0.1 lies between the -1 and 100 that `StereoMirrorBlit` gives to the
        // orthographic matrix.
        device.ImmediateVertex(c[0], c[1], 0.1f);
    }
    device.ImmediateEnd();
}
} // namespace

void BuiltinShaderSettings::TransferFields(Transfer& transfer)
{
    TransferField(transfer, "m_Mode", m_Mode);
    TransferPPtr(transfer, "m_Shader", "PPtr<Shader>", m_Shader);
}

GraphicsSettings::GraphicsSettings(MemLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_AlwaysIncludedShaders(kMemRenderer), m_PreloadedShaders(kMemRenderer)
{
}

GraphicsSettings::~GraphicsSettings() = default;

void GraphicsSettings::OnAfterLoad(int /*mode*/) {}

void GraphicsSettings::SmartReset()
{
    m_Deferred.m_Mode = 1;
    m_DeferredReflections.m_Mode = 1;
    m_LegacyDeferred.m_Mode = 1;
}

void GraphicsSettings::TransferFields(Transfer& transfer)
{
    // The base's fields come first, and the sequence of calls below sets the order in which the
    // fields are transferred.
    GlobalGameManager::TransferFields(transfer);
    transfer.SetVersion(kClassVersion);
    TransferShaderSettings(transfer, "m_Deferred", m_Deferred);
    TransferShaderSettings(transfer, "m_DeferredReflections", m_DeferredReflections);
    TransferShaderSettings(transfer, "m_LegacyDeferred", m_LegacyDeferred);
    TransferPPtrArray(transfer, "m_AlwaysIncludedShaders", "PPtr<Shader>", m_AlwaysIncludedShaders);
    TransferPPtrArray(transfer, "m_PreloadedShaders", "PPtr<ShaderVariantCollection>", m_PreloadedShaders);
}

void GraphicsSettings::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, GlobalGameManager::kClassID, &GlobalGameManager::RegisterClassRecord,
                          "GraphicsSettings", int32_t(sizeof(GraphicsSettings)),
                          &ProduceObjectOfClass<GraphicsSettings>, false);
}

void GraphicsSettings::WarmUpPreloadedShaders()
{
    // Index and size are read afresh in each round, so no reference into the array is held while a
    // collection loads or prewarms.
    for (size_t i = 0; i < m_PreloadedShaders.size(); ++i)
    {
        if (ShaderVariantCollection* collection = PPtr<ShaderVariantCollection>(m_PreloadedShaders[i]).Get())
            collection->Prewarm();
    }
}

void GraphicsSettings::InitializeClass()
{
    InitializeRenderManager();
    CreateHaloManager();
}

void GraphicsSettings::CleanupClass()
{
    // Reverse order of `InitializeClass`: the halo manager was created last and goes first.
    DestroyHaloManager();
    CleanupRenderManager();
}

Material* GraphicsSettings::GetStereoBlitMaterial() const
{
    // The cast is checked because the ID is a bare number: an ID that belongs to another kind of
    // object gives null instead of a wrongly typed pointer.
    return m_StereoBlitMaterial != 0 ? dynamic_cast<Material*>(Object::IDToPointer(m_StereoBlitMaterial)) : nullptr;
}

bool GraphicsSettings::StereoMirrorBlit(Texture* leftEye, Texture* rightEye)
{
    Material* material = GetStereoBlitMaterial();
    if (material == nullptr || !IsGfxDeviceCreated())
        return false;
    GfxDevice& device = GetGfxDevice();
    const int32_t mainTex = ShaderPropertyName::NameToID("_MainTex");
    const bool hasMainTex = material->HasProperty(mainTex);
    Texture* const eyes[2] = {leftEye, rightEye};
    for (int eye = 0; eye < 2; ++eye)
    {
        Texture* texture = eyes[eye];
        // A null eye texture skips the assignment, but the quad for that eye is still drawn.
        if (texture != nullptr && hasMainTex)
            material->SetTexture(mainTex, texture);
        // A negative texel height marks a texture stored upside down; `DrawEyeQuad` then swaps the
        // v coordinates.
        const bool flipped = texture != nullptr && texture->GetTexelSizeY() < 0.0f;
        {
            // Must come before the matrix load, since it keeps the matrices to put back when this
            // block ends. The block is inside the loop, so each eye saves and restores separately.
            SavedDeviceMatrices saved(device);
            LoadFullScreenOrthoMatrix(0, device, -1.0f, 100.0f);
            Shader* shader = material->GetShader();
            const int subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;
            GlobalShaderState& state = GetGlobalShaderState();
            // A pass for which `SetPass` returns null draws nothing and the loop goes on. A
            // material with two usable passes gives four quads over both eyes.
            for (int pass = 0; pass < material->GetPassCount(); ++pass)
                if (const ChannelMap* channels = material->SetPass(pass, state, subShader))
                    DrawEyeQuad(device, *channels, eye, flipped);
        }
        // Keeps the material from still referring to the eye's texture after the draw.
        if (hasMainTex)
            material->SetTexture(mainTex, nullptr);
    }
    return true;
}

GraphicsSettings& GetGraphicsSettings()
{
    return *GetGraphicsSettingsPtr();
}

GraphicsSettings* GetGraphicsSettingsPtr()
{
    // The cast is unchecked and relies on this slot holding nothing but a `GraphicsSettings`.
    return static_cast<GraphicsSettings*>(GetManagerPtrFromContext(ManagerContext::kGraphicsSettings));
}
} // namespace Nuvra
