// `SpeedTreeWindManager`: drives every tree wind from the wind zones and hands the result to the
// tree renderers. Loaded wind assets register their wind; every tree of an asset shares it and it
// follows the sum of the directional zones. A tree within reach of a spherical zone gets a
// private copy (`SpeedTreeLocalWind`, from a block pool) that follows the directional sum plus the
// spherical zones at the tree's bounds, until it has settled back on the directional sum. Once a
// frame (the player loop's wind hook) the winds used in the last frame get new targets and are
// advanced; the others only move their clocks on. At render time trees ask for their wind
// (`UpdateTreeWind`), which accumulates their own phases (`SpeedTreeWindPhases`), and write it into
// their property blocks (`SetWindProperties`). Main thread only, no locks.
#pragma once

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/modules/terrain/wind/SpeedTreeWind.h"

#include <cstdint>
#include <vector>

class MemoryPool;
class PropertyBlock;
class SpeedTreeWindAsset;

namespace Nuvra
{
struct SpeedTreeLocalWind
{
    AABB bounds;
    SpeedTreeWind wind;
    bool alive;
};

struct SpeedTreeWindPhases
{
    float time = 0;
    float phases[SpeedTreeWind::kChannelCount] = {};

    void Reset() { *this = SpeedTreeWindPhases(); }
};

class SpeedTreeWindManager
{
public:
    // The global manager, made with the runtime statics (or at first use before them).
    static SpeedTreeWindManager& Get();
    static SpeedTreeWindManager* GetIfExists();
    static void Create();
    static void Destroy();

    void Register(SpeedTreeWind* wind);
    void Unregister(SpeedTreeWind* wind);
    bool IsRegistered(const SpeedTreeWind* wind) const;
    Vector3f GetDirectionalWind();

    // The wind hook: the time manager's time.
    static void UpdateHook();
    void Update(float now);

    // The wind to render a tree with, or null; may fill or empty the caller's local-wind slot.
    SpeedTreeWind* AcquireWind(const AABB& bounds, SpeedTreeLocalWind*& slot, SpeedTreeWindAsset* asset);
    SpeedTreeWind* UpdateTreeWind(SpeedTreeWindPhases& phases, SpeedTreeLocalWind*& slot, const AABB& bounds,
                                  SpeedTreeWindAsset* asset);
    void ReleaseLocalWind(SpeedTreeLocalWind* wind);

    float GetTime() const { return m_Time; }
    size_t GetLocalWindCount() const { return m_LocalWinds.size(); }

private:
    struct Entry
    {
        SpeedTreeWind* wind;
        bool used;
    };

    SpeedTreeWindManager();
    ~SpeedTreeWindManager();
    void SetTargetFrom(SpeedTreeWind& wind, const Vector3f& v);

    MemoryPool* m_Pool;
    std::vector<Entry> m_Winds;
    std::vector<SpeedTreeLocalWind*> m_LocalWinds;
    Vector3f m_CachedDirectional{0, 0, 0};
    float m_CacheTime = 0;
    float m_Time = 0;
};

// The property-block layouts: full ("_WindEnabled" and the 15 vectors, 61 floats) and billboard
// ("_WindEnabled", "_ST_WindVector", "_ST_WindGlobal", "_ST_WindBranchAdherences", 13 floats).
void SetupWindPropertyBlock(PropertyBlock& block, bool billboard);
void SetWindProperties(PropertyBlock& block, bool layoutReady, bool billboard, const SpeedTreeWind* wind,
                       const SpeedTreeWindPhases& phases);
void CopyBillboardWindProperties(PropertyBlock& destination, const PropertyBlock& source);
// The property IDs ("_WindEnabled" first, then the 15 vectors).
int32_t GetWindEnabledPropertyID();
int32_t GetWindVectorPropertyID(int vector);
} // namespace Nuvra
