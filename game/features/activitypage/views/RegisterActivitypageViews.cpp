#include "game/features/activitypage/views/Window79.h"

// The activity page's window (window 79).
void RegisterActivitypageViews()
{
    RegisterWindow79Classes();
}
