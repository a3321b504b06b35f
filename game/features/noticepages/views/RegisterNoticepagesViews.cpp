#include "game/features/noticepages/views/NoticePictureWindow.h"

// The noticepages views' windows, panels and cells.
void RegisterNoticepagesViews()
{
    RegisterNoticePictureWindowClasses();
}
