/*
 * Builds serialized mixer files for tests by passing a hand-made constant record through the
 * ordinary object writer. A small AudioMixer subclass replaces the constant during transfer, and
 * the file builder then stores that object with the chosen byte order and type tree setting. The
 * sample record is tied together by positions: groups, effects and snapshots refer to each other
 * and to the snapshot values by index, so reordering one list means updating the indices that
 * point into it.
 */
#include "tools/audio/MixerRecordWriter.h"

#include "engine/modules/audio/AudioMixer.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <cstring>

namespace
{
// A mixer that writes a given record as its constant, unchecked.
class RecordMixer : public AudioMixer
{
public:
    RecordMixer(const MixerConstantRecord& record) : AudioMixer(kMemAudio, kCreateObjectDefault), m_Record(record) {}
    void TransferFields(Transfer& transfer) override
    {
        TransferPlainFields(transfer);
        TransferMixerConstantRecord(transfer, m_Record);
    }

private:
    MixerConstantRecord m_Record;
};

void AppendName(std::vector<char>& buffer, const char* name)
{
    // The extra 1 copies the terminating zero, which separates the names packed into one buffer.
    buffer.insert(buffer.end(), name, name + std::strlen(name) + 1);
}
} // namespace

namespace MixerRecordWriter
{
std::vector<uint8_t> WriteMixerFile(const char* name, const MixerConstantRecord& record, bool bigEndian,
                                    bool typeTrees)
{
    RecordMixer mixer(record);
    mixer.SetName(name);
    SerializedFileBuilder builder;
    builder.SetBigEndian(bigEndian);
    builder.SetTypeTreesPresent(typeTrees);
    builder.AddObject(1, mixer);
    return builder.Build();
}

GUID MusicGroupGUID()
{
    return GUID{{0x6d757369u, 1, 0, 0}};
}

GUID VoiceGroupGUID()
{
    return GUID{{0x766f6963u, 2, 0, 0}};
}

MixerConstantRecord MusicAndVoiceRecord()
{
    // Values: 0-2 the volumes of master, Music and Voice; 3-5 their pitches; 6 the send level;
    // 7-13 the duck's threshold, ratio, attack, release, make-up gain, knee and side-chain mix.
    MixerConstantRecord record;
    GroupConstant master, music, voice;
    master.volumeIndex = 0;
    master.pitchIndex = 3;
    music.parentConstantIndex = 0;
    music.volumeIndex = 1;
    music.pitchIndex = 4;
    voice.parentConstantIndex = 0;
    voice.volumeIndex = 2;
    voice.pitchIndex = 5;
    // Positions in this list are what parentConstantIndex and groupConstantIndex refer to (0
    // master, 1 Music, 2 Voice); the GUIDs and names below follow the same order.
    record.groups = {master, music, voice};
    record.groupGUIDs = {GUID{{0x6d617374u, 0, 0, 0}}, MusicGroupGUID(), VoiceGroupGUID()};
    for (const char* name : {"Master", "Music", "Voice"})
        AppendName(record.groupNameBuffer, name);

    MixerEffectRecord duck;
    duck.type = -5;
    duck.groupConstantIndex = 1;
    // These are positions in each snapshot's values: 7 finds -20.0 in Normal, 8 finds 4.0 and 13
    // finds 1.0.
    duck.parameterIndices = {7, 8, 9, 10, 11, 12, 13};
    MixerEffectRecord send;
    send.type = -3;
    send.groupConstantIndex = 2;
    send.sendTargetEffectIndex = 0;
    send.wetMixLevelIndex = 6;
    MixerEffectRecord fader;
    fader.type = -2;
    fader.groupConstantIndex = 1;
    // The duck must stay at position 0, because the send's sendTargetEffectIndex points there.
    record.effects = {duck, send, fader};
    record.effectGUIDs = {GUID{{0xd0c0u, 0, 0, 1}}, GUID{{0x5e0du, 0, 0, 2}}, GUID{{0xfad0u, 0, 0, 3}}};
    record.numSideChainBuffers = 1;

    MixerSnapshotRecord normal;
    normal.nameHash = MixerNameHash("Normal");
    // The duck: threshold -20 dB, ratio 4, immediate attack and release, no make-up gain or knee,
    // the detector on the side chain only.
    normal.values = {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, -20.0f, 4.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    // Starts as a full copy, so Quiet differs from Normal only in its name hash, value 1 and the
    // transition lists.
    MixerSnapshotRecord quiet = normal;
    quiet.nameHash = MixerNameHash("Quiet");
    quiet.values[1] = -20.0f;
    quiet.transitionTypes = {1};
    quiet.transitionIndices = {1};
    record.snapshots = {normal, quiet};
    record.snapshotGUIDs = {GUID{{0x4e6fu, 0, 0, 0}}, GUID{{0x5175u, 0, 0, 0}}};
    AppendName(record.snapshotNameBuffer, "Normal");
    AppendName(record.snapshotNameBuffer, "Quiet");
    record.exposedParameterNames = {MixerNameHash("MusicVolume")};
    // Exposes value 1, the same Music volume that Quiet lowers from 0 to -20.
    record.exposedParameterIndices = {1};
    return record;
}
} // namespace MixerRecordWriter
