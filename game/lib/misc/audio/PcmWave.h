// PcmWave: a RIFF "WAVE" file of PCM samples read whole into floats, for the hosts that feed a
// file to the engine's audio (the player's file microphone). The "fmt " chunk must keep the PCM
// format record's rules (PcmFormat): tag 1, 1 to 8 channels, 8 or 16 bits, a
// rate of 1 to 192000, block align channels * (bits / 8) and byte rate rate * block align. Chunks
// are walked by their sizes (padded to even lengths), others skipped; the "data" chunk gives whole
// frames only (a cut last frame is dropped) and is cut to the file's end. Samples are interleaved,
// 16-bit ones / 32768 and 8-bit ones (unsigned) (v - 128) / 128. Plain C++; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a file's reader needs of its format (the rest is checked, not kept), and its samples.
struct PcmWave
{
    int16_t channels = 0;
    int32_t sampleRate = 0;
    int16_t bitsPerSample = 0;
    // Interleaved, channels a frame.
    std::vector<float> samples;

    size_t FrameCount() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// False with the reason in `error` (one sentence without a full stop) when the bytes are not such
// a file; `wave` is then left as it was.
bool ReadPcmWave(const std::vector<uint8_t>& bytes, PcmWave& wave, std::string& error);
// The file's bytes through ReadPcmWave; an unreadable file is named in the error.
bool ReadPcmWaveFile(const std::string& path, PcmWave& wave, std::string& error);
