/*
 * Lets game code set up a sound before an FMOD channel exists for it. SoundChannelInstance stores
 * each setting in its parameter buffer; SetFMODChannel later binds the real channel and replays
 * what is pending, and from then on the setters go straight to the kit. The kit's end callback
 * deletes the instance. SoundChannel is a counted handle to a small shared block whose object
 * pointer becomes null when the instance dies, so handles may outlive the sound. The setters and
 * the handle's access operator check that they run on the main thread.
 */
#include "engine/modules/audio/sound/SoundChannel.h"

#include "engine/modules/audio/AudioKitCheck.h"
#include "engine/modules/audio/AudioSource.h"
#include "engine/modules/audio/sound/SoundManager.h"

#include <algorithm>

namespace
{
const char* const kChannelFile = "Runtime/Audio/sound/SoundChannel";
#define CHANNEL_CHECK(call) AUDIO_CHECK(kChannelFile, call)
} // namespace

// Replays only the flagged settings, in a fixed order, and clears each flag as it goes. A second
// call with nothing newly set returns at once.
void SoundChannelInstance::ParameterBuffer::Apply(FMOD::Channel* channel)
{
    if (!somethingPending)
        return;
    somethingPending = false;
    // Tests and clears in one step, so a flag is used up even if the kit call that follows it
    // fails.
    auto take = [&](uint32_t flag) {
        const bool set = (pending & flag) != 0;
        pending &= ~flag;
        return set;
    };
    if (take(kMute))
        CHANNEL_CHECK(channel->setMute(mute));
    if (take(kLoop))
        channel->setMode(loop ? FMOD_LOOP_NORMAL : FMOD_LOOP_OFF);
    if (take(kPositionPCM))
    {
        const uint32_t position_pcm = positionPCM;
        CHANNEL_CHECK(channel->setPosition(position_pcm, FMOD_TIMEUNIT_PCM));
    }
    if (take(kChannelGroup))
    {
        FMOD::ChannelGroup* group = channelGroup;
        CHANNEL_CHECK(channel->setChannelGroup(group));
    }
    if (take(kPriority))
        CHANNEL_CHECK(channel->setPriority(priority));
    if (take(kReverb))
    {
        FMOD_REVERB_CHANNELPROPERTIES& reverbproperties = reverb;
        CHANNEL_CHECK(channel->setReverbProperties(&reverbproperties));
    }
    unsigned* delayhi = delayHi;
    unsigned* delaylo = delayLo;
    if (take(kDelayStart))
        CHANNEL_CHECK(channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_START, delayhi[FMOD_DELAYTYPE_DSPCLOCK_START],
                                        delaylo[FMOD_DELAYTYPE_DSPCLOCK_START]));
    if (take(kDelayEnd))
        CHANNEL_CHECK(channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_END, delayhi[FMOD_DELAYTYPE_DSPCLOCK_END],
                                        delaylo[FMOD_DELAYTYPE_DSPCLOCK_END]));
    if (take(kPan))
        CHANNEL_CHECK(channel->setPan(pan));
    // Both flags are taken before the test. Calling take inside the condition would skip the
    // second one whenever the first was set and leave it pending. If only one was flagged, the
    // other vector is sent with its stored value.
    const bool pos3D = take(kPosition);
    const bool vel3D = take(kVelocity);
    if (pos3D || vel3D)
    {
        FMOD_VECTOR& pos = position;
        FMOD_VECTOR& vel = velocity;
        CHANNEL_CHECK(channel->set3DAttributes(&pos, &vel));
    }
    if (take(kDopplerLevel))
    {
        const float dopplerlevel = dopplerLevel;
        CHANNEL_CHECK(channel->set3DDopplerLevel(dopplerlevel));
    }
    if (take(kMinMaxDistance))
    {
        const float minDist = minDistance, maxDist = maxDistance;
        CHANNEL_CHECK(channel->set3DMinMaxDistance(minDist, maxDist));
    }
    if (take(kPanLevel))
    {
        const float panlevel = panLevel;
        CHANNEL_CHECK(channel->set3DPanLevel(panlevel));
    }
    if (take(kSpread))
        CHANNEL_CHECK(channel->set3DSpread(spread));
}

SoundChannelInstance::SoundChannelInstance(const SoundHandle& sound, bool paused) : m_Sound(sound), m_Paused(paused)
{
    // The tag lets the channel callback recognise user data that belongs to this class before it
    // casts the owner.
    m_UserData.typeTag = SoundChannelInstanceUserDataTag();
    m_UserData.owner = this;
    m_UserData.typeText = SoundChannelInstanceUserDataString();
    // The instance holds a reference of its own to the shared block and gives it up in the
    // destructor; handles add theirs on top.
    m_Shared = new WeakPtrSharedData<SoundChannelInstance>();
    m_Shared->object = this;
    if (SoundManager* manager = GetSoundManager())
        manager->AddLiveChannel(this);
}

SoundChannelInstance::~SoundChannelInstance()
{
    // The order matters. The owner is told while the object is still whole, the lists drop their
    // pointers next, and m_Sound is released last because its instance is needed to leave those
    // lists.
    TellOwner();
    if (SoundHandle::Instance* instance = m_Sound.GetInstance())
    {
        instance->RemoveChannel(this);
        instance->RemovePending(this);
    }
    if (SoundManager* manager = GetSoundManager())
        manager->RemoveLiveChannel(this);
    // A channel that is still bound must forget this object, or its end callback would follow a
    // pointer into freed memory.
    if (m_FMODChannel != nullptr)
        m_FMODChannel->setUserData(nullptr);
    // Cleared before the reference is dropped, so that handles which still hold the block read
    // null instead of a dead instance.
    m_Shared->object = nullptr;
    m_Shared->Release();
    m_Sound.Release();
}

void SoundChannelInstance::TellOwner()
{
    // The exchange empties the pointer before the call, so the source hears of the end once, even
    // when Stop has told it and the destructor comes here again.
    if (AudioSource* source = m_OwnerSource.exchange(nullptr))
        source->OnChannelEnded(this);
}

bool SoundChannelInstance::IsPending() const
{
    // Pending means being listed with the sound's instance, which is a different question from
    // whether an FMOD channel is bound.
    SoundHandle::Instance* instance = m_Sound.GetInstance();
    return instance != nullptr && instance->HasPending(this);
}

// Keeps the value either way. Unbound, it flags the value for Apply and reports FMOD_OK; bound, it
// drops an older pending flag and runs the call. The body ends in a return, so it has to be the
// last statement of a setter, and a store with a comma needs its own parentheses.
#define BUFFERED_SETTER(flag, store, call)                                                                            \
    CheckSoundMainThread(__PRETTY_FUNCTION__);                                                                        \
    store;                                                                                                            \
    if (m_FMODChannel == nullptr)                                                                                     \
    {                                                                                                                 \
        m_Buffer.Set(flag);                                                                                           \
        return FMOD_OK;                                                                                               \
    }                                                                                                                 \
    m_Buffer.pending &= ~uint32_t(flag);                                                                              \
    return call;

FMOD_RESULT SoundChannelInstance::set3DAttributes(const FMOD_VECTOR* pos, const FMOD_VECTOR* vel)
{
    CheckSoundMainThread(__PRETTY_FUNCTION__);
    // A null pointer means that part is left as it was. Position and velocity have separate flags,
    // so setting one while unbound does not mark the other.
    if (pos != nullptr)
        m_Buffer.position = *pos;
    if (vel != nullptr)
        m_Buffer.velocity = *vel;
    if (m_FMODChannel == nullptr)
    {
        if (pos != nullptr)
            m_Buffer.Set(ParameterBuffer::kPosition);
        if (vel != nullptr)
            m_Buffer.Set(ParameterBuffer::kVelocity);
        return FMOD_OK;
    }
    m_Buffer.pending &= ~uint32_t(ParameterBuffer::kPosition | ParameterBuffer::kVelocity);
    return CHANNEL_CHECK(m_FMODChannel->set3DAttributes(pos, vel));
}

FMOD_RESULT SoundChannelInstance::set3DDopplerLevel(float dopplerlevel)
{
    BUFFERED_SETTER(ParameterBuffer::kDopplerLevel, m_Buffer.dopplerLevel = dopplerlevel,
                    CHANNEL_CHECK(m_FMODChannel->set3DDopplerLevel(dopplerlevel)))
}

FMOD_RESULT SoundChannelInstance::set3DMinMaxDistance(float minDistance, float maxDistance)
{
    // The minimum is kept at 0 or above and the maximum at no less than the minimum: (5, 2)
    // becomes (5, 5) and (-1, -3) becomes (0, 0).
    const float minDist = minDistance > 0.0f ? minDistance : 0.0f;
    const float maxDist = std::max(maxDistance, minDist);
    BUFFERED_SETTER(ParameterBuffer::kMinMaxDistance,
                    (m_Buffer.minDistance = minDist, m_Buffer.maxDistance = maxDist),
                    CHANNEL_CHECK(m_FMODChannel->set3DMinMaxDistance(minDist, maxDist)))
}

FMOD_RESULT SoundChannelInstance::set3DPanLevel(float level)
{
    // Clamped before storing, so the buffer and the kit get the same value: 1.5 is kept as 1.
    const float panlevel = std::clamp(level, 0.0f, 1.0f);
    BUFFERED_SETTER(ParameterBuffer::kPanLevel, m_Buffer.panLevel = panlevel,
                    CHANNEL_CHECK(m_FMODChannel->set3DPanLevel(panlevel)))
}

FMOD_RESULT SoundChannelInstance::set3DSpread(float value)
{
    // Held to a full circle at most, so 400 becomes 360.
    const float spread = std::clamp(value, 0.0f, 360.0f);
    BUFFERED_SETTER(ParameterBuffer::kSpread, m_Buffer.spread = spread, CHANNEL_CHECK(m_FMODChannel->set3DSpread(spread)))
}

FMOD_RESULT SoundChannelInstance::setChannelGroup(FMOD::ChannelGroup* group)
{
    BUFFERED_SETTER(ParameterBuffer::kChannelGroup, m_Buffer.channelGroup = group,
                    CHANNEL_CHECK(m_FMODChannel->setChannelGroup(group)))
}

FMOD_RESULT SoundChannelInstance::setDelay(FMOD_DELAYTYPE delaytype, unsigned delayhi, unsigned delaylo)
{
    // Checked first because the type is used as an index into the delay arrays.
    if (delaytype < 0 || delaytype >= FMOD_DELAYTYPE_MAX)
        return FMOD_ERR_INVALID_PARAM;
    const uint32_t flag = delaytype == FMOD_DELAYTYPE_DSPCLOCK_END ? ParameterBuffer::kDelayEnd : ParameterBuffer::kDelayStart;
    BUFFERED_SETTER(flag, (m_Buffer.delayHi[delaytype] = delayhi, m_Buffer.delayLo[delaytype] = delaylo),
                    CHANNEL_CHECK(m_FMODChannel->setDelay(delaytype, delayhi, delaylo)))
}

// Answers from the buffer, never from the kit, so it works before a channel is bound and returns
// what was last stored for that type. Either output pointer may be null.
FMOD_RESULT SoundChannelInstance::getDelay(FMOD_DELAYTYPE type, unsigned* hi, unsigned* lo)
{
    CheckSoundMainThread(__PRETTY_FUNCTION__);
    if (type < 0 || type >= FMOD_DELAYTYPE_MAX)
        return FMOD_ERR_INVALID_PARAM;
    if (hi != nullptr)
        *hi = m_Buffer.delayHi[type];
    if (lo != nullptr)
        *lo = m_Buffer.delayLo[type];
    return FMOD_OK;
}

FMOD_RESULT SoundChannelInstance::setMute(bool mute)
{
    BUFFERED_SETTER(ParameterBuffer::kMute, m_Buffer.mute = mute, CHANNEL_CHECK(m_FMODChannel->setMute(mute)))
}

FMOD_RESULT SoundChannelInstance::setPan(float pan)
{
    BUFFERED_SETTER(ParameterBuffer::kPan, m_Buffer.pan = pan, CHANNEL_CHECK(m_FMODChannel->setPan(pan)))
}

FMOD_RESULT SoundChannelInstance::setPriority(int priority)
{
    BUFFERED_SETTER(ParameterBuffer::kPriority, m_Buffer.priority = priority,
                    CHANNEL_CHECK(m_FMODChannel->setPriority(priority)))
}

FMOD_RESULT SoundChannelInstance::setReverbProperties(const FMOD_REVERB_CHANNELPROPERTIES* reverbproperties)
{
    BUFFERED_SETTER(ParameterBuffer::kReverb, if (reverbproperties != nullptr) m_Buffer.reverb = *reverbproperties,
                    CHANNEL_CHECK(m_FMODChannel->setReverbProperties(reverbproperties)))
}

FMOD_RESULT SoundChannelInstance::getReverbProperties(FMOD_REVERB_CHANNELPROPERTIES* reverbproperties)
{
    CheckSoundMainThread(__PRETTY_FUNCTION__);
    // The stored copy is the answer while unbound; with a channel bound the kit is asked to fill
    // the same structure.
    if (reverbproperties != nullptr)
        *reverbproperties = m_Buffer.reverb;
    if (m_FMODChannel == nullptr)
        return FMOD_OK;
    return CHANNEL_CHECK(m_FMODChannel->getReverbProperties(reverbproperties));
}

FMOD_RESULT SoundChannelInstance::SetPositionPCM(uint32_t samples)
{
    CheckSoundMainThread(__PRETTY_FUNCTION__);
    m_Buffer.positionPCM = samples;
    if (m_FMODChannel == nullptr)
    {
        m_Buffer.Set(ParameterBuffer::kPositionPCM);
        return FMOD_OK;
    }
    // The new seek replaces one still waiting, so the flag is dropped first and comes back only if
    // the kit is not ready.
    m_Buffer.pending &= ~uint32_t(ParameterBuffer::kPositionPCM);
    const FMOD_RESULT result = m_FMODChannel->setPosition(samples, FMOD_TIMEUNIT_PCM);
    // A stream, for instance, may not be able to seek yet. The flag is then set again and Update
    // repeats the seek. Other results go to the error report, and the caller gets FMOD_OK in each
    // case.
    if (result == FMOD_ERR_NOTREADY)
        m_Buffer.Set(ParameterBuffer::kPositionPCM);
    else
        ReportAudioKitError(result, kChannelFile, __LINE__, "result");
    return FMOD_OK;
}

FMOD_RESULT SoundChannelInstance::SetLoop(bool loop)
{
    BUFFERED_SETTER(ParameterBuffer::kLoop, m_Buffer.loop = loop,
                    CHANNEL_CHECK(m_FMODChannel->setMode(loop ? FMOD_LOOP_NORMAL : FMOD_LOOP_OFF)))
}

FMOD_RESULT SoundChannelInstance::isPlaying(bool* playing)
{
    CheckSoundMainThread(__PRETTY_FUNCTION__);
    // Without a bound channel the answer is false, even if the sound is still waiting to start.
    if (m_FMODChannel == nullptr)
    {
        *playing = false;
        return FMOD_OK;
    }
    // Handed back without a report, so the caller has to look at the result itself.
    return m_FMODChannel->isPlaying(playing);
}

void SoundChannelInstance::UpdateVolume()
{
    // Nothing is lost by returning here: the member keeps its value and ApplyBufferedParameters
    // sends it once a channel is bound.
    if (m_FMODChannel == nullptr)
        return;
    const float mixVolume = m_Volume;
    CHANNEL_CHECK(m_FMODChannel->setVolume(mixVolume));
}

void SoundChannelInstance::UpdatePitch()
{
    if (m_FMODChannel == nullptr)
        return;
    // Pitch is a factor on the frequency read at binding time: 1.5 on a 44100 Hz sound sets 66150
    // Hz.
    CHANNEL_CHECK(m_FMODChannel->setFrequency(m_Pitch * m_BaseFrequency));
}

void SoundChannelInstance::UpdatePauseState()
{
    if (m_FMODChannel == nullptr)
        return;
    const bool paused = m_Paused;
    CHANNEL_CHECK(m_FMODChannel->setPaused(paused));
}

void SoundChannelInstance::SetFMODChannel(FMOD::Channel* fmodchannel)
{
    CheckSoundMainThread(__PRETTY_FUNCTION__);
    m_FMODChannel = fmodchannel;
    // Passing null only detaches; the buffered values stay for a later channel.
    if (fmodchannel == nullptr)
        return;
    // User data goes in before the callback, which finds the instance through it. The base
    // frequency has to be read before the parameters are applied, because UpdatePitch multiplies
    // by it.
    CHANNEL_CHECK(fmodchannel->setUserData(&m_UserData));
    CHANNEL_CHECK(fmodchannel->setCallback(FMODChannelCallback));
    CHANNEL_CHECK(fmodchannel->getFrequency(&m_BaseFrequency));
    ApplyBufferedParameters();
}

void SoundChannelInstance::ApplyBufferedParameters()
{
    if (m_FMODChannel == nullptr)
        return;
    // The pause state is sent last, so a channel that was handed over paused starts to sound only
    // with its other settings in place.
    m_Buffer.Apply(m_FMODChannel);
    UpdateVolume();
    UpdatePitch();
    UpdatePauseState();
}

void SoundChannelInstance::Stop()
{
    CheckSoundMainThread(__PRETTY_FUNCTION__);
    // A sound still waiting has no end callback to rely on, so its owner is told right away and
    // the flag records the stop. The instance itself is not deleted here.
    if (IsPending())
    {
        TellOwner();
        m_StoppedWhilePending = true;
    }
    // Must stay the last step: once stop has returned, this object may be gone and no member may
    // be touched.
    if (m_FMODChannel != nullptr)
        CHANNEL_CHECK(m_FMODChannel->stop()); // the end callback destroys this instance
}

void SoundChannelInstance::Update()
{
    // Repeats a seek that the kit was not ready for, using the latest position asked for. The flag
    // is cleared only on success, so a failure is tried again on the next call without a report.
    if (m_FMODChannel == nullptr || (m_Buffer.pending & ParameterBuffer::kPositionPCM) == 0)
        return;
    if (m_FMODChannel->setPosition(m_Buffer.positionPCM, FMOD_TIMEUNIT_PCM) == FMOD_OK)
        m_Buffer.pending &= ~uint32_t(ParameterBuffer::kPositionPCM);
}

FMOD_RESULT SoundChannelInstance::FMODChannelCallback(FMOD_CHANNEL* channel, FMOD_CHANNEL_CALLBACKTYPE type, void*, void*)
{
    FMOD::Channel* fmodchannel = reinterpret_cast<FMOD::Channel*>(channel);
    SoundUserDataGeneric* userData = nullptr;
    const FMOD_RESULT result = CHANNEL_CHECK(fmodchannel->getUserData((void**)&userData));
    // Other callback types, and channels whose user data is empty or carries another tag, fall
    // through and return FMOD_OK.
    if (result == FMOD_OK && userData != nullptr && userData->typeTag == SoundChannelInstanceUserDataTag() &&
        type == FMOD_CHANNEL_CALLBACKTYPE_END && userData->owner != nullptr)
    {
        // Both links are cut before the delete, so the destructor finds no channel and makes no
        // calls on one that has ended. The user data is a member of the instance and is gone after
        // the delete too.
        fmodchannel->setUserData(nullptr);
        SoundChannelInstance* instance = static_cast<SoundChannelInstance*>(userData->owner);
        instance->m_FMODChannel = nullptr;
        delete instance;
    }
    return FMOD_OK;
}

// ---- SoundChannel ----
SoundChannel::SoundChannel(SoundChannelInstance* instance)
{
    // A null instance gives an empty handle, whose access operator returns null.
    if (instance != nullptr)
    {
        m_Shared = instance->GetShared();
        m_Shared->Retain();
    }
}

SoundChannel::SoundChannel(const SoundChannel& other) : m_Shared(other.m_Shared)
{
    // Copies share the block, not ownership of the instance: holding a handle does not keep the
    // sound alive.
    if (m_Shared != nullptr)
        m_Shared->Retain();
}

SoundChannel& SoundChannel::operator=(const SoundChannel& other)
{
    if (other.m_Shared != nullptr)
        other.m_Shared->Retain();
    Release();
    m_Shared = other.m_Shared;
    return *this;
}

SoundChannel::~SoundChannel()
{
    Release();
}

void SoundChannel::Release()
{
    // Gives up the reference to the block only; the sound plays on. Clearing the pointer makes a
    // second call harmless.
    if (m_Shared != nullptr)
        m_Shared->Release();
    m_Shared = nullptr;
}

SoundChannelInstance* SoundChannel::operator->() const
{
    CheckSoundMainThread("SoundChannelInstance *SoundChannel::operator->() const");
    // Null for an empty handle and also once the instance has been destroyed, so callers have to
    // test the handle before each use rather than keep the raw pointer.
    return m_Shared != nullptr ? m_Shared->object : nullptr;
}

SoundChannel SoundChannel::Create(const SoundHandle& sound, bool paused)
{
    // The new instance is not owned by the returned handle. Dropping the handle leaves it in
    // place, and once a channel is bound, the end callback is what deletes it.
    return SoundChannel(new SoundChannelInstance(sound, paused));
}
