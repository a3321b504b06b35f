/*
 * Registers the script classes behind the notice and dialog windows by calling each feature's own
 * registration function in turn, so that a caller needs a single call. It keeps no state of its
 * own. A window whose prefab joins NoticeDialogPrefabs needs its registration in this list too, or
 * its classes stay unknown to callers that rely on it.
 */
#include "tools/windows/NoticeDialogClasses.h"

#include "game/features/activities/views/CategoryListWindow.h"
#include "game/features/guild/views/GuildEventWindow.h"
#include "game/features/markedentries/views/MarkedEntryWindow.h"
#include "game/features/noticepages/views/NoticePictureWindow.h"
#include "game/features/notices/views/ItemRevealWindow.h"
#include "game/features/optionmenu/views/ActionMenuLine.h"
#include "game/features/optionmenu/views/OptionMenuWindow.h"
#include "game/features/rewards/views/RewardListWindow.h"
#include "game/features/screenfade/views/ScreenFadeWindow.h"
#include "game/features/session/views/PickListWindow.h"
#include "game/features/shop/views/ExtraAttemptWindow.h"
#include "game/features/story/views/LocationTitleWindow.h"
#include "game/features/story/views/OpeningSkipWindow.h"
#include "platform/runtime/MetadataRegistry.h"

// The dialogs' views (windows 89, 92 and 93 and their parts), registered once.
void RegisterDialogsViews();

void RegisterNoticeDialogLayoutClasses()
{
    RegisterLocationTitleWindowClasses();
    RegisterOpeningSkipWindowClasses();
    RegisterScreenFadeClasses();
    RegisterDialogsViews();
    RegisterMarkedEntryClasses();
    RegisterNoticePictureWindowClasses();
    RegisterOptionMenuWindowClasses();
    RegisterActionMenuLineClasses();
    RegisterExtraAttemptWindowClasses();
    RegisterCategoryListClasses();
    RegisterItemRevealWindowClasses();
    RegisterRewardListWindowClasses();
    RegisterPickListWindowClasses();
    // This registration is the one that takes an argument: the image for the script assembly,
    // asked for by name at the call.
    RegisterGuildEventWindowClasses(Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll"));
}
