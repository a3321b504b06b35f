#include "game/features/confirm/ConfirmWindowRelay.h"

// The confirm managers' classes.
void RegisterConfirm()
{
    RegisterConfirmRelayClasses();
}
