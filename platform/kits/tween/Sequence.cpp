/*
 * Builds a timeline by giving children start times, then drives them from the sequence's own
 * position. The building methods pass through Nest, except AppendInterval, which only lengthens
 * the timeline. Once playing, the base class calls ApplyPosition, which converts the sequence's
 * time to each child's local time and moves the child through Begin and GoTo. Building has to
 * finish before the sequence starts, because additions are refused from then on.
 */
#include "platform/kits/tween/Sequence.h"

#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <algorithm>

namespace DG::Tweening
{
using TweenList = System::Collections::Generic::List<Tween*>;

Sequence* Sequence::Append(Tween* tween)
{
    // The current duration is passed by value as the start, before Nest lengthens it. A refused
    // tween leaves lastStart alone, so a following Join still pairs with the last accepted one.
    if (Nest(tween, "Append", duration))
        lastStart = tween->sequencedStart;
    return this;
}

Sequence* Sequence::Join(Tween* tween)
{
    Nest(tween, "Join", lastStart);
    return this;
}

Sequence* Sequence::Insert(float atPosition, Tween* tween)
{
    const float at = atPosition > 0.0f ? atPosition : 0.0f;
    if (Nest(tween, "Insert", at))
        lastStart = at;
    return this;
}

Sequence* Sequence::AppendInterval(float seconds)
{
    if (killed || started)
    {
        DOTween::LogWarning("AppendInterval: %s", killed ? "the sequence has been killed" : "the sequence has already started");
        return this;
    }
    // lastStart stays put, so a Join after an interval starts with the previous tween and not
    // after the gap.
    if (seconds > 0.0f)
        duration += seconds;
    return this;
}

Sequence* Sequence::InsertCallback(float atPosition, TweenCallback* callback)
{
    if (callback == nullptr)
    {
        DOTween::LogWarning("InsertCallback: no callback");
        return this;
    }
    // A tween of no length whose completion is the callback: the sequence reaches it once a loop.
    auto* mark = Runtime::New<Tween>();
    mark->onComplete = callback;
    // lastStart is not moved: a Join after a callback still goes with the last appended or
    // inserted tween.
    Nest(mark, "InsertCallback", atPosition > 0.0f ? atPosition : 0.0f);
    return this;
}

Sequence* Sequence::AppendCallback(TweenCallback* callback)
{
    return InsertCallback(duration, callback);
}

// Tests run from the sequence to the tween, with null ruled out before the tween's fields are
// read. An endless tween is refused because its infinite length would leave the sequence without
// an end.
bool Sequence::Nest(Tween* tween, const char* operation, float start)
{
    const char* refusal = nullptr;
    if (killed)
        refusal = "the sequence has been killed";
    else if (started)
        refusal = "the sequence has already started";
    else if (tween == nullptr)
        refusal = "no tween";
    else if (tween == this)
        refusal = "a sequence cannot hold itself";
    else if (tween->killed)
        refusal = "the tween has been killed";
    else if (tween->sequenceParent != nullptr)
        refusal = "the tween is already nested in a sequence";
    else if (tween->started)
        refusal = "the tween has already started";
    else if (tween->loops < 0)
        refusal = "an endless tween cannot be nested";
    if (refusal != nullptr)
    {
        DOTween::LogWarning("%s: %s", operation, refusal);
        return false;
    }
    if (children == nullptr)
        children = Runtime::New<TweenList>();
    tween->sequenceParent = this;
    tween->sequencedStart = start;
    // Undoes an earlier Pause on the tween, which could not be resumed by its own Play once
    // nested.
    tween->playing = true;
    children->Add(tween);
    // Only a child ending later than the present end lengthens the sequence. At duration 2, a
    // child starting at 2 with delay 0.5 and two loops of 1 second makes it 4.5; one joined at 0
    // and ending at 1 changes nothing.
    duration = std::max(duration, start + tween->delay + tween->Duration(true));
    return true;
}

int32_t Sequence::GetChildCount() const
{
    return children == nullptr ? 0 : children->GetCount();
}

Tween* Sequence::GetChild(int32_t index) const
{
    return children->Get(index);
}

void Sequence::ApplyPosition(float at, bool rewinding)
{
    const int32_t count = GetChildCount();
    if (rewinding)
    {
        // Later children first, so the earliest one's start state is what remains.
        for (int32_t i = count - 1; i >= 0; --i)
        {
            Tween* child = children->Get(i);
            // A child not yet reached has taken no start values, so it has nothing to restore.
            if (!child->started)
                continue;
            // Clears the child's completion as well, so it can play and run its completion
            // callback again in the next loop. It stays started, so its start values and start
            // callback are not taken again.
            child->RewindToStart();
            child->delayElapsed = 0.0f;
        }
        return;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        Tween* child = children->Get(i);
        // Time since the child's delay ended: at 3, a child placed at 2 with delay 0.5 is 0.5 in.
        // A negative result leaves the child untouched.
        const float local = at - child->sequencedStart - child->delay;
        if (local < 0.0f)
            continue;
        child->delayElapsed = child->delay;
        // Begins only when first reached, after earlier children in the list have moved in this
        // pass, so its start values include their effect.
        if (!child->started)
            child->Begin();
        // The clamp lands an overshot child exactly on its end. GoTo ignores a child already
        // complete, so later passes don't repeat its callback.
        child->GoTo(std::min(local, child->Duration(true)));
    }
}

void Sequence::Killed()
{
    for (int32_t i = 0; i < GetChildCount(); ++i)
    {
        Tween* child = children->Get(i);
        // MarkKilled is called directly because Kill refuses nested tweens. A child that is itself
        // a sequence passes the kill on to its own children.
        if (!child->killed)
            child->MarkKilled(false);
    }
}

void Sequence::RegisterClass(Runtime::ClassBuilder<Sequence>& builder)
{
    builder.Field("children", &Sequence::children);
    builder.Field("lastStart", &Sequence::lastStart);
}
} // namespace DG::Tweening
