// Mixer records for tests, fuzz seeds and demo data: serialized files holding one AudioMixer whose
// constant is written exactly as given (damaged records included, for the reader's checks), and
// the constant of a small music-and-voice mixer: master, "Music" and "Voice" under it, a send on
// the voice into a duck on the music, snapshots "Normal" and "Quiet" and the exposed parameter
// "MusicVolume".
#pragma once

#include "engine/modules/audio/mixer/AudioMixerConstant.h"

#include <cstdint>
#include <vector>

namespace MixerRecordWriter
{
// A serialized file with the mixer as path ID 1, its start snapshot fields null.
std::vector<uint8_t> WriteMixerFile(const char* name, const MixerConstantRecord& record, bool bigEndian = false,
                                    bool typeTrees = true);
MixerConstantRecord MusicAndVoiceRecord();
// The group GUIDs of that mixer.
GUID MusicGroupGUID();
GUID VoiceGroupGUID();
} // namespace MixerRecordWriter
