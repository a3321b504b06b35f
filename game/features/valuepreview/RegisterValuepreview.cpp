#include "game/features/valuepreview/ValuePreviewMgr.h"

// The valuepreview managers' classes.
void RegisterValuepreview()
{
    RegisterValuePreviewClasses();
}
