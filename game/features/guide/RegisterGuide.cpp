#include "game/features/guide/GuideMgr.h"

// The guide managers' classes.
void RegisterGuide()
{
    RegisterGuideClasses();
}
