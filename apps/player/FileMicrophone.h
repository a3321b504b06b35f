// The player's file microphone (-microphone <file.wav>): the audio kit reports one record driver,
// "Microphone", whose recordings take the file's samples from its start, the channels mixed to
// one and each frame of the recording the file's frame at the same time (the nearest earlier
// one), in every channel of the recording; after the file's end, silence. Every recording starts
// from the file's start again. Install before the engine starts (the kit reads its record drivers
// when its system starts). Main thread; the samples are read on the mixer thread afterwards.
#pragma once

#include <string>

// False with the reason in `error` when the file is not a PCM WAV file (ReadPcmWaveFile) or holds
// no samples.
bool InstallFileMicrophone(const std::string& path, std::string& error);
