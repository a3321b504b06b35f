/*
 * Checks the wind of a tree asset on its own: how its parameters are stored and read back, and how
 * `Advance` turns them into shader vectors and phase steps. The storage tests write an asset's
 * bytes and read them into a second asset, once from a layout without the parameter block. The
 * simulation tests call `Advance` once to set the clock, then `SetTarget`, then `Advance` to a
 * later time, because transitions are timed from the last advance. No wind zone takes part, so
 * targets are set by hand.
 */
#include "tests/engine/scripting/ObjectFieldBytes.h"
#include "tests/engine/serialize/SafeReadTestSupport.h"
#include "tests/engine/modules/terrain/wind/WindTestSupport.h"

#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/modules/terrain/wind/SpeedTreeWind.h"
#include "engine/modules/terrain/wind/SpeedTreeWindAsset.h"
#include "engine/modules/terrain/wind/SpeedTreeWindManager.h"
#include "engine/modules/terrain/wind/WindZone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using Nuvra::SpeedTreeLocalWind;
using Nuvra::SpeedTreeWind;
using Nuvra::SpeedTreeWindManager;
using Nuvra::SpeedTreeWindPhases;

namespace
{
// Also the direction a calm wind starts with, so a target of `kEast` changes the strength alone.
const float kEast[3] = {1, 0, 0};

TEST(TreeWindParametersTest, DefaultsSurviveAWriteAndTheStoredWindIs1376Bytes)
{
    WindScene scene;
    SpeedTreeWindAsset* asset = scene.Asset();
    // The 1376 bytes of wind are 333 parameter floats (1332 bytes) and 16 bytes for the anchor and
    // the branch length, which leaves 28 for the option flags.
    const std::vector<uint8_t> bytes = WriteObjectFields(*asset);
    // An empty "m_Name" is its 4-byte length; the rest is the packed wind.
    EXPECT_EQ(bytes.size(), 4u + 1376u);

    SpeedTreeWindAsset* copy = scene.Asset();
    // A value other than the default: finding 50 again below shows that the read wrote the field,
    // not that the constructor left it there.
    copy->GetWind().m_Params.m_fGlobalHeight = 7;
    // The returned count equals the size, so the reader used up exactly what the writer produced.
    EXPECT_EQ(ReadObjectFields(bytes, *copy), bytes.size());
    const Nuvra::SParams& p = copy->GetWind().m_Params;
    EXPECT_EQ(p.m_fRollingBranchVerticalOffset, -0.5f);
    EXPECT_EQ(p.m_sLeaf[0].m_fTwitchSharpness, 20.0f);
    EXPECT_EQ(p.m_sLeaf[1].m_fTwitchSharpness, 20.0f);
    EXPECT_EQ(p.m_fStrengthResponse, 5.0f);
    EXPECT_EQ(p.m_fDirectionResponse, 2.5f);
    EXPECT_EQ(p.m_fGlobalHeight, 50.0f);
    EXPECT_EQ(p.m_sBranch[1].m_fTwitch, 0.75f);
    EXPECT_EQ(p.m_fGustDurationMax, 4.0f);
    EXPECT_EQ(p.m_fRollingNoiseTurbulence, 32.0f);
    EXPECT_EQ(p.m_afOscillation[9][9], 0.0f);
    for (bool option : copy->GetWind().m_Options)
        EXPECT_FALSE(option);
}

TEST(TreeWindParametersTest, EveryStoredValueReadsBackInItsPlace)
{
    WindScene scene;
    SpeedTreeWindAsset* asset = scene.Asset();
    SpeedTreeWind& wind = asset->GetWind();
    // A distinct value in every float of the parameters.
    float* floats = reinterpret_cast<float*>(&wind.m_Params);
    // The parameters are treated as one flat array of 333 floats, so this count must change with
    // `SParams`. Quarters are exact in a float, which lets the checks compare without a tolerance.
    for (int i = 0; i < 333; ++i)
        floats[i] = float(i) + 0.25f;
    wind.m_BranchWindAnchor[1] = 3;
    wind.m_MaxBranchLevel1Length = 9;
    // One flag of a neighbouring pair is set and the other, `kBranchDirectional1`, stays false, so
    // flags stored one place off would show.
    wind.m_Options[SpeedTreeWind::kBranchDirectional2] = true;
    wind.m_Options[SpeedTreeWind::kRolling] = true;
    const std::vector<uint8_t> bytes = WriteObjectFields(*asset);
    // The stored order is the declaration order: float i at byte 4 + 4 i.
    float stored = 0;
    // Byte 4 + 4 x 137 = 552: the empty name's length comes first, then the floats without gaps.
    std::memcpy(&stored, bytes.data() + 4 + 4 * 137, 4);
    EXPECT_EQ(stored, 137.25f);

    SpeedTreeWindAsset* copy = scene.Asset();
    ReadObjectFields(bytes, *copy);
    EXPECT_EQ(std::memcmp(&copy->GetWind().m_Params, &wind.m_Params, sizeof(Nuvra::SParams)), 0);
    EXPECT_EQ(copy->GetWind().m_BranchWindAnchor[1], 3.0f);
    EXPECT_EQ(copy->GetWind().m_MaxBranchLevel1Length, 9.0f);
    EXPECT_TRUE(copy->GetWind().m_Options[SpeedTreeWind::kBranchDirectional2]);
    EXPECT_TRUE(copy->GetWind().m_Options[SpeedTreeWind::kRolling]);
    EXPECT_FALSE(copy->GetWind().m_Options[SpeedTreeWind::kBranchDirectional1]);

    // CopyParameters takes exactly the stored part.
    SpeedTreeWind other;
    // Gives the target a time of its own before the copy. It must still be 3.0 afterwards, as the
    // clock is running state and not a parameter.
    other.Advance(true, 3.0);
    other.CopyParameters(wind);
    EXPECT_EQ(std::memcmp(&other.m_Params, &wind.m_Params, sizeof(Nuvra::SParams)), 0);
    EXPECT_EQ(other.GetLastTime(), 3.0);
}

// A stored wind of an older layout: no "m_sParams", anchors and flags only.
struct WindWithoutParams
{
    float anchor[3] = {1, 2, 3};
    float length = 4;
    bool rolling = true;
    void TransferFields(Transfer& transfer)
    {
        // When the field is refused, nothing may be transferred and `EndField` must not be called.
        if (!transfer.BeginField("m_Wind", "SpeedTreeWind", 0))
            return;
        // The names are what ties these values to the current wind, so they have to match its
        // stored field names exactly.
        TransferField(transfer, "BranchWindAnchor0", anchor[0]);
        TransferField(transfer, "BranchWindAnchor1", anchor[1]);
        TransferField(transfer, "BranchWindAnchor2", anchor[2]);
        TransferField(transfer, "m_fMaxBranchLevel1Length", length);
        TransferField(transfer, "ROLLING", rolling);
        transfer.EndField();
    }
};

class TreeWindSafeReadTest : public SafeReadTest
{
};

TEST_F(TreeWindSafeReadTest, AFileWithoutTheParametersStillLoads)
{
    WindScene scene;
    WindWithoutParams stored;
    TypeTree tree;
    // The tree describes the old layout under the current class name; bytes and tree must come
    // from the same struct, or the reader would misplace the values.
    BuildStoredTree(stored, "SpeedTreeWindAsset", tree);
    const DynamicArray<uint8_t> bytes = WriteStoredBytes(stored, "SpeedTreeWindAsset");
    SpeedTreeWindAsset* asset = scene.Asset();
    const SafeReadOutcome outcome = SafeReadStored(*asset, "SpeedTreeWindAsset", tree, bytes, 0);
    EXPECT_FALSE(outcome.failed);
    const SpeedTreeWind& wind = asset->GetWind();
    EXPECT_EQ(wind.m_BranchWindAnchor[2], 3.0f);
    EXPECT_EQ(wind.m_MaxBranchLevel1Length, 4.0f);
    EXPECT_TRUE(wind.m_Options[SpeedTreeWind::kRolling]);
    // Parameters the file does not mention keep the values the new asset was constructed with.
    EXPECT_EQ(wind.m_Params.m_fRollingBranchVerticalOffset, -0.5f);
    EXPECT_EQ(wind.m_Params.m_fStrengthResponse, 5.0f);
}

// Rates and distances that tell the levels apart: channel n at level k runs at 10 n + k + 1.
SpeedTreeWind MakeLevelledWind()
{
    SpeedTreeWind wind;
    // Channel 3 at level 0 is 31 and channel 0 at level 9 is 10, so a result tells which channel
    // and level it came from.
    for (int n = 0; n < 10; ++n)
        for (int k = 0; k < 10; ++k)
            wind.m_Params.m_afOscillation[n][k] = float(10 * n + k + 1);
    // Squares are not linear, so mixing two stored levels differs from evaluating between them:
    // halfway from 4 to 5 the mix is 20.5, while 4.5 squared is 20.25.
    for (int k = 0; k < 10; ++k)
        wind.m_Params.m_afGlobalDistance[k] = float(k * k);
    return wind;
}

TEST(TreeWindSimulationTest, TheFirstAdvanceHasNoTimeStepAndACalmWind)
{
    SpeedTreeWind wind = MakeLevelledWind();
    // Starting at 7 must not count as a step of 7 seconds: the first call merely sets the clock.
    wind.Advance(true, 7.0);
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ(wind.GetPhaseDeltas()[n], 0.0f);
    EXPECT_EQ(wind.GetCurrentStrength(), 0.0f);
    // One row per shader vector. Row 0 holds the direction in its first three components and the
    // strength in the fourth.
    const float (*v)[4] = wind.GetShaderValues();
    EXPECT_EQ(v[0][0], 1.0f);
    EXPECT_EQ(v[0][1], 0.0f);
    EXPECT_EQ(v[0][2], 0.0f);
    EXPECT_EQ(v[0][3], 0.0f);
    EXPECT_EQ(v[SpeedTreeWind::kWindGlobal][1], 0.0f) << "level 0";
    // The vector carries the reciprocal of the global height, whose default is 50.
    EXPECT_EQ(v[SpeedTreeWind::kWindGlobal][2], 1.0f / 50.0f);
    EXPECT_EQ(wind.GetLastTime(), 7.0);

    // One second later every channel advanced by its level-0 rate; the same time again adds nothing.
    wind.Advance(true, 8.0);
    // Channel 3 at level 0 is 31 a second, over one second. The deltas belong to the latest
    // advance and are not summed, hence the 0 after the repeated time.
    EXPECT_EQ(wind.GetPhaseDeltas()[3], 31.0f);
    wind.Advance(true, 8.0);
    EXPECT_EQ(wind.GetPhaseDeltas()[3], 0.0f);

    // Not enabled: the reset values.
    wind.Advance(false, 9.0);
    // Rows written `{}` are four zeros. The comparison is by bytes, so a negative zero would fail
    // here although it equals 0.
    const float reset[15][4] = {{1, 0, 0, 0}, {0, 0, 1, 1}, {}, {}, {}, {}, {}, {}, {0, 0, 1, 0},
                                {},           {},           {0, 0, 1, 0}, {}, {}, {0, 0, 0, 1}};
    EXPECT_EQ(std::memcmp(wind.GetShaderValues(), reset, sizeof(reset)), 0);
}

TEST(TreeWindSimulationTest, StrengthLevelsMixTheArrays)
{
    struct Case
    {
        float target;
        float w;
        float globalDistance; // L of k squared
        float rate0;          // L of channel 0
    };
    // The position among the ten levels is 9 x strength: 0.5 lands on 4.5, so distance is (16 +
    // 25) / 2 = 20.5 and rate (5 + 6) / 2 = 5.5. Above 1 the last level is used.
    const Case cases[] = {
        {1.0f, 1.0f, 81.0f, 10.0f},               // level 9 alone
        {0.5f, 0.5f, (16.0f + 25.0f) / 2, 5.5f},  // levels 4 and 5 half and half
        {2.0f, 1.0f, 81.0f, 10.0f},               // eased to 2, drawn as 1
        {0.0f, 0.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.target);
        SpeedTreeWind wind = MakeLevelledWind();
        // Sets the clock to 0 and leaves the wind calm; the transition begins from here.
        wind.Advance(true, 0.0);
        wind.SetTarget(kEast, c.target);
        // 100 s is longer than both responses, so the target is reached in one step.
        wind.Advance(true, 100.0);
        EXPECT_EQ(wind.GetCurrentStrength(), c.target);
        EXPECT_FALSE(wind.IsChanging());
        const float (*v)[4] = wind.GetShaderValues();
        // The drawn strength is limited to 1, while `GetCurrentStrength` keeps the 2 it was given.
        EXPECT_EQ(v[0][3], c.w);
        EXPECT_FLOAT_EQ(v[SpeedTreeWind::kWindGlobal][1], c.globalDistance);
        // The whole step is charged at the rate of the strength reached, not at the rates passed
        // on the way: 0.5 gives 100 x 5.5 = 550.
        EXPECT_FLOAT_EQ(wind.GetPhaseDeltas()[0], 100.0f * c.rate0);
    }
}

TEST(TreeWindSimulationTest, TransitionTimesFollowTheResponses)
{
    SpeedTreeWind wind;
    wind.Advance(true, 10.0);
    // Strength only, 0 to 1: the whole strength response; direction untouched.
    wind.SetTarget(kEast, 1.0f);
    // Counted from the last advance: 10 + 5. The direction's end stays at 0 because that
    // transition was never started.
    EXPECT_EQ(wind.GetStrengthChangeEnd(), 15.0);
    EXPECT_EQ(wind.GetDirectionChangeEnd(), 0.0);
    // The same target again starts nothing.
    wind.SetTarget(kEast, 1.0f);
    EXPECT_EQ(wind.GetStrengthChangeEnd(), 15.0);

    SpeedTreeWind half;
    half.Advance(true, 10.0);
    half.SetTarget(kEast, 0.5f);
    // The time is not proportional to the change: half the strength takes three quarters of the
    // response, ending at 13.75 and not 12.5.
    EXPECT_EQ(half.GetStrengthChangeEnd(), 10.0 + 0.75 * 5.0);

    // Reversing the direction takes the whole direction response and passes through no wind.
    SpeedTreeWind turn;
    turn.Advance(true, 10.0);
    const float west[3] = {-1, 0, 0};
    // The target strength equals the current 0, so just the direction starts to move.
    turn.SetTarget(west, 0.0f);
    EXPECT_EQ(turn.GetDirectionChangeEnd(), 12.5);
    // Halfway through the 2.5 s. The direction is mixed component by component and not rotated, so
    // 1 and -1 meet at 0.
    turn.Advance(true, 11.25);
    EXPECT_EQ(turn.GetShaderValues()[0][0], 0.0f);
    turn.Advance(true, 12.5);
    EXPECT_EQ(turn.GetCurrentDirection()[0], -1.0f);
    EXPECT_FALSE(turn.IsChanging());

    // Smoothstep strength: a fifth of the way gives 0.104.
    wind.Advance(true, 11.0);
    EXPECT_NEAR(wind.GetCurrentStrength(), 0.104f, 1e-6f);
}

TEST(TreeWindSimulationTest, VectorsFromTheParameters)
{
    SpeedTreeWind wind;
    wind.m_Params.m_fGlobalHeight = 0;
    // Channel 5 drives the twitch of leaf 1 and is the divisor there. The rate for leaf 2 is left
    // at 0 to reach the guarded division.
    wind.m_Params.m_afOscillation[5][0] = 4;
    wind.m_BranchWindAnchor[1] = 3;
    wind.m_MaxBranchLevel1Length = 2;
    wind.m_Params.m_sBranch[0].m_afDirectionAdherence[0] = 0.5f;
    wind.m_Params.m_sBranch[1].m_afDirectionAdherence[0] = 0.5f;
    // The second branch level alone is directional, so its adherence becomes 0.5 x the length 2 =
    // 1 while the first stays at 0.5.
    wind.m_Options[SpeedTreeWind::kBranchDirectional2] = true;
    // A first advance leaves the strength at 0, so level 0 of each array is used; that is why the
    // setup fills index 0.
    wind.Advance(true, 0.0);
    const float (*v)[4] = wind.GetShaderValues();
    EXPECT_EQ(v[SpeedTreeWind::kWindGlobal][2], 1.0f) << "height 0 gives 1, not an infinity";
    EXPECT_EQ(v[SpeedTreeWind::kWindLeaf1Twitch][1], 50.0f) << "10 x 20 / 4";
    EXPECT_EQ(v[SpeedTreeWind::kWindLeaf2Twitch][1], 0.0f) << "a rate below 2^-23 gives 0";
    // Anchor (0, 3, 0) + direction (1, 0, 0) x 2: (2, 3, 0).
    EXPECT_FLOAT_EQ(v[SpeedTreeWind::kWindBranchAnchor][3], std::sqrt(13.0f));
    // The anchor vector is stored normalised with its length, the square root of 13, in the fourth
    // component.
    EXPECT_FLOAT_EQ(v[SpeedTreeWind::kWindBranchAnchor][0], 2.0f / std::sqrt(13.0f));
    EXPECT_EQ(v[SpeedTreeWind::kWindLeaf1Ripple][2], 1.0f) << "the leeward scalar";
    EXPECT_EQ(v[SpeedTreeWind::kWindFrondRipple][2], 10.0f);
    EXPECT_EQ(v[SpeedTreeWind::kWindBranchAdherences][1], 0.5f);
    EXPECT_EQ(v[SpeedTreeWind::kWindBranchAdherences][2], 1.0f) << "times the branch length when directional";
}
} // namespace
