#include "game/features/story/views/CinematicBarsWindow.h"
#include "game/features/story/views/LocationTitleWindow.h"
#include "game/features/story/views/OpeningSkipWindow.h"
#include "game/features/story/views/StoryDialogueWindow.h"

// The story's windows: the dialogue, the cinematic bars, the location title with the scene's
// sources of its texts, and the opening's skip control.
void RegisterStoryViews()
{
    RegisterStoryDialogueWindowClasses();
    RegisterCinematicBarsWindowClasses();
    RegisterLocationTitleWindowClasses();
    LocationTitleWindow::InstallSceneSources();
    RegisterOpeningSkipWindowClasses();
}
