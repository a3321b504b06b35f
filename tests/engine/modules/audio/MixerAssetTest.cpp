// Mixer assets: the constant through the serialized-file builder and reader (streamed and safe
// reads), the checks that keep a damaged constant from being built, the lookups, the mute and
// solo table, dB to gain and the snapshot transitions with the per-update value step.
#include "tests/engine/modules/audio/AudioTestSupport.h"

#include "engine/modules/audio/AudioMixer.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "engine/serialize/TypeTree.h"
#include "tools/audio/MixerRecordWriter.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace
{
// Makes an object through the engine's factory and resets it, so its fields hold their defaults.
// The caller owns the result and passes it to Keep, which puts it on the fixture's list.
template <class T> T* ProduceMixerObject()
{
    T* object = static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, kMemAudio, kCreateObjectDefault));
    object->Reset();
    return object;
}

// Writes `stored` (with a stored type tree when `safe`) and reads it into `back`.
template <class T> void WriteAndRead(T& stored, T& back, bool safe)
{
    SerializedFileBuilder builder;
    builder.AddObject(1, stored);
    TypeTree tree;
    // The stored tree describes the object's fields as written, and the safe read matches them
    // against it. Without the tree the data is read straight through.
    if (safe)
    {
        GenerateTypeTree(stored, tree, 0);
        builder.SetStoredType(T::kClassID, &tree);
    }
    // Must outlive the file, since the reader is given a pointer and a size; it is destroyed only
    // after the release below.
    const std::vector<uint8_t> bytes = builder.Build();
    SerializedFile* file = new SerializedFile();
    if (file->OpenForReading(new MemoryCacheReader(bytes.data(), bytes.size()), "mixer", ResourceImageGroup(), 0, 0,
                             -1) == kSerializedFileOpened)
        file->ReadObject(1, 1, false, back);
    // Released whether or not it opened. After a failed open `back` is left as it was, so the
    // callers check its contents.
    file->Release();
}

void AppendName(std::vector<char>& buffer, const char* name)
{
    // The + 1 copies the terminating null, which is what separates the names: "Master", "A" and
    // "B" take 7 + 2 + 2 = 11 bytes.
    buffer.insert(buffer.end(), name, name + std::strlen(name) + 1);
}

// `volume` and `pitch` are not levels but indices into each snapshot's list of values.
GroupConstant Group(int32_t parent, uint32_t volume, uint32_t pitch, bool mute = false, bool solo = false)
{
    GroupConstant group;
    group.parentConstantIndex = parent;
    group.volumeIndex = volume;
    group.pitchIndex = pitch;
    group.mute = mute;
    group.solo = solo;
    return group;
}

// Groups master, A (under master) and B (under A); values: the three volumes, the three pitches,
// a send level and a low-pass cutoff; a send on A into a receive on master, a kit low-pass on B;
// snapshots "Normal" and "Quiet"; the cutoff exposed as "Cutoff".
MixerConstantRecord ThreeGroupRecord()
{
    MixerConstantRecord record;
    // Volumes take values 0 to 2 and pitches 3 to 5; the send level is 6 and the cutoff 7. Parent
    // -1 marks the master.
    record.groups = {Group(-1, 0, 3), Group(0, 1, 4), Group(1, 2, 5)};
    // Parallel to the groups by position. The last one differs from zero in its fourth word too,
    // so a lookup that compares only the first words can be caught.
    record.groupGUIDs = {{{1, 0, 0, 0}}, {{2, 0, 0, 0}}, {{3, 0, 0, 7}}};
    for (const char* name : {"Master", "A", "B"})
        AppendName(record.groupNameBuffer, name);
    MixerEffectRecord receive;
    receive.type = -4;
    receive.groupConstantIndex = 0;
    MixerEffectRecord send;
    send.type = -3;
    send.groupConstantIndex = 1;
    // An index into the record's effects, so it holds only while the receive stays first in that
    // list.
    send.sendTargetEffectIndex = 0;
    send.wetMixLevelIndex = 6;
    MixerEffectRecord lowPass;
    lowPass.type = 4;
    lowPass.groupConstantIndex = 2;
    lowPass.bypass = true;
    lowPass.parameterIndices = {7};
    record.effects = {receive, send, lowPass};
    record.effectGUIDs = {{{10, 0, 0, 0}}, {{11, 0, 0, 0}}, {{12, 0, 0, 0}}};
    // Needed by the send and receive pair: with 0 the record is refused, as the damage list below
    // shows.
    record.numSideChainBuffers = 1;
    MixerSnapshotRecord normal;
    normal.nameHash = MixerNameHash("Normal");
    // One entry per value index, eight in all. Each snapshot must have the same number, and the
    // indices above must stay below it.
    normal.values = {0.0f, -6.0f, -3.0f, 1.0f, 1.0f, 1.0f, -80.0f, 5000.0f};
    MixerSnapshotRecord quiet;
    quiet.nameHash = MixerNameHash("Quiet");
    // Differs from "Normal" at 0, 2, 4, 6 and 7. Value 1 is equal in both on purpose, to test that
    // an unmoved value is not marked as changed.
    quiet.values = {-20.0f, -6.0f, -30.0f, 1.0f, 0.5f, 1.0f, 0.0f, 1000.0f};
    // Paired lists: value 7 moves by type 4. Values not listed use the snapshot's default type.
    quiet.transitionTypes = {4};
    quiet.transitionIndices = {7};
    record.snapshots = {normal, quiet};
    record.snapshotGUIDs = {{{20, 0, 0, 0}}, {{21, 0, 0, 0}}};
    AppendName(record.snapshotNameBuffer, "Normal");
    AppendName(record.snapshotNameBuffer, "Quiet");
    // No effect here refers to this name; it is stored so that its buffer makes the round trip
    // too.
    AppendName(record.pluginEffectNameBuffer, "Chorus Plus");
    // Only the hash is kept, so a parameter can be looked up by its name but the name cannot be
    // read back.
    record.exposedParameterNames = {MixerNameHash("Cutoff")};
    record.exposedParameterIndices = {7};
    return record;
}

// A constant built from a record outside any mixer, freed with the fixture.
class MixerConstantTest : public testing::Test
{
protected:
    // The arrays go back to the allocator they came from; both members are still alive here, as
    // members are destroyed after this body.
    ~MixerConstantTest() override { FreeMixerConstantArrays(constant, allocator); }
    void Build(const MixerConstantRecord& record)
    {
        // Building relies on the record having passed this check. A failed ASSERT leaves only
        // Build, not the test, which then goes on with the constant as it was.
        ASSERT_EQ(CheckMixerConstantRecord(record), "");
        BuildMixerConstant(record, constant, allocator);
    }
    quorvin::memory::QuorvinAllocator allocator{kMemAudio};
    AudioMixerConstant constant;
};

// A mixer whose constant is read from `record` (streamed, or safe through the stored type).
class MixerAssetTest : public AudioTest
{
protected:
    // Writes a mixer holding `record` and reads it back into a fresh mixer.
    AudioMixer* ReadBack(const MixerConstantRecord& record, bool safe = false)
    {
        // The record makes two trips: from the writer's file into `stored`, then through the
        // engine's own serialization into `back`. A fault in either shows up in the result.
        AudioMixer* stored = Keep(ProduceMixerObject<AudioMixer>());
        stored->SetName("Music");
        LoadInto(*stored, record);
        AudioMixer* back = Keep(ProduceMixerObject<AudioMixer>());
        WriteAndRead(*stored, *back, safe);
        // Called by hand, as reading an object does not run its load step here.
        back->OnAfterLoad(kLoadModeFromFile);
        return back;
    }
    // Reads a file of the mixer writer holding `record` (damaged or not) into `mixer`.
    void LoadInto(AudioMixer& mixer, const MixerConstantRecord& record);
    // Returns its argument, so creating an object and putting it on the list fit in one
    // expression.
    template <class T> T* Keep(T* object)
    {
        objects.push_back(object);
        return object;
    }
};

// Reads object 1 of the file into an existing object, replacing what it held. If the file does not
// open, `into` stays unchanged.
void ReadFile(const std::vector<uint8_t>& bytes, Nuvra::Object& into)
{
    SerializedFile* file = new SerializedFile();
    if (file->OpenForReading(new MemoryCacheReader(bytes.data(), bytes.size()), "mixer", ResourceImageGroup(), 0, 0,
                             -1) == kSerializedFileOpened)
        file->ReadObject(1, 1, false, into);
    file->Release();
}

void MixerAssetTest::LoadInto(AudioMixer& mixer, const MixerConstantRecord& record)
{
    // The mixer's present name is written into the file, so that loading does not rename it. The
    // test of damaged constants finds that name in the error.
    ReadFile(MixerRecordWriter::WriteMixerFile(mixer.GetName(), record), mixer);
}

bool SameGUIDs(const std::vector<GUID>& a, const std::vector<GUID>& b)
{
    // Needed before the loop, which indexes both by the size of `a`. Order counts: the same GUIDs
    // in another order are not equal.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}

void ExpectSameRecord(const MixerConstantRecord& a, const MixerConstantRecord& b)
{
    // The sizes are asserted because the loops index both sides. A failure leaves this function
    // only, and the calling test carries on.
    ASSERT_EQ(a.groups.size(), b.groups.size());
    for (size_t i = 0; i < a.groups.size(); ++i)
    {
        EXPECT_EQ(a.groups[i].parentConstantIndex, b.groups[i].parentConstantIndex);
        EXPECT_EQ(a.groups[i].volumeIndex, b.groups[i].volumeIndex);
        EXPECT_EQ(a.groups[i].pitchIndex, b.groups[i].pitchIndex);
        EXPECT_EQ(a.groups[i].mute, b.groups[i].mute);
        EXPECT_EQ(a.groups[i].solo, b.groups[i].solo);
    }
    EXPECT_TRUE(SameGUIDs(a.groupGUIDs, b.groupGUIDs));
    EXPECT_TRUE(SameGUIDs(a.effectGUIDs, b.effectGUIDs));
    EXPECT_TRUE(SameGUIDs(a.snapshotGUIDs, b.snapshotGUIDs));
    ASSERT_EQ(a.effects.size(), b.effects.size());
    for (size_t i = 0; i < a.effects.size(); ++i)
    {
        EXPECT_EQ(a.effects[i].type, b.effects[i].type);
        EXPECT_EQ(a.effects[i].groupConstantIndex, b.effects[i].groupConstantIndex);
        EXPECT_EQ(a.effects[i].sendTargetEffectIndex, b.effects[i].sendTargetEffectIndex);
        EXPECT_EQ(a.effects[i].wetMixLevelIndex, b.effects[i].wetMixLevelIndex);
        EXPECT_EQ(a.effects[i].bypass, b.effects[i].bypass);
        EXPECT_EQ(a.effects[i].parameterIndices, b.effects[i].parameterIndices);
    }
    EXPECT_EQ(a.numSideChainBuffers, b.numSideChainBuffers);
    ASSERT_EQ(a.snapshots.size(), b.snapshots.size());
    for (size_t i = 0; i < a.snapshots.size(); ++i)
    {
        EXPECT_EQ(a.snapshots[i].nameHash, b.snapshots[i].nameHash);
        EXPECT_EQ(a.snapshots[i].values, b.snapshots[i].values);
        EXPECT_EQ(a.snapshots[i].transitionTypes, b.snapshots[i].transitionTypes);
        EXPECT_EQ(a.snapshots[i].transitionIndices, b.snapshots[i].transitionIndices);
    }
    EXPECT_EQ(a.groupNameBuffer, b.groupNameBuffer);
    EXPECT_EQ(a.snapshotNameBuffer, b.snapshotNameBuffer);
    EXPECT_EQ(a.pluginEffectNameBuffer, b.pluginEffectNameBuffer);
    EXPECT_EQ(a.exposedParameterNames, b.exposedParameterNames);
    EXPECT_EQ(a.exposedParameterIndices, b.exposedParameterIndices);
}
} // namespace

TEST_F(MixerAssetTest, TheConstantComesBackThroughStreamedAndSafeReads)
{
    const MixerConstantRecord record = ThreeGroupRecord();
    for (bool safe : {false, true})
    {
        SCOPED_TRACE(safe ? "safe read" : "streamed read");
        // A fresh mixer for each way of reading, so the second pass cannot succeed on data left by
        // the first.
        AudioMixer* mixer = ReadBack(record, safe);
        ASSERT_NE(mixer->GetConstant(), nullptr);
        const AudioMixerConstant& constant = *mixer->GetConstant();
        EXPECT_EQ(constant.groupCount, 3u);
        EXPECT_EQ(constant.effectCount, 3u);
        EXPECT_EQ(constant.snapshotCount, 2u);
        EXPECT_EQ(constant.numExposedParameters, 1u);
        EXPECT_EQ(constant.snapshots[1].transitionCount, 1u);
        // Checked here because ExpectSameRecord does not compare it.
        EXPECT_EQ(constant.snapshots[0].defaultTransitionType, 0);
        // Turned back into a record, so that each array behind the constant's pointers is compared
        // with what went in.
        ExpectSameRecord(MixerConstantToRecord(constant), record);
        EXPECT_EQ(FindGroupIndex(constant, GUID{{3, 0, 0, 7}}), 2);
        // Only the last word differs from the GUID found above, so all four words must take part
        // in the comparison.
        EXPECT_EQ(FindGroupIndex(constant, GUID{{3, 0, 0, 8}}), -1);
        EXPECT_EQ(FindSnapshotIndex(constant, "Quiet"), 1);
        EXPECT_EQ(FindSnapshotIndex(constant, "Loud"), -1);
        EXPECT_EQ(FindExposedParameterIndex(constant, "Cutoff"), 0);
        // The lookup hashes the name as given, so case matters.
        EXPECT_EQ(FindExposedParameterIndex(constant, "cutoff"), -1);
        EXPECT_STREQ(MixerBufferName(constant.groupNameBuffer.Get(), constant.groupNameBufferSize, 2), "B");
        // One past the last name gives null; the search must stop at the buffer's size and not run
        // on past it.
        EXPECT_EQ(MixerBufferName(constant.groupNameBuffer.Get(), constant.groupNameBufferSize, 3), nullptr);
    }
}

TEST_F(MixerAssetTest, TheWritersMixerReadsInBothByteOrdersAndWithoutTypeTrees)
{
    const MixerConstantRecord record = MixerRecordWriter::MusicAndVoiceRecord();
    ASSERT_EQ(CheckMixerConstantRecord(record), "");
    // Little-endian with type trees first, then each switch changed by itself: big-endian, and no
    // trees.
    for (const auto& [big, trees] : {std::pair{false, true}, std::pair{true, true}, std::pair{false, false}})
    {
        SCOPED_TRACE(testing::Message() << "big " << big << " trees " << trees);
        AudioMixer* mixer = Keep(ProduceMixerObject<AudioMixer>());
        ReadFile(MixerRecordWriter::WriteMixerFile("Music and voice", record, big, trees), *mixer);
        ASSERT_NE(mixer->GetConstant(), nullptr);
        ExpectSameRecord(MixerConstantToRecord(*mixer->GetConstant()), record);
        EXPECT_EQ(FindGroupIndex(*mixer->GetConstant(), MixerRecordWriter::VoiceGroupGUID()), 2);
    }
}

TEST_F(MixerAssetTest, AnEmptyConstantLoadsWithEveryPointerNullAndEveryCountZero)
{
    AudioMixer* mixer = ReadBack(MixerConstantRecord());
    // An empty constant is still a constant: the mixer holds one, unlike after a damaged read.
    ASSERT_NE(mixer->GetConstant(), nullptr);
    const AudioMixerConstant& c = *mixer->GetConstant();
    // The counts are unsigned, so they cannot cancel out, and the sum is 0 when each of them is.
    EXPECT_EQ(c.groupCount + c.effectCount + c.numSideChainBuffers + c.snapshotCount + c.groupNameBufferSize +
                  c.snapshotNameBufferSize + c.pluginEffectNameBufferSize + c.numExposedParameters,
              0u);
    EXPECT_TRUE(c.groups.IsNull() && c.groupGUIDs.IsNull() && c.effects.IsNull() && c.effectGUIDs.IsNull() &&
                c.snapshots.IsNull() && c.snapshotGUIDs.IsNull() && c.groupNameBuffer.IsNull() &&
                c.snapshotNameBuffer.IsNull() && c.pluginEffectNameBuffer.IsNull() &&
                c.exposedParameterNames.IsNull() && c.exposedParameterIndices.IsNull());
}

TEST_F(MixerAssetTest, ReadingTheSameMixerTwiceRefillsItsConstant)
{
    AudioMixer* mixer = ReadBack(ThreeGroupRecord());
    MixerConstantRecord smaller;
    // There are no snapshots here, so indices 0 and 0 point at no value, and the record is still
    // accepted.
    smaller.groups = {Group(-1, 0, 0)};
    smaller.groupGUIDs = {{{5, 5, 5, 5}}};
    AppendName(smaller.groupNameBuffer, "Only");
    // Goes into the mixer that already holds three groups. Effects, snapshots or names left over
    // from them would show in the comparison.
    LoadInto(*mixer, smaller);
    ASSERT_NE(mixer->GetConstant(), nullptr);
    ExpectSameRecord(MixerConstantToRecord(*mixer->GetConstant()), smaller);
}

TEST_F(MixerAssetTest, ADamagedConstantLeavesTheMixerWithoutOneAndReportsOnce)
{
    // Each entry breaks one rule of a good record. The indices are one past the end, such as 3 for
    // three groups or 8 for eight values, while the cycle puts A under B and B under A. Removing
    // the last byte of the group names takes the null that ends "B".
    const std::vector<std::pair<const char*, std::function<void(MixerConstantRecord&)>>> damages = {
        {"parent out of range", [](MixerConstantRecord& r) { r.groups[2].parentConstantIndex = 3; }},
        {"master with a parent", [](MixerConstantRecord& r) { r.groups[0].parentConstantIndex = 1; }},
        {"cycle", [](MixerConstantRecord& r) { r.groups[1].parentConstantIndex = 2; }},
        {"volume index", [](MixerConstantRecord& r) { r.groups[1].volumeIndex = 8; }},
        {"missing GUID", [](MixerConstantRecord& r) { r.groupGUIDs.pop_back(); }},
        {"missing group name", [](MixerConstantRecord& r) { r.groupNameBuffer.pop_back(); }},
        {"effect group", [](MixerConstantRecord& r) { r.effects[1].groupConstantIndex = 3; }},
        {"send target", [](MixerConstantRecord& r) { r.effects[1].sendTargetEffectIndex = 3; }},
        {"wet level", [](MixerConstantRecord& r) { r.effects[1].wetMixLevelIndex = 8; }},
        {"parameter", [](MixerConstantRecord& r) { r.effects[2].parameterIndices = {7, 9}; }},
        {"plug-in name", [](MixerConstantRecord& r) { r.effects[2].type = 1001; }},
        {"side-chain buffers", [](MixerConstantRecord& r) { r.numSideChainBuffers = 0; }},
        {"value count", [](MixerConstantRecord& r) { r.snapshots[1].values.pop_back(); }},
        {"transition lists", [](MixerConstantRecord& r) { r.snapshots[1].transitionTypes.push_back(1); }},
        {"transition index", [](MixerConstantRecord& r) { r.snapshots[1].transitionIndices[0] = 8; }},
        {"exposed index", [](MixerConstantRecord& r) { r.exposedParameterIndices[0] = 8; }},
        {"exposed names", [](MixerConstantRecord& r) { r.exposedParameterNames.push_back(1); }},
    };
    for (const auto& [name, damage] : damages)
    {
        SCOPED_TRACE(name);
        // Built anew for each damage, so they do not add up.
        MixerConstantRecord record = ThreeGroupRecord();
        damage(record);
        // The check is asked directly first and then, below, through a load that depends on it.
        EXPECT_NE(CheckMixerConstantRecord(record), "");
        AudioMixer* mixer = Keep(ProduceMixerObject<AudioMixer>());
        mixer->SetName("Broken");
        // A good constant is loaded first, so the null afterwards shows that the old one was
        // dropped and not simply never there.
        LoadInto(*mixer, ThreeGroupRecord());
        ASSERT_NE(mixer->GetConstant(), nullptr);
        // Begins after the good load, so the single message counted belongs to the damaged one.
        LogCapture log;
        LoadInto(*mixer, record);
        EXPECT_EQ(mixer->GetConstant(), nullptr);
        ASSERT_EQ(log.Messages().size(), 1u);
        EXPECT_EQ(log.Messages()[0].mode, kLogError);
        EXPECT_NE(log.Messages()[0].text.find("AudioMixer Broken has an invalid mixer constant"), std::string::npos);
    }
}

TEST_F(MixerAssetTest, AMixerWithoutAConstantIsWrittenEmptyAfterAnError)
{
    AudioMixer* stored = Keep(ProduceMixerObject<AudioMixer>());
    stored->SetName("Fresh");
    AudioMixer* back = Keep(ProduceMixerObject<AudioMixer>());
    LogCapture log;
    WriteAndRead(*stored, *back, false);
    // At least one, since only the first message is fixed here.
    ASSERT_GE(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].text,
              "Unable to generate valid runtime data for serialization of AudioMixer: Fresh.");
    // The reader finds an empty constant, not a missing one, so the file stays readable despite
    // the error.
    ASSERT_NE(back->GetConstant(), nullptr);
    EXPECT_EQ(back->GetConstant()->groupCount, 0u);
}

TEST_F(MixerAssetTest, SnapshotsAndGroupsKeepStoredGUIDsAndGetFreshOnesWhenMadeAtRunTime)
{
    AudioMixerGroup* group = Keep(ProduceMixerObject<AudioMixerGroup>());
    group->m_GroupID = GUID{{1, 2, 3, 4}};
    // Loading from a file must keep the stored ID, because the constant's groups are found by it.
    group->OnAfterLoad(kLoadModeFromFile);
    EXPECT_TRUE(group->m_GroupID == (GUID{{1, 2, 3, 4}}));
    AudioMixerGroup* back = Keep(ProduceMixerObject<AudioMixerGroup>());
    WriteAndRead(*group, *back, true);
    EXPECT_TRUE(back->m_GroupID == (GUID{{1, 2, 3, 4}}));
    // An object made at run time gets a new ID even though it already had one, so a copy does not
    // share it with its source.
    group->OnAfterLoad(kLoadModeCreatedAtRunTime);
    EXPECT_FALSE(group->m_GroupID == (GUID{{1, 2, 3, 4}}));

    AudioMixerSnapshot* snapshot = Keep(ProduceMixerObject<AudioMixerSnapshot>());
    snapshot->OnAfterLoad(kLoadModeCreatedAtRunTime);
    EXPECT_FALSE(snapshot->m_SnapshotID == (GUID{{0, 0, 0, 0}}));
}

TEST_F(MixerAssetTest, TheStartSnapshotFallsBackToTheFirstAndIsFoundByName)
{
    AudioMixer* mixer = ReadBack(ThreeGroupRecord());
    AudioMixerSnapshot* quiet = Keep(ProduceMixerObject<AudioMixerSnapshot>());
    quiet->SetName("Quiet");
    AudioMixerSnapshot* loud = Keep(ProduceMixerObject<AudioMixerSnapshot>());
    loud->SetName("Loud");
    // The mixer lists no snapshot objects yet; the first snapshot of the constant is used.
    EXPECT_EQ(mixer->GetStartSnapshotIndex(), 0);
    mixer->m_Snapshots.PushBack(quiet->GetInstanceID());
    // The start snapshot was not set, so the check takes the first entry of the list.
    mixer->CheckConsistency();
    EXPECT_EQ(mixer->m_StartSnapshot, quiet->GetInstanceID());
    // The object is first in the mixer's list, but the index is that of "Quiet" in the constant,
    // where the name is looked up.
    EXPECT_EQ(mixer->GetStartSnapshotIndex(), 1);
    LogCapture log;
    // An unknown name also gives 0, so only the message tells it from the first snapshot.
    EXPECT_EQ(mixer->FindSnapshotIndex(loud), 0);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].text, "Snapshot name does not exist: Loud");
}

TEST_F(MixerAssetTest, UnloadingAMixerUnloadsTheMixersThatPlayIntoIt)
{
    AudioMixer* a = ReadBack(ThreeGroupRecord());
    AudioMixer* b = ReadBack(ThreeGroupRecord());
    AudioMixer* c = ReadBack(ThreeGroupRecord());
    AudioMixer* other = ReadBack(ThreeGroupRecord());
    // A mixer plays into a group, not into a mixer, so each link needs a group object that names
    // the mixer it belongs to.
    auto groupOf = [&](AudioMixer* mixer) {
        AudioMixerGroup* group = Keep(ProduceMixerObject<AudioMixerGroup>());
        group->m_AudioMixer = mixer->GetInstanceID();
        return group->GetInstanceID();
    };
    b->m_OutputGroup = groupOf(a);
    c->m_OutputGroup = groupOf(b);
    // A loop back into the first is visited once.
    a->m_OutputGroup = groupOf(c);
    // Follows the links backwards: b plays into a, and c into b. The group of c that a plays into
    // closes the circle, and the walk must still end.
    a->Unload();
    EXPECT_EQ(a->GetConstant(), nullptr);
    EXPECT_EQ(b->GetConstant(), nullptr);
    EXPECT_EQ(c->GetConstant(), nullptr);
    // Has no output group, so it is not reached from a.
    EXPECT_NE(other->GetConstant(), nullptr);
}

TEST_F(MixerConstantTest, MuteAndSoloFollowTheGroupTree)
{
    struct Case
    {
        const char* name;
        bool muteA, soloA, soloB;
        std::vector<uint8_t> muted; // master, A, B
    };
    // A solo silences the groups outside its branch: on A it leaves B audible, as B lies below it,
    // while on B alone the flag is set for master and A. A mute passes down, so B goes with A. A
    // solo on B wins over the mute above it.
    const Case cases[] = {
        {"solo on B", false, false, true, {1, 1, 0}},
        {"solo on A", false, true, false, {1, 0, 0}},
        {"mute on A", true, false, false, {0, 1, 1}},
        {"mute on A, solo on B", true, false, true, {1, 1, 0}},
        {"nothing", false, false, false, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MixerConstantRecord record = ThreeGroupRecord();
        record.groups[1].mute = c.muteA;
        record.groups[1].solo = c.soloA;
        record.groups[2].solo = c.soloB;
        Build(record);
        EXPECT_EQ(ComputeMixerGroupMuted(constant), c.muted);
    }
}

TEST(MixerValues, DecibelsBecomeGainsByThePolynomialApproximation)
{
    EXPECT_EQ(DecibelToGain(0.0f), 1.0f);
    // Exactly 0, although -80 dB would be 0.0001 by the formula: from there down a group is fully
    // silent.
    EXPECT_EQ(DecibelToGain(-80.0f), 0.0f);
    EXPECT_EQ(DecibelToGain(-200.0f), 0.0f);
    // The true value is 0.5012; the tolerance leaves room for the approximation.
    EXPECT_NEAR(DecibelToGain(-6.0f), 0.5f, 0.005f);
    EXPECT_NEAR(DecibelToGain(-20.0f), 0.1f, 0.002f);
    EXPECT_NEAR(DecibelToGain(6.0f), 2.0f, 0.01f);
    // Clamped at -127, whose exponent bits are all zero.
    EXPECT_EQ(FastExp2(-1000.0f), 0.0f);
    EXPECT_NEAR(FastExp2(-3.5f), 0.0884f, 0.001f);
}

TEST(MixerValues, TransitionTypesAtTheStartTheMiddleAndTheEnd)
{
    struct Case
    {
        // At the middle, type 2 gives the square, 0.25, and type 3 the square root, 0.7071. Type 4
        // jumps as soon as the transition begins, 5 only at its end, and 6 stays at the start
        // value.
        int32_t type;
        float at0, at05, at1;
    };
    // From 0 to 1.
    const Case cases[] = {{0, 0.0f, 0.5f, 1.0f}, {1, 0.0f, 0.5f, 1.0f},     {2, 0.0f, 0.25f, 1.0f},
                          {3, 0.0f, 0.70710678f, 1.0f}, {4, 0.0f, 1.0f, 1.0f}, {5, 0.0f, 0.0f, 1.0f},
                          {6, 0.0f, 0.0f, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        EXPECT_NEAR(MixerTransitionValue(c.type, 0.0f, 1.0f, 0.0f), c.at0, 1e-6f);
        EXPECT_NEAR(MixerTransitionValue(c.type, 0.0f, 1.0f, 0.5f), c.at05, 1e-6f);
        EXPECT_NEAR(MixerTransitionValue(c.type, 0.0f, 1.0f, 1.0f), c.at1, 1e-6f);
        // Equal ends give the end whatever the type and the progress.
        EXPECT_EQ(MixerTransitionValue(c.type, 3.0f, 3.0f, 0.0f), 3.0f);
    }
    // The jump of type 4 waits for the progress to pass a tiny threshold, between 1e-9 and 2e-9,
    // and not merely to differ from 0.
    EXPECT_EQ(MixerTransitionValue(4, 0.0f, 1.0f, 1e-9f), 0.0f);
    EXPECT_EQ(MixerTransitionValue(4, 0.0f, 1.0f, 2e-9f), 1.0f);
    EXPECT_EQ(MixerTransitionValue(5, 0.0f, 1.0f, 0.9999f), 0.0f);
}

TEST_F(MixerConstantTest, SnapshotTransitionsMoveTheValuesAndExposedValuesOverrideThem)
{
    Build(ThreeGroupRecord());
    MixerValueState state;
    // Snapshot 7 does not exist; the start index is brought down to the last one, 1.
    ASSERT_TRUE(InitMixerValueState(constant, 7, state));
    EXPECT_EQ(state.targetSnapshot, 1);
    StartSnapshotTransition(state, 0, 0.0f);
    // Duration 0 completes at the next update, whatever the delta time.
    UpdateMixerValues(constant, state, 0.0f);
    EXPECT_EQ(state.transitionProgress, 1.0f);
    EXPECT_EQ(state.currentValues[0], 0.0f);
    // Nothing has been applied yet, so all eight values count as changed.
    EXPECT_EQ(std::count(state.changed.begin(), state.changed.end(), 1), 8);
    // Stands in for the step that hands the values to the kit. Without it the next update would
    // compare with the old applied values and mark A's volume as changed too.
    state.appliedValues = state.currentValues;

    // To "Quiet" over 2 s: the master volume linearly, the cutoff (type 4) at once.
    StartSnapshotTransition(state, 1, 2.0f);
    // One second of two is half the way, so the master volume lies midway between 0 and -20.
    UpdateMixerValues(constant, state, 1.0f);
    EXPECT_FLOAT_EQ(state.transitionProgress, 0.5f);
    EXPECT_FLOAT_EQ(state.currentValues[0], -10.0f);
    EXPECT_FLOAT_EQ(state.currentValues[7], 1000.0f);
    EXPECT_EQ(state.changed[1], 0); // A's volume is the same in both snapshots
    EXPECT_EQ(state.changed[0], 1);
    // A repeated request for the same target changes only the duration.
    StartSnapshotTransition(state, 1, 4.0f);
    // Progress goes on from 0.5 and only the rate is new: 0.5 + 1 / 4 = 0.75. A restart would have
    // given 0.25.
    UpdateMixerValues(constant, state, 1.0f);
    EXPECT_FLOAT_EQ(state.transitionProgress, 0.75f);
    // Ten seconds would carry the progress far beyond 1; it stops there, and the value ends on -20
    // without overshooting.
    UpdateMixerValues(constant, state, 10.0f);
    EXPECT_EQ(state.transitionProgress, 1.0f);
    EXPECT_FLOAT_EQ(state.currentValues[0], -20.0f);

    // An exposed value overrides the snapshot until it is cleared.
    state.exposedValues[0] = 300.0f;
    // Exposed parameter 0 points at value 7. The override is applied on every update, even when no
    // transition is running.
    UpdateMixerValues(constant, state, 0.0f);
    EXPECT_EQ(state.currentValues[7], 300.0f);
    // Negative infinity marks a parameter as not set. A number such as 0 would not do, as it is a
    // valid value.
    state.exposedValues[0] = -std::numeric_limits<float>::infinity();
    UpdateMixerValues(constant, state, 0.0f);
    EXPECT_EQ(state.currentValues[7], 1000.0f);

    AudioMixerConstant none;
    // A constant without snapshots has no values to start from, so the caller must not update the
    // state after a false.
    EXPECT_FALSE(InitMixerValueState(none, 0, state));
}
