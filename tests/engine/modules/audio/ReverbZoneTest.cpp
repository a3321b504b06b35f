// Reverb zones: the preset applied to the fields on load, the ranges, the user record, the
// reverb kept across disable and enable, and on the WAV output a reverb tail while the listener
// is inside a zone and none outside.
#include "tests/engine/modules/audio/AudioTestSupport.h"

#include "engine/modules/audio/AudioReverbZone.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "platform/kits/audio/AudioKit.h"

#include <cmath>

namespace
{
class ReverbZoneTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        StartAudio();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the FMOD
        // system without checking it again.
        ASSERT_NE(manager->GetFMODSystem(), nullptr);
    }

    AudioReverbZone* MakeZone(float x)
    {
        Nuvra::GameObject* go = MakeObject("zone", "AudioReverbZone");
        go->GetTransform().SetPosition(Vector3f(x, 0.0f, 0.0f));
        return go->QueryComponentExact<AudioReverbZone>();
    }

    // The energy of channel 0 after the click has passed.
    double TailEnergy(float zoneX)
    {
        AudioReverbZone* zone = MakeZone(zoneX);
        // Setting the field alone changes nothing else; OnAfterLoad is what copies the preset's
        // values into the zone.
        zone->m_ReverbPreset = 10;
        zone->OnAfterLoad(0);
        MakeListener();
        // The spacing of 100000 is longer than the 24000 frames of the clip, which leaves a single
        // click at the very start and silence after it.
        SoundWriter::Signal click = SoundWriter::Clicks(0.8f, 100000, 24000, 48000);
        AudioSource* source = MakeSource(MakeClip(WriteBankFile({{click, SoundWriter::Payload::Float}}), 0, click));
        source->Play();
        Frame();
        Advance(24576);
        const SoundWriter::Signal out = ReadOutput();
        // The dry click must come through at its own level whether or not the zone is heard.
        EXPECT_NEAR(out.samples[0], 0.8f, 1e-5f);
        double energy = 0.0;
        // The output is interleaved stereo, so 2 * i picks the left side. Starting at frame 100
        // leaves the click out of the sum.
        for (size_t i = 100; i < out.Frames(); ++i)
            energy += double(out.samples[2 * i]) * out.samples[2 * i];
        return energy;
    }
};

TEST_F(ReverbZoneTest, AListenerInsideAZoneHearsItsReverb)
{
    EXPECT_GT(TailEnergy(0.0f), 1e-4);
}

TEST_F(ReverbZoneTest, AListenerOutsideEveryZoneHearsTheDrySignalOnly)
{
    // Exact zero is a fair demand: the clip is silent after its click, so any other sample would
    // have to come from the reverb.
    EXPECT_EQ(TailEnergy(100.0f), 0.0);
}

TEST_F(ReverbZoneTest, LoadingAppliesThePresetAndTheRolloffFactorBecomesZero)
{
    AudioReverbZone* zone = MakeZone(0.0f);
    struct Case
    {
        int preset;
        int room;
    } cases[] = {{1, -1000}, {27, -500}, {-3, -500}};
    // Preset 1 replaces the room value of -500 by its own -1000, while 27 and -3 leave the zone's
    // value alone. The fields are set again on each pass because loading overwrites them.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.preset);
        zone->m_ReverbPreset = c.preset;
        zone->m_Room = -500;
        zone->m_RoomRolloffFactor = 5.0f;
        zone->OnAfterLoad(0);
        EXPECT_EQ(zone->m_Room, c.room);
        EXPECT_FLOAT_EQ(zone->m_RoomRolloffFactor, 0.0f);
    }
    // What the kit got for the user preset: the fixed fields and the zone's own values.
    FMOD_REVERB_PROPERTIES kit{};
    // The zone still has the last case's preset, -3, and its own room value, which is why -500 is
    // expected from the kit.
    ASSERT_NE(zone->GetReverb(), nullptr);
    zone->GetReverb()->getProperties(&kit);
    EXPECT_EQ(kit.Environment, -1);
    EXPECT_FLOAT_EQ(kit.EnvDiffusion, 1.0f);
    EXPECT_FLOAT_EQ(kit.DecayLFRatio, 1.0f);
    EXPECT_FLOAT_EQ(kit.ModulationTime, 0.25f);
    EXPECT_FLOAT_EQ(kit.ModulationDepth, 0.0f);
    EXPECT_EQ(kit.Flags, 0x33Fu);
    EXPECT_EQ(kit.Room, -500);
}

TEST_F(ReverbZoneTest, DistancesAreConsistent)
{
    AudioReverbZone* zone = MakeZone(0.0f);
    zone->m_MinDistance = 20.0f;
    zone->m_MaxDistance = 15.0f;
    // A maximum below the minimum is raised to it, 15 to 20; the minimum is not lowered. A
    // negative minimum becomes 0.
    zone->CheckConsistency();
    EXPECT_FLOAT_EQ(zone->m_MinDistance, 20.0f);
    EXPECT_FLOAT_EQ(zone->m_MaxDistance, 20.0f);
    zone->m_MinDistance = -4.0f;
    zone->CheckConsistency();
    EXPECT_FLOAT_EQ(zone->m_MinDistance, 0.0f);
}

TEST_F(ReverbZoneTest, DisablingAndEnablingReusesTheReverbAndTheListFollows)
{
    AudioReverbZone* zone = MakeZone(0.0f);
    FMOD::Reverb* reverb = zone->GetReverb();
    ASSERT_NE(reverb, nullptr);
    EXPECT_EQ(manager->GetReverbZones().size(), 1u);
    zone->SetEnabled(false);
    // Starts as the opposite of what is expected, so the getter must have written it; the second
    // query likewise starts from false.
    bool active = true;
    reverb->getActive(&active);
    EXPECT_FALSE(active);
    EXPECT_TRUE(manager->GetReverbZones().empty());
    zone->SetEnabled(true);
    // Disabling only made the reverb inactive, so enabling has to find the same object and not
    // create a second one.
    EXPECT_EQ(zone->GetReverb(), reverb);
    reverb->getActive(&active);
    EXPECT_TRUE(active);
    EXPECT_EQ(manager->GetReverbZones().size(), 1u);
}
} // namespace
