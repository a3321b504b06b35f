// `Nuvra::GlobalGameManager` (class 6 "GlobalGameManager", base GameManager, abstract): the base of
// the project-wide managers loaded once from the global settings and kept until shutdown. Its name
// is its class name. No serialized fields. Main thread only.
#pragma once

#include "engine/core/Objects/GameManager.h"

namespace Nuvra
{
class GlobalGameManager : public GameManager
{
public:
    static constexpr int32_t kClassID = 6;

    GlobalGameManager(MemLabel label, ObjectCreationMode mode);
    ~GlobalGameManager() override;

    // The class name of the object's class.
    const char* GetName() const override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    // Registers GameManager first when needed.
    static void RegisterClassRecord();
};
} // namespace Nuvra
