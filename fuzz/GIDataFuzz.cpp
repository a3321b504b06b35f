// The realtime GI data over arbitrary bytes; the first byte picks what reads the rest:
//   0-6  one reader: input workspace, system core, probe-set core, albedo workspace,
//        visibility, normal texture, texel identifier map (the kit's checked views built from
//        what loads);
//   7    a whole system (u32 core length, u32 workspace length, core, workspace, visibility)
//        allocated, added and solved under a point light in the kit, with an emission write;
//   8    a serialized file whose LightmapSettings records go through the scene mapping's
//        lookups and the GI runtime's scene synchronisation against a folder that holds
//        nothing.
// Any crash, sanitizer report or leak is a finding; refused data is the expected outcome.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/core/Files/FileSystem.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/lighting/LightmapSettings.h"
#include "engine/gfx/lighting/gi/EnlightenRuntimeManager.h"
#include "engine/gfx/lighting/gi/GIDataFiles.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "platform/kits/gi/EnlightenUpdateManager.h"
#include "platform/kits/gi/GeoMemoryStream.h"

#include <cstring>

namespace
{
// Runs once per process, from the static in the entry point. The graphics classes, null device and
// file system are in place before the GI module starts, and all of it outlives the single input.
bool InitializeGIDataFuzz()
{
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    // InitializeFuzzEngine already ran this once, before the graphics callbacks were registered;
    // the second pass comes after them, so that SceneMapping can produce a LightmapSettings by
    // class ID.
    InitializeClassRegistry();
    CreateNullGfxDevice();
    CreateFileSystem();
    InitializeEnlightenModule();
    return true;
}

// Handles kinds 0 to 6. Each case frees what it read before leaving, with the free function that
// belongs to its reader, so nothing carries over to the next input.
void ReadOne(int kind, const uint8_t* data, size_t size)
{
    Geo::GeoMemoryStream s(data, size);
    switch (kind)
    {
    case 0:
        Enlighten::FreeInputWorkspace(Enlighten::ReadInputWorkspace(s, 4));
        break;
    case 1:
    {
        Enlighten::RadSystemCore* core = Enlighten::ReadRadSystemCore(s, 0);
        int32_t w, h;
        // The sizes are discarded; the call is made only to run the lookup over a core that came
        // from the input.
        Enlighten::GetTextureAlbedoSize(core, w, h);
        Enlighten::FreeRadSystemCore(core);
        break;
    }
    case 2:
    {
        Enlighten::RadProbeSetCore* core = Enlighten::ReadRadProbeSetCore(s, 31);
        Enlighten::ProbeSetView view;
        Enlighten::MakeProbeSetView(core, view);
        Enlighten::FreeRadProbeSetCore(core);
        break;
    }
    case 3:
    {
        Enlighten::TextureAlbedoWorkspaceMaterialData* ws = Enlighten::ReadTextureAlbedoWorkspaceMaterialData(s, 1);
        // Sized for the largest pass of the loop below: 16 * 16 * 4 = 1024 bytes. A larger size in
        // that loop needs a larger buffer here.
        uint8_t emission[16 * 16 * 4];
        const uint8_t instance[16] = {1};
        const uint64_t mask[2] = {~0ull, ~0ull};
        const float c[4] = {1, 0.5f, 0.25f, 1};
        for (int w : {1, 4, 16})
            Enlighten::WriteEmissiveTexels(ws, nullptr, emission, w, w, instance, mask, c, c, c, c, c, nullptr);
        Enlighten::FreeTextureAlbedoWorkspaceMaterialData(ws);
        break;
    }
    case 4:
        Enlighten::FreeVisibilityData(Enlighten::ReadVisibilityData(s));
        break;
    case 5:
        FreeGIData(ReadRadiosityNormalTexture(s));
        break;
    // Only kind 6 arrives here, because the entry point sends nothing above 6 to this function.
    default:
        FreeGIData(ReadTexelIdMap(s));
        break;
    }
}

// Copies instead of casting, since the selector byte and the variable lengths leave p with no
// guaranteed alignment. The value is in host byte order: on a little-endian machine 10 00 00 00
// (hex) reads as 16.
uint32_t U32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void SolveSystem(const uint8_t* data, size_t size)
{
    if (size < 8)
        return;
    // Held in 64 bits so that the sum below can't wrap: lengths 0xFFFFFFFF and 1 add up to
    // 0x100000000 and are refused, where a 32-bit sum would give 0 and pass.
    const uint64_t coreSize = U32(data), workspaceSize = U32(data + 4);
    // The subtraction can't underflow, as sizes below 8 have already returned.
    if (coreSize + workspaceSize > size - 8)
        return;
    const uint8_t* p = data + 8;
    // Visibility has no length of its own and takes what is left. With size 108, core length 60
    // and workspace length 30, it gets 108 - 8 - 60 - 30 = 10 bytes, possibly none for other
    // lengths.
    Geo::GeoMemoryStream coreStream(p, coreSize), workspaceStream(p + coreSize, workspaceSize),
        visibilityStream(p + coreSize + workspaceSize, size - 8 - coreSize - workspaceSize);
    Enlighten::RadSystemCore* core = Enlighten::ReadRadSystemCore(coreStream, 0);
    Enlighten::InputWorkspace* workspace = Enlighten::ReadInputWorkspace(workspaceStream, 4);
    Enlighten::VisibilityData* visibility = Enlighten::ReadVisibilityData(visibilityStream);
    Enlighten::MultithreadCpuUpdateManager* manager =
        Geo::GeoNew<Enlighten::MultithreadCpuUpdateManager>("fuzz", Enlighten::UpdateManagerProperties());
    // A null system skips the solve only; the releases below still run, so refused data is freed
    // as well.
    if (Enlighten::CpuSystem* system = manager->AllocateSystem(core, workspace, visibility, 1))
    {
        manager->AddSystem(system);
        Enlighten::InputLight light;
        light.m_Type = Enlighten::kInputLightPoint;
        light.m_Position[1] = 1.0f;
        light.m_Colour[0] = light.m_Colour[1] = light.m_Colour[2] = 1.0f;
        light.m_Range = 10.0f;
        // The light is set before the update, so the one solve of this input has a light to work
        // with.
        manager->SetLight(Geo::GeoGuid{1, 1}, light, 1, nullptr, 0, 1);
        manager->Update();
    }
    // The manager goes first because its system was allocated over the three blocks freed next.
    manager->Release();
    Enlighten::FreeRadSystemCore(core);
    Enlighten::FreeInputWorkspace(workspace);
    Enlighten::FreeVisibilityData(visibility);
}

void SceneMapping(const uint8_t* data, size_t size)
{
    SerializedFile* file = new SerializedFile();
    const int result = file->OpenForReading(new MemoryCacheReader(data, size), "fuzz", ResourceImageGroup(), 0, 0, -1);
    if (result == kSerializedFileOpened)
        for (const auto& [pathID, entry] : file->GetObjects())
        {
            // The cast below relies on this test: only a record of this class may be treated as
            // LightmapSettings.
            if (entry.classID != LightmapSettings::kClassID)
                continue;
            auto* settings = static_cast<LightmapSettings*>(
                Nuvra::Object::Produce(entry.classID, 0, kMemDefault, kCreateObjectDefault));
            file->ReadObject(pathID, 1, false, *settings);
            settings->OnAfterLoad(kLoadModeFromFile);
            const EnlightenSceneMapping& m = settings->m_EnlightenSceneMapping;
            for (const EnlightenRendererInformation& r : m.m_Renderers)
            {
                m.GetInputSystemHash(r.renderer);
                m.GetInstanceHash(r.renderer);
                Vector4f st;
                // Pairs each renderer with the hash of every system in the record, whether or not
                // the two belong together, so lookups that find nothing are exercised too.
                for (const EnlightenSystemInformation& s : m.m_Systems)
                    m.GetTerrainChunkUVST(r.renderer, s.inputSystemHash, st);
            }
            for (size_t s = 0; s < m.m_Systems.size(); ++s)
            {
                m.GetSystemAtlasByHash(m.m_Systems[s].inputSystemHash);
                // Looked up by index, which the loop keeps inside m_Systems; the calls around it
                // search by hash.
                m.GetSystemRenderer(int32_t(s));
                int32_t x, y;
                m.GetTerrainChunkGridByHash(m.m_Systems[s].inputSystemHash, x, y);
            }
            std::vector<Hash128> hashes;
            m.GetRadiositySystemHashes(hashes);
            // Installed in the manager context before the runtime manager synchronises, so that it
            // can find this record's settings there.
            SetManagerInContext(ManagerContext::kLightmapSettings, settings);
            GetEnlightenRuntimeManager()->UpdateSceneGI("fuzz-gi-folder-that-holds-nothing");
            GetEnlightenRuntimeManager()->Update();
            GetEnlightenRuntimeManager()->UpdateSceneGI(std::string());
            // Must come before the destruction below; otherwise the context would keep a pointer
            // to a destroyed object into the next record or input.
            SetManagerInContext(ManagerContext::kLightmapSettings, nullptr);
            DestroySingleObject(settings);
        }
    // Reached whether or not the file opened, so a refused file is released too.
    file->Release();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeGIDataFuzz();
    (void)initialized;
    // The selector byte is required, but the rest may be empty: a one-byte input still calls its
    // reader with size 0.
    if (size < 1)
        return 0;
    const int kind = data[0];
    if (kind <= 6)
        ReadOne(kind, data + 1, size - 1);
    else if (kind == 7)
        SolveSystem(data + 1, size - 1);
    else if (kind == 8)
        SceneMapping(data + 1, size - 1);
    // Selectors 9 to 255 match no branch and end here without doing any work.
    return 0;
}
