#include "game/features/guild/views/MemberGroupWindow.h"

// The guild views' windows, panels and cells.
void RegisterGuildViews()
{
    RegisterMemberGroupWindowClasses();
}
