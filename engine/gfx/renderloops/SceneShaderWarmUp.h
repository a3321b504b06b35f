// `WarmUpSceneShaders`: before the first frame of a scene, every loaded mesh renderer and skinned
// mesh renderer that the scene draws (enabled, its game object active, with a mesh) draws each of
// its materials' forward passes once through its own mesh (a skinned one unskinned, through its
// mesh's first stream, which its skin buffer copies the layout of), with zero world, view and
// projection matrices, so that every vertex lands on the clip-space origin and no pixel is
// written. The draws make the
// driver compile and link the program variants of those passes and build its code for the
// pass's render state, the material's textures, the mesh's vertex layout and the bound target,
// which the first frame would otherwise do at its first draws. The passes warmed are the ones
// the forward loop draws for an object whose main light is the first directional light (light
// modes "ALWAYS" and "FORWARDBASE"; grab passes are skipped), with the keywords that loop sets for
// them: no shadows, no vertex lights, the renderer's lightmaps and the main light's kind; and the
// additive passes ("FORWARDADD") once for each kind of the other lights that can be pixel lights,
// each set up as that loop sets up a pixel light for its pass (no shadows). When there are halos,
// one halo's strip is drawn as their camera renderable draws it, and each lens-flare texture's
// first flare as the flare manager draws it. Then the render settings' sky material draws its
// passes once around the same matrices, and so does each other sky material that an active camera
// clearing to its sky carries (its enabled `Skybox`). Renderers of the higher layers (terrain
// patches, trees, details, particles) and the GI's albedo re-renders are drawn by the callbacks
// their libraries add, each with the no-shadow keywords and the global keyword set put back after
// it. Each skinned renderer that would skin on the GPU runs one skinning request of its kind into a
// buffer of the warm-up's own. What the frame draws over its cameras' images (the UI canvases and
// the immediate-mode GUI) is drawn by callbacks of theirs too.
//
// The order is the reverse of the first frame's (the software rasterizer keeps only its most
// recently used vertex programs and builds a dropped one again at its next draw): the flares, the
// transparent callbacks (particles), the halos and the skies first, then the mesh renderers, the
// opaque callbacks (terrain), the callbacks of what the frame draws before its cameras (the GI
// albedo), the flares, transparent callbacks and halos a second time (measured: drawn first only,
// their vertex code is dropped before the frame's transparent queue reaches them), the callbacks
// of what the frame draws over its cameras' images (the GUI and the canvases: measured, they keep
// their programs to the frame's end only when warmed this late) and last the GPU skinning.
//
// Restores the global keyword set and the device's world, view and projection matrices (the light
// values of the last additive pass and the last flare texture stay: the forward loop and the flare
// manager set their own before each draw); opens and closes a frame when the device is not inside
// one (an invalid device state closes it at once). Answers the number of pass draws made (a GPU
// skinning request counts as one). Main thread only.
#pragma once

class BaseRenderer;
class ChannelMap;
class SkinnedMeshRenderer;
namespace Nuvra
{
class Material;
}

int WarmUpSceneShaders();

// A higher layer's part of the warm-up: draws its renderers' programs (with the zero matrices the
// warm-up set) and answers the number of pass draws made. Added once per library at its start
// (a second add of the same callback is ignored), called in the order added within its place in
// the warm-up; main thread only.
using SceneShaderWarmUpCallback = int (*)();
// Where a callback runs. The warm-up draws in the reverse of the first frame's order (the
// rasterizer keeps only its most recently used vertex programs, so what the frame draws first is
// drawn last): `kTransparent` for renderers the cameras draw after the opaque ones (before the
// halos, skies and mesh renderers, and again after `kBeforeCameras`: called twice), `kOpaque` for
// those drawn with or before them (after the mesh renderers), `kBeforeCameras` for draws the
// frame makes before any camera renders;
// `kAfterCameras` for what the frame draws over its cameras' images (after those, before the GPU
// skinning).
enum class SceneShaderWarmUpOrder
{
    kTransparent,
    kOpaque,
    kBeforeCameras,
    kAfterCameras,
};
void AddSceneShaderWarmUp(SceneShaderWarmUpCallback callback,
                          SceneShaderWarmUpOrder order = SceneShaderWarmUpOrder::kOpaque);
void RemoveSceneShaderWarmUp(SceneShaderWarmUpCallback callback);

// Inside a warm-up callback: each forward pass of `material` drawn once through the renderer's
// subset as the warm-up draws a mesh renderer's (the forward loop's keywords for the renderer's
// lightmaps and the main light, an additive pass once for each kind of the other pixel lights).
// Answers the draws made; 0 outside a warm-up.
int WarmUpRendererPasses(BaseRenderer& renderer, Nuvra::Material& material, int subset);
// The same for a skinned renderer, drawn unskinned through its mesh's first stream (which has its
// skin's layout).
int WarmUpSkinnedRendererPasses(SkinnedMeshRenderer& renderer, Nuvra::Material& material, int subset);

// A draw of the renderer's own geometry for a prepared pass (its channels), for renderers that
// draw from per-frame data: `function(user, channels)` draws something of the frame's vertex
// layout, primitive and index kind.
struct SceneShaderWarmUpDraw
{
    void (*function)(void* user, const ChannelMap& channels) = nullptr;
    void* user = nullptr;
};
// As `WarmUpRendererPasses`, with the renderer's keywords (its lightmaps; none for a null renderer)
// and the given draw.
int WarmUpMaterialPasses(const BaseRenderer* renderer, Nuvra::Material& material, const SceneShaderWarmUpDraw& draw);
