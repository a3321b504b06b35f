// Image filters and blits. `ImageFilters` is the per-camera state of full-screen filters: two
// lists (after the opaque objects, and final), each in component order of the filters' owners,
// the two temporaries the camera draws into while filters are active, and the chain runner that
// passes the image from filter to filter into the final target (ping-pong between temporaries).
// Each camera's render loop owns one (`Camera::AddImageFilter`); a camera with filters draws into
// the first temporary and runs the after-opaque list after its opaque objects, the final list at
// the end of its frame. The runner's process-wide state (inside a filter, the chain's source and
// final destination) is saved and restored around every run, so runs may nest.
//
// Blits copy one texture into a render texture (or the back buffer) by drawing a full-screen quad
// through a material: the default copy uses the material of "Hidden/BlitCopy"; any material and
// pass may be given. Used by the render loops and command buffers. Main thread only.
#pragma once

#include <vector>

class ChannelMap;
struct RenderSurfaceBase;

namespace Nuvra
{
class Material;
class Object;
class RenderTexture;
class Texture;

struct ImageFilter
{
    // The engine object that registered the filter (a component, for script filters).
    Object* owner = nullptr;
    // Called as (owner, source, destination); the destination is null for the back buffer.
    void (*render)(Object* owner, RenderTexture* source, RenderTexture* destination) = nullptr;
    bool transformsToLDR = false;
    bool afterOpaque = false;
};

class ImageFilters
{
public:
    ImageFilters() = default;
    ImageFilters(const ImageFilters&) = delete;
    ImageFilters& operator=(const ImageFilters&) = delete;

    // Into the after-opaque or the final list, right after the last entry whose owner's component
    // index is not greater (at the front when there is none).
    void AddImageFilter(const ImageFilter& filter);
    // Every entry of both lists with the same owner and render function.
    void RemoveImageFilter(const ImageFilter& filter);
    // With filters (or forced): the first temporary (with depth) and the second (no depth; not
    // HDR when an after-opaque filter turns the image to LDR). Without non-power-of-two render
    // textures or with render textures off: "can't use image filters (npot-RT are not supported
    // or RT are disabled completely)" once per process, and nothing.
    void Prepare(bool forceIntoTexture, bool hdr, int antiAliasing);
    RenderTexture* GetTargetBeforeOpaque() const { return m_FirstTemporary; }
    RenderTexture* GetTargetAfterOpaque(bool forceIntoTexture, bool renderToTarget) const;
    RenderTexture* GetFinalTarget() const { return m_FinalTarget; }
    // Runs the after-opaque list or the final list into `finalTarget` (null: the back buffer).
    void DoRender(RenderTexture* finalTarget, bool forceIntoTexture, bool afterOpaque, bool renderToTarget, bool hdr);

    const std::vector<ImageFilter>& GetAfterOpaqueFilters() const { return m_AfterOpaque; }
    const std::vector<ImageFilter>& GetFinalFilters() const { return m_Final; }
    RenderTexture* GetSecondTemporary() const { return m_SecondTemporary; }

    // A pool texture of the current camera's size, "ImageEffects Temp", marked vertically flipped:
    // depth format 2 with `depth`, the device's default HDR or LDR render-texture format.
    static RenderTexture* GetTemporary(bool depth, bool hdr, int antiAliasing);
    // Surfaces a filter step draws into: the texture's own (created first; false when it cannot
    // be), the back buffer's for none; a step into the chain's final destination of the chain
    // source's size keeps the source's depth.
    static bool GetTargetSurfaces(RenderTexture* texture, RenderSurfaceBase*& color, RenderSurfaceBase*& depth);

    // A null source with a destination grabs the bound framebuffer's part under the current
    // camera's render rectangle (else the destination's size) into the destination; otherwise
    // `BlitWithMaterial` with the BlitCopy material, pass -1, the target set, no face.
    static void Blit(Texture* source, RenderTexture* destination);
    // Binds the destination (null: the back buffer) when asked to, when a multisampled texture is
    // active or random-write targets are bound; sets "_MainTex" to the source for the draw; draws
    // the quad once per pass (pass -1: every pass in order). Another pass reports "Invalid pass
    // number (%d) for Graphics.Blit. Material=%s, npasses=%d" and draws nothing. The device's
    // matrices are as before afterwards. Returns the number of quads drawn.
    static int BlitWithMaterial(Texture* source, RenderTexture* destination, Material& material, int pass,
                                bool setTarget, int cubeFace);

private:
    // An LDR temporary in place of `texture` (returned to the pool), in its temporary slot.
    RenderTexture* ReplaceWithLDRTemporary(RenderTexture* texture);
    // Returns the slot's texture to the pool and clears it and the temporary record that held it.
    void ReleaseTemporary(RenderTexture*& slot);

    std::vector<ImageFilter> m_AfterOpaque;
    std::vector<ImageFilter> m_Final;
    RenderTexture* m_FirstTemporary = nullptr;
    RenderTexture* m_SecondTemporary = nullptr;
    RenderTexture* m_FinalTarget = nullptr;
};

// The cached BlitCopy material: found through the script mapper on first use; when the shader is
// missing, "Unable to use Blit. Shader is not yet initialized!" and null (tried again next time).
Material* GetBlitCopyMaterial();
// Forgets the cached BlitCopy material (the material itself belongs to the object registry).
void CleanupBlitCopyMaterial();

// One quad of four white vertices at depth 0.1 over the unit square, texture coordinates scaled by
// (u, v) and flipped vertically when asked, with the bound pass.
void DrawBlitQuad(const ChannelMap& channels, bool flipped, float u, float v);
} // namespace Nuvra
