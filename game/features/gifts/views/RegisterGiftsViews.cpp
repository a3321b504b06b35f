#include "game/features/gifts/views/TimedGiftWindow.h"

// The timed gifts' window.
void RegisterGiftsViews()
{
    RegisterTimedGiftWindowClasses();
}
