// `Nuvra::LevelGameManager` (class 3 "LevelGameManager", base GameManager, abstract): the base of
// the per-scene managers, replaced with each scene. Its name is its class name. No serialized
// fields. Main thread only.
#pragma once

#include "engine/core/Objects/GameManager.h"

namespace Nuvra
{
class LevelGameManager : public GameManager
{
public:
    static constexpr int32_t kClassID = 3;

    LevelGameManager(MemLabel label, ObjectCreationMode mode);
    ~LevelGameManager() override;

    // The class name of the object's class.
    const char* GetName() const override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    // Registers GameManager first when needed.
    static void RegisterClassRecord();
};
} // namespace Nuvra
