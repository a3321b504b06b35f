// `Nuvra::Skybox` (class 45 "Skybox", base Behaviour): a camera's own sky material, used instead
// of the render settings' one. It joins no manager. Main thread only.
#pragma once

#include "engine/core/Objects/Behaviour.h"

#include <cstdint>

class Transfer;

namespace Nuvra
{
class Material;

class Skybox : public Behaviour
{
public:
    static constexpr int32_t kClassID = 45;

    Skybox(MemLabel label, ObjectCreationMode mode);
    ~Skybox() override;

    int32_t GetClassID() const override { return kClassID; }
    // Behaviour's fields, then "m_CustomSkybox" ("PPtr<Material>", meta flags 0x800).
    void TransferFields(Transfer& transfer) override;
    void AddToManager() override {}
    void RemoveFromManager() override {}

    // The material of `m_CustomSkybox`, or null when it does not resolve.
    Material* GetMaterial() const;
    void SetMaterial(Material* material);
    int32_t GetCustomSkyboxID() const { return m_CustomSkybox; }

    // Registers Behaviour first when needed.
    static void RegisterClassRecord();

private:
    // Instance ID of a Material; 0 = none.
    int32_t m_CustomSkybox = 0;
};
} // namespace Nuvra
