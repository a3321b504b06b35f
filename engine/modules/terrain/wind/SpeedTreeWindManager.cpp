/*
 * Keeps two lists, shared winds owned by their assets and local winds living in pool blocks, and
 * moves them in step with rendering. Trees acquire a wind, which flags it; the next update
 * retargets and advances the flagged ones, clears the flags and only then publishes the new time.
 * That time also keys the cached directional sum and each tree's phase step, so both happen once
 * per time value. The property block functions write words by fixed offset, so they depend on the
 * order in which the layout is set up.
 */
#include "engine/modules/terrain/wind/SpeedTreeWindManager.h"

#include "engine/core/Allocator/MemoryPool.h"
#include "engine/core/Objects/PlayerLoopHooks.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/modules/terrain/wind/SpeedTreeWindAsset.h"
#include "engine/modules/terrain/wind/WindZone.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace Nuvra
{
namespace
{
SpeedTreeWindManager* gManager = nullptr;

[[maybe_unused]] const int s_Registration = RegisterRuntimeStaticChained(
    0, [](void*) { SpeedTreeWindManager::Create(); }, [](void*) { SpeedTreeWindManager::Destroy(); }, 0, nullptr);

const char* const kVectorNames[SpeedTreeWind::kVectorCount] = {
    "_ST_WindVector",       "_ST_WindGlobal",           "_ST_WindBranch",      "_ST_WindBranchTwitch",
    "_ST_WindBranchWhip",   "_ST_WindBranchAnchor",     "_ST_WindBranchAdherences", "_ST_WindTurbulences",
    "_ST_WindLeaf1Ripple",  "_ST_WindLeaf1Tumble",      "_ST_WindLeaf1Twitch", "_ST_WindLeaf2Ripple",
    "_ST_WindLeaf2Tumble",  "_ST_WindLeaf2Twitch",      "_ST_WindFrondRipple"};

int32_t gWindEnabledID = ShaderPropertyName::kNotInitialized;
int32_t gVectorIDs[SpeedTreeWind::kVectorCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
[[maybe_unused]] const bool s_Names = [] {
    ShaderPropertyName::Init(gWindEnabledID, "_WindEnabled");
    for (int i = 0; i < SpeedTreeWind::kVectorCount; ++i)
        ShaderPropertyName::Init(gVectorIDs[i], kVectorNames[i]);
    return true;
}();

// The order fixes the billboard layout: these vectors start at words 1, 5 and 9, after the enabled
// flag in word 0.
constexpr int kBillboardVectors[3] = {SpeedTreeWind::kWindVector, SpeedTreeWind::kWindGlobal,
                                      SpeedTreeWind::kWindBranchAdherences};
constexpr int kFullWords = 1 + 4 * SpeedTreeWind::kVectorCount;
constexpr int kBillboardWords = 1 + 4 * 3;

const AABB kAnyBox(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
} // namespace

int32_t GetWindEnabledPropertyID()
{
    return gWindEnabledID;
}

int32_t GetWindVectorPropertyID(int vector)
{
    return vector >= 0 && vector < SpeedTreeWind::kVectorCount ? gVectorIDs[vector] : -1;
}

SpeedTreeWindManager::SpeedTreeWindManager()
    : m_Pool(new MemoryPool(false, "SpeedTreeLocalWind", int(sizeof(SpeedTreeLocalWind)), 38080, kMemTerrain))
{
    m_Winds.reserve(1);
}

SpeedTreeWindManager::~SpeedTreeWindManager()
{
    // Clearing destroys no wind, as both lists hold bare pointers.
    m_LocalWinds.clear();
    m_Winds.clear();
    delete m_Pool;
}

void SpeedTreeWindManager::Create()
{
    // An earlier Get may already have made the manager, so a second call must not replace it.
    if (gManager != nullptr)
        return;
    gManager = new SpeedTreeWindManager();
    GetPlayerLoopHooks().windUpdate = &SpeedTreeWindManager::UpdateHook;
}

void SpeedTreeWindManager::Destroy()
{
    if (gManager == nullptr)
        return;
    // Clears the hook only if it is still ours, so another callback installed meanwhile survives.
    if (GetPlayerLoopHooks().windUpdate == &SpeedTreeWindManager::UpdateHook)
        GetPlayerLoopHooks().windUpdate = nullptr;
    delete gManager;
    gManager = nullptr;
}

SpeedTreeWindManager& SpeedTreeWindManager::Get()
{
    if (gManager == nullptr)
        Create();
    return *gManager;
}

SpeedTreeWindManager* SpeedTreeWindManager::GetIfExists()
{
    return gManager;
}

bool SpeedTreeWindManager::IsRegistered(const SpeedTreeWind* wind) const
{
    return std::any_of(m_Winds.begin(), m_Winds.end(), [&](const Entry& e) { return e.wind == wind; });
}

void SpeedTreeWindManager::Register(SpeedTreeWind* wind)
{
    if (wind == nullptr || IsRegistered(wind))
        return;
    wind->Advance(false, double(m_Time));
    // Doubling relies on the constructor's reserve of one; from capacity 1, the second wind asks
    // for 2 and the third for 4.
    if (m_Winds.size() == m_Winds.capacity())
        m_Winds.reserve(m_Winds.capacity() * 2);
    // Starts unused, so updates only move its clock until AcquireWind flags it.
    m_Winds.push_back(Entry{wind, false});
}

void SpeedTreeWindManager::Unregister(SpeedTreeWind* wind)
{
    auto it = std::find_if(m_Winds.begin(), m_Winds.end(), [&](const Entry& e) { return e.wind == wind; });
    if (it != m_Winds.end())
        m_Winds.erase(it);
}

Vector3f SpeedTreeWindManager::GetDirectionalWind()
{
    // Both times start at 0, so calls before the first update with a nonzero time return the
    // initial zero vector without summing zones. Update changes m_Time last, so its own call can
    // return the sum cached during the previous frame.
    if (m_CacheTime == m_Time)
        return m_CachedDirectional;
    m_CachedDirectional = SumTreeWindZones(kAnyBox, WindZone::kDirectional);
    m_CacheTime = m_Time;
    return m_CachedDirectional;
}

void SpeedTreeWindManager::SetTargetFrom(SpeedTreeWind& wind, const Vector3f& v)
{
    const float m = Magnitude(v);
    // Splits the vector into unit direction and length: (3, 0, 4) gives (0.6, 0, 0.8) and 5. A
    // near-zero vector has no usable direction, so the old target direction is kept with strength
    // 0, which also avoids dividing by zero.
    if (std::fabs(m) > 0.000001f)
    {
        const float direction[3] = {v.x / m, v.y / m, v.z / m};
        wind.SetTarget(direction, m);
    }
    else
        wind.SetTarget(wind.GetTargetDirection(), 0.0f);
}

void SpeedTreeWindManager::UpdateHook()
{
    const TimeManager* time = GetTimeManagerPtr();
    Get().Update(time != nullptr ? float(time->GetCurTime()) : 0.0f);
}

void SpeedTreeWindManager::Update(float now)
{
    const Vector3f g = GetDirectionalWind();
    for (Entry& entry : m_Winds)
    {
        // The flag lasts one update: a wind must be acquired again before the next one to keep
        // moving. Skipped winds keep their old target, and their last time follows the clock so
        // that an idle stretch does not pile up.
        if (!entry.used)
        {
            entry.wind->SetLastTime(double(now));
            continue;
        }
        SetTargetFrom(*entry.wind, g);
        entry.wind->Advance(true, double(now));
        entry.used = false;
    }
    for (SpeedTreeLocalWind* local : m_LocalWinds)
    {
        // An unused local wind is not freed here; its block stays taken until AcquireWind or the
        // slot's owner releases it.
        if (!local->alive)
        {
            local->wind.SetLastTime(double(now));
            continue;
        }
        const Vector3f v = g + SumTreeWindZones(local->bounds, WindZone::kSpherical);
        SetTargetFrom(local->wind, v);
        local->wind.Advance(true, double(now));
        local->alive = false;
    }
    // Must come last: a changed time makes the cached directional sum stale and lets every tree
    // add its phase deltas once more.
    m_Time = now;
}

// Picks the shared wind, a local one or null. The shared wind is settled first because it is both
// the fallback result and the starting state for a new local wind.
SpeedTreeWind* SpeedTreeWindManager::AcquireWind(const AABB& bounds, SpeedTreeLocalWind*& slot,
                                                 SpeedTreeWindAsset* asset)
{
    const Vector3f g = GetDirectionalWind();
    SpeedTreeWind* shared = nullptr;
    if (asset != nullptr)
    {
        SpeedTreeWind* own = &asset->GetWind();
        for (Entry& entry : m_Winds)
        {
            if (entry.wind != own)
                continue;
            // A wind at rest with no directional sum is not handed out. A leftover target strength
            // or an unfinished change still counts, so the wind stays flagged and the next updates
            // can ease it down to zero.
            if (own->GetTargetStrength() != 0.0f || own->IsChanging() || g.x != 0.0f || g.y != 0.0f || g.z != 0.0f)
            {
                entry.used = true;
                shared = own;
            }
            break;
        }
    }
    const Vector3f s = SumTreeWindZones(bounds, WindZone::kSpherical);
    if (slot == nullptr)
    {
        // A local wind needs both a spherical pull and an asset to copy parameters from.
        if ((s.x == 0.0f && s.y == 0.0f && s.z == 0.0f) || asset == nullptr)
            return shared;
        void* block = m_Pool->Allocate();
        if (block == nullptr)
            return shared;
        // Only the wind member is constructed in the block, so zeroing gives the bounds and the
        // alive flag defined values.
        std::memset(block, 0, sizeof(SpeedTreeLocalWind));
        SpeedTreeLocalWind* local = static_cast<SpeedTreeLocalWind*>(block);
        new (&local->wind) SpeedTreeWind();
        // Copying the whole shared wind carries its running state over, so the tree does not jump
        // when it switches. Without one, only the stored parameters are taken and the running
        // state starts fresh.
        if (shared != nullptr)
            local->wind = *shared;
        else
        {
            local->wind.CopyParameters(asset->GetWind());
            local->wind.Advance(true, double(m_Time));
        }
        // The target must be set before the settled test below, which would otherwise compare a
        // target without the spherical part and could release the new wind at once.
        SetTargetFrom(local->wind, g + s);
        // Insertion keeps the list sorted by address, which the binary search in ReleaseLocalWind
        // needs.
        m_LocalWinds.insert(std::upper_bound(m_LocalWinds.begin(), m_LocalWinds.end(), local), local);
        slot = local;
    }
    SpeedTreeLocalWind* local = slot;
    // The next update sums the spherical zones at these bounds, so they follow the tree on each
    // acquire.
    local->bounds = bounds;
    const float* d = local->wind.GetTargetDirection();
    const float strength = local->wind.GetTargetStrength();
    // Gap between the directional sum and the local target. With a sum of (1, 0, 0) and a
    // spherical part of (0, 0, 2) the target is (1, 0, 2), the gap (0, 0, -2) and its square 4, so
    // the wind stays. Once the target is back on the sum and easing has ended, the tree returns to
    // the shared wind. Comparing squares avoids a root.
    const Vector3f rest = g - Vector3f(d[0] * strength, d[1] * strength, d[2] * strength);
    if (local->wind.IsChanging() || SqrMagnitude(rest) > 0.00001f * 0.00001f)
    {
        local->alive = true;
        return &local->wind;
    }
    ReleaseLocalWind(local);
    slot = nullptr;
    return shared;
}

SpeedTreeWind* SpeedTreeWindManager::UpdateTreeWind(SpeedTreeWindPhases& phases, SpeedTreeLocalWind*& slot,
                                                    const AABB& bounds, SpeedTreeWindAsset* asset)
{
    SpeedTreeWind* wind = AcquireWind(bounds, slot, asset);
    // The time check lets a tree drawn several times in one frame add the deltas once. Phases
    // belong to the tree, so they carry on when it changes between shared and local wind.
    if (wind == nullptr)
        phases.Reset();
    else if (phases.time != m_Time)
    {
        phases.time = m_Time;
        wind->AddPhaseDeltas(phases.phases);
    }
    return wind;
}

void SpeedTreeWindManager::ReleaseLocalWind(SpeedTreeLocalWind* wind)
{
    if (wind == nullptr)
        return;
    auto it = std::lower_bound(m_LocalWinds.begin(), m_LocalWinds.end(), wind);
    if (it != m_LocalWinds.end() && *it == wind)
        m_LocalWinds.erase(it);
    // The wind was built by placement new, so its destructor is called by hand before the block
    // returns to the pool. Callers must drop their pointer, as AcquireWind does with its slot.
    wind->wind.~SpeedTreeWind();
    m_Pool->Deallocate(wind);
}

void SetupWindPropertyBlock(PropertyBlock& block, bool billboard)
{
    block.Clear();
    // The order of these additions defines the word offsets that the writers below use directly.
    block.AddFloat(gWindEnabledID, 0.0f);
    const float zero[4] = {0, 0, 0, 0};
    if (billboard)
        for (int vector : kBillboardVectors)
            block.AddVector(gVectorIDs[vector], zero);
    else
        for (int vector = 0; vector < SpeedTreeWind::kVectorCount; ++vector)
            block.AddVector(gVectorIDs[vector], zero);
}

void SetWindProperties(PropertyBlock& block, bool layoutReady, bool billboard, const SpeedTreeWind* wind,
                       const SpeedTreeWindPhases& phases)
{
    const int words = billboard ? kBillboardWords : kFullWords;
    // The word count catches a block last used for the other layout, such as a 13-word billboard
    // block now needing 61.
    if (!layoutReady || int(block.GetWordCount()) != words)
        SetupWindPropertyBlock(block, billboard);
    float* values = block.GetWritableValues();
    if (wind == nullptr)
    {
        // The empty hash marks a block already zeroed, so a tree that stays windless skips the
        // fill.
        if (block.GetHash() != PropertyBlock::GetEmptyHash())
        {
            std::fill(values, values + words, 0.0f);
            block.SetHash(PropertyBlock::GetEmptyHash());
        }
        return;
    }
    const float (*v)[4] = wind->GetShaderValues();
    values[0] = 1.0f;
    if (billboard)
    {
        for (int i = 0; i < 3; ++i)
            std::memcpy(values + 1 + 4 * i, v[kBillboardVectors[i]], 16);
        // Word 5 is the first component of the global vector, which holds a tree's own phase in
        // the full layout; billboards carry none.
        values[1 + 4] = 0.0f;
    }
    else
    {
        std::memcpy(values + 1, v, sizeof(float) * 4 * SpeedTreeWind::kVectorCount);
        // Skips the flag word, then four words per vector: component 2 of kWindLeaf1Twitch (index
        // 10) is word 1 + 40 + 2 = 43.
        auto at = [&](int vector, int component) -> float& { return values[1 + 4 * vector + component]; };
        const float* p = phases.phases;
        // The tree's own phases overwrite these components of the copied values, so trees sharing
        // one wind can sway out of step.
        at(SpeedTreeWind::kWindGlobal, 0) = p[0];
        at(SpeedTreeWind::kWindBranch, 0) = p[1];
        at(SpeedTreeWind::kWindBranch, 2) = p[2];
        at(SpeedTreeWind::kWindLeaf1Ripple, 0) = p[3];
        at(SpeedTreeWind::kWindLeaf1Tumble, 0) = p[4];
        at(SpeedTreeWind::kWindLeaf1Twitch, 2) = p[5];
        at(SpeedTreeWind::kWindLeaf2Ripple, 0) = p[6];
        at(SpeedTreeWind::kWindLeaf2Tumble, 0) = p[7];
        at(SpeedTreeWind::kWindLeaf2Twitch, 2) = p[8];
        at(SpeedTreeWind::kWindFrondRipple, 0) = p[9];
    }
    // Must follow the last write so that the hash matches the final values.
    block.ComputeHash();
}

void CopyBillboardWindProperties(PropertyBlock& destination, const PropertyBlock& source)
{
    SetupWindPropertyBlock(destination, true);
    float* values = destination.GetWritableValues();
    // Values are looked up by ID, so the source may have the full layout; whatever it lacks stays
    // zero from the setup.
    if (const float* enabled = source.GetFloat(gWindEnabledID))
        values[0] = *enabled;
    for (int i = 0; i < 3; ++i)
        if (const float* vector = source.GetVector(gVectorIDs[kBillboardVectors[i]]))
            std::memcpy(values + 1 + 4 * i, vector, 16);
    // A full source holds its tree's phase here, so it is cleared as in SetWindProperties.
    values[1 + 4] = 0.0f;
}
} // namespace Nuvra
