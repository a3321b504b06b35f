#include "game/features/guide/views/GuideWindow.h"

// The guide's window.
void RegisterGuideViews()
{
    RegisterGuideWindowClasses();
}
