/*
 * Keeps a controller linked to its users and to the clips it plays, and dissolves both links on
 * clean-up.
 */
#include "engine/modules/animation/RuntimeAnimatorController.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/modules/animation/AnimationClip.h"

RuntimeAnimatorController::RuntimeAnimatorController(MemLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_Users(this), m_Dependencies(this)
{
}

RuntimeAnimatorController::~RuntimeAnimatorController() = default;

void RuntimeAnimatorController::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::NamedObject::kClassID, &Nuvra::NamedObject::RegisterClassRecord,
                          "RuntimeAnimatorController", int32_t(sizeof(RuntimeAnimatorController)), nullptr, true);
}

void RuntimeAnimatorController::CleanupBeforeDestroy()
{
    // Sent while the users are still linked; after the Clear below the message would reach nobody.
    m_Users.SendMessage(kOnDidModifyAnimatorController);
    m_Users.Clear();
    m_Dependencies.Clear();
    NamedObject::CleanupBeforeDestroy();
}

void RuntimeAnimatorController::RegisterWithClips()
{
    // Starting from an empty list drops clips that are no longer listed, so this can run again
    // whenever the clip list changes.
    m_Dependencies.Clear();
    for (int32_t id : GetClipListForRegistration())
        if (AnimationClip* clip = PPtr<AnimationClip>(id).Get())
            clip->AddUser(m_Dependencies);
}
