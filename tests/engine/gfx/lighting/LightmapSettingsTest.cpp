// Lightmap settings over additive scenes: the loaded scene's lightmaps appended behind the
// current ones with its renderers' indices shifted, unloads removing a scene's slice and shifting
// the indices behind it back (baked and realtime), the lightmap limit, the mode message and the
// decode values.
#include "engine/gfx/lighting/LightmapSettings.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/gfx/textures/BuiltinTextures.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/serialize/ConversionTable.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "tools/lighting/LightingDataWriter.h"
#include "tools/serialize/SerializedFileBuilder.h"
#include "tests/engine/gfx/lighting/LightTestSupport.h"
#include "tests/engine/gfx/renderers/RendererLogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Lightmap settings as an older version stored them.
class StoredVersionLightmapSettings : public LightmapSettings
{
public:
    static constexpr int32_t kClassID = 344;
    StoredVersionLightmapSettings(MemLabel label, ObjectCreationMode mode) : LightmapSettings(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    // The fields are written in their current layout and only the version number is old. It is set
    // after the base has transferred, so it is the last version the transfer is given.
    void TransferFields(Transfer& transfer) override
    {
        LightmapSettings::TransferFields(transfer);
        transfer.SetVersion(storedVersion);
    }
    static void RegisterClassRecord()
    {
        RegisterClassWithBase(kClassID, LightmapSettings::kClassID, &LightmapSettings::RegisterClassRecord,
                              "StoredVersionLightmapSettings", int32_t(sizeof(StoredVersionLightmapSettings)),
                              &ProduceObjectOfClass<StoredVersionLightmapSettings>, false);
    }
    int32_t storedVersion = 3;
};

// Makes settings with the given number of default lightmap entries. The caller owns them, except
// when they are passed to DidLoadScene as an additive scene's settings, which destroys them.
LightmapSettings& NewSettings(int lightmaps)
{
    auto* settings = static_cast<LightmapSettings*>(
        Nuvra::Object::Produce(LightmapSettings::kClassID, 0, kMemDefault, kCreateObjectDefault));
    settings->m_Lightmaps.resize(size_t(lightmaps));
    return *settings;
}

// Flattens the ranges into triples of scene handle, first lightmap and count, so a whole table
// compares as one vector. For example, 1, 0, 5, 2, 5, 3 says that scene 1 owns lightmaps 0 to 4
// and scene 2 owns 5 to 7.
std::vector<int32_t> Ranges(const std::vector<SceneRange>& ranges)
{
    std::vector<int32_t> out;
    for (const SceneRange& r : ranges)
        out.insert(out.end(), {r.sceneHandle, r.first, r.count});
    return out;
}

// Keeps one settings object registered as the manager for the length of a test. The static load
// and unload calls work on that object, and the tests read the merged result from it.
class LightmapSettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureLightTestEnvironment();
        current = &NewSettings(0);
        SetManagerInContext(ManagerContext::kLightmapSettings, current);
    }
    void TearDown() override
    {
        scene.DestroyObjects();
        SetManagerInContext(ManagerContext::kLightmapSettings, nullptr);
        DestroySingleObject(current);
    }

    // The first scene, loaded on its own with `lightmaps` lightmaps.
    void LoadFirst(int32_t handle, int lightmaps)
    {
        // The lightmaps are put straight into the current settings, and the load call then only
        // has to record them as this scene's range, as no loaded objects are passed.
        current->m_Lightmaps.resize(size_t(lightmaps));
        LightmapSettings::DidLoadScene(handle, nullptr, 0, 0);
    }
    // An additive scene: its settings and renderers with the given baked indices.
    std::vector<CountingRenderer*> LoadAdditive(int32_t handle, int lightmaps, const std::vector<int32_t>& baked,
                                                LightmapSettings* settings = nullptr)
    {
        // Settings passed in replace the default ones, and the lightmap count is then ignored.
        // Either way the load call destroys them, so neither this reference nor the caller's may
        // be used afterwards.
        LightmapSettings& loaded = settings != nullptr ? *settings : NewSettings(lightmaps);
        // The settings' ID is kept at the front, since the check after the load looks up the first
        // entry to see that the object is gone.
        std::vector<int32_t> ids = {loaded.GetInstanceID()};
        std::vector<CountingRenderer*> renderers;
        for (int32_t index : baked)
        {
            CountingRenderer& r = scene.MakeRenderer("loaded");
            r.SetLightmapIndex(index, 0);
            ids.push_back(r.GetInstanceID());
            renderers.push_back(&r);
        }
        FlushPendingRendererUpdates(true);
        LightmapSettings::DidLoadScene(handle, ids.data(), ids.size(), 1);
        EXPECT_EQ(Nuvra::Object::IDToPointer(ids[0]), nullptr) << "the loaded settings are destroyed";
        return renderers;
    }
    // Index kind 0 is the baked lightmap and kind 1 the realtime one.
    static std::vector<int> Indices(const std::vector<CountingRenderer*>& renderers, int which = 0)
    {
        std::vector<int> out;
        for (const CountingRenderer* r : renderers)
            out.push_back(r->GetLightmapIndex(which));
        return out;
    }

    LightTestScene scene;
    LightmapSettings* current = nullptr;
};

TEST_F(LightmapSettingsTest, AdditiveLoadAppendsAndUnloadShiftsBack)
{
    LoadFirst(1, 5);
    // Five lightmaps are already there, so 0 becomes 5 and 2 becomes 7. The values 0xFFFE and
    // 0xFFFF are not positions in the list and must pass through every shift unchanged.
    const auto second = LoadAdditive(2, 3, {0, 2, 0xFFFE, 0xFFFF});
    EXPECT_EQ(current->m_Lightmaps.size(), 8u);
    EXPECT_EQ(current->GetLightmapTextures().bakedCount, 8);
    EXPECT_EQ(Indices(second), (std::vector<int>{5, 7, 0xFFFE, 0xFFFF}));
    EXPECT_EQ(Ranges(current->m_LightmapSceneRanges), (std::vector<int32_t>{1, 0, 5, 2, 5, 3}));

    // Removing the first scene's five entries moves the rest down by five: index 5 goes back to 0,
    // 7 to 2, and the second scene's range now starts at 0.
    LightmapSettings::DidUnloadScene(1);
    EXPECT_EQ(current->m_Lightmaps.size(), 3u);
    EXPECT_EQ(Indices(second), (std::vector<int>{0, 2, 0xFFFE, 0xFFFF}));
    EXPECT_EQ(Ranges(current->m_LightmapSceneRanges), (std::vector<int32_t>{2, 0, 3}));

    // The last-loaded scene going shifts nothing.
    LightmapSettings::DidUnloadScene(2);
    EXPECT_TRUE(current->m_Lightmaps.empty());
    EXPECT_EQ(Indices(second), (std::vector<int>{0, 2, 0xFFFE, 0xFFFF}));
    // A scene that contributed nothing changes nothing.
    LightmapSettings::DidUnloadScene(9);
}

TEST_F(LightmapSettingsTest, UnloadingTheMiddleOfThreeScenes)
{
    LoadFirst(1, 2);
    const auto second = LoadAdditive(2, 3, {0, 1, 2});
    const auto third = LoadAdditive(3, 4, {0, 1, 2, 3});
    EXPECT_EQ(Indices(second), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(Indices(third), (std::vector<int>{5, 6, 7, 8}));
    // Three lightmaps leave from the middle. The third scene moves from 5 to 8 down to 2 to 5 and
    // its range start from 5 to 2, while the first scene, lying before the gap, keeps its place.
    LightmapSettings::DidUnloadScene(2);
    EXPECT_EQ(Ranges(current->m_LightmapSceneRanges), (std::vector<int32_t>{1, 0, 2, 3, 2, 4}));
    EXPECT_EQ(Indices(third), (std::vector<int>{2, 3, 4, 5}));
}

TEST_F(LightmapSettingsTest, RealtimeIndicesFollowTheSystemAtlases)
{
    // The current scene has two systems on two atlases. This is set up before the first load, so
    // that scene 1 is recorded as the owner of both.
    current->m_EnlightenSceneMapping.m_Systems.resize(2);
    current->m_EnlightenSceneMapping.m_Systems[1].atlasIndex = 1;
    current->m_EnlightenSceneMapping.m_SystemAtlases.resize(2);
    LoadFirst(1, 1);
    LightmapSettings& loaded = NewSettings(1);
    loaded.m_EnlightenSceneMapping.m_Systems.resize(1);
    loaded.m_EnlightenSceneMapping.m_SystemAtlases.resize(1);
    loaded.m_EnlightenSceneMapping.m_Renderers.resize(1);
    CountingRenderer& r = scene.MakeRenderer("realtime");
    // The renderer uses the loaded scene's realtime atlas 0. Two atlases lie before it after the
    // merge, so both the renderer's index and its system's atlas index become 2, and both fall
    // back to 0 once scene 1 takes its two atlases away.
    r.SetLightmapIndex(0, 1);
    std::vector<int32_t> ids = {loaded.GetInstanceID(), r.GetInstanceID()};
    FlushPendingRendererUpdates(true);
    LightmapSettings::DidLoadScene(2, ids.data(), ids.size(), 5);
    EXPECT_EQ(r.GetLightmapIndex(1), 2);
    EXPECT_EQ(current->m_EnlightenSceneMapping.m_Systems.size(), 3u);
    EXPECT_EQ(current->m_EnlightenSceneMapping.m_Systems[2].atlasIndex, 2);
    LightmapSettings::DidUnloadScene(1);
    EXPECT_EQ(r.GetLightmapIndex(1), 0);
    EXPECT_EQ(current->m_EnlightenSceneMapping.m_Systems.size(), 1u);
    EXPECT_EQ(current->m_EnlightenSceneMapping.m_Systems[0].atlasIndex, 0);
    EXPECT_EQ(current->m_EnlightenSceneMapping.m_SystemAtlases.size(), 1u);
}

TEST_F(LightmapSettingsTest, TheLightmapLimitAndTheModeMessage)
{
    // One below the limit, so the next scene's single lightmap brings the list to exactly 65533
    // and is still accepted. The highest index is then 65532, which stays clear of the reserved
    // 0xFFFE and 0xFFFF.
    LoadFirst(1, 65532);
    RendererLogCapture log;
    LoadAdditive(2, 1, {});
    EXPECT_EQ(current->m_Lightmaps.size(), 65533u);
    LoadAdditive(3, 1, {});
    EXPECT_EQ(log.Count("Can't append 1 lightmaps, since that would exceed the 65533 lightmaps limit. "), 1);
    EXPECT_EQ(current->m_Lightmaps.size(), 65533u);
    // The refused scene leaves no trace: no lightmap is added, and no range is recorded for it
    // either.
    EXPECT_EQ(current->m_LightmapSceneRanges.size(), 2u);

    LightmapSettings& other = NewSettings(0);
    other.m_LightmapsMode = 2;
    other.m_Lightmaps.resize(0);
    // The scene brings a system but no baked lightmaps, and the differing mode is still reported.
    // The current mode wins and stays at 1.
    other.m_EnlightenSceneMapping.m_Systems.resize(1);
    LoadAdditive(4, 0, {}, &other);
    EXPECT_EQ(log.Count("The loaded level has a different lightmaps mode than the current one. Current: 1. Loaded: 2. "
                        "Will use: 1."),
              1);
    EXPECT_EQ(current->m_LightmapsMode, 1);
}

TEST_F(LightmapSettingsTest, AnAdditiveSceneWithoutLightmapsStillBringsItsProbes)
{
    LoadFirst(1, 2);
    LightmapSettings& loaded = NewSettings(0);
    // An arbitrary ID that is only compared, never resolved here.
    loaded.m_LightProbes = 777;
    const auto renderers = LoadAdditive(2, 0, {1}, &loaded);
    // The index stays at 1 and is not moved to 3, because this scene appended no lightmaps for it
    // to follow.
    EXPECT_EQ(Indices(renderers), (std::vector<int>{1}));
    EXPECT_EQ(current->m_LightProbes, 777);
}

TEST_F(LightmapSettingsTest, StoredVersionsAreUpgraded)
{
    if (FindClassByID(StoredVersionLightmapSettings::kClassID) == nullptr)
    {
        RegisterClassCallback(StoredVersionLightmapSettings::kClassID, &StoredVersionLightmapSettings::RegisterClassRecord,
                              nullptr, nullptr, nullptr);
        InitializeClassRegistry();
    }
    RegisterDefaultConversions();
    struct Case
    {
        int32_t version;
        int32_t wantMode;
        bool wantBaked, wantRealtime;
    };
    // Version 5 keeps the stored mode 2, while versions 3 and 1 turn it into 1. Version 1 also
    // ends up with baked lightmaps on and realtime ones off, although baked is stored as off. In
    // the other two the stored baked flag survives.
    for (const Case& c : {Case{5, 2, false, true}, Case{3, 1, false, true}, Case{1, 1, true, false}})
    {
        SCOPED_TRACE(c.version);
        auto& stored = *static_cast<StoredVersionLightmapSettings*>(Nuvra::Object::Produce(
            StoredVersionLightmapSettings::kClassID, 0, kMemDefault, kCreateObjectDefault));
        stored.storedVersion = c.version;
        stored.m_LightmapsMode = 2;
        stored.m_GISettings.m_EnableBakedLightmaps = false;
        stored.m_RuntimeCPUUsage = 50;
        SerializedFileBuilder builder;
        // Stored under the class ID of LightmapSettings, so that plain settings can be read back
        // from it.
        builder.AddObject(1, stored, LightmapSettings::kClassID);
        std::vector<uint8_t> bytes = builder.Build();
        SerializedFile* file = new SerializedFile();
        ASSERT_EQ(file->OpenForReading(new MemoryCacheReader(bytes.data(), bytes.size()), "settings",
                                       ResourceImageGroup(), 0, 0, -1),
                  0);
        LightmapSettings& loaded = NewSettings(0);
        file->ReadObject(1, 1, false, loaded);
        file->Release();
        EXPECT_EQ(loaded.m_LightmapsMode, c.wantMode);
        EXPECT_EQ(loaded.m_GISettings.m_EnableBakedLightmaps, c.wantBaked);
        EXPECT_EQ(loaded.m_GISettings.m_EnableRealtimeLightmaps, c.wantRealtime);
        // A field no upgrade touches, which shows that the rest of the object arrives as stored in
        // each version.
        EXPECT_EQ(loaded.m_RuntimeCPUUsage, 50);
        DestroySingleObject(&loaded);
        DestroySingleObject(&stored);
    }
}

TEST_F(LightmapSettingsTest, TextureTablesBindTheLightmapsAndBlackForMissingOnes)
{
    auto* texture = static_cast<Nuvra::Texture2D*>(
        Nuvra::Object::Produce(Nuvra::Texture2D::kClassID, 0, kMemDefault, kCreateObjectDefault));
    ASSERT_TRUE(Nuvra::Tools::FillLightmapTexture(*texture, 4, 200, 150, 100, 1));
    current->m_LightmapsMode = 2;
    // The two lists are filled crosswise, so each of the two lightmaps has one texture and one
    // gap. The texture shows up at [0][0] and [1][1], and the gap at [0][1] is bound to the black
    // texture instead of to nothing.
    Nuvra::Tools::SetLightmaps(*current, {texture, nullptr}, {nullptr, texture});
    const LightmapTextures tables = current->GetLightmapTextures();
    EXPECT_EQ(tables.bakedDecodeValues, Vector4f(2.0f, 0.01f, 0.0f, 0.0f)) << "the first lightmap's format";
    ASSERT_EQ(tables.bakedCount, 2);
    EXPECT_EQ(tables.baked[0][0], texture->GetTextureID());
    EXPECT_EQ(tables.baked[0][1], Nuvra::GetBlackTextureID());
    EXPECT_EQ(tables.baked[1][1], texture->GetTextureID());
    EXPECT_EQ(tables.directionalityMode, 2);
    const uint32_t realtime[2][3] = {{11, 12, 13}, {21, 22, 23}};
    current->SetDynamicLightmapTextureIDs(realtime, 2);
    // The tables are fetched again because the copy taken above predates the realtime IDs. Entry
    // [1][2] is the last of the 2 by 3 values, so it also checks the row stride.
    EXPECT_EQ(current->GetLightmapTextures().realtimeCount, 2);
    EXPECT_EQ(current->GetLightmapTextures().realtime[1][2], 23u);
    DestroySingleObject(texture);
}

TEST_F(LightmapSettingsTest, DecodeValues)
{
    const Vector4f baked = current->GetLightmapDecodeValues();
    // Without lightmaps there is no format to go by, and the first value is 1, not the 2 that the
    // filled texture gives in the test above.
    EXPECT_EQ(baked, Vector4f(1.0f, 0.01f, 0.0f, 0.0f));
    ScopedLightTestColorSpace gamma(kGammaColorSpace);
    // The second value is 1 / 2.2 as a float.
    EXPECT_EQ(current->GetDynamicLightmapDecodeValues(), Vector4f(5.0f, 0.45454547f, 0.0f, 0.0f));
}
} // namespace
