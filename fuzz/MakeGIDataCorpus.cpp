// Writes the seed corpus of fuzz_gi_data into the folder given as the only argument: the GI data
// writer's room system and its probe set as each reader's file (behind the byte that picks the
// reader), the room as one whole system, and lightmap settings whose scene mapping holds a
// renderer, a terrain split 4 x 2 and their atlases, as a builder-made serialized file.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/lighting/LightmapSettings.h"
#include "tools/gi/GIDataWriter.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace
{
bool WriteSeed(const std::string& path, uint8_t kind, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.put(char(kind));
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

void U32(std::vector<uint8_t>& out, size_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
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
    const std::string folder = argv[1];
    const uint8_t guid[16] = {0x1a, 0x2b};
    const GIDataWriter::SystemData room = GIDataWriter::MakeRoomSystem(guid, 4, 2.0f);
    const GIDataWriter::ProbeSetData probes = GIDataWriter::MakeRoomProbeSet(guid, room, {1, 1, 1, 0.5f, 0.5f, 0.5f});
    bool ok = WriteSeed(folder + "/input_workspace", 0, GIDataWriter::InputWorkspaceBytes(room)) &&
              WriteSeed(folder + "/system_core", 1, GIDataWriter::SystemCoreBytes(room)) &&
              WriteSeed(folder + "/probe_set_core", 2, GIDataWriter::ProbeSetCoreBytes(probes)) &&
              WriteSeed(folder + "/albedo_workspace", 3, GIDataWriter::AlbedoWorkspaceBytes(room)) &&
              WriteSeed(folder + "/visibility", 4, GIDataWriter::VisibilityBytes(room)) &&
              WriteSeed(folder + "/normal_texture", 5, GIDataWriter::NormalTextureBytes(room)) &&
              WriteSeed(folder + "/texel_id_map", 6, GIDataWriter::TexelIdMapBytes(room));
    const std::vector<uint8_t> core = GIDataWriter::SystemCoreBytes(room), workspace = GIDataWriter::InputWorkspaceBytes(room),
                               visibility = GIDataWriter::VisibilityBytes(room);
    std::vector<uint8_t> whole;
    U32(whole, core.size());
    U32(whole, workspace.size());
    whole.insert(whole.end(), core.begin(), core.end());
    whole.insert(whole.end(), workspace.begin(), workspace.end());
    whole.insert(whole.end(), visibility.begin(), visibility.end());
    ok = WriteSeed(folder + "/whole_system", 7, whole) && ok;

    auto* settings = static_cast<LightmapSettings*>(
        Nuvra::Object::Produce(LightmapSettings::kClassID, 0, kMemDefault, kCreateObjectDefault));
    EnlightenSceneMapping& m = settings->m_EnlightenSceneMapping;
    Hash128 h;
    m.m_Renderers.resize(2);
    m.m_Renderers[0].renderer = 0;
    m.m_Renderers[1].renderer = 0;
    m.m_Renderers[1].systemId = 1;
    m.m_Systems.resize(9);
    for (size_t s = 0; s < m.m_Systems.size(); ++s)
    {
        m.m_Systems[s].rendererIndex = s == 0 ? 0 : 1;
        m.m_Systems[s].rendererSize = 1;
        m.m_Systems[s].atlasIndex = s == 0 ? 0 : 1;
        m.m_Systems[s].inputSystemHash.bytes[0] = uint8_t(s + 1);
        m.m_Systems[s].radiositySystemHash.bytes[0] = uint8_t(s + 0x40);
    }
    m.m_SystemAtlases.resize(2);
    m.m_SystemAtlases[0].atlasSize = 16;
    m.m_SystemAtlases[1].atlasSize = 64;
    m.m_SystemAtlases[1].firstSystemId = 1;
    m.m_TerrainChunks.push_back(EnlightenTerrainChunksInformation{1, 4, 2});
    (void)h;
    for (const bool big : {false, true})
    {
        SerializedFileBuilder builder;
        builder.SetBigEndian(big);
        builder.AddObject(1, *settings);
        ok = WriteSeed(folder + (big ? "/scene_mapping_big" : "/scene_mapping"), 8, builder.Build()) && ok;
    }
    return ok ? 0 : 1;
}
