// The renderer scene's static order, rebuilt from the loaded scene settings' occlusion data with
// the occlusion module (the order is described in engine/gfx/renderers/RendererScene.h). The
// module installs `Rebuild` into the scene while it exists. Main thread only.
#pragma once

class RendererScene;

class RendererSceneOcclusion
{
public:
    // Refreshes the dirty bounds, forgets the old occlusion data, then takes the current one.
    // Then every occlusion portal of the settings' portal list gets its gate index and state.
    static void Rebuild(RendererScene& scene);
    // Opens or closes one gate of the scene's occlusion data (nothing without the module).
    static void SetPortalOpen(RendererScene& scene, int portalIndex, bool open);
};
