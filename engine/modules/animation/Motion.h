// `Motion` (class 207 "Motion", base NamedObject, abstract): the asset base of everything an
// animator state can play. Beyond the named object it keeps a user list: the objects that depend
// on the motion (controllers, override controllers, legacy components) are linked into it and
// hear "OnDidModifyMotion" and "OnDidDeleteMotion". Its queries are answered by the concrete
// class (`AnimationClip` is the only one). Main thread only.
#pragma once

#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/NamedObject.h"
#include "engine/core/Objects/UserList.h"

class Motion : public Nuvra::NamedObject
{
public:
    static constexpr int32_t kClassID = 207;

    Motion(MemLabel label, ObjectCreationMode mode);
    ~Motion() override;

    int32_t GetClassID() const override { return kClassID; }
    // Clears the user list (after the concrete class has told its users).
    void CleanupBeforeDestroy() override;

    // ---- Virtual operations added by Motion, in this order ----
    virtual float GetDuration() const = 0;
    virtual float GetAverageAngularSpeed() const = 0;
    virtual Vector3f GetAverageSpeed() const = 0;
    virtual float GetApparentSpeed() const = 0;
    virtual bool IsHumanMotion() const = 0;
    virtual bool IsLooping() const = 0;
    virtual bool IsLegacy() const = 0;
    // Links the user's list and the motion's both ways.
    virtual void AddUser(UserList& user);

    UserList& GetUserList() { return m_Users; }

    static void RegisterClassRecord();

private:
    UserList m_Users;
};
