// The process set-up of the window tests that speak group 1 (session/Group1TestMain.h), with
// the views the handlers' windows are (registered by the features' views entries in the game):
// window 36's, the login window's with its session calls, the pick list's, the request wait's,
// window 138's activity lines and the profile's windows.
#include "game/features/achievements/views/Window36.h"
#include "game/features/creation/views/Window101.h"
#include "game/features/guild/views/MemberGroupActivityLines.h"
#include "game/features/profile/views/MailWindow.h"
#include "game/features/profile/views/PlayerInfoWindow.h"
#include "game/features/requests/views/RequestWaitWindow.h"
#include "game/features/session/views/PickListWindow.h"
#include "tests/game/features/session/Group1TestMain.h"

namespace
{
void RegisterHandlerViews()
{
    RegisterWindow36Classes();
    RegisterMemberGroupActivityLineClasses();
    RegisterRequestWaitClasses();
    RegisterMailWindowClasses();
    RegisterPlayerInfoWindowClasses();
    RegisterPickListWindowClasses();
    RegisterWindow101Classes();
}
} // namespace

int main(int argc, char** argv)
{
    return RunGroup1Tests(argc, argv, "Handler Test Domain", &RegisterHandlerViews);
}
