// Writes the seed corpus of fuzz_lighting_data into the folder given as the only argument:
// builder-made files holding lightmap settings naming a probe asset, the asset of a 3 x 2 x 2
// probe grid with the writer's tetrahedralisation and outer cells, a probe group, a realtime
// and a baked reflection probe, an occlusion area and a closed portal, stored little-endian with
// type trees, big-endian, and without type trees.
#include "fuzz/FuzzEngineSetup.h"
#include "fuzz/RecordSeedFiles.h"

#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/lighting/LightProbeGroup.h"
#include "engine/gfx/lighting/LightProbes.h"
#include "engine/gfx/lighting/LightmapSettings.h"
#include "engine/gfx/lighting/OcclusionArea.h"
#include "engine/gfx/lighting/OcclusionPortal.h"
#include "engine/gfx/lighting/ReflectionProbe.h"
#include "tools/lighting/LightingDataWriter.h"

#include <cstdio>

namespace
{
template <class T>
T* Make()
{
    return static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, kMemDefault, kCreateObjectDefault));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    CreateNullGfxDevice();

    auto* probes = Make<LightProbes>();
    Nuvra::Tools::BuildGridLightProbes(*probes, Vector3f(-1, 0, -1), Vector3f(1, 1, 1), 3, 2, 2,
                                       Nuvra::Tools::RedLeftBlueRightField(1.0f));
    auto* settings = Make<LightmapSettings>();
    settings->m_LightProbes = probes->GetInstanceID();
    settings->m_Lightmaps.resize(2);
    settings->m_EnlightenSceneMapping.m_Systems.resize(1);
    settings->m_EnlightenSceneMapping.m_SystemAtlases.resize(1);
    auto* group = Make<LightProbeGroup>();
    auto* realtime = Make<ReflectionProbe>();
    realtime->m_Mode = ReflectionProbe::kModeRealtime;
    realtime->m_TimeSlicingMode = ReflectionProbe::kTimeSlicingIndividualFaces;
    auto* baked = Make<ReflectionProbe>();
    baked->m_BoxProjection = true;
    auto* area = Make<OcclusionArea>();
    auto* portal = Make<OcclusionPortal>();
    portal->m_Open = false;
    return WriteRecordSeedFiles(argv[1], {settings, probes, group, realtime, baked, area, portal});
}
