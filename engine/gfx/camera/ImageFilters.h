// Blits: copying one texture into a render texture (or the back buffer) by drawing a full-screen
// quad through a material. The default copy uses the material of "Hidden/BlitCopy"; any material
// and pass may be given. Used by the cameras, the render loops and command buffers. The per-camera
// chain of script image filters is not attached to cameras yet. Main thread only.
#pragma once

class ChannelMap;

namespace Nuvra
{
class Material;
class RenderTexture;
class Texture;

class ImageFilters
{
public:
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
