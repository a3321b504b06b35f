// The effect plug-in host: side-chain buffers cleared after a block or before one that follows a
// gap in the ticks, a definition without a process callback, the refresh of native plug-ins'
// definitions (by name, first one met; gone ones release their units), and a spatializer.
#include "tests/engine/modules/audio/AudioTestSupport.h"

#include "engine/modules/audio/AudioPluginHost.h"
#include "engine/gfx/device/NativePluginRecord.h"
#include "tests/engine/scripting/LogCapture.h"

#include <cstring>

namespace
{
// Holds the first side-chain sample as the effect saw it. The host clears the buffer once the
// block is done, so the test can't read that value back from the buffer itself. The start of -1
// matches neither value the test expects, 0.75 or 0.
float g_SeenSideChain = -1.0f;
int g_Releases = 0;

int32_t RecordSideChain(AudioEffectState* state, float* in, float* out, uint32_t length, int32_t channels, int32_t)
{
    g_SeenSideChain = state->sideChainBuffer[0];
    std::memcpy(out, in, size_t(length) * size_t(channels) * sizeof(float));
    return 0;
}

int32_t CountRelease(AudioEffectState*)
{
    ++g_Releases;
    return 0;
}

// Zeroing the struct first leaves every callback but release null, so a definition has no process
// callback until a test sets one. Copying at most one byte less than the array keeps a terminating
// zero after a long name.
AudioEffectDefinition MakeDefinition(const char* name, uint64_t flags)
{
    AudioEffectDefinition definition{};
    definition.structSize = sizeof definition;
    definition.paramStructSize = sizeof(AudioEffectParameterDefinition);
    std::strncpy(definition.name, name, sizeof definition.name - 1);
    definition.flags = flags;
    definition.release = CountRelease;
    return definition;
}

class PluginHostTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        StartAudio();
        g_Releases = 0;
    }
    void TearDown() override
    {
        // The registered plug-ins hand out addresses of definitions that are locals of a test
        // body, so no later test may refresh from them.
        ClearNativePlugins();
        AudioTest::TearDown();
    }
    // Calls the host's read callback directly instead of through the mixer, so that a test can
    // pick the tick of each block and make a gap at will. The buffers are interleaved stereo: 512
    // floats are a block of 256 frames. The output must be at least as large as the input.
    FMOD_RESULT Read(FMOD::DSP* dsp, uint64_t tick, std::vector<float>& in, std::vector<float>& out)
    {
        GetAudioSystemInformation().dspTick = tick;
        FMOD_DSP_STATE state{dsp, nullptr};
        return AudioPluginHostCallbacks::Read(&state, in.data(), out.data(), unsigned(in.size() / 2), 2, 2);
    }
};

TEST_F(PluginHostTest, SideChainBufferIsClearedAfterABlockAndBeforeOneAfterAGap)
{
    AudioEffectDefinition definition = MakeDefinition("Side", 1);
    definition.process = RecordSideChain;
    AudioPluginDefinition* plugin = AudioPluginDefinition::Create(definition, false);
    std::vector<float> sideChain(512, 0.0f);
    // The unit works on the caller's side-chain memory, not on a copy: the test refills this
    // vector between blocks and sees it cleared. It must therefore outlive the unit.
    FMOD::DSP* dsp = plugin->CreateInstance(manager->GetFMODSystem(), nullptr, sideChain.data(), nullptr);
    ASSERT_NE(dsp, nullptr);
    std::vector<float> in(512, 0.5f), out(512, 0.0f);
    ASSERT_EQ(Read(dsp, 1000, in, out), FMOD_OK); // the first block follows tick 0: a gap
    // Consecutive blocks: the effect sees what was written for the block, cleared afterwards.
    std::fill(sideChain.begin(), sideChain.end(), 0.75f);
    // 1000 plus the 256 frames of the previous block is 1256, so this block follows on without a
    // gap.
    ASSERT_EQ(Read(dsp, 1256, in, out), FMOD_OK);
    EXPECT_EQ(g_SeenSideChain, 0.75f);
    EXPECT_EQ(sideChain[0], 0.0f);
    EXPECT_EQ(sideChain[511], 0.0f);
    EXPECT_EQ(out[3], 0.5f);
    // After a gap the buffer is cleared before processing.
    std::fill(sideChain.begin(), sideChain.end(), 0.75f);
    // The block after 1256 would be due at 1512. At 5000 the 0.75 counts as left over from an
    // earlier time, and the effect must see 0 instead.
    ASSERT_EQ(Read(dsp, 5000, in, out), FMOD_OK);
    EXPECT_EQ(g_SeenSideChain, 0.0f);
    dsp->release();
    EXPECT_EQ(g_Releases, 1);
    plugin->Destroy();
    delete plugin;
}

TEST_F(PluginHostTest, WithoutAProcessCallbackReadSucceedsWithoutWriting)
{
    AudioPluginDefinition* plugin = AudioPluginDefinition::Create(MakeDefinition("Silent", 0), false);
    FMOD::DSP* dsp = plugin->CreateInstance(manager->GetFMODSystem(), nullptr, nullptr, nullptr);
    plugin->Destroy(); // the unit keeps the description alive
    delete plugin;
    ASSERT_NE(dsp, nullptr);
    // The 9s are a value the host would not produce, so finding all 64 unchanged shows that the
    // output was left alone, neither silenced nor filled from the input.
    std::vector<float> in(64, 0.5f), out(64, 9.0f);
    EXPECT_EQ(Read(dsp, 32, in, out), FMOD_OK);
    EXPECT_EQ(out, std::vector<float>(64, 9.0f));
    // FMOD may fill all 32 bytes of the name without a terminator; the 33rd byte, zeroed here,
    // ends the string.
    char name[33] = {};
    dsp->getInfo(name, nullptr, nullptr, nullptr, nullptr);
    EXPECT_STREQ(name, "Silent");
    dsp->release();
}

// The plug-in functions below read these lists at each call, so a test changes what a plug-in
// offers by assigning a new list, without registering it again.
std::vector<void*> g_FirstDefinitions;
std::vector<void*> g_SecondDefinitions;
int FirstPlugin(void*** out)
{
    *out = g_FirstDefinitions.data();
    return int(g_FirstDefinitions.size());
}
int SecondPlugin(void*** out)
{
    *out = g_SecondDefinitions.data();
    return int(g_SecondDefinitions.size());
}

TEST_F(PluginHostTest, RefreshKeepsOneDefinitionPerNameAndReleasesGoneOnes)
{
    AudioEffectDefinition echo = MakeDefinition("Echo", 0);
    // The same name with other flags, so that the flags reveal which of the two definitions was
    // kept.
    AudioEffectDefinition echoAgain = MakeDefinition("Echo", 2);
    AudioEffectDefinition pan = MakeDefinition("Pan", 2);
    g_FirstDefinitions = {&echo};
    g_SecondDefinitions = {&echoAgain, &pan};
    // Registration order decides which Echo is met first: Echo with flags 0, then Echo with flags
    // 2, which is skipped, then Pan.
    RegisterNativePlugin(NativePluginRecord{nullptr, &FirstPlugin});
    RegisterNativePlugin(NativePluginRecord{nullptr, &SecondPlugin});
    int count = 0;
    AudioPluginDefinition** list = RefreshAudioPluginDefinitions(&count);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(list[0]->GetDefinition().name, "Echo");
    EXPECT_EQ(list[0]->GetDefinition().flags, 0u); // the first met
    AudioPluginDefinition* panDefinition = list[1];
    ASSERT_NE(panDefinition->CreateInstance(manager->GetFMODSystem(), nullptr, nullptr, nullptr), nullptr);
    ASSERT_NE(panDefinition->CreateInstance(manager->GetFMODSystem(), nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(panDefinition->GetInstanceCount(), 2);
    // Emptying the second plug-in takes away Pan and the Echo that was never used. The first
    // plug-in's Echo stays, hence a count of 1, and the two Pan units account for the two
    // releases.
    g_SecondDefinitions = {};
    list = RefreshAudioPluginDefinitions(&count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(g_Releases, 2);
    g_FirstDefinitions = {};
    // With nothing left the result is null rather than an empty list, and the count is still
    // written.
    EXPECT_EQ(RefreshAudioPluginDefinitions(&count), nullptr);
    EXPECT_EQ(count, 0);
}

TEST_F(PluginHostTest, SpatializedSourceGetsAUnitAndNeutralPanning)
{
    AudioEffectDefinition spatializer = MakeDefinition("Space", 2);
    g_FirstDefinitions = {&spatializer};
    RegisterNativePlugin(NativePluginRecord{nullptr, &FirstPlugin});
    // The spatializer is looked up by name, so this has to equal the definition's name.
    manager->m_SpatializerPlugin = "Space";
    const SoundWriter::Signal tone = SoundWriter::Sine(440.0f, 0.5f, 4800, 48000);
    AudioClip* clip = MakeClip(WriteBankFile({{tone, SoundWriter::Payload::Float}}), 0, tone);
    AudioSource* source = MakeSource(clip);
    source->m_Spatialize = true;
    // Captures from before the first Play to the end of the test. As the list is empty after that
    // Play, whatever is in it later comes from the second attempt.
    LogCapture log;
    source->Play();
    Frame();
    EXPECT_TRUE(log.Messages().empty());
    ASSERT_NE(source->m_SpatializerDSP, nullptr);
    ASSERT_NE(source->m_SpatializerData, nullptr);
    FMOD::Channel* kit = source->m_Channel->GetFMODChannel();
    // None of the expected values is -1, so each getter has to have written its result.
    float level = -1, spread = -1, pan = -1;
    kit->get3DPanLevel(&level);
    kit->get3DSpread(&spread);
    kit->getPan(&pan);
    EXPECT_EQ(level, 0.0f);
    EXPECT_EQ(spread, 180.0f);
    EXPECT_EQ(pan, 0.0f);
    // Without a matching plug-in the source warns and plays unspatialized.
    source->Stop();
    // Makes the second Play set the source up anew, under the changed plug-in name.
    source->ReleaseResources();
    manager->m_SpatializerPlugin = "Other";
    source->Play();
    ASSERT_FALSE(log.Messages().empty());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the rest of the message is free to vary.
    for (const CapturedMessage& message : log.Messages())
        EXPECT_EQ(message.text.rfind("Failed to initialize spatializer.", 0), 0u);
    EXPECT_EQ(source->m_SpatializerDSP, nullptr);
    EXPECT_TRUE(source->IsPlaying());
}
} // namespace
