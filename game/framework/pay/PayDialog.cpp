/*
 * Forwards dialog and wait-window calls to two installed hooks; setting a hook again replaces the
 * earlier one, null removes it, and calls made without one are dropped.
 */
#include "game/framework/pay/PayDialog.h"

namespace PayDialog
{
namespace
{
TextDialog s_TextDialog = nullptr;
WaitWindow s_WaitWindow = nullptr;
} // namespace

void SetTextDialog(TextDialog dialog)
{
    s_TextDialog = dialog;
}

void ShowText(uint32_t title, System::String* body)
{
    if (s_TextDialog != nullptr)
        s_TextDialog(title, body);
}

void SetWaitWindow(WaitWindow window)
{
    s_WaitWindow = window;
}

void ShowWait()
{
    if (s_WaitWindow != nullptr)
        s_WaitWindow(true);
}

void HideWait()
{
    if (s_WaitWindow != nullptr)
        s_WaitWindow(false);
}
} // namespace PayDialog
