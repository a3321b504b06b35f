// `FlareManager`: the one list of lens-flare sources (lens-flare components and lights with a
// flare asset) and, per flare-layer camera, one faded brightness per source. A source's handle is
// its entry index; entries are never removed, only marked free and reused (a reused or new entry
// starts at brightness 0 in every camera, so a newly shown flare fades in). Each time a
// flare-layer camera has rendered its scene, `RenderFlares` tests every used entry for visibility
// from it (on screen, and not hidden behind a collider: a physics ray from the camera through the
// installed `IRaycast`, none meaning unoccluded), fades its brightness towards the result (fading
// out at half the speed of fading in) and draws the visible ones with their `Flare` asset over the
// image in camera space, with the material of "Hidden/Internal-Flare".
//
// Created on first use (`GetFlareManager`), destroyed with the runtime statics. Handles that name
// no entry are ignored. Main thread only.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Vector3f.h"

#include <cstdint>
#include <map>
#include <vector>

class Flare;
namespace Nuvra
{
class Camera;
class Material;
} // namespace Nuvra

struct FlareEntry
{
    ColorRGBAf color = ColorRGBAf(0, 0, 0, 0);
    // World position, or for a directional source its world forward direction.
    Vector3f position = Vector3f(0, 0, 0);
    // Instance ID of the Flare asset; 0 = none.
    int32_t flare = 0;
    int32_t layerMask = -1;
    // Layers whose colliders do not hide the flare.
    int32_t ignoreLayers = -1;
    float brightness = 0.0f;
    // Brightness change per second.
    float fadeSpeed = 3.0f;
    bool directional = false;
    bool used = true;
};

class FlareManager
{
public:
    FlareManager();
    ~FlareManager();
    FlareManager(const FlareManager&) = delete;
    FlareManager& operator=(const FlareManager&) = delete;

    // The first free entry (its brightness 0 in every camera), else a new one; its index.
    int32_t AddFlare();
    void UpdateFlare(int32_t handle, const Flare* flare, const Vector3f& position, bool directional,
                     const ColorRGBAf& color, int32_t layerMask, int32_t ignoreLayers, float brightness,
                     float fadeSpeed);
    // Marks the entry free; its values stay until it is reused.
    void DeleteFlare(int32_t handle);

    // A fresh array of one 0 per entry (replacing an existing one).
    void AddCamera(const Nuvra::Camera& camera);
    void RemoveCamera(const Nuvra::Camera& camera);
    bool HasCamera(const Nuvra::Camera& camera) const { return m_Brightness.count(&camera) != 0; }

    // Visibility and fading for the render manager's current camera (nothing without its array):
    // the time step is the frame's delta time while the world plays, else 1.
    void Update();
    // Update, then the visible flares for the current camera (nothing without a material or a
    // current camera).
    void RenderFlares();

    // The scene warm-up's draws: each flare texture of the used entries once, its first flare
    // drawn as `RenderFlares` draws it (the flare material's pass with the texture set, the
    // flare's quads at full brightness), placed by the device's current matrices; the draws made.
    // The flare texture property keeps the last one (`RenderFlares` sets its own).
    int DrawWarmUp();

    const std::vector<FlareEntry>& GetEntries() const { return m_Entries; }
    // The camera's faded brightness of the entry; 0 without one.
    float GetBrightness(const Nuvra::Camera& camera, int32_t handle) const;

private:
    Nuvra::Material* GetMaterial();

    std::vector<FlareEntry> m_Entries;
    std::map<const Nuvra::Camera*, std::vector<float>> m_Brightness;
    int32_t m_Material = 0;
};

FlareManager& GetFlareManager();
// Null while none exists.
FlareManager* GetFlareManagerPtr();
