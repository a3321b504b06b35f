/*
 * Writes two BuildSettings objects into one serialized file, reads them back through the
 * persistent manager, and checks both the stored fields and the values derived from them. Object 1
 * carries scenes, a version and hash tables, while object 2 keeps its defaults and shows what an
 * empty scene list turns into. The file is written before the manager starts, because the objects
 * are then found by its path and their path IDs.
 */
#include "engine/serialize/assets/BuildSettings.h"

#include "tests/engine/serialize/assets/AssetLoadingTestSupport.h"

using Nuvra::BuildSettings;

class BuildSettingsTest : public AssetLoadingTest
{
};

namespace
{
Hash128 HashOf(uint8_t first, uint8_t ninth)
{
    // Sets one byte in each 8-byte half, so two keys can agree in the first half and differ in the
    // second, as HashOf(7, 1) and HashOf(7, 2) do.
    Hash128 hash;
    hash.bytes[0] = first;
    hash.bytes[8] = ninth;
    return hash;
}

BuildSettings* LoadSettings(PersistentManager& manager, const std::string& path, int64_t pathID)
{
    Nuvra::Object* object = manager.ReadObject(manager.GetInstanceIDOfObject(path.c_str(), pathID));
    // A fatal assertion needs a void function, so a null result is recorded here and passed on,
    // and each caller asserts on it before using the pointer.
    EXPECT_NE(object, nullptr);
    EXPECT_EQ(object != nullptr ? object->GetClassID() : -1, BuildSettings::kClassID);
    return static_cast<BuildSettings*>(object);
}
} // namespace

TEST_F(BuildSettingsTest, BuildSettingsReadFromAFileDeriveLevelNamesAndTheVersionNumber)
{
    SerializedFileBuilder builder;
    AddFixtureObject<BuildSettings>(builder, 1, [](BuildSettings& settings) {
        for (const char* scene : {"Assets/Start.scene", "Assets/Town.scene", "Assets/Battle.scene"})
            settings.GetScenes().push_back(EngineString(scene));
        settings.SetVersion("5.2.5f1");
        settings.usesOnMouseEvents = false;
        settings.isEmbedded = true;
        settings.GetRuntimeClassHashes() = {{1, HashOf(1, 0)}, {4, HashOf(4, 0)}, {114, HashOf(114, 0)}};
        // Identifiers equal in their first half: ordered by the second.
        settings.GetScriptHashes() = {{HashOf(7, 1), HashOf(71, 0)}, {HashOf(7, 2), HashOf(72, 0)}};
    });
    // Written with the defaults and no scenes.
    AddFixtureObject<BuildSettings>(builder, 2, [](BuildSettings&) {});
    const std::string path = Write(builder, "globalgamemanagers");
    PersistentManager& manager = StartManager();

    BuildSettings* settings = LoadSettings(manager, path, 1);
    ASSERT_NE(settings, nullptr);
    // The first scene takes "mainData", so level numbers trail the scene index by one: the scene
    // at index 2 becomes "level1".
    const std::vector<EngineString> levels = {"mainData", "level0", "level1"};
    EXPECT_EQ(settings->GetLevelFileNames(), levels);
    EXPECT_EQ(settings->GetScenes().size(), 3u);
    EXPECT_EQ(settings->GetVersion(), "5.2.5f1");
    // 5, 2, 5, type f, number 1.
    EXPECT_EQ(settings->GetVersionNumber(), 0x05258001u);
    EXPECT_FALSE(settings->usesOnMouseEvents);
    EXPECT_TRUE(settings->isEmbedded);
    // The fixture does not set this field, so the check covers a default that passes through the
    // file.
    EXPECT_TRUE(settings->hasRenderTexture);
    EXPECT_EQ(settings->GetRuntimeClassHash(4), HashOf(4, 0));
    EXPECT_EQ(settings->GetRuntimeClassHash(114), HashOf(114, 0));
    // 5 falls between the stored keys 4 and 114, so returning a neighbour's entry would give a
    // non-zero hash.
    EXPECT_TRUE(settings->GetRuntimeClassHash(5).IsZero());
    EXPECT_EQ(settings->GetScriptHash(HashOf(7, 2)), HashOf(72, 0));
    EXPECT_EQ(settings->GetScriptHash(HashOf(7, 1)), HashOf(71, 0));
    EXPECT_TRUE(settings->GetScriptHash(HashOf(7, 3)).IsZero());

    // No scenes: one empty scene stored in "mainData"; the default version "1.6.0" packs as type r.
    BuildSettings* empty = LoadSettings(manager, path, 2);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetLevelFileNames(), std::vector<EngineString>{"mainData"});
    EXPECT_EQ(empty->GetScenes(), std::vector<EngineString>{""});
    // The hex digits are 01, 6, 0, then the same type digit 8 as in the first object's version,
    // then 000.
    EXPECT_EQ(empty->GetVersionNumber(), 0x01608000u);
    EXPECT_TRUE(empty->usesOnMouseEvents);
    EXPECT_EQ(empty->GetGraphicsAPIs().size(), 0u);
}
