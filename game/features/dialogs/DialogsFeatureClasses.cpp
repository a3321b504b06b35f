#include "game/features/dialogs/DialogsFeatureClasses.h"

#include "game/ui/LoopScrollList.h"
#include "game/features/dialogs/ItemPageCell.h"
#include "game/features/dialogs/ItemPromptWindow.h"
#include "game/features/dialogs/OptionNoticeWindow.h"
#include "game/features/dialogs/TextInputDialogWindow.h"
#include "game/features/reports/TextSubmitMgr.h"
#include "game/features/rewards/ItemDialogMgr.h"
#include "game/features/valuepreview/ValuePreviewMgr.h"

void RegisterDialogsFeatureClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterReportClasses();
    RegisterValuePreviewClasses();
    RegisterItemDialogClasses();
    RegisterLoopScrollListClasses();
    RegisterTextInputDialogClasses();
    RegisterOptionNoticeClasses();
    RegisterItemPromptClasses();
    RegisterItemPageCellClasses();
}
