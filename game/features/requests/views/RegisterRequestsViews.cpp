#include "game/features/requests/views/RequestWaitWindow.h"

// The requests' views: the request wait window's classes.
void RegisterRequestsViews()
{
    RegisterRequestWaitClasses();
}
