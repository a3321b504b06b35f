// `IEnlighten`: what the rest of the engine asks of realtime global illumination. The GI module
// publishes its runtime manager here at start-up and clears it at shutdown; null means no GI.
// Main thread.
#pragma once

#include "engine/core/Math/Color.h"

#include <cstdint>
#include <string>

class Renderer;

class IEnlighten
{
public:
    virtual ~IEnlighten() = default;
    // Writes an animated emission colour into the renderer's system; false when it has none.
    virtual bool UpdateRendererEmission(Renderer& renderer, const ColorRGBAf& colour) = 0;
    virtual bool MarkRendererAlbedoDirty(int32_t rendererInstanceID) = 0;
    // After a scene load: loads the scene's GI data from its GI folder.
    virtual void LoadSceneGI(int32_t sceneHandle) = 0;
    // Brings the kit in line with the scene mapping and light probes (empty folder: load nothing).
    virtual void UpdateSceneGI(const std::string& folder) = 0;
    virtual void MarkAllAlbedoDirty() = 0;
};

IEnlighten* GetIEnlighten();
void SetIEnlighten(IEnlighten* gi);
