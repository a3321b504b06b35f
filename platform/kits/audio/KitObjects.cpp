// The kit's sounds, channels, channel groups and DSP units.
#include "platform/kits/audio/internal/KitInternal.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace AudioKitPrivate;

namespace AudioKitPrivate
{
// Rebuilds the float samples that Sample reads from the raw bytes in data. It must run after each
// change to those bytes, as Sound::unlock does.
void SoundImpl::RefreshPCM()
{
    const size_t samples = size_t(frames) * size_t(channels);
    // New samples start at zero, so a sound whose data is shorter than its frame count ends in
    // silence.
    pcm.resize(samples);
    if (format == FMOD_SOUND_FORMAT_PCMFLOAT && samples != 0 && !data.empty())
        std::memcpy(pcm.data(), data.data(), std::min(data.size(), samples * 4));
    else if (format == FMOD_SOUND_FORMAT_PCM16)
        for (size_t i = 0; i < samples && 2 * i + 1 < data.size(); ++i)
        {
            // The bytes are copied because data carries no promise of alignment or type for 16-bit
            // access.
            int16_t v;
            std::memcpy(&v, data.data() + 2 * i, 2);
            // Maps -32768 to -1 and 16384 to 0.5; the largest value, 32767, stays just below 1.
            pcm[i] = float(v) / 32768.0f;
        }
}

// Gives one sample as float. Ordinary sounds answer from pcm, with 0 past the end. User streams
// pull from the read callback as needed, so there a call can run user code and changes the window.
float SoundImpl::Sample(uint64_t frame, int c)
{
    if (!(user && IsStream()))
    {
        const size_t at = size_t(frame) * size_t(channels) + size_t(c);
        return at < pcm.size() ? pcm[at] : 0.0f;
    }
    // A user stream: a window of at most two chunks, refilled forwards from the read callback.
    const uint64_t held = window.size() / size_t(channels);
    // Frames before the window have been dropped and the callback can't go back, so they are
    // silent.
    if (frame < windowStart)
        return 0.0f;
    // The callback delivers in sequence, so a jump ahead still reads every chunk in between.
    // chunkFrames must be above 0, or the window would never grow and the loop never end.
    while (frame >= windowStart + window.size() / size_t(channels))
    {
        // With chunks of 1024 and a full window 0..2047, asking for frame 2048 drops the first
        // chunk, moves windowStart to 1024 and appends one, so the window covers 1024..3071.
        if (window.size() / size_t(channels) >= 2 * size_t(chunkFrames))
        {
            window.erase(window.begin(), window.begin() + ptrdiff_t(size_t(chunkFrames) * size_t(channels)));
            windowStart += chunkFrames;
        }
        // Taken after the erase, so it marks where the new chunk begins. The resize fills that
        // chunk with zeros, which leaves silence if there is no callback or it writes less.
        const size_t old = window.size();
        window.resize(old + size_t(chunkFrames) * size_t(channels), 0.0f);
        const unsigned bytes = chunkFrames * unsigned(channels) * unsigned(bits / 8);
        if (format == FMOD_SOUND_FORMAT_PCMFLOAT)
        {
            if (pcmRead != nullptr)
                pcmRead(reinterpret_cast<FMOD_SOUND*>(static_cast<FMOD::Sound*>(this)), window.data() + old, bytes);
        }
        else
        {
            // The callback writes 16-bit samples here, which are then scaled as in RefreshPCM.
            std::vector<int16_t> piece(size_t(chunkFrames) * size_t(channels), 0);
            if (pcmRead != nullptr)
                pcmRead(reinterpret_cast<FMOD_SOUND*>(static_cast<FMOD::Sound*>(this)), piece.data(), bytes);
            for (size_t i = 0; i < piece.size(); ++i)
                window[old + i] = float(piece[i]) / 32768.0f;
        }
    }
    (void)held;
    return window[size_t(frame - windowStart) * size_t(channels) + size_t(c)];
}
} // namespace AudioKitPrivate

namespace
{
// This and the next three turn a public handle into its implementation. The casts check nothing:
// the handle must come from this kit, and null stays null.
SoundImpl* S(FMOD::Sound* sound)
{
    return static_cast<SoundImpl*>(sound);
}
ChannelImpl* C(FMOD::Channel* channel)
{
    return static_cast<ChannelImpl*>(channel);
}
GroupImpl* G(FMOD::ChannelGroup* group)
{
    return static_cast<GroupImpl*>(group);
}
DSPImpl* D(FMOD::DSP* dsp)
{
    return static_cast<DSPImpl*>(dsp);
}

// Leaves the group without a parent; attaching it elsewhere is the caller's job. Does nothing for
// a group that has no parent.
void Unlink(GroupImpl* group)
{
    if (group->parent != nullptr)
    {
        auto& list = group->parent->children;
        list.erase(std::remove(list.begin(), list.end(), group), list.end());
        group->parent = nullptr;
    }
}

// Drops the further inputs others in the unit's chain took from it.
void DropConnectionsFrom(DSPImpl* dsp)
{
    GroupImpl* group = dsp->group;
    if (group == nullptr)
        return;
    // Connections are owned by the unit that receives them, so erasing one frees it, and a
    // DSPConnection pointer a caller still holds to it becomes invalid.
    auto drop = [dsp](DSPImpl* unit) {
        if (unit == nullptr)
            return;
        auto& list = unit->furtherInputs;
        list.erase(std::remove_if(list.begin(), list.end(), [dsp](const auto& c) { return c->input == dsp; }),
                   list.end());
    };
    // Searching this chain and the output node is enough, since addInput accepts only units of one
    // group. The mix node is left out because nothing lies before it that it could take from.
    for (DSPImpl* unit : group->dsps)
        drop(unit);
    drop(group->outputNode.get());
}

// A group's own mix and output nodes can't be removed, and a unit outside any chain is left alone.
// The connections go first, as finding them needs dsp->group. The unit itself lives on.
void RemoveFromChain(DSPImpl* dsp)
{
    if (dsp->group != nullptr && !dsp->groupNode)
    {
        DropConnectionsFrom(dsp);
        dsp->furtherInputs.clear();
        auto& list = dsp->group->dsps;
        list.erase(std::remove(list.begin(), list.end(), dsp), list.end());
        dsp->group = nullptr;
    }
}

// The name decides which of the group's two slots the node fills, so both callers must pass
// exactly the strings used here. The group owns the node.
DSPImpl* MakeGroupNode(GroupImpl* group, const char* name)
{
    auto node = std::make_unique<DSPImpl>();
    node->system = group->system;
    node->group = group;
    // This mark keeps the node from being released or taken out of the chain through the public
    // calls.
    node->groupNode = true;
    std::strncpy(node->description.name, name, sizeof(node->description.name) - 1);
    // Connections reach their system, and so the lock, through input; it has to be set before the
    // connection is handed out.
    node->outputConnection.input = node.get();
    DSPImpl* raw = node.get();
    (std::strcmp(name, "ChannelGroup mix") == 0 ? group->mixNode : group->outputNode) = std::move(node);
    return raw;
}
} // namespace

namespace AudioKitPrivate
{
// Made at the first request. Callers that merely look at a chain can therefore create a node.
DSPImpl* GroupMixNode(GroupImpl* group)
{
    return group->mixNode != nullptr ? group->mixNode.get() : MakeGroupNode(group, "ChannelGroup mix");
}

DSPImpl* GroupOutputNode(GroupImpl* group)
{
    return group->outputNode != nullptr ? group->outputNode.get() : MakeGroupNode(group, "ChannelGroup output");
}

// Signal runs from high positions to low: the mix node at dsps.size(), then the units down to
// index 0, then the output node at -1. With two units the order is 2, 1, 0, -1. The value -2 means
// the unit is in no chain.
long ChainPosition(const DSPImpl* unit)
{
    const GroupImpl* group = unit->group;
    if (group == nullptr)
        return -2;
    if (unit == group->mixNode.get())
        return long(group->dsps.size());
    if (unit == group->outputNode.get())
        return -1;
    const auto at = std::find(group->dsps.begin(), group->dsps.end(), unit);
    return at == group->dsps.end() ? -2 : long(at - group->dsps.begin());
}

// The neighbour the unit hears, one position higher. For the output node that is unit 0, or the
// mix node when the chain is empty. The mix node and loose units have none.
DSPImpl* ChainInput(DSPImpl* unit)
{
    GroupImpl* group = unit->group;
    const long position = ChainPosition(unit);
    // The position is tested first because a loose unit has a null group, which the second test
    // would follow.
    if (position < -1 || unit == group->mixNode.get())
        return nullptr;
    const size_t next = size_t(position + 1);
    return next < group->dsps.size() ? group->dsps[next] : GroupMixNode(group);
}

// The mirror of ChainInput, one position lower. The output node and loose units give null.
DSPImpl* ChainOutput(DSPImpl* unit)
{
    GroupImpl* group = unit->group;
    const long position = ChainPosition(unit);
    if (position < 0)
        return nullptr;
    if (unit == group->mixNode.get())
        return group->dsps.empty() ? GroupOutputNode(group) : group->dsps.back();
    return position > 0 ? group->dsps[size_t(position - 1)] : GroupOutputNode(group);
}

// True when the chain is more than a straight run at full level: some unit or the output node has
// a further input, or a link between neighbours has a mix other than 1.
bool ChainIsWired(const GroupImpl* group)
{
    for (const DSPImpl* unit : group->dsps)
        if (!unit->furtherInputs.empty() || unit->outputConnection.mix != 1.0f)
            return true;
    return (group->mixNode != nullptr && group->mixNode->outputConnection.mix != 1.0f) ||
           (group->outputNode != nullptr && !group->outputNode->furtherInputs.empty());
}
} // namespace AudioKitPrivate

namespace
{

// Channel calls on a channel that has ended answer an invalid handle.
#define KIT_CHANNEL_LOCKED                                                                                           \
    ChannelImpl* self = C(this);                                                                                     \
    std::lock_guard<std::recursive_mutex> guard(self->system->lock);                                                 \
    if (!self->inUse)                                                                                                \
        return FMOD_ERR_INVALID_HANDLE;
} // namespace

namespace FMOD
{
// ---- Sound ----
FMOD_RESULT Sound::release()
{
    // Everything that points at the sound has to let go before it is deleted: channels,
    // recordings, the system's list and the pending opens. Channels that play it or one of its
    // sub-sounds end here without their end callback being called.
    SoundImpl* self = S(this);
    if (self->parent != nullptr)
        return FMOD_OK; // sub-sounds go with their bank
    SystemImpl* system = self->system;
    std::lock_guard<std::recursive_mutex> guard(system->lock);
    for (auto& channel : system->channels)
    {
        const bool mine = channel->sound == self ||
                          (channel->sound != nullptr && channel->sound->parent == self);
        if (channel->inUse && mine)
        {
            channel->inUse = false;
            channel->sound = nullptr;
        }
    }
    for (RecordState& record : system->records)
        if (record.sound == self)
            record = RecordState{};
    auto& list = system->sounds;
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
    auto& pending = system->pendingOpens;
    pending.erase(std::remove(pending.begin(), pending.end(), self), pending.end());
    // Deleted directly, since release does nothing for a sub-sound. The guard stays valid through
    // both deletions because its mutex belongs to the system.
    for (SoundImpl* sub : self->subSounds)
        delete sub;
    delete self;
    return FMOD_OK;
}

FMOD_RESULT Sound::getLength(unsigned int* length, FMOD_TIMEUNIT lengthtype)
{
    SoundImpl* self = S(this);
    if (length == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    switch (lengthtype)
    {
    case FMOD_TIMEUNIT_PCM: *length = self->frames; return FMOD_OK;
    // 1000 stereo frames of 16 bits give 4000 bytes. A bit depth below 8 counts as one byte per
    // sample, so the length doesn't come out as 0.
    case FMOD_TIMEUNIT_PCMBYTES: *length = self->frames * unsigned(self->channels) * unsigned(std::max(self->bits, 8) / 8); return FMOD_OK;
    // Computed in double: frames * 1000 would pass 32 bits after about 97 seconds at 44100.
    case FMOD_TIMEUNIT_MS: *length = unsigned(double(self->frames) * 1000.0 / double(self->frequency)); return FMOD_OK;
    default: return FMOD_ERR_INVALID_PARAM;
    }
}

FMOD_RESULT Sound::getFormat(FMOD_SOUND_TYPE* type, FMOD_SOUND_FORMAT* format, int* channels, int* bits)
{
    SoundImpl* self = S(this);
    if (type != nullptr)
        *type = self->type;
    if (format != nullptr)
        *format = self->format;
    if (channels != nullptr)
        *channels = self->channels;
    if (bits != nullptr)
        *bits = self->bits;
    return FMOD_OK;
}

// Only the frequency belongs to the sound; volume, pan and priority are the same fixed values for
// every sound.
FMOD_RESULT Sound::getDefaults(float* frequency, float* volume, float* pan, int* priority)
{
    SoundImpl* self = S(this);
    if (frequency != nullptr)
        *frequency = self->frequency;
    if (volume != nullptr)
        *volume = 1.0f;
    if (pan != nullptr)
        *pan = 0.0f;
    if (priority != nullptr)
        *priority = 128;
    return FMOD_OK;
}

FMOD_RESULT Sound::getMode(FMOD_MODE* mode)
{
    if (mode == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *mode = S(this)->mode;
    return FMOD_OK;
}

FMOD_RESULT Sound::setMode(FMOD_MODE mode)
{
    SoundImpl* self = S(this);
    std::lock_guard<std::recursive_mutex> guard(self->system->lock);
    // The loop bits and the 2D/3D bits are replaced as separate pairs, and only if the call names
    // one of that pair. Passing FMOD_3D alone keeps the loop setting. Other bits are ignored.
    if ((mode & (FMOD_LOOP_OFF | FMOD_LOOP_NORMAL)) != 0)
        self->mode = (self->mode & ~uint32_t(FMOD_LOOP_OFF | FMOD_LOOP_NORMAL)) | (mode & (FMOD_LOOP_OFF | FMOD_LOOP_NORMAL));
    if ((mode & (FMOD_2D | FMOD_3D)) != 0)
        self->mode = (self->mode & ~uint32_t(FMOD_2D | FMOD_3D)) | (mode & (FMOD_2D | FMOD_3D));
    return FMOD_OK;
}

FMOD_RESULT Sound::getOpenState(FMOD_OPENSTATE* openstate, unsigned int* percentbuffered, bool* starving, bool* diskbusy)
{
    SoundImpl* self = S(this);
    std::lock_guard<std::recursive_mutex> guard(self->system->lock);
    if (openstate != nullptr)
        *openstate = self->openState;
    // There is no progress in between: 100 once ready, 0 in every other state.
    if (percentbuffered != nullptr)
        *percentbuffered = self->openState == FMOD_OPENSTATE_READY ? 100 : 0;
    if (starving != nullptr)
        *starving = false;
    if (diskbusy != nullptr)
        *diskbusy = false;
    return FMOD_OK;
}

FMOD_RESULT Sound::getNumSubSounds(int* numsubsounds)
{
    if (numsubsounds == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    SoundImpl* self = S(this);
    std::lock_guard<std::recursive_mutex> guard(self->system->lock);
    // Until the sound is open the list isn't filled, and an early 0 could be taken for a real
    // count.
    if (self->openState != FMOD_OPENSTATE_READY)
        return FMOD_ERR_NOTREADY;
    *numsubsounds = int(self->subSounds.size());
    return FMOD_OK;
}

FMOD_RESULT Sound::getSubSound(int index, Sound** subsound)
{
    SoundImpl* self = S(this);
    if (subsound == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *subsound = nullptr;
    // An index outside the list leaves the result null. A sub-sound handed out still belongs to
    // its parent and goes when that is released.
    if (index < 0 || size_t(index) >= self->subSounds.size())
        return FMOD_ERR_INVALID_PARAM;
    *subsound = self->subSounds[size_t(index)];
    return FMOD_OK;
}

FMOD_RESULT Sound::setLoopPoints(unsigned int loopstart, FMOD_TIMEUNIT loopstarttype, unsigned int loopend,
                                 FMOD_TIMEUNIT loopendtype)
{
    SoundImpl* self = S(this);
    // Only frame positions are accepted, and the start must lie before the end, so an empty loop
    // is refused.
    if (loopstarttype != FMOD_TIMEUNIT_PCM || loopendtype != FMOD_TIMEUNIT_PCM || loopstart >= loopend)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> guard(self->system->lock);
    // A bank's loop points are its sub-sounds'; a sound still opening takes them when it opens.
    if (self->pendingOpen)
    {
        self->pendingLoopStart = loopstart;
        self->pendingLoopEnd = loopend;
        return FMOD_OK;
    }
    if (!self->subSounds.empty())
    {
        FMOD_RESULT result = FMOD_OK;
        // The nested call takes the same lock again, which works because it is recursive. Every
        // sub-sound is tried; one that is too short makes the result an error, but the others keep
        // their new points.
        for (SoundImpl* sub : self->subSounds)
            if (sub->setLoopPoints(loopstart, loopstarttype, loopend, loopendtype) != FMOD_OK)
                result = FMOD_ERR_INVALID_PARAM;
        return result;
    }
    // The end must be an existing frame: with 1000 frames, 999 is the highest. A sound without
    // frames refuses every loop.
    if (loopend >= std::max(self->frames, 1u))
        return FMOD_ERR_INVALID_PARAM;
    self->loopStart = loopstart;
    self->loopEnd = loopend;
    return FMOD_OK;
}

FMOD_RESULT Sound::getLoopPoints(unsigned int* loopstart, FMOD_TIMEUNIT, unsigned int* loopend, FMOD_TIMEUNIT)
{
    // The unit arguments are ignored; the answer is in frames.
    SoundImpl* self = S(this);
    if (loopstart != nullptr)
        *loopstart = self->loopStart;
    if (loopend != nullptr)
        *loopend = self->loopEnd;
    return FMOD_OK;
}

// On success the system's lock stays held until unlock, so mixing and other locked calls wait. The
// same thread must call unlock, and soon.
FMOD_RESULT Sound::lock(unsigned int offset, unsigned int length, void** ptr1, void** ptr2, unsigned int* len1,
                        unsigned int* len2)
{
    SoundImpl* self = S(this);
    if (ptr1 == nullptr || ptr2 == nullptr || len1 == nullptr || len2 == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *ptr1 = *ptr2 = nullptr;
    *len1 = *len2 = 0;
    // Streams have no complete sample data in memory to point to.
    if (self->IsStream() || self->data.empty())
        return FMOD_ERR_UNSUPPORTED;
    const size_t size = self->data.size();
    if (offset >= size)
        return FMOD_ERR_INVALID_PARAM;
    // Taken only after all checks, so a failed call returns without the lock and must not be
    // followed by an unlock.
    self->system->lock.lock();
    *ptr1 = self->data.data() + offset;
    *len1 = unsigned(std::min<size_t>(length, size - offset));
    // A range past the end wraps to the start. With 1000 bytes, offset 900 and length 300, the
    // first part has 100 bytes and the second has 200 from the beginning.
    if (length > *len1)
    {
        *ptr2 = self->data.data();
        *len2 = unsigned(std::min<size_t>(length - *len1, size));
    }
    return FMOD_OK;
}

FMOD_RESULT Sound::unlock(void* ptr1, void*, unsigned int, unsigned int)
{
    SoundImpl* self = S(this);
    // A failed lock leaves ptr1 null, so null means that there is nothing to unlock.
    if (ptr1 == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    // Must come before the lock is given up, so that nobody mixes a half-converted sound. The
    // whole sound is converted again, however small the locked range was.
    self->RefreshPCM();
    self->system->lock.unlock();
    return FMOD_OK;
}

FMOD_RESULT Sound::setUserData(void* userdata)
{
    S(this)->userData = userdata;
    return FMOD_OK;
}

FMOD_RESULT Sound::getUserData(void** userdata)
{
    if (userdata == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *userdata = S(this)->userData;
    return FMOD_OK;
}

// ---- Channel ----
FMOD_RESULT Channel::stop()
{
    // Works in three steps: mark the channel ended under the lock, call back with this guard
    // released, then clear its fields under the lock again.
    ChannelImpl* self = C(this);
    FMOD_CHANNEL_CALLBACK callback;
    {
        std::lock_guard<std::recursive_mutex> guard(self->system->lock);
        if (!self->inUse)
            return FMOD_ERR_INVALID_HANDLE;
        // Cleared before the callback, so a stop from inside it gets an invalid handle and doesn't
        // call back a second time.
        self->inUse = false;
        callback = self->callback;
    }
    if (callback != nullptr)
        callback(reinterpret_cast<FMOD_CHANNEL*>(this), FMOD_CHANNEL_CALLBACKTYPE_END, nullptr, nullptr);
    // The fields are cleared only now because the callback may still ask for the user data.
    std::lock_guard<std::recursive_mutex> guard(self->system->lock);
    self->sound = nullptr;
    self->callback = nullptr;
    self->userData = nullptr;
    return FMOD_OK;
}

FMOD_RESULT Channel::setPaused(bool paused)
{
    // The macro declares self, holds the system's lock to the end of the function and returns
    // early if the channel isn't in use. The other setters and getters that start with it rely on
    // all three.
    KIT_CHANNEL_LOCKED
    self->paused = paused;
    return FMOD_OK;
}
FMOD_RESULT Channel::getPaused(bool* paused)
{
    KIT_CHANNEL_LOCKED
    if (paused != nullptr)
        *paused = self->paused;
    return FMOD_OK;
}
FMOD_RESULT Channel::setVolume(float volume)
{
    // Channel volume is limited to 0..1, so a channel can't amplify; a group's volume has no upper
    // limit.
    KIT_CHANNEL_LOCKED
    self->volume = std::clamp(volume, 0.0f, 1.0f);
    return FMOD_OK;
}
FMOD_RESULT Channel::getVolume(float* volume)
{
    KIT_CHANNEL_LOCKED
    if (volume != nullptr)
        *volume = self->volume;
    return FMOD_OK;
}
FMOD_RESULT Channel::setFrequency(float frequency)
{
    // NaN would slip through std::max and infinity is no usable speed, so both are refused and the
    // old frequency stays.
    KIT_CHANNEL_LOCKED
    if (!std::isfinite(frequency))
        return FMOD_ERR_INVALID_PARAM;
    // Negative frequencies are not played backwards here; they hold the channel still.
    self->frequency = std::max(frequency, 0.0f);
    return FMOD_OK;
}
FMOD_RESULT Channel::getFrequency(float* frequency)
{
    KIT_CHANNEL_LOCKED
    if (frequency != nullptr)
        *frequency = self->frequency;
    return FMOD_OK;
}
FMOD_RESULT Channel::setPan(float pan)
{
    KIT_CHANNEL_LOCKED
    self->pan = std::clamp(pan, -1.0f, 1.0f);
    return FMOD_OK;
}
FMOD_RESULT Channel::getPan(float* pan)
{
    KIT_CHANNEL_LOCKED
    if (pan != nullptr)
        *pan = self->pan;
    return FMOD_OK;
}
FMOD_RESULT Channel::setMute(bool mute)
{
    KIT_CHANNEL_LOCKED
    self->mute = mute;
    return FMOD_OK;
}
FMOD_RESULT Channel::getMute(bool* mute)
{
    KIT_CHANNEL_LOCKED
    if (mute != nullptr)
        *mute = self->mute;
    return FMOD_OK;
}
FMOD_RESULT Channel::setPriority(int priority)
{
    // A value outside 0..256 is refused, where volume and pan are clamped.
    KIT_CHANNEL_LOCKED
    if (priority < 0 || priority > 256)
        return FMOD_ERR_INVALID_PARAM;
    self->priority = priority;
    return FMOD_OK;
}
FMOD_RESULT Channel::getPriority(int* priority)
{
    KIT_CHANNEL_LOCKED
    if (priority != nullptr)
        *priority = self->priority;
    return FMOD_OK;
}
FMOD_RESULT Channel::setMode(FMOD_MODE mode)
{
    // Follows the same pairwise rule as Sound::setMode, but changes this channel's own mode and
    // not the sound's.
    KIT_CHANNEL_LOCKED
    if ((mode & (FMOD_LOOP_OFF | FMOD_LOOP_NORMAL)) != 0)
        self->mode = (self->mode & ~uint32_t(FMOD_LOOP_OFF | FMOD_LOOP_NORMAL)) | (mode & (FMOD_LOOP_OFF | FMOD_LOOP_NORMAL));
    if ((mode & (FMOD_2D | FMOD_3D)) != 0)
        self->mode = (self->mode & ~uint32_t(FMOD_2D | FMOD_3D)) | (mode & (FMOD_2D | FMOD_3D));
    return FMOD_OK;
}
FMOD_RESULT Channel::getMode(FMOD_MODE* mode)
{
    KIT_CHANNEL_LOCKED
    if (mode != nullptr)
        *mode = self->mode;
    return FMOD_OK;
}
FMOD_RESULT Channel::setPosition(unsigned int position, FMOD_TIMEUNIT postype)
{
    KIT_CHANNEL_LOCKED
    if (postype != FMOD_TIMEUNIT_PCM)
        return FMOD_ERR_INVALID_PARAM;
    SoundImpl* sound = self->sound;
    // A user stream can't be rewound by index, so its window is emptied and restarted at the new
    // position, and the owner is told through pcmSetPos to deliver from there. Without this,
    // Sample would go on using old chunks. The window belongs to the sound, so other channels on
    // the same stream are moved as well.
    if (sound != nullptr && sound->user && sound->IsStream())
    {
        sound->window.clear();
        sound->windowStart = position;
        if (sound->pcmSetPos != nullptr)
            sound->pcmSetPos(reinterpret_cast<FMOD_SOUND*>(static_cast<Sound*>(sound)), 0, position, FMOD_TIMEUNIT_PCM);
    }
    else if (sound != nullptr && position >= std::max(sound->frames, 1u))
        return FMOD_ERR_INVALID_PARAM;
    // Reached only with an accepted position; a sound that isn't a user stream has refused
    // anything past its last frame.
    self->position = double(position);
    return FMOD_OK;
}
FMOD_RESULT Channel::getPosition(unsigned int* position, FMOD_TIMEUNIT postype)
{
    // The position is kept as a double; the fraction is dropped here.
    KIT_CHANNEL_LOCKED
    if (position == nullptr || postype != FMOD_TIMEUNIT_PCM)
        return FMOD_ERR_INVALID_PARAM;
    *position = unsigned(self->position);
    return FMOD_OK;
}
FMOD_RESULT Channel::setDelay(FMOD_DELAYTYPE delaytype, unsigned int delayhi, unsigned int delaylo)
{
    // The clock is 64 bits wide and comes in two halves: a high part of 1 and a low part of 5 mean
    // 4294967301. The type selects whether the start or the end is set.
    KIT_CHANNEL_LOCKED
    const uint64_t value = uint64_t(delayhi) << 32 | delaylo;
    if (delaytype == FMOD_DELAYTYPE_DSPCLOCK_START)
        self->delayStart = value;
    else if (delaytype == FMOD_DELAYTYPE_DSPCLOCK_END)
        self->delayEnd = value;
    else
        return FMOD_ERR_INVALID_PARAM;
    return FMOD_OK;
}
FMOD_RESULT Channel::getDelay(FMOD_DELAYTYPE delaytype, unsigned int* delayhi, unsigned int* delaylo)
{
    KIT_CHANNEL_LOCKED
    uint64_t value = 0;
    if (delaytype == FMOD_DELAYTYPE_DSPCLOCK_START)
        value = self->delayStart;
    else if (delaytype == FMOD_DELAYTYPE_DSPCLOCK_END)
        value = self->delayEnd;
    else
        return FMOD_ERR_INVALID_PARAM;
    if (delayhi != nullptr)
        *delayhi = unsigned(value >> 32);
    if (delaylo != nullptr)
        *delaylo = unsigned(value);
    return FMOD_OK;
}
FMOD_RESULT Channel::setChannelGroup(ChannelGroup* channelgroup)
{
    // Null means the master group, so this call never leaves the channel without a group.
    KIT_CHANNEL_LOCKED
    self->group = channelgroup != nullptr ? G(channelgroup) : self->system->master;
    return FMOD_OK;
}
FMOD_RESULT Channel::getChannelGroup(ChannelGroup** channelgroup)
{
    KIT_CHANNEL_LOCKED
    if (channelgroup != nullptr)
        *channelgroup = self->group;
    return FMOD_OK;
}
FMOD_RESULT Channel::set3DAttributes(const FMOD_VECTOR* pos, const FMOD_VECTOR* vel)
{
    // Either vector may be null to leave that value as it is.
    KIT_CHANNEL_LOCKED
    if (pos != nullptr)
        self->pos = *pos;
    if (vel != nullptr)
        self->vel = *vel;
    return FMOD_OK;
}
FMOD_RESULT Channel::get3DAttributes(FMOD_VECTOR* pos, FMOD_VECTOR* vel)
{
    KIT_CHANNEL_LOCKED
    if (pos != nullptr)
        *pos = self->pos;
    if (vel != nullptr)
        *vel = self->vel;
    return FMOD_OK;
}
FMOD_RESULT Channel::set3DMinMaxDistance(float mindistance, float maxdistance)
{
    // The conditions are written as negations so that NaN, which fails every comparison, is
    // refused. The pan level, spread and Doppler setters do the same.
    KIT_CHANNEL_LOCKED
    if (!(mindistance >= 0.0f) || !(maxdistance >= mindistance))
        return FMOD_ERR_INVALID_PARAM;
    self->minDistance = mindistance;
    self->maxDistance = maxdistance;
    return FMOD_OK;
}
FMOD_RESULT Channel::get3DMinMaxDistance(float* mindistance, float* maxdistance)
{
    KIT_CHANNEL_LOCKED
    if (mindistance != nullptr)
        *mindistance = self->minDistance;
    if (maxdistance != nullptr)
        *maxdistance = self->maxDistance;
    return FMOD_OK;
}
FMOD_RESULT Channel::set3DPanLevel(float level)
{
    KIT_CHANNEL_LOCKED
    if (!(level >= 0.0f && level <= 1.0f))
        return FMOD_ERR_INVALID_PARAM;
    self->panLevel = level;
    return FMOD_OK;
}
FMOD_RESULT Channel::get3DPanLevel(float* level)
{
    KIT_CHANNEL_LOCKED
    if (level != nullptr)
        *level = self->panLevel;
    return FMOD_OK;
}
FMOD_RESULT Channel::set3DSpread(float angle)
{
    KIT_CHANNEL_LOCKED
    if (!(angle >= 0.0f && angle <= 360.0f))
        return FMOD_ERR_INVALID_PARAM;
    self->spread = angle;
    return FMOD_OK;
}
FMOD_RESULT Channel::get3DSpread(float* angle)
{
    KIT_CHANNEL_LOCKED
    if (angle != nullptr)
        *angle = self->spread;
    return FMOD_OK;
}
FMOD_RESULT Channel::set3DDopplerLevel(float level)
{
    KIT_CHANNEL_LOCKED
    if (!(level >= 0.0f && level <= 5.0f))
        return FMOD_ERR_INVALID_PARAM;
    self->dopplerLevel = level;
    return FMOD_OK;
}
FMOD_RESULT Channel::get3DDopplerLevel(float* level)
{
    KIT_CHANNEL_LOCKED
    if (level != nullptr)
        *level = self->dopplerLevel;
    return FMOD_OK;
}
FMOD_RESULT Channel::setReverbProperties(const FMOD_REVERB_CHANNELPROPERTIES* prop)
{
    KIT_CHANNEL_LOCKED
    if (prop == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    self->reverb = *prop;
    return FMOD_OK;
}
FMOD_RESULT Channel::getReverbProperties(FMOD_REVERB_CHANNELPROPERTIES* prop)
{
    KIT_CHANNEL_LOCKED
    if (prop == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *prop = self->reverb;
    return FMOD_OK;
}
FMOD_RESULT Channel::isPlaying(bool* isplaying)
{
    // Written without the macro so that the flag is set to false even for a channel that is no
    // longer in use, along with the error. A channel marked ended but not yet cleaned up gives
    // false with FMOD_OK.
    ChannelImpl* self = C(this);
    std::lock_guard<std::recursive_mutex> guard(self->system->lock);
    if (isplaying == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *isplaying = self->inUse && !self->ended;
    return self->inUse ? FMOD_OK : FMOD_ERR_INVALID_HANDLE;
}
FMOD_RESULT Channel::getCurrentSound(Sound** sound)
{
    KIT_CHANNEL_LOCKED
    if (sound != nullptr)
        *sound = self->sound;
    return FMOD_OK;
}
FMOD_RESULT Channel::setCallback(FMOD_CHANNEL_CALLBACK callback)
{
    KIT_CHANNEL_LOCKED
    self->callback = callback;
    return FMOD_OK;
}
FMOD_RESULT Channel::setUserData(void* userdata)
{
    // There is no check for a channel in use, here or in getUserData, so an end callback can still
    // reach the data while stop is running.
    ChannelImpl* self = C(this);
    std::lock_guard<std::recursive_mutex> guard(self->system->lock);
    self->userData = userdata;
    return FMOD_OK;
}
FMOD_RESULT Channel::getUserData(void** userdata)
{
    ChannelImpl* self = C(this);
    std::lock_guard<std::recursive_mutex> guard(self->system->lock);
    if (userdata == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *userdata = self->userData;
    return FMOD_OK;
}

// ---- ChannelGroup ----
FMOD_RESULT ChannelGroup::release()
{
    GroupImpl* self = G(this);
    SystemImpl* system = self->system;
    std::lock_guard<std::recursive_mutex> guard(system->lock);
    // The master is where orphaned channels and groups go, so it can't be released itself.
    if (self == system->master)
        return FMOD_ERR_INVALID_PARAM;
    // Its channels and child groups play into the master group; its units leave with it.
    for (auto& channel : system->channels)
        if (channel->group == self)
            channel->group = system->master;
    // The children change parent directly, without Unlink, because that would erase from the list
    // being walked; the list is cleared afterwards.
    for (GroupImpl* child : self->children)
    {
        child->parent = system->master;
        system->master->children.push_back(child);
    }
    self->children.clear();
    // The units are only detached, not released. Their further inputs came from this chain and
    // would point at units no longer joined to them.
    for (DSPImpl* dsp : self->dsps)
    {
        dsp->furtherInputs.clear();
        dsp->group = nullptr;
    }
    // Has to come before the erase below, which destroys the group together with its mix and
    // output nodes.
    Unlink(self);
    auto& list = system->groups;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& g) { return g.get() == self; }), list.end());
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::addGroup(ChannelGroup* group)
{
    GroupImpl* self = G(this);
    if (group == nullptr || group == this)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> guard(self->system->lock);
    GroupImpl* child = G(group);
    // Walks from this group up to the root. If the new child is found there, it already contains
    // this group.
    for (GroupImpl* up = self; up != nullptr; up = up->parent)
        if (up == child)
            return FMOD_ERR_INVALID_PARAM; // would make a cycle
    // Removes the old link first, so a group is never in two lists of children.
    Unlink(child);
    child->parent = self;
    self->children.push_back(child);
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getParentGroup(ChannelGroup** group)
{
    if (group == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    // A group without a parent gives null, with FMOD_OK.
    std::lock_guard<std::recursive_mutex> guard(G(this)->system->lock);
    *group = G(this)->parent;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getNumGroups(int* numgroups)
{
    if (numgroups == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> guard(G(this)->system->lock);
    *numgroups = int(G(this)->children.size());
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getGroup(int index, ChannelGroup** group)
{
    GroupImpl* self = G(this);
    std::lock_guard<std::recursive_mutex> guard(self->system->lock);
    if (group == nullptr || index < 0 || size_t(index) >= self->children.size())
        return FMOD_ERR_INVALID_PARAM;
    *group = self->children[size_t(index)];
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getNumChannels(int* numchannels)
{
    // Groups keep no list of channels, so the system's are scanned. Channels of child groups don't
    // count.
    GroupImpl* self = G(this);
    std::lock_guard<std::recursive_mutex> guard(self->system->lock);
    int n = 0;
    for (auto& channel : self->system->channels)
        n += channel->inUse && channel->group == self ? 1 : 0;
    if (numchannels != nullptr)
        *numchannels = n;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getChannel(int index, Channel** channel)
{
    GroupImpl* self = G(this);
    if (channel == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *channel = nullptr;
    std::lock_guard<std::recursive_mutex> guard(self->system->lock);
    int n = 0;
    // The counter moves only for channels of this group that are in use, so index matches the
    // order of getNumChannels' scan. Indices shift as channels start and end; a negative or too
    // large one finds nothing.
    for (auto& candidate : self->system->channels)
        if (candidate->inUse && candidate->group == self && n++ == index)
        {
            *channel = candidate.get();
            return FMOD_OK;
        }
    return FMOD_ERR_INVALID_PARAM;
}

FMOD_RESULT ChannelGroup::setPitch(float pitch)
{
    // Written as a negation so that NaN is refused too. A pitch of 0 is allowed.
    if (!(pitch >= 0.0f))
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> guard(G(this)->system->lock);
    G(this)->pitch = pitch;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getPitch(float* pitch)
{
    if (pitch != nullptr)
        *pitch = G(this)->pitch;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::setVolume(float volume)
{
    std::lock_guard<std::recursive_mutex> guard(G(this)->system->lock);
    // Only negative values are raised to 0; above 1 the group amplifies.
    G(this)->volume = std::max(volume, 0.0f);
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getVolume(float* volume)
{
    if (volume != nullptr)
        *volume = G(this)->volume;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::setMute(bool mute)
{
    std::lock_guard<std::recursive_mutex> guard(G(this)->system->lock);
    G(this)->mute = mute;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::setPaused(bool paused)
{
    std::lock_guard<std::recursive_mutex> guard(G(this)->system->lock);
    G(this)->paused = paused;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::addDSP(DSP* dsp, int index)
{
    GroupImpl* self = G(this);
    if (dsp == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> guard(self->system->lock);
    DSPImpl* unit = D(dsp);
    // Done before the index is worked out, because the unit may already sit in this very chain,
    // which is then one shorter. It also drops the connections the unit had.
    RemoveFromChain(unit);
    // Index 0 is the place next to the output. A negative index, or one past the end, appends next
    // to the mix node, where the unit hears the group's signal first.
    const size_t at = index < 0 ? self->dsps.size() : std::min(size_t(index), self->dsps.size());
    self->dsps.insert(self->dsps.begin() + ptrdiff_t(at), unit);
    unit->group = self;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getNumDSPs(int* numdsps)
{
    if (numdsps == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> guard(G(this)->system->lock);
    *numdsps = int(G(this)->dsps.size());
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getDSP(int index, DSP** dsp)
{
    GroupImpl* self = G(this);
    std::lock_guard<std::recursive_mutex> guard(self->system->lock);
    if (dsp == nullptr || index < 0 || size_t(index) >= self->dsps.size())
        return FMOD_ERR_INVALID_PARAM;
    *dsp = self->dsps[size_t(index)];
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getDSPHead(DSP** dsp)
{
    GroupImpl* self = G(this);
    if (dsp == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> guard(self->system->lock);
    *dsp = self->dsps.empty() ? nullptr : self->dsps.front();
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getName(char* name, int namelen)
{
    if (name == nullptr || namelen <= 0)
        return FMOD_ERR_INVALID_PARAM;
    // A long name is cut. strncpy adds no terminator in that case, so the next line writes one.
    std::strncpy(name, G(this)->name.c_str(), size_t(namelen) - 1);
    name[namelen - 1] = '\0';
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::setUserData(void* userdata)
{
    G(this)->userData = userdata;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getUserData(void** userdata)
{
    if (userdata == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *userdata = G(this)->userData;
    return FMOD_OK;
}

// ---- DSP ----
FMOD_RESULT DSP::release()
{
    DSPImpl* self = D(this);
    SystemImpl* system = self->system;
    std::lock_guard<std::recursive_mutex> guard(system->lock);
    // The mix and output nodes belong to their group and go with it.
    if (self->groupNode)
        return FMOD_ERR_INVALID_PARAM;
    RemoveFromChain(self);
    // A channel playing the unit ends with it (its end callback comes with the next update).
    for (auto& channel : system->channels)
        if (channel->inUse && channel->dspSource == self)
        {
            // Cleared now because the unit is gone before the next update, and the channel must
            // not ask it for samples.
            channel->dspSource = nullptr;
            channel->ended = true;
        }
    // The callback works on the unit's state, so it must run before the erase destroys the unit.
    // For the built-in units this is where the effect is deleted.
    if (self->description.release != nullptr)
        self->description.release(&self->state);
    auto& list = system->dsps;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& d) { return d.get() == self; }), list.end());
    return FMOD_OK;
}

FMOD_RESULT DSP::remove()
{
    // Takes the unit out of its chain but keeps it alive, ready for another addDSP.
    std::lock_guard<std::recursive_mutex> guard(D(this)->system->lock);
    RemoveFromChain(D(this));
    return FMOD_OK;
}

FMOD_RESULT DSP::setBypass(bool bypass)
{
    std::lock_guard<std::recursive_mutex> guard(D(this)->system->lock);
    D(this)->bypass = bypass;
    return FMOD_OK;
}

FMOD_RESULT DSP::getBypass(bool* bypass)
{
    if (bypass == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *bypass = D(this)->bypass;
    return FMOD_OK;
}

FMOD_RESULT DSP::setActive(bool active)
{
    std::lock_guard<std::recursive_mutex> guard(D(this)->system->lock);
    D(this)->active = active;
    return FMOD_OK;
}

FMOD_RESULT DSP::getActive(bool* active)
{
    if (active == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *active = D(this)->active;
    return FMOD_OK;
}

FMOD_RESULT DSP::getInfo(char* name, unsigned int* version, int* channels, int* configwidth, int* configheight)
{
    DSPImpl* self = D(this);
    if (name != nullptr)
    {
        // The whole name field is copied, so the caller's buffer must be at least that long,
        // whatever the name's length.
        std::memcpy(name, self->description.name, sizeof self->description.name);
        name[sizeof self->description.name - 1] = '\0';
    }
    if (version != nullptr)
        *version = self->description.version;
    if (channels != nullptr)
        *channels = self->description.channels;
    if (configwidth != nullptr)
        *configwidth = 0;
    if (configheight != nullptr)
        *configheight = 0;
    return FMOD_OK;
}

FMOD_RESULT DSP::reset()
{
    DSPImpl* self = D(this);
    std::lock_guard<std::recursive_mutex> guard(self->system->lock);
    return self->description.reset != nullptr ? self->description.reset(&self->state) : FMOD_OK;
}

FMOD_RESULT DSP::setParameter(int index, float value)
{
    DSPImpl* self = D(this);
    // This is the range check the built-in effects depend on, as they use the index unchecked. A
    // unit without a setparameter callback accepts the value and ignores it.
    if (index < 0 || index >= self->description.numparameters)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> guard(self->system->lock);
    return self->description.setparameter != nullptr ? self->description.setparameter(&self->state, index, value)
                                                     : FMOD_OK;
}

FMOD_RESULT DSP::getParameter(int index, float* value, char* valuestr, int)
{
    DSPImpl* self = D(this);
    if (index < 0 || index >= self->description.numparameters)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> guard(self->system->lock);
    return self->description.getparameter != nullptr
               ? self->description.getparameter(&self->state, index, value, valuestr)
               : FMOD_OK;
}

FMOD_RESULT DSP::getNumParameters(int* numparams)
{
    if (numparams == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *numparams = D(this)->description.numparameters;
    return FMOD_OK;
}

FMOD_RESULT DSP::setUserData(void* userdata)
{
    D(this)->userData = userdata;
    return FMOD_OK;
}

FMOD_RESULT DSP::getUserData(void** userdata)
{
    if (userdata == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *userdata = D(this)->userData;
    return FMOD_OK;
}

FMOD_RESULT DSP::getNumInputs(int* numinputs)
{
    // Counts the neighbour in the chain as one input and adds the ones made by addInput.
    DSPImpl* self = D(this);
    if (numinputs == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> guard(self->system->lock);
    *numinputs = (ChainInput(self) != nullptr ? 1 : 0) + int(self->furtherInputs.size());
    return FMOD_OK;
}

FMOD_RESULT DSP::getInput(int index, DSP** input, DSPConnection** inputconnection)
{
    DSPImpl* self = D(this);
    std::lock_guard<std::recursive_mutex> guard(self->system->lock);
    DSPImpl* chained = ChainInput(self);
    DSPConnectionImpl* connection = nullptr;
    // The chain neighbour comes first, if there is one, and the further inputs follow. With a
    // neighbour and two further inputs, index 2 is furtherInputs[1]; without a neighbour,
    // numbering starts directly at the further inputs.
    if (index == 0 && chained != nullptr)
        connection = &chained->outputConnection;
    else
    {
        const long further = long(index) - (chained != nullptr ? 1 : 0);
        if (further < 0 || size_t(further) >= self->furtherInputs.size())
            return FMOD_ERR_INVALID_PARAM;
        connection = self->furtherInputs[size_t(further)].get();
    }
    if (input != nullptr)
        *input = connection->input;
    if (inputconnection != nullptr)
        *inputconnection = connection;
    return FMOD_OK;
}

FMOD_RESULT DSP::getOutput(int index, DSP** output, DSPConnection** outputconnection)
{
    // Reports just the link to the next unit in the chain, so 0 is the only valid index. Units
    // that took this one through addInput are not listed.
    DSPImpl* self = D(this);
    std::lock_guard<std::recursive_mutex> guard(self->system->lock);
    DSPImpl* chained = ChainOutput(self);
    if (index != 0 || chained == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    if (output != nullptr)
        *output = chained;
    if (outputconnection != nullptr)
        *outputconnection = &self->outputConnection;
    return FMOD_OK;
}

FMOD_RESULT DSP::addInput(DSP* target, DSPConnection** connection)
{
    // Adds a connection beside the fixed chain, which itself stays as it is. In a chain of two,
    // unit 0 may take from unit 1 or from the mix node, but unit 1 can't take from unit 0. Asking
    // twice for the same target gives two connections.
    DSPImpl* self = D(this);
    if (target == nullptr || target == this)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> guard(self->system->lock);
    DSPImpl* from = D(target);
    // Only a unit further down the same chain: its signal is ready before this unit runs.
    if (self->group == nullptr || from->group != self->group || ChainPosition(self) < -1 ||
        ChainPosition(from) <= ChainPosition(self))
        return FMOD_ERR_UNSUPPORTED;
    auto added = std::make_unique<DSPConnectionImpl>();
    added->input = from;
    added->output = self;
    // The pointer survives the move into the list, but the unit keeps ownership: it is valid only
    // until the connection is dropped.
    if (connection != nullptr)
        *connection = added.get();
    self->furtherInputs.push_back(std::move(added));
    return FMOD_OK;
}

FMOD_RESULT DSP::disconnectAll(bool inputs, bool outputs)
{
    DSPImpl* self = D(this);
    std::lock_guard<std::recursive_mutex> guard(self->system->lock);
    // Affects connections made by addInput only. The links between neighbours follow from the
    // order of the chain and remain.
    if (inputs)
        self->furtherInputs.clear();
    if (outputs)
        DropConnectionsFrom(self);
    return FMOD_OK;
}

// ---- DSPConnection ----
namespace
{
DSPConnectionImpl* K(FMOD::DSPConnection* connection)
{
    return static_cast<DSPConnectionImpl*>(connection);
}
} // namespace

FMOD_RESULT DSPConnection::getInput(DSP** input)
{
    if (input == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    // The lock is found through input, which a connection must therefore have; output may be null.
    std::lock_guard<std::recursive_mutex> guard(K(this)->input->system->lock);
    *input = K(this)->input;
    return FMOD_OK;
}

FMOD_RESULT DSPConnection::getOutput(DSP** output)
{
    if (output == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    // A connection from addInput knows its output. For a chain link it is null, so the present
    // neighbour is looked up and the answer follows later changes to the chain. It can be null for
    // a loose unit.
    std::lock_guard<std::recursive_mutex> guard(K(this)->input->system->lock);
    *output = K(this)->output != nullptr ? K(this)->output : ChainOutput(K(this)->input);
    return FMOD_OK;
}

FMOD_RESULT DSPConnection::setMix(float volume)
{
    // Stored as given, without limits. On a link between neighbours, any value other than 1 makes
    // ChainIsWired true.
    std::lock_guard<std::recursive_mutex> guard(K(this)->input->system->lock);
    K(this)->mix = volume;
    return FMOD_OK;
}

FMOD_RESULT DSPConnection::getMix(float* volume)
{
    if (volume == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> guard(K(this)->input->system->lock);
    *volume = K(this)->mix;
    return FMOD_OK;
}
} // namespace FMOD
