// The audio classes of the scripting API over the engine: GetData's frame count from the array,
// SetData's offset and data checks, Create's argument checks and callbacks (a script reader
// feeding a stream, a set-position callback), Play's deprecated delay one second after the DSP
// clock, pitch values refused from scripts, Pause/UnPause, mute, the microphone's calls and the
// configuration-changed event.
#include "tests/engine/modules/audio/AudioTestSupport.h"

#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/audio/AudioClip.h"
#include "engine/scripting/api/audio/AudioSettings.h"
#include "engine/scripting/api/audio/AudioSource.h"
#include "engine/scripting/api/audio/Microphone.h"
#include "engine/scripting/api/audio/WebCamDevice.h"
#include "host/Video/CameraCapture.h"
#include "engine/gfx/textures/WebCamDevices.h"
#include "platform/kits/audio/AudioKitHost.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Exception.h"
#include "tests/engine/scripting/LogCapture.h"

#include <cmath>
#include <string>

namespace
{
using ApiClip = NuvraEngine::AudioClip;
using ApiSource = NuvraEngine::AudioSource;
using FloatArray = System::ArrayOf<float>;

// The runtime's strings are managed objects, so literals pass through here before they reach a
// scripting call.
System::String* Text(const char* text)
{
    return System::String::NewUtf8(text);
}

// The signal of the test microphones. The phase step is scaled by 48000 over the rate, so for one
// channel the pitch stays the same at any recording rate: 0.1 radians a sample at 48000 Hz, 0.3 at
// 16000 Hz. It starts from the position in first, so consecutive blocks of a mono recording join
// without a jump.
void Sine(uint64_t first, uint32_t frames, int rate, int channels, float* out, void*)
{
    for (uint32_t i = 0; i < frames * uint32_t(channels); ++i)
        out[i] = 0.5f * float(std::sin(double(first + i) * 0.1 * 48000.0 / double(rate)));
}

class ScriptApiTest : public AudioTest
{
protected:
    // Scripting comes before audio: the manager is made current, then its tables are filled, so
    // wrappers and script classes can be found once StartAudio has run.
    void SetUp() override
    {
        AudioTest::SetUp();
        SetScriptingManager(&m_Scripting);
        m_Scripting.FillCommonTable();
        m_Scripting.RebuildClassTables();
        AudioKitHost::RecordDriver driver;
        driver.name = "Mic";
        driver.generate = &Sine;
        // The same driver is installed twice on purpose. Two devices called "Mic" force the device
        // list to tell them apart, which MicrophoneCalls relies on.
        AudioKitHost::SetRecordDrivers({driver, driver});
        StartAudio();
    }
    // Runs in the reverse order of SetUp, so the scripting manager is still current while the base
    // fixture takes its objects and the audio down. The pointer must be cleared here because the
    // manager is a member of the fixture and dies with it.
    void TearDown() override
    {
        AudioTest::TearDown();
        SetScriptingManager(nullptr);
    }
    // The cast is unchecked: the caller has to name the scripting type that matches the native
    // object, such as ApiClip for an AudioClip.
    template <class T>
    T* Wrap(Nuvra::Object* object)
    {
        return reinterpret_cast<T*>(Scripting::WrapperForObject(object));
    }
    // Creates a clip at 48000 Hz through the public scripting call and enters the native object
    // behind it in the fixture's object list. Tests that expect Create to raise call it directly
    // instead, as there is no object to enter then.
    ApiClip* ScriptClip(int32_t length, int32_t channels, bool stream = false,
                        ApiClip::PCMReaderCallback* reader = nullptr, ApiClip::PCMSetPositionCallback* position = nullptr)
    {
        ApiClip* clip = ApiClip::Create(Text("script"), length, channels, 48000, stream, reader, position);
        objects.push_back(static_cast<Nuvra::Object*>(clip->GetCachedPtr()));
        return clip;
    }
    // Runs the call and returns the message of the exception it raised. The runtime raises
    // exceptions as pointers, hence the catch by pointer. An exception without a message gives an
    // empty string and a call that returns normally gives "no exception", so tests that care just
    // about the type compare against that text. An exception of another type passes through and
    // fails the test.
    template <class E, class F>
    std::string Raised(F&& call)
    {
        try
        {
            call();
        }
        catch (E* exception)
        {
            return exception->GetMessage() != nullptr ? System::String::ToUtf8(exception->GetMessage()) : "";
        }
        return "no exception";
    }

    ScriptingManager m_Scripting;
};

TEST_F(ScriptApiTest, GetDataAsksFramesFromTheArrayLength)
{
    ApiClip* clip = ScriptClip(4800, 2);
    EXPECT_EQ(clip->get_samples(), 4800);
    EXPECT_EQ(clip->get_channels(), 2);
    EXPECT_EQ(clip->get_frequency(), 48000);
    FloatArray* data = FloatArray::New(1001);
    // Each float gets its own value, from 0 up to 0.5, so a sample that lands at the wrong index
    // shows in the comparison.
    for (int32_t i = 0; i < 1001; ++i)
        (*data)[i] = float(i) / 2000.0f;
    ASSERT_TRUE(clip->SetData(data, 0));
    FloatArray* back = FloatArray::New(1001);
    (*back)[1000] = 7.0f;
    ASSERT_TRUE(clip->GetData(back, 0));
    // 1001 floats on two channels: 500 frames, the last float untouched.
    EXPECT_EQ((*back)[999], 999.0f / 2000.0f);
    EXPECT_EQ((*back)[1000], 7.0f);
}

// The offset must lie inside the clip: for 100 frames, -1 and 100 are refused and 99 is the last
// one taken. The array's length plays no part in that check, as ten samples at offset 99 are
// accepted although nine of them lie past the end.
TEST_F(ScriptApiTest, SetDataRefusesBadOffsetsAndEmptyArrays)
{
    ApiClip* clip = ScriptClip(100, 1);
    FloatArray* data = FloatArray::New(10);
    EXPECT_EQ(Raised<System::ArgumentException>([&] { clip->SetData(data, 100); }),
              "AudioClip.SetData failed; invalid offsetSamples");
    EXPECT_EQ(Raised<System::ArgumentException>([&] { clip->SetData(data, -1); }),
              "AudioClip.SetData failed; invalid offsetSamples");
    EXPECT_EQ(Raised<System::ArgumentException>([&] { clip->SetData(FloatArray::New(0), 0); }),
              "AudioClip.SetData failed; invalid data");
    EXPECT_TRUE(clip->SetData(data, 99));
    // A clip without channels reports and answers false.
    ApiClip* empty = Wrap<ApiClip>(Nuvra::Object::Produce(AudioClip::kClassID, 0, kMemAudio, kCreateObjectDefault));
    objects.push_back(static_cast<Nuvra::Object*>(empty->GetCachedPtr()));
    LogCapture log;
    // The array holds ten floats, so the refusal can come from the clip alone. Unlike the SetData
    // cases above, this one is logged and does not raise.
    EXPECT_FALSE(empty->GetData(data, 0));
    ASSERT_EQ(log.Messages().size(), 1u);
    // Searching backwards from position 0 can match at the very start alone, so this is a "starts
    // with" test that leaves the rest of the message open.
    EXPECT_EQ(log.Messages()[0].text.rfind("AudioClip.GetData failed; AudioClip", 0), 0u);
}

// Every call leaves the later arguments wrong as well, so the error that comes out proves the
// order of the checks: name, length, channels, frequency. With length 0, channels 0 and frequency
// 0, for example, the message has to speak of the length.
TEST_F(ScriptApiTest, CreateChecksItsArgumentsInOrder)
{
    EXPECT_NE(Raised<System::NullReferenceException>([&] { ApiClip::Create(nullptr, 0, 0, 0, false); }),
              "no exception");
    const std::string length = Raised<System::ArgumentException>([&] { ApiClip::Create(Text("a"), 0, 0, 0, false); });
    EXPECT_NE(length.find("Length"), std::string::npos);
    const std::string channels =
        Raised<System::ArgumentException>([&] { ApiClip::Create(Text("a"), 10, 0, 0, false); });
    EXPECT_NE(channels.find("channels"), std::string::npos);
    const std::string frequency =
        Raised<System::ArgumentException>([&] { ApiClip::Create(Text("a"), 10, 1, 0, false); });
    EXPECT_NE(frequency.find("Frequency"), std::string::npos);
    // Init_Internal narrows the channel count to 16 bits: 65537 channels is 1.
    ApiClip* clip = ScriptClip(10, 65537);
    // 65537 is 0x10001, and its low 16 bits are 1. The argument check sees the full number and
    // lets it pass.
    EXPECT_EQ(clip->get_channels(), 1);
}

// The callbacks are free functions bound without a target object, so they share their state with
// the test through globals. The test sets both before use, as values from an earlier run would
// otherwise remain.
float g_Amplitude = 0.0f;
// Starts at -1 so that a reported position of 0 can be told from no report at all.
int32_t g_Position = -1;
void ScriptReader(FloatArray* data)
{
    for (float& v : *data)
        v = g_Amplitude;
}
void ScriptSetPosition(int32_t position)
{
    g_Position = position;
}

TEST_F(ScriptApiTest, ScriptCallbacksFeedAStreamAndHearOfPositions)
{
    g_Amplitude = 0.25f;
    g_Position = -1;
    // The delegate is built for the exact callback class, which is what makes the downcast from
    // the general delegate type valid. The null is the target, as ScriptReader is not a method of
    // an object.
    auto* reader = static_cast<ApiClip::PCMReaderCallback*>(
        System::Delegate::Of<&ScriptReader>(Runtime::ClassOf<ApiClip::PCMReaderCallback>(), nullptr));
    auto* position = static_cast<ApiClip::PCMSetPositionCallback*>(
        System::Delegate::Of<&ScriptSetPosition>(Runtime::ClassOf<ApiClip::PCMSetPositionCallback>(), nullptr));
    ApiClip* clip = ScriptClip(48000, 1, true, reader, position);
    AudioSource* source = MakeSource(static_cast<AudioClip*>(clip->GetCachedPtr()));
    source->Play();
    Frame();
    EXPECT_EQ(g_Position, 0); // the source starts from the beginning
    Advance(4096);
    const SoundWriter::Signal out = ReadOutput();
    // The reader fills each block with one value, so the output must be exactly that constant from
    // the first frame on. A gap or a block the script did not fill would show as another value.
    ExpectChannel(out, 0, 0, std::vector<float>(4096, 0.25f));
    // A clip made without a reader ignores the engine's call.
    ApiClip* plain = ScriptClip(16, 1);
    // These two calls have no expectation after them: the test passes if neither raises when the
    // clip has no delegate to call.
    plain->InvokePCMReaderCallback_Internal(FloatArray::New(4));
    plain->InvokePCMSetPositionCallback_Internal(3);
}

TEST_F(ScriptApiTest, SourceCallsPlayDelayedPitchPauseAndMute)
{
    const SoundWriter::Signal tone = SoundWriter::Sine(440.0f, 0.5f, 48000, 48000);
    AudioClip* clip = MakeClip(WriteBankFile({{tone, SoundWriter::Payload::Float}}), 0, tone);
    AudioSource* native = MakeSource(nullptr);
    ApiSource* source = Wrap<ApiSource>(native);
    source->set_clip(Wrap<ApiClip>(clip));
    EXPECT_EQ(source->get_clip(), Wrap<ApiClip>(clip));
    LogCapture log;
    source->Play();
    EXPECT_TRUE(log.Messages().empty());
    source->Stop();
    // The old argument counts samples at 44100 Hz, so 44100 means one second. On the 48000 Hz DSP
    // clock that becomes the 48000 expected below.
    source->Play(44100);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].text, "Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!");
    Advance(2048);
    // The clock is read after the 2048 frames have been mixed and just before Frame. The delay is
    // therefore expected to count from the frame that starts the sound, not from the moment Play
    // was called.
    const uint64_t clock = manager->GetDSPClock();
    Frame();
    unsigned hi = 0, lo = 0;
    native->m_Channel->getDelay(FMOD_DELAYTYPE_DSPCLOCK_START, &hi, &lo);
    // The kit hands the 64-bit clock over in two halves. The shift binds tighter than the or, so
    // the high half moves up before the low half is added.
    EXPECT_EQ(uint64_t(hi) << 32 | lo, clock + 48000);
    source->set_pitch(INFINITY);
    source->set_pitch(NAN);
    EXPECT_EQ(native->GetPitch(), 1.0f);
    // One message from the deprecated delay and one for each refused pitch. The pitch itself stays
    // at 1, the value it had before.
    EXPECT_EQ(log.Messages().size(), 3u);
    source->Pause();
    EXPECT_FALSE(source->get_isPlaying());
    source->UnPause();
    EXPECT_TRUE(source->get_isPlaying());
    source->set_mute(true);
    source->set_loop(true);
    EXPECT_TRUE(source->get_mute());
    EXPECT_TRUE(source->get_loop());
    source->set_volume(2.0f);
    // A volume of 2 is limited to 1 without a failure.
    EXPECT_EQ(native->GetVolume(), 1.0f);
    // A destroyed source raises on every call.
    DestroyObjectHighLevel(&native->GetGameObject(), true);
    // The last entry is the object just destroyed. It has to leave the list, which would otherwise
    // keep a pointer to freed memory into TearDown.
    objects.erase(std::find(objects.begin(), objects.end(), objects.back()));
    EXPECT_NE(Raised<System::NullReferenceException>([&] { source->Stop(); }), "no exception");
}

// The second device of the same name is listed as "Mic 1", and that listed name is the one Start,
// IsRecording and End take.
TEST_F(ScriptApiTest, MicrophoneCalls)
{
    System::ArrayOf<System::String*>* devices = NuvraEngine::Microphone::get_devices();
    ASSERT_EQ(devices->GetLength(), 2);
    EXPECT_EQ(System::String::ToUtf8((*devices)[1]), "Mic 1");
    ApiClip* clip = NuvraEngine::Microphone::Start(Text("Mic 1"), true, 1, 16000);
    ASSERT_NE(clip, nullptr);
    // This clip comes from Start and not from ScriptClip, so it has to be entered in the object
    // list by hand.
    objects.push_back(static_cast<Nuvra::Object*>(clip->GetCachedPtr()));
    EXPECT_TRUE(NuvraEngine::Microphone::IsRecording(Text("Mic 1")));
    EXPECT_FALSE(NuvraEngine::Microphone::IsRecording(Text("")));
    NuvraEngine::Microphone::End(Text("Mic 1"));
    EXPECT_FALSE(NuvraEngine::Microphone::IsRecording(Text("Mic 1")));
    LogCapture log;
    // A recording length of 0 is refused with a null clip and no exception. The log capture above
    // takes in whatever is reported on the way.
    EXPECT_EQ(NuvraEngine::Microphone::Start(Text("Mic"), false, 0, 16000), nullptr);
}

bool g_Changed = false;
int g_Calls = 0;
void OnConfiguration(bool deviceWasChanged)
{
    g_Changed = deviceWasChanged;
    ++g_Calls;
}

TEST_F(ScriptApiTest, ConfigurationChangedEventHearsTheRestart)
{
    g_Calls = 0;
    // The handler is kept in a variable because the same delegate is needed again to take it off
    // the event.
    auto* handler = static_cast<NuvraEngine::AudioSettings::AudioConfigurationChangeHandler*>(System::Delegate::Of<&OnConfiguration>(
        Runtime::ClassOf<NuvraEngine::AudioSettings::AudioConfigurationChangeHandler>(), nullptr));
    NuvraEngine::AudioSettings::add_OnAudioConfigurationChanged(handler);
    // A changed buffer size makes the next load restart the audio, which raises the event. The
    // restart comes from a setting and not from a device, so the handler is expected to hear
    // false.
    manager->m_DSPBufferSize = 256;
    manager->OnAfterLoad(0);
    // The event belongs to the class and outlives this test, so the handler must be removed here
    // or later restarts would still call it.
    NuvraEngine::AudioSettings::remove_OnAudioConfigurationChanged(handler);
    EXPECT_EQ(g_Calls, 1);
    EXPECT_FALSE(g_Changed);
    // Nothing restarts this time, so the pending mark is set by hand to make the notification run.
    // The unchanged count then shows that the handler is really gone.
    manager->SetNotificationPending(true);
    manager->RunConfigurationChangedNotification();
    EXPECT_EQ(g_Calls, 1); // removed
}
} // namespace

namespace
{
// 3 is binary 11 and 2 is binary 10. Bit 1 is set in both, so bit 0 alone makes the difference.
TEST(WebCamDeviceApi, FrontFacingIsBitZero)
{
    NuvraEngine::WebCamDevice device;
    device.m_Flags = 3;
    EXPECT_TRUE(device.get_isFrontFacing());
    device.m_Flags = 2;
    EXPECT_FALSE(device.get_isFrontFacing());
}

TEST(WebCamDeviceApi, DevicesAreWhatTheCameraCaptureReportsWithUniqueNames)
{
    // Without an enumerator the result is an empty array and not null, so scripts can loop over it
    // unchecked.
    EXPECT_EQ(NuvraEngine::WebCamDevice::GetDevices()->GetLength(), 0); // no capture layer installed
    SetCameraDeviceEnumerator(&NuvraCameraCaptureEnumerateDevices);
    auto camera = [](const char* name, int position) {
        auto device = std::make_shared<AVCaptureDevice>();
        device->localizedName = name;
        device->position = position;
        return device;
    };
    AVCaptureDevice::installVideoDevices({camera("Camera", AVCaptureDevice::kPositionBack),
                                          camera("Front Camera", AVCaptureDevice::kPositionFront),
                                          camera("Camera", AVCaptureDevice::kPositionFront),
                                          camera("Camera", AVCaptureDevice::kPositionUnspecified)});
    System::ArrayOf<NuvraEngine::WebCamDevice>* devices = NuvraEngine::WebCamDevice::GetDevices();
    // The devices and the enumerator are global, so they are reset before the first check: a
    // failing ASSERT leaves the function and would hand them on to later tests. The array is read
    // after this, which shows that it does not depend on the capture layer.
    AVCaptureDevice::installVideoDevices({});
    SetCameraDeviceEnumerator(nullptr);
    ASSERT_EQ(devices->GetLength(), 4);
    // The names follow from the order of the list. The third device finds "Camera" taken and
    // becomes "Camera 1". The fourth becomes "Camera 1" too, finds that taken as well, and gets
    // the next number appended to the name it has by then: "Camera 1 2". An unspecified position
    // counts as not front facing.
    const struct
    {
        const char* name;
        bool front;
    } expected[] = {{"Camera", false}, {"Front Camera", true}, {"Camera 1", true}, {"Camera 1 2", false}};
    for (int32_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(System::String::ToUtf8((*devices)[i].get_name()), expected[i].name);
        EXPECT_EQ((*devices)[i].get_isFrontFacing(), expected[i].front) << i;
    }
}
} // namespace
