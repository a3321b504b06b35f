// WindowSoundList: a window manager's component holding two lists of sound ids and the flag
// that picks one of them for the audio manager's PlayRandomFromList: the flag set picks the
// second list, clear the first. Main thread.
// One of the game's miscellaneous services.
#pragma once

#include "game/framework/CachedBehaviour.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
}

class WindowSoundList final : public CachedBehaviour
{
public:
    WindowSoundList() {}

    bool useSecondList = false;
    System::ArrayOf<int32_t>* firstList = nullptr;
    System::ArrayOf<int32_t>* secondList = nullptr;

    // The list the flag picks (null when that list is not set).
    System::ArrayOf<int32_t>* GetSelectedList() const { return useSecondList ? secondList : firstList; }

    static void RegisterClass(Runtime::ClassBuilder<WindowSoundList>& builder);
};
