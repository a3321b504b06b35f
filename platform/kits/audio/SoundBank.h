// The project's sound-bank container: one file (or byte range of a resource file) holding several
// sub-sounds. All numbers little-endian.
//
//   offset  size  field
//   0       4     magic "NSBK"
//   4       4     version, 1
//   8       4     sub-sound count N (at most 4096)
//   12      4     reserved, 0
//   16      32*N  the sub-sound table, one entry each:
//                   0   4  payload kind: 1 PCM16, 2 32-bit float, 3 Ogg Vorbis
//                   4   4  channels (1 to 8)
//                   8   4  rate in Hz (1 to 192000)
//                   12  4  length in frames
//                   16  8  payload offset from the start of the container
//                   24  8  payload size in bytes
//   ...           the payloads (PCM interleaved; Ogg a complete Ogg Vorbis stream)
//
// A PCM payload's size is exactly length * channels * sample size. `ReadSoundBank` checks the
// header, the table and every entry's range against the bytes before anything is used; a bad
// header fails the whole bank, a bad entry only that entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace SoundBank
{
constexpr uint32_t kMagic = 0x4B42534E; // "NSBK"
constexpr uint32_t kVersion = 1;
constexpr uint32_t kHeaderSize = 16;
constexpr uint32_t kEntrySize = 32;
constexpr uint32_t kMaxSubSounds = 4096;
constexpr uint32_t kMaxChannels = 8;
constexpr uint32_t kMaxRate = 192000;

enum PayloadKind : uint32_t
{
    kPCM16 = 1,
    kFloat = 2,
    kOggVorbis = 3,
};

struct Entry
{
    uint32_t kind = 0;
    uint32_t channels = 0;
    uint32_t rate = 0;
    uint32_t frames = 0;
    uint64_t offset = 0;
    uint64_t size = 0;
    bool valid = false; // the entry's fields and range passed the checks
};

// True when the bytes start with the magic.
bool IsSoundBank(const uint8_t* data, size_t size);
// Reads the table; false (entries empty) when the header or table does not fit or is wrong.
bool ReadSoundBank(const uint8_t* data, size_t size, std::vector<Entry>& entries);
} // namespace SoundBank
