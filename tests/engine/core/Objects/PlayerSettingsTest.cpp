/*
 * Checks the defaults, range checks, colour-space queries and serialized form of the player
 * settings. A fixture hands each test a freshly reset settings object. The colour-space tests
 * install process-wide hooks and a manager pointer, so they must take them out again before the
 * fixture's object dies. The serialization tests write the fields to an in-memory tape of events,
 * inspect or patch that tape, and feed it to a second object that was never reset, so what that
 * object holds afterwards comes from the load.
 */
#include "engine/core/Objects/PlayerSettings.h"

#include "engine/core/Math/Color.h"
#include "engine/core/Objects/ManagerContext.h"

#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/core/Objects/TapeTransfer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Nuvra::PlayerSettings;

namespace
{
class PlayerSettingsTest : public testing::Test
{
protected:
    // The constructor leaves the fields to Reset(), so tests start from the defaults only because
    // it is called here.
    PlayerSettingsTest() : settings(kMemBaseObject, kCreateObjectDefault) { settings.Reset(); }
    PlayerSettings settings;
};

TEST_F(PlayerSettingsTest, ResetGivesTheDefaults)
{
    EXPECT_EQ(settings.defaultScreenOrientation, 4);
    EXPECT_EQ(settings.accelerometerFrequency, 60);
    EXPECT_EQ(settings.defaultScreenWidth, 1024);
    EXPECT_EQ(settings.iosShowActivityIndicatorOnLoading, -1);
    EXPECT_TRUE(settings.submitAnalytics);
    EXPECT_TRUE(settings.n3dsEnableSharedListOpt);
    EXPECT_EQ(settings.bundleIdentifier, "com.Company.ProductName");
    EXPECT_EQ(settings.bundleVersion, "1.0");
    for (int code = 0; code < PlayerSettings::kAspectRatioCount; ++code)
        EXPECT_TRUE(settings.GetAspectRatio(PlayerSettings::AspectRatio(code)));
}

TEST_F(PlayerSettingsTest, AutorotationByOrientationAndOutOfRange)
{
    settings.allowedAutorotateToLandscapeRight = false;
    EXPECT_TRUE(settings.IsAutorotationAllowed(0));
    EXPECT_FALSE(settings.IsAutorotationAllowed(2));
    // The capture starts after the two valid lookups, so the two lines counted below belong to the
    // calls with 4 and -1, one message each.
    ConsoleCapture capture;
    EXPECT_FALSE(settings.IsAutorotationAllowed(4));
    EXPECT_FALSE(settings.IsAutorotationAllowed(-1));
    ASSERT_EQ(capture.lines.size(), 2u);
    EXPECT_NE(capture.lines[0].text.find("orientation out of range"), std::string::npos);
}

TEST_F(PlayerSettingsTest, EffectiveColorSpaceNeedsSRGBSupport)
{
    settings.m_ActiveColorSpace = 1;
    // With no queries installed sRGB counts as unsupported, so a stored 1 is reported as 0; the
    // stored value itself stays 1, as the second call shows once the query answers true.
    EXPECT_EQ(settings.GetEffectiveColorSpace(), 0);
    Nuvra::PlayerSettingsGraphicsQueries queries = {nullptr, [] { return true; }};
    Nuvra::SetPlayerSettingsGraphicsQueries(&queries);
    EXPECT_EQ(settings.GetEffectiveColorSpace(), 1);
    Nuvra::SetPlayerSettingsGraphicsQueries(nullptr);
    settings.m_RenderingPath = 9;
    settings.m_ActiveColorSpace = -2;
    // Out-of-range values go to the nearest end: 9 becomes 3 and -2 becomes 0.
    settings.CheckConsistency();
    EXPECT_EQ(settings.m_RenderingPath, 3);
    EXPECT_EQ(settings.m_ActiveColorSpace, 0);
}

// Both colour-space queries answer from the settings in the manager context (a gfx source sees the
// core maths' one, another the settings' own: they must agree), an installed query overrides
// both, and without settings both are -1.
TEST_F(PlayerSettingsTest, BothColourSpaceQueriesAnswerFromTheLoadedSettings)
{
    Nuvra::PlayerSettingsGraphicsQueries queries = {nullptr, [] { return true; }};
    Nuvra::SetPlayerSettingsGraphicsQueries(&queries);
    settings.m_ActiveColorSpace = 1;
    // The fixture's object already holds 1 and sRGB is supported, yet the answer is -1, because
    // the lookup goes through the manager context and nothing is registered there yet.
    EXPECT_EQ(::GetActiveColorSpace(), -1);
    EXPECT_EQ(Nuvra::GetActiveColorSpace(), -1);
    SetManagerInContext(ManagerContext::kPlayerSettings, &settings);
    EXPECT_EQ(::GetActiveColorSpace(), 1);
    EXPECT_EQ(Nuvra::GetActiveColorSpace(), 1);
    SetActiveColorSpaceQuery([] { return 0; });
    EXPECT_EQ(::GetActiveColorSpace(), 0);
    EXPECT_EQ(Nuvra::GetActiveColorSpace(), 0);
    SetActiveColorSpaceQuery(nullptr);
    EXPECT_EQ(Nuvra::GetActiveColorSpace(), 1);
    // The context holds a plain pointer to the fixture's member, so it must be cleared before the
    // fixture is destroyed.
    SetManagerInContext(ManagerContext::kPlayerSettings, nullptr);
    Nuvra::SetPlayerSettingsGraphicsQueries(nullptr);
    EXPECT_EQ(::GetActiveColorSpace(), -1);
}

// Returns the event right after the first "begin" of the named field, which for a scalar is its
// value, or null if there is none. The k + 1 bound keeps the look-ahead inside the tape and also
// copes with an empty one, where size() - 1 would wrap around. The pointer is good until the tape
// is changed.
const TapeEvent* FindValueOf(const Tape& tape, const char* field)
{
    for (size_t k = 0; k + 1 < tape.size(); ++k)
        if (tape[k].kind == TapeEvent::kBeginField && tape[k].name == field)
            return &tape[k + 1];
    return nullptr;
}

TEST_F(PlayerSettingsTest, TargetResolutionIsConvertedAfterEveryTransfer)
{
    // Writing an object that holds 1 stores 1 and leaves the object holding 6.
    settings.targetResolution = 1;
    TapeTransfer writer(TapeTransfer::kWrite);
    settings.TransferFields(writer);
    const TapeEvent* stored = FindValueOf(writer.events, "targetResolution");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(int32_t(stored->bits), 1);
    EXPECT_EQ(settings.targetResolution, 6);

    struct Case
    {
        int32_t stored, expected;
    } cases[] = {{2, 0}, {1, 6}, {6, 6}, {0, 0}};
    for (const Case& c : cases)
    {
        PlayerSettings source(kMemBaseObject, kCreateObjectDefault);
        source.Reset();
        TapeTransfer tape(TapeTransfer::kWrite);
        source.targetResolution = c.stored;
        // Write bypassing the conversion: record the raw value first.
        source.TransferFields(tape);
        // The writer may have put down something other than the raw case value, so the recorded
        // event is overwritten. For the case {2, 0} the tape then holds 2 and the load must turn
        // it into 0.
        for (size_t k = 0; k + 1 < tape.events.size(); ++k)
            if (tape.events[k].kind == TapeEvent::kBeginField && tape.events[k].name == "targetResolution")
                tape.events[k + 1].bits = uint32_t(c.stored);
        PlayerSettings loaded(kMemBaseObject, kCreateObjectDefault);
        TapeTransfer reader(TapeTransfer::kRead, 0, &tape.events);
        loaded.TransferFields(reader);
        EXPECT_FALSE(reader.mismatch);
        EXPECT_EQ(loaded.targetResolution, c.expected) << c.stored;
    }
}

TEST_F(PlayerSettingsTest, AspectRatiosAreWrittenInStoredOrderAndReadBack)
{
    settings.SetAspectRatio(PlayerSettings::kAspectOthers, false);
    settings.companyName = "Company";
    settings.preloadedAssets.PushBack(0);
    TapeTransfer writer(TapeTransfer::kWrite);
    settings.TransferFields(writer);
    std::vector<std::string> order;
    bool inside = false;
    for (const TapeEvent& e : writer.events)
    {
        // The array's own "begin" only raises the flag; the names after it are collected until the
        // first align event, which closes the block and keeps later fields out of the list.
        if (e.kind == TapeEvent::kBeginField && e.name == "m_SupportedAspectRatios")
            inside = true;
        else if (inside && e.kind == TapeEvent::kBeginField)
            order.push_back(e.name);
        else if (inside && e.kind == TapeEvent::kAlign)
            break;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"4:3", "5:4", "16:10", "16:9", "Others"}));

    PlayerSettings loaded(kMemBaseObject, kCreateObjectDefault);
    TapeTransfer reader(TapeTransfer::kRead, 0, &writer.events);
    loaded.TransferFields(reader);
    EXPECT_FALSE(reader.mismatch);
    EXPECT_FALSE(loaded.GetAspectRatio(PlayerSettings::kAspectOthers));
    EXPECT_TRUE(loaded.GetAspectRatio(PlayerSettings::kAspect16by9));
    EXPECT_EQ(loaded.companyName, "Company");
    EXPECT_EQ(loaded.bundleIdentifier, "com.Company.ProductName");
    // One null entry was pushed before writing, so the count shows that the array length survives
    // even when its element refers to nothing.
    EXPECT_EQ(loaded.preloadedAssets.size(), 1u);
}
} // namespace
