#include "game/features/prompts/views/DialogWindow.h"

// The prompts' windows: the tip window and the dialog window, with the prompts' own classes.
void RegisterPromptsViews()
{
    RegisterPromptViewClasses();
}
