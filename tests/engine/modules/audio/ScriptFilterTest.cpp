// Script filters: a behaviour whose script has "OnAudioFilterRead" gets a unit the source chains
// and the script sees every block; disabled it is bypassed; without the method or on an inactive
// object there is no filter; an exception leaves the block as it was.
#include "tests/engine/modules/audio/AudioTestSupport.h"

#include "engine/modules/audio/AudioCustomFilter.h"
#include "engine/modules/audio/AudioFilter.h"
#include "engine/modules/audio/AudioListener.h"
#include "engine/modules/audio/AudioModule.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/scripting/MonoScriptCache.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "platform/kits/audio/AudioKit.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/Throw.h"
#include "tests/engine/scripting/LogCapture.h"

#include <atomic>

namespace
{
// Atomic because the filter runs as part of the mix, which may be on another thread than the test
// that reads the value.
std::atomic<int> gBlockLength{0};

// Works in place on the interleaved block. Halving makes a filter that ran twice visible too: the
// level would drop to a quarter.
class HalvingFilter : public NuvraEngine::MonoBehaviour
{
public:
    void OnAudioFilterRead(System::ArrayOf<float>* data, int32_t channels)
    {
        // The array holds the samples of all channels, so dividing by the channel count gives
        // frames: 2048 floats on two channels are a block of 1024.
        gBlockLength = data->GetLength() / channels;
        for (float& v : *data)
            v *= 0.5f;
    }
    static void RegisterClass(Runtime::ClassBuilder<HalvingFilter>& builder)
    {
        // The name given here is how the engine finds the callback. The C++ method alone would not
        // turn the script into a filter.
        builder.Method<&HalvingFilter::OnAudioFilterRead>("OnAudioFilterRead");
    }
};

// Wipes the block before it raises. If the engine copied the array back in spite of the exception,
// the output would be silent, so an unchanged tone proves that the copy was skipped.
class ThrowingFilter : public NuvraEngine::MonoBehaviour
{
public:
    void OnAudioFilterRead(System::ArrayOf<float>* data, int32_t)
    {
        for (float& v : *data)
            v = 0.0f;
        Runtime::ThrowInvalidOperation("filter failed");
    }
    static void RegisterClass(Runtime::ClassBuilder<ThrowingFilter>& builder)
    {
        builder.Method<&ThrowingFilter::OnAudioFilterRead>("OnAudioFilterRead");
    }
};

// A generator: every sample of the block becomes 0.25, whatever came in.
class ConstantFilter : public NuvraEngine::MonoBehaviour
{
public:
    void OnAudioFilterRead(System::ArrayOf<float>* data, int32_t)
    {
        for (float& v : *data)
            v = 0.25f;
    }
    static void RegisterClass(Runtime::ClassBuilder<ConstantFilter>& builder)
    {
        builder.Method<&ConstantFilter::OnAudioFilterRead>("OnAudioFilterRead");
    }
};

// Registers no callback, which makes it the counterexample: a valid script that must not get a
// filter.
class PlainScript : public NuvraEngine::MonoBehaviour
{
public:
    static void RegisterClass(Runtime::ClassBuilder<PlainScript>&) {}
};

void RegisterFilterScripts()
{
    Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("AudioFilterTests.dll");
    // The registry outlives a single test, while SetUp runs for each one. HalvingFilter stands for
    // the whole set here, so a class added later belongs below this check with the others, or it
    // would be registered again by the next test.
    if (Runtime::MetadataRegistry::FindClass(image, "Tests", "HalvingFilter") != nullptr)
        return;
    Runtime::RegisterClass<HalvingFilter, NuvraEngine::MonoBehaviour>(image, "Tests", "HalvingFilter");
    Runtime::RegisterClass<ThrowingFilter, NuvraEngine::MonoBehaviour>(image, "Tests", "ThrowingFilter");
    Runtime::RegisterClass<PlainScript, NuvraEngine::MonoBehaviour>(image, "Tests", "PlainScript");
    Runtime::RegisterClass<ConstantFilter, NuvraEngine::MonoBehaviour>(image, "Tests", "ConstantFilter");
}

class ScriptFilterTest : public AudioTest
{
protected:
    // The script classes must be registered before the scripting manager builds its class tables,
    // and the audio module's hooks are in place before the first script is added. The tone is half
    // a second of mono at 48000 Hz, longer than any stretch the tests compare.
    void SetUp() override
    {
        AudioTest::SetUp();
        RegisterFilterScripts();
        AudioModuleHooks::Start();
        SetScriptingManager(&m_Scripting);
        m_Scripting.FillCommonTable();
        m_Scripting.RebuildClassTables();
        StartAudio();
        tone = SoundWriter::Sine(440.0f, 0.8f, 24000, 48000);
        clip = MakeClip(WriteBankFile({{tone, SoundWriter::Payload::Float}}), 0, tone);
    }
    // The base fixture goes first, while the hooks and the scripting manager its objects may still
    // need are in place. The global pointer is cleared last, before the member it points to is
    // destroyed.
    void TearDown() override
    {
        AudioTest::TearDown();
        AudioModuleHooks::Stop();
        SetScriptingManager(nullptr);
    }

    // The component added is the native MonoBehaviour, and the script class travels along as the
    // extra argument. The image is opened by its name without the ".dll" it was created with. A
    // class name missing from RegisterFilterScripts would not be found here.
    Nuvra::MonoBehaviour* AddScript(Nuvra::GameObject& go, const char* className)
    {
        ScriptingClassPtr klass = GetScriptingClass(OpenScriptingImage("AudioFilterTests"), "Tests", className);
        return static_cast<Nuvra::MonoBehaviour*>(AddComponent(go, Nuvra::MonoBehaviour::kClassID, reinterpret_cast<const ScriptingClass*>(klass)));
    }

    // The expected output for a given gain. It takes sample i of the tone as frame i, which holds
    // because the tone is mono, and count must not exceed its 24000 samples.
    std::vector<float> Scaled(float gain, size_t count)
    {
        std::vector<float> out;
        for (size_t i = 0; i < count; ++i)
            out.push_back(gain * tone.samples[i]);
        return out;
    }

    SoundWriter::Signal tone;
    AudioClip* clip = nullptr;

private:
    ScriptingManager m_Scripting;
};

TEST_F(ScriptFilterTest, AHalvingScriptHalvesTheSourceAndSeesWholeBlocks)
{
    AudioSource* source = MakeSource(clip);
    Nuvra::MonoBehaviour* script = AddScript(source->GetGameObject(), "HalvingFilter");
    ASSERT_NE(script, nullptr);
    ASSERT_NE(script->AudioFilterUnit(), nullptr);
    // Starts as the opposite of the expected answer, so the check fails if getBypass leaves the
    // variable alone.
    bool bypass = true;
    static_cast<FMOD::DSP*>(script->AudioFilterUnit())->getBypass(&bypass);
    EXPECT_FALSE(bypass);
    source->Play();
    Frame();
    // 20480 frames are 20 blocks of 1024, enough for the 20000 frames compared below.
    Advance(20480);
    const SoundWriter::Signal out = ReadOutput();
    ExpectChannel(out, 0, 0, Scaled(0.5f, 20000));
    // The mono tone reaches both output channels at the same level, so the second one is held
    // against the same samples.
    ExpectChannel(out, 1, 0, Scaled(0.5f, 20000));
    EXPECT_EQ(gBlockLength.load(), 1024);
}

// Disabling flips the bypass flag and leaves the unit itself in place: the pointer taken before
// must still be the one returned after. The full-level tone then shows that the script no longer
// touches the block.
TEST_F(ScriptFilterTest, ADisabledScriptFilterIsBypassedAndKeepsItsUnit)
{
    AudioSource* source = MakeSource(clip);
    Nuvra::MonoBehaviour* script = AddScript(source->GetGameObject(), "HalvingFilter");
    void* unit = script->AudioFilterUnit();
    script->SetEnabled(false);
    EXPECT_EQ(script->AudioFilterUnit(), unit);
    bool bypass = false;
    static_cast<FMOD::DSP*>(unit)->getBypass(&bypass);
    EXPECT_TRUE(bypass);
    source->Play();
    Frame();
    Advance(4096);
    ExpectChannel(ReadOutput(), 0, 0, Scaled(1.0f, 4000));
}

TEST_F(ScriptFilterTest, NoMethodOrAnInactiveObjectGivesNoFilter)
{
    AudioSource* source = MakeSource(clip);
    Nuvra::MonoBehaviour* plain = AddScript(source->GetGameObject(), "PlainScript");
    // This call would create the unit if the script qualified, so null means a refusal and not
    // merely a unit that has not been made yet.
    EXPECT_EQ(plain->EnsureAudioFilterUnit(), nullptr);
    EXPECT_EQ(plain->GetAudioCustomFilter(), nullptr);

    Nuvra::GameObject* idle = MakeObject("idle", "AudioSource");
    // The object is switched off before the script is added. The same class does get a filter on
    // an active object in the first test, so the inactive object is the one reason for the null
    // here.
    idle->SetActive(false);
    Nuvra::MonoBehaviour* halving = AddScript(*idle, "HalvingFilter");
    EXPECT_EQ(halving->EnsureAudioFilterUnit(), nullptr);
    EXPECT_EQ(halving->GetAudioCustomFilter(), nullptr);
}

TEST_F(ScriptFilterTest, AThrowingScriptLeavesTheBlockUnchangedAndIsLogged)
{
    LogCapture log;
    AudioSource* source = MakeSource(clip);
    AddScript(source->GetGameObject(), "ThrowingFilter");
    source->Play();
    Frame();
    Advance(2048);
    // Any zero from the script's loop reaching the output would break this comparison with the
    // tone at full level.
    ExpectChannel(ReadOutput(), 0, 0, Scaled(1.0f, 2000));
    EXPECT_FALSE(log.Messages().empty());
}

TEST_F(ScriptFilterTest, ASourceWithoutAClipPlaysItsScriptFilterAsItsSound)
{
    MakeListener();
    AudioSource* source = MakeSource(nullptr);
    // A built-in filter first: only the script filter's unit is played.
    AddComponent(source->GetGameObject(), AudioLowPassFilter::kClassID);
    Nuvra::MonoBehaviour* script = AddScript(source->GetGameObject(), "ConstantFilter");
    auto* filter = static_cast<AudioCustomFilter*>(script->GetAudioCustomFilter());
    ASSERT_NE(filter, nullptr);
    source->Play();
    // Play links both sides at once, before any frame has run: the filter knows the source that
    // plays it, and the source holds the filter's unit in the place of a clip.
    EXPECT_EQ(filter->m_PlayingSource, source);
    EXPECT_EQ(source->m_PlayingDSP, filter->GetDSP());
    Frame();
    Advance(8192);
    EXPECT_TRUE(source->IsPlaying());
    const SoundWriter::Signal playing = ReadOutput();
    // The low-pass smooths the constant's first samples; after that the level is the script's.
    EXPECT_NEAR(playing.samples[2 * 4000], 0.25f, 0.01f);
    EXPECT_NEAR(playing.samples[2 * 4000 + 1], 0.25f, 0.01f);

    source->Stop();
    // Stop has to undo both links at once. A source left in the filter would keep the unit marked
    // as being played.
    EXPECT_EQ(filter->m_PlayingSource, nullptr);
    EXPECT_EQ(source->m_PlayingDSP, nullptr);
    Frame();
    Advance(4096);
    const SoundWriter::Signal stopped = ReadOutput();
    // Two before the end is the left sample of the last frame. The tolerance allows for what
    // little the low-pass still gives out after 4096 frames.
    EXPECT_NEAR(stopped.samples[stopped.samples.size() - 2], 0.0f, 1e-4f); // the low-pass tail has died away
}

TEST_F(ScriptFilterTest, ASourceWithoutAClipOrScriptFilterOrWithTheListenersFilterPlaysNothing)
{
    LogCapture log;
    // First case: there is neither a clip nor any filter, so Play can just warn and the source
    // stays stopped.
    AudioSource* silent = MakeSource(nullptr);
    silent->Play();
    ASSERT_FALSE(log.Messages().empty());
    EXPECT_EQ(log.Messages().back().text,
              "Only custom filters can be played. Please add a custom filter or an audioclip to the audiosource "
              "(source).");
    EXPECT_FALSE(silent->IsPlaying());

    // The listener on the same object took the script's unit first: it keeps it.
    AudioSource* source = MakeSource(nullptr);
    Nuvra::MonoBehaviour* script = AddScript(source->GetGameObject(), "ConstantFilter");
    AudioListener* listener =
        static_cast<AudioListener*>(AddComponent(source->GetGameObject(), AudioListener::kClassID));
    ASSERT_NE(listener, nullptr);
    // Applying the filters is the step in which the listener claims the script's unit. It must
    // come before Play, as the test is about who took the unit first.
    listener->ApplyFilters();
    auto* filter = static_cast<AudioCustomFilter*>(script->GetAudioCustomFilter());
    EXPECT_EQ(filter->m_Listener, listener);
    source->Play();
    // Looks at the newest message because the capture still holds the warning of the first source.
    EXPECT_EQ(log.Messages().back().text, kScriptFilterTakenByListenerWarning);
    EXPECT_EQ(filter->m_PlayingSource, nullptr);
    EXPECT_FALSE(source->IsPlaying());
}

// One array is kept for the usual block length, so the mix does not need a new one for each block.
// A request for another length gets an array of its own and must not replace the kept one, or the
// next ordinary block would find the wrong size.
TEST_F(ScriptFilterTest, AnOddSizedBlockGetsATemporaryArrayAndTheKeptOneStays)
{
    ScriptFilterBuffers& buffers = manager->GetScriptFilterBuffers();
    const int32_t kept = buffers.GetFilterBufferLength();
    // The kit's block length times the larger of its output and maximum input channel counts.
    unsigned int blockLength = 0;
    int outputs = 0, inputs = 0;
    manager->GetFMODSystem()->getDSPBufferSize(&blockLength, nullptr);
    manager->GetFMODSystem()->getSoftwareFormat(nullptr, nullptr, &outputs, &inputs, nullptr, nullptr);
    ASSERT_EQ(kept, int32_t(blockLength) * std::max(outputs, inputs));
    // The arrays are shared with the filters in the mix, so the lock is held for as long as the
    // pointers are used and compared.
    std::lock_guard<std::recursive_mutex> guard(buffers.FilterLock());
    ScriptingArrayPtr same = buffers.GetFilterBuffer(kept);
    EXPECT_EQ(buffers.GetFilterBuffer(kept), same);
    ScriptingArrayPtr other = buffers.GetFilterBuffer(100);
    EXPECT_NE(other, same);
    EXPECT_EQ(static_cast<System::Array*>(other)->GetLength(), 100);
    EXPECT_EQ(buffers.GetFilterBuffer(kept), same);
    EXPECT_EQ(buffers.GetFilterBufferLength(), kept);
}

TEST_F(ScriptFilterTest, ARestartWithANewBlockSizeResizesTheKeptFilterArray)
{
    // The reference is taken before the restart and used after it, so the restart has to resize
    // this object in place and not put another in its stead.
    ScriptFilterBuffers& buffers = manager->GetScriptFilterBuffers();
    unsigned int blockLength = 0;
    manager->GetFMODSystem()->getDSPBufferSize(&blockLength, nullptr);
    const int32_t before = buffers.GetFilterBufferLength();
    // Recovers the channel factor from the kept length, for example 2048 / 1024 = 2. A new block
    // size does not alter it, so the length expected afterwards is the new block size times this.
    const int32_t channels = before / int32_t(blockLength);
    // Another block size in the settings restarts the kit at the next load.
    manager->m_DSPBufferSize = blockLength == 512 ? 256 : 512;
    manager->OnAfterLoad(0);
    manager->GetFMODSystem()->getDSPBufferSize(&blockLength, nullptr);
    ASSERT_EQ(blockLength, unsigned(manager->m_DSPBufferSize));
    EXPECT_EQ(buffers.GetFilterBufferLength(), int32_t(blockLength) * channels);
    std::lock_guard<std::recursive_mutex> guard(buffers.FilterLock());
    ScriptingArrayPtr kept = buffers.GetFilterBuffer(int32_t(blockLength) * channels);
    // Getting the same array twice shows that this length is the kept one and not served by a
    // temporary.
    EXPECT_EQ(buffers.GetFilterBuffer(int32_t(blockLength) * channels), kept);
}

TEST_F(ScriptFilterTest, ClipReadsKeepAnArrayOf4096ThroughReinitializing)
{
    ScriptFilterBuffers& buffers = manager->GetScriptFilterBuffers();
    ASSERT_EQ(buffers.GetClipBufferLength(), 4096);
    {
        // A clip reader holds only the clip lock; reinitializing takes the filter lock first.
        std::lock_guard<std::recursive_mutex> guard(buffers.ClipLock());
        ScriptingArrayPtr kept = buffers.GetClipBuffer(4096);
        EXPECT_EQ(buffers.GetClipBuffer(4096), kept);
        ScriptingArrayPtr other = buffers.GetClipBuffer(10);
        EXPECT_NE(other, kept);
        EXPECT_EQ(static_cast<System::Array*>(other)->GetLength(), 10);
    }
    // The clip lock was released at the end of the block above. Holding it here would take the two
    // locks in the opposite order to a reinitialization on another thread, and the two could then
    // wait for each other for good.
    buffers.Reinitialize();
    EXPECT_EQ(buffers.GetClipBufferLength(), 4096);
}
} // namespace
