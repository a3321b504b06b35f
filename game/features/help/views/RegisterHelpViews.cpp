#include "game/features/help/views/HelpTextWindow.h"

// The help text's window.
void RegisterHelpViews()
{
    RegisterHelpTextClasses();
}
