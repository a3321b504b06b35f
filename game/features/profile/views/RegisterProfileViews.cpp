#include "game/features/profile/views/MailWindow.h"
#include "game/features/profile/views/PlayerInfoWindow.h"

// The profile's windows: the mail window and the player-info window.
void RegisterProfileViews()
{
    RegisterMailWindowClasses();
    RegisterPlayerInfoWindowClasses();
}
