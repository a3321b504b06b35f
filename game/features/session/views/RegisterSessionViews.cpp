#include "game/features/session/views/PickListWindow.h"

// The session's views: window 116, the pick list of the servers and the scene's lines.
void RegisterSessionViews()
{
    RegisterPickListWindowClasses();
}
