// Sequence: a tween made of tweens played one after another (`Append`): a child starts where the
// children before it end, its own delay included in its place; `Join` starts a tween with the
// last appended or inserted one (at the sequence's start before any), `Insert` starts a tween at
// a time, `AppendInterval` waits; the sequence
// lasts until its last child ends. `InsertCallback` runs a callback when the sequence reaches a
// time (lengthening it to that time when shorter), `AppendCallback` at its current end; a callback
// runs once a loop, also when the sequence completes at once, and counts as a child. Appended tweens are nested: the sequence starts, moves, completes and rewinds them,
// and they refuse controls of their own. Append is refused with a warning (nothing changes) on a
// killed sequence or one that has started, and for a null, killed, nested, started or endless
// tween or the sequence itself; Join likewise. An empty sequence completes at its first played frame. Managed
// object; main thread.
#pragma once

#include "platform/kits/tween/Tween.h"

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace DG::Tweening
{
class Sequence final : public Tween
{
public:
    Sequence() {}

    Sequence* Append(Tween* tween);
    Sequence* Join(Tween* tween);
    // Nests the tween to start at the time (a negative time counts as 0); a later Join starts
    // with it.
    Sequence* Insert(float atPosition, Tween* tween);
    // Nothing for 0 or less.
    Sequence* AppendInterval(float seconds);
    // A negative time counts as 0; a null callback is refused with a warning.
    Sequence* InsertCallback(float atPosition, TweenCallback* callback);
    Sequence* AppendCallback(TweenCallback* callback);
    int32_t GetChildCount() const;
    Tween* GetChild(int32_t index) const;

    static void RegisterClass(Runtime::ClassBuilder<Sequence>& builder);

protected:
    void ApplyPosition(float position, bool rewinding) override;
    void Killed() override;

private:
    // Nests the tween at start (after the checks); false when refused.
    bool Nest(Tween* tween, const char* operation, float start);

    System::Collections::Generic::List<Tween*>* children = nullptr;
    // Where the last appended child starts: joined ones start there too.
    float lastStart = 0.0f;
};
} // namespace DG::Tweening
