/*
 * Builds an immediate-mode test panel on each GUI pass and runs the action of the button pressed
 * in it. Start settles whether a microphone exists, and the later steps depend on that answer.
 * Sound moves from the microphone's clip into a plain sample array in Stop, and from that array
 * into a fresh clip in Play. The clip field serves both the recording and the playback, so each
 * step drops the old clip before it stores another, while the sample array outlives them.
 */
#include "game/features/chat/MicTestScene.h"

#include "engine/scripting/api/audio/AudioClip.h"
#include "engine/scripting/api/audio/AudioSource.h"
#include "engine/scripting/api/audio/Microphone.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Screen.h"
#include "engine/ui/imgui/GUI.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"

namespace
{
System::String* Utf16(const std::string& text)
{
    return System::String::NewUtf8(text.c_str());
}
} // namespace

// The first control takes the same rectangle in all three cases, so the record button, the stop
// button and the warning replace each other in place.
std::vector<MicTestScene::Control> MicTestScene::Controls(bool hasMicrophone, bool recording, int32_t screenWidth,
                                                          int32_t screenHeight)
{
    // On an 801 by 600 screen cx is 400 and cy is 300. The main control then spans x 300 to 500
    // and y 275 to 325, the recording label follows directly at y 325 to 375, and the play button
    // sits at y 200 to 250, leaving a gap of 25.
    const int32_t cx = screenWidth / 2;
    const int32_t cy = screenHeight / 2;
    std::vector<Control> controls;
    if (hasMicrophone && recording)
    {
        controls.emplace_back(true, Action::Stop, cx - 100, cy - 25, 200, 50, kStopText, false);
        controls.emplace_back(false, Action::None, cx - 100, cy + 25, 200, 50, kRecordingText, false);
    }
    else if (hasMicrophone)
        controls.emplace_back(true, Action::Record, cx - 100, cy - 25, 200, 50, kRecordText, false);
    else
        controls.emplace_back(false, Action::None, cx - 100, cy - 25, 200, 50, kNoMicrophoneText, true);
    controls.emplace_back(true, Action::Play, cx - 100, cy - 100, 200, 50, kPlayText, false);
    return controls;
}

void MicTestScene::Start()
{
    System::ArrayOf<System::String*>* devices = NuvraEngine::Microphone::get_devices();
    // Returning here leaves microphonePresent false and audioSource unset, so the panel shows the
    // warning and Play has no source to start.
    if (devices == nullptr || devices->GetLength() == 0)
    {
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8(kNoMicrophoneText));
        return;
    }
    microphonePresent = true;
    audioSource = Runtime::As<NuvraEngine::AudioSource>(
        get_gameObject()->GetComponent(NuvraEngine::TypeOf<NuvraEngine::AudioSource>()));
}

void MicTestScene::OnGUI()
{
    // Without a microphone the short circuit skips the device query. The null name stands for the
    // default device, and Record and Stop pass the same one.
    const bool recording = microphonePresent && NuvraEngine::Microphone::IsRecording(nullptr);
    for (const Control& control :
         Controls(microphonePresent, recording, NuvraEngine::Screen::get_width(), NuvraEngine::Screen::get_height()))
    {
        const NuvraEngine::Rect rect{float(control.x), float(control.y), float(control.width), float(control.height)};
        if (control.red)
            NuvraEngine::GUI::set_contentColor(NuvraEngine::Color{1.0f, 0.0f, 0.0f, 1.0f});
        if (!control.button)
        {
            NuvraEngine::GUI::Label(rect, Utf16(control.text));
            continue;
        }
        // The control list was built before any action runs, so a press changes the layout from
        // the next pass on, not in this one.
        if (!NuvraEngine::GUI::Button(rect, Utf16(control.text)))
            continue;
        switch (control.action)
        {
        case Action::Record:
            Record();
            break;
        case Action::Stop:
            Stop();
            break;
        case Action::Play:
            Play();
            break;
        case Action::None:
            break;
        }
    }
}

void MicTestScene::DropClip()
{
    if (NuvraEngine::Object::op_Implicit(clip))
        NuvraEngine::Object::Destroy(clip);
    clip = nullptr;
}

void MicTestScene::Record()
{
    // This must come before the assignment: overwriting the field first would lose the old clip
    // that DropClip has to destroy.
    DropClip();
    clip = NuvraEngine::Microphone::Start(nullptr, true, kRecordSeconds, recordingFrequency);
}

void MicTestScene::Stop()
{
    NuvraEngine::Microphone::End(nullptr);
    // With no clip to read, the samples of the previous recording stay as they were.
    if (!NuvraEngine::Object::op_Implicit(clip))
        return;
    // The array covers the whole clip for all channels, however early the recording was stopped. A
    // mono clip of 3 seconds at 8000 Hz gives 24000 floats.
    samples = System::ArrayOf<float>::New(clip->get_samples() * clip->get_channels());
    sampleRate = clip->get_frequency();
    channels = clip->get_channels();
    clip->GetData(samples, 0);
    // Halving happens once, on the stored copy, so 0.8 becomes 0.4 and repeated playback does not
    // get quieter.
    for (float& sample : *samples)
        sample *= 0.5f;
    // Rate, channel count and data have all been read by now; none could be taken from the clip
    // after this.
    DropClip();
}

void MicTestScene::Play()
{
    DropClip();
    if (samples == nullptr)
        return;
    clip = NuvraEngine::AudioClip::Create(System::String::NewUtf8(kClipName), samples->GetLength(), channels, sampleRate, false);
    clip->SetData(samples, 0);
    // If the object has no source, the clip is still built and kept, but nothing is played.
    if (NuvraEngine::Object::op_Implicit(audioSource))
    {
        audioSource->set_clip(clip);
        audioSource->Play();
    }
}

void MicTestScene::RegisterClass(Runtime::ClassBuilder<MicTestScene>& builder)
{
    builder.Field("microphonePresent", &MicTestScene::microphonePresent);
    builder.Field("recordingFrequency", &MicTestScene::recordingFrequency);
    builder.Field("audioSource", &MicTestScene::audioSource);
    builder.Field("clip", &MicTestScene::clip);
    builder.Field("sampleRate", &MicTestScene::sampleRate);
    builder.Field("channels", &MicTestScene::channels);
    builder.Field("samples", &MicTestScene::samples);
    // Just these two methods are registered by name; OnGUI reaches Record, Stop and Play by direct
    // calls.
    builder.Method<&MicTestScene::Start>("Start", Runtime::kMethodPrivate);
    builder.Method<&MicTestScene::OnGUI>("OnGUI", Runtime::kMethodPrivate);
}

void RegisterMicTestSceneClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<MicTestScene, CachedBehaviour>(game, "", "MicTestScene");
}
