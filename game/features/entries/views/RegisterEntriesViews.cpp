#include "game/features/bag/views/BagEquipPage.h"
#include "game/features/entries/views/EntryWindows.h"
#include "game/features/entries/views/RecycleWindow.h"
#include "game/features/entries/views/TitleUpTab.h"
#include "game/features/entries/views/UnitTrainingWindow.h"
#include "game/features/shop/PickMgr.h"

// The entry windows' classes, window 22's title tab's listener of the title result, and window
// 18's answer to a submit the pick manager saw taken; an item equipped from window 71's chooser
// shows on window 15.
void RegisterEntriesViews()
{
    RegisterEntryWindowClasses();
    TitleUpTab::RegisterHandlers();
    PickMgr::SetSubmitSucceeded(&RecycleWindow::NotifyServerDone);
    BagEquipPage::SetEquipChosenListener(&UnitTrainingWindow::OnEquipChosen);
}
