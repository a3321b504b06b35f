// The mixer's own units: the fader's ramp, pass-through and meter, sends and receives over a
// side-chain buffer, and the duck unit's detector and curve.
#include "tests/engine/modules/audio/AudioTestSupport.h"

#include "engine/modules/audio/AudioPluginHost.h"
#include "engine/modules/audio/mixer/AudioMixerEffects.h"

#include <cmath>
#include <vector>

namespace
{
// Calls the mixer's effect callbacks directly on small interleaved stereo blocks whose results can
// be worked out by hand, then creates two of the units inside a running FMOD system. The helper
// below builds the state each callback receives: effect data, an optional side-chain buffer and a
// sample rate. That state and the data behind it persist between calls, so a test can check both
// the samples written and the gain or level left for the next block. The duck tests share a
// fixture that creates the unit, sets its parameters and releases it afterwards.
AudioEffectState StateFor(void* data, float* sideChain = nullptr, uint32_t rate = 48000)
{
    AudioEffectState state{};
    state.structSize = 80;
    state.sampleRate = rate;
    state.effectData = data;
    state.sideChainBuffer = sideChain;
    return state;
}

// The step is (0.5 - 1.0) / 4 frames = -0.125, shared by both channels of a frame. The gain is
// applied before it is stepped, so the last frame gets 0.625 and the target is reached in the
// stored gain, where the next block starts.
TEST(MixerFader, RampsFromTheCurrentGainToTheTargetOverTheBlock)
{
    MixerFaderState fader;
    fader.flags = MixerFaderState::kApplyGain;
    fader.currentGain = 1.0f;
    fader.targetGain = 0.5f;
    AudioEffectState state = StateFor(&fader);
    std::vector<float> in(8, 1.0f), out(8, 0.0f);
    MixerEffects::ProcessFader(&state, in.data(), out.data(), 4, 2, 2);
    EXPECT_EQ(out, (std::vector<float>{1.0f, 1.0f, 0.875f, 0.875f, 0.75f, 0.75f, 0.625f, 0.625f}));
    EXPECT_FLOAT_EQ(fader.currentGain, 0.5f);
}

TEST(MixerFader, ATargetWithinAThousandthOfOneCopiesTheBlock)
{
    for (int32_t flags : {int32_t(MixerFaderState::kApplyGain), int32_t(0)})
    {
        MixerFaderState fader;
        fader.flags = flags;
        fader.currentGain = 0.25f;
        // 1.0005 is close enough to 1 to copy despite the apply flag; without the flag even a
        // target of 0.1 is ignored. Neither path moves currentGain off 0.25.
        fader.targetGain = flags != 0 ? 1.0005f : 0.1f;
        AudioEffectState state = StateFor(&fader);
        std::vector<float> in = {0.1f, -0.2f, 0.3f, -0.4f}, out(4, 0.0f);
        MixerEffects::ProcessFader(&state, in.data(), out.data(), 2, 2, 2);
        EXPECT_EQ(out, in);
        EXPECT_FLOAT_EQ(fader.currentGain, 0.25f);
    }
}

TEST(MixerFader, TheMeterCountsTheHoldDownAndLeavesASuspendedFaderSuspended)
{
    struct Case
    {
        // The counter drops by the 512 frames of the block: 1000 leaves 488, and 100 stops at 0
        // instead of going negative, because -1 is the suspended mark and has to survive.
        int32_t hold, after;
    } cases[] = {{100, 0}, {1000, 488}, {-1, -1}, {0, 0}};
    for (const Case& c : cases)
    {
        MixerFaderState fader;
        fader.flags = MixerFaderState::kMeasureLevel;
        fader.detectorCoefficient = 1.0f;
        fader.holdCounter = c.hold;
        AudioEffectState state = StateFor(&fader);
        std::vector<float> block(1024, 0.5f);
        // Sample 1022 is the left channel of frame 511, the last one. Its negative value shows
        // that the sign does not matter: 0.75 squared is 0.5625.
        block[1022] = -0.75f;
        MixerEffects::ProcessFader(&state, block.data(), block.data(), 512, 2, 2);
        EXPECT_EQ(fader.holdCounter, c.after) << c.hold;
        // The last frame's peak, squared (coefficient 1 follows it at once).
        EXPECT_NEAR(fader.measuredLevel, 0.5625f, 1e-6f);
    }
}

TEST(MixerSendReceive, ASendRampsIntoTheBufferAndTheReceiverAddsIt)
{
    std::vector<float> buffer(4, 0.0f);
    MixerEffectState effect;
    effect.sendRamp = 0.0f;
    effect.wetLevel = 1.0f;
    AudioEffectState send = StateFor(&effect, buffer.data());
    std::vector<float> in(4, 1.0f), out(4, 0.0f);
    MixerEffects::ProcessSend(&send, in.data(), out.data(), 2, 2, 2);
    EXPECT_EQ(out, in);
    // Unlike the fader, the send ramps per sample: 1 / (2 frames * 2 channels) = 0.25 a step.
    EXPECT_EQ(buffer, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f}));
    EXPECT_FLOAT_EQ(effect.sendRamp, 1.0f);

    AudioEffectState receive = StateFor(nullptr, buffer.data());
    std::vector<float> mixed(4, 0.0f);
    MixerEffects::ProcessReceive(&receive, in.data(), mixed.data(), 2, 2, 2);
    EXPECT_EQ(mixed, (std::vector<float>{1.0f, 1.25f, 1.5f, 1.75f}));

    // At level 0 the send adds nothing and still passes its input on.
    MixerEffectState silent;
    AudioEffectState quiet = StateFor(&silent, buffer.data());
    std::vector<float> before = buffer;
    MixerEffects::ProcessSend(&quiet, in.data(), out.data(), 2, 2, 2);
    EXPECT_EQ(buffer, before);
    EXPECT_EQ(out, in);
}

class DuckVolume : public testing::Test
{
protected:
    void SetUp() override
    {
        // The state keeps a raw pointer into the side vector, so the vector may be refilled but
        // never resized.
        state = StateFor(nullptr, side.data());
        MixerEffects::DuckVolumeCreate(&state);
        Set(DuckVolumeState::kThreshold, -20.0f);
        Set(DuckVolumeState::kRatio, 4.0f);
        Set(DuckVolumeState::kAttackTime, 0.0f);
        Set(DuckVolumeState::kReleaseTime, 0.0f);
        Set(DuckVolumeState::kMakeupGain, 0.0f);
        Set(DuckVolumeState::kKnee, 0.0f);
        Set(DuckVolumeState::kSidechainMix, 1.0f);
    }
    void TearDown() override { MixerEffects::DuckVolumeRelease(&state); }
    void Set(int index, float value) { MixerEffects::DuckVolumeSetParameter(&state, index, value); }
    // The gain applied to a block of `music` while the side chain carries `voice`.
    float GainFor(float music, float voice)
    {
        std::fill(side.begin(), side.end(), voice);
        std::vector<float> in(side.size(), music), out(side.size(), 0.0f);
        MixerEffects::ProcessDuckVolume(&state, in.data(), out.data(), 256, 2, 2);
        // The last sample is read so that the detector has had the whole block to settle. The
        // music must not be 0, as the gain is a quotient.
        return out.back() / music;
    }

    std::vector<float> side = std::vector<float>(512, 0.0f);
    AudioEffectState state{};
};

TEST_F(DuckVolume, TheMusicIsLoweredWhileTheVoicePlaysAndRestoredAfter)
{
    EXPECT_NEAR(GainFor(0.5f, 0.0f), 1.0f, 1e-5f);
    // Voice at 0 dB, 20 dB over the threshold: ratio 4 takes 15 dB off.
    EXPECT_NEAR(20.0f * std::log10(GainFor(0.5f, 1.0f)), -15.0f, 0.01f);
    // The same unit has just heard the loud voice; with a release time of 0 it recovers within one
    // block.
    EXPECT_NEAR(GainFor(0.5f, 0.0f), 1.0f, 1e-5f);
}

TEST_F(DuckVolume, TheSidechainMixChoosesWhatTheDetectorHears)
{
    // Mix 0: the unit's own loud input ducks it, the side chain is ignored.
    Set(DuckVolumeState::kSidechainMix, 0.0f);
    EXPECT_LT(GainFor(1.0f, 0.0f), 0.5f);
    // Music at 0.01 is -40 dB, 20 dB under the threshold, so the full-scale voice would be the
    // sole cause of any ducking.
    EXPECT_NEAR(GainFor(0.01f, 1.0f), 1.0f, 1e-5f);
    // Mix 1: only the side chain counts.
    Set(DuckVolumeState::kSidechainMix, 1.0f);
    EXPECT_NEAR(GainFor(1.0f, 0.0f), 1.0f, 1e-5f);
    EXPECT_LT(GainFor(0.01f, 1.0f), 0.5f);
}

TEST_F(DuckVolume, WithoutAKneeTheCurveTurnsExactlyAtTheThreshold)
{
    // This is 0.1 in linear terms. The 0.098 below stays under the threshold; 0.11 is about 0.8 dB
    // over it, which ratio 4 turns into roughly 0.6 dB of reduction, a gain near 0.93.
    const float atThreshold = std::pow(10.0f, -20.0f / 20.0f);
    EXPECT_NEAR(GainFor(0.5f, atThreshold * 0.98f), 1.0f, 1e-5f);
    EXPECT_LT(GainFor(0.5f, atThreshold * 1.1f), 1.0f);
}

class MixerUnits : public AudioTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before audio starts; the test below needs the manager's FMOD
        // system.
        AudioTest::SetUp();
        StartAudio();
    }
};

TEST_F(MixerUnits, TheUnitsAreHostedUnderTheirNamesWithTheDuckParameters)
{
    MixerFaderState fader;
    FMOD::DSP* unit = MixerEffects::CreateFader(manager->GetFMODSystem(), "VUFader", &fader);
    ASSERT_NE(unit, nullptr);
    char name[32] = {};
    unit->getInfo(name, nullptr, nullptr, nullptr, nullptr);
    EXPECT_STREQ(name, "VUFader");
    std::vector<float> side(2048, 0.0f);
    FMOD::DSP* duck = MixerEffects::CreateDuckVolume(manager->GetFMODSystem(), side.data());
    ASSERT_NE(duck, nullptr);
    int count = 0;
    duck->getNumParameters(&count);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(duck->setParameter(0, -30.0f), FMOD_OK);
    // Both units go before the fader state and side buffer they were given leave scope.
    unit->release();
    duck->release();
}
} // namespace
