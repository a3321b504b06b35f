#include "game/features/scripts/LinkOpener.h"

// The event scripts' feature: the links they open go to the game's windows and scripts.
void RegisterScripts()
{
    LinkOpener::SetOpener(&LinkOpener::OpenLinkedFeature);
}
