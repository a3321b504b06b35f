/*
 * Adds realtime global illumination to a scene already assembled in memory. AddDemoGI picks the
 * lightmap settings, the light probes and the terrain out of the scene by class, so it has to run
 * after AddDemoProbeLighting, which appends the first two. The data files are written before any
 * scene object changes, so a failed write leaves the scene objects as they were. The keys tie the
 * two halves together: those the files are written under are stored again in the probe set and in
 * the scene mapping.
 */
#include "tools/demo/DemoGI.h"

#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/lighting/LightProbes.h"
#include "engine/gfx/lighting/LightmapSettings.h"
#include "engine/modules/terrain/Terrain.h"
#include "tools/gi/GIDataWriter.h"

#include <cstring>

namespace
{
const uint8_t kPlaneGuid[16] = {0x6e, 0x75, 0x76, 0x72, 0x61, 0x20, 0x67, 0x72, 0x6f, 0x75, 0x6e, 0x64, 0, 0, 0, 1};
const uint8_t kProbeSetGuid[16] = {0x6e, 0x75, 0x76, 0x72, 0x61, 0x20, 0x70, 0x72, 0x6f, 0x62, 0x65, 0x73, 0, 0, 0, 1};
constexpr int32_t kPlaneTexels = 16;

// Takes the first object whose class ID equals T's exactly; the cast rests on that test, and an
// object of a derived class is passed over. Null when there is none.
template <class T>
T* FindInScene(const std::vector<Nuvra::Object*>& scene)
{
    for (Nuvra::Object* object : scene)
        if (object->GetClassID() == T::kClassID)
            return static_cast<T*>(object);
    return nullptr;
}

// Each byte is cut to eight bits: kind 1 starts with 0x9f, then 0x13d becomes 0x3d. Two kinds
// differ in every byte, so the system, probe and atlas keys cannot coincide.
Hash128 Key(uint8_t kind)
{
    Hash128 key;
    for (int i = 0; i < 16; ++i)
        key.bytes[i] = uint8_t(0x9e * (i + 1) + kind);
    return key;
}
} // namespace

bool AddDemoGI(const std::function<Nuvra::Object*(int32_t)>&, const std::filesystem::path& dataFolder,
               std::vector<Nuvra::Object*>& scene, std::string& error)
{
    auto* settings = FindInScene<LightmapSettings>(scene);
    auto* probes = FindInScene<LightProbes>(scene);
    auto* ground = FindInScene<Nuvra::Terrain>(scene);
    if (settings == nullptr || probes == nullptr || ground == nullptr)
    {
        error = "cannot make the scene's realtime GI";
        return false;
    }
    const std::string folder = (dataFolder / "GI" / "mainData").string();
    const uint8_t grey[3] = {180, 180, 180};
    const GIDataWriter::SystemData plane = GIDataWriter::MakePlaneSystem(kPlaneGuid, kPlaneTexels, 8.0f, grey);
    const Hash128 systemKey = Key(1), probeKey = Key(2);
    GIDataWriter::ProbeSetData probeSet;
    std::memcpy(probeSet.guid, kProbeSetGuid, 16);
    for (const Vector3f& p : probes->m_Data.m_Positions)
        probeSet.positions.insert(probeSet.positions.end(), {p.x, p.y, p.z});
    if (!GIDataWriter::WriteSystemFiles(folder, systemKey, plane) || !GIDataWriter::WriteProbeSetFiles(folder, probeKey, probeSet))
    {
        error = "cannot write the realtime GI data into " + folder;
        return false;
    }
    ProbeSetIndex set;
    set.m_Hash = probeKey;
    set.m_Offset = 0;
    // The single set starts at probe 0 and spans the whole asset, in the order the positions were
    // written above.
    set.m_Size = probes->GetProbeCount();
    probes->m_Data.m_ProbeSets.assign(1, set);

    // The red lamp's light bounces twice as strongly into realtime GI: its tint spreads
    // over the ground beyond its direct pool.
    for (Nuvra::Object* object : scene)
        if (object->GetClassID() == Light::kClassID && static_cast<Light*>(object)->GetType() == kLightPoint)
            static_cast<Light*>(object)->SetBounceIntensity(2.0f);
    // The ground draws with the system's atlas, realtime lightmap 0, over its whole extent.
    ground->m_LightmapIndexDynamic = 0;
    ground->m_LightmapTilingOffsetDynamic = Vector4f(1, 1, 0, 0);

    EnlightenSceneMapping& mapping = settings->m_EnlightenSceneMapping;
    EnlightenRendererInformation renderer;
    renderer.renderer = ground->GetInstanceID();
    renderer.dynamicLightmapSTInSystem = Vector4f(1, 1, 0, 0);
    renderer.instanceHash.bytes[0] = 1;
    mapping.m_Renderers.assign(1, renderer);
    EnlightenSystemInformation system;
    system.rendererSize = 1;
    // These two must stay equal to the GUID inside the plane's data and the key its files were
    // written under.
    std::memcpy(system.inputSystemHash.bytes, kPlaneGuid, 16);
    system.radiositySystemHash = systemKey;
    mapping.m_Systems.assign(1, system);
    EnlightenSystemAtlasInformation atlas;
    atlas.atlasSize = kPlaneTexels;
    atlas.atlasHash = Key(3);
    mapping.m_SystemAtlases.assign(1, atlas);
    return true;
}
