// The filter components on the WAV output and at their units: a low-pass's response, an echo's
// repeats, distortion's clipping, bypass and re-enable keeping the chain, the reverb presets and
// the settings' ranges.
#include "tests/engine/modules/audio/AudioTestSupport.h"

#include "engine/modules/audio/AudioFilter.h"
#include "engine/modules/audio/ReverbPresets.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "platform/kits/audio/AudioKit.h"
#include "platform/kits/audio/AudioKitHost.h"

#include <cmath>

namespace
{
// Peak amplitude of channel 0 over [first, first + count), from the RMS of a steady sine.
float SineAmplitude(const SoundWriter::Signal& out, size_t first, size_t count)
{
    double sum = 0.0;
    for (size_t i = first; i < first + count; ++i)
    {
        const double v = out.samples[i * size_t(out.channels)];
        sum += v * v;
    }
    // The mean square of a sine is half its squared amplitude, hence the factor 2: an amplitude of
    // 0.5 has a mean square of 0.125, and sqrt(0.25) gives 0.5 back. The window has to span whole
    // periods, or very many, for this to hold.
    return float(std::sqrt(2.0 * sum / double(count)));
}

float Parameter(FMOD::DSP* dsp, int index)
{
    float value = -1.0f;
    EXPECT_EQ(dsp->getParameter(index, &value, nullptr, 0), FMOD_OK);
    return value;
}

// The curve level whose cutoff is `hz`.
float LevelForCutoff(float hz)
{
    // Inverts a straight line on which level 0 is 22000 Hz and level 1 is 10 Hz. For 1000 Hz the
    // level is 21000 / 21990, about 0.955.
    return (22000.0f - hz) / 21990.0f;
}

class FilterTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        StartAudio();
        ASSERT_NE(manager->GetFMODSystem(), nullptr);
    }

    // A game object with a source playing `signal` and the given filter components after it.
    AudioSource* MakeFilteredSource(const SoundWriter::Signal& signal, std::vector<const char*> filters)
    {
        // A float payload spares the samples the rounding of an integer format, so outputs can be
        // compared closely.
        AudioClip* clip = MakeClip(WriteBankFile({{signal, SoundWriter::Payload::Float}}), 0, signal);
        std::vector<const char*> names = {"Transform", "AudioSource"};
        // The order of `filters` becomes the order of the components, and with it the order in
        // which their units process the sound.
        names.insert(names.end(), filters.begin(), filters.end());
        names.push_back(nullptr);
        Nuvra::GameObject* go = CreateGameObject("filtered", names.data());
        objects.push_back(go);
        AudioSource* source = go->QueryComponentExact<AudioSource>();
        source->SetAudioClip(clip);
        return source;
    }

    // The caller gives the whole list, "Transform" and the closing nullptr included;
    // MakeFilteredSource adds both itself.
    Nuvra::GameObject* MakeWith(std::vector<const char*> names)
    {
        Nuvra::GameObject* go = CreateGameObject("filtered", names.data());
        objects.push_back(go);
        return go;
    }

    // Returns the whole WAV since the audio was started, not just the frames advanced here. A test
    // that plays twice has to skip the earlier part itself.
    SoundWriter::Signal PlayAndRead(AudioSource* source, uint64_t frames)
    {
        source->Play();
        // The update comes before the advance, so the sound begins with the next frame written.
        Frame();
        Advance(frames);
        return ReadOutput();
    }
};

TEST_F(FilterTest, LowPassAtOneKilohertzDampsFiveKilohertzAndPassesOneHundredHertz)
{
    // Second-order low-pass, Q 1, 1 kHz: about -27 dB at 5 kHz (the analogue prototype's
    // 1/sqrt((1-r^2)^2 + (r/Q)^2) with r = 5 is 0.041), unity at 100 Hz.
    struct Case
    {
        float hz;
        float low, high;
    } cases[] = {{5000.0f, 0.025f, 0.055f}, {100.0f, 0.98f, 1.02f}};
    // Both cases write to one WAV, so this marks the frame where the current case begins.
    size_t start = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.hz);
        AudioSource* source = MakeFilteredSource(SoundWriter::Sine(c.hz, 0.5f, 48000, 48000), {"AudioLowPassFilter"});
        auto* lowpass = source->GetGameObject().QueryComponentExact<AudioLowPassFilter>();
        lowpass->GetCustomCurve().GetKeys()[0].value = LevelForCutoff(1000.0f);
        // The key was changed in place, behind the curve's back, so values cached from the old key
        // have to be dropped.
        lowpass->GetCustomCurve().InvalidateCache();
        const SoundWriter::Signal out = PlayAndRead(source, 24576);
        EXPECT_NEAR(Parameter(lowpass->GetDSP(), 0), 1000.0f, 0.1f);
        // Skips the first 0.1 s, in which the filter settles. The 19200 frames measured are 0.4 s,
        // or 40 whole periods at 100 Hz and 2000 at 5 kHz. Dividing by the input's 0.5 gives the
        // gain.
        const float gain = SineAmplitude(out, start + 4800, 19200) / 0.5f;
        EXPECT_GT(gain, c.low);
        EXPECT_LT(gain, c.high);
        // The tone is 48000 frames long and about half has been played; left running, it would mix
        // into the next case.
        source->Stop();
        start = out.Frames();
    }
}

// Each channel of an interleaved block is filtered on its own, its state carried from block to
// block: a stereo run in two blocks gives, sample for sample, what one mono run of each channel
// gives.
TEST_F(FilterTest, LowPassFiltersEachChannelOfABlockOnItsOwnAcrossBlocks)
{
    FMOD::System* system = manager->GetFMODSystem();
    constexpr unsigned kFrames = 300;
    std::vector<float> stereo(kFrames * 2), mono[2] = {std::vector<float>(kFrames), std::vector<float>(kFrames)};
    for (unsigned i = 0; i < kFrames; ++i)
        for (int c = 0; c < 2; ++c)
        {
            // The channels differ in pitch and level, so a sample or a filter state that crossed
            // over would change the result.
            const float v = std::sin(float(i) * (c == 0 ? 0.7f : 0.05f)) * (c == 0 ? 0.9f : 0.4f);
            stereo[i * 2 + c] = v;
            mono[c][i] = v;
        }
    // Makes low-pass units with equal settings and no history, so their outputs can be compared
    // exactly.
    const auto makeUnit = [&] {
        FMOD::DSP* dsp = nullptr;
        EXPECT_EQ(system->createDSPByType(FMOD_DSP_TYPE_LOWPASS, &dsp), FMOD_OK);
        EXPECT_EQ(dsp->setParameter(0, 1500.0f), FMOD_OK);
        return dsp;
    };
    FMOD::DSP* both = makeUnit();
    std::vector<float> out(stereo.size());
    // Splits the run into blocks of 128 and 172 frames, with the second starting from the state
    // the first left.
    constexpr unsigned kFirst = 128;
    ASSERT_TRUE(AudioKitHost::ProcessDSPBlock(both, stereo.data(), out.data(), kFirst, 2));
    // The offset is doubled because the buffers hold two samples a frame.
    ASSERT_TRUE(AudioKitHost::ProcessDSPBlock(both, stereo.data() + kFirst * 2, out.data() + kFirst * 2,
                                              kFrames - kFirst, 2));
    // Index 300 is channel 0 of frame 150, inside the second block. Without this check, a unit
    // that copied its input would pass the comparison below.
    EXPECT_NE(out[kFrames], stereo[kFrames]); // the unit filtered
    for (int c = 0; c < 2; ++c)
    {
        SCOPED_TRACE(c);
        // A new unit for each channel, as one that had already run would start from the other
        // channel's state.
        FMOD::DSP* single = makeUnit();
        std::vector<float> alone(kFrames);
        ASSERT_TRUE(AudioKitHost::ProcessDSPBlock(single, mono[c].data(), alone.data(), kFrames, 1));
        for (unsigned i = 0; i < kFrames; ++i)
            ASSERT_EQ(out[i * 2 + c], alone[i]) << "frame " << i;
        // These units were created directly on the system and are not on the fixture's list, so
        // the test releases them itself.
        single->release();
    }
    both->release();
}

TEST_F(FilterTest, EchoRepeatsAfterItsDelayWithItsDecay)
{
    SoundWriter::Signal click = SoundWriter::Clicks(0.8f, 100000, 60000, 48000);
    AudioSource* source = MakeFilteredSource(click, {"AudioEchoFilter"});
    const SoundWriter::Signal out = PlayAndRead(source, 73728);
    // 500 ms at 48 kHz: the first repeat at frame 24000 at full wet level, the second halved.
    ExpectChannel(out, 0, 0, {0.8f, 0.0f});
    // The silent frame on either side pins the repeat to one exact frame.
    ExpectChannel(out, 0, 23999, {0.0f, 0.8f, 0.0f});
    ExpectChannel(out, 1, 24000, {0.8f});
    // Another 24000 frames on, the level is 0.8 * 0.5 = 0.4.
    ExpectChannel(out, 0, 47999, {0.0f, 0.4f, 0.0f});
}

TEST_F(FilterTest, DistortionClipsALoudSine)
{
    AudioSource* source = MakeFilteredSource(SoundWriter::Sine(440.0f, 0.9f, 24000, 48000), {"AudioDistortionFilter"});
    auto* distortion = source->GetGameObject().QueryComponentExact<AudioDistortionFilter>();
    distortion->m_DistortionLevel = 0.9f;
    distortion->Update();
    const SoundWriter::Signal out = PlayAndRead(source, 24576);
    size_t flat = 0;
    float peak = 0.0f;
    for (size_t i = 0; i < 24000; ++i)
    {
        // Sample 2 * i is the left channel of frame i. The loop stops at the tone's 24000 frames
        // and leaves out the silence after them.
        const float v = std::fabs(out.samples[2 * i]);
        peak = std::max(peak, v);
        // Adds 1 for a frame above 0.95, a level the tone reaches only through the distortion.
        flat += v > 0.95f;
    }
    EXPECT_LE(peak, 1.0f);
    // A clean 0.9 sine never exceeds 0.9; clipped, most of it sits near full scale.
    EXPECT_GT(flat, 24000u / 2);
}

TEST_F(FilterTest, BypassAndReEnableKeepTheUnitAndItsPlaceAndPushTheSettingsAgain)
{
    AudioSource* source =
        MakeFilteredSource(SoundWriter::Sine(440.0f, 0.5f, 4800, 48000), {"AudioLowPassFilter", "AudioEchoFilter"});
    auto* lowpass = source->GetGameObject().QueryComponentExact<AudioLowPassFilter>();
    auto* echo = source->GetGameObject().QueryComponentExact<AudioEchoFilter>();
    source->Play();
    // Fetched after Play, when the wet group and the filters' units are in use.
    FMOD::ChannelGroup* wet = source->GetWetGroup();
    ASSERT_NE(wet, nullptr);
    // Lists the units from the group's head, index 0, to the farthest one.
    auto order = [&] {
        int count = 0;
        wet->getNumDSPs(&count);
        std::vector<FMOD::DSP*> units(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            wet->getDSP(i, &units[size_t(i)]);
        return units;
    };
    // The first component's unit processes first: farthest from the group's head.
    const std::vector<FMOD::DSP*> before = order();
    ASSERT_EQ(before, (std::vector<FMOD::DSP*>{echo->GetDSP(), lowpass->GetDSP()}));

    bool bypass = false;
    lowpass->SetEnabled(false);
    lowpass->GetDSP()->getBypass(&bypass);
    EXPECT_TRUE(bypass);
    lowpass->m_LowpassResonanceQ = 4.0f;
    // The new value stays in the component while the filter is off; the unit still has 1.
    EXPECT_FLOAT_EQ(Parameter(lowpass->GetDSP(), 1), 1.0f);
    // Enabling ends the bypass and sends the stored 4 to the unit.
    lowpass->SetEnabled(true);
    lowpass->GetDSP()->getBypass(&bypass);
    EXPECT_FALSE(bypass);
    EXPECT_FLOAT_EQ(Parameter(lowpass->GetDSP(), 1), 4.0f);
    // Playing again while the units are in place must not insert them twice or swap them.
    source->Play();
    EXPECT_EQ(order(), before);
    // Stopping takes the units out of the wet group; the next play puts them back in order.
    source->Stop();
    EXPECT_TRUE(order().empty());
    source->Play();
    EXPECT_EQ(order(), before);
}

TEST_F(FilterTest, AFilterDisabledBeforeItsUnitExistsGetsABypassedUnitOnlyWhenAsked)
{
    // A bare component without a game object, so no source or listener is there to ask for its
    // unit.
    auto* echo = static_cast<AudioEchoFilter*>(
        Nuvra::Object::Produce(AudioEchoFilter::kClassID, 0, kMemAudio, kCreateObjectDefault));
    objects.push_back(echo);
    echo->SetEnabled(false);
    // Switching the filter off does not create a unit just to bypass it.
    EXPECT_EQ(echo->GetDSP(), nullptr);
    FMOD::DSP* dsp = echo->GetOrCreateDSP();
    ASSERT_NE(dsp, nullptr);
    bool bypass = false;
    dsp->getBypass(&bypass);
    EXPECT_TRUE(bypass);
    // A second request gives the same unit, not another one.
    EXPECT_EQ(echo->GetOrCreateDSP(), dsp);
}

TEST_F(FilterTest, ReverbFilterSendsThePresetRowOrItsOwnValues)
{
    Nuvra::GameObject* go = MakeWith({"Transform", "AudioListener", "AudioReverbFilter", nullptr});
    auto* reverb = go->QueryComponentExact<AudioReverbFilter>();
    FMOD::DSP* dsp = reverb->GetOrCreateDSP();
    ASSERT_NE(dsp, nullptr);
    const ReverbProperties& row5 = *GetReverbPreset(5);
    struct Case
    {
        int preset;
        float room, decay, reverbLevel, diffusion;
    } cases[] = {
        {27, -300.0f, 2.0f, 100.0f, 50.0f},
        {-4, -300.0f, 2.0f, 100.0f, 50.0f},
        {5, float(row5.Room), row5.DecayTime, float(row5.Reverb), row5.Diffusion},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.preset);
        // The same own values are set in every case. They differ from row 5, -300 against -1000
        // for the room and 2 against 0.5 for the decay, so a mix-up shows.
        reverb->m_ReverbPreset = c.preset;
        reverb->m_Room = -300.0f;
        reverb->m_DecayTime = 2.0f;
        reverb->m_ReverbLevel = 100.0f;
        reverb->m_Diffusion = 50.0f;
        reverb->m_DryLevel = -20.0f;
        reverb->m_ReflectionsDelay = 0.1f;
        // The fields were written directly; Update is what sends them to the unit.
        reverb->Update();
        EXPECT_FLOAT_EQ(Parameter(dsp, 1), c.room);
        EXPECT_FLOAT_EQ(Parameter(dsp, 3), c.decay);
        EXPECT_FLOAT_EQ(Parameter(dsp, 7), c.reverbLevel);
        EXPECT_FLOAT_EQ(Parameter(dsp, 9), c.diffusion);
        // Dry level and reflections delay are always the filter's own.
        EXPECT_FLOAT_EQ(Parameter(dsp, 0), -20.0f);
        EXPECT_FLOAT_EQ(Parameter(dsp, 6), 0.1f);
    }
    // The expected values of the last case were read from the table itself, so some of that row's
    // numbers are checked here against constants.
    EXPECT_EQ(row5.Room, -1000);
    EXPECT_EQ(row5.RoomHF, -6000);
    EXPECT_FLOAT_EQ(row5.DecayTime, 0.5f);
    EXPECT_EQ(GetReverbPreset(27), nullptr);
}

TEST_F(FilterTest, SettingsAreClampedToTheirRanges)
{
    Nuvra::GameObject* go = MakeWith({"Transform", "AudioSource", "AudioEchoFilter", nullptr});
    auto* echo = go->QueryComponentExact<AudioEchoFilter>();
    // Pairs of a stored delay and the delay after clamping to 10 to 5000. 2147483648 is one past
    // the largest signed 32-bit number and ends at the lower limit, as a negative value would.
    const uint32_t cases[][2] = {{7, 10}, {6000, 5000}, {2147483648u, 10}, {700, 700}};
    for (const auto& c : cases)
    {
        echo->m_Delay = c[0];
        echo->CheckConsistency();
        EXPECT_EQ(echo->m_Delay, c[1]) << c[0];
    }
    auto* lowpass = static_cast<AudioLowPassFilter*>(
        Nuvra::Object::Produce(AudioLowPassFilter::kClassID, 0, kMemAudio, kCreateObjectDefault));
    objects.push_back(lowpass);
    // Gives the filter its default settings, among them the one-key curve checked below.
    lowpass->Reset();
    lowpass->m_LowpassResonanceQ = 30.0f;
    lowpass->CheckConsistency();
    EXPECT_FLOAT_EQ(lowpass->m_LowpassResonanceQ, 10.0f);
    ASSERT_EQ(lowpass->GetCustomCurve().GetKeyCount(), 1);
    // The default curve's one key holds at every distance: a cutoff of about 5 kHz.
    EXPECT_NEAR(lowpass->CutoffAtDistance(0.0f, 500.0f), 5007.7f, 0.1f);
    EXPECT_NEAR(lowpass->CutoffAtDistance(400.0f, 500.0f), 5007.7f, 0.1f);
    auto* reverb = static_cast<AudioReverbFilter*>(
        Nuvra::Object::Produce(AudioReverbFilter::kClassID, 0, kMemAudio, kCreateObjectDefault));
    objects.push_back(reverb);
    reverb->CheckConsistency();
    EXPECT_FLOAT_EQ(reverb->m_RoomRolloff, 0.0f);
}

TEST_F(FilterTest, KitRefusesAnUnknownUnitType)
{
    // Starts as a non-null dummy that is not dereferenced, so the check below shows that a failed
    // call sets the pointer to null.
    FMOD::DSP* dsp = reinterpret_cast<FMOD::DSP*>(1);
    EXPECT_EQ(manager->GetFMODSystem()->createDSPByType(FMOD_DSP_TYPE(99), &dsp), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(dsp, nullptr);
}

TEST_F(FilterTest, KitChainsConnectUnitsToTheirNeighboursAndTheGroup)
{
    FMOD::System* system = manager->GetFMODSystem();
    FMOD::ChannelGroup* group = nullptr;
    ASSERT_EQ(system->createChannelGroup("chain", &group), FMOD_OK);
    FMOD::DSP* head = nullptr;
    FMOD::DSP* tail = nullptr;
    ASSERT_EQ(system->createDSPByType(FMOD_DSP_TYPE_LOWPASS, &tail), FMOD_OK);
    ASSERT_EQ(system->createDSPByType(FMOD_DSP_TYPE_ECHO, &head), FMOD_OK);
    FMOD::DSP* input = nullptr;
    EXPECT_EQ(tail->getInput(0, &input, nullptr), FMOD_ERR_INVALID_PARAM); // in no chain
    ASSERT_EQ(group->addDSP(tail, 0), FMOD_OK);
    // Both units are added at index 0, the head, so the one added last pushes the other down: tail
    // goes in first and ends up below head.
    ASSERT_EQ(group->addDSP(head, 0), FMOD_OK);

    // head <- tail <- the group's mix; head -> the group's output.
    FMOD::DSPConnection* connection = nullptr;
    ASSERT_EQ(head->getInput(0, &input, &connection), FMOD_OK);
    EXPECT_EQ(input, tail);
    FMOD::DSP* mix = nullptr;
    ASSERT_EQ(tail->getInput(0, &mix, nullptr), FMOD_OK);
    // The mix unit was not made by this test, so it is recognised by the name it reports.
    char name[32] = {};
    ASSERT_EQ(mix->getInfo(name, nullptr, nullptr, nullptr, nullptr), FMOD_OK);
    EXPECT_STREQ(name, "ChannelGroup mix");
    FMOD::DSP* output = nullptr;
    ASSERT_EQ(tail->getOutput(0, &output, &connection), FMOD_OK);
    EXPECT_EQ(output, head);
    FMOD::DSP* end = nullptr;
    ASSERT_EQ(head->getOutput(0, &end, nullptr), FMOD_OK);
    EXPECT_EQ(mix->release(), FMOD_ERR_INVALID_PARAM); // the group's own

    // A further input comes from further down the chain only.
    FMOD::DSPConnection* around = nullptr;
    // Head already takes its input from tail, so feeding head into tail would close a loop.
    EXPECT_EQ(tail->addInput(head, &around), FMOD_ERR_UNSUPPORTED);
    // Gives tail a second way to the group's output that goes around head. The output then has two
    // inputs, head's and this one.
    ASSERT_EQ(end->addInput(tail, &around), FMOD_OK);
    int inputs = 0;
    ASSERT_EQ(end->getNumInputs(&inputs), FMOD_OK);
    EXPECT_EQ(inputs, 2);
    // The mix level belongs to the connection, so this sets the path around head and leaves the
    // one through it alone.
    ASSERT_EQ(around->setMix(0.25f), FMOD_OK);
    float level = 0.0f;
    ASSERT_EQ(around->getMix(&level), FMOD_OK);
    EXPECT_FLOAT_EQ(level, 0.25f);
    ASSERT_EQ(around->getOutput(&output), FMOD_OK);
    EXPECT_EQ(output, end);

    // Leaving the chain drops the connections taken from the unit.
    ASSERT_EQ(tail->remove(), FMOD_OK);
    ASSERT_EQ(end->getNumInputs(&inputs), FMOD_OK);
    EXPECT_EQ(inputs, 1);
    ASSERT_EQ(head->getInput(0, &input, nullptr), FMOD_OK);
    EXPECT_EQ(input, mix);
    // Head is still in the chain when it is released, and tail has already left it; both calls
    // succeed.
    EXPECT_EQ(head->release(), FMOD_OK);
    EXPECT_EQ(tail->release(), FMOD_OK);
    EXPECT_EQ(group->release(), FMOD_OK);
}
} // namespace
