// MicTestScene: the developer scene that records a few seconds from the default microphone and
// plays them back. The start step warns when the device has no microphone, else takes this
// object's AudioSource. Record starts a looping 3-second clip at the recording frequency (8000
// Hz); Stop ends the recording and keeps its samples, interleaved and halved, with the clip's
// rate and channel count, then drops the clip; Play makes a clip of the kept samples and plays it
// (nothing without samples). A new recording replaces the samples only once it is stopped.
//
// The GUI, centred on the screen (cx, cy the halved screen size, truncated): with a microphone a
// stop button and a status label while recording, else a record button; without one the
// warning label in red; always the play button above. Controls lists what one GUI pass draws, so
// the layout reads without a GUI pass. Main thread.
#pragma once

#include "game/framework/CachedBehaviour.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace NuvraEngine
{
class AudioClip;
class AudioSource;
} // namespace NuvraEngine

class MicTestScene final : public CachedBehaviour
{
public:
    static constexpr int32_t kRecordSeconds = 3;
    static constexpr const char* kNoMicrophoneText = "No microphone found on this device.";
    static constexpr const char* kRecordText = "Record";
    static constexpr const char* kStopText = "Stop";
    static constexpr const char* kRecordingText = "Recording...";
    static constexpr const char* kPlayText = "Play";
    static constexpr const char* kClipName = "MicTestRecording";

    enum class Action : int32_t
    {
        None,
        Record,
        Stop,
        Play,
    };
    struct Control
    {
        Control(bool button_, Action action_, int32_t x_, int32_t y_, int32_t width_, int32_t height_, std::string text_,
                bool red_)
            : button(button_), action(action_), x(x_), y(y_), width(width_), height(height_), text(std::move(text_)),
              red(red_)
        {
        }

        bool button;
        Action action;
        int32_t x, y, width, height;
        std::string text;
        // Drawn with the red content colour (the warning).
        bool red;
    };

    static std::vector<Control> Controls(bool hasMicrophone, bool recording, int32_t screenWidth, int32_t screenHeight);

    void Start();
    void OnGUI();
    void Record();
    void Stop();
    void Play();

    bool HasMicrophone() const { return microphonePresent; }
    System::ArrayOf<float>* GetSamples() const { return samples; }
    int32_t GetSampleRate() const { return sampleRate; }
    int32_t GetChannels() const { return channels; }
    NuvraEngine::AudioClip* GetClip() const { return clip; }

    static void RegisterClass(Runtime::ClassBuilder<MicTestScene>& builder);

private:
    void DropClip();

    bool microphonePresent = false;
    int32_t recordingFrequency = 8000;
    NuvraEngine::AudioSource* audioSource = nullptr;
    NuvraEngine::AudioClip* clip = nullptr;
    int32_t sampleRate = 0;
    int32_t channels = 0;
    System::ArrayOf<float>* samples = nullptr;
};

// Registers the scene's class; later calls do nothing.
void RegisterMicTestSceneClasses();
