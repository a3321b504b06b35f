#include "game/features/bag/BagMgr.h"
#include "game/features/characterslots/views/CharacterChoiceWindow.h"

// The character choice window's class, and its tip after the bag saved the batch it sent.
void RegisterCharacterslotsViews()
{
    RegisterCharacterChoiceWindowClasses();
    BagMgr::SetLayoutSavedListener(&CharacterChoiceWindow::OnLayoutSaved);
}
