/*
 * Owns the kit's system object and drives all audio from the main loop: it starts the output,
 * builds the channel group tree, keeps lists of listeners, sources, mixers and reverb zones, and
 * updates them before the kit's own update. The lists hold plain pointers that do not own their
 * objects, so members must be removed before they die. Changed settings or a failed device switch
 * lead to a restart, which closes the system, initializes it again and then rebuilds clips,
 * sources, script filters and zones in that order. Clock and format values go to the mixer thread
 * through one global record accessed with relaxed atomics.
 */
#include "engine/modules/audio/AudioManager.h"

#include "engine/modules/audio/AudioClip.h"
#include "engine/modules/audio/AudioCustomFilter.h"
#include "engine/modules/audio/AudioFilter.h"
#include "engine/modules/audio/AudioKitCheck.h"
#include "engine/modules/audio/AudioListener.h"
#include "engine/modules/audio/AudioPluginHost.h"
#include "engine/modules/audio/AudioMixer.h"
#include "engine/modules/audio/AudioReverbZone.h"
#include "engine/modules/audio/AudioSource.h"
#include "engine/modules/audio/sound/SoundManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/PlayerSettings.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/CommandLine.h"
#include "engine/core/Files/FileAccessorHandler.h"
#include "engine/serialize/files/File.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace
{
// Runs `fn` on every live object of class T (and its subclasses).
template <class T, class Fn> void ForEachObjectOf(Fn fn)
{
    // The objects are gathered before the first call, so objects created by fn are not visited. fn
    // must not destroy an object that is still to come, because the gathered pointers are not
    // checked again.
    DynamicArray<Nuvra::Object*> objects(kMemAudio);
    FindObjectsOfClass(T::kClassID, objects, false);
    for (Nuvra::Object* object : objects)
        fn(*static_cast<T*>(object));
}

AudioCustomFilter* ScriptFilterOf(Nuvra::MonoBehaviour& behaviour)
{
    return static_cast<AudioCustomFilter*>(behaviour.GetAudioCustomFilter());
}

const char* const kManagerFile = "Runtime/Audio/AudioManager";
#define MANAGER_CHECK(call) AUDIO_CHECK(kManagerFile, call)

AudioSystemInformation g_SystemInformation;
void (*g_ConfigurationChangedInvoker)(bool) = nullptr;

// Removes every occurrence, does nothing when the item is absent, and keeps the order of the rest.
// The order matters for listeners, where the last entry is the active one.
template <class T>
void EraseFrom(std::vector<T*>& list, const T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Compares addresses only and never reads the object, so loops over a copied list can use it to
// skip an entry that has been removed in the meantime.
template <class T>
bool Contains(const std::vector<T*>& list, const T* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// ---- The kit's file functions over the engine's file layer ----
struct KitFile
{
    File file;
    // The read offset is kept here because reads pass an explicit position to the file layer; a
    // seek only changes this number.
    uint64_t position = 0;
};

FMOD_RESULT KitFileOpen(const char* name, int, unsigned int* filesize, void** handle, void**)
{
    KitFile* kitFile = new KitFile();
    if (name == nullptr || !kitFile->file.Open(name, kFileRead, 0))
    {
        delete kitFile;
        return FMOD_ERR_FILE_NOTFOUND;
    }
    // The kit takes a 32-bit length, so a larger file is reported as 0xFFFFFFFF bytes instead of
    // wrapping to a small size.
    const uint64_t size = kitFile->file.Size();
    *filesize = unsigned(std::min<uint64_t>(size, 0xFFFFFFFFu));
    *handle = kitFile;
    return FMOD_OK;
}

FMOD_RESULT KitFileClose(void* handle, void*)
{
    if (handle == nullptr)
        return FMOD_ERR_FILE_BAD;
    // The handle is deleted even when closing fails, so the kit must not use it again after either
    // result.
    KitFile* kitFile = static_cast<KitFile*>(handle);
    const bool closed = kitFile->file.Close();
    delete kitFile;
    return closed ? FMOD_OK : FMOD_ERR_FILE_BAD;
}

FMOD_RESULT KitFileRead(void* handle, void* buffer, unsigned int size, unsigned int* bytesRead, void*)
{
    if (handle == nullptr)
        return FMOD_ERR_INTERNAL;
    KitFile* kitFile = static_cast<KitFile*>(handle);
    const uint64_t got = kitFile->file.ReadAt(kitFile->position, buffer, size);
    kitFile->position += got;
    *bytesRead = unsigned(got);
    // A short read still delivers its bytes along with the end-of-file code. With 100 bytes left
    // and 4096 asked for, bytesRead is 100, the position moves by 100 and the result is
    // FMOD_ERR_FILE_EOF.
    return got < size ? FMOD_ERR_FILE_EOF : FMOD_OK;
}

FMOD_RESULT KitFileSeek(void* handle, unsigned int position, void*)
{
    if (handle == nullptr)
        return FMOD_ERR_INTERNAL;
    KitFile* kitFile = static_cast<KitFile*>(handle);
    // A position equal to the size is accepted and puts the handle at the end of the file; only
    // positions beyond it fail, and they leave the old position in place.
    if (position > kitFile->file.Size())
        return FMOD_ERR_FILE_BAD;
    kitFile->position = position;
    return FMOD_OK;
}

// The master unit: counts the frames of every block into the DSP tick counter, passes audio on.
int32_t MasterDSPProcess(AudioEffectState*, float* in, float* out, uint32_t length, int32_t inChannels, int32_t)
{
    // Runs on the mixer thread while other threads may read the counter, hence the atomic add. It
    // counts frames, not samples: a stereo block of 1024 frames adds 1024, while the copy below
    // moves 1024 * 2 * 4 = 8192 bytes.
    __atomic_fetch_add(&g_SystemInformation.dspTick, uint64_t(length), __ATOMIC_RELAXED);
    std::memcpy(out, in, size_t(length) * size_t(inChannels) * sizeof(float));
    return 0;
}

float AudioSourceRolloffCallback(FMOD_CHANNEL* channel, float distance)
{
    return AudioSource::RolloffCallback(channel, distance);
}
} // namespace

AudioSystemInformation& GetAudioSystemInformation()
{
    return g_SystemInformation;
}

// Dereferences without a check, so it suits only callers that know the manager exists; others take
// GetAudioManagerPtr and test for null.
AudioManager& GetAudioManager()
{
    return *GetAudioManagerPtr();
}

AudioManager* GetAudioManagerPtr()
{
    return static_cast<AudioManager*>(GetManagerPtrFromContext(ManagerContext::kAudioManager));
}

AudioManager::AudioManager(MemLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

AudioManager::~AudioManager() = default;

ScriptFilterBuffers& AudioManager::GetScriptFilterBuffers()
{
    // First asked for by the mixer thread (filters) or a stream thread (clips) as well.
    static std::mutex creation;
    std::lock_guard<std::mutex> guard(creation);
    if (m_ScriptFilterBuffers == nullptr)
        m_ScriptFilterBuffers = std::make_unique<ScriptFilterBuffers>();
    return *m_ScriptFilterBuffers;
}

void AudioManager::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, GlobalGameManager::kClassID, &GlobalGameManager::RegisterClassRecord,
                          "AudioManager", int32_t(sizeof(AudioManager)), &ProduceObjectOfClass<AudioManager>, false);
}

// One invoker is held for the whole program, outside the manager object. Passing null turns the
// notification call off.
void AudioManager::SetConfigurationChangedInvoker(void (*invoker)(bool))
{
    g_ConfigurationChangedInvoker = invoker;
}

void (*AudioManager::GetConfigurationChangedInvoker())(bool)
{
    return g_ConfigurationChangedInvoker;
}

void AudioManager::Reset()
{
    GlobalGameManager::Reset();
    m_Volume = 1.0f;
    m_RolloffScale = 1.0f;
    m_DopplerFactor = 1.0f;
    m_DefaultSpeakerMode = 2;
    m_SampleRate = 0;
    m_DSPBufferSize = 0;
    m_VirtualVoiceCount = 512;
    m_RealVoiceCount = 32;
    m_SpatializerPlugin.clear();
    m_DisableAudio = false;
}

// Brings loaded values into the ranges that startup relies on. Zero remains valid for the sample
// rate and the DSP buffer size, where it means that InitFMODOutput keeps the kit's own value; both
// voice counts need at least 1.
void AudioManager::CheckConsistency()
{
    m_Volume = std::clamp(m_Volume, 0.0f, 1.0f);
    m_RolloffScale = std::clamp(m_RolloffScale, 0.0f, 10.0f);
    m_DopplerFactor = std::clamp(m_DopplerFactor, 0.0f, 10.0f);
    m_DefaultSpeakerMode = std::clamp(m_DefaultSpeakerMode, 1, 7);
    m_SampleRate = std::clamp(m_SampleRate, 0, 96000);
    m_DSPBufferSize = std::clamp(m_DSPBufferSize, 0, 8192);
    m_VirtualVoiceCount = std::clamp(m_VirtualVoiceCount, 1, 4095);
    m_RealVoiceCount = std::clamp(m_RealVoiceCount, 1, 255);
}

void AudioManager::TransferFields(Transfer& transfer)
{
    GlobalGameManager::TransferFields(transfer);
    TransferField(transfer, "m_Volume", m_Volume, 0x800);
    TransferField(transfer, "Rolloff Scale", m_RolloffScale);
    TransferField(transfer, "Doppler Factor", m_DopplerFactor);
    TransferField(transfer, "Default Speaker Mode", m_DefaultSpeakerMode);
    TransferField(transfer, "m_SampleRate", m_SampleRate);
    TransferField(transfer, "m_DSPBufferSize", m_DSPBufferSize);
    TransferField(transfer, "m_VirtualVoiceCount", m_VirtualVoiceCount);
    TransferField(transfer, "m_RealVoiceCount", m_RealVoiceCount);
    // The member is a different string type from the one transferred, so a temporary carries the
    // value. It is copied back only when reading; when writing, the member is left alone.
    EngineString plugin(m_SpatializerPlugin.c_str());
    TransferField(transfer, "m_SpatializerPlugin", plugin);
    if (transfer.IsReading())
        m_SpatializerPlugin = plugin.c_str();
    TransferField(transfer, "m_DisableAudio", m_DisableAudio);
    transfer.Align();
}

// Stores the failure for later queries, logs it, and returns false so that a startup step can
// report and leave in a single return statement.
bool AudioManager::StartupError(const char* message, FMOD_RESULT result)
{
    m_LastErrorString = AudioKitErrorText(result);
    m_LastErrorResult = result;
    ReportEngineMessage((std::string(message) + m_LastErrorString).c_str(), 0, "", __LINE__, kLogError, 0);
    return false;
}

// Chooses driver, speaker mode, buffer size, format and voice count, then opens the output. FMOD
// takes these settings before System::init, so a new one belongs above the init call. A restart
// comes through here again on the same system object after it was closed.
bool AudioManager::InitFMODOutput()
{
    FMOD::System* system = m_FMODSystem;
    int numDrivers = 0;
    FMOD_RESULT result = system->getNumDrivers(&numDrivers);
    if (result != FMOD_OK)
        return StartupError("FMOD failed to get number of drivers ... ", result);
    // A machine without an audio device gets the silent output, so the remaining steps can still
    // run and the rest of the engine finds a working system.
    if (numDrivers == 0)
    {
        result = system->setOutput(FMOD_OUTPUTTYPE_NOSOUND);
        if (result != FMOD_OK)
            return StartupError("FMOD failed to initialize nosound device ... ", result);
    }
    int driver = 0;
    system->getDriver(&driver);
    FMOD_SPEAKERMODE driverMode = FMOD_SPEAKERMODE_STEREO;
    result = system->getDriverCaps(driver, &m_DriverCaps, nullptr, &driverMode);
    if (result != FMOD_OK)
        return StartupError("FMOD failed to get driver capabilities ... ", result);
    m_DriverSpeakerMode = driverMode;
    m_ActiveSpeakerMode = m_DefaultSpeakerMode;
    m_ActiveSampleRate = m_SampleRate;
    m_ActiveDSPBufferSize = m_DSPBufferSize;
    m_ActiveVirtualVoiceCount = m_VirtualVoiceCount;
    m_ActiveRealVoiceCount = m_RealVoiceCount;
    // The driver's mode caps the requested one, with 7 exempt. A default of 6 on a driver that
    // reports 2 becomes 2, while a default of 7 is passed on as 7.
    if (m_DriverSpeakerMode < m_DefaultSpeakerMode && m_DefaultSpeakerMode != 7)
        m_ActiveSpeakerMode = m_DriverSpeakerMode;
    result = system->setSpeakerMode(FMOD_SPEAKERMODE(m_ActiveSpeakerMode));
    if (result != FMOD_OK)
    {
        ReportEngineMessage("FMOD could not set speaker mode to the one specified in the project settings. Falling "
                            "back to stereo.",
                            0, "", __LINE__, 512, 0);
        // Only the active value falls back; the project setting keeps what was asked for.
        m_ActiveSpeakerMode = 2;
        result = system->setSpeakerMode(FMOD_SPEAKERMODE_STEREO);
        if (result != FMOD_OK)
            return StartupError("FMOD failed to set speaker mode ... ", result);
    }
    if (m_DSPBufferSize != 0)
    {
        // The kit sets block length and block count in one call, so the current count is read
        // first and handed back unchanged.
        int numBuffers = 0;
        result = system->getDSPBufferSize(nullptr, &numBuffers);
        if (result != FMOD_OK)
            return StartupError("FMOD failed to get DSP Buffer size ... ", result);
        result = system->setDSPBufferSize(unsigned(m_DSPBufferSize), numBuffers);
        if (result != FMOD_OK)
            return StartupError("FMOD failed to set DSP Buffer size ... ", result);
    }
    // Reads the present format so that only the rate is replaced below; sample format and
    // resampler go back as they were.
    int rate = 0, resampler = 0;
    FMOD_SOUND_FORMAT format = FMOD_SOUND_FORMAT_NONE;
    result = system->getSoftwareFormat(&rate, &format, nullptr, nullptr, &resampler, nullptr);
    if (result != FMOD_OK)
        return StartupError("FMOD failed to get driver capabilities ... ", result);
    // A setting of 0 uses the kit's rate. If the kit rejects the requested rate as an invalid
    // parameter, the second try uses its own rate, so an unsupported project setting does not stop
    // audio from starting.
    result = system->setSoftwareFormat(m_ActiveSampleRate != 0 ? m_ActiveSampleRate : rate, format, 0, 8, resampler);
    if (result == FMOD_ERR_INVALID_PARAM)
        result = system->setSoftwareFormat(rate, format, 0, 8, resampler);
    if (result != FMOD_OK)
        return StartupError("FMOD failed to get driver capabilities ... ", result);
    result = system->setSoftwareChannels(m_RealVoiceCount);
    if (result != FMOD_OK)
        return StartupError("FMOD failed to set software channel count ... ", result);
    // The platform's audio-session record: category, then 0, then 1 unless other audio is kept.
    Nuvra::PlayerSettings* settingsPtr = Nuvra::GetPlayerSettingsIfLoaded();
    const bool prepareRecording = settingsPtr != nullptr && settingsPtr->prepareIOSForRecording;
    const bool overrideMusic = settingsPtr != nullptr && settingsPtr->overrideIPodMusic;
    uint8_t session[8] = {};
    // Recording takes precedence for the category, but byte 5 depends on the music setting alone.
    // With both on, the record holds 4 and 0; with music only, 2 and 0; with neither, 1 and 1.
    const uint32_t category = prepareRecording ? 4 : overrideMusic ? 2 : 1;
    std::memcpy(session, &category, 4);
    session[5] = overrideMusic ? 0 : 1;
    result = system->init(m_VirtualVoiceCount, 0, session);
    if (result != FMOD_OK)
    {
        ReportEngineMessage("FMOD failed to initialize the output device, attempting to initialize the null output.",
                            0, "", __LINE__, kLogError, 0);
        // Second and last attempt: the silent output replaces the device and the same voice count
        // and session record are used again. Only if this fails too does startup give up.
        system->setOutput(FMOD_OUTPUTTYPE_NOSOUND);
        result = system->init(m_VirtualVoiceCount, 0, session);
        if (result != FMOD_OK)
            return StartupError("FMOD failed to initialize ... ", result);
    }
    return true;
}

// Creates the system if there is none, opens the output, installs the callbacks and builds the
// groups. Steps that fail go through StartupError and return false; with audio disabled it returns
// false without touching the kit.
bool AudioManager::InitFMOD()
{
    if (m_DisableAudio)
        return false;
    const std::string level = CommandLineFirstValue("fmoddebuglevel");
    // strtol gives 0 for text that does not begin with a number, so a malformed value sets level
    // 0.
    FMOD_Debug_SetLevel(unsigned(std::strtol(level.c_str(), nullptr, 10)));
    FMOD_RESULT result;
    // CloseFMOD closes the system but keeps the object, so a restart skips this block and the file
    // callbacks are installed only when the object is made.
    if (m_FMODSystem == nullptr)
    {
        result = FMOD_System_Create(&m_FMODSystem);
        if (result != FMOD_OK)
        {
            m_FMODSystem = nullptr;
            return StartupError("FMOD failed to initialize ... ", result);
        }
        m_FMODSystem->setFileSystem(KitFileOpen, KitFileClose, KitFileRead, KitFileSeek, nullptr, nullptr, -1);
    }
    FMOD::System* system = m_FMODSystem;
    if (!InitFMODOutput())
        return false;
    result = system->setStreamBufferSize(64000, FMOD_TIMEUNIT_RAWBYTES);
    if (result != FMOD_OK)
        return StartupError("FMOD failed to initialize ... ", result);
    result = system->setCallback(SystemCallback);
    if (result != FMOD_OK)
        return StartupError("FMOD failed to setup system callbacks ... ", result);
    // With this callback installed, the volume over distance for 3D channels comes from
    // AudioSource::RolloffCallback.
    result = system->set3DRolloffCallback(AudioSourceRolloffCallback);
    if (result != FMOD_OK)
        return StartupError("FMOD failed to setup channel callbacks ... ", result);
    result = system->getMasterChannelGroup(&m_ChannelGroup_FMODMaster);
    if (result != FMOD_OK)
        return StartupError("FMOD failed to setup channel groups ... ", result);
    // The global record is filled before the master unit is attached below, so the first processed
    // block already finds a sample rate and a starting tick.
    int rate = 0;
    system->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr);
    __atomic_store_n(&g_SystemInformation.sampleRate, rate, __ATOMIC_RELAXED);
    __atomic_store_n(&g_SystemInformation.dspBufferSize, m_DSPBufferSize, __ATOMIC_RELAXED);
    unsigned hi = 0, lo = 0;
    system->getDSPClock(&hi, &lo);
    // Joins the two 32-bit halves: hi = 1 and lo = 5 give 4294967301. From this start value the
    // master unit adds the frames of each block.
    __atomic_store_n(&g_SystemInformation.dspTick, uint64_t(hi) << 32 | lo, __ATOMIC_RELAXED);
    AudioEffectDefinition master{};
    master.structSize = sizeof(AudioEffectDefinition);
    master.paramStructSize = sizeof(AudioEffectParameterDefinition);
    std::strcpy(master.name, "MasterDSP");
    master.process = MasterDSPProcess;
    // The definition serves a single CreateInstance call and is dropped at once; the unit made
    // from it stays until CloseFMOD releases it.
    AudioPluginDefinition* masterDefinition = AudioPluginDefinition::Create(master, false);
    m_MasterDSP = masterDefinition->CreateInstance(system, nullptr, nullptr, nullptr);
    masterDefinition->Destroy();
    delete masterDefinition;
    // Attached at the head of the kit's master group, the unit sees the mix of all groups below it
    // and so runs once per block whatever is playing.
    if (m_MasterDSP != nullptr)
        MANAGER_CHECK(m_ChannelGroup_FMODMaster->addDSP(m_MasterDSP, 0));
    const char* names[4] = {"FX_IgnoreVol", "FX_UseVol", "NoFX_IgnoreVol", "NoFX_UseVol"};
    FMOD::ChannelGroup** groups[4] = {&m_ChannelGroup_FX_IgnoreVolume, &m_ChannelGroup_FX_UseVolume,
                                      &m_ChannelGroup_NoFX_IgnoreVolume, &m_ChannelGroup_NoFX_UseVolume};
    for (int i = 0; i < 4; ++i)
    {
        result = system->createChannelGroup(names[i], groups[i]);
        if (result != FMOD_OK)
            return StartupError("FMOD failed to setup channel groups ... ", result);
    }
    // Each volume-controlled group is a child of its volume-ignoring one. Setting the volume on a
    // child therefore leaves sounds placed directly in the parent alone, while listener filters on
    // the FX parent still process both FX groups. The NoFX branch joins the master separately and
    // bypasses those filters.
    const std::pair<FMOD::ChannelGroup*, FMOD::ChannelGroup*> tree[4] = {
        {m_ChannelGroup_FMODMaster, m_ChannelGroup_FX_IgnoreVolume},
        {m_ChannelGroup_FX_IgnoreVolume, m_ChannelGroup_FX_UseVolume},
        {m_ChannelGroup_FMODMaster, m_ChannelGroup_NoFX_IgnoreVolume},
        {m_ChannelGroup_NoFX_IgnoreVolume, m_ChannelGroup_NoFX_UseVolume}};
    for (const auto& link : tree)
    {
        result = link.first->addGroup(link.second);
        if (result != FMOD_OK)
            return StartupError("FMOD failed to setup channel groups ... ", result);
    }
    // The kit has no global reverb units to reroute; its master head has no output to walk.
    MANAGER_CHECK(system->update());
    // From here on the active values record the requested settings, not what the device accepted,
    // because OnAfterLoad compares them to find changed settings. If 6 was requested and the
    // driver allowed 2, storing 2 would make each later load restart the system.
    m_ActiveSpeakerMode = m_DefaultSpeakerMode;
    m_ActiveSampleRate = m_SampleRate;
    m_ActiveDSPBufferSize = m_DSPBufferSize;
    m_ActiveVirtualVoiceCount = m_VirtualVoiceCount;
    m_ActiveRealVoiceCount = m_RealVoiceCount;
    m_SoundManager = new SoundManager();
    // Script filters made before a restart must find arrays of the new block size and format
    // before the mixer thread calls them again.
    if (m_ScriptFilterBuffers != nullptr)
        m_ScriptFilterBuffers->Reinitialize();
    return true;
}

// Releases everything made from the system, users before what they use: sources and filters go
// before the channel groups, and clip sounds go after the sources that play them. The system is
// closed but not released, so m_FMODSystem stays set and ReloadFMOD can initialize it again.
// Without a system it does nothing.
void AudioManager::CloseFMOD()
{
    if (m_FMODSystem == nullptr)
        return;
    // The bypass states are read first because the cleanup further down drops the units that hold
    // them; ReloadFMOD puts them back on the new units.
    ForEachObjectOf<Nuvra::MonoBehaviour>([](Nuvra::MonoBehaviour& behaviour) {
        if (AudioCustomFilter* filter = ScriptFilterOf(behaviour))
            if (FMOD::DSP* dsp = filter->GetDSP())
                dsp->getBypass(&filter->m_SavedBypassState);
    });
    ForEachObjectOf<AudioSource>([](AudioSource& source) { source.ReleaseResources(); });
    ForEachObjectOf<AudioListener>([](AudioListener& listener) { listener.ReleaseFilterDSPs(); });
    ForEachObjectOf<AudioReverbZone>([](AudioReverbZone& zone) { zone.ReleaseReverb(); });
    ForEachObjectOf<AudioMixer>([](AudioMixer& mixer) { mixer.ReleaseRuntime(); });
    // Filters on objects with neither a source nor a listener still hold units of this system.
    ForEachObjectOf<AudioFilter>([](AudioFilter& filter) { filter.ReleaseDSP(); });
    ForEachObjectOf<Nuvra::MonoBehaviour>([](Nuvra::MonoBehaviour& behaviour) {
        if (AudioCustomFilter* filter = ScriptFilterOf(behaviour))
            filter->Cleanup();
    });
    if (m_ChannelGroup_FX_IgnoreVolume)
        m_ChannelGroup_FX_IgnoreVolume->release();
    if (m_ChannelGroup_NoFX_IgnoreVolume)
        m_ChannelGroup_NoFX_IgnoreVolume->release();
    if (m_ChannelGroup_FX_UseVolume)
        m_ChannelGroup_FX_UseVolume->release();
    if (m_ChannelGroup_NoFX_UseVolume)
        m_ChannelGroup_NoFX_UseVolume->release();
    m_ChannelGroup_FX_IgnoreVolume = m_ChannelGroup_NoFX_IgnoreVolume = nullptr;
    m_ChannelGroup_FX_UseVolume = m_ChannelGroup_NoFX_UseVolume = nullptr;
    if (m_MasterDSP != nullptr)
        m_MasterDSP->release();
    m_MasterDSP = nullptr;
    // This group came from getMasterChannelGroup and belongs to the kit, so the pointer is only
    // dropped, unlike the four groups created here.
    m_ChannelGroup_FMODMaster = nullptr;
    ForEachObjectOf<AudioClip>([](AudioClip& clip) { clip.m_Sound.Release(); });
    delete m_SoundManager;
    m_SoundManager = nullptr;
    m_FMODSystem->close();
}

// Rebuilds in order of dependency: clips get their sounds back before the sources that play them
// are loaded again, then script filters and reverb zones follow. The configuration notification
// comes last, so its handler meets the rebuilt state.
void AudioManager::ReloadFMOD()
{
    if (m_FMODSystem == nullptr)
        return;
    CloseFMOD();
    InitFMOD();
    DynamicArray<Nuvra::Object*> objects(kMemAudio);
    FindObjectsOfClass(AudioClip::kClassID, objects, false);
    for (Nuvra::Object* object : objects)
        static_cast<AudioClip*>(object)->RestoreFromDisk();
    objects.Clear();
    FindObjectsOfClass(AudioSource::kClassID, objects, false);
    for (Nuvra::Object* object : objects)
        static_cast<AudioSource*>(object)->OnAfterLoad(0);
    // Script filters get new units with the bypass state they had before the restart.
    ForEachObjectOf<Nuvra::MonoBehaviour>([](Nuvra::MonoBehaviour& behaviour) {
        if (AudioCustomFilter* filter = ScriptFilterOf(behaviour))
            if (FMOD::DSP* dsp = filter->GetOrCreateDSP())
                dsp->setBypass(filter->m_SavedBypassState);
    });
    // Iterates over a copy, so a zone that registers or leaves during CreateReverb cannot
    // invalidate the loop.
    std::vector<AudioReverbZone*> zones = m_ReverbZones;
    for (AudioReverbZone* zone : zones)
        zone->CreateReverb();
    // The device flag is not touched here: a restart caused by settings reports false, unless a
    // device change was already waiting to be reported.
    m_NotificationPending = true;
    RunConfigurationChangedNotification();
}

// Starts the system on the first load, restarts it when a setting that is fixed at init has
// changed, and then applies volume and 3D factors, which can change while it runs. With audio
// disabled it stops before all of that.
void AudioManager::OnAfterLoad(int mode)
{
    GlobalGameManager::OnAfterLoad(mode);
    if (m_DisableAudio)
        return;
    if (m_FMODSystem == nullptr)
    {
        InitFMOD();
        m_ListenerPause = false;
        if (m_FMODSystem == nullptr)
            return;
    }
    // After a successful start the active values equal the settings, so a fresh start does not run
    // straight into a restart.
    if (m_ActiveSpeakerMode != m_DefaultSpeakerMode || m_ActiveSampleRate != m_SampleRate ||
        m_ActiveDSPBufferSize != m_DSPBufferSize || m_ActiveVirtualVoiceCount != m_VirtualVoiceCount ||
        m_ActiveRealVoiceCount != m_RealVoiceCount)
    {
        ReloadFMOD();
        if (m_FMODSystem == nullptr)
            return;
    }
    // Only the two UseVol groups take the master volume; sounds in the IgnoreVol groups keep their
    // level.
    m_AppliedVolume = m_Volume;
    if (m_ChannelGroup_FX_UseVolume != nullptr)
        MANAGER_CHECK(m_ChannelGroup_FX_UseVolume->setVolume(m_AppliedVolume));
    if (m_ChannelGroup_NoFX_UseVolume != nullptr)
        MANAGER_CHECK(m_ChannelGroup_NoFX_UseVolume->setVolume(m_AppliedVolume));
    // The middle argument is the kit's distance factor; 1 means that one engine unit counts as one
    // metre for Doppler.
    MANAGER_CHECK(m_FMODSystem->set3DSettings(m_DopplerFactor, 1.0f, m_RolloffScale));
}

// The system is released only after CloseFMOD has let go of what was made from it, and the plugin
// definitions are cleared once the units are gone.
void AudioManager::CleanupBeforeDestroy()
{
    m_Listeners.clear();
    m_Sources.clear();
    m_Mixers.clear();
    m_ScheduledSources.clear();
    if (m_FMODSystem != nullptr)
    {
        CloseFMOD();
        m_FMODSystem->release();
        m_FMODSystem = nullptr;
    }
    ClearAudioPluginDefinitions();
    GlobalGameManager::CleanupBeforeDestroy();
}

// Adding a listener again keeps its place. With A then B in the list, adding A once more leaves B
// active; A must be removed first to become the last entry.
void AudioManager::AddAudioListener(AudioListener* listener)
{
    if (!Contains(m_Listeners, listener))
        m_Listeners.push_back(listener);
}

void AudioManager::AddAudioReverbZone(AudioReverbZone* zone)
{
    if (!Contains(m_ReverbZones, zone))
        m_ReverbZones.push_back(zone);
}

void AudioManager::RemoveAudioReverbZone(AudioReverbZone* zone)
{
    EraseFrom(m_ReverbZones, zone);
}

// Unlike listeners and zones, a mixer that is added again moves to the end, which also makes it
// the last one updated.
void AudioManager::AddAudioMixer(AudioMixer* mixer)
{
    EraseFrom(m_Mixers, mixer);
    m_Mixers.push_back(mixer);
}

void AudioManager::RemoveAudioMixer(AudioMixer* mixer)
{
    EraseFrom(m_Mixers, mixer);
}

bool AudioManager::IsInMixerList(const AudioMixer* mixer) const
{
    return Contains(m_Mixers, mixer);
}

// Unloads the mixers whose output group belongs to the given mixer, so that none keeps feeding
// into it. Mixers without an output group, and the given mixer itself, are left alone.
void AudioManager::UnloadDependentMixers(AudioMixer* mixer)
{
    const int32_t owner = mixer->GetInstanceID();
    // Unloading can reach further mixers; walk a copy and skip any that left the list meanwhile.
    std::vector<AudioMixer*> mixers = m_Mixers;
    for (AudioMixer* listed : mixers)
    {
        if (listed == mixer || !Contains(m_Mixers, listed))
            continue;
        if (AudioMixerGroup* output = PPtr<AudioMixerGroup>(listed->m_OutputGroup).Get())
            if (output->m_AudioMixer == owner)
                listed->Unload();
    }
}

// Applies the routing again to playing sources first and mixers second. Both loops use copies and
// test membership again, because a call may take other entries off the lists.
void AudioManager::MixerSettingsChanged()
{
    std::vector<AudioSource*> sources = m_Sources;
    for (AudioSource* source : sources)
        if (Contains(m_Sources, source))
            source->ApplyOutputRouting();
    std::vector<AudioMixer*> mixers = m_Mixers;
    for (AudioMixer* mixer : mixers)
        if (Contains(m_Mixers, mixer))
            mixer->ApplyOutputRouting();
}

void AudioManager::RemoveAudioListener(AudioListener* listener)
{
    EraseFrom(m_Listeners, listener);
}

AudioListener* AudioManager::GetActiveAudioListener() const
{
    return m_Listeners.empty() ? nullptr : m_Listeners.back();
}

// Queues the source for the next update and takes it off the playing list, so it is on one list at
// a time; scheduling twice keeps one entry with the latest time. The sign of the time matters:
// positive is a point on the DSP clock in seconds, negative is a delay from now, and 0 sets no
// delay.
void AudioManager::ScheduleSource(AudioSource* source, double time)
{
    source->m_PlayTime = time;
    EraseFrom(m_Sources, source);
    EraseFrom(m_ScheduledSources, source);
    m_ScheduledSources.push_back(source);
}

void AudioManager::RemoveAudioSource(AudioSource* source)
{
    EraseFrom(m_ScheduledSources, source);
    EraseFrom(m_Sources, source);
}

// Takes back a start that is still waiting; a source already on the playing list stays there.
void AudioManager::UnscheduleSource(AudioSource* source)
{
    EraseFrom(m_ScheduledSources, source);
}

bool AudioManager::IsScheduled(const AudioSource* source) const
{
    return Contains(m_ScheduledSources, source);
}

bool AudioManager::IsInSourceList(const AudioSource* source) const
{
    return Contains(m_Sources, source);
}

void AudioManager::SetListenerAttributes(const float position[3], const float velocity[3], const float up[3],
                                         const float forward[3])
{
    if (m_FMODSystem == nullptr)
        return;
    const FMOD_VECTOR pos{position[0], position[1], position[2]};
    const FMOD_VECTOR vel{velocity[0], velocity[1], velocity[2]};
    const FMOD_VECTOR fwd{forward[0], forward[1], forward[2]};
    const FMOD_VECTOR upv{up[0], up[1], up[2]};
    // The kit expects forward before up, the reverse of this method's parameter order. Both are
    // plain vectors, so a swap would compile and quietly turn the listener.
    MANAGER_CHECK(m_FMODSystem->set3DListenerAttributes(0, &pos, &vel, &fwd, &upv));
}

// Returns frames since the kit's clock began, or 0 without a system. The kit delivers the value as
// two 32-bit halves.
uint64_t AudioManager::GetDSPClock() const
{
    if (m_FMODSystem == nullptr)
        return 0;
    unsigned hi = 0, lo = 0;
    m_FMODSystem->getDSPClock(&hi, &lo);
    return uint64_t(hi) << 32 | lo;
}

// The global pause stops every source; the listener pause spares those that ask to ignore it.
bool AudioManager::IsPausedFor(bool ignoresListenerPause) const
{
    return m_GlobalPause || (m_ListenerPause && !ignoresListenerPause);
}

void AudioManager::SetListenerPause(bool pause)
{
    if (pause == m_ListenerPause)
        return;
    m_ListenerPause = pause;
    UpdatePauseState();
}

void AudioManager::SetPause(bool pause)
{
    if (pause == m_GlobalPause)
        return;
    m_GlobalPause = pause;
    UpdatePauseState();
}

// Keeps the total of paused ticks so that absolute start times can be moved by it, then passes the
// new state to the playing sources. Overlapping pauses count once: listener pause at 1000, global
// pause at 2000, listener resumed at 3000 and global at 4000 add 3000 ticks, because the start
// stays at 1000 until both are off.
void AudioManager::UpdatePauseState()
{
    if (m_FMODSystem == nullptr)
        return;
    const uint64_t clock = GetDSPClock();
    const bool paused = m_ListenerPause || m_GlobalPause;
    if (paused && m_PauseStartTicks == 0)
        m_PauseStartTicks = clock;
    else if (!paused && m_PauseStartTicks != 0)
    {
        m_AccumulatedPauseTicks += clock - m_PauseStartTicks;
        m_PauseStartTicks = 0;
    }
    std::vector<AudioSource*> sources = m_Sources;
    for (AudioSource* source : sources)
        source->UpdatePauseState();
}

// Searches the object and its parents up to the root for a component of class 54. Finding one
// gives 1, meaning updates on the fixed step; otherwise, and for a null object, the result is 2,
// meaning once per frame.
int AudioManager::GetAutomaticUpdateMode(Nuvra::GameObject* gameObject)
{
    if (gameObject == nullptr)
        return 2;
    for (Nuvra::Transform* t = &gameObject->GetTransform(); t != nullptr; t = t->GetParent())
        if (t->GetGameObjectPtr() != nullptr && t->GetGameObjectPtr()->QueryComponentByClassID(54) != nullptr)
            return 1;
    return 2;
}

// Uses the system without a null check, so it must be called only after one, as Update does. The
// clock is read once for the whole batch, so sources given the same relative delay start on the
// same frame.
void AudioManager::StartScheduledSources()
{
    const uint64_t clock = GetDSPClock();
    std::vector<AudioSource*> scheduled;
    // The swap empties the waiting list first, so a source scheduled during this loop waits for
    // the next update instead of changing the list being walked.
    scheduled.swap(m_ScheduledSources);
    for (AudioSource* source : scheduled)
    {
        const double t = source->m_PlayTime;
        if (t != 0.0)
        {
            int rate = 0;
            m_FMODSystem->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr);
            // At a rate of 48000 with 4800 ticks paused so far, t = 2.5 gives 120000 + 4800 =
            // 124800. A value of t = -0.5 gives 24000 ticks after the current clock, where the
            // pause total plays no part.
            const uint64_t tick = t > 0.0 ? uint64_t(t * double(rate)) + m_AccumulatedPauseTicks
                                          : uint64_t(-t * double(rate)) + clock;
            if (SoundChannelInstance* channel = source->m_Channel.Get())
            {
                // The kit takes the 64-bit start tick as a high and a low 32-bit half.
                channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_START, unsigned(tick >> 32), unsigned(tick));
                source->m_HasScheduledStartDelay = true;
            }
        }
        // Erasing first keeps the source from being listed twice, which would update it twice per
        // frame.
        EraseFrom(m_Sources, source);
        m_Sources.push_back(source);
        source->UpdateChannels3D();
        source->UpdatePauseState();
    }
}

// Runs once per frame on the main thread. Listeners go before sources, because sources measure
// their distance to the listener's last position, and the kit's update comes after all of them so
// that it works with this frame's values. Without a system the whole step is skipped,
// notifications included.
void AudioManager::Update()
{
    if (m_FMODSystem == nullptr)
        return;
    const Nuvra::TimeManager* timeManager = Nuvra::GetTimeManagerPtr();
    const float deltaTime = timeManager != nullptr ? timeManager->GetDeltaTime() : 0.0f;
    // Each list here is walked as a copy with a membership test before the call, since one update
    // can remove or destroy other entries.
    std::vector<AudioMixer*> mixers = m_Mixers;
    for (AudioMixer* mixer : mixers)
        if (Contains(m_Mixers, mixer))
            mixer->Update(deltaTime);
    StartScheduledSources();
    std::vector<AudioListener*> listeners = m_Listeners;
    for (AudioListener* listener : listeners)
        if (Contains(m_Listeners, listener))
            listener->Update();
    std::vector<AudioSource*> sources = m_Sources;
    for (AudioSource* source : sources)
        if (Contains(m_Sources, source))
            source->Update();
    std::vector<AudioReverbZone*> zones = m_ReverbZones;
    for (AudioReverbZone* zone : zones)
        if (Contains(m_ReverbZones, zone))
            zone->Update();
    int rate = 0;
    m_FMODSystem->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr);
    // The mixer thread reads these as the effects run (each field on its own, relaxed).
    __atomic_store_n(&g_SystemInformation.sampleRate, rate, __ATOMIC_RELAXED);
    const uint32_t flags = __atomic_load_n(&g_SystemInformation.flags, __ATOMIC_RELAXED);
    // Sets bit 1, makes bit 2 follow the global pause and keeps the other bits. Flags of 10 become
    // 9 when running and 11 when paused.
    __atomic_store_n(&g_SystemInformation.flags, (flags & ~2u) | 1u | (m_GlobalPause ? 2u : 0u), __ATOMIC_RELAXED);
    MANAGER_CHECK(m_FMODSystem->update());
    // SystemCallback only asks for the restart; doing it here means the kit is not closed from
    // inside its own callback.
    if (m_ResetRequested)
    {
        m_ResetRequested = false;
        ReloadFMOD();
    }
    RunConfigurationChangedNotification();
}

// Listeners and sources get both kinds of update, and their own mode decides which one acts.
// Reverb zones and mixers have no part in the fixed step.
void AudioManager::FixedUpdate()
{
    if (m_FMODSystem == nullptr)
        return;
    std::vector<AudioListener*> listeners = m_Listeners;
    for (AudioListener* listener : listeners)
        if (Contains(m_Listeners, listener))
            listener->FixedUpdate();
    std::vector<AudioSource*> sources = m_Sources;
    for (AudioSource* source : sources)
        if (Contains(m_Sources, source))
            source->FixedUpdate();
}

void AudioManager::SetNotificationPending(bool deviceWasChanged)
{
    m_NotificationPending = true;
    // The flag only gathers: a later call with false does not erase a device change that has not
    // been reported yet.
    m_DeviceWasChanged = m_DeviceWasChanged || deviceWasChanged;
}

// Reports a pending change to the registered invoker, several requests being merged into one call.
// The handler may itself cause a restart, and ReloadFMOD calls this method again, so it has to
// cope with being entered recursively.
void AudioManager::RunConfigurationChangedNotification()
{
    if (!m_NotificationPending)
        return;
    // The flags are taken and cleared before the call, so a change made by the handler counts as a
    // new notification instead of being wiped afterwards.
    const bool deviceWasChanged = m_DeviceWasChanged;
    m_NotificationPending = false;
    m_DeviceWasChanged = false;
    // Starting from depth 0, the outer call and one nested call reach the invoker; a third level
    // logs the error instead. Every path lowers the depth again at the end.
    if (m_NotificationDepth++ < 2)
    {
        if (g_ConfigurationChangedInvoker != nullptr)
            g_ConfigurationChangedInvoker(deviceWasChanged);
    }
    else
        ReportEngineMessage("It appears that OnAudioConfigurationChanged is being called recursively and therefore "
                            "the calls have been aborted after two recursions. Use the deviceWasChanged argument to "
                            "only call AudioSettings.SetConfiguration in response to device changes.",
                            0, "", __LINE__, kLogError, 0);
    --m_NotificationDepth;
}

// Handles only a change in the device list: it moves the output to driver 0 and leaves flags for
// the main loop. When no driver is left it returns without a notification.
FMOD_RESULT AudioManager::SystemCallback(FMOD_SYSTEM* fmodSystem, FMOD_SYSTEM_CALLBACKTYPE type, void*, void*)
{
    if (type != FMOD_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED)
        return FMOD_OK;
    FMOD::System* system = reinterpret_cast<FMOD::System*>(fmodSystem);
    int numDrivers = 0;
    FMOD_RESULT result = system->getNumDrivers(&numDrivers);
    if (result != FMOD_OK || numDrivers == 0)
        return result;
    result = system->setDriver(0);
    AudioManager* manager = GetAudioManagerPtr();
    if (manager != nullptr)
    {
        // Only flags are set here; the invoker itself runs later from Update, after the kit's
        // update has returned.
        manager->m_NotificationPending = true;
        manager->m_DeviceWasChanged = true;
    }
    if (result != FMOD_OK)
    {
        ReportEngineMessage(Format("Default audio device was changed, but the audio system failed to initialize it "
                                   "(%s). Attempting to reset sound system.",
                                   AudioKitErrorText(result))
                                .c_str(),
                            0, "", __LINE__, 512, 0);
        if (manager != nullptr)
            manager->m_ResetRequested = true;
    }
    return result;
}

// Creates a sound whose data comes through the caller's file functions. On failure it returns null
// and keeps the error text and code without logging them, so reporting is up to the caller.
FMOD::Sound* AudioManager::CreateStreamSound(const char* name, int soundType, int format, int frequency, int channels,
                                             bool stream, bool compressed, FMOD_FILE_OPENCALLBACK open,
                                             FMOD_FILE_CLOSECALLBACK close, FMOD_FILE_READCALLBACK read,
                                             FMOD_FILE_SEEKCALLBACK seek)
{
    if (m_FMODSystem == nullptr)
        return nullptr;
    FMOD_CREATESOUNDEXINFO exinfo;
    // FMOD reads zeroed fields as not given and uses cbsize to recognise the structure, so both
    // must be in place before the other fields are set.
    std::memset(&exinfo, 0, sizeof exinfo);
    exinfo.cbsize = sizeof exinfo;
    exinfo.numchannels = channels;
    exinfo.defaultfrequency = frequency;
    exinfo.format = FMOD_SOUND_FORMAT(format);
    exinfo.decodebuffersize = 16384;
    exinfo.suggestedsoundtype = FMOD_SOUND_TYPE(soundType);
    // The kit stores this as a bare pointer, so the name must stay alive for as long as anything
    // reads the user data back.
    exinfo.userdata = const_cast<char*>(name);
    exinfo.useropen = open;
    exinfo.userclose = close;
    exinfo.userread = read;
    exinfo.userseek = seek;
    FMOD_MODE mode = FMOD_SOFTWARE | FMOD_3D | FMOD_LOOP_NORMAL;
    // Streaming wins when both stream and compressed are set. Raw data has no header, so
    // FMOD_OPENRAW makes the kit rely on the channels, rate and format given above.
    mode |= soundType == FMOD_SOUND_TYPE_MPEG ? FMOD_MPEGSEARCH : FMOD_IGNORETAGS;
    mode |= stream ? FMOD_CREATESTREAM : compressed ? FMOD_CREATECOMPRESSEDSAMPLE : FMOD_CREATESAMPLE;
    if (soundType == FMOD_SOUND_TYPE_RAW)
        mode |= FMOD_OPENRAW;
    FMOD::Sound* sound = nullptr;
    const FMOD_RESULT result = m_FMODSystem->createSound(name, mode, &exinfo, &sound);
    if (result != FMOD_OK)
    {
        m_LastErrorString = AudioKitErrorText(result);
        m_LastErrorResult = result;
        return nullptr;
    }
    // Creation used the looping mode; switching it off here makes the returned sound play once
    // until a caller sets another mode.
    sound->setMode(FMOD_LOOP_OFF);
    return sound;
}

// ---- Record drivers ----
std::vector<std::string> AudioManager::GetRecordDevices()
{
    // Lists the devices afresh and refills the map from name to driver index that
    // GetRecordDriverIndex uses. The map is cleared even when there is no system or no device.
    std::vector<std::string> names;
    m_RecordDevices.clear();
    if (m_FMODSystem == nullptr)
        return names;
    int count = 0;
    if (m_FMODSystem->getRecordNumDrivers(&count) != FMOD_OK || count <= 0)
        return names;
    for (int i = 0; i < count; ++i)
    {
        // The buffer starts zeroed and the kit may write at most 255 of its 256 bytes, so the text
        // always ends in a zero.
        char buffer[256] = {};
        m_FMODSystem->getRecordDriverInfo(i, buffer, 255, nullptr);
        std::string name = buffer;
        // Names must be unique to serve as map keys. Three devices called "Mic" become "Mic", "Mic
        // 1" and "Mic 2", because the number rises until the name is unused.
        for (int n = 1; m_RecordDevices.count(name) != 0; ++n)
            name = Format("%s %i", buffer, n);
        m_RecordDevices[name] = i;
        names.push_back(name);
    }
    return names;
}

// An unknown name gives driver 0. The devices are listed only when the map is empty, so the
// indices date from the last GetRecordDevices call.
int AudioManager::GetRecordDriverIndex(const std::string& name)
{
    if (m_RecordDevices.empty())
        GetRecordDevices();
    auto found = m_RecordDevices.find(name);
    return found != m_RecordDevices.end() ? found->second : 0;
}

// Starts recording into a new clip and returns the clip's instance ID, or 0 on failure. The clip
// is produced before the kit is asked for anything, so the later failures must destroy it.
int32_t AudioManager::StartRecord(int driver, bool loop, int seconds, int frequency)
{
    if (m_FMODSystem == nullptr)
        return 0;
    if (seconds < 1)
    {
        ReportEngineMessage("Length of the recording must be greater than zero (0)", 0, "", __LINE__, kLogError, 0);
        return 0;
    }
    if (frequency < 1)
    {
        ReportEngineMessage("Frequency must be greater than zero (0)", 0, "", __LINE__, kLogError, 0);
        return 0;
    }
    AudioClip* clip =
        static_cast<AudioClip*>(Nuvra::Object::Produce(AudioClip::kClassID, 0, kMemAudio, kCreateObjectDefault));
    if (clip == nullptr)
        return 0;
    // Logs the kit's error, destroys the unfinished clip and yields 0, so each failing step below
    // can simply return its result.
    auto fail = [&](const char* message, FMOD_RESULT result) {
        ReportEngineMessage(Format("%s. result=%d (%s)", message, int(result), AudioKitErrorText(result)).c_str(), 0, "",
                            __LINE__, kLogError, 0);
        DestroySingleObject(clip);
        return int32_t(0);
    };
    unsigned caps = 0;
    FMOD_RESULT result = m_FMODSystem->getRecordDriverCaps(driver, &caps, nullptr, nullptr);
    if (result != FMOD_OK)
        return fail("Failed to get record driver caps", result);
    // The order of the tests sets the preference: 16 bit first, then 8, 24, 32 and float, with 16
    // bit also used when no bit matches. Caps of 0x18 give PCM16 and caps of 0x60 give PCM24.
    FMOD_SOUND_FORMAT format = FMOD_SOUND_FORMAT_PCM16;
    int bytes = 2;
    if ((caps & 0x10) != 0)
        format = FMOD_SOUND_FORMAT_PCM16, bytes = 2;
    else if ((caps & 0x8) != 0)
        format = FMOD_SOUND_FORMAT_PCM8, bytes = 1;
    else if ((caps & 0x20) != 0)
        format = FMOD_SOUND_FORMAT_PCM24, bytes = 3;
    else if ((caps & 0x40) != 0)
        format = FMOD_SOUND_FORMAT_PCM32, bytes = 4;
    else if ((caps & 0x80) != 0)
        format = FMOD_SOUND_FORMAT_PCMFLOAT, bytes = 4;
    FMOD_CREATESOUNDEXINFO exinfo;
    std::memset(&exinfo, 0, sizeof exinfo);
    exinfo.cbsize = sizeof exinfo;
    exinfo.numchannels = 1;
    exinfo.defaultfrequency = frequency;
    exinfo.format = format;
    // The length is in bytes for one channel: 10 seconds at 44100 with 2 bytes per sample make
    // 882000.
    exinfo.length = unsigned(uint64_t(seconds) * uint64_t(frequency) * uint64_t(bytes));
    FMOD::Sound* sound = nullptr;
    // FMOD_OPENUSER with no name creates an empty sound of that length for the recorder to fill.
    result = m_FMODSystem->createSound(nullptr, FMOD_OPENUSER | FMOD_SOFTWARE | FMOD_3D, &exinfo, &sound);
    if (result != FMOD_OK)
        return fail("Failed to create sound clip for recording", result);
    result = m_FMODSystem->recordStart(driver, sound, loop);
    if (result != FMOD_OK)
    {
        // The clip does not hold the sound yet, so destroying the clip in the fail helper would
        // not free it; it has to be released here first.
        sound->release();
        return fail("Starting Microphone failed", result);
    }
    clip->Reset();
    clip->SetFromFMODSound(sound);
    clip->SetName("Microphone");
    return clip->GetInstanceID();
}

// Returns true in every case, even without a system, so the result says nothing about whether a
// recording was running.
bool AudioManager::EndRecord(int driver)
{
    if (m_FMODSystem != nullptr)
        m_FMODSystem->recordStop(driver);
    return true;
}

bool AudioManager::IsRecording(int driver)
{
    // Stays false without a system.
    bool recording = false;
    if (m_FMODSystem != nullptr)
        m_FMODSystem->isRecording(driver, &recording);
    return recording;
}

// Finds the plugin named in the settings among the definitions, which are refreshed on each call.
// An empty setting or no match gives null, so callers must be ready for having no spatializer.
AudioPluginDefinition* AudioManager::FindSpatializerPlugin()
{
    if (m_SpatializerPlugin.empty())
        return nullptr;
    int count = 0;
    AudioPluginDefinition** definitions = RefreshAudioPluginDefinitions(&count);
    for (int i = 0; i < count; ++i)
    {
        const AudioEffectDefinition& definition = definitions[i]->GetDefinition();
        // A plugin must carry flag 2 as well as the right name. The name field holds up to 32
        // characters and may lack a terminator when full, which is why its length is bounded.
        if ((definition.flags & 2) != 0 && m_SpatializerPlugin == std::string(definition.name, strnlen(definition.name, 32)))
            return definitions[i];
    }
    return nullptr;
}
