#include "game/features/dialogs/DialogsFeatureClasses.h"

#include "game/ui/LoopScrollList.h"
#include "game/features/dialogs/views/ItemPageCell.h"
#include "game/features/dialogs/views/ItemPromptWindow.h"
#include "game/features/dialogs/views/OptionNoticeWindow.h"
#include "game/features/dialogs/views/TextInputDialogWindow.h"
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
