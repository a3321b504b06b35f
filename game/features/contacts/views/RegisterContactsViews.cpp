#include "game/features/contacts/views/FriendWindow.h"

// The contacts' views: window 105 with its rows.
void RegisterContactsViews()
{
    RegisterFriendWindowClasses();
}
