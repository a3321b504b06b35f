/*
 * Draws the meta pass of a list of objects into a temporary target and returns the pixels as RGBA
 * bytes. RenderMetaPassToImage prepares the target and the device state, runs DrawMetaPasses once
 * filled and once in wireframe, then reads back and reorders the bytes. DrawMetaPasses resolves
 * each record to a mesh renderer or a terrain and draws each sub-mesh with the pass that
 * FindGIMetaPass picks, or with the default material's. Global shader values, set before the
 * records are drawn, tell the pass whether to output albedo or emission.
 */
#include "engine/gfx/lighting/gi/GIMetaPass.h"

#include "engine/core/Interfaces/ITerrainManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/lighting/LightmapSettings.h"
#include "engine/gfx/lighting/gi/GIInputHashes.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/DrawUtil.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/shaders/BuiltinShaderValues.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/Pass.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/shaders/SubShader.h"
#include "engine/gfx/textures/RenderTexture.h"

namespace
{
constexpr int32_t kMetaLightMode = 11;

// The vertex control selects the UV set, x for static lightmap UVs and y otherwise. The fragment
// control asks for albedo in x and emission in y; the emission part follows the flags even in an
// albedo render.
void SetMetaGlobals(bool albedo, uint32_t flags)
{
    static int32_t oneOverBoost = -1, maxOutput = -1, useLinear = -1;
    ShaderPropertyName::Init(oneOverBoost, "nuvra_OneOverOutputBoost");
    ShaderPropertyName::Init(maxOutput, "nuvra_MaxOutputValue");
    ShaderPropertyName::Init(useLinear, "nuvra_UseLinearSpace");
    Marliq::PropertySheet& globals = GetGlobalShaderState().GetGlobalProperties();
    globals.SetVector(ShaderPropertyName::NameToID("nuvra_MetaVertexControl"),
                      (flags & kGIMetaStaticLightmapUVs) != 0 ? Vector4f(1, 0, 0, 0) : Vector4f(0, 1, 0, 0));
    globals.SetVector(ShaderPropertyName::NameToID("nuvra_MetaFragmentControl"),
                      Vector4f(albedo || (flags & kGIMetaAlbedo) != 0 ? 1.0f : 0.0f,
                               (flags & (kGIMetaEmissionRealtime | kGIMetaEmissionBaked)) != 0 ? 1.0f : 0.0f, 0, 0));
    const LightmapSettings* ls = GetLightmapSettingsPtr();
    const float boost = ls != nullptr ? ls->m_GISettings.m_AlbedoBoost : 1.0f;
    // A boost of 4 gives 0.25; zero is replaced by 1 to avoid a division by zero.
    globals.SetFloat(oneOverBoost, boost != 0.0f ? 1.0f / boost : 1.0f);
    globals.SetFloat(maxOutput, 0.97f);
    globals.SetFloat(useLinear, GetActiveColorSpace() == kLinearColorSpace ? 1.0f : 0.0f);
}

struct MetaDrawPair
{
    // May be null: the pair is kept so that its sub-mesh is still drawn, with the fallback
    // material.
    Nuvra::Material* material;
    int subMesh;
};

// Returns the number of draws issued. A record whose object is not loaded, or is neither a mesh
// renderer nor a terrain, is skipped silently.
int DrawMetaPasses(uint32_t flags, const std::vector<GIRendererRecord>& records, bool albedo)
{
    int draws = 0;
    Nuvra::Material* fallback = Nuvra::Material::GetDefaultMaterial();
    const int fallbackPass = FindGIMetaPass(fallback);
    SetMetaGlobals(albedo, flags);
    GlobalShaderState& state = GetGlobalShaderState();
    static int32_t mainTex = -1;
    ShaderPropertyName::Init(mainTex, "_MainTex");
    std::vector<MetaDrawPair> pairs;
    for (const GIRendererRecord& record : records)
    {
        // The list is reused between records, so it must be emptied before each one.
        pairs.clear();
        Mesh* mesh = nullptr;
        Mesh* streams = nullptr;
        bool terrain = false;
        if (MeshRenderer* renderer = FindGIMeshRenderer(record.instanceID))
        {
            mesh = renderer->GetMesh();
            streams = renderer->GetAdditionalVertexStreams();
            for (int i = 0; i < renderer->GetMaterialCount(); ++i)
                pairs.push_back({PPtr<Nuvra::Material>(renderer->GetMaterial(i)).Get(), i});
        }
        else if (Nuvra::Object* object = FindGITerrain(record.instanceID))
        {
            ITerrainManager* terrains = GetITerrainManager();
            if (Nuvra::Material* material = terrains != nullptr ? terrains->GetTerrainGIMaterial(*object) : nullptr)
            {
                // The record's tiling is written into the terrain material itself, so it has to be
                // put back once the record is drawn.
                material->SetTextureScale(mainTex, record.terrainScale[0], record.terrainScale[1]);
                material->SetTextureOffset(mainTex, record.terrainOffset[0], record.terrainOffset[1]);
                pairs.push_back({material, 0});
                mesh = terrains->GetTerrainGIMesh(*object);
                terrain = true;
            }
        }
        if (mesh != nullptr && !pairs.empty())
        {
            // Both variables get the same scale and offset, so the placement does not depend on
            // which one the pass reads.
            SetBuiltinVectorValue("nuvra_LightmapST", record.lightmapST);
            SetBuiltinVectorValue("nuvra_DynamicLightmapST", record.lightmapST);
            for (const MetaDrawPair& pair : pairs)
            {
                Nuvra::Material* material = pair.material;
                int pass = FindGIMetaPass(material);
                if (pass < 0)
                {
                    material = fallback;
                    pass = fallbackPass;
                }
                // Reached when the default material has no meta pass either; only this sub-mesh is
                // given up.
                if (material == nullptr || pass < 0)
                {
                    printf_console("GI: material does not have Meta pass, and could not find default material. "
                                   "Object will not be affecting GI.\n");
                    continue;
                }
                // Tested after the substitution, so a sub-mesh drawn with the fallback is judged
                // by the default material's flags. Albedo renders draw every material.
                if (!albedo && !GIEmissionDrawsMaterial(flags, material->GetLightmapFlags()))
                    continue;
                Shader* shader = material->GetShader();
                // The pass index is valid only within the active sub-shader that FindGIMetaPass
                // searched, so the same index is passed here. A null channel map means no draw and
                // no count.
                if (const ChannelMap* channels =
                        material->SetPass(pass, state, shader != nullptr ? shader->GetActiveSubShaderIndex() : 0))
                {
                    DrawUtil::DrawMesh(*channels, *mesh, pair.subMesh, streams);
                    ++draws;
                }
            }
        }
        // Runs even if the terrain had no mesh, since the material was already changed. The flag
        // is set only after a pair was added, so front() is valid.
        if (terrain)
        {
            pairs.front().material->SetTextureScale(mainTex, 1, 1);
            pairs.front().material->SetTextureOffset(mainTex, 0, 0);
        }
    }
    return draws;
}
} // namespace

bool CanRenderGIMetaPasses()
{
    return IsGfxDeviceCreated() && GetGfxDevice().GetRenderer() != kGfxRendererNull;
}

// Searches from the last pass down, so with meta passes at 1 and 3 it returns 3. A null material
// or a missing shader stage gives -1.
int FindGIMetaPass(const Nuvra::Material* material)
{
    const Shader* shader = material != nullptr ? material->GetShader() : nullptr;
    const Marliq::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    const Marliq::SubShader* sub = runtime != nullptr ? runtime->GetSubShader(shader->GetActiveSubShaderIndex()) : nullptr;
    if (sub == nullptr)
        return -1;
    for (int p = sub->GetPassCount() - 1; p >= 0; --p)
        if (sub->GetPass(p)->GetLightMode() == kMetaLightMode)
            return p;
    return -1;
}

// Adds to the draw counter instead of setting it, so the caller must initialise it; null is
// accepted. If rendering is not possible the image is left untouched, but if no target can be had
// it is already resized and zeroed.
bool RenderMetaPassToImage(bool albedo, int width, int height, const std::vector<GIRendererRecord>& records,
                           uint32_t metaFlags, std::vector<uint8_t>& image, int* draws)
{
    if (!CanRenderGIMetaPasses())
        return false;
    image.assign(size_t(width) * size_t(height) * 4, 0);
    // Only albedo in linear colour space gets 2, which also turns on sRGB writes below; emission
    // gets 1 in either colour space.
    const int readWrite = albedo ? (GetActiveColorSpace() == kLinearColorSpace ? 2 : 0) : 1;
    Nuvra::RenderTexture* target = Nuvra::GetRenderBufferManager().GetTempBuffer(width, height, 0, 0, 0, readWrite, 1);
    if (target == nullptr)
        return false;
    GfxDevice& device = GetGfxDevice();
    // A frame is opened only if none is running, and only a frame opened here is closed again.
    const bool begun = !device.IsInsideFrame();
    if (begun)
        device.BeginFrame();
    const bool srgb = device.GetSRGBWrite();
    Nuvra::RenderTexture::SetActive(target, 0, -1, 0);
    device.SetSRGBWrite(readWrite == 2);
    device.Clear(7, ColorRGBAf(0, 0, 0, 0), 1.0f, 0);
    const Matrix4x4f world = device.GetWorldMatrix(), view = device.GetViewMatrix(), projection = device.GetProjectionMatrix();
    Matrix4x4f ortho, identity;
    // Maps the unit square onto the whole target, so positions given as lightmap UVs land on their
    // texels.
    ortho.SetOrtho(0, 1, 0, 1, -1, 1);
    identity.SetIdentity();
    device.SetProjectionMatrix(ortho);
    device.SetViewMatrix(identity);
    device.SetWorldMatrix(identity);
    int made = DrawMetaPasses(metaFlags, records, albedo);
    const bool wire = device.GetWireframe();
    // The second run draws the triangle edges as lines. They reach border texels whose centres no
    // triangle covers, which filling alone would leave at the clear colour. Both runs count, so
    // one sub-mesh normally adds 2 draws.
    device.SetWireframe(true);
    made += DrawMetaPasses(metaFlags, records, albedo);
    if (draws != nullptr)
        *draws += made;
    device.SetWireframe(wire);
    ImageReference readback(width, height, width * 4, kTexFormatARGB32, image.data());
    // Must come before the target is released. A failure is returned only after the state has been
    // restored.
    const bool ok = device.ReadbackImage(readback, 0, 0, width, height, 0, 0);
    device.SetWorldMatrix(world);
    device.SetViewMatrix(view);
    device.SetProjectionMatrix(projection);
    Nuvra::GetRenderBufferManager().ReleaseTempBuffer(target);
    if (begun)
        device.EndFrame();
    // Rotates each texel from ARGB to RGBA byte order: 255, 10, 20, 30 becomes 10, 20, 30, 255.
    for (size_t t = 0; t < image.size(); t += 4)
    {
        const uint8_t a = image[t];
        image[t] = image[t + 1];
        image[t + 1] = image[t + 2];
        image[t + 2] = image[t + 3];
        image[t + 3] = a;
    }
    device.SetSRGBWrite(srgb);
    // Leaves no render texture active, whatever was active before the call.
    Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
    return ok;
}
