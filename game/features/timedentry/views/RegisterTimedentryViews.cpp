#include "game/features/timedentry/views/TimedEntryWindow.h"

// The timed entry's window.
void RegisterTimedentryViews()
{
    RegisterTimedEntryClasses();
}
