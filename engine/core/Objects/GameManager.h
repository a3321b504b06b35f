// `Nuvra::GameManager` (class 9 "GameManager", base Object, abstract): the base of the engine's
// manager objects, each of which is current in a fixed slot of the manager context. Destroying a
// manager clears every context slot that holds it (`CleanupBeforeDestroy`). No serialized fields.
// Main thread only.
#pragma once

#include "engine/core/Objects/Object.h"

namespace Nuvra
{
class GameManager : public Object
{
public:
    static constexpr int32_t kClassID = 9;

    GameManager(MemLabel label, ObjectCreationMode mode);
    ~GameManager() override;

    void CleanupBeforeDestroy() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    // ---- Operations GameManager adds, in this order ----
    // Whether the manager holds content (true unless a manager says otherwise); per-scene managers
    // without content may be left out when the context's managers are collected.
    virtual bool HasContent() const;
    // Called at shutdown for the legacy-networking managers; does nothing here.
    virtual void NetworkOnQuit();
    // Called once a frame for the legacy-networking managers; does nothing here.
    virtual void NetworkUpdate();

    // Registers Object first when needed.
    static void RegisterClassRecord();
};
} // namespace Nuvra
