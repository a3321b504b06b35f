// The kit's own records behind the public classes. Private to platform/kits/audio.
#pragma once

#include "platform/kits/audio/AudioKit.h"
#include "platform/kits/audio/AudioKitHost.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace AudioKitPrivate
{
struct SystemImpl;
struct ChannelImpl;
struct GroupImpl;

struct SoundImpl : FMOD::Sound
{
    SystemImpl* system = nullptr;
    FMOD_MODE mode = 0;
    FMOD_SOUND_TYPE type = FMOD_SOUND_TYPE_UNKNOWN;
    FMOD_SOUND_FORMAT format = FMOD_SOUND_FORMAT_NONE; // what getFormat and lock report
    int channels = 1;
    int bits = 16;
    float frequency = 48000.0f;
    uint32_t frames = 0;
    uint32_t loopStart = 0;
    uint32_t loopEnd = 0; // inclusive; frames - 1 by default
    // The stored samples in `format` (samples; lockable) and their float image for the mixer.
    std::vector<uint8_t> data;
    std::vector<float> pcm;
    bool user = false;
    FMOD_SOUND_PCMREADCALLBACK pcmRead = nullptr;
    FMOD_SOUND_PCMSETPOSCALLBACK pcmSetPos = nullptr;
    // User stream: the decoded window [windowStart, windowStart + window.size() / channels).
    std::vector<float> window;
    uint64_t windowStart = 0;
    uint32_t chunkFrames = 1024;
    void* userData = nullptr;
    FMOD_OPENSTATE openState = FMOD_OPENSTATE_READY;
    FMOD_RESULT openError = FMOD_OK;
    // A bank: its sub-sounds (owned); a sub-sound: its bank.
    std::vector<SoundImpl*> subSounds;
    SoundImpl* parent = nullptr;
    // Bytes kept for a non-blocking open until the next update.
    std::vector<uint8_t> pendingBytes;
    std::string pendingName;
    FMOD_SOUND_TYPE pendingType = FMOD_SOUND_TYPE_UNKNOWN;
    bool pendingOpen = false;
    uint32_t pendingLoopStart = 0;
    uint32_t pendingLoopEnd = 0; // 0: none
    bool released = false;

    bool IsStream() const { return (mode & FMOD_CREATESTREAM) != 0; }
    // The stored samples refreshed into the float image (after a lock's writes).
    void RefreshPCM();
    // One frame's sample of channel `c` at `frame` (user streams through their window).
    float Sample(uint64_t frame, int c);
};

struct DSPImpl;

// A connection between two units. A unit's own output connection leaves `output` null: its
// output is whatever precedes it in its chain.
struct DSPConnectionImpl : FMOD::DSPConnection
{
    DSPImpl* input = nullptr;
    DSPImpl* output = nullptr;
    float mix = 1.0f;
};

struct DSPImpl : FMOD::DSP
{
    SystemImpl* system = nullptr;
    FMOD_DSP_DESCRIPTION description{};
    FMOD_DSP_STATE state{};
    GroupImpl* group = nullptr; // the chain it is in
    bool bypass = false;
    bool active = true;
    // The group's own mix or output unit: never in the chain list, never released by a caller.
    bool groupNode = false;
    void* userData = nullptr;
    DSPConnectionImpl outputConnection;
    std::vector<std::unique_ptr<DSPConnectionImpl>> furtherInputs;
};

// The chain's neighbours of a unit (null where there is none), its position (the head 0, the
// group's mix the chain's length, the group's output -1) and the group's two own units.
DSPImpl* ChainInput(DSPImpl* unit);
DSPImpl* ChainOutput(DSPImpl* unit);
long ChainPosition(const DSPImpl* unit);
DSPImpl* GroupMixNode(GroupImpl* group);
DSPImpl* GroupOutputNode(GroupImpl* group);
// True when a chain needs the connection-aware walk: a further input or a mix level other than 1.
bool ChainIsWired(const GroupImpl* group);

struct ReverbImpl : FMOD::Reverb
{
    SystemImpl* system = nullptr;
    FMOD_VECTOR position{0, 0, 0};
    float minDistance = 0.0f, maxDistance = 0.0f;
    FMOD_REVERB_PROPERTIES properties{};
    bool active = false;
};

struct GroupImpl : FMOD::ChannelGroup
{
    SystemImpl* system = nullptr;
    std::string name;
    GroupImpl* parent = nullptr;
    std::vector<GroupImpl*> children;
    std::vector<DSPImpl*> dsps; // index 0 the head, processed last
    float volume = 1.0f;
    float pitch = 1.0f;
    bool mute = false;
    bool paused = false;
    void* userData = nullptr;
    std::unique_ptr<DSPImpl> mixNode;    // made on first ask
    std::unique_ptr<DSPImpl> outputNode; // made on first ask
};

struct ChannelImpl : FMOD::Channel
{
    SystemImpl* system = nullptr;
    bool inUse = false;
    SoundImpl* sound = nullptr;
    // A unit played as the channel's sound (`playDSP`): its read over silence, once a block.
    DSPImpl* dspSource = nullptr;
    GroupImpl* group = nullptr;
    FMOD_MODE mode = 0;
    bool paused = false;
    bool mute = false;
    bool ended = false; // reached its end in the mixer; the end callback is still to come
    float volume = 1.0f;
    float frequency = 48000.0f;
    float pan = 0.0f;
    int priority = 128;
    double position = 0.0; // in frames of the sound
    uint64_t delayStart = 0;
    uint64_t delayEnd = 0;
    FMOD_VECTOR pos{0, 0, 0};
    FMOD_VECTOR vel{0, 0, 0};
    float minDistance = 1.0f;
    float maxDistance = 10000.0f;
    float panLevel = 1.0f;
    float spread = 0.0f;
    float dopplerLevel = 1.0f;
    FMOD_REVERB_CHANNELPROPERTIES reverb{0, 0, 0, nullptr};
    FMOD_CHANNEL_CALLBACK callback = nullptr;
    void* userData = nullptr;
};

struct RecordState
{
    SoundImpl* sound = nullptr;
    bool loop = false;
    bool recording = false;
    uint64_t position = 0;      // frames written into the sound
    uint64_t generated = 0;     // frames the driver has produced
    double fraction = 0.0;      // carried part of a frame
};

struct SystemImpl : FMOD::System
{
    std::recursive_mutex lock;
    // Settings before init.
    FMOD_OUTPUTTYPE output = FMOD_OUTPUTTYPE_AUTODETECT;
    AudioKitHost::OutputSettings host;
    std::vector<AudioKitHost::RecordDriver> recordDrivers;
    std::vector<RecordState> records;
    int driver = 0;
    FMOD_SPEAKERMODE speakerMode = FMOD_SPEAKERMODE_STEREO;
    int sampleRate = 48000;
    unsigned int blockFrames = 1024;
    int numBuffers = 4;
    int softwareChannels = 64;
    bool initialized = false;
    // File functions, callbacks.
    FMOD_FILE_OPENCALLBACK fileOpen = nullptr;
    FMOD_FILE_CLOSECALLBACK fileClose = nullptr;
    FMOD_FILE_READCALLBACK fileRead = nullptr;
    FMOD_FILE_SEEKCALLBACK fileSeek = nullptr;
    FMOD_SYSTEM_CALLBACK systemCallback = nullptr;
    FMOD_3D_ROLLOFFCALLBACK rolloff = nullptr;
    float dopplerScale = 1.0f, distanceFactor = 1.0f, rolloffScale = 1.0f;
    FMOD_VECTOR listenerPos{0, 0, 0}, listenerVel{0, 0, 0}, listenerForward{0, 0, 1}, listenerUp{0, 1, 0};
    void* userData = nullptr;
    // The graph.
    GroupImpl* master = nullptr;
    std::vector<std::unique_ptr<GroupImpl>> groups;
    std::vector<std::unique_ptr<DSPImpl>> dsps;
    std::vector<SoundImpl*> sounds;
    std::vector<std::unique_ptr<ChannelImpl>> channels;
    size_t nextChannel = 0;
    std::vector<SoundImpl*> pendingOpens;
    // The mixer.
    std::atomic<uint64_t> clock{0};
    std::thread mixer;
    std::mutex pace;
    std::condition_variable paceSignal;
    std::condition_variable paceDone;
    bool stopMixer = false;
    uint64_t requestedFrames = 0; // WAV: the host's clock in frames
    uint64_t carriedFrames = 0;
    float peak = 0.0f;
    std::FILE* wav = nullptr;
    bool hostClock = false; // mixed as far as AdvanceOutput asks
    uint64_t wavFrames = 0;
    std::vector<float> mixBuffer;
    std::vector<std::vector<float>> scratch; // one buffer per group depth, and the channel buffer
    std::vector<float> dspScratch;
    // The 3D reverbs, the unit that renders the weighted one, and the bus the channels send into
    // (empty while no reverb reaches the listener).
    std::vector<std::unique_ptr<ReverbImpl>> reverbs;
    DSPImpl* reverbUnit = nullptr;
    float reverbWeight = 0.0f;
    std::vector<float> reverbBus;
    std::vector<float> channelScratch;
    std::vector<std::vector<float>> chainScratch;
    std::vector<float> dspSourceScratch;

    int OutputChannels() const { return speakerMode == FMOD_SPEAKERMODE_MONO ? 1 : 2; }
    void MixBlock();
    void MixGroup(GroupImpl* group, unsigned frames, int outChannels, size_t depth);
    // A group's chain with its connections' mix levels and further inputs, `mine` in and out.
    void RunWiredChain(GroupImpl* group, std::vector<float>& mine, unsigned frames, int outChannels);
    void MixChannel(ChannelImpl* channel, float* out, unsigned frames, int outChannels);
    void MixDSPChannel(ChannelImpl* channel, float* out, unsigned frames, int outChannels);
    // The next free channel (round robin), reset and in use, in the master group; null when none.
    ChannelImpl* AllocateChannel(bool paused);
    // Volume, 3D distance and pan of a channel as the left and right gains.
    void ChannelGains(ChannelImpl* channel, FMOD_MODE soundMode, float& left, float& right);
    void RunMixer();
    void StartMixer();
    void StopMixer();
    void WriteWavHeader();
    void RecordBlock(unsigned frames);
    // Chooses the reverb for this block and configures its unit (reverbWeight 0 when none).
    void PrepareReverb(unsigned frames, int outChannels);
    // Adds the rendered reverb bus to the block.
    void FinishReverb(float* block, unsigned frames, int outChannels);
};

// Opens a sound from bytes: a bank, or a file the sound-file library decodes; tracker modules
// answer FMOD_ERR_FORMAT.
FMOD_RESULT OpenSoundFromBytes(SoundImpl* sound, const std::vector<uint8_t>& bytes, const char* nameForType,
                               FMOD_SOUND_TYPE suggested);
// Decodes a complete file image to interleaved floats through the sound-file library.
bool DecodeWithSndfile(const uint8_t* data, size_t size, std::vector<float>& out, int& channels, int& rate,
                       int& format);
} // namespace AudioKitPrivate
