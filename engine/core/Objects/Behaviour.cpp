/*
 * Keeps a behaviour's membership in the update managers in step with its enabled flag and its game
 * object's activity, and creates and deletes the global managers. Enabling and loading both go
 * through UpdateManagerState, which calls the subclass's join or leave operation only on a change;
 * deactivation leaves directly.
 */
#include "engine/core/Objects/Behaviour.h"

#include "engine/core/Objects/BehaviourManager.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/FixedBehaviourManager.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/LateBehaviourManager.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/UpdateManager.h"

namespace Nuvra
{
namespace
{
BehaviourManager* s_BehaviourManager = nullptr;
FixedBehaviourManager* s_FixedBehaviourManager = nullptr;
LateBehaviourManager* s_LateBehaviourManager = nullptr;
UpdateManager* s_UpdateManager = nullptr;
} // namespace

// Starts enabled but unregistered; joining waits for a later UpdateManagerState call, since
// AddToManager is pure virtual here.
Behaviour::Behaviour(MemLabel label, ObjectCreationMode mode)
    : Component(label, mode), m_Enabled(1), m_AddedToManagers(false)
{
}

Behaviour::~Behaviour() = default;

void Behaviour::Update() {}
void Behaviour::FixedUpdate() {}
void Behaviour::LateUpdate() {}

bool Behaviour::IsGameObjectActive() const
{
    return GetGameObjectPtr() != nullptr && GetGameObjectPtr()->IsActiveInHierarchy();
}

void Behaviour::SetEnabled(bool enabled)
{
    if (enabled == GetEnabled())
        return;
    // Stored first, because UpdateManagerState reads it.
    m_Enabled = enabled ? 1 : 0;
    UpdateManagerState(IsGameObjectActive());
}

void Behaviour::UpdateManagerState(bool active)
{
    if (active && m_Enabled != 0 && !m_AddedToManagers)
    {
        // Set before the virtual call, so a nested call with the same state does not join twice.
        m_AddedToManagers = true;
        AddToManager();
    }
    else if (m_AddedToManagers && (!active || m_Enabled == 0))
    {
        m_AddedToManagers = false;
        RemoveFromManager();
    }
}

void Behaviour::OnAfterLoad(int mode)
{
    Component::OnAfterLoad(mode);
    UpdateManagerState(IsGameObjectActive());
}

void Behaviour::Deactivate(int operation)
{
    Component::Deactivate(operation);
    // Leaves whatever the enabled flag says, and keeps that flag unchanged.
    if (m_AddedToManagers)
    {
        m_AddedToManagers = false;
        RemoveFromManager();
    }
}

void Behaviour::TransferFields(Transfer& transfer)
{
    Component::TransferFields(transfer);
    // Transfers the raw byte without touching the managers; OnAfterLoad brings them into step. Any
    // non-zero value counts as enabled, so after loading 5, SetEnabled(true) changes nothing.
    TransferField(transfer, "m_Enabled", m_Enabled, 257);
    transfer.Align();
}

void Behaviour::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Component::kClassID, &Component::RegisterClassRecord, "Behaviour",
                          sizeof(Behaviour), nullptr, true);
}

void Behaviour::InitializeClass()
{
    s_BehaviourManager = new BehaviourManager();
    SetBehaviourManager(s_BehaviourManager);
    s_FixedBehaviourManager = new FixedBehaviourManager();
    SetFixedBehaviourManager(s_FixedBehaviourManager);
    s_LateBehaviourManager = new LateBehaviourManager();
    SetLateBehaviourManager(s_LateBehaviourManager);
    s_UpdateManager = new UpdateManager();
    SetUpdateManager(s_UpdateManager);
}

void Behaviour::CleanupClass()
{
    // Each global pointer is cleared before its manager is deleted, so it never refers to a
    // destroyed one.
    SetBehaviourManager(nullptr);
    delete s_BehaviourManager;
    s_BehaviourManager = nullptr;
    SetFixedBehaviourManager(nullptr);
    delete s_FixedBehaviourManager;
    s_FixedBehaviourManager = nullptr;
    SetLateBehaviourManager(nullptr);
    delete s_LateBehaviourManager;
    s_LateBehaviourManager = nullptr;
    SetUpdateManager(nullptr);
    delete s_UpdateManager;
    s_UpdateManager = nullptr;
}
} // namespace Nuvra
