// Sequence: a tween made of tweens played one after another (`Append`): a child starts where the
// children before it end, its own delay included in its place; the sequence's duration is the sum
// of theirs. Appended tweens are nested: the sequence starts, moves, completes and rewinds them,
// and they refuse controls of their own. Append is refused with a warning (nothing changes) on a
// killed sequence or one that has started, and for a null, killed, nested, started or endless
// tween or the sequence itself. An empty sequence completes at its first played frame. Managed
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
    int32_t GetChildCount() const;
    Tween* GetChild(int32_t index) const;

    static void RegisterClass(Runtime::ClassBuilder<Sequence>& builder);

protected:
    void ApplyPosition(float position, bool rewinding) override;
    void Killed() override;

private:
    System::Collections::Generic::List<Tween*>* children = nullptr;
};
} // namespace DG::Tweening
