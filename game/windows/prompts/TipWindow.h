// TipWindow: window 5, the short messages of the game. Built so far: ShowTip keeps the text of
// the styles that take one (7, 8, 9 and 12) with its style and value, then shows the window
// through the UI manager for every style. How each style looks comes with the window's layout.
// Main thread.
// Block 5 of the game's features.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace System
{
class String;
}

class TipWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 5;

    void ShowTip(int32_t style, System::String* text, int32_t value, bool flag);

    // The text, style and value of the last tip that took a text; null before any.
    System::String* GetTipText() const { return tipText; }
    int32_t GetTipStyle() const { return tipStyle; }
    int32_t GetTipValue() const { return tipValue; }

    static void RegisterClass(Runtime::ClassBuilder<TipWindow>& builder);

private:
    System::String* tipText = nullptr;
    int32_t tipStyle = 0;
    int32_t tipValue = 0;
};

// Registers the window's class in the game's assembly; later calls do nothing.
void RegisterTipWindowClasses();
