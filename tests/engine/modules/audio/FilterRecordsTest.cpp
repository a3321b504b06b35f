// Filter and reverb-zone records through the serialized-file builder and reader: stored values
// come back and are clamped, a zone's preset overrides its stored values on load, and a low-pass
// curve stored at version 2 moves to the normalised axis only on a game object with a source.
#include "tests/engine/modules/audio/AudioTestSupport.h"

#include "engine/modules/audio/AudioFilter.h"
#include "engine/modules/audio/AudioReverbZone.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "engine/serialize/TypeTree.h"
#include "tools/serialize/SerializedFileBuilder.h"

namespace
{
template <class T> T* Produce()
{
    T* object = static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, kMemAudio, kCreateObjectDefault));
    object->Reset();
    return object;
}

// Writes `stored` (optionally under a stored type of `version`) and reads it into a new object.
template <class T> T* RoundTrip(T& stored, int version = -1)
{
    SerializedFileBuilder builder;
    builder.AddObject(1, stored);
    TypeTree tree;
    if (version >= 0)
    {
        GenerateTypeTree(stored, tree, 0);
        tree.GetNode(0).m_Version = version;
        builder.SetStoredType(T::kClassID, &tree);
    }
    const std::vector<uint8_t> bytes = builder.Build();
    T* back = Produce<T>();
    SerializedFile* file = new SerializedFile();
    if (file->OpenForReading(new MemoryCacheReader(bytes.data(), bytes.size()), "records", ResourceImageGroup(), 0, 0,
                             -1) == kSerializedFileOpened)
        file->ReadObject(1, 1, false, *back);
    file->Release();
    return back;
}

TEST(FilterRecords, EchoAndReverbFilterFieldsComeBackAndAreClamped)
{
    auto* echo = Produce<AudioEchoFilter>();
    echo->m_Delay = 7;
    echo->m_DecayRatio = 0.25f;
    echo->m_DryMix = 0.5f;
    echo->m_WetMix = 0.75f;
    auto* echoBack = RoundTrip(*echo);
    EXPECT_EQ(echoBack->m_Delay, 7u);
    EXPECT_EQ(echoBack->m_DecayRatio, 0.25f);
    EXPECT_EQ(echoBack->m_DryMix, 0.5f);
    EXPECT_EQ(echoBack->m_WetMix, 0.75f);
    echoBack->CheckConsistency();
    EXPECT_EQ(echoBack->m_Delay, 10u);

    auto* reverb = Produce<AudioReverbFilter>();
    reverb->m_ReverbPreset = 5;
    reverb->m_DryLevel = -100.0f;
    reverb->m_ReflectionsDelay = 0.2f;
    reverb->m_LFReference = 5000.0f;
    auto* reverbBack = RoundTrip(*reverb);
    EXPECT_EQ(reverbBack->m_ReverbPreset, 5);
    EXPECT_EQ(reverbBack->m_DryLevel, -100.0f);
    EXPECT_EQ(reverbBack->m_ReflectionsDelay, 0.2f);
    // The filter's LF reference reaches 10000, wider than the zone's.
    reverbBack->CheckConsistency();
    EXPECT_EQ(reverbBack->m_LFReference, 5000.0f);
    for (Nuvra::Object* o : std::initializer_list<Nuvra::Object*>{echo, echoBack, reverb, reverbBack})
        DestroySingleObject(o);
}

TEST(FilterRecords, AZonesPresetOverridesItsStoredValuesOnLoad)
{
    auto* zone = Produce<AudioReverbZone>();
    zone->m_ReverbPreset = 1;
    zone->m_Room = -500;
    zone->m_RoomRolloffFactor = 5.0f;
    zone->m_MinDistance = 20.0f;
    auto* back = RoundTrip(*zone);
    EXPECT_EQ(back->m_Room, -500);
    EXPECT_EQ(back->m_RoomRolloffFactor, 5.0f);
    back->CheckConsistency();
    EXPECT_EQ(back->m_MaxDistance, 20.0f);
    back->OnAfterLoad(0);
    EXPECT_EQ(back->m_Room, -1000);
    EXPECT_EQ(back->m_RoomRolloffFactor, 0.0f);
    DestroySingleObject(back);
    DestroySingleObject(zone);
}

class LowPassRecords : public AudioTest
{
};

TEST_F(LowPassRecords, AVersionTwoCurveIsNormalisedByTheSourcesMaximumDistance)
{
    auto* stored = Produce<AudioLowPassFilter>();
    stored->m_LowpassResonanceQ = 3.0f;
    AnimationCurve& curve = stored->GetCustomCurve();
    curve.RemoveKeys(0, curve.GetKeyCount());
    curve.AddKey(Keyframe{0.0f, 0.0f, 0.0f, 0.0f});
    curve.AddKey(Keyframe{250.0f, 1.0f, 0.002f, 0.004f});

    // Without a source the curve stays as read.
    auto* alone = RoundTrip(*stored, 2);
    EXPECT_EQ(alone->m_LowpassResonanceQ, 3.0f);
    alone->OnAfterLoad(0);
    EXPECT_EQ(alone->GetCustomCurve().GetKey(1).time, 250.0f);

    // On a game object whose source reaches 500: times / 500, slopes x 500.
    Nuvra::GameObject* go = MakeObject("lowpass", "AudioSource");
    go->QueryComponentExact<AudioSource>()->m_MaxDistance = 500.0f;
    auto* back = RoundTrip(*stored, 2);
    go->AddComponentInternal(*back);
    back->OnAfterLoad(0);
    const Keyframe& key = back->GetCustomCurve().GetKey(1);
    EXPECT_FLOAT_EQ(key.time, 0.5f);
    EXPECT_FLOAT_EQ(key.inSlope, 1.0f);
    EXPECT_FLOAT_EQ(key.outSlope, 2.0f);

    // The current version is read as it stands.
    auto* current = RoundTrip(*stored);
    EXPECT_FALSE(current->m_NeedToNormalizeCurve);
    DestroySingleObject(current);
    DestroySingleObject(alone);
    DestroySingleObject(stored);
}
} // namespace
