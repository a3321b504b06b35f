// PlayerCardMgr: the player card's state (the target's brief, its id, the window the card returns
// to, whether it shows or opened a private chat, and the opener and mode bytes) is kept by the
// player info manager, which the chat fills when the server's brief arrives; this is its name on
// the card's side.
#pragma once

#include "game/features/players/PlayerInfoMgr.h"

using PlayerCardMgr = PlayerInfoMgr;
