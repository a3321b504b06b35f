// The shadows of one forward loop run: which shadow-casting lights reach which receivers, the
// shadow map of each such light (from the camera's shadow map cache, else prepared against its
// receivers' box and rendered; directional maps collected in screen space where the device does
// so) and the receivers' shadow constants and keywords. Gathered only for the opaque flavour with
// shadows enabled and a projection that is not oblique. Main thread only; lives for one loop call.
#pragma once

#include "engine/core/Geometry/MinMaxAABB.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/gfx/lighting/ShadowMapCache.h"

#include <vector>

class RenderLoopContext;
class ShadowMapJobHeader;
class ShadowMapCache;
struct ActiveLight;
struct ActiveLights;
struct ForwardLightsBlock;
struct RenderObjectData;
struct ShaderKeywordSet;

struct ShadowedLightEntry
{
    const ActiveLight* light = nullptr;
    MinMaxAABB receiverBounds;
    // The map and its matrices once rendered (or found in the cache).
    CachedShadowMap map;
    bool haveMap = false;
    bool fromCache = false;
    // Rendered without a cache to keep it: released with the loop's shadows.
    bool ownsTexture = false;
    // Stereo: this eye's screen-space texture, whose map the cache keeps for the next eye;
    // released with the loop's shadows.
    bool retained = false;
    ShadowMapJobHeader* job = nullptr;
};

class ForwardShadows
{
public:
    ForwardShadows() = default;
    ~ForwardShadows();
    ForwardShadows(const ForwardShadows&) = delete;
    ForwardShadows& operator=(const ForwardShadows&) = delete;

    // Whether this run gathers shadows.
    bool Begin(RenderLoopContext& context, bool opaque);
    bool IsGathering() const { return m_Gathering; }
    // Grows the boxes of the object's shadowed lights; true when the object is a receiver within
    // the shadow range.
    bool AddReceiver(const RenderObjectData& object, const ForwardLightsBlock& lights, bool additionalShadows);
    // Deferred paths: grows the boxes of every shadow-casting light of the list; true when the
    // object is a receiver within the shadow range.
    bool AddReceiverOfAll(const RenderObjectData& object, const ActiveLights& lights);
    // Looks each light up in the cache, else prepares its map against its receivers.
    void Prepare();
    // Renders (or takes) every map, collects directional maps in screen space where the device
    // does, stores new maps in the cache and sets the camera's target up again when any was drawn.
    void Render(ShaderKeywordSet& keywords);
    // Deferred paths: the light's map, rendered now when not yet there (stored in the cache only
    // when `store` or in stereo, else released by `ReleaseUnstored`; the camera's target is set up
    // again after drawing), or null.
    const ShadowedLightEntry* RenderFor(const ActiveLight* light, ShaderKeywordSet& keywords, bool store);
    // After the light is drawn: its texture that no cache keeps (a map not stored, or a stereo
    // eye's screen-space texture) goes back to the pool.
    void ReleaseUnstored(const ActiveLight* light);
    // Sets the camera's shadow fade centre; `FadeParams` is the fade vector for a shadow strength.
    void UpdateFade();
    Vector4f FadeParams(float strength) const;
    // The light's entry with a map, or null.
    const ShadowedLightEntry* Find(const ActiveLight* light) const;
    // The light's shadow matrices, map, fade and filter offsets, and its keywords.
    void SetupReceiver(const ShadowedLightEntry& entry, ShaderKeywordSet& keywords) const;
    int GetEntryCount() const { return int(m_Entries.size()); }

private:
    // True when a map was drawn (or its drawing failed).
    bool RenderEntry(ShadowedLightEntry& entry, ShaderKeywordSet& keywords, bool store);
    ShadowedLightEntry* EntryFor(const ActiveLight* light, bool create);

    RenderLoopContext* m_Context = nullptr;
    ShadowMapCache* m_Cache = nullptr;
    std::vector<ShadowedLightEntry> m_Entries;
    bool m_Gathering = false;
    // The camera renders an eye of a stereo frame.
    bool m_Stereo = false;
    float m_ShadowDistance = 0.0f;
    float m_FadeDistance = 0.0f;
};
