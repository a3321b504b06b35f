#include "game/features/contacts/ContactMgr.h"

// The contacts' manager.
void RegisterContacts()
{
    RegisterContactClasses();
}
