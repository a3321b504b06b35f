#include "game/features/unlocks/views/UnlockEntryLineCell.h"

// The unlock list's entry lines.
void RegisterUnlocksViews()
{
    RegisterUnlockEntryLineClasses();
}
