// PayDialog: what the payment channels show: the failure dialog with a composed body (the prompt
// manager's two-button dialog, style 4, no buttons) and the wait window (window 3). Both live
// above the framework, so the game installs them at start; none installed: nothing shows. The
// wait hook is told to show or hide and does so only when the window is not already in that
// state. Main thread.
#pragma once

#include <cstdint>

namespace System
{
class String;
}

namespace PayDialog
{
using TextDialog = void (*)(uint32_t title, System::String* body);
void SetTextDialog(TextDialog dialog);
void ShowText(uint32_t title, System::String* body);

using WaitWindow = void (*)(bool show);
void SetWaitWindow(WaitWindow window);
void ShowWait();
void HideWait();
} // namespace PayDialog
