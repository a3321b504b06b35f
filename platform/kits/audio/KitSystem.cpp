// The kit's system: settings, drivers, the graph's factories, sound creation, the mixer thread and
// its outputs, record drivers.
#include "platform/kits/audio/internal/KitInternal.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

using namespace AudioKitPrivate;

namespace
{
// Guards both process-wide settings below. FMOD_System_Create copies them into each new system, so
// a later Set call changes what the next system gets and leaves existing ones as they are.
std::mutex g_HostLock;
AudioKitHost::OutputSettings g_Host;
std::vector<AudioKitHost::RecordDriver> g_RecordDrivers;

// A plain static_cast, so the handle must come from FMOD_System_Create. A null handle stays null,
// which AdvanceOutput tests for after the cast.
SystemImpl* Impl(FMOD::System* system)
{
    return static_cast<SystemImpl*>(system);
}

// Shifts put the lowest byte first whatever the host's byte order, as RIFF files need: 0x01020304
// is written as 04 03 02 01.
void Put32(std::FILE* file, uint32_t v)
{
    const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    std::fwrite(b, 1, 4, file);
}
void Put16(std::FILE* file, uint16_t v)
{
    const uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
    std::fwrite(b, 1, 2, file);
}

// Reads a file through the system's file functions (or the C library): `length` bytes from
// `offset`, or to the end when `length` is 0.
FMOD_RESULT ReadWhole(SystemImpl* system, const char* name, const FMOD_CREATESOUNDEXINFO* exinfo,
                      std::vector<uint8_t>& bytes)
{
    // The four callbacks are taken as a set: once exinfo has its own useropen, its close, read and
    // seek are used even where they are null, and the system's are not mixed in.
    FMOD_FILE_OPENCALLBACK open = exinfo != nullptr && exinfo->useropen ? exinfo->useropen : system->fileOpen;
    FMOD_FILE_CLOSECALLBACK close = exinfo != nullptr && exinfo->useropen ? exinfo->userclose : system->fileClose;
    FMOD_FILE_READCALLBACK read = exinfo != nullptr && exinfo->useropen ? exinfo->userread : system->fileRead;
    FMOD_FILE_SEEKCALLBACK seek = exinfo != nullptr && exinfo->useropen ? exinfo->userseek : system->fileSeek;
    const unsigned offset = exinfo != nullptr ? exinfo->fileoffset : 0;
    const unsigned length = exinfo != nullptr ? exinfo->length : 0;
    bytes.clear();
    // Open and read are the least the callback path can work with; without either, the C library
    // does the reading. Close and seek may be null and are tested before use.
    if (open == nullptr || read == nullptr)
    {
        std::FILE* file = std::fopen(name, "rb");
        if (file == nullptr)
            return FMOD_ERR_FILE_NOTFOUND;
        if (std::fseek(file, long(offset), SEEK_SET) != 0)
        {
            std::fclose(file);
            return FMOD_ERR_FILE_COULDNOTSEEK;
        }
        uint8_t piece[16384];
        for (;;)
        {
            size_t want = sizeof piece;
            // Asks only for what is left of `length`. For 20000 bytes the loop reads 16384, then
            // 3616, then finds nothing wanted and stops.
            if (length != 0)
                want = std::min<size_t>(want, length - bytes.size());
            if (want == 0)
                break;
            const size_t got = std::fread(piece, 1, want, file);
            bytes.insert(bytes.end(), piece, piece + got);
            // A short read ends the loop, so a file with fewer bytes than `length` yields what it
            // has and still FMOD_OK.
            if (got < want)
                break;
        }
        std::fclose(file);
        return FMOD_OK;
    }
    unsigned size = 0;
    void* handle = nullptr;
    void* user = exinfo != nullptr ? exinfo->userdata : nullptr;
    // The open callback gets the address of `user` and may replace it; whatever it leaves there
    // goes to seek, read and close.
    FMOD_RESULT result = open(name, 0, &size, &handle, &user);
    if (result != FMOD_OK)
        return result;
    if (offset != 0 && seek != nullptr && seek(handle, offset, user) != FMOD_OK)
    {
        // The handle is already open here, so it has to be closed before the early return.
        if (close)
            close(handle, user);
        return FMOD_ERR_FILE_COULDNOTSEEK;
    }
    uint8_t piece[16384];
    for (;;)
    {
        unsigned want = sizeof piece;
        if (length != 0)
            want = std::min<unsigned>(want, unsigned(length - bytes.size()));
        if (want == 0)
            break;
        unsigned got = 0;
        result = read(handle, piece, want, &got, user);
        // The count comes from the callback; limiting it to what was asked keeps the insert below
        // inside `piece`.
        got = std::min(got, want);
        bytes.insert(bytes.end(), piece, piece + got);
        // The result is looked at after the bytes are appended, because a callback may deliver its
        // last bytes together with FMOD_ERR_FILE_EOF. That code counts as success further down.
        if (result != FMOD_OK || got < want)
            break;
        // Bounds the memory taken when a callback keeps filling the whole piece: the loop ends
        // once more than 1 GiB has been gathered.
        if (bytes.size() > (size_t(1) << 30))
            break;
    }
    if (close)
        close(handle, user);
    if (result != FMOD_OK && result != FMOD_ERR_FILE_EOF)
        return result;
    return FMOD_OK;
}

// A user sound: a sample is filled at once, a stream plays from its callback.
FMOD_RESULT CreateUserSound(SystemImpl* system, SoundImpl* sound, const FMOD_CREATESOUNDEXINFO* exinfo)
{
    // Admits 1 to 8 channels in 16-bit or float form. That also keeps frameBytes above zero for
    // the division below.
    if (exinfo == nullptr || exinfo->numchannels < 1 || exinfo->numchannels > 8 || exinfo->defaultfrequency < 1 ||
        (exinfo->format != FMOD_SOUND_FORMAT_PCMFLOAT && exinfo->format != FMOD_SOUND_FORMAT_PCM16))
        return FMOD_ERR_INVALID_PARAM;
    sound->user = true;
    sound->channels = exinfo->numchannels;
    sound->frequency = float(exinfo->defaultfrequency);
    sound->format = exinfo->format;
    sound->bits = exinfo->format == FMOD_SOUND_FORMAT_PCMFLOAT ? 32 : 16;
    const unsigned frameBytes = unsigned(sound->channels) * unsigned(sound->bits / 8);
    // Counts whole frames only: 1003 bytes of 16-bit stereo, at 4 bytes a frame, give 250 frames
    // and the last 3 bytes are left out.
    sound->frames = exinfo->length / frameBytes;
    // loopEnd is the index of the last frame, not one past it; MixChannel adds the 1 back. An
    // empty sound keeps 0.
    sound->loopEnd = sound->frames > 0 ? sound->frames - 1 : 0;
    sound->pcmRead = exinfo->pcmreadcallback;
    sound->pcmSetPos = exinfo->pcmsetposcallback;
    sound->type = FMOD_SOUND_TYPE_UNKNOWN;
    // A stream returns before anything is allocated, so the size limit below concerns samples
    // only. Its chunk size follows decodebuffersize, held between 64 and 65536 frames, or keeps
    // its default when that is 0.
    if (sound->IsStream())
    {
        if (exinfo->decodebuffersize != 0)
            sound->chunkFrames = std::clamp(exinfo->decodebuffersize, 64u, 65536u);
        return FMOD_OK;
    }
    if (size_t(sound->frames) * frameBytes > (size_t(1) << 30))
        return FMOD_ERR_MEMORY;
    sound->data.assign(size_t(sound->frames) * frameBytes, 0);
    if (sound->pcmRead != nullptr)
    {
        // The largest multiple of the frame size within 16384 bytes, so the callback is never
        // handed part of a frame. Six 16-bit channels take 12 bytes a frame, which gives pieces of
        // 16380. The data is a whole number of frames too, so the last, shorter piece also ends on
        // one.
        const size_t piece = 16384 - 16384 % frameBytes;
        for (size_t at = 0; at < sound->data.size(); at += piece)
            sound->pcmRead(reinterpret_cast<FMOD_SOUND*>(static_cast<FMOD::Sound*>(sound)), sound->data.data() + at,
                           unsigned(std::min(piece, sound->data.size() - at)));
    }
    sound->RefreshPCM();
    (void)system;
    return FMOD_OK;
}

// subSounds holds raw pointers, so the parent goes last, after its list has been walked.
void ReleaseSoundTree(SoundImpl* sound)
{
    for (SoundImpl* sub : sound->subSounds)
        delete sub;
    delete sound;
}
} // namespace

namespace AudioKitHost
{
void SetOutputSettings(const OutputSettings& settings)
{
    std::lock_guard<std::mutex> guard(g_HostLock);
    g_Host = settings;
}
// Returns a copy made under the lock, so the caller holds no reference into settings that another
// thread may be replacing.
OutputSettings GetOutputSettings()
{
    std::lock_guard<std::mutex> guard(g_HostLock);
    return g_Host;
}
void SetRecordDrivers(const std::vector<RecordDriver>& drivers)
{
    std::lock_guard<std::mutex> guard(g_HostLock);
    g_RecordDrivers = drivers;
}

// Asks the mixer thread for as many whole blocks as the frames allow, waits for them and returns
// the frames really mixed. It works only under the host clock. The caller must not hold the
// system's lock: MixBlock needs it, and the wait would never end.
uint64_t AdvanceOutput(FMOD::System* system, uint64_t frames)
{
    SystemImpl* impl = Impl(system);
    if (impl == nullptr || !impl->initialized || !impl->hostClock)
        return 0;
    std::unique_lock<std::mutex> guard(impl->pace);
    const uint64_t before = impl->clock.load();
    const uint64_t total = impl->carriedFrames + frames;
    const uint64_t blocks = total / impl->blockFrames;
    // The remainder is kept for the next call. With 1024-frame blocks, 1500 frames mix one block
    // and carry 476; a further 600 make 1076, which mixes one more and carries 52.
    impl->carriedFrames = total % impl->blockFrames;
    impl->requestedFrames = before + blocks * impl->blockFrames;
    impl->paceSignal.notify_all();
    // With no whole block to mix, requestedFrames equals the clock and the wait falls through,
    // returning 0. stopMixer is part of the test so that closing the system frees a waiting host.
    impl->paceDone.wait(guard, [&] { return impl->clock.load() >= impl->requestedFrames || impl->stopMixer; });
    return impl->clock.load() - before;
}

// The clock is atomic, so this needs no lock and doesn't wait for a block being mixed.
uint64_t GetMixedFrames(FMOD::System* system)
{
    return system != nullptr ? Impl(system)->clock.load() : 0;
}

// The highest absolute sample of the finished mix since init, which sets it back to 0. It isn't
// limited to 1, so a larger value shows a mix beyond full scale.
float GetPeak(FMOD::System* system)
{
    if (system == nullptr)
        return 0.0f;
    std::lock_guard<std::recursive_mutex> guard(Impl(system)->lock);
    return Impl(system)->peak;
}
} // namespace AudioKitHost

const char* FMOD_ErrorString(FMOD_RESULT result)
{
    switch (result)
    {
    case FMOD_OK: return "No errors.";
    case FMOD_ERR_CHANNEL_ALLOC: return "Error trying to allocate a channel.";
    case FMOD_ERR_FILE_BAD: return "Error loading file.";
    case FMOD_ERR_FILE_COULDNOTSEEK: return "Couldn't perform seek operation.";
    case FMOD_ERR_FILE_EOF: return "End of file unexpectedly reached while trying to read essential data.";
    case FMOD_ERR_FILE_NOTFOUND: return "File not found.";
    case FMOD_ERR_FORMAT: return "Unsupported file or audio format.";
    case FMOD_ERR_INITIALIZED: return "Cannot call this command after System::init.";
    case FMOD_ERR_INTERNAL: return "An error occurred that wasn't supposed to.";
    case FMOD_ERR_INVALID_HANDLE: return "An invalid object handle was used.";
    case FMOD_ERR_INVALID_PARAM: return "An invalid parameter was passed to this function.";
    case FMOD_ERR_MEMORY: return "Not enough memory or resources.";
    case FMOD_ERR_NOTREADY: return "Operation could not be performed because specified sound is not ready.";
    case FMOD_ERR_UNINITIALIZED: return "This command failed because System::init was not called.";
    case FMOD_ERR_UNSUPPORTED: return "A command issued was not supported by this object.";
    default: break;
    }
    // Codes from 0 to 95 without a text of their own get the general sentence; anything outside
    // that range is called unknown.
    return result > 95 || result < 0 ? "Unknown error." : "An error occurred in the audio kit.";
}

// Reports success and ignores its arguments, so the caller's allocator is not put to use by this
// call.
FMOD_RESULT FMOD_Memory_Initialize(void*, int, FMOD_MEMORY_ALLOCCALLBACK, FMOD_MEMORY_REALLOCCALLBACK,
                                   FMOD_MEMORY_FREECALLBACK, unsigned int)
{
    return FMOD_OK;
}

FMOD_RESULT FMOD_Debug_SetLevel(unsigned int)
{
    return FMOD_OK;
}

// The master group is made here, not in init, so groups can be created and hung below it before
// the mixer exists.
FMOD_RESULT FMOD_System_Create(FMOD::System** system)
{
    if (system == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    SystemImpl* impl = new SystemImpl();
    // GetOutputSettings takes g_HostLock itself. It is called outside the guarded block below
    // because a std::mutex must not be locked twice by one thread.
    impl->host = AudioKitHost::GetOutputSettings();
    {
        std::lock_guard<std::mutex> guard(g_HostLock);
        impl->recordDrivers = g_RecordDrivers;
    }
    // One record state per driver at the same index; RecordBlock uses one id for both lists.
    impl->records.resize(impl->recordDrivers.size());
    auto master = std::make_unique<GroupImpl>();
    master->system = impl;
    master->name = "ChannelGroup";
    // A plain pointer to an object that `groups` owns. Moving the unique_ptr doesn't move the
    // group, so the pointer stays good.
    impl->master = master.get();
    impl->groups.push_back(std::move(master));
    *system = impl;
    return FMOD_OK;
}

namespace AudioKitPrivate
{
// Rewrites the header from wavFrames and goes back to the end, so that the next block is appended.
// It runs at init with no frames, after each block and at close, always over the same 44 bytes.
void SystemImpl::WriteWavHeader()
{
    const int ch = OutputChannels();
    // Four bytes a sample: 48000 stereo frames make 384000 bytes. The product is worked out in 64
    // bits and capped before it is narrowed to the 32-bit data size.
    const uint32_t dataBytes = uint32_t(std::min<uint64_t>(wavFrames * uint64_t(ch) * 4, 0xFFFFFFF0u));
    std::fseek(wav, 0, SEEK_SET);
    std::fwrite("RIFF", 1, 4, wav);
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts for 36.
    Put32(wav, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, wav);
    Put32(wav, 16);
    // Format tag 3 is IEEE float. It has to agree with the 32 bits a sample below and with
    // MixBlock, which writes its floats unconverted.
    Put16(wav, 3);
    Put16(wav, uint16_t(ch));
    Put32(wav, uint32_t(sampleRate));
    Put32(wav, uint32_t(sampleRate * ch * 4));
    Put16(wav, uint16_t(ch * 4));
    Put16(wav, 32);
    std::fwrite("data", 1, 4, wav);
    Put32(wav, dataBytes);
    std::fseek(wav, 0, SEEK_END);
}

// Fills the sounds being recorded into with one block's worth of each driver's signal. MixBlock
// calls it under the lock and before mixing, so a channel playing such a sound finds the new
// frames in the same block.
void SystemImpl::RecordBlock(unsigned frames)
{
    for (size_t id = 0; id < records.size(); ++id)
    {
        RecordState& record = records[id];
        if (!record.recording || record.sound == nullptr || recordDrivers[id].generate == nullptr)
            continue;
        SoundImpl* sound = record.sound;
        // Converts output frames to frames at the sound's rate and carries the fraction. 1024
        // frames at 48000 are 940.8 at 44100: 940 are generated and 0.8 is kept, so the next block
        // comes to 941.6 and gives 941. Without the carry the recording would slowly fall behind.
        const double exact = double(frames) * double(sound->frequency) / double(sampleRate) + record.fraction;
        uint64_t count = uint64_t(exact);
        record.fraction = exact - double(count);
        std::vector<float> piece(size_t(count) * size_t(sound->channels));
        // The generator is told how many frames it has already made, so it can continue its signal
        // without a break between blocks.
        recordDrivers[id].generate(record.generated, uint32_t(count), int(sound->frequency), sound->channels,
                                   piece.data(), recordDrivers[id].user);
        record.generated += count;
        const size_t frameBytes = size_t(sound->channels) * size_t(sound->bits / 8);
        for (uint64_t i = 0; i < count; ++i)
        {
            // Tested before a frame is written, not after. When a block ends exactly at the
            // sound's end, the position therefore rests at the frame count, and the wrap or the
            // stop happens when the next frame arrives.
            if (record.position >= sound->frames)
            {
                if (!record.loop)
                {
                    record.recording = false;
                    break;
                }
                record.position = 0;
            }
            for (int c = 0; c < sound->channels; ++c)
            {
                const float v = piece[size_t(i) * size_t(sound->channels) + size_t(c)];
                const size_t at = size_t(record.position) * frameBytes + size_t(c) * size_t(sound->bits / 8);
                if (sound->format == FMOD_SOUND_FORMAT_PCMFLOAT)
                    std::memcpy(sound->data.data() + at, &v, 4);
                else
                {
                    // The upper limit is one step below 1, since 1.0 * 32768 doesn't fit in 16
                    // bits: an input of 1.0 becomes 32767 and -1.0 becomes -32768.
                    const int16_t s = int16_t(std::clamp(v, -1.0f, 32767.0f / 32768.0f) * 32768.0f);
                    std::memcpy(sound->data.data() + at, &s, 2);
                }
                // `pcm` is the float copy the mixer reads, so it must change together with `data`.
                // For a 16-bit sound it gets the rounded value, which keeps the two equal.
                sound->pcm[size_t(record.position) * size_t(sound->channels) + size_t(c)] =
                    sound->format == FMOD_SOUND_FORMAT_PCMFLOAT ? v : float(int16_t(std::clamp(v, -1.0f, 32767.0f / 32768.0f) * 32768.0f)) / 32768.0f;
            }
            ++record.position;
        }
    }
}

// Looks for a free channel, starting after the last one handed out, and returns null when all are
// in use; a playing channel is never taken over. With 4 channels, nextChannel 3 and channel 3
// busy, channel 0 is chosen and nextChannel becomes 1. The caller holds the lock.
ChannelImpl* SystemImpl::AllocateChannel(bool paused)
{
    const size_t count = channels.size();
    for (size_t k = 0; k < count; ++k)
    {
        ChannelImpl* c = channels[(nextChannel + k) % count].get();
        if (c->inUse)
            continue;
        nextChannel = (nextChannel + k + 1) % count;
        // The whole channel is overwritten with a fresh one, so no volume, delay, callback or
        // position survives from its last use. `system` is set first because the assignment
        // replaces that too.
        ChannelImpl fresh;
        fresh.system = this;
        *c = fresh;
        c->inUse = true;
        c->group = master;
        c->paused = paused;
        return c;
    }
    return nullptr;
}

void SystemImpl::ChannelGains(ChannelImpl* channel, FMOD_MODE soundMode, float& left, float& right)
{
    // Gains: volume, 3D distance, pan (a balance law: the centre keeps both sides at full gain).
    float gain = channel->mute ? 0.0f : channel->volume;
    float pan = channel->pan;
    // Either the channel or its sound can ask for 3D. A channel playing a DSP unit passes 0 for
    // the sound's mode, so only its own mode counts.
    if ((channel->mode & FMOD_3D) != 0 || (soundMode & FMOD_3D) != 0)
    {
        const float dx = channel->pos.x - listenerPos.x, dy = channel->pos.y - listenerPos.y,
                    dz = channel->pos.z - listenerPos.z;
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        float attenuation;
        // The callback replaces the whole distance curve and runs on the mixer thread with the
        // system's lock held. The built-in curve is minDistance over distance: with a minimum of
        // 1, a source at 4 gets 0.25, and one closer than 1 stays at full level.
        if (rolloff != nullptr)
            attenuation = rolloff(reinterpret_cast<FMOD_CHANNEL*>(static_cast<FMOD::Channel*>(channel)), distance);
        else
            attenuation = std::clamp(channel->minDistance / std::max(distance, channel->minDistance), 0.0f, 1.0f);
        // The listener's right: up x forward in this left-handed frame.
        const FMOD_VECTOR& f = listenerForward;
        const FMOD_VECTOR& u = listenerUp;
        // With up (0,1,0) and forward (0,0,1) this gives (1,0,0), so a source at positive x is
        // heard on the right. The vectors aren't normalised here; the pan is exact for unit
        // vectors at right angles.
        const float rx = u.y * f.z - u.z * f.y, ry = u.z * f.x - u.x * f.z, rz = u.x * f.y - u.y * f.x;
        float pan3D = 0.0f;
        // A source at the listener's own place has no direction, so it stays in the centre instead
        // of dividing by zero.
        if (distance > 1e-6f)
            pan3D = (dx * rx + dy * ry + dz * rz) / distance;
        // Spread pulls the source towards the centre: 90 degrees halves the pan, 180 or more
        // removes it.
        pan3D *= std::max(0.0f, 1.0f - channel->spread / 180.0f);
        // panLevel blends the 2D and 3D results. At 0 the distance has no effect and the channel's
        // own pan counts; at 1 only the 3D values do. An attenuation of 0.25 at level 0.5 scales
        // the gain by 0.625.
        const float level = channel->panLevel;
        gain *= 1.0f + (attenuation - 1.0f) * level;
        pan = pan * (1.0f - level) + pan3D * level;
    }
    pan = std::clamp(pan, -1.0f, 1.0f);
    // A pan of 0.5 gives the left side half the gain and leaves the right at full; at 0 both terms
    // reach 1.
    left = gain * std::min(1.0f, 1.0f - pan);
    right = gain * std::min(1.0f, 1.0f + pan);
}

void SystemImpl::MixDSPChannel(ChannelImpl* channel, float* out, unsigned frames, int outChannels)
{
    DSPImpl* dsp = channel->dspSource;
    if (channel->paused || channel->ended)
        return;
    float left = 0.0f;
    float right = 0.0f;
    ChannelGains(channel, 0, left, right);
    // The unit runs at the output's rate over a silent input (the channel's frequency and pitch
    // do not apply); a bypassed or inactive unit gives that silence.
    const size_t samples = size_t(frames) * size_t(outChannels);
    std::vector<float>& generated = dspSourceScratch;
    // One buffer serves both ends: the first half is the silent input, the second the output. For
    // 1024 stereo frames each half has 2048 samples. Clearing the whole also provides the silence
    // used when the unit isn't run.
    generated.assign(2 * samples, 0.0f);
    if (dsp->active && !dsp->bypass && dsp->description.read != nullptr)
        dsp->description.read(&dsp->state, generated.data(), generated.data() + samples, frames, outChannels,
                              outChannels);
    const float* from = generated.data() + samples;
    for (unsigned i = 0; i < frames; ++i)
        for (int c = 0; c < outChannels; ++c)
        {
            // A mono output gets the mean of both gains; outputs past the second use the left one.
            const float gain = outChannels == 1 ? 0.5f * (left + right) : c == 0 ? left : c == 1 ? right : left;
            out[size_t(i) * size_t(outChannels) + size_t(c)] += from[size_t(i) * size_t(outChannels) + size_t(c)] * gain;
        }
}

// Adds one channel's block to `out`, which the caller has cleared or partly filled. It resamples
// by stepping a fractional position through the sound and only marks a finished channel as ended;
// update() later frees it and calls its callback.
void SystemImpl::MixChannel(ChannelImpl* channel, float* out, unsigned frames, int outChannels)
{
    if (channel->dspSource != nullptr && channel->sound == nullptr)
    {
        MixDSPChannel(channel, out, frames, outChannels);
        return;
    }
    SoundImpl* sound = channel->sound;
    if (sound == nullptr || channel->paused || channel->ended)
        return;
    const uint64_t blockStart = clock.load();
    unsigned first = 0;
    // Delays are absolute times on the output clock, and 0 means none. For a block starting at
    // 4096, a start of 4600 leaves the first 504 frames alone. A start beyond the block returns
    // without moving the position.
    if (channel->delayStart != 0)
    {
        if (channel->delayStart >= blockStart + frames)
            return;
        if (channel->delayStart > blockStart)
            first = unsigned(channel->delayStart - blockStart);
    }
    unsigned last = frames;
    if (channel->delayEnd != 0 && channel->delayEnd < blockStart + frames)
    {
        // An end at or before the first frame to play finishes the channel without a sound.
        // Otherwise the end is exclusive: 5000 in a block starting at 4096 plays up to frame 904.
        if (channel->delayEnd <= blockStart + first)
        {
            channel->ended = true;
            return;
        }
        last = unsigned(channel->delayEnd - blockStart);
    }
    float left = 0.0f;
    float right = 0.0f;
    ChannelGains(channel, sound->mode, left, right);
    double pitch = 1.0;
    // Pitches multiply all the way up the tree, so a change on the master group reaches every
    // channel.
    for (const GroupImpl* group = channel->group; group != nullptr; group = group->parent)
        pitch *= double(group->pitch);
    // Sound frames per output frame: 44100 played at 48000 with pitch 1 steps by 0.91875.
    const double step = double(channel->frequency) * pitch / double(sampleRate);
    const bool loop = (channel->mode & FMOD_LOOP_NORMAL) != 0;
    // A user stream created with no length is endless, so its end is put out of reach.
    const uint64_t length = sound->user && sound->IsStream() && sound->frames == 0 ? UINT64_MAX : sound->frames;
    const double loopStart = loop ? double(sound->loopStart) : 0.0;
    // Turns the inclusive loop end into an exclusive one, limited to the sound's length: 999
    // becomes 1000. Without looping the whole sound is played.
    const double loopEnd = loop ? double(std::min<uint64_t>(uint64_t(sound->loopEnd) + 1, length)) : double(length);
    const int sc = sound->channels;
    double position = channel->position;
    // Samples held in memory, mono, into stereo: the common case, without per-sample calls.
    // Every index read is below the loop end, which is at most the sound's frame count.
    const bool held = !(sound->user && sound->IsStream()) && sound->pcm.size() >= size_t(length) * size_t(sc);
    if (held && sc == 1 && outChannels == 2)
    {
        const float* pcm = sound->pcm.data();
        const uint64_t wrapTo = loop ? uint64_t(loopStart) : 0;
        unsigned i = first;
        while (i < last)
        {
            if (position >= loopEnd)
            {
                // A loop region without any length ends the channel, which also keeps the divisor
                // of fmod above zero.
                if (!loop || loopEnd <= loopStart)
                {
                    channel->ended = true;
                    break;
                }
                // Keeps the part by which the position passed the end: in a loop from 0 to 1000,
                // 1000.4 goes on at 0.4. fmod also copes with a step longer than the loop.
                position = loopStart + std::fmod(position - loopStart, loopEnd - loopStart);
            }
            // Frames whose next sample is also inside [.., loopEnd): no wrap test needed.
            const double safeEnd = loopEnd - 1.0;
            unsigned runEnd = last;
            if (position >= safeEnd)
                runEnd = i;
            else if (step > 0.0 && position + step * double(last - i) >= safeEnd)
            {
                // How many frames fit before the edge. At position 990 with step 2 and loop end
                // 1000, room is (999 - 990) / 2 = 4.5, so 4 frames run and the position is 998.
                // Rounding down only leaves a frame more to the edge code, which computes the same
                // value.
                const double room = (safeEnd - position) / step;
                runEnd = room <= 0.0 ? i : std::min(last, i + unsigned(room));
            }
            // The position is never negative (frequencies and pitches are not) and lies below
            // the frame count: the signed conversions give the unsigned ones' values in fewer
            // instructions, and the frame pointer steps instead of the 32-bit index.
            float* frame = out + 2 * size_t(i);
            for (; i < runEnd; ++i, frame += 2)
            {
                const int64_t index = int64_t(position);
                const float t = float(position - double(index));
                const float a = pcm[index];
                const float v = a + (pcm[index + 1] - a) * t;
                frame[0] += v * left;
                frame[1] += v * right;
                position += step;
            }
            if (i >= last)
                break;
            // One frame at the edge, interpolating towards the wrap target (or holding).
            if (position >= loopEnd)
                continue;
            const uint64_t index = uint64_t(position);
            const float t = float(position - double(index));
            // Past the last frame a loop interpolates towards its start, which avoids a click at
            // the seam. A sound that doesn't loop interpolates towards the same frame and so holds
            // its value.
            const uint64_t next = double(index + 1) >= loopEnd ? (loop ? wrapTo : index) : index + 1;
            const float a = pcm[index];
            const float v = a + (pcm[next] - a) * t;
            out[2 * i] += v * left;
            out[2 * i + 1] += v * right;
            position += step;
            ++i;
        }
        channel->position = position;
        // An end falling exactly on the block boundary isn't caught by the earlier strict test, so
        // it is settled here after the full block has played.
        if (channel->delayEnd != 0 && channel->delayEnd <= blockStart + frames)
            channel->ended = true;
        return;
    }
    // The general path, for user streams, sounds of several channels and mono output. Its wrap and
    // hold rules match the fast path's, so a change to one belongs in both.
    for (unsigned i = first; i < last; ++i)
    {
        if (position >= loopEnd)
        {
            if (!loop || loopEnd <= loopStart)
            {
                channel->ended = true;
                break;
            }
            position = loopStart + std::fmod(position - loopStart, loopEnd - loopStart);
        }
        const uint64_t index = uint64_t(position);
        const float t = float(position - double(index));
        uint64_t next = index + 1;
        if (double(next) >= loopEnd)
            next = loop ? uint64_t(loopStart) : index;
        float l, r;
        if (sc == 1)
        {
            const float a = sound->Sample(index, 0), b = sound->Sample(next, 0);
            l = r = a + (b - a) * t;
        }
        else
        {
            l = 0.0f, r = 0.0f;
            int nl = 0, nr = 0;
            for (int c = 0; c < sc; ++c)
            {
                const float a = sound->Sample(index, c), b = sound->Sample(next, c);
                const float v = a + (b - a) * t;
                // Even channels go to the left and odd ones to the right, each side averaged so
                // that more channels don't play louder. Six channels give 0, 2, 4 against 1, 3, 5;
                // three give the mean of 0 and 2 against 1.
                if (c % 2 == 0)
                    l += v, ++nl;
                else
                    r += v, ++nr;
            }
            l /= float(nl);
            r /= float(std::max(nr, 1));
        }
        if (outChannels == 1)
            out[i] += 0.5f * (l * left + r * right);
        else
        {
            out[2 * i] += l * left;
            out[2 * i + 1] += r * right;
        }
        position += step;
    }
    channel->position = position;
    if (channel->delayEnd != 0 && channel->delayEnd <= blockStart + frames)
        channel->ended = true;
}

void SystemImpl::RunWiredChain(GroupImpl* group, std::vector<float>& mine, unsigned frames, int outChannels)
{
    // signals[k]: what leaves unit k; signals[n]: the group's mix. Each unit's input is what leaves
    // the unit after it, at that connection's mix, plus its further inputs at theirs (always from
    // further down the chain, so already computed).
    const size_t n = group->dsps.size();
    // Grown before any reference into it is taken. Slot n + 1, past the mix in slot n, holds the
    // input being gathered for the current unit.
    if (chainScratch.size() < n + 2)
        chainScratch.resize(n + 2);
    chainScratch[n] = mine;
    const DSPImpl* mixNode = group->mixNode.get();
    auto gather = [&](const DSPImpl* unit, const DSPImpl* previous, size_t previousIndex, std::vector<float>& input) {
        // The mix belongs to the unit the signal comes from; a missing one counts as 1, leaving
        // the signal unchanged.
        const float mix = previous != nullptr ? previous->outputConnection.mix : 1.0f;
        const std::vector<float>& from = chainScratch[previousIndex];
        input.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i)
            input[i] = from[i] * mix;
        if (unit == nullptr)
            return;
        for (const auto& further : unit->furtherInputs)
        {
            const long position = ChainPosition(further->input);
            // Units run from the end of the chain to its head, so a buffer at or before this
            // unit's position isn't ready for this block. Such connections are passed over.
            // Position n is allowed and means the group's mix.
            if (position <= ChainPosition(unit) || size_t(position) > n)
                continue;
            const std::vector<float>& extra = chainScratch[size_t(position)];
            for (size_t i = 0; i < input.size() && i < extra.size(); ++i)
                input[i] += extra[i] * further->mix;
        }
    };
    // Counts down to 0 with an unsigned index: the test happens before the decrement, so an empty
    // chain doesn't run at all.
    for (size_t k = n; k-- > 0;)
    {
        DSPImpl* dsp = group->dsps[k];
        std::vector<float>& input = chainScratch[n + 1];
        gather(dsp, k + 1 < n ? group->dsps[k + 1] : mixNode, k + 1, input);
        std::vector<float>& out = chainScratch[k];
        // A unit that doesn't process still passes its input on, so the rest of the chain keeps
        // its signal.
        if (!dsp->active || dsp->bypass || dsp->description.read == nullptr)
            out = input;
        else
        {
            out.assign(input.size(), 0.0f);
            dsp->description.read(&dsp->state, input.data(), out.data(), frames, outChannels, outChannels);
        }
    }
    // The group's result is what leaves the head unit, slot 0. With no units, slot 0 is the copy
    // of the group's mix made at the start.
    gather(group->outputNode.get(), n > 0 ? group->dsps[0] : mixNode, 0, mine);
}

void SystemImpl::MixGroup(GroupImpl* group, unsigned frames, int outChannels, size_t depth)
{
    // The graph is a tree; levels past the scratch buffers are left silent.
    if (depth + 1 >= scratch.size())
        return;
    std::vector<float>& mine = scratch[depth];
    mine.assign(size_t(frames) * size_t(outChannels), 0.0f);
    // An inactive head unit suspends the group and everything that feeds it.
    if (!group->dsps.empty() && !group->dsps.front()->active)
        return;
    if (!group->paused)
    {
        for (auto& channel : channels)
        {
            if (!channel->inUse || channel->group != group)
                continue;
            const int room = channel->reverb.Room;
            // Without a reverb, or with the channel's send turned off at -10000, the channel is
            // mixed straight into the group and the extra buffer is saved.
            if (reverbWeight <= 0.0f || room <= -10000)
            {
                MixChannel(channel.get(), mine.data(), frames, outChannels);
                continue;
            }
            // The channel also sends into the reverb bus, by its room level.
            channelScratch.assign(mine.size(), 0.0f);
            // Mixed once into its own buffer, since a second MixChannel call would move the
            // position on again. The copy sent to the reverb is taken before the group's units and
            // volume, so those don't affect it.
            MixChannel(channel.get(), channelScratch.data(), frames, outChannels);
            // The room level is in hundredths of a decibel: -2000 is -20 dB and gives 0.1. Levels
            // of 0 and above send at full strength.
            const float send = room >= 0 ? 1.0f : std::pow(10.0f, float(room) / 2000.0f);
            for (size_t i = 0; i < mine.size(); ++i)
            {
                mine[i] += channelScratch[i];
                reverbBus[i] += channelScratch[i] * send;
            }
        }
        for (GroupImpl* child : group->children)
        {
            MixGroup(child, frames, outChannels, depth + 1);
            // All children of a group share this one buffer, so each child's output has to be
            // added before the next child is mixed.
            const std::vector<float>& childOut = scratch[depth + 1];
            for (size_t i = 0; i < mine.size(); ++i)
                mine[i] += childOut[i];
        }
        if (ChainIsWired(group))
            RunWiredChain(group, mine, frames, outChannels);
        else
        {
            std::vector<float>& processed = dspScratch;
            // The plain chain runs from the last unit to the head. Each unit reads `mine`, and the
            // swap makes its output the next one's input without copying. Inactive and bypassed
            // units are simply stepped over.
            for (size_t k = group->dsps.size(); k-- > 0;)
            {
                DSPImpl* dsp = group->dsps[k];
                if (!dsp->active || dsp->bypass || dsp->description.read == nullptr)
                    continue;
                processed.assign(mine.size(), 0.0f);
                dsp->description.read(&dsp->state, mine.data(), processed.data(), frames, outChannels, outChannels);
                mine.swap(processed);
            }
        }
    }
    // Mute and pause both give silence here but differ above: a muted group still mixes, so its
    // sounds move on, while a paused one skips the mixing and its sounds stay where they are.
    const float gain = group->mute || group->paused ? 0.0f : group->volume;
    for (float& v : mine)
        v *= gain;
}

// Produces one block, from recording to the final outputs, holding the system's lock throughout.
// API calls that change channels, groups or units under this lock therefore take effect between
// blocks.
void SystemImpl::MixBlock()
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    const int outChannels = OutputChannels();
    RecordBlock(blockFrames);
    // Sized before MixGroup takes references to its elements; growing it during the recursion
    // would leave them dangling.
    if (scratch.size() < 64)
        scratch.resize(64);
    scratch[1].assign(size_t(blockFrames) * size_t(outChannels), 0.0f);
    PrepareReverb(blockFrames, outChannels);
    MixGroup(master, blockFrames, outChannels, 0);
    FinishReverb(scratch[0].data(), blockFrames, outChannels);
    mixBuffer = scratch[0];
    for (float v : mixBuffer)
        peak = std::max(peak, std::fabs(v));
    if (wav != nullptr)
    {
        std::fwrite(mixBuffer.data(), sizeof(float), mixBuffer.size(), wav);
        wavFrames += blockFrames;
        // Bringing the header up to date and flushing after each block keeps the file readable
        // while the system is still running.
        WriteWavHeader();
        std::fflush(wav);
    }
    // The sink is called on the mixer thread with the lock held, so a slow one delays both the
    // next block and the API calls waiting for the lock. The buffer is overwritten by the next
    // block.
    if (host.blockSink != nullptr)
        host.blockSink(mixBuffer.data(), blockFrames, outChannels, sampleRate, host.blockSinkUser);
    // The clock moves last, so a host waiting in AdvanceOutput isn't released until the block has
    // reached the file and the sink.
    clock.fetch_add(blockFrames);
}

void SystemImpl::RunMixer()
{
    // Fifteen characters, the most that Linux accepts for a thread name besides the terminator.
    pthread_setname_np(pthread_self(), "NuvraAudioMixer");
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    // The real time one block stands for: 1024 frames at 48000 are about 21.3 ms.
    const auto blockTime = std::chrono::nanoseconds(int64_t(1e9 * double(blockFrames) / double(sampleRate)));
    for (;;)
    {
        if (hostClock)
        {
            std::unique_lock<std::mutex> guard(pace);
            // AdvanceOutput changes requestedFrames while holding `pace`, so a request can't slip
            // in between this test and the sleep. A stop comes first: blocks still owed are then
            // not mixed.
            paceSignal.wait(guard, [&] { return stopMixer || clock.load() < requestedFrames; });
            if (stopMixer)
                return;
            // `pace` is let go while mixing, so StopMixer can set its flag and the mixer never
            // holds `pace` while waiting for the system's lock.
            guard.unlock();
            MixBlock();
            guard.lock();
            // The host waits for all it asked for: wake it once, at the end.
            if (clock.load() >= requestedFrames)
                paceDone.notify_all();
            continue;
        }
        {
            std::unique_lock<std::mutex> guard(pace);
            // Doubles as the block timer: true means a stop was asked for, false that the time of
            // the next block has come.
            if (paceSignal.wait_until(guard, next, [&] { return stopMixer; }))
                return;
        }
        MixBlock();
        // Adds to the planned time instead of the current one, so the time spent mixing doesn't
        // accumulate as drift. Small delays are caught up; more than 8 blocks behind, about 171 ms
        // for 1024 frames at 48000, the schedule starts afresh.
        next += blockTime;
        if (Clock::now() - next > blockTime * 8)
            next = Clock::now(); // fell far behind: do not race to catch up
    }
}

void SystemImpl::StartMixer()
{
    // Cleared before the thread starts, since a flag left from an earlier StopMixer would end it
    // at once.
    stopMixer = false;
    mixer = std::thread([this] { RunMixer(); });
}

// Sets the flag under `pace` so the mixer can't miss it, and wakes both the mixer and a host in
// AdvanceOutput. The join comes after `pace` is released, because the mixer needs it to see the
// flag. The caller must not hold the system's lock, which a block in progress may be waiting for.
void SystemImpl::StopMixer()
{
    {
        std::lock_guard<std::mutex> guard(pace);
        stopMixer = true;
        paceSignal.notify_all();
        paceDone.notify_all();
    }
    if (mixer.joinable())
        mixer.join();
}
} // namespace AudioKitPrivate

namespace FMOD
{
FMOD_RESULT System::release()
{
    // Closing first joins the mixer thread, so nothing is mixing from the sounds and units while
    // they are freed below. The system pointer is dead after this call.
    close();
    SystemImpl* impl = Impl(this);
    for (SoundImpl* sound : impl->sounds)
        ReleaseSoundTree(sound);
    impl->sounds.clear();
    // Units their owners never released still free their state.
    for (auto& dsp : impl->dsps)
        if (dsp->description.release != nullptr)
            dsp->description.release(&dsp->state);
    delete impl;
    return FMOD_OK;
}

FMOD_RESULT System::setOutput(FMOD_OUTPUTTYPE output)
{
    SystemImpl* impl = Impl(this);
    // The output decides how init sets up the clock and the file, so it is fixed while the system
    // runs. close() puts it back to AUTODETECT, so a choice has to be made again before the next
    // init.
    if (impl->initialized)
        return FMOD_ERR_INITIALIZED;
    impl->output = output;
    return FMOD_OK;
}

FMOD_RESULT System::getOutput(FMOD_OUTPUTTYPE* output)
{
    SystemImpl* impl = Impl(this);
    if (output != nullptr)
        *output = impl->output == FMOD_OUTPUTTYPE_AUTODETECT
                      ? (impl->host.kind == AudioKitHost::OutputKind::WavFile ? FMOD_OUTPUTTYPE_WAVWRITER
                                                                               : FMOD_OUTPUTTYPE_NOSOUND)
                      : impl->output;
    return FMOD_OK;
}

FMOD_RESULT System::getNumDrivers(int* numdrivers)
{
    SystemImpl* impl = Impl(this);
    if (numdrivers == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *numdrivers = impl->output == FMOD_OUTPUTTYPE_NOSOUND ? 1 : std::max(0, impl->host.driverCount);
    return FMOD_OK;
}

FMOD_RESULT System::getDriver(int* driver)
{
    if (driver != nullptr)
        *driver = Impl(this)->driver;
    return FMOD_OK;
}

FMOD_RESULT System::setDriver(int driver)
{
    SystemImpl* impl = Impl(this);
    int count = 0;
    getNumDrivers(&count);
    // -1 is accepted and stored as driver 0. Driver 0 passes even when the count is zero.
    if (driver < -1 || driver >= std::max(count, 1))
        return FMOD_ERR_INVALID_PARAM;
    impl->driver = std::max(driver, 0);
    return FMOD_OK;
}

FMOD_RESULT System::getDriverCaps(int, unsigned int* caps, int* controlpaneloutputrate, FMOD_SPEAKERMODE* speakermode)
{
    SystemImpl* impl = Impl(this);
    if (caps != nullptr)
        *caps = 0;
    if (controlpaneloutputrate != nullptr)
        *controlpaneloutputrate = 48000;
    if (speakermode != nullptr)
        *speakermode = impl->output == FMOD_OUTPUTTYPE_NOSOUND ? FMOD_SPEAKERMODE_STEREO
                                                               : FMOD_SPEAKERMODE(impl->host.driverSpeakerMode);
    return FMOD_OK;
}

FMOD_RESULT System::setSpeakerMode(FMOD_SPEAKERMODE mode)
{
    SystemImpl* impl = Impl(this);
    if (impl->initialized)
        return FMOD_ERR_INITIALIZED;
    if (mode < FMOD_SPEAKERMODE_RAW || mode > FMOD_SPEAKERMODE_PROLOGIC)
        return FMOD_ERR_INVALID_PARAM;
    impl->speakerMode = mode;
    return FMOD_OK;
}

FMOD_RESULT System::getSpeakerMode(FMOD_SPEAKERMODE* mode)
{
    if (mode != nullptr)
        *mode = Impl(this)->speakerMode;
    return FMOD_OK;
}

FMOD_RESULT System::getDSPBufferSize(unsigned int* bufferlength, int* numbuffers)
{
    SystemImpl* impl = Impl(this);
    if (bufferlength != nullptr)
        *bufferlength = impl->blockFrames;
    if (numbuffers != nullptr)
        *numbuffers = impl->numBuffers;
    return FMOD_OK;
}

FMOD_RESULT System::setDSPBufferSize(unsigned int bufferlength, int numbuffers)
{
    SystemImpl* impl = Impl(this);
    if (impl->initialized)
        return FMOD_ERR_INITIALIZED;
    if (bufferlength < 16 || bufferlength > 16384 || numbuffers < 1)
        return FMOD_ERR_INVALID_PARAM;
    // The block length is also the step of the output clock, of AdvanceOutput and of the
    // recording. The mixer thread reads it without a lock, which is why it can't change after
    // init.
    impl->blockFrames = bufferlength;
    impl->numBuffers = numbuffers;
    return FMOD_OK;
}

FMOD_RESULT System::getSoftwareFormat(int* samplerate, FMOD_SOUND_FORMAT* format, int* numoutputchannels,
                                      int* maxinputchannels, int* resamplemethod, int* bits)
{
    SystemImpl* impl = Impl(this);
    if (samplerate != nullptr)
        *samplerate = impl->sampleRate;
    if (format != nullptr)
        *format = FMOD_SOUND_FORMAT_PCMFLOAT;
    if (numoutputchannels != nullptr)
        *numoutputchannels = impl->OutputChannels();
    if (maxinputchannels != nullptr)
        *maxinputchannels = 8;
    if (resamplemethod != nullptr)
        *resamplemethod = 1;
    if (bits != nullptr)
        *bits = 32;
    return FMOD_OK;
}

// Keeps the sample rate alone. The other arguments are ignored, and getSoftwareFormat goes on
// reporting 32-bit float.
FMOD_RESULT System::setSoftwareFormat(int samplerate, FMOD_SOUND_FORMAT, int, int, int)
{
    SystemImpl* impl = Impl(this);
    if (impl->initialized)
        return FMOD_ERR_INITIALIZED;
    if (samplerate < 8000 || samplerate > 192000)
        return FMOD_ERR_INVALID_PARAM;
    impl->sampleRate = samplerate;
    return FMOD_OK;
}

FMOD_RESULT System::setSoftwareChannels(int numsoftwarechannels)
{
    SystemImpl* impl = Impl(this);
    if (impl->initialized)
        return FMOD_ERR_INITIALIZED;
    if (numsoftwarechannels < 0 || numsoftwarechannels > 4096)
        return FMOD_ERR_INVALID_PARAM;
    impl->softwareChannels = numsoftwarechannels;
    return FMOD_OK;
}

FMOD_RESULT System::init(int maxchannels, unsigned int, void*)
{
    SystemImpl* impl = Impl(this);
    if (impl->initialized)
        return FMOD_ERR_INITIALIZED;
    if (maxchannels < 1 || maxchannels > 4095)
        return FMOD_ERR_INVALID_PARAM;
    // An output set to NOSOUND outranks a host that is set up for a WAV file: no file is opened.
    const bool wav = impl->output != FMOD_OUTPUTTYPE_NOSOUND && impl->host.kind == AudioKitHost::OutputKind::WavFile;
    // Under the host clock, blocks are mixed only when AdvanceOutput asks for them, so a WAV file
    // doesn't depend on real time. Otherwise the mixer paces itself.
    impl->hostClock = wav || impl->host.kind == AudioKitHost::OutputKind::NoSoundHostClock;
    if (wav)
    {
        // Opened before anything else is set up, so a failure leaves the system uninitialized and
        // init can be tried again.
        impl->wav = std::fopen(impl->host.wavPath.c_str(), "wb");
        if (impl->wav == nullptr)
            return FMOD_ERR_FILE_NOTFOUND;
        impl->wavFrames = 0;
        impl->WriteWavHeader();
    }
    // The pool has a fixed size from here on. The channels sit behind unique_ptrs, so the pointers
    // given out by playSound stay in place until the next init replaces the pool.
    impl->channels.clear();
    for (int i = 0; i < maxchannels; ++i)
    {
        auto channel = std::make_unique<ChannelImpl>();
        channel->system = impl;
        impl->channels.push_back(std::move(channel));
    }
    // The mixer thread uses all of these, so they are reset before StartMixer.
    impl->clock = 0;
    impl->requestedFrames = 0;
    impl->carriedFrames = 0;
    impl->peak = 0.0f;
    impl->initialized = true;
    impl->StartMixer();
    return FMOD_OK;
}

FMOD_RESULT System::close()
{
    SystemImpl* impl = Impl(this);
    if (!impl->initialized)
        return FMOD_OK;
    // Comes before the lock is taken: a block in progress needs that lock to finish, and waiting
    // for the thread while holding it would deadlock.
    impl->StopMixer();
    std::lock_guard<std::recursive_mutex> guard(impl->lock);
    // The channels are marked free, not destroyed, so pointers the caller still holds refer to
    // existing objects until the next init.
    for (auto& channel : impl->channels)
        channel->inUse = false;
    for (RecordState& record : impl->records)
        record = RecordState{};
    if (impl->wav != nullptr)
    {
        impl->WriteWavHeader();
        std::fclose(impl->wav);
        impl->wav = nullptr;
    }
    if (impl->reverbUnit != nullptr)
        impl->reverbUnit->release();
    impl->reverbUnit = nullptr;
    impl->reverbWeight = 0.0f;
    impl->initialized = false;
    impl->output = FMOD_OUTPUTTYPE_AUTODETECT;
    return FMOD_OK;
}

// Finishes what other calls leave pending: it completes non-blocking opens and frees ended
// channels. Until it runs, such sounds stay in the loading state and ended channels stay taken.
FMOD_RESULT System::update()
{
    SystemImpl* impl = Impl(this);
    std::vector<ChannelImpl*> ended;
    {
        std::lock_guard<std::recursive_mutex> guard(impl->lock);
        // Non-blocking opens complete here.
        std::vector<SoundImpl*> opens;
        opens.swap(impl->pendingOpens);
        for (SoundImpl* sound : opens)
        {
            // Passes over sounds that were released, or are no longer waiting, since they were
            // queued.
            if (sound->released || !sound->pendingOpen)
                continue;
            sound->pendingOpen = false;
            const FMOD_RESULT result =
                OpenSoundFromBytes(sound, sound->pendingBytes, sound->pendingName.c_str(), sound->pendingType);
            sound->pendingBytes.clear();
            // A failed open doesn't remove the sound; it stays in the error state and playSound
            // refuses it with FMOD_ERR_FORMAT.
            sound->openState = result == FMOD_OK ? FMOD_OPENSTATE_READY : FMOD_OPENSTATE_ERROR;
            sound->openError = result;
            // An end of 0 means there are no loop points to apply. Others wait until here, because
            // the sound has its data only after the open.
            if (result == FMOD_OK && sound->pendingLoopEnd != 0)
                sound->setLoopPoints(sound->pendingLoopStart, FMOD_TIMEUNIT_PCM, sound->pendingLoopEnd,
                                     FMOD_TIMEUNIT_PCM);
        }
        for (auto& channel : impl->channels)
            if (channel->inUse && channel->ended)
                ended.push_back(channel.get());
    }
    for (ChannelImpl* channel : ended)
    {
        FMOD_CHANNEL_CALLBACK callback;
        {
            std::lock_guard<std::recursive_mutex> guard(impl->lock);
            callback = channel->callback;
            channel->inUse = false;
        }
        // Called without the lock taken above, so the mixer can go on while the callback runs.
        if (callback != nullptr)
            callback(reinterpret_cast<FMOD_CHANNEL*>(static_cast<Channel*>(channel)), FMOD_CHANNEL_CALLBACKTYPE_END,
                     nullptr, nullptr);
        std::lock_guard<std::recursive_mutex> guard(impl->lock);
        channel->sound = nullptr;
        channel->callback = nullptr;
        channel->userData = nullptr;
    }
    return FMOD_OK;
}

FMOD_RESULT System::setStreamBufferSize(unsigned int, FMOD_TIMEUNIT)
{
    return FMOD_OK;
}

FMOD_RESULT System::setFileSystem(FMOD_FILE_OPENCALLBACK useropen, FMOD_FILE_CLOSECALLBACK userclose,
                                  FMOD_FILE_READCALLBACK userread, FMOD_FILE_SEEKCALLBACK userseek, void*, void*, int)
{
    SystemImpl* impl = Impl(this);
    // Used by createSound calls from now on. Null for open or read brings back the C library; the
    // remaining arguments are ignored.
    impl->fileOpen = useropen;
    impl->fileClose = userclose;
    impl->fileRead = userread;
    impl->fileSeek = userseek;
    return FMOD_OK;
}

FMOD_RESULT System::setCallback(FMOD_SYSTEM_CALLBACK callback)
{
    Impl(this)->systemCallback = callback;
    return FMOD_OK;
}

FMOD_RESULT System::set3DRolloffCallback(FMOD_3D_ROLLOFFCALLBACK callback)
{
    std::lock_guard<std::recursive_mutex> guard(Impl(this)->lock);
    // Null brings back the built-in distance curve. The lock keeps the pointer from changing in
    // the middle of a block.
    Impl(this)->rolloff = callback;
    return FMOD_OK;
}

FMOD_RESULT System::set3DSettings(float dopplerscale, float distancefactor, float rolloffscale)
{
    SystemImpl* impl = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(impl->lock);
    impl->dopplerScale = dopplerscale;
    impl->distanceFactor = distancefactor;
    impl->rolloffScale = rolloffscale;
    return FMOD_OK;
}

FMOD_RESULT System::set3DListenerAttributes(int listener, const FMOD_VECTOR* pos, const FMOD_VECTOR* vel,
                                            const FMOD_VECTOR* forward, const FMOD_VECTOR* up)
{
    SystemImpl* impl = Impl(this);
    if (listener != 0)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> guard(impl->lock);
    // Each null argument leaves that part as it was, so a caller can move the listener without
    // repeating its orientation.
    if (pos != nullptr)
        impl->listenerPos = *pos;
    if (vel != nullptr)
        impl->listenerVel = *vel;
    if (forward != nullptr)
        impl->listenerForward = *forward;
    if (up != nullptr)
        impl->listenerUp = *up;
    return FMOD_OK;
}

FMOD_RESULT System::getMasterChannelGroup(ChannelGroup** channelgroup)
{
    if (channelgroup == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *channelgroup = Impl(this)->master;
    return FMOD_OK;
}

FMOD_RESULT System::createChannelGroup(const char* name, ChannelGroup** channelgroup)
{
    SystemImpl* impl = Impl(this);
    if (channelgroup == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> guard(impl->lock);
    auto group = std::make_unique<GroupImpl>();
    group->system = impl;
    group->name = name != nullptr ? name : "";
    // A new group plays into the master group until it is added elsewhere.
    group->parent = impl->master;
    // The child list holds plain pointers while impl->groups owns the group; both are filled under
    // the lock, so the mixer sees the group complete.
    impl->master->children.push_back(group.get());
    *channelgroup = group.get();
    impl->groups.push_back(std::move(group));
    return FMOD_OK;
}

FMOD_RESULT System::createDSP(const FMOD_DSP_DESCRIPTION* description, DSP** dsp)
{
    SystemImpl* impl = Impl(this);
    if (description == nullptr || dsp == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> guard(impl->lock);
    auto unit = std::make_unique<DSPImpl>();
    unit->system = impl;
    // The description is copied, so the caller's struct may go away after this call.
    unit->description = *description;
    // The callbacks receive only the state, and this pointer leads them back to the unit.
    unit->state.instance = unit.get();
    unit->outputConnection.input = unit.get();
    unit->state.plugindata = description->userdata;
    unit->userData = description->userdata;
    DSPImpl* raw = unit.get();
    // Registered before its create callback runs, so the system already owns the unit if that
    // fails. `raw` was taken first because the move empties `unit`.
    impl->dsps.push_back(std::move(unit));
    if (description->create != nullptr)
    {
        const FMOD_RESULT result = description->create(&raw->state);
        if (result != FMOD_OK)
        {
            // A failed create leaves no state to free, so the description's release callback is
            // cleared before the unit is taken down.
            raw->description.release = nullptr;
            raw->release();
            *dsp = nullptr;
            return result;
        }
    }
    *dsp = raw;
    return FMOD_OK;
}

FMOD_RESULT System::createSound(const char* name_or_data, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo, Sound** sound)
{
    SystemImpl* impl = Impl(this);
    if (sound == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *sound = nullptr;
    // Compares the caller's idea of the struct's size with this build's before any other field is
    // read, which catches a different layout.
    if (exinfo != nullptr && exinfo->cbsize != int(sizeof(FMOD_CREATESOUNDEXINFO)))
        return FMOD_ERR_INVALID_PARAM;
    // Held by a unique_ptr until the end, so each early return on an error frees the sound.
    auto created = std::make_unique<SoundImpl>();
    created->system = impl;
    created->mode = mode;
    if (exinfo != nullptr)
        created->userData = exinfo->userdata;
    FMOD_RESULT result;
    if ((mode & FMOD_OPENUSER) != 0)
        result = CreateUserSound(impl, created.get(), exinfo);
    else
    {
        std::vector<uint8_t> bytes;
        if ((mode & FMOD_OPENMEMORY) != 0)
        {
            if (name_or_data == nullptr || exinfo == nullptr || exinfo->length == 0)
                return FMOD_ERR_INVALID_PARAM;
            // The bytes are copied, so the caller's buffer is free again once the call returns,
            // even for a non-blocking open.
            bytes.assign(reinterpret_cast<const uint8_t*>(name_or_data) + exinfo->fileoffset,
                         reinterpret_cast<const uint8_t*>(name_or_data) + exinfo->fileoffset + exinfo->length);
            result = FMOD_OK;
        }
        else
        {
            if (name_or_data == nullptr)
                return FMOD_ERR_INVALID_PARAM;
            result = ReadWhole(impl, name_or_data, exinfo, bytes);
        }
        if (result != FMOD_OK)
            return result;
        const FMOD_SOUND_TYPE suggested = exinfo != nullptr ? exinfo->suggestedsoundtype : FMOD_SOUND_TYPE_UNKNOWN;
        // The file has been read by now; only the decoding is put off until update(). A missing
        // file is therefore reported here and not later through the open state.
        if ((mode & FMOD_NONBLOCKING) != 0)
        {
            std::lock_guard<std::recursive_mutex> guard(impl->lock);
            created->pendingBytes = std::move(bytes);
            created->pendingName = (mode & FMOD_OPENMEMORY) != 0 ? "" : name_or_data;
            created->pendingType = suggested;
            created->pendingOpen = true;
            created->openState = FMOD_OPENSTATE_LOADING;
            impl->pendingOpens.push_back(created.get());
            result = FMOD_OK;
        }
        else
            result = OpenSoundFromBytes(created.get(), bytes, (mode & FMOD_OPENMEMORY) != 0 ? "" : name_or_data,
                                        suggested);
    }
    if (result != FMOD_OK)
        return result;
    std::lock_guard<std::recursive_mutex> guard(impl->lock);
    *sound = created.get();
    // Ownership passes to the list as a raw pointer, which System::release walks to free what is
    // left.
    impl->sounds.push_back(created.release());
    return FMOD_OK;
}

FMOD_RESULT System::createStream(const char* name_or_data, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo, Sound** sound)
{
    return createSound(name_or_data, mode | FMOD_CREATESTREAM, exinfo, sound);
}

FMOD_RESULT System::playSound(int, Sound* sound, bool paused, Channel** channel)
{
    SystemImpl* impl = Impl(this);
    if (channel != nullptr)
        *channel = nullptr;
    if (sound == nullptr || channel == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    if (!impl->initialized)
        return FMOD_ERR_UNINITIALIZED;
    SoundImpl* s = static_cast<SoundImpl*>(sound);
    // Held until the channel is fully set up; otherwise the mixer could meet one that is in use
    // but has no sound yet.
    std::lock_guard<std::recursive_mutex> guard(impl->lock);
    if (s->openState == FMOD_OPENSTATE_LOADING)
        return FMOD_ERR_NOTREADY;
    // A sound with sub-sounds is a container: its sub-sounds are played, not the sound itself.
    if (s->openState == FMOD_OPENSTATE_ERROR || !s->subSounds.empty())
        return FMOD_ERR_FORMAT;
    ChannelImpl* c = impl->AllocateChannel(paused);
    if (c == nullptr)
        return FMOD_ERR_CHANNEL_ALLOC;
    c->sound = s;
    c->mode = s->mode;
    c->frequency = s->frequency;
    if (s->user && s->IsStream())
    {
        // The window belongs to the sound and not to the channel, so samples left from an earlier
        // play are dropped for a start at frame 0.
        s->window.clear();
        s->windowStart = 0;
    }
    *channel = c;
    return FMOD_OK;
}

FMOD_RESULT System::playDSP(int, DSP* dsp, bool paused, Channel** channel)
{
    SystemImpl* impl = Impl(this);
    if (channel != nullptr)
        *channel = nullptr;
    if (dsp == nullptr || channel == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    if (!impl->initialized)
        return FMOD_ERR_UNINITIALIZED;
    std::lock_guard<std::recursive_mutex> guard(impl->lock);
    ChannelImpl* c = impl->AllocateChannel(paused);
    if (c == nullptr)
        return FMOD_ERR_CHANNEL_ALLOC;
    // `sound` stays null, and by that MixChannel knows to run the unit instead. The frequency is
    // set for the channel's own record, as the unit runs at the output's rate.
    c->dspSource = static_cast<DSPImpl*>(dsp);
    c->frequency = float(impl->sampleRate);
    *channel = c;
    return FMOD_OK;
}

FMOD_RESULT System::getDSPClock(unsigned int* hi, unsigned int* lo)
{
    // Loaded once, so both halves belong to the same moment. A clock of 0x100000005 gives hi 1 and
    // lo 5.
    const uint64_t clock = Impl(this)->clock.load();
    if (hi != nullptr)
        *hi = unsigned(clock >> 32);
    if (lo != nullptr)
        *lo = unsigned(clock);
    return FMOD_OK;
}

FMOD_RESULT System::getChannelsPlaying(int* channels)
{
    SystemImpl* impl = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(impl->lock);
    int n = 0;
    for (auto& c : impl->channels)
        n += c->inUse && !c->ended ? 1 : 0;
    if (channels != nullptr)
        *channels = n;
    return FMOD_OK;
}

FMOD_RESULT System::getRecordNumDrivers(int* numdrivers)
{
    if (numdrivers == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *numdrivers = int(Impl(this)->recordDrivers.size());
    return FMOD_OK;
}

FMOD_RESULT System::getRecordDriverInfo(int id, char* name, int namelen, void*)
{
    SystemImpl* impl = Impl(this);
    if (id < 0 || size_t(id) >= impl->recordDrivers.size())
        return FMOD_ERR_INVALID_PARAM;
    if (name != nullptr && namelen > 0)
    {
        // strncpy adds no terminator when it cuts a name short, hence the explicit one below:
        // "Microphone" with namelen 4 becomes "Mic".
        std::strncpy(name, impl->recordDrivers[size_t(id)].name.c_str(), size_t(namelen) - 1);
        name[namelen - 1] = '\0';
    }
    return FMOD_OK;
}

FMOD_RESULT System::getRecordDriverCaps(int id, unsigned int* caps, int* minfrequency, int* maxfrequency)
{
    SystemImpl* impl = Impl(this);
    if (id < 0 || size_t(id) >= impl->recordDrivers.size())
        return FMOD_ERR_INVALID_PARAM;
    if (caps != nullptr)
        *caps = 0;
    if (minfrequency != nullptr)
        *minfrequency = 8000;
    if (maxfrequency != nullptr)
        *maxfrequency = impl->recordDrivers[size_t(id)].rate;
    return FMOD_OK;
}

FMOD_RESULT System::recordStart(int id, Sound* sound, bool loop)
{
    SystemImpl* impl = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(impl->lock);
    if (id < 0 || size_t(id) >= impl->recordDrivers.size() || sound == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    SoundImpl* s = static_cast<SoundImpl*>(sound);
    // RecordBlock writes straight into the sound's own data in one of these two formats, so a
    // stream or an empty sound can't be recorded into.
    if (s->IsStream() || s->data.empty() ||
        (s->format != FMOD_SOUND_FORMAT_PCMFLOAT && s->format != FMOD_SOUND_FORMAT_PCM16))
        return FMOD_ERR_FORMAT;
    RecordState& record = impl->records[size_t(id)];
    // Resetting the state restarts at frame 0 and drops the kept fraction; a recording already
    // running on this driver is replaced.
    record = RecordState{};
    record.sound = s;
    record.loop = loop;
    record.recording = true;
    return FMOD_OK;
}

FMOD_RESULT System::recordStop(int id)
{
    SystemImpl* impl = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(impl->lock);
    if (id < 0 || size_t(id) >= impl->records.size())
        return FMOD_ERR_INVALID_PARAM;
    // The position is left as it is, so getRecordPosition still tells how far the recording got.
    // Dropping the sound ends RecordBlock's use of it.
    impl->records[size_t(id)].recording = false;
    impl->records[size_t(id)].sound = nullptr;
    return FMOD_OK;
}

FMOD_RESULT System::getRecordPosition(int id, unsigned int* position)
{
    SystemImpl* impl = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(impl->lock);
    if (id < 0 || size_t(id) >= impl->records.size())
        return FMOD_ERR_INVALID_PARAM;
    if (position != nullptr)
        *position = unsigned(impl->records[size_t(id)].position);
    return FMOD_OK;
}

FMOD_RESULT System::isRecording(int id, bool* recording)
{
    SystemImpl* impl = Impl(this);
    std::lock_guard<std::recursive_mutex> guard(impl->lock);
    if (id < 0 || size_t(id) >= impl->records.size())
        return FMOD_ERR_INVALID_PARAM;
    if (recording != nullptr)
        *recording = impl->records[size_t(id)].recording;
    return FMOD_OK;
}

FMOD_RESULT System::setUserData(void* userdata)
{
    Impl(this)->userData = userdata;
    return FMOD_OK;
}

FMOD_RESULT System::getUserData(void** userdata)
{
    if (userdata == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *userdata = Impl(this)->userData;
    return FMOD_OK;
}
} // namespace FMOD
