/*
 * Keeps a sequence paused while steps are appended, then passes play, pause and kill on to it. The
 * methods look the sequence up through GetSequence, which hides a killed one, so after its end the
 * next step begins a new sequence.
 */
#include "platform/kits/tween/TweenSequenceBuilder.h"

#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/runtime/ClassBuilder.h"

using DG::Tweening::DOTween;

DG::Tweening::Sequence* TweenSequenceBuilder::GetSequence() const
{
    return sequence != nullptr && sequence->IsActive() ? sequence : nullptr;
}

bool TweenSequenceBuilder::HasSequence() const
{
    return GetSequence() != nullptr;
}

void TweenSequenceBuilder::AddObjectStep(DG::Tweening::Tween* step)
{
    if (!HasSequence())
    {
        sequence = DOTween::Sequence();
        // New tweens play by default; without the pause the sequence could start between steps and
        // refuse the rest.
        sequence->Pause();
    }
    sequence->Append(step);
}

void TweenSequenceBuilder::Play(DG::Tweening::TweenCallback* onComplete)
{
    if (DG::Tweening::Sequence* held = GetSequence())
    {
        // Replaces any earlier action, and null clears it; the overload without arguments keeps
        // the one already set.
        held->OnComplete(onComplete);
        held->Play();
    }
}

void TweenSequenceBuilder::Play()
{
    if (DG::Tweening::Sequence* held = GetSequence())
        held->Play();
}

void TweenSequenceBuilder::Pause()
{
    if (DG::Tweening::Sequence* held = GetSequence())
        held->Pause();
}

void TweenSequenceBuilder::Kill()
{
    if (DG::Tweening::Sequence* held = GetSequence())
        held->Kill();
    sequence = nullptr;
}

void TweenSequenceBuilder::RegisterClass(Runtime::ClassBuilder<TweenSequenceBuilder>& builder)
{
    builder.Field("sequence", &TweenSequenceBuilder::sequence);
}
