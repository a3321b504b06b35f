#include "game/features/lineup/LineupMgr.h"

// The lineup managers' classes.
void RegisterLineup()
{
    RegisterLineupClasses();
}
