#include "game/features/settings/views/SettingsWindow.h"

// The settings window.
void RegisterSettingsViews()
{
    RegisterSettingsClasses();
}
