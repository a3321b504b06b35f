#include "game/features/popup/views/PopupWindow.h"

// The pop-up window.
void RegisterPopupViews()
{
    RegisterPopupClasses();
}
