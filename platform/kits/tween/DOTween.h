// DOTween: the tweening library's entry point and manager. It makes sequences and tweeners, keeps
// every tween that is neither killed nor nested, and steps the playing ones once a frame in
// scaled time through `ManualUpdate`, which the frame's owner calls with the frame's scaled delta
// time (the game's tween driver does, from the engine's frame clock). Tweens made during a step
// (in a callback) are stepped in the same frame, so a tween started from another's start callback
// keeps time with it. A nested call of ManualUpdate is refused with a warning. Warnings go to the
// handler set here (standard error when none). Main thread.
#pragma once

#include "platform/kits/tween/Tweener.h"

#include <cstdint>

namespace DG::Tweening
{
class Sequence;

class DOTween
{
public:
    using WarningHandler = void (*)(const char* message);

    // An empty sequence, playing (pause it to hold it).
    static ::DG::Tweening::Sequence* Sequence();
    // A tweener of count values of the target (see Tweener), playing, with the default ease.
    static Tweener* To(System::Object* target, TweenGetter getter, TweenSetter setter, const float* endValues,
                       int32_t count, float duration);
    // A tweener of one float value.
    static Tweener* To(System::Object* target, TweenGetter getter, TweenSetter setter, float endValue, float duration);
    // A shake of count values about their start (see Tweener::CreateShake), playing.
    static Tweener* Shake(System::Object* target, TweenGetter getter, TweenSetter setter, const float* strength,
                          int32_t count, float duration, int32_t vibrato, float randomness);

    static void ManualUpdate(float deltaTime);
    // Kills every tracked tween (completing them first with complete); answers how many.
    static int32_t KillAll(bool complete = false);
    // Kills the tracked tweens whose target is target (completing them first with complete);
    // answers how many. Nothing for a null target.
    static int32_t Kill(System::Object* target, bool complete = false);
    // Tracked tweens (not killed, not nested), and those of them playing.
    static int32_t TotalActiveTweens();
    static int32_t TotalPlayingTweens();

    static void SetWarningHandler(WarningHandler handler);
    static int64_t GetWarningCount();
    static void LogWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Adds a new tween to the tracked ones (the factories do it).
    static void Track(Tween* tween);

private:
    // Kills the tracked tweens of the target (every one for a null target).
    static int32_t KillTracked(System::Object* target, bool complete);
};
} // namespace DG::Tweening
