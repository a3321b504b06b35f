// Test environment of the realtime GI tests: the lighting test environment, a temporary GI
// folder written by the GI data writer, current lightmap settings whose scene mapping names the
// written systems, light probes, and the GI module installed for the test's lifetime.
#pragma once

#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Utilities/Hash128.h"
#include "engine/gfx/lighting/LightProbes.h"
#include "engine/gfx/lighting/LightmapSettings.h"
#include "engine/gfx/lighting/gi/EnlightenRuntimeManager.h"
#include "engine/gfx/lighting/gi/GIDataFiles.h"
#include "tests/engine/gfx/lighting/LightTestSupport.h"
#include "tests/engine/gfx/renderers/RendererLogCapture.h"
#include "tools/gi/GIDataWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

inline Hash128 MakeKey(uint8_t first, uint8_t second = 0)
{
    Hash128 h;
    h.bytes[0] = first;
    h.bytes[1] = second;
    h.bytes[15] = 0x5a;
    return h;
}

// A fresh folder under the system's temporary folder, removed at the end.
class TempGIFolder
{
public:
    TempGIFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "gi-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_Path = pattern;
    }
    ~TempGIFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_Path, error);
    }
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

class GITest : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureLightTestEnvironment();
        settings = static_cast<LightmapSettings*>(
            Nuvra::Object::Produce(LightmapSettings::kClassID, 0, kMemDefault, kCreateObjectDefault));
        SetManagerInContext(ManagerContext::kLightmapSettings, settings);
        InitializeEnlightenModule();
        manager = GetEnlightenRuntimeManager();
    }
    void TearDown() override
    {
        CleanupEnlightenModule();
        scene.DestroyObjects();
        SetManagerInContext(ManagerContext::kLightmapSettings, nullptr);
        DestroySingleObject(settings);
        if (probes != nullptr)
            DestroySingleObject(probes);
    }

    // A system of the scene mapping: its data written under the folder (unless `write` is off),
    // placed in atlas `atlas` (made when new, of `atlasSize`) at the offset.
    void AddSystem(const Hash128& key, const GIDataWriter::SystemData& data, int atlas, int atlasSize, int offsetX,
                   int offsetY, bool write = true)
    {
        if (write)
        {
            ASSERT_TRUE(GIDataWriter::WriteSystemFiles(folder.Path(), key, data));
        }
        EnlightenSceneMapping& mapping = settings->m_EnlightenSceneMapping;
        while (int(mapping.m_SystemAtlases.size()) <= atlas)
        {
            EnlightenSystemAtlasInformation a;
            a.atlasSize = atlasSize;
            a.atlasHash = MakeKey(0xA0, uint8_t(mapping.m_SystemAtlases.size()));
            a.firstSystemId = int32_t(mapping.m_Systems.size());
            mapping.m_SystemAtlases.push_back(a);
        }
        EnlightenSystemInformation s;
        s.atlasIndex = atlas;
        s.atlasOffsetX = offsetX;
        s.atlasOffsetY = offsetY;
        std::memcpy(s.inputSystemHash.bytes, data.guid, 16);
        s.radiositySystemHash = key;
        s.rendererIndex = uint32_t(mapping.m_Renderers.size());
        mapping.m_Systems.push_back(s);
        mapping.RebuildRendererIndex();
    }

    // Light probes at the positions, in one probe set with the key (written when `data`).
    void AddProbes(const Hash128& key, const std::vector<float>& positions, const GIDataWriter::ProbeSetData* data)
    {
        if (data != nullptr)
        {
            ASSERT_TRUE(GIDataWriter::WriteProbeSetFiles(folder.Path(), key, *data));
        }
        if (probes == nullptr)
        {
            probes = static_cast<LightProbes*>(Nuvra::Object::Produce(LightProbes::kClassID, 0, kMemDefault, kCreateObjectDefault));
            settings->m_LightProbes = probes->GetInstanceID();
        }
        ProbeSetIndex set;
        set.m_Hash = key;
        set.m_Offset = int32_t(probes->m_Data.m_Positions.size());
        set.m_Size = int32_t(positions.size() / 3);
        probes->m_Data.m_ProbeSets.push_back(set);
        for (size_t i = 0; i + 2 < positions.size(); i += 3)
            probes->m_Data.m_Positions.emplace_back(positions[i], positions[i + 1], positions[i + 2]);
    }

    TempGIFolder folder;
    LightTestScene scene;
    LightmapSettings* settings = nullptr;
    LightProbes* probes = nullptr;
    EnlightenRuntimeManager* manager = nullptr;
};
