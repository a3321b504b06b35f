// The state packer's bool and float values with and without history, and the state
// synchronisation of an Animation component from a sender to a receiver through the provider.
#include "engine/core/Interfaces/IAnimationStateNetworkProvider.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/modules/animation/Animation.h"
#include "engine/modules/network/NetworkViewAnimationStates.h"
#include "engine/modules/network/StatePacker.h"
#include "platform/kits/network/NetworkBitStream.h"
#include "tests/engine/modules/animation/clips/AnimationTestSupport.h"
#include "tools/animation/LegacyAnimationFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Checks that writer and reader agree on both the values and the stored state, since the state of
// one packet is the history against which the next is compared. The first two tests use single
// values; the last sends the states of one Animation to a second one built in the same way. In
// each case a packer writes to a stream, the helper here turns its bytes into a fresh stream, and
// a second packer reads the same sequence of values. The calls on both sides must match in order
// and type, as the stream carries no tags.
NetworkBitStream ReadBack(const NetworkBitStream& written)
{
    return NetworkBitStream(written.GetBytes().data(), written.GetBytes().size());
}
} // namespace

TEST(StatePackerTest, WithoutHistoryEveryValueIsWrittenAndAShortStreamKeepsTheRest)
{
    NetworkBitStream stream;
    StatePacker writer(stream, false);
    bool flag = true;
    float value = 1.5f;
    writer.Serialize(flag);
    writer.Serialize(value, 0.01f);
    EXPECT_TRUE(writer.Changed());
    EXPECT_EQ(stream.GetBitsUsed(), 33u);
    // The float follows the bit, big-endian: 1.5f is 0x3FC00000.
    EXPECT_EQ(stream.GetBytes()[0], 0x80 | (0x3F >> 1));

    NetworkBitStream in = ReadBack(stream);
    StatePacker reader(in, true);
    bool readFlag = false;
    float readValue = 0.0f, missing = 7.0f;
    reader.Serialize(readFlag);
    reader.Serialize(readValue, 0.01f);
    EXPECT_TRUE(reader.Ok());
    // The 33 bits arrive as 5 bytes, so 7 padding bits are still unread, too few for another
    // float.
    reader.Serialize(missing, 0.01f);
    EXPECT_FALSE(reader.Ok());
    EXPECT_TRUE(readFlag);
    EXPECT_FLOAT_EQ(readValue, 1.5f);
    EXPECT_FLOAT_EQ(missing, 7.0f) << "left as it was";
}

TEST(StatePackerTest, WithHistoryUnchangedValuesTakeOneBitAndKeepTheSentValue)
{
    struct Case
    {
        float previous, next;
        bool sent;
    };
    // Epsilon 0.01; a NaN difference counts as changed.
    const Case cases[] = {{1.0f, 1.005f, false}, {1.0f, 1.02f, true}, {0.0f, 0.0f, false},
                          {1.0f, std::numeric_limits<float>::quiet_NaN(), true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.next);
        // A previous state is the raw native bytes of the values, 4 for one float.
        std::vector<uint8_t> previous(4);
        std::memcpy(previous.data(), &c.previous, 4);
        NetworkBitStream stream;
        std::vector<uint8_t> state;
        StatePacker writer(stream, &state, previous.data(), int32_t(previous.size()), false);
        float value = c.next;
        writer.Serialize(value, 0.01f);
        EXPECT_EQ(writer.Changed(), c.sent);
        EXPECT_EQ(stream.GetBitsUsed(), c.sent ? 33u : 1u);
        float stored = 0.0f;
        ASSERT_EQ(state.size(), 4u);
        std::memcpy(&stored, state.data(), 4);
        if (!c.sent) {
            // Drift therefore adds up until it is sent. From 1.0, a move to 1.005 is held back and
            // a later one to 1.011 differs by 0.011 from the stored 1.0 and goes out; had 1.005
            // been stored, the difference of 0.006 would be held back again.
            EXPECT_EQ(stored, c.previous) << "the stored state keeps the value last sent";
        }

        // The reader with the same history ends with the sender's view of the value.
        NetworkBitStream in = ReadBack(stream);
        std::vector<uint8_t> received;
        StatePacker reader(in, &received, previous.data(), int32_t(previous.size()), true);
        float out = -1.0f;
        reader.Serialize(out, 0.01f);
        EXPECT_TRUE(reader.Ok());
        // Compares bytes because a NaN is not equal to itself.
        EXPECT_EQ(std::memcmp(&out, &stored, 4), 0);
    }

    // A bool is always written; unchanged it sets no change. No previous state compares with zero.
    NetworkBitStream stream;
    std::vector<uint8_t> state;
    // One byte of history covers the first bool and leaves the second without a previous value.
    const uint8_t previous[] = {1};
    StatePacker writer(stream, &state, previous, 1, false);
    bool on = true, off = false;
    writer.Serialize(on);
    EXPECT_FALSE(writer.Changed());
    writer.Serialize(off);
    EXPECT_FALSE(writer.Changed()) << "past the previous state a bool compares with 0";
    // Bools get no flag bit, since it would cost as much as the value.
    EXPECT_EQ(stream.GetBitsUsed(), 2u);
    EXPECT_EQ(state, (std::vector<uint8_t>{1, 0}));
}

namespace
{
// The hierarchy prefab with an Animation of two legacy clips "A" and "B".
struct AnimatedRig
{
    animationfixtures::HierarchyPrefab prefab = animationfixtures::BuildHierarchyPrefab();
    Animation* animation = nullptr;
    AnimationObjects clips;

    AnimatedRig()
    {
        animation = static_cast<Animation*>(
            AddComponentWithClassID(*prefab.root, Animation::kClassID, nullptr, nullptr, nullptr));
        // Keeps both states disabled until a test plays one, so the receiver's enabled state can
        // only come from the stream.
        animation->m_PlayAutomatically = false;
        for (const char* name : {"A", "B"})
        {
            AnimationClip& clip = clips.Make<AnimationClip>(name);
            clip.m_Legacy = true;
            animationfixtures::AddPositionCurve(clip, "Arm", {{0.0f, 0.0f}, {2.0f, 1.0f}});
            clip.OnAfterLoad(kLoadModeFromFile);
            // Each rig adds A and then B. What is packed per state is a bool and two floats and no
            // name, so both sides need the same clips in the same order.
            animation->m_Animations.PushBack(clip.GetInstanceID());
        }
    }
    // Runs before the members are destroyed, so the hierarchy with its Animation goes while
    // `clips` still exists.
    ~AnimatedRig() { animationfixtures::DestroyHierarchyPrefab(prefab); }
};
} // namespace

TEST(StatePackerTest, AnimationStatesTravelFromSenderToReceiver)
{
    AnimatedRig sender, receiver;
    ASSERT_NE(GetAnimationStateNetworkProvider(), nullptr) << "installed by the Animation class";
    sender.animation->Play("B");
    AnimationState& b = *sender.animation->GetState("B");
    b.weight = 0.5f;
    // 1.25 is exact as a float, which allows the comparison as a double after the trip.
    b.SetTime(1.25);

    NetworkBitStream stream;
    std::vector<uint8_t> sent;
    StatePacker writer(stream, &sent, nullptr, 0, false);
    // Returns whether something changed; with no previous state the played clip differs from zero.
    EXPECT_TRUE(SerializeAnimationStates(writer, *sender.animation));
    ASSERT_EQ(sent.size(), 2u * 9u) << "per state one bool and two floats";

    NetworkBitStream in = ReadBack(stream);
    std::vector<uint8_t> received;
    StatePacker reader(in, &received, nullptr, 0, true);
    SerializeAnimationStates(reader, *receiver.animation);
    EXPECT_TRUE(reader.Ok());
    const AnimationState& got = *receiver.animation->GetState("B");
    EXPECT_TRUE(got.IsEnabled());
    EXPECT_FLOAT_EQ(got.weight, 0.5f);
    EXPECT_DOUBLE_EQ(got.GetTime(), 1.25);
    EXPECT_FALSE(receiver.animation->GetState("A")->IsEnabled());
    EXPECT_EQ(received, sent);

    // A move within 0.01 is no change; the stored state keeps the value sent.
    b.SetTime(1.255);
    NetworkBitStream next;
    std::vector<uint8_t> nextState;
    StatePacker again(next, &nextState, sent.data(), int32_t(sent.size()), false);
    EXPECT_FALSE(SerializeAnimationStates(again, *sender.animation));
    EXPECT_EQ(nextState, sent);

    // Without a provider nothing is serialised.
    IAnimationStateNetworkProvider* provider = GetAnimationStateNetworkProvider();
    // The provider is shared by the whole process, so it is put back at the end for other tests.
    SetAnimationStateNetworkProvider(nullptr);
    NetworkBitStream none;
    // A packer without history writes each value it is given, so 0 bits show that no state reached
    // it.
    StatePacker plain(none, false);
    EXPECT_FALSE(SerializeAnimationStates(plain, *sender.animation));
    EXPECT_EQ(none.GetBitsUsed(), 0u);
    SetAnimationStateNetworkProvider(provider);
}
