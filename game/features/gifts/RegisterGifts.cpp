#include "game/features/gifts/TimedGiftMgr.h"

// The timed gifts.
void RegisterGifts()
{

}

// Its message handlers, stored when the network client builds its handler table.
void RegisterGiftsHandlers()
{
    TimedGiftMgr::RegisterHandlers();
}
