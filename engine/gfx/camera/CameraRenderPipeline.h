// `CameraRenderPipeline`: the operations a camera calls in the graphics folders above its own
// (render loops, shadows, effects, occlusion, lighting), as one table of functions those folders
// fill. The graphics library's start-up installer sets it while the static initialisers run, so
// it is there before any camera exists; it stays for the process. Main thread only, as the
// camera's culling and rendering are.
//
// The camera's own parts (its render-loop context, command-buffer lists and shadow-map cache) are
// opaque to the cameras' folder: the table creates and destroys them. Without a table installed
// every operation is the neutral one: no parts (null), no occlusion, no shadow culling, nothing
// drawn, no image filters.
#pragma once

#include <cstdint>

class CullResults;
class RenderLoopContext;
class ShadowMapCache;
struct ShadowCullingState;
namespace Nuvra
{
class Camera;
class CommandBufferEventLists;
class ImageFilters;
class Material;
class RenderTexture;
struct ImageFilter;
} // namespace Nuvra

// The image-filter textures a camera render may draw into.
enum CameraImageFilterTexture : int
{
    // The first temporary: the image before the opaque filters.
    kCameraImageFilterBeforeOpaque = 0,
    // The second temporary.
    kCameraImageFilterSecondTemporary = 1,
    // Where the image goes on after the opaque filters.
    kCameraImageFilterAfterOpaque = 2,
};

struct CameraRenderPipeline
{
    // The camera's parts, made in its constructor and freed in its destructor.
    RenderLoopContext* (*createRenderLoop)(Nuvra::Camera& camera);
    void (*destroyRenderLoop)(RenderLoopContext* context);
    // With one list per camera event.
    Nuvra::CommandBufferEventLists* (*createCommandBuffers)();
    void (*destroyCommandBuffers)(Nuvra::CommandBufferEventLists* lists);
    ShadowMapCache* (*createShadowMapCache)();
    void (*destroyShadowMapCache)(ShadowMapCache* cache);
    void (*clearShadowMapCache)(ShadowMapCache& cache);

    // Culling. Whether occlusion culling runs for the cull (and, if so, its query started).
    bool (*beginOcclusionCulling)(CullResults& results, bool requested);
    // Frees the cull's occlusion visibility.
    void (*endOcclusionCulling)(CullResults& results);
    // Makes the cull's shadow-caster state from the camera and sets the light culling's shadow
    // sphere from it; called when the cull allows shadows within a distance.
    void (*prepareShadowCulling)(Nuvra::Camera& camera, CullResults& results);
    void (*syncShadowCulling)(ShadowCullingState& state);
    void (*destroyShadowCulling)(ShadowCullingState* state);
    // Everything after the camera prepared the parameters and node lists (the lighting folder's
    // `FinalizeCameraCulling`).
    void (*finalizeCulling)(Nuvra::Camera& camera, CullResults& results);

    // Rendering. The render loop of the rendering path, with the camera's context and shadow maps.
    void (*renderLoop)(Nuvra::Camera& camera, int32_t renderPath, CullResults& results);
    void (*executeCommandBuffers)(Nuvra::Camera& camera, int cameraEvent);
    // After a render: the cull's shadow-casting lights' command-buffer temporaries, then the
    // camera's, then its render-loop context's built-in textures.
    void (*releaseRenderTemporaries)(Nuvra::Camera& camera, CullResults& results);
    // Back to the render-buffer pool (when there is one).
    void (*releaseTemporaryTexture)(Nuvra::RenderTexture* texture);
    // The render settings' sky material; null without one.
    Nuvra::Material* (*renderSettingsSkybox)();
    // The camera's own sky (an enabled skybox component), else the render settings' one: the sun
    // light's constants, then the sky. Nothing without a material.
    void (*renderSkybox)(Nuvra::Camera& camera);

    // The camera's image filters (in its render-loop context).
    Nuvra::ImageFilters* (*imageFilters)(Nuvra::Camera& camera);
    void (*addImageFilter)(Nuvra::Camera& camera, const Nuvra::ImageFilter& filter);
    void (*removeImageFilter)(Nuvra::Camera& camera, const Nuvra::ImageFilter& filter);
    // Whether the camera has filters after the opaque objects and (or) final ones.
    bool (*hasImageFilters)(const Nuvra::Camera& camera, bool afterOpaque, bool final);
    void (*prepareImageFilters)(Nuvra::Camera& camera, bool intoTexture, bool hdr, int antiAliasing);
    Nuvra::RenderTexture* (*imageFilterTexture)(Nuvra::Camera& camera, CameraImageFilterTexture texture,
                                                bool intoTexture, bool renderToTarget);
    // Copies `source` (null: the back buffer) into `target`.
    void (*blitImage)(Nuvra::RenderTexture* source, Nuvra::RenderTexture* target);
    void (*renderImageFilters)(Nuvra::Camera& camera, Nuvra::RenderTexture* target, bool intoTexture, bool opaqueOnly,
                               bool renderToTarget, bool hdr);

    // After the camera's render loop and before its final image filters, unless it renders with a
    // replacement shader: the lens flares, when the camera's game object has an enabled flare
    // layer.
    void (*renderFlaresIfLayered)(Nuvra::Camera& camera);

    // After the off-screen cameras: the realtime reflection probes' per-frame step.
    void (*updateReflectionProbes)();

    // After a camera has drawn (its image effects and GUI layer too): the GI debug view.
    void (*afterCameraRendered)();
};

// The installed table, else one whose every operation is the neutral one; never null.
const CameraRenderPipeline& GetCameraRenderPipeline();
// Null puts the neutral table back. The table must outlive its use.
void SetCameraRenderPipeline(const CameraRenderPipeline* pipeline);
