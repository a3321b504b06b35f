/*
 * Picks, per camera, which level of detail each registered group shows and how far its cross-fade
 * has run. Groups become records of precomputed switching distances; GetCameraLODData finds or
 * creates the camera's LODFadeRecord, ComputeSelection runs the records through the perspective or
 * orthographic selector, and GetLODFade turns a stored result into a renderer's fade. Record index
 * and fade slot index are the same, so adding, removing and clearing act on both, and index 0
 * stays reserved. Animated fades read the previous mask and fade back as their state.
 */
#include "engine/gfx/renderers/LODGroupManager.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Interfaces/ITerrainManager.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/renderers/LODDataArray.h"
#include "engine/gfx/renderers/LODFadeRecord.h"
#include "engine/gfx/renderers/LODGroup.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace
{
// Markers kept in the bits of a float fadeCode. Their sign bit makes them fail the test code > 0,
// which leaves positive values free for a fade band in distance units. They must be compared by
// bits, because 0x80000000 is -0.0f and equals 0.0f as a float.
constexpr uint32_t kFadeContinuous = 0x80000000u;
constexpr uint32_t kFadeAnimated = 0x80000001u;
constexpr uint32_t kFadeAnimatedFromFiner = 0x80000003u;

// The LOD data-array identifiers handed out: a bit per identifier in use.
uint32_t gArrayIdentifiers = 0;
// The managers by data-array identifier.
LODGroupManager* gManagers[32] = {};

int32_t TakeArrayIdentifier()
{
    for (int32_t i = 0; i < 32; ++i)
    {
        if ((gArrayIdentifiers & (1u << i)) == 0)
        {
            gArrayIdentifiers |= 1u << i;
            return i;
        }
    }
    return 31;
}

// One past the highest identifier in use, not the number in use: identifiers 0 and 3 give 4, so
// arrays indexed by identifier have room for gaps.
int ArrayIdentifierCount()
{
    return gArrayIdentifiers == 0 ? 0 : 32 - std::countl_zero(gArrayIdentifiers);
}

uint32_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

bool IsAnimatedCode(float code)
{
    const uint32_t bits = Bits(code);
    return bits == kFadeAnimated || bits == kFadeAnimatedFromFiner;
}

// The fade-out beyond the last LOD of a group whose last LOD is animated.
void FadeOut(uint8_t culledBit, uint8_t lastBit, float step, uint8_t& mask, float& fade)
{
    const uint8_t both = uint8_t(lastBit | culledBit);
    // The previous mask tells how far the fade-out is: the last level alone starts it, both bits
    // continue it, and anything else goes straight to culled. With step 0.25 the fade runs 1,
    // 0.75, 0.5, 0.25, and then the culled bit stands alone.
    if (mask == lastBit)
    {
        mask = both;
        fade = 1.0f;
    }
    else if (mask == both)
    {
        fade -= step;
        if (fade <= 0.0f)
        {
            mask = culledBit;
            fade = 0.0f;
        }
    }
    else
    {
        mask = culledBit;
        fade = 0.0f;
    }
}

// Whether the animated cross-fade of the LOD with bit `b` took the step.
bool AnimateCrossFade(float code, uint8_t b, float step, uint8_t& mask, float& fade)
{
    // With no step a fade could not advance, so the caller shows the level outright.
    if (step <= 0.0f)
        return false;
    if (Bits(code) == kFadeAnimatedFromFiner)
    {
        // The next finer level is one bit lower: 2 for b = 4. From mask 2 the fade starts with
        // mask 6 at 1 and falls by step until mask 4 remains.
        const uint8_t finer = uint8_t(b >> 1);
        if (mask == finer)
        {
            mask = uint8_t(b | finer);
            fade = 1.0f;
            return true;
        }
        if (mask == uint8_t(b | finer))
        {
            fade -= step;
            if (fade <= 0.0f)
            {
                mask = b;
                fade = 0.0f;
            }
            return true;
        }
    }
    // Coming back from a coarser level runs upward from 0 to 1, because fade is the share of the
    // finer of the two levels in both directions. For b = 128 the shift leaves nothing in 8 bits,
    // so there is no coarser level to fade from.
    const uint8_t coarser = uint8_t(b << 1);
    if (coarser != 0 && mask == coarser)
    {
        mask = uint8_t(b | coarser);
        fade = 0.0f;
        return true;
    }
    if (coarser != 0 && mask == uint8_t(b | coarser))
    {
        fade += step;
        if (fade >= 1.0f)
        {
            mask = b;
            fade = 0.0f;
        }
        return true;
    }
    return false;
}

// LOD `i` (bit `bit`) is shown at distance margin `margin` = distance[i] - viewed distance.
void ApplyFoundLOD(const LODGroupRecord& record, int i, uint8_t bit, float margin, float viewed, float startOfFirst,
                   float step, uint8_t& mask, float& fade)
{
    const float code = record.fadeCode[i];
    const uint32_t bits = Bits(code);
    if (code > 0.0f)
    {
        // The band is the last stretch before the switching distance. With distance 50 and code
        // 10, a viewed distance of 30 leaves margin 20 and shows this level alone, while 45 leaves
        // margin 5 and shows it with the next at fade 0.5.
        if (margin >= code)
        {
            mask = bit;
            fade = 0.0f;
        }
        else
        {
            mask = uint8_t(bit | (bit << 1));
            fade = margin / code;
        }
    }
    else if (bits == kFadeContinuous)
    {
        // Here the fade is the position inside the level's own range, which begins at the previous
        // level's distance: a range from 20 to 60 viewed at 30 gives 0.25.
        const float start = i == 0 ? startOfFirst : record.distance[i - 1];
        mask = bit;
        fade = (viewed - start) / (record.distance[i] - start);
    }
    else if (IsAnimatedCode(code))
    {
        if (!AnimateCrossFade(code, bit, step, mask, fade))
        {
            mask = bit;
            fade = 0.0f;
        }
    }
    else
    {
        mask = bit;
        fade = 0.0f;
    }
}

LODGroupManager* CreateGlobalManager()
{
    return new LODGroupManager();
}

struct GlobalManagerHolder
{
    LODGroupManager* manager = nullptr;
};
GlobalManagerHolder gGlobalManager;

void CreateGlobalManagerCallback(void*)
{
    gGlobalManager.manager = CreateGlobalManager();
    Nuvra::QualitySettingsTargets targets = Nuvra::GetQualitySettingsTargets();
    targets.setLODBias = [](float bias) {
        if (gGlobalManager.manager != nullptr)
            gGlobalManager.manager->SetLODBias(bias);
    };
    targets.setMaximumLODLevel = [](int32_t level) {
        if (gGlobalManager.manager != nullptr)
            gGlobalManager.manager->SetMaximumLODLevel(level);
    };
    Nuvra::SetQualitySettingsTargets(&targets);
}

void DestroyGlobalManagerCallback(void*)
{
    // The targets are cleared before the manager is deleted, so a quality change cannot reach it
    // in between.
    Nuvra::QualitySettingsTargets targets = Nuvra::GetQualitySettingsTargets();
    targets.setLODBias = nullptr;
    targets.setMaximumLODLevel = nullptr;
    Nuvra::SetQualitySettingsTargets(&targets);
    delete gGlobalManager.manager;
    gGlobalManager.manager = nullptr;
}

[[maybe_unused]] const bool gGlobalManagerRegistered =
    (RegisterRuntimeStatic(&CreateGlobalManagerCallback, &DestroyGlobalManagerCallback, 0, &gGlobalManager), true);
} // namespace

// Compares squared distances, so a square root is needed only once a level is found. The scale
// passed by ComputeSelection is h * h: at distance 10 with h = 2, d2 is 400 and the viewed
// distance 20, so level distances 15 and 40 select level 1.
void SelectLODPerspective(const LODGroupRecord& record, const Vector3f& cameraPosition, int first, uint8_t bit,
                          float scale, float step, uint8_t& mask, float& fade)
{
    if (record.forcedMask != 0)
    {
        mask = uint8_t(record.forcedMask);
        fade = 0.0f;
        return;
    }
    const Vector3f offset = record.worldReferencePoint - cameraPosition;
    const float d2 = Dot(offset, offset) * scale;
    const int lodCount = int(record.lodCount > kMaximumLODLevels ? uint32_t(kMaximumLODLevels) : record.lodCount);
    // Beyond the farthest level the mask gets the bit just past the last one, 8 for three levels.
    // AnimateCrossFade then sees the culled state as the next coarser level and can fade the last
    // level back in.
    if (d2 > record.maxDistanceSq)
    {
        const uint8_t culledBit = uint8_t(1u << lodCount);
        if (lodCount > 0 && IsAnimatedCode(record.fadeCode[lodCount - 1]) && step > 0.0f)
        {
            FadeOut(culledBit, uint8_t(1u << (lodCount - 1)), step, mask, fade);
            return;
        }
        mask = culledBit;
        fade = 0.0f;
        return;
    }
    for (int i = first; i < lodCount; ++i, bit = uint8_t(bit << 1))
    {
        if (d2 < record.distance[i] * record.distance[i])
        {
            const float viewed = std::sqrt(d2);
            ApplyFoundLOD(record, i, bit, record.distance[i] - viewed, viewed, record.worldSize, step, mask, fade);
            return;
        }
    }
    // Reached when the loop finds no level, for example when first lies past the last one or d2
    // equals the greatest squared distance.
    mask = 0;
    fade = 0.0f;
}

// The camera's distance plays no part; h, the view height after the LOD bias, stands in for the
// viewed distance. With level distances 2, 4 and 10, h = 3 picks level 1.
void SelectLODOrthographic(const LODGroupRecord& record, int first, uint8_t bit, float h, float step, uint8_t& mask,
                           float& fade)
{
    if (record.forcedMask != 0)
    {
        mask = uint8_t(record.forcedMask);
        fade = 0.0f;
        return;
    }
    const int lodCount = int(record.lodCount > kMaximumLODLevels ? uint32_t(kMaximumLODLevels) : record.lodCount);
    int i = first;
    for (; i < lodCount; ++i, bit = uint8_t(bit << 1))
    {
        if (record.distance[i] > h)
        {
            ApplyFoundLOD(record, i, bit, record.distance[i] - h, h, 0.0f, step, mask, fade);
            return;
        }
    }
    if (lodCount >= 1 && IsAnimatedCode(record.fadeCode[lodCount - 1]) && step > 0.0f)
    {
        FadeOut(bit, uint8_t(1u << (lodCount - 1)), step, mask, fade);
        return;
    }
    mask = bit;
    fade = 0.0f;
}

float GetLODFade(int groupIndex, uint32_t rendererMask, const uint8_t* masks, const float* fades)
{
    if (rendererMask == 0 || masks == nullptr || fades == nullptr)
        return 0.0f;
    const uint32_t m = masks[groupIndex];
    float f = fades[groupIndex];
    // A single level's fade is returned negated, which keeps a continuous fade apart from the
    // positive cross-fade values: 0.25 becomes -0.25.
    if (std::popcount(m) == 1)
        return f >= 0.0f ? -f : 0.0f;
    // A renderer that belongs to both fading levels gets no fade, since it would otherwise fade
    // against itself. An empty mask ends here too.
    if ((m & rendererMask) == m)
        return 0.0f;
    // Half the highest set bit is the finer level's bit: m = 6 has highest bit 4, so finer is 2.
    // At fade 0.3 a renderer of that level gets 0.3 and one of the coarser level 0.7.
    const uint32_t finer = m == 0 ? 0u : (1u << (31 - std::countl_zero(m))) >> 1;
    if ((rendererMask & finer) == 0)
        f = 1.0f - f;
    // The clamps keep the result off 0, 0.5 and 1: 0 becomes 0.0001, 0.5 becomes 0.4999 and 1
    // becomes 0.9999.
    if (f <= 0.5f)
        return std::fmin(std::fmax(f, 0.0001f), 0.4999f);
    return std::fmin(std::fmax(f, 0.5001f), 0.9999f);
}

LODGroupManager::LODGroupManager()
    : m_ArrayIndex(TakeArrayIdentifier()),
      m_Records(kMemRenderer),
      m_LODBias(1.0f),
      m_MaximumLODLevel(0),
      m_CrossFadeDuration(0.5f),
      m_Cameras(kMemRenderer)
{
    // The reserved record 0, which makes the first added group start at index 1.
    m_Records.PushBack(LODGroupRecord());
    // Further managers follow the global one's quality values.
    if (LODGroupManager* global = GetLODGroupManagerPtr())
    {
        m_LODBias = global->m_LODBias;
        m_MaximumLODLevel = global->m_MaximumLODLevel;
        m_CrossFadeDuration = global->m_CrossFadeDuration;
    }
    gManagers[m_ArrayIndex] = this;
}

LODGroupManager::~LODGroupManager()
{
    for (size_t i = 0; i < m_Cameras.size(); ++i)
        LODFadeRecord::Destroy(m_Cameras[i]);
    m_Cameras.ClearDealloc();
    if (gManagers[m_ArrayIndex] == this)
        gManagers[m_ArrayIndex] = nullptr;
    gArrayIdentifiers &= ~(1u << m_ArrayIndex);
}

void LODGroupManager::FillRecord(LODGroupRecord& record, LODGroup& group, const Vector3f& worldReferencePoint,
                                 float worldSize)
{
    record.worldReferencePoint = worldReferencePoint;
    record.worldSize = worldSize;
    record.group = &group;
    const std::vector<LOD>& lods = group.GetLODs();
    const int n = int(lods.size() > size_t(kMaximumLODLevels) ? size_t(kMaximumLODLevels) : lods.size());
    record.lodCount = uint32_t(n);
    record.maxDistanceSq = 0.0f;
    const int32_t fadeMode = group.GetFadeMode();
    int count = 0;
    if (fadeMode == LODGroup::kFadeModeSpeedTree)
    {
        // The number of leading levels that fade continuously. The last level is left out, and one
        // more when the last is a billboard: four levels give 3, or 2 with a billboard.
        count = n - 1;
        if (n > 0 && group.IsLastLODBillboard())
            count = n - 2;
        if (count < 0)
            count = 0;
    }
    float largest = 0.0f;
    for (int i = 0; i < n; ++i)
    {
        const float h = lods[size_t(i)].screenRelativeHeight;
        // Turns a screen height into a switching distance: size 2 gives 4 at height 0.5 and 20 at
        // height 0.1, so smaller heights reach farther.
        record.distance[i] = worldSize / h;
        record.fadeCode[i] = 0.0f;
        if (std::fabs(worldSize) > 1e-6f)
        {
            if (i >= count && fadeMode != LODGroup::kFadeModeNone)
            {
                if (group.GetAnimateCrossFading())
                {
                    // Level number count has no finer neighbour to animate from: it is either
                    // level 0 or follows a continuously fading level.
                    record.fadeCode[i] = std::bit_cast<float>(i == count ? kFadeAnimated : kFadeAnimatedFromFiner);
                }
                else if (lods[size_t(i)].fadeTransitionWidth > 1e-5f)
                {
                    const float hp = i == 0 ? 1.0f : lods[size_t(i - 1)].screenRelativeHeight;
                    // The band starts where the height has climbed fadeTransitionWidth of the way
                    // to the previous level's. With size 1, h 0.25, hp 0.75 and width 0.5 that
                    // height is 0.5, so the band runs from distance 2 to 4 and the code is 2.
                    record.fadeCode[i] =
                        record.distance[i] - worldSize / (h + lods[size_t(i)].fadeTransitionWidth * (hp - h));
                }
            }
            else if (i < count && fadeMode == LODGroup::kFadeModeSpeedTree)
            {
                record.fadeCode[i] = std::bit_cast<float>(kFadeContinuous);
            }
        }
        // Tracked over the levels rather than taken from the last one, so heights out of order
        // still give a culling distance that covers them.
        if (i == 0 || record.distance[i] > largest)
            largest = record.distance[i];
    }
    for (int i = n; i < kMaximumLODLevels; ++i)
    {
        record.distance[i] = 0.0f;
        record.fadeCode[i] = 0.0f;
    }
    record.maxDistanceSq = largest * largest;
}

int LODGroupManager::AddGroup(LODGroup& group, const Vector3f& worldReferencePoint, float worldSize)
{
    const int index = int(m_Records.size());
    if (m_Records.capacity() == m_Records.size())
        m_Records.Reserve(m_Records.size() * 2);
    m_Records.PushBack(LODGroupRecord());
    FillRecord(m_Records[size_t(index)], group, worldReferencePoint, worldSize);
    // The cameras' slots grow with the records, so the new index names this group in both.
    for (size_t c = 0; c < m_Cameras.size(); ++c)
        m_Cameras[c]->AppendSlot();
    m_Records[size_t(index)].forcedMask = 0;
    return index;
}

void LODGroupManager::UpdateGroup(int index, LODGroup& group, const Vector3f& worldReferencePoint, float worldSize)
{
    if (index < 0 || index >= GetRecordCount())
        return;
    FillRecord(m_Records[size_t(index)], group, worldReferencePoint, worldSize);
}

void LODGroupManager::UpdateGroupPoint(int index, const Vector3f& worldReferencePoint)
{
    if (index < 0 || index >= GetRecordCount())
        return;
    m_Records[size_t(index)].worldReferencePoint = worldReferencePoint;
}

void LODGroupManager::RemoveGroup(int index)
{
    if (index <= 0 || index >= GetRecordCount())
        return;
    // The last record fills the gap, so indices stay dense: removing 2 from records 0 to 5 moves
    // record 5 to 2, and its group then rewrites its index and nodes.
    const size_t last = m_Records.size() - 1;
    if (size_t(index) != last)
    {
        m_Records[size_t(index)] = m_Records[last];
        if (LODGroup* moved = m_Records[size_t(index)].group)
            moved->SetManagerIndexAndRebind(index);
    }
    m_Records.PopBack();
    // The same swap in the cameras' slots; without it the moved group would carry on with another
    // group's mask and fade.
    for (size_t c = 0; c < m_Cameras.size(); ++c)
        m_Cameras[c]->RemoveSlotSwap(uint64_t(index));
}

void LODGroupManager::Reserve(int count)
{
    if (count <= 0)
        return;
    m_Records.Reserve(size_t(count));
    for (size_t c = 0; c < m_Cameras.size(); ++c)
        m_Cameras[c]->ReserveSlots(uint64_t(count));
}

void LODGroupManager::Clear()
{
    m_Records.Resize(1);
    for (size_t c = 0; c < m_Cameras.size(); ++c)
        m_Cameras[c]->ResetSlots();
}

void LODGroupManager::GetCameraLODData(const Nuvra::Camera* camera, const LODCameraParameters& parameters,
                                       float deltaTime, LODDataArray& out)
{
    LODFadeRecord* state = nullptr;
    for (size_t c = 0; c < m_Cameras.size() && state == nullptr; ++c)
        if (m_Cameras[c]->GetCamera() == camera)
            state = m_Cameras[c];
    bool created = false;
    if (state == nullptr)
    {
        state = LODFadeRecord::Create(camera, uint64_t(m_Records.size()), kMemRenderer);
        m_Cameras.PushBack(state);
        created = true;
    }
    LODFadeView view;
    // A new state has no previous result to keep: it is computed even within the first
    // millisecond of the clock (whose first reading is 0).
    if (state->BeginCompute(view) || created)
        ComputeSelection(*state, parameters, deltaTime);
    out.selectedMasks = state->GetLODMasks().data();
    out.fadeValues = state->GetFadeValues().data();
    out.count = int(state->GetLODMasks().size());
}

void LODGroupManager::ComputeSelection(LODFadeRecord& state, const LODCameraParameters& parameters, float deltaTime)
{
    const float halfHeight = parameters.orthographic
                                 ? parameters.orthographicSize
                                 : std::tan(parameters.fieldOfView * 3.14159265358979f / 360.0f);
    // The view height, at unit distance for a perspective camera, divided by the bias, so a larger
    // bias makes levels reach farther. A 90 degree field of view has tangent 1 and gives h = 2, or
    // 1 at bias 2.
    const float h = 2.0f * halfHeight / m_LODBias;
    // The share of a whole fade that deltaTime covers: 0.1 s of the default 0.5 s gives 0.2.
    const float step = deltaTime / m_CrossFadeDuration;
    const int first = m_MaximumLODLevel < 0 ? 0 : m_MaximumLODLevel;
    // From level 8 up no bit fits into the 8-bit mask, so it starts at 0 and the selection loops
    // find no level.
    const uint8_t bit0 = first < 8 ? uint8_t(1u << first) : 0;
    uint8_t* masks = state.GetLODMasks().data();
    float* fades = state.GetFadeValues().data();
    fades[0] = 0.0f;
    const size_t count = m_Records.size() < state.GetLODMasks().size() ? m_Records.size() : state.GetLODMasks().size();
    // Starts at 1, so slot 0 keeps mask 0 and renderers bound to it match no level.
    for (size_t r = 1; r < count; ++r)
    {
        if (parameters.orthographic)
            SelectLODOrthographic(m_Records[r], first, bit0, h, step, masks[r], fades[r]);
        else
            SelectLODPerspective(m_Records[r], parameters.position, first, bit0, h * h, step, masks[r], fades[r]);
    }
}

void LODGroupManager::ExpireCameras()
{
    for (size_t c = 0; c < m_Cameras.size();)
    {
        if (m_Cameras[c]->IsExpired(m_CrossFadeDuration))
        {
            LODFadeRecord::Destroy(m_Cameras[c]);
            // The swap puts an untested record in the current place, so c does not advance after a
            // removal.
            m_Cameras[c] = m_Cameras[m_Cameras.size() - 1];
            m_Cameras.PopBack();
        }
        else
        {
            ++c;
        }
    }
}

void LODGroupManager::RemoveCamera(const Nuvra::Camera* camera)
{
    for (size_t c = 0; c < m_Cameras.size(); ++c)
    {
        if (m_Cameras[c]->GetCamera() == camera)
        {
            LODFadeRecord::Destroy(m_Cameras[c]);
            m_Cameras[c] = m_Cameras[m_Cameras.size() - 1];
            m_Cameras.PopBack();
            return;
        }
    }
}

LODGroupManager* GetLODGroupManagerPtr()
{
    return gGlobalManager.manager;
}

void GetLODDataArrays(const Nuvra::Camera* camera, const LODCameraParameters& parameters, float deltaTime,
                      DynamicArray<LODDataArray>& out, bool skipTerrain)
{
    const int count = ArrayIdentifierCount();
    out.Resize(size_t(count));
    // Resets each entry, so an identifier that nobody fills reads as count 0 with null arrays.
    for (int i = 0; i < count; ++i)
        out[size_t(i)] = LODDataArray();
    if (count == 0)
        return;
    if (LODGroupManager* global = GetLODGroupManagerPtr())
    {
        global->GetCameraLODData(camera, parameters, deltaTime, out[0]);
        // Runs after the query, when this camera's stamp is about a millisecond old at most, so
        // out[0] keeps pointing at a live record as long as the fade duration is longer than that.
        global->ExpireCameras();
    }
    if (ITerrainManager* terrains = skipTerrain ? nullptr : GetITerrainManager())
        terrains->CollectTreeLODGroups(camera, parameters, deltaTime, out);
}

void RemoveCameraFromLODGroupManagers(const Nuvra::Camera* camera)
{
    // Records are matched by camera pointer alone, so one left behind in some manager could be
    // taken for a later camera at the same address.
    for (LODGroupManager* manager : gManagers)
        if (manager != nullptr)
            manager->RemoveCamera(camera);
}
