// SpriteFrameAnimation: a flip-book on the image of its own game object. It steps through the
// frames of one sprite set (the cached UI sprites whose names begin with the set's name, in the
// order of their frame numbers) at a fixed rate in scaled frame time, at most one frame per
// update (a surplus is carried, not caught up), optionally looping with a pause between loops
// during which the image is disabled. A one-shot animation ends with its image disabled. Fewer
// than two frames, or a rate below 1, advance nothing. Stop shows the first frame on a disabled
// image; the first step after Play shows the second frame. Stored fields, in order: "timer",
// "frameInterval", "loopDelay", "framesPerSecond", "frameIndex", "loop", "playing",
// "waitingForLoop", "spriteSetName", "image", "frames". Main thread.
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

class SpriteFrameAnimation : public NuvraEngine::MonoBehaviour
{
public:
    SpriteFrameAnimation();

    int32_t get_framesPerSecond() const { return framesPerSecond; }
    void set_framesPerSecond(int32_t value) { framesPerSecond = value; }
    bool get_loop() const { return loop; }
    void set_loop(bool value) { loop = value; }
    float get_loopDelay() const { return loopDelay; }
    void set_loopDelay(float value) { loopDelay = value; }
    bool get_isPlaying() const { return playing; }
    int32_t get_frameIndex() const { return frameIndex; }
    float get_timer() const { return timer; }
    NuvraEngine::UI::Image* get_image() const { return image; }
    System::Collections::Generic::List<NuvraEngine::Sprite*>* get_frames() const { return frames; }

    // Takes the image of its own game object when none is kept (or the kept one was destroyed).
    void Start();
    void Update();
    // The image's colour; nothing without an image.
    void SetColor(NuvraEngine::Color color);
    // Loads the frames of the named set from the UI sprite cache; the same name again does
    // nothing (also when the first call found no image and loaded nothing).
    void SetSpriteSet(System::String* name);
    void Stop();
    // Plays the loaded frames; without frames the game object is hidden instead.
    void Play();
    void Hide();
    void Show();

    static void RegisterClass(Runtime::ClassBuilder<SpriteFrameAnimation>& builder);

private:
    float timer = 0.0f;
    float frameInterval = 0.0f;
    float loopDelay = 0.0f;
    int32_t framesPerSecond = 15;
    int32_t frameIndex = 0;
    bool loop = true;
    bool playing = false;
    bool waitingForLoop = false;
    System::String* spriteSetName;
    NuvraEngine::UI::Image* image = nullptr;
    System::Collections::Generic::List<NuvraEngine::Sprite*>* frames;
};
