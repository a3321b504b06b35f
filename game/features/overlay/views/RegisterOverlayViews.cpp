#include "game/features/overlay/views/ActorBarSpawner.h"

// The overlay window, the actor bars and the flying icons.
void RegisterOverlayViews()
{
    RegisterOverlayClasses();
}
