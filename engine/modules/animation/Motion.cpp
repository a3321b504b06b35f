/*
 * Ties a motion's user list to the object's clean-up and registers the class as abstract.
 */
#include "engine/modules/animation/Motion.h"

#include "engine/core/Objects/ClassRegistry.h"

Motion::Motion(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode), m_Users(this) {}

Motion::~Motion() = default;

void Motion::CleanupBeforeDestroy()
{
    m_Users.Clear();
    NamedObject::CleanupBeforeDestroy();
}

void Motion::AddUser(UserList& user)
{
    // The user's list makes the link, with the motion's own list as the other end.
    user.AddUser(m_Users);
}

void Motion::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::NamedObject::kClassID, &Nuvra::NamedObject::RegisterClassRecord, "Motion",
                          int32_t(sizeof(Motion)), nullptr, true);
}
