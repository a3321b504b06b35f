#include "game/features/puzzle/views/PuzzleWindow.h"

// The puzzle's window.
void RegisterPuzzleViews()
{
    RegisterPuzzleClasses();
}
