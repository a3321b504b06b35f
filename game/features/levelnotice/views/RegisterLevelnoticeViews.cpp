#include "game/features/levelnotice/views/LevelNoticeWindow.h"

// The level notice's window.
void RegisterLevelnoticeViews()
{
    RegisterLevelNoticeClasses();
}
