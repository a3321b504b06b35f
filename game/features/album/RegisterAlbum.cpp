#include "game/features/album/AccountCardCapture.h"
#include "game/features/session/SessionMgr.h"

// The account card's capture, which the session takes once an account is shown.
void RegisterAlbum()
{
    RegisterAlbumClasses();
    SessionMgr::SetAccountCardCapture(&AccountCardCapture::Capture);
}
