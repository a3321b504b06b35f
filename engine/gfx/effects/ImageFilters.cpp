/*
 * Runs registered image filters as a chain over a camera's picture and provides full-screen quad
 * blits. Prepare gets two temporaries; one DoRender call runs the after-opaque list, and a later
 * one runs the final list, starting from the texture GetTargetAfterOpaque names, and gives both
 * temporaries back. Within a run the filters alternate between textures until the last one writes
 * the destination. gRunner tells GetTargetSurfaces the source and destination of the current run,
 * so that the destination can share the source's depth.
 */
#include "engine/gfx/effects/ImageFilters.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Rectf.h"
#include "engine/core/Objects/Component.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/shaders/CameraUtils.h"
#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/shaders/SavedDeviceMatrices.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/textures/RenderTexture.h"

#include <algorithm>

namespace Nuvra
{
namespace
{
int32_t gBlitCopyMaterial = 0;
bool gPrepareWarningLogged = false;

// The chain runner's process-wide state, saved and restored around every run.
struct RunnerState
{
    bool insideFilter = false;
    RenderTexture* source = nullptr;
    RenderTexture* destination = nullptr;
};
RunnerState gRunner;

// Position of the owner among its game object's components, by which the lists are ordered. It is
// -1 for an owner that is null, not a component or without a game object, which sorts its filter
// to the front.
int ComponentIndex(Object* owner)
{
    const auto* component = dynamic_cast<const Component*>(owner);
    const GameObject* gameObject = component != nullptr ? component->GetGameObjectPtr() : nullptr;
    return gameObject != nullptr ? gameObject->GetComponentIndex(component) : -1;
}

bool RenderTexturesUsable()
{
    return GetGraphicsCaps().npotRenderTextures != 0 && RenderTexture::IsEnabled();
}

// Null counts as the back buffer, so DoRender never passes a null colour surface to
// DiscardContents.
bool IsBackBufferSurface(GfxDevice& device, const RenderSurfaceBase* surface)
{
    return surface == nullptr || surface == device.GetBackBufferColorSurface() ||
           surface == device.GetBackBufferDepthSurface();
}
int32_t gMainTexName = ShaderPropertyName::kNotInitialized;

// Only the initializer's side effect matters: it registers the cleanup during static
// initialization.
const int gBlitCopyCleanupRegistered =
    RegisterRuntimeStaticChained(0, nullptr, [](void*) { CleanupBlitCopyMaterial(); }, 0, nullptr);

int32_t MainTexName()
{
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
    // Only forgets the ID and destroys nothing; the next GetBlitCopyMaterial makes a new material.
    gBlitCopyMaterial = 0;
}

void DrawBlitQuad(const ChannelMap& channels, bool flipped, float u, float v)
{
    GfxDevice& device = GetGfxDevice();
    // a is the texture coordinate at y = 0 and b the one at y = 1. With v = 0.75 an upright source
    // gets 0 and 0.75, a flipped one 0.75 and 0.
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
    // Without a source, pixels are grabbed into the destination, over the current camera's pixel
    // rectangle or, with no camera, the destination's full size. When both are null, the code goes
    // on to draw the copy quad with no texture set.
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

// Returns the number of passes drawn. Passes for which SetPass gives no channels are not counted,
// and an invalid pass number gives 0.
int ImageFilters::BlitWithMaterial(Texture* source, RenderTexture* destination, Material& material, int pass,
                                   bool setTarget, int cubeFace)
{
    if (!IsGfxDeviceCreated())
        return 0;
    GfxDevice& device = GetGfxDevice();
    // The target active on entry decides, not the destination: if it is multisampled, or
    // random-write targets are bound, the destination is set even when setTarget is false.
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
        flipped = source->GetTexelSizeY() < 0.0f;
        // For this format the image may fill only part of the surface, so the quad stops at the
        // used portion: a data width of 100 in a device width of 128 gives u = 0.78125. The size
        // tests prevent division by zero.
        if (source->GetLightmapFormat() == 6 && source->GetDeviceWidth() > 0 && source->GetDeviceHeight() > 0)
        {
            u = float(source->GetDataWidth()) / float(source->GetDeviceWidth());
            v = float(source->GetDataHeight()) / float(source->GetDeviceHeight());
        }
    }

    int drawn = 0;
    {
        SavedDeviceMatrices saved(device);
        LoadFullScreenOrthoMatrix(0, device, -1.0f, 100.0f);
        const int passCount = material.GetPassCount();
        Shader* shader = material.GetShader();
        const int subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;
        GlobalShaderState& state = GetGlobalShaderState();
        const auto drawPass = [&](int p) {
            if (const ChannelMap* channels = material.SetPass(p, state, subShader))
            {
                DrawBlitQuad(*channels, flipped, u, v);
                ++drawn;
            }
        };
        // -1 draws all passes in order. With 3 passes, 0 to 2 are valid, while 3 or -2 only logs
        // an error.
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
    // The material may be shared, as the copy material is, and would otherwise go on naming the
    // source after the call. A texture it held before is not put back.
    if (setMainTex)
        material.SetTexture(MainTexName(), nullptr);
    return drawn;
}

// ---- Filter lists ----

void ImageFilters::AddImageFilter(const ImageFilter& filter)
{
    std::vector<ImageFilter>& list = filter.afterOpaque ? m_AfterOpaque : m_Final;
    const int index = ComponentIndex(filter.owner);
    size_t at = 0;
    // Searches from the back for the last filter whose index is not above the new one and inserts
    // behind it. With indices 1, 3, 3, 5 a new 3 goes to position 3, so equal ones keep the order
    // they were added in. If none is found, it goes first.
    for (size_t i = list.size(); i > 0; --i)
    {
        if (ComponentIndex(list[i - 1].owner) <= index)
        {
            at = i;
            break;
        }
    }
    list.insert(list.begin() + std::ptrdiff_t(at), filter);
}

void ImageFilters::RemoveImageFilter(const ImageFilter& filter)
{
    for (std::vector<ImageFilter>* list : {&m_AfterOpaque, &m_Final})
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [&](const ImageFilter& f) {
                                       // Owner and callback identify a filter; afterOpaque is not
                                       // compared, so matches in both lists go, duplicates
                                       // included.
                                       return f.owner == filter.owner && f.render == filter.render;
                                   }),
                    list->end());
}

// ---- Temporaries ----

RenderTexture* ImageFilters::GetTemporary(bool depth, bool hdr, int antiAliasing)
{
    if (!IsGfxDeviceCreated())
        return nullptr;
    GfxDevice& device = GetGfxDevice();
    const int format = hdr ? device.GetDefaultHDRRenderTextureFormat() : device.GetDefaultRenderTextureFormat();
    RenderTexture* texture = GetRenderBufferManager().GetTempBuffer(-1, -1, depth ? 2 : 0, format, 0, 0, antiAliasing);
    if (texture != nullptr)
    {
        texture->CorrectVerticalTexelSize(true);
        texture->SetName("ImageEffects Temp");
    }
    return texture;
}

RenderTexture* ImageFilters::ReplaceWithLDRTemporary(RenderTexture* texture)
{
    if (texture == nullptr)
        return nullptr;
    // Fetched before the old texture goes back, so the pool cannot hand out that same texture
    // again.
    RenderTexture* replacement = GetTemporary(false, false, 1);
    GetRenderBufferManager().ReleaseTempBuffer(texture);
    // A member naming the old texture moves on to the new one; otherwise the final run would
    // release the old texture a second time.
    if (texture == m_FirstTemporary)
        m_FirstTemporary = replacement;
    else if (texture == m_SecondTemporary)
        m_SecondTemporary = replacement;
    return replacement;
}

void ImageFilters::ReleaseTemporary(RenderTexture*& slot)
{
    if (slot == nullptr)
        return;
    GetRenderBufferManager().ReleaseTempBuffer(slot);
    // slot may be a reference to one of these members. Clearing that member makes slot null too,
    // and the second comparison can then match only a null member, which changes nothing. For a
    // local slot, the member naming the same texture is cleared so that it is not released twice.
    if (slot == m_FirstTemporary)
        m_FirstTemporary = nullptr;
    if (slot == m_SecondTemporary)
        m_SecondTemporary = nullptr;
    slot = nullptr;
}

void ImageFilters::Prepare(bool forceIntoTexture, bool hdr, int antiAliasing)
{
    if (m_AfterOpaque.empty() && m_Final.empty() && !forceIntoTexture)
        return;
    if (!RenderTexturesUsable())
    {
        if (!gPrepareWarningLogged)
        {
            gPrepareWarningLogged = true;
            NUVRA_ERROR_MSG("can't use image filters (npot-RT are not supported or RT are disabled completely)");
        }
        return;
    }
    // The first temporary is the source of the after-opaque run; unlike the second, it is
    // requested with depth and keeps the HDR choice as passed in.
    m_FirstTemporary = GetTemporary(true, hdr, antiAliasing);
    // The second temporary can receive the after-opaque output, so one filter there that
    // transforms to LDR is enough to make it LDR.
    for (const ImageFilter& filter : m_AfterOpaque)
        if (filter.transformsToLDR)
            hdr = false;
    m_SecondTemporary = GetTemporary(false, hdr, antiAliasing);
}

// Tells where the picture is once the after-opaque run is over. DoRender chooses that run's
// destination by matching conditions, so the two have to be changed together.
RenderTexture* ImageFilters::GetTargetAfterOpaque(bool forceIntoTexture, bool renderToTarget) const
{
    if (m_AfterOpaque.empty())
        return m_FirstTemporary;
    if (forceIntoTexture)
        return m_SecondTemporary;
    if (m_Final.empty() || renderToTarget)
        return m_FirstTemporary;
    return m_SecondTemporary;
}

bool ImageFilters::GetTargetSurfaces(RenderTexture* texture, RenderSurfaceBase*& color, RenderSurfaceBase*& depth)
{
    if (texture != nullptr && !texture->Create())
        return false;
    RenderTexture* source = gRunner.source;
    // Only the run's own destination, and only at the source's size, is paired with the source's
    // depth, so the last filter can use the depth the source holds. Intermediate textures get
    // their own.
    if (texture != nullptr && gRunner.insideFilter && source != nullptr && texture == gRunner.destination &&
        texture->GetWidth() == source->GetWidth() && texture->GetHeight() == source->GetHeight())
    {
        source->Create();
        color = texture->GetColorSurface();
        depth = source->GetDepthSurface();
        return true;
    }
    if (texture != nullptr)
    {
        color = texture->GetColorSurface();
        depth = texture->GetDepthSurface();
        return true;
    }
    GfxDevice& device = GetGfxDevice();
    color = device.GetBackBufferColorSurface();
    depth = device.GetBackBufferDepthSurface();
    return true;
}

// ---- Chain run ----

void ImageFilters::DoRender(RenderTexture* finalTarget, bool forceIntoTexture, bool afterOpaque, bool renderToTarget,
                            bool hdr)
{
    if (!IsGfxDeviceCreated() || !RenderTexturesUsable())
        return;
    GfxDevice& device = GetGfxDevice();
    // Holds only if nothing is drawn; after a filter or the copy it becomes the destination.
    m_FinalTarget = RenderTexture::GetActive();

    RenderTexture* source;
    RenderTexture* destination;
    if (afterOpaque)
    {
        source = m_FirstTemporary;
        destination =
            forceIntoTexture || (!m_Final.empty() && !renderToTarget) ? m_SecondTemporary : finalTarget;
    }
    else
    {
        source = GetTargetAfterOpaque(forceIntoTexture, renderToTarget);
        destination = finalTarget;
    }

    // A callback could render another camera and enter this method again, so the outer run's state
    // is kept for the end.
    const RunnerState saved = gRunner;
    gRunner.insideFilter = false;
    gRunner.source = source;
    gRunner.destination = destination;

    // A copy: filters may register or unregister while they run.
    const std::vector<ImageFilter> filters = afterOpaque ? m_AfterOpaque : m_Final;
    // Textures obtained during this run, returned at its end.
    std::vector<RenderTexture*> obtained;
    // Takes a texture that was returned early off the list, so the end of the run does not return
    // it again.
    const auto forget = [&](RenderTexture* texture) {
        obtained.erase(std::remove(obtained.begin(), obtained.end(), texture), obtained.end());
    };
    RenderTexture* stepSource = source;
    RenderTexture* working = nullptr;
    bool currentHdr = hdr;
    // Each step's source becomes the next step's target, so one extra texture can serve a long
    // chain. Four filters with source S and temporary T run S to T, T to S, S to T, and T to the
    // destination.
    for (size_t i = 0; i < filters.size(); ++i)
    {
        const ImageFilter& filter = filters[i];
        RenderTexture* stepDestination = destination;
        if (i + 1 < filters.size())
        {
            // The steps after this one need no HDR, so the texture at hand is traded for an LDR
            // one. With none at hand the call gives null and the next block gets one in LDR
            // format.
            if (filter.transformsToLDR && currentHdr)
            {
                RenderTexture* replaced = working;
                working = ReplaceWithLDRTemporary(working);
                if (replaced != nullptr)
                {
                    forget(replaced);
                    obtained.push_back(working);
                }
                currentHdr = false;
            }
            if (working == nullptr)
            {
                working = GetTemporary(false, currentHdr, 1);
                obtained.push_back(working);
            }
            stepDestination = working;
        }

        // Set before GetTargetSurfaces and not just for the callback, because the sharing of the
        // source's depth depends on it.
        gRunner.insideFilter = true;
        RenderSurfaceBase* color = nullptr;
        RenderSurfaceBase* depth = nullptr;
        if (GetTargetSurfaces(stepDestination, color, depth))
        {
            if (!IsBackBufferSurface(device, color))
                device.DiscardContents(color);
            const bool keepDepth = source != nullptr && (source->GetDepthSurface() == depth || IsBackBufferSurface(device, depth));
            if (depth != nullptr && !keepDepth)
                device.DiscardContents(depth);
            filter.render(filter.owner, stepSource, stepDestination);
        }
        gRunner.insideFilter = false;
        // The HDR source is no fit target for the LDR steps that follow, so it goes back now.
        // ReleaseTemporary also nulls stepSource, which leaves working null and makes the next
        // step get a new texture.
        if (hdr && filter.transformsToLDR && stepSource != nullptr && !currentHdr)
        {
            forget(stepSource);
            ReleaseTemporary(stepSource);
        }
        if (stepSource != nullptr)
            stepSource->CorrectVerticalTexelSize(true);
        RenderTexture* previous = stepSource;
        stepSource = stepDestination;
        working = previous;
    }

    // Without final filters no step has written the destination, so the picture is copied there.
    const bool copied = forceIntoTexture && !afterOpaque && filters.empty();
    if (copied)
        Blit(source, destination);

    if (source != nullptr && source->GetDepthSurface() != nullptr && destination != nullptr)
    {
        RenderSurfaceBase* bound = device.GetActiveRenderDepthSurface();
        RenderSurfaceBase* sourceDepth = source->GetDepthSurface();
        // Binds the source's depth to the current colour surface, so later drawing can test
        // against it. Surfaces bound together have to agree in size and sample count, hence the
        // comparisons.
        if (bound != nullptr && bound != sourceDepth && bound->width == sourceDepth->width &&
            bound->height == sourceDepth->height && bound->samples == sourceDepth->samples)
        {
            RenderSurfaceBase* boundColor = device.GetActiveRenderColorSurface(0);
            RenderTexture* owner = static_cast<RenderTexture*>(device.GetActiveRenderTexture(0));
            RenderTexture::SetActiveSurfaces(1, &boundColor, sourceDepth, &owner, 0, -1, 0);
        }
    }

    if (!filters.empty() || copied)
        m_FinalTarget = destination;

    for (RenderTexture* texture : obtained)
        if (texture != nullptr && texture != m_FirstTemporary && texture != m_SecondTemporary && texture != destination)
            GetRenderBufferManager().ReleaseTempBuffer(texture);
    // The after-opaque run leaves both temporaries alone, since the final run still reads from one
    // of them.
    if (!afterOpaque)
    {
        // The second temporary is about to go back to the pool, so m_FinalTarget must not go on
        // naming it.
        if (m_SecondTemporary != nullptr && m_SecondTemporary == m_FinalTarget)
            m_FinalTarget = nullptr;
        ReleaseTemporary(m_FirstTemporary);
        ReleaseTemporary(m_SecondTemporary);
    }
    gRunner = saved;
}
} // namespace Nuvra
