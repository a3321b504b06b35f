#include "game/features/overlay/ActorBarSpawner.h"

// The overlay window, the actor bars and the flying icons.
void RegisterOverlay()
{
    RegisterOverlayClasses();
}
