// `Nuvra::Behaviour` (class 8 "Behaviour", abstract, base Component): a component that can be
// switched on and off and may take part in the per-frame passes. While enabled and on a game
// object active in the hierarchy it is registered with the update managers its subclass chooses
// (`AddToManager` / `RemoveFromManager`); `IsAddedToManagers` tells whether it is. The destructor
// touches no manager: a behaviour leaves them through `Deactivate` before it is destroyed.
// Owned like every object; main thread only.
//
// Class hooks: `InitializeClass` creates the four global update managers (BehaviourManager,
// FixedBehaviourManager, LateBehaviourManager, UpdateManager, in that order), `CleanupClass`
// deletes them in the same order.
#pragma once

#include "engine/core/Objects/Component.h"

#include <cstdint>

namespace Nuvra
{
class Behaviour : public Component
{
public:
    static constexpr int32_t kClassID = 8;

    // Enabled, not added to any manager.
    Behaviour(MemLabel label, ObjectCreationMode mode);
    ~Behaviour() override;

    int32_t GetClassID() const override { return kClassID; }
    // Component's hook, then `UpdateManagerState` with the game object's activity.
    void OnAfterLoad(int mode) override;
    // Leaves the managers when added.
    void Deactivate(int operation) override;
    // Component's fields, then "m_Enabled" ("UInt8", meta flags 257), aligned to 4.
    void TransferFields(Transfer& transfer) override;

    // ---- Appended virtual operations, in this order ----
    // The pass operations; nothing here.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    // Nothing when unchanged; else stores it and updates the manager state with the game
    // object's activity (inactive when detached).
    virtual void SetEnabled(bool enabled);
    // Join / leave the subclass's managers.
    virtual void AddToManager() = 0;
    virtual void RemoveFromManager() = 0;

    bool GetEnabled() const { return m_Enabled != 0; }
    bool IsAddedToManagers() const { return m_AddedToManagers; }
    // Joins the managers when active and enabled and not yet added; leaves them when added and
    // not (active and enabled).
    void UpdateManagerState(bool active);

    static void RegisterClassRecord();
    static void InitializeClass();
    static void CleanupClass();

private:
    bool IsGameObjectActive() const;

    uint8_t m_Enabled;
    bool m_AddedToManagers;
};
} // namespace Nuvra
