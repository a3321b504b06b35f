/*
 * Gathers the class registrations of the dialog windows, their managers and the loop scroll list
 * behind one call that does its work once.
 */
#include "game/windows/dialogs/DialogsFeatureClasses.h"

#include "game/ui/LoopScrollList.h"
#include "game/windows/dialogs/ItemPromptWindow.h"
#include "game/windows/dialogs/OptionNoticeWindow.h"
#include "game/windows/dialogs/TextInputDialogWindow.h"
#include "game/windows/reports/TextSubmitMgr.h"
#include "game/windows/rewards/ItemDialogMgr.h"
#include "game/windows/valuepreview/ValuePreviewMgr.h"

void RegisterDialogsFeatureClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set first, so a call made during the registrations below returns at once.
    s_Registered = true;
    RegisterReportClasses();
    RegisterValuePreviewClasses();
    RegisterItemDialogClasses();
    RegisterLoopScrollListClasses();
    RegisterTextInputDialogClasses();
    RegisterOptionNoticeClasses();
    RegisterItemPromptClasses();
}
