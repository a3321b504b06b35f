// Tween: a handle of the tweening library (DOTween) for one running tween. Built so far: what
// the game's callers do with a handle, ending it: Kill stops the tween (and, with complete, jumps
// it to its end first); a killed tween stays killed and a second Kill does nothing. The stand-in
// animates nothing; it records the kills it took. A managed object; main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace DG::Tweening
{
class Tween final : public System::Object
{
public:
    Tween() {}

    void Kill(bool complete = false);
    bool IsActive() const { return !killed; }
    // Kills that took effect (0 or 1) and whether the one that did completed the tween.
    int32_t GetKillCount() const { return killCount; }
    bool WasCompleted() const { return completed; }

    static void RegisterClass(Runtime::ClassBuilder<Tween>& builder);

private:
    bool killed = false;
    bool completed = false;
    int32_t killCount = 0;
};
} // namespace DG::Tweening

// Registers the tweening classes in the library's assembly; later calls do nothing.
void RegisterTweeningClasses();
