#include "game/ui/LoopScrollList.h"
#include "game/features/dialogs/views/ItemPageCell.h"
#include "game/features/dialogs/views/ItemPromptWindow.h"
#include "game/features/dialogs/views/OptionNoticeWindow.h"
#include "game/features/dialogs/views/TextInputDialogWindow.h"
#include "game/features/reports/TextSubmitMgr.h"
#include "game/features/rewards/ItemDialogMgr.h"
#include "game/features/valuepreview/ValuePreviewMgr.h"

// The dialog windows (windows 89, 92 and 93) in the game's assembly, after the managers they show.
void RegisterDialogsViews()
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
