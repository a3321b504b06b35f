/*
 * Copies a texture to a render target by drawing one quad per material pass, or grabs the
 * framebuffer when there is a destination but no source. The plain copy fetches a lazily made,
 * cached material and then takes the same path as a copy with a caller's material. That path binds
 * the target, works out the texture coordinates from the source, draws under temporary matrices
 * and finally unsets the source texture.
 */
#include "engine/gfx/camera/ImageFilters.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Rectf.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/CameraUtils.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/camera/SavedDeviceMatrices.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/textures/RenderTexture.h"

namespace Nuvra
{
namespace
{
// An instance ID, not a pointer: if the material is destroyed elsewhere, the lookup yields null
// and a new one is made. 0 means none cached.
int32_t gBlitCopyMaterial = 0;
int32_t gMainTexName = ShaderPropertyName::kNotInitialized;

// The initializer exists for its side effect, registering the cleanup while static objects are
// constructed.
const int gBlitCopyCleanupRegistered =
    RegisterRuntimeStaticChained(0, nullptr, [](void*) { CleanupBlitCopyMaterial(); }, 0, nullptr);

int32_t MainTexName()
{
    // The name is resolved on first use rather than at static initialization, then reused for
    // later blits.
    if (gMainTexName == ShaderPropertyName::kNotInitialized)
        gMainTexName = ShaderPropertyName::NameToID("_MainTex");
    return gMainTexName;
}
} // namespace

Material* GetBlitCopyMaterial()
{
    if (Material* cached = dynamic_cast<Material*>(Object::IDToPointer(gBlitCopyMaterial)))
        return cached;
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader("Hidden/BlitCopy") : nullptr;
    if (shader == nullptr)
    {
        NUVRA_ERROR_MSG("Unable to use Blit. Shader is not yet initialized!");
        return nullptr;
    }
    Shader::ParseIfPending(shader);
    Material* material = Material::CreateMaterial(shader, Material::kInternalHideFlags);
    gBlitCopyMaterial = material != nullptr ? material->GetInstanceID() : 0;
    return material;
}

void CleanupBlitCopyMaterial()
{
    gBlitCopyMaterial = 0;
}

void DrawBlitQuad(const ChannelMap& channels, bool flipped, float u, float v)
{
    GfxDevice& device = GetGfxDevice();
    // `a` is the vertical coordinate of the bottom edge and `b` that of the top. With v = 0.5 the
    // quad runs from 0 up to 0.5, or from 0.5 down to 0 when flipped.
    const float a = flipped ? v : 0.0f;
    const float b = flipped ? 0.0f : v;
    const float corners[4][4] = {{0, 0, 0, a}, {0, 1, 0, b}, {1, 1, u, b}, {1, 0, u, a}};
    device.ImmediateBegin(kPrimitiveQuads, &channels);
    for (const auto& c : corners)
    {
        device.ImmediateColor(1.0f, 1.0f, 1.0f, 1.0f);
        device.ImmediateTexCoordAll(c[2], c[3], 0.0f);
        device.ImmediateVertex(c[0], c[1], 0.1f);
    }
    device.ImmediateEnd();
}

void ImageFilters::Blit(Texture* source, RenderTexture* destination)
{
    if (source == nullptr && destination != nullptr)
    {
        Rectf rect(0.0f, 0.0f, float(destination->GetDeviceWidth()), float(destination->GetDeviceHeight()));
        if (const Camera* camera = GetRenderManager().GetCurrentCamera())
            rect = camera->GetPixelRect();
        const RectInt pixels = RectfToPixelRect(rect);
        destination->GrabPixels(pixels.x, pixels.y, pixels.width, pixels.height);
        return;
    }
    if (Material* material = GetBlitCopyMaterial())
        BlitWithMaterial(source, destination, *material, -1, true, -1);
}

int ImageFilters::BlitWithMaterial(Texture* source, RenderTexture* destination, Material& material, int pass,
                                   bool setTarget, int cubeFace)
{
    if (!IsGfxDeviceCreated())
        return 0;
    GfxDevice& device = GetGfxDevice();
    // Taken before the target changes, since the flags passed to `SetActive` depend on the texture
    // being left, not on the destination.
    const RenderTexture* active = RenderTexture::GetActive();
    const bool multisampled = active != nullptr && active->GetAntiAliasing() > 1;
    if (multisampled || setTarget || device.HasRandomWriteTargets())
        RenderTexture::SetActive(destination, 0, cubeFace, multisampled ? 2u : 0u);

    bool setMainTex = false;
    bool flipped = false;
    float u = 1.0f;
    float v = 1.0f;
    if (source != nullptr)
    {
        if (material.HasProperty(MainTexName()))
        {
            material.SetTexture(MainTexName(), source);
            setMainTex = true;
        }
        // A negative texel height marks a source stored upside down, so the quad's vertical
        // coordinates are swapped.
        flipped = source->GetTexelSizeY() < 0.0f;
        // The data may fill only part of the device texture. For 100x60 data in a 128x64 texture,
        // u is 0.78125 and v is 0.9375, which keeps the padding out of the copy. The size checks
        // prevent a division by zero.
        if (source->GetLightmapFormat() == 6 && source->GetDeviceWidth() > 0 && source->GetDeviceHeight() > 0)
        {
            u = float(source->GetDataWidth()) / float(source->GetDeviceWidth());
            v = float(source->GetDataHeight()) / float(source->GetDeviceHeight());
        }
    }

    int drawn = 0;
    {
        // The inner block bounds the lifetime of `saved`: the device gets its matrices back when
        // the block ends, after the last quad.
        SavedDeviceMatrices saved(device);
        LoadFullScreenOrthoMatrix(0, device, -1.0f, 100.0f);
        const int passCount = material.GetPassCount();
        Shader* shader = material.GetShader();
        const int subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;
        GlobalShaderState& state = GetGlobalShaderState();
        const auto drawPass = [&](int p) {
            // A pass that yields no channel map is skipped and not counted, so the result can be
            // lower than the number of passes.
            if (const ChannelMap* channels = material.SetPass(p, state, subShader))
            {
                DrawBlitQuad(*channels, flipped, u, v);
                ++drawn;
            }
        };
        if (pass == -1)
            for (int p = 0; p < passCount; ++p)
                drawPass(p);
        else if (pass >= 0 && pass < passCount)
            drawPass(pass);
        else
            NUVRA_ERROR_MSG(Format("Invalid pass number (%d) for Graphics.Blit. Material=%s, npasses=%d", pass,
                                   material.GetName(), passCount)
                                .c_str());
    }
    // Unset so that the material, which may be the cached one, does not go on referring to the
    // source. The property ends up null whatever it held before the call.
    if (setMainTex)
        material.SetTexture(MainTexName(), nullptr);
    return drawn;
}
} // namespace Nuvra
