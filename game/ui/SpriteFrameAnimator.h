// SpriteFrameAnimator: a glow or similar effect that plays a named sequence of cached UI sprites
// (the cached sprites whose names begin with the sequence's name, in the order of their frame
// numbers) on the image of its own game object, looping for as long as it plays. The speed is
// the number of frames shown a second (scaled frame time); a speed of 0 or below holds the
// frame. Play without frames hides the game object; Stop shows the first frame on a disabled
// image; the first update after Play enables the image. Stored fields, in order:
// "sequenceName", "speed", "time", "frameIndex", "playing", "image", "frames". Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/math/Color.h"

#include <cstdint>

namespace System
{
class String;
}
namespace System::Collections::Generic
{
template <class T>
class List;
}
namespace NuvraEngine
{
class Sprite;
}
namespace NuvraEngine::UI
{
class Image;
}

class SpriteFrameAnimator : public NuvraEngine::MonoBehaviour
{
public:
    SpriteFrameAnimator();

    float get_speed() const { return speed; }
    bool get_isPlaying() const { return playing; }
    int32_t get_frameIndex() const { return frameIndex; }
    System::String* get_sequenceName() const { return sequenceName; }
    NuvraEngine::UI::Image* get_image() const { return image; }
    System::Collections::Generic::List<NuvraEngine::Sprite*>* get_frames() const { return frames; }

    // Takes the image of its own game object when none is kept (or the kept one was destroyed).
    void Start();
    void Update();
    void Show();
    void Hide();
    // Loads the frames of the named sequence; the same name again keeps the frames. Without an
    // image the name is kept and nothing is loaded.
    void SetSequence(System::String* name);
    void SetSpeed(float value) { speed = value; }
    void Play();
    void Stop();
    // The image's colour; nothing without an image.
    void SetColor(NuvraEngine::Color color);

    static void RegisterClass(Runtime::ClassBuilder<SpriteFrameAnimator>& builder);

private:
    NuvraEngine::UI::Image* Image();

    System::String* sequenceName;
    float speed = 1.0f;
    float time = 0.0f;
    int32_t frameIndex = 0;
    bool playing = false;
    NuvraEngine::UI::Image* image = nullptr;
    System::Collections::Generic::List<NuvraEngine::Sprite*>* frames;
};
