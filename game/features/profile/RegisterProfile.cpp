#include "game/features/profile/ProfileWindowMgr.h"
#include "game/framework/SessionResetList.h"

namespace
{
// The message box of the player who left: letters shown, mails and notices (the letters stored
// for the device's other accounts stay).
void ClearMessageBox()
{
    ProfileWindowMgr::get_Instance()->ClearAll();
}
} // namespace

// The profile.
void RegisterProfile()
{
    AddSessionResetStep({"MessageBoxMgr::ClearAll", &ClearMessageBox, 11});
}
