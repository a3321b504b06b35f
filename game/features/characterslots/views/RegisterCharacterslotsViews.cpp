#include "game/features/bag/BagMgr.h"
#include "game/features/characterslots/views/CharacterChoiceWindow.h"
#include "game/features/characterslots/views/CharacterSlotWindow.h"

// Window 12's and the character choice window's classes, and the choice's tip after the bag saved
// the batch it sent.
void RegisterCharacterslotsViews()
{
    RegisterCharacterSlotWindowClasses();
    RegisterCharacterChoiceWindowClasses();
    BagMgr::SetLayoutSavedListener(&CharacterChoiceWindow::OnLayoutSaved);
}
