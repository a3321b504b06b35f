// Arbitrary bytes as the audio kit sees them and as scene records: the first byte picks the use.
// 0: a sound-bank container, every sub-sound opened and its samples read to the end; 1 to 8: a
// downloaded sound with the type hint of that index (none, MPEG, Ogg Vorbis, WAV and the four
// tracker types), opened as a sample, a compressed sample and a stream from memory and, through
// the clip's download file functions, from a download holding the bytes (complete, and half
// received as a stream), read to the end; 9: a
// serialized file whose AudioClip and AudioSource records are read, checked and (clips) loaded.
// Any crash, sanitizer report or leak is a finding; refused input is the expected outcome.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/modules/audio/AudioClip.h"
#include "engine/modules/audio/AudioModule.h"
#include "engine/modules/audio/AudioSource.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "engine/serialize/assets/WWW.h"
#include "platform/kits/audio/AudioKit.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
FMOD::System* g_System = nullptr;

bool InitializeAudioFuzz()
{
    InitializeFuzzEngine();
    RegisterAudioClassCallbacks();
    InitializeClassRegistry();
    FMOD_System_Create(&g_System);
    g_System->setOutput(FMOD_OUTPUTTYPE_NOSOUND);
    g_System->init(32, 0, nullptr);
    return true;
}

// Reads a sound's samples to the end through the sample lock (samples only).
float ReadToEnd(FMOD::Sound* sound)
{
    unsigned frames = 0, bytes = 0;
    sound->getLength(&frames, FMOD_TIMEUNIT_PCM);
    sound->getLength(&bytes, FMOD_TIMEUNIT_PCMBYTES);
    void *a = nullptr, *b = nullptr;
    unsigned la = 0, lb = 0;
    float sum = 0.0f;
    if (bytes > 0 && sound->lock(0, bytes, &a, &b, &la, &lb) == FMOD_OK)
    {
        for (unsigned i = 0; i < la; ++i)
            sum += float(static_cast<const uint8_t*>(a)[i]);
        sound->unlock(a, b, la, lb);
    }
    FMOD::Channel* channel = nullptr;
    if (g_System->playSound(FMOD_CHANNEL_FREE, sound, true, &channel) == FMOD_OK)
        channel->stop();
    return sum;
}

void OpenFromMemory(const uint8_t* data, size_t size, FMOD_MODE mode, FMOD_SOUND_TYPE hint)
{
    if (size == 0)
        return;
    FMOD_CREATESOUNDEXINFO exinfo;
    std::memset(&exinfo, 0, sizeof exinfo);
    exinfo.cbsize = sizeof exinfo;
    exinfo.length = unsigned(size);
    exinfo.suggestedsoundtype = hint;
    FMOD::Sound* sound = nullptr;
    if (g_System->createSound(reinterpret_cast<const char*>(data), mode | FMOD_OPENMEMORY, &exinfo, &sound) != FMOD_OK)
        return;
    int subSounds = 0;
    sound->getNumSubSounds(&subSounds);
    for (int i = 0; i < subSounds; ++i)
    {
        FMOD::Sound* sub = nullptr;
        if (sound->getSubSound(i, &sub) == FMOD_OK && sub != nullptr)
            ReadToEnd(sub);
    }
    ReadToEnd(sound);
    sound->release();
}

// A download holding the input's bytes, as far as the transport got.
class FuzzDownload : public WWW
{
public:
    FuzzDownload(const uint8_t* data, size_t size, bool complete) : WWW("http://127.0.0.1/fuzz")
    {
        FeedDownloadedBytes(data, size, complete);
    }
    float GetProgress() const override { return IsFinished() ? 1.0f : 0.5f; }
};

void OpenFromDownload(const uint8_t* data, size_t size, FMOD_MODE mode, FMOD_SOUND_TYPE hint, bool complete)
{
    WWW* download = new FuzzDownload(data, size, complete);
    FMOD_CREATESOUNDEXINFO exinfo;
    std::memset(&exinfo, 0, sizeof exinfo);
    exinfo.cbsize = sizeof exinfo;
    exinfo.suggestedsoundtype = hint;
    exinfo.decodebuffersize = 16384;
    exinfo.userdata = download;
    exinfo.useropen = AudioClip::DownloadOpen;
    exinfo.userclose = AudioClip::DownloadClose;
    exinfo.userread = AudioClip::DownloadRead;
    exinfo.userseek = AudioClip::DownloadSeek;
    FMOD::Sound* sound = nullptr;
    if (g_System->createSound(reinterpret_cast<const char*>(download), mode, &exinfo, &sound) == FMOD_OK)
    {
        ReadToEnd(sound);
        sound->release();
    }
    download->Release();
}

void ReadRecords(const uint8_t* data, size_t size)
{
    SerializedFile* file = new SerializedFile();
    if (file->OpenForReading(new MemoryCacheReader(data, size), "fuzz", ResourceImageGroup(), 0, 0, -1) ==
        kSerializedFileOpened)
    {
        for (const auto& [pathID, entry] : file->GetObjects())
        {
            if (entry.classID != AudioClip::kClassID && entry.classID != AudioSource::kClassID)
                continue;
            Nuvra::Object* object = Nuvra::Object::Produce(entry.classID, 0, kMemAudio, kCreateObjectDefault);
            if (object == nullptr)
                continue;
            object->Reset();
            file->ReadObject(pathID, 1, false, *object);
            object->CheckConsistency();
            if (entry.classID == AudioClip::kClassID)
            {
                // No audio manager runs here: the clip's queries take the stored values.
                AudioClip* clip = static_cast<AudioClip*>(object);
                clip->GetSampleCount();
                EffectiveLoadType(clip->m_LoadType, clip->m_Channels, clip->m_Length, clip->m_CompressionFormat);
            }
            else
            {
                AudioSource* source = static_cast<AudioSource*>(object);
                for (float d : {0.0f, 1.0f, 250.0f, 1e9f})
                {
                    source->GetRolloffAttenuation(d);
                    source->GetSpatialBlend(d);
                    source->GetSpread(d);
                    source->GetReverbZoneMix(d);
                }
            }
            DestroySingleObject(object);
        }
    }
    file->Release();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeAudioFuzz();
    (void)initialized;
    if (size < 1)
        return 0;
    const uint8_t use = data[0] % 10;
    ++data;
    --size;
    static const FMOD_SOUND_TYPE kHints[] = {FMOD_SOUND_TYPE_UNKNOWN, FMOD_SOUND_TYPE_MPEG, FMOD_SOUND_TYPE_OGGVORBIS,
                                             FMOD_SOUND_TYPE_WAV,     FMOD_SOUND_TYPE_IT,   FMOD_SOUND_TYPE_MOD,
                                             FMOD_SOUND_TYPE_S3M,     FMOD_SOUND_TYPE_XM};
    if (use == 0)
        OpenFromMemory(data, size, 0x52 | FMOD_CREATESAMPLE, FMOD_SOUND_TYPE_FSB);
    else if (use <= 8)
    {
        for (FMOD_MODE mode : {FMOD_CREATESAMPLE, FMOD_CREATECOMPRESSEDSAMPLE, FMOD_CREATESTREAM})
            OpenFromMemory(data, size, 0x52 | mode, kHints[use - 1]);
        OpenFromDownload(data, size, 0x52 | FMOD_CREATESAMPLE, kHints[use - 1], true);
        OpenFromDownload(data, size / 2, 0x52 | FMOD_CREATESTREAM, kHints[use - 1], false);
    }
    else
        ReadRecords(data, size);
    return 0;
}
