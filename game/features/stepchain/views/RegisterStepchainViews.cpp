#include "game/features/stepchain/views/Window77.h"
#include "game/features/stepchain/views/Window78.h"
#include "game/features/valuepreview/ValuePreviewMgr.h"

// Window 77's previews open the value preview; window 78 is the step chain's view.
void RegisterStepchainViews()
{
    Window77::SetPreviewOpener([](uint16_t id) { ValuePreviewMgr::get_Instance()->Show(id); });
    Window78::InstallView();
    RegisterStepChainWindowClasses();
}
