// TimedGiftWindow: window 112, the timed gifts and the counter reward, as far as the timed gift
// manager drives it: the full refresh (every gift line, the counter line and the current reward's
// name), the counter refresh and the refresh of one gift line by index. A gift line shows its
// remaining time ("mm:ss", minutes past the hour included) while it waits and nothing once it is
// claimable or taken; the counter line shows its elapsed and required times ("mm:ss/mm:ss").
// The widgets are the window's own (set by its prefab); a missing one is skipped. The manager's
// slots are read as they stand; a slot not made yet leaves its line as it was. While shown it
// ticks the manager once a frame (Update). Main thread.
// Block 10 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
}
namespace NuvraEngine::UI
{
class Text;
}

class TimedGiftWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 112;

    TimedGiftWindow() {}

    void Refresh();
    void RefreshCounter();
    void RefreshSlot(int32_t index);
    // Lifecycle: the manager's frame tick.
    void Update();

    // One text per gift line (five), the counter line and the current reward's name.
    System::ArrayOf<NuvraEngine::UI::Text*>* giftTimes = nullptr;
    NuvraEngine::UI::Text* counterTime = nullptr;
    NuvraEngine::UI::Text* currentName = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<TimedGiftWindow>& builder);
};
