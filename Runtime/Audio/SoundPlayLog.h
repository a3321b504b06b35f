// SoundPlayLog: the record of the sound plays requested of the engine's audio, in request
// order: clip id, volume and pitch. Until the mixer exists nothing is heard; the record is what
// callers and tests can see of a play. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

struct SoundPlay
{
    int32_t clipId;
    float volume;
    float pitch;
};

class SoundPlayLog
{
public:
    static void Play(int32_t clipId, float volume, float pitch);
    static const std::vector<SoundPlay>& GetPlays();
    static void Clear();
};
