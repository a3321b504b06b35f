// AudioClip, AudioSource and AudioListener records through the serialized-file builder and
// reader: each round-trips its fields, and a source stored at version 2 has its curves moved
// from distances to the normalised axis (keys and slopes scaled by the maximum distance).
#include "tests/engine/modules/audio/AudioTestSupport.h"

#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "engine/serialize/TypeTree.h"
#include "tools/serialize/SerializedFileBuilder.h"

namespace
{
// Reads one object out of a file image in memory. Reset comes first so that fields the record
// doesn't supply have their defaults. If the file can't be opened the object comes back with just
// those defaults, and the caller's comparisons fail. The reader points into the bytes, which may
// be a temporary that lives only until this call ends, so the file is released before returning.
// The caller destroys the object.
template <class T>
T* ReadBack(const std::vector<uint8_t>& bytes, int64_t pathID)
{
    SerializedFile* file = new SerializedFile();
    T* object = static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, kMemAudio, kCreateObjectDefault));
    object->Reset();
    if (file->OpenForReading(new MemoryCacheReader(bytes.data(), bytes.size()), "records", ResourceImageGroup(), 0, 0,
                             -1) == kSerializedFileOpened)
        file->ReadObject(pathID, 1, false, *object);
    file->Release();
    return object;
}

TEST(AudioRecords, ClipAndListenerRoundTrip)
{
    AudioClip* clip = static_cast<AudioClip*>(Nuvra::Object::Produce(AudioClip::kClassID, 0, kMemAudio, kCreateObjectDefault));
    clip->Reset();
    clip->SetName("voice");
    // The numbers stored in the clip all differ from each other, so two fields read in the wrong
    // order would show up.
    clip->m_LoadType = 2;
    clip->m_Channels = 6;
    clip->m_Frequency = 44100;
    clip->m_BitsPerSample = 16;
    // 1.5 seconds at 44100 Hz is the 66150 expected below. The 6 channels don't multiply it: the
    // count is per channel.
    clip->m_Length = 1.5f;
    clip->m_IsTrackerFormat = true;
    clip->m_SubsoundIndex = 3;
    clip->m_PreloadAudioData = false;
    clip->m_LoadInBackground = true;
    clip->m_Legacy3D = true;
    clip->m_Resource = {"archive:/CAB-x.resource", 128, 4096};
    clip->m_CompressionFormat = 7;
    // The same record must read back alike whether the file describes its own types or leaves the
    // reader to rely on the types it knows.
    for (bool trees : {true, false})
    {
        SerializedFileBuilder builder;
        builder.SetTypeTreesPresent(trees);
        builder.AddObject(1, *clip);
        AudioClip* back = ReadBack<AudioClip>(builder.Build(), 1);
        EXPECT_STREQ(back->GetName(), "voice");
        EXPECT_EQ(back->m_LoadType, 2);
        EXPECT_EQ(back->m_Channels, 6);
        EXPECT_EQ(back->m_Frequency, 44100);
        EXPECT_EQ(back->m_Length, 1.5f);
        EXPECT_TRUE(back->m_IsTrackerFormat);
        EXPECT_EQ(back->m_SubsoundIndex, 3);
        EXPECT_FALSE(back->m_PreloadAudioData);
        EXPECT_TRUE(back->m_LoadInBackground);
        EXPECT_TRUE(back->m_Legacy3D);
        EXPECT_EQ(back->m_Resource.m_Source, "archive:/CAB-x.resource");
        EXPECT_EQ(back->m_Resource.m_Offset, 128u);
        EXPECT_EQ(back->m_Resource.m_Size, 4096u);
        EXPECT_EQ(back->m_CompressionFormat, 7);
        // With no audio manager the sample count is the stored length times the rate.
        EXPECT_EQ(back->GetSampleCount(), 66150u);
        DestroySingleObject(back);
    }
    DestroySingleObject(clip);
}

// Gives a source whose rolloff curve is laid out over distances, with its last key at 100, half of
// the maximum distance. Callers that want a rescaled curve rely on that ratio. The caller owns the
// result.
AudioSource* MakeStoredSource()
{
    AudioSource* source =
        static_cast<AudioSource*>(Nuvra::Object::Produce(AudioSource::kClassID, 0, kMemAudio, kCreateObjectDefault));
    source->Reset();
    source->m_MaxDistance = 200.0f;
    source->m_MinDistance = 2.0f;
    source->m_Volume = 0.5f;
    source->m_RolloffMode = 2;
    source->m_Loop = true;
    source->m_Priority = 7;
    // Clears whatever keys Reset left, so that the keys added next have the indices 0 and 1.
    source->m_RolloffCustomCurve.RemoveKeys(0, source->m_RolloffCustomCurve.GetKeyCount());
    source->m_RolloffCustomCurve.AddKey(Keyframe{0.0f, 1.0f, 0.0f, 0.0f});
    // The two slopes differ so that swapping in and out would be noticed.
    source->m_RolloffCustomCurve.AddKey(Keyframe{100.0f, 0.5f, -0.01f, -0.02f});
    return source;
}

TEST(AudioRecords, SourceRoundTripsAndVersionTwoCurvesAreRescaled)
{
    AudioSource* source = MakeStoredSource();
    {
        SerializedFileBuilder builder;
        builder.AddObject(1, *source);
        AudioSource* back = ReadBack<AudioSource>(builder.Build(), 1);
        EXPECT_EQ(back->m_MaxDistance, 200.0f);
        EXPECT_EQ(back->m_Volume, 0.5f);
        EXPECT_EQ(back->m_RolloffMode, 2);
        EXPECT_TRUE(back->m_Loop);
        EXPECT_EQ(back->m_Priority, 7);
        ASSERT_EQ(back->m_RolloffCustomCurve.GetKeyCount(), 2);
        // Stored at the current version, the key stays at 100 and is not divided by the maximum
        // distance.
        EXPECT_EQ(back->m_RolloffCustomCurve.GetKey(1).time, 100.0f);
        EXPECT_FALSE(back->m_Upgraded);
        DestroySingleObject(back);
    }
    {
        // The same record under a stored type of version 2.
        TypeTree tree;
        // The tree is made from the source itself and only its root version is changed, so the
        // stored bytes still match the layout and the version alone sets off the upgrade.
        GenerateTypeTree(*source, tree, 0);
        tree.GetNode(0).m_Version = 2;
        SerializedFileBuilder builder;
        builder.AddObject(1, *source);
        builder.SetStoredType(AudioSource::kClassID, &tree);
        AudioSource* back = ReadBack<AudioSource>(builder.Build(), 1);
        EXPECT_TRUE(back->m_Upgraded);
        ASSERT_EQ(back->m_RolloffCustomCurve.GetKeyCount(), 2);
        // 100 / 200 gives 0.5. The slopes go the other way, since the axis shrinks 200 times while
        // the values stay: -0.01 becomes -2 and -0.02 becomes -4.
        EXPECT_FLOAT_EQ(back->m_RolloffCustomCurve.GetKey(1).time, 0.5f);
        EXPECT_FLOAT_EQ(back->m_RolloffCustomCurve.GetKey(1).inSlope, -0.01f * 200.0f);
        EXPECT_FLOAT_EQ(back->m_RolloffCustomCurve.GetKey(1).outSlope, -0.02f * 200.0f);
        DestroySingleObject(back);
    }
    DestroySingleObject(source);
}

// At version 1 the stored two-key curve is replaced by a generated one, while the volume is kept.
TEST(AudioRecords, VersionOneSourcesGetARolloffCurveFromTheirOldSettings)
{
    AudioSource* source = MakeStoredSource();
    source->m_Volume = 0.8f;
    TypeTree tree;
    GenerateTypeTree(*source, tree, 0);
    tree.GetNode(0).m_Version = 1;
    SerializedFileBuilder builder;
    builder.AddObject(1, *source);
    builder.SetStoredType(AudioSource::kClassID, &tree);
    AudioSource* back = ReadBack<AudioSource>(builder.Build(), 1);
    EXPECT_TRUE(back->m_Upgraded);
    EXPECT_EQ(back->m_RolloffMode, 2);
    EXPECT_EQ(back->m_Volume, 0.8f);
    // Keys at 0, 0.1, 0.2, 0.4 ... 409.6 and at the maximum distance, 500: 15 in all.
    ASSERT_EQ(back->m_RolloffCustomCurve.GetKeyCount(), 15);
    EXPECT_EQ(back->m_RolloffCustomCurve.GetKey(0).time, 0.0f);
    // From key 1 on each time doubles, so key 13 is at 0.1 * 4096 = 409.6. The next doubling,
    // 819.2, would pass 500, so the last key sits at 500 itself: 1 + 13 + 1 keys. The maximum of
    // 200 set on the stored source plays no part in these times.
    EXPECT_FLOAT_EQ(back->m_RolloffCustomCurve.GetKey(13).time, 409.6f);
    EXPECT_EQ(back->m_RolloffCustomCurve.GetKey(14).time, 500.0f);
    // An upgraded source whose clip is not a legacy 3D clip plays 2D and sends nothing to reverb.
    AudioClip* clip = static_cast<AudioClip*>(Nuvra::Object::Produce(AudioClip::kClassID, 0, kMemAudio, kCreateObjectDefault));
    clip->Reset();
    back->m_AudioClip = clip;
    // Asks for full 3D, so that the blend of 0 below can't simply be the stored value.
    back->m_PanLevelCustomCurve.GetKeys()[0].value = 1.0f;
    back->CheckConsistency();
    EXPECT_EQ(back->GetSpatialBlend(0.0f), 0.0f);
    EXPECT_EQ(back->GetReverbZoneMix(0.0f), 0.0f);
    // The source still points at the clip, so it goes first.
    DestroySingleObject(back);
    DestroySingleObject(clip);
    DestroySingleObject(source);
}
} // namespace
