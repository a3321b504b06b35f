#include "game/features/featuremenu/FeatureMenuMgr.h"

// The featuremenu managers' classes.
void RegisterFeaturemenu()
{
    RegisterFeatureMenuClasses();
}
