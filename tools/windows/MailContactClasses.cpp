#include "tools/windows/MailContactLayouts.h"

#include "game/features/contacts/views/FriendWindow.h"
#include "game/features/profile/views/MailWindow.h"
#include "game/features/tasks/views/TaskPointsWindow.h"

void RegisterMailContactClasses()
{
    RegisterMailWindowClasses();
    RegisterFriendWindowClasses();
    RegisterTaskPointsWindowClasses();
}
