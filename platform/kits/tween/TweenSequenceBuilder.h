// TweenSequenceBuilder: holds one sequence while it is built and played. Steps are tweens appended
// one after another to a sequence that waits, paused, until it is played; it plays once, its
// completion action runs at its end and it is forgotten when it ends or is killed. A step that
// the sequence refuses (see Sequence::Append) is dropped. Managed object; main thread.
#pragma once

#include "platform/runtime/System/Object.h"

namespace DG::Tweening
{
class Sequence;
class Tween;
class TweenCallback;
} // namespace DG::Tweening

class TweenSequenceBuilder final : public System::Object
{
public:
    TweenSequenceBuilder() {}

    // A sequence is held (made by the first step, not yet ended or killed).
    bool HasSequence() const;
    // Appends the step to the held sequence, made first when none is held.
    void AddObjectStep(DG::Tweening::Tween* step);
    // Sets the completion action, then plays.
    void Play(DG::Tweening::TweenCallback* onComplete);
    // Plays (resumes) the held sequence; nothing without one.
    void Play();
    void Pause();
    // Kills the held sequence (its completion action does not run) and forgets it.
    void Kill();
    DG::Tweening::Sequence* GetSequence() const;

    static void RegisterClass(Runtime::ClassBuilder<TweenSequenceBuilder>& builder);

private:
    DG::Tweening::Sequence* sequence = nullptr;
};
