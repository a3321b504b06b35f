#include "tools/windows/MailContactLayouts.h"

#include "game/features/contacts/views/FriendWindow.h"
#include "game/features/profile/views/MailWindow.h"

void RegisterMailContactClasses()
{
    RegisterMailWindowClasses();
    RegisterFriendWindowClasses();
}
