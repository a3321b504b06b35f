// PanelClick: the click listener window 36's panels put on an item's button: it calls a handler
// of the panel with the item's index. Bind replaces every click listener of the button (nothing
// for a missing button). Main thread.
// Block 7 of the game's windows.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

class IWindowPanel;

namespace NuvraEngine::UI
{
class Button;
}

class PanelClick final : public System::Object
{
public:
    using Handler = void (*)(IWindowPanel* panel, int32_t index);

    PanelClick(IWindowPanel* panel, Handler handler, int32_t index) : panel(panel), handler(handler), index(index) {}
    void Run() { handler(panel, index); }

    static void Bind(NuvraEngine::UI::Button* button, IWindowPanel* panel, Handler handler, int32_t index);
    template <class T, void (T::*Method)(int32_t)>
    static void Bind(NuvraEngine::UI::Button* button, T* panel, int32_t index)
    {
        Bind(button, panel, [](IWindowPanel* target, int32_t at) { (static_cast<T*>(target)->*Method)(at); }, index);
    }

    static void RegisterClass(Runtime::ClassBuilder<PanelClick>& builder);

private:
    IWindowPanel* panel;
    Handler handler;
    int32_t index;
};
