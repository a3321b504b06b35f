// SoundPlayLog: the sound plays requested of the engine's audio by clip id, in request order
// (clip id, volume, pitch), and what makes them heard: each request whose id the installed clip
// resolver maps to a clip plays it once, 2D, on the audio manager's "FX_UseVol" group at the
// request's volume and pitch. Without a resolver, a clip for the id, or a running audio kit the
// request is only recorded. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

class AudioClip;

struct SoundPlay
{
    int32_t clipId;
    float volume;
    float pitch;
};

class SoundPlayLog
{
public:
    // The clip an id names, null for none.
    using ClipResolver = AudioClip* (*)(int32_t clipId);

    static void Play(int32_t clipId, float volume, float pitch);
    static const std::vector<SoundPlay>& GetPlays();
    static void Clear();
    static void SetClipResolver(ClipResolver resolver);
    // How many requests started a voice.
    static int32_t GetVoicesStarted();
};
