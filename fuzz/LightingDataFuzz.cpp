// Opens arbitrary bytes as a serialized file held in memory and reads every LightmapSettings,
// LightProbes, LightProbeGroup, ReflectionProbe, OcclusionArea and OcclusionPortal record in it
// through whichever transfer the file calls for, runs the post-load hooks (the probe asset checks
// its cells there), puts the last lightmap settings and probe asset in place as the scene's, and
// looks up probes at points taken from the input's last bytes, with and without a cached cell;
// a probe component joins and leaves the reflection-probe manager, which then selects probes.
// Any crash, sanitizer report or leak is a finding; refused records are the expected outcome.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/core/Math/SphericalHarmonicsL2.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/Object.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/lighting/LightProbeGroup.h"
#include "engine/gfx/lighting/LightProbes.h"
#include "engine/gfx/lighting/LightmapSettings.h"
#include "engine/gfx/lighting/OcclusionArea.h"
#include "engine/gfx/lighting/OcclusionPortal.h"
#include "engine/gfx/lighting/ReflectionProbe.h"
#include "engine/gfx/lighting/ReflectionProbes.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
bool InitializeLightingDataFuzz()
{
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    CreateNullGfxDevice();
    CreateReflectionProbes();
    return true;
}

bool IsLightingClass(int32_t classID)
{
    return classID == LightmapSettings::kClassID || classID == LightProbes::kClassID ||
           classID == LightProbeGroup::kClassID || classID == ReflectionProbe::kClassID ||
           classID == OcclusionArea::kClassID || classID == OcclusionPortal::kClassID;
}

// Points from the input's tail: finite floats, else a point of a small fixed walk.
Vector3f PointAt(const uint8_t* data, size_t size, size_t k)
{
    float v[3] = {float(k) * 0.37f - 2.0f, float(k % 5) * 0.5f - 1.0f, float(k % 3) - 1.0f};
    if (size >= 12 * (k + 1))
    {
        float raw[3];
        std::memcpy(raw, data + size - 12 * (k + 1), 12);
        for (int i = 0; i < 3; ++i)
            if (std::isfinite(raw[i]) && std::fabs(raw[i]) < 1e6f)
                v[i] = raw[i];
    }
    return Vector3f(v[0], v[1], v[2]);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeLightingDataFuzz();
    (void)initialized;

    SerializedFile* file = new SerializedFile();
    const int result = file->OpenForReading(new MemoryCacheReader(data, size), "fuzz", ResourceImageGroup(), 0, 0, -1);
    std::vector<Nuvra::Object*> made;
    LightmapSettings* settings = nullptr;
    LightProbes* probes = nullptr;
    if (result == kSerializedFileOpened)
    {
        for (const auto& [pathID, entry] : file->GetObjects())
        {
            if (!IsLightingClass(entry.classID))
                continue;
            Nuvra::Object* object = Nuvra::Object::Produce(entry.classID, 0, kMemDefault, kCreateObjectDefault);
            if (object == nullptr)
                continue;
            file->ReadObject(pathID, 1, false, *object);
            object->CheckConsistency();
            object->OnAfterLoad(kLoadModeFromFile);
            made.push_back(object);
            if (entry.classID == LightmapSettings::kClassID)
                settings = static_cast<LightmapSettings*>(object);
            else if (entry.classID == LightProbes::kClassID)
                probes = static_cast<LightProbes*>(object);
        }
    }
    if (settings != nullptr)
    {
        if (probes != nullptr)
            settings->m_LightProbes = probes->GetInstanceID();
        SetManagerInContext(ManagerContext::kLightmapSettings, settings);
        if (settings->HasLightProbes())
        {
            int32_t cached = -1;
            for (size_t k = 0; k < 8; ++k)
            {
                SphericalHarmonicsL2 sh;
                settings->InterpolateLightProbe(PointAt(data, size, k), cached, sh);
                int32_t fresh = int32_t(k) * 7 - 3;
                settings->InterpolateLightProbe(PointAt(data, size, k), fresh, sh);
                settings->GetLightProbeCoefficients(int32_t(k) * 3 - 1, sh);
            }
        }
        settings->Reset();
        settings->RebuildLightmapTextureIDs();
        SetManagerInContext(ManagerContext::kLightmapSettings, nullptr);
    }
    ReflectionProbes* manager = GetReflectionProbes();
    for (Nuvra::Object* object : made)
        if (object->GetClassID() == ReflectionProbe::kClassID)
        {
            ReflectionProbe& probe = *static_cast<ReflectionProbe*>(static_cast<Nuvra::Behaviour*>(object));
            probe.GetTexture();
            probe.AddToManager();
            probe.RequestRender(probe.m_TimeSlicingMode);
            manager->RebuildCullingData();
            ReflectionProbePair pair;
            manager->SelectProbesForRenderer(AABB(PointAt(data, size, 0), Vector3f(1, 1, 1)), 0, 2, pair);
            probe.RemoveFromManager();
        }
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        DestroySingleObject(*it);
    file->Release();
    return 0;
}
