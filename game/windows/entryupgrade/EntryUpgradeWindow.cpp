/*
 * Keeps the window's button states and label in plain fields. Callers number the buttons from 1
 * while the array starts at 0, so button 5 lives in slot 4, and both accessors check the range
 * before they index.
 */
#include "game/windows/entryupgrade/EntryUpgradeWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "platform/runtime/ClassBuilder.h"

void EntryUpgradeWindow::SetButtonInteractable(int32_t button, bool interactable)
{
    if (button >= 1 && button <= kButtonCount)
        buttons[button - 1] = interactable;
}

bool EntryUpgradeWindow::IsButtonInteractable(int32_t button) const
{
    return button >= 1 && button <= kButtonCount && buttons[button - 1];
}

void EntryUpgradeWindow::ResetWindow()
{
    labelText = kIdleLabelText;
    for (bool& button : buttons)
        button = true;
    ++resets;
}

void EntryUpgradeWindow::RegisterClass(Runtime::ClassBuilder<EntryUpgradeWindow>& builder)
{
    builder.Field("labelText", &EntryUpgradeWindow::labelText);
    builder.Field("effectAnchor", &EntryUpgradeWindow::effectAnchor);
}
