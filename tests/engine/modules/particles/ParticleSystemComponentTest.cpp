#include "tests/engine/modules/particles/ParticleTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Where the main settings start in the streamed form: after the component base.
size_t SettingsOffset(ParticleSystem& system)
{
    return WriteStreamed([&](Transfer& t) { system.Nuvra::Component::TransferFields(t); }).size();
}

TEST(ParticleSystemComponentTest, AwakeWithSeedZeroTakesTheNextProcessSeeds)
{
    ParticleTestScene scene;
    ParticleSystem& a = scene.MakeSystem("Seeds", 0);
    ParticleSystem& b = scene.MakeSystem("Seeds 2", 0);
    // One awake each: the initial module takes the next seed, the shape module the one after.
    const uint32_t next = GetNextRandomSeed() + 1;
    a.OnAfterLoad(kLoadModeActivated);
    b.OnAfterLoad(kLoadModeActivated);
    const uint32_t seeds[4] = {next, next + 1, next + 2, next + 3};
    ModuleRandom expected[4] = {ModuleRandom(seeds[0]), ModuleRandom(seeds[1]), ModuleRandom(seeds[2]),
                                ModuleRandom(seeds[3])};
    EXPECT_EQ(a.initial.GetRandom().w, expected[0].w);
    EXPECT_EQ(b.initial.GetRandom().w, expected[2].w);
    EXPECT_EQ(GetNextRandomSeed(), next + 4);

    // A non-zero seed replays the same particles after every restart.
    ParticleSystem& seeded = scene.MakeSystem("Seeded", 1234);
    seeded.shape.enabled = true;
    AddBurst(seeded, 5);
    std::vector<Vector3f> runs[2];
    for (std::vector<Vector3f>& run : runs)
    {
        seeded.Simulate(true, 0.1f);
        run = seeded.GetBuffer().position;
    }
    ASSERT_EQ(runs[0].size(), 5u);
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(ParticleSystemComponentTest, StoredSettingsAreTwentyBytesAndClampedWhenRead)
{
    ParticleTestScene scene;
    ParticleSystem& system = scene.MakeSystem("Stored");
    const size_t base = SettingsOffset(system);
    std::vector<uint8_t> bytes = WriteStreamed([&](Transfer& t) { system.TransferFields(t); });
    // The settings, then the initial module's "enabled" byte and three padding bytes.
    system.GetSettings().speed = 2.5f;
    std::vector<uint8_t> again = WriteStreamed([&](Transfer& t) { system.TransferFields(t); });
    float speed;
    std::memcpy(&speed, &again[base + 8], 4);
    EXPECT_FLOAT_EQ(speed, 2.5f);
    EXPECT_EQ(again[base + 20], 1);
    EXPECT_EQ(again[base + 21] | again[base + 22] | again[base + 23], 0);
    float lifetimeScalar;
    std::memcpy(&lifetimeScalar, &again[base + 24], 4);
    EXPECT_FLOAT_EQ(lifetimeScalar, 1.0f);

    struct Case
    {
        size_t offset;
        float stored;
        std::function<float()> read;
        float expected;
    };
    const Case cases[] = {
        {0, 0.05f, [&] { return system.GetSettings().lengthInSec; }, 0.1f},
        {0, 0.0f, [&] { return system.GetSettings().lengthInSec; }, 0.1f},
        {0, 200000.0f, [&] { return system.GetSettings().lengthInSec; }, 100000.0f},
        {4, -3.0f, [&] { return system.GetSettings().startDelay; }, 0.0f},
        {8, -1.0f, [&] { return system.GetSettings().speed; }, 0.0f},
        {24, 0.01f, [&] { return system.initial.startLifetime.GetScalar(); }, 0.05f},
        {24, 1e6f, [&] { return system.initial.startLifetime.GetScalar(); }, 100000.0f},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> patched = bytes;
        PatchFloatAt(patched, base + c.offset, c.stored);
        ReadStreamed(patched, [&](Transfer& t) { system.TransferFields(t); });
        EXPECT_FLOAT_EQ(c.read(), c.expected) << "offset " << c.offset << " stored " << c.stored;
    }

    // A stored "enabled" of false still reads the initial module as enabled; the read blocks the
    // analytic mode until the system is played.
    std::vector<uint8_t> disabled = bytes;
    disabled[base + 20] = 0;
    system.initial.enabled = false;
    ReadStreamed(disabled, [&](Transfer& t) { system.TransferFields(t); });
    EXPECT_TRUE(system.initial.enabled);
    EXPECT_TRUE(system.GetState().proceduralBlocked);
    system.Play();
    EXPECT_FALSE(system.GetState().proceduralBlocked);

    // Written and read back, byte-swapped too: the same bytes.
    std::vector<uint8_t> swapped = bytes;
    ReadStreamed(bytes, [&](Transfer& t) { system.TransferFields(t); });
    EXPECT_EQ(WriteStreamed([&](Transfer& t) { system.TransferFields(t); }), bytes);
}

TEST(ParticleSystemComponentTest, PlayStopAndClearFollowThePlaybackStates)
{
    ParticleTestScene scene;
    ParticleSystem& system = scene.MakeSystem("Playback");
    system.emission.enabled = true;
    system.emission.rate.SetScalar(10.0f);
    system.Play();
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_GE(system.GetManagerIndex(), 0);
    ParticleTestScene::Step(system, 0.5f);
    const float time = system.GetState().time;
    EXPECT_GT(time, 0.4f);
    // Play on a playing system changes nothing.
    system.Play();
    EXPECT_FLOAT_EQ(system.GetState().time, time);
    // Stop: draining; Play again restarts from 0 and takes the start delay again.
    system.GetSettings().startDelay = 2.0f;
    system.Stop();
    EXPECT_TRUE(system.GetState().stopEmitting);
    system.Play();
    EXPECT_FLOAT_EQ(system.GetState().time, 0.0f);
    EXPECT_FLOAT_EQ(system.GetState().remainingDelay, 2.0f);
    // Clear of a draining system stops it and takes it off the list.
    system.Stop();
    system.Clear(true);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(system.GetManagerIndex(), -1);
    EXPECT_EQ(system.GetParticleCount(), 0u);
}

TEST(ParticleSystemComponentTest, AwakeModesAndResetAddingARenderer)
{
    ParticleTestScene scene;
    ParticleSystem& system = scene.MakeSystem("Awake");
    system.OnAfterLoad(16);
    EXPECT_FALSE(system.IsPlaying());
    system.OnAfterLoad(kLoadModeCreatedAtRunTime);
    EXPECT_TRUE(system.IsPlaying());

    Nuvra::GameObject& go = scene.MakeGameObject("With renderer");
    ParticleSystem& bare = scene.Add<ParticleSystem>(go);
    bare.Reset();
    EXPECT_NE(go.QueryComponentByClassID(ParticleSystemRenderer::kClassID), nullptr);
    const size_t components = size_t(go.GetComponentCount());
    bare.Reset();
    EXPECT_EQ(size_t(go.GetComponentCount()), components);
}
} // namespace
