/*
 * Checks how quality levels are built, clamped, selected, applied and stored. The fixture replaces
 * the two outside dependencies: an in-memory preference store receives the remembered level, and a
 * set of callbacks copies what gets applied into a global log. Selecting a level therefore leaves
 * traces in three places, the current index, the store and the log, and the tests compare them.
 * The last two tests send the levels through an event tape, once in the current version and once
 * with the reader told that the data is older.
 */
#include "engine/core/Objects/QualitySettings.h"

#include "engine/core/Utilities/PlayerPrefs.h"
#include "engine/core/Utilities/PlayerPrefsStore.h"
#include "tests/engine/core/Objects/TapeTransfer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using Nuvra::QualitySetting;
using Nuvra::QualitySettings;

namespace
{
// Keeps integer preferences in a map and counts the writes, so a test can tell a repeated save of
// the same value from no save at all. String calls report failure. A missing integer key returns
// false and leaves the caller's value untouched, which stands for a first run with nothing
// remembered.
class MemoryPrefs : public PlayerPrefsStore
{
public:
    bool GetString(const std::string&, std::string&) const override { return false; }
    bool GetInt(const std::string& key, int& value) const override
    {
        auto it = ints.find(key);
        if (it == ints.end())
            return false;
        value = it->second;
        return true;
    }
    bool SetString(const std::string&, const std::string&) override { return false; }
    bool SetInt(const std::string& key, int value) override
    {
        ints[key] = value;
        ++writes;
        return true;
    }
    bool Sync() override { return true; }
    std::map<std::string, int> ints;
    int writes = 0;
};

// Last values pushed through the callbacks. The -1 defaults are values that the tests never expect
// to be applied, so a callback that did not run shows up as a mismatch.
struct TargetLog
{
    int32_t maximumLOD = -1;
    float lodBias = -1.0f;
    int32_t textureQuality = -1;
    int reapplies = 0;
};
TargetLog g_TargetLog;

class QualitySettingsTest : public testing::Test
{
protected:
    QualitySettingsTest() : settings(kMemBaseObject, kCreateObjectDefault)
    {
        // The log is a global because the callbacks capture nothing, so it has to be wiped for
        // each test. Store and callbacks are installed before Reset(), so whatever that reads or
        // applies already meets the replacements.
        g_TargetLog = TargetLog();
        PlayerPrefs::SetStore(&prefs);
        Nuvra::QualitySettingsTargets targets = {};
        targets.setTextureQuality = [](int32_t quality, bool) { g_TargetLog.textureQuality = quality; };
        targets.setLODBias = [](float bias) { g_TargetLog.lodBias = bias; };
        targets.setMaximumLODLevel = [](int32_t level) { g_TargetLog.maximumLOD = level; };
        targets.reapplyScreenSettings = [] { ++g_TargetLog.reapplies; };
        Nuvra::SetQualitySettingsTargets(&targets);
        settings.Reset();
    }
    ~QualitySettingsTest() override
    {
        // This body runs before the members are destroyed, so the global store pointer is dropped
        // while prefs still exists.
        Nuvra::SetQualitySettingsTargets(nullptr);
        PlayerPrefs::SetStore(nullptr);
    }
    MemoryPrefs prefs;
    QualitySettings settings;
};

TEST_F(QualitySettingsTest, ResetGivesSixBuiltInLevelsAndFantastic)
{
    ASSERT_EQ(settings.GetLevelCount(), 6);
    EXPECT_EQ(settings.GetCurrentIndex(), 5);
    const std::vector<EngineString> names = settings.GetLevelNames();
    const char* expected[] = {"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(names[size_t(k)], expected[k]);
    const QualitySetting& good = settings.GetLevel(3);
    EXPECT_EQ(good.pixelLightCount, 2);
    EXPECT_EQ(good.shadowCascades, 2);
    EXPECT_FLOAT_EQ(good.shadowDistance, 40.0f);
    EXPECT_TRUE(good.softVegetation);
    EXPECT_EQ(good.particleRaycastBudget, 256);
    // Values no level lists keep the new-record values.
    EXPECT_EQ(settings.GetLevel(5).shadowProjection, 1);
    EXPECT_FLOAT_EQ(settings.GetLevel(5).shadowCascade4Split.z, 7.0f / 15.0f);
}

// Each row holds five stored values and what they must become. Anti-aliasing drops to the next
// lower of 0, 2, 4 and 8, so 3 gives 2, 6 gives 4, 16 gives 8 and 1 gives 0. Cascades and blend
// weights do the same over 1, 2 and 4, except that 0 rises to 1. Negative LOD bias and shadow
// distance become 0.
TEST_F(QualitySettingsTest, CheckConsistencyClampsStoredValues)
{
    struct Case
    {
        int32_t antiAliasing, cascades, blendWeights;
        float lodBias, shadowDistance;
        int32_t expectAA, expectCascades, expectBlend;
        float expectLodBias, expectDistance;
    } cases[] = {
        {3, 3, 3, 0.0f, -1.0f, 2, 2, 2, 0.0f, 0.0f},
        {6, 9, 0, -2.0f, 5.0f, 4, 4, 1, 0.0f, 5.0f},
        {16, 0, 7, 0.5f, 0.0f, 8, 1, 4, 0.5f, 0.0f},
        {1, 1, 1, 1.0f, 1.0f, 0, 1, 1, 1.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        std::vector<QualitySetting> levels(1);
        levels[0].antiAliasing = c.antiAliasing;
        levels[0].shadowCascades = c.cascades;
        levels[0].blendWeights = c.blendWeights;
        levels[0].lodBias = c.lodBias;
        levels[0].shadowDistance = c.shadowDistance;
        levels[0].particleRaycastBudget = -7;
        settings.SetLevels(levels);
        settings.CheckConsistency();
        const QualitySetting& l = settings.GetLevel(0);
        EXPECT_EQ(l.antiAliasing, c.expectAA) << c.antiAliasing;
        EXPECT_EQ(l.shadowCascades, c.expectCascades) << c.cascades;
        EXPECT_EQ(l.blendWeights, c.expectBlend) << c.blendWeights;
        EXPECT_FLOAT_EQ(l.lodBias, c.expectLodBias);
        EXPECT_FLOAT_EQ(l.shadowDistance, c.expectDistance);
        // The raycast budget is not clamped: a negative value passes through unchanged.
        EXPECT_EQ(l.particleRaycastBudget, -7);
        // The index was 5 after Reset(), so with a single level it has to be pulled back to 0.
        EXPECT_EQ(settings.GetCurrentIndex(), 0);
    }
    // An empty list is not left empty: the check puts in one level named "Good", so there is a
    // level for index 0 to refer to.
    settings.SetLevels({});
    settings.CheckConsistency();
    ASSERT_EQ(settings.GetLevelCount(), 1);
    EXPECT_EQ(settings.GetLevel(0).name, "Good");
    EXPECT_EQ(settings.GetLevel(0).particleRaycastBudget, 256);
}

TEST_F(QualitySettingsTest, SetCurrentLevelClampsAndAlwaysSavesThePreference)
{
    settings.SetCurrentLevel(99, false);
    EXPECT_EQ(settings.GetCurrentIndex(), 5);
    EXPECT_EQ(prefs.ints["NuvraGraphicsQuality"], 5);
    settings.SetCurrentLevel(-3, false);
    EXPECT_EQ(settings.GetCurrentIndex(), 0);
    EXPECT_EQ(prefs.ints["NuvraGraphicsQuality"], 0);
    settings.SetCurrentLevel(5, false);
    const int writes = prefs.writes;
    // Wiping the logged bias shows that choosing the same level again still applies it. Index 5 +
    // 1 is clamped back to 5, yet one more write and a new bias of 2.0 are expected, so there must
    // be no early return for an unchanged index.
    g_TargetLog.lodBias = -1.0f;
    settings.SetCurrentLevel(settings.GetCurrentIndex() + 1, false);
    EXPECT_EQ(settings.GetCurrentIndex(), 5);
    EXPECT_EQ(prefs.writes, writes + 1);
    EXPECT_FLOAT_EQ(g_TargetLog.lodBias, 2.0f);
}

TEST_F(QualitySettingsTest, OnAfterLoadAppliesTheRememberedLevel)
{
    // No preference has been set by the test at this point, and the level chosen by Reset() stays.
    // The later values 2, 40 and -4 each lead to an index different from the one before, so a load
    // that ignored the preference would be noticed.
    settings.OnAfterLoad(3);
    EXPECT_EQ(settings.GetCurrentIndex(), 5);
    prefs.ints["NuvraGraphicsQuality"] = 2;
    settings.OnAfterLoad(3);
    EXPECT_EQ(settings.GetCurrentIndex(), 2);
    EXPECT_FLOAT_EQ(g_TargetLog.lodBias, 0.7f);
    prefs.ints["NuvraGraphicsQuality"] = 40;
    settings.OnAfterLoad(3);
    EXPECT_EQ(settings.GetCurrentIndex(), 5);
    prefs.ints["NuvraGraphicsQuality"] = -4;
    settings.OnAfterLoad(3);
    EXPECT_EQ(settings.GetCurrentIndex(), 0);
}

TEST_F(QualitySettingsTest, ApplyPushesTheLevelAndReappliesScreenOnlyWhenNeeded)
{
    settings.SetStrippedMaximumLODLevel(2);
    settings.SetCurrentLevel(0, true);
    EXPECT_EQ(g_TargetLog.maximumLOD, 2);
    EXPECT_EQ(g_TargetLog.textureQuality, 1);
    // Fastest and Fast differ in lodBias and other values, but not in anti-aliasing or vSync.
    g_TargetLog.reapplies = 0;
    settings.SetCurrentLevel(1, true);
    EXPECT_EQ(g_TargetLog.reapplies, 0);
    settings.SetCurrentLevel(3, true);
    EXPECT_EQ(g_TargetLog.reapplies, 1); // vSyncCount 0 -> 1
    // With false as second argument the screen is left alone although anti-aliasing differs
    // between levels 3 and 4; the way back with true counts one more reapply.
    settings.SetCurrentLevel(4, false);
    EXPECT_EQ(g_TargetLog.reapplies, 1);
    settings.SetCurrentLevel(3, true);
    EXPECT_EQ(g_TargetLog.reapplies, 2); // antiAliasing 2 -> 0
    // The setter itself clamps, without a call to CheckConsistency().
    settings.SetShadowDistance(-5.0f);
    EXPECT_FLOAT_EQ(settings.GetCurrentLevel().shadowDistance, 0.0f);
}

TEST_F(QualitySettingsTest, WriteAndReadBackKeepTheLevels)
{
    settings.GetLevel(2).name = "Custom";
    settings.GetLevel(2).lodBias = 0.9f;
    settings.SetStrippedMaximumLODLevel(3);
    TapeTransfer writer(TapeTransfer::kWrite);
    settings.TransferFields(writer);

    // The copy is not reset, so its six levels and its index have to come from the tape.
    QualitySettings copy(kMemBaseObject, kCreateObjectDefault);
    TapeTransfer reader(TapeTransfer::kRead, 0, &writer.events);
    copy.TransferFields(reader);
    EXPECT_FALSE(reader.mismatch);
    ASSERT_EQ(copy.GetLevelCount(), 6);
    EXPECT_EQ(copy.GetLevel(2).name, "Custom");
    EXPECT_FLOAT_EQ(copy.GetLevel(2).lodBias, 0.9f);
    EXPECT_EQ(copy.GetCurrentIndex(), 5);
    EXPECT_EQ(copy.GetStrippedMaximumLODLevel(), 3);
}

TEST_F(QualitySettingsTest, OlderStoredVersionsGetBuiltInNamesAndTheMobileDefault)
{
    // A version-4 layout: six levels with other names and no mobile default stored.
    QualitySettings old(kMemBaseObject, kCreateObjectDefault);
    old.Reset();
    for (int k = 0; k < 6; ++k)
        old.GetLevel(k).name = "Level";
    old.GetLevel(1).pixelLightCount = 3;
    TapeTransfer writer(TapeTransfer::kWrite);
    old.TransferFields(writer);

    QualitySettings loaded(kMemBaseObject, kCreateObjectDefault);
    TapeTransfer reader(TapeTransfer::kRead, 0, &writer.events);
    // These two settings make the reader treat the tape as version 4 data. The names are then
    // replaced by position, so level 1 becomes "Fast" again, while other values such as the light
    // count of 3 are kept. The current index comes out as 2 instead of the 5 that Reset() gave the
    // written object.
    reader.safeRead = true;
    reader.storedVersion = 4;
    loaded.TransferFields(reader);
    ASSERT_EQ(loaded.GetLevelCount(), 6);
    EXPECT_EQ(loaded.GetLevel(1).name, "Fast");
    EXPECT_EQ(loaded.GetLevel(1).pixelLightCount, 3);
    EXPECT_EQ(loaded.GetCurrentIndex(), 2);
}
} // namespace
