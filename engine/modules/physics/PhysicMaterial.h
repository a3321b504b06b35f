// `PhysicMaterial` (class 134 "PhysicMaterial", base NamedObject): friction and bounciness of the
// colliders that reference it and how two surfaces combine them (0 average, 1 minimum,
// 2 multiply, 3 maximum). Each material owns one kit material, made by its post-load hook;
// `bounciness` is stored as given and reaches the kit clamped to [0, 1]. Older data that spells
// the field "bouncyness" loads into `bounciness`.
//
// Main thread only.
#pragma once

#include "engine/core/Objects/NamedObject.h"
#include "platform/kits/physics/PhysicsKit.h"

class PhysicMaterial : public Nuvra::NamedObject
{
public:
    static constexpr int32_t kClassID = 134;

    PhysicMaterial(MemLabel label, ObjectCreationMode mode);
    ~PhysicMaterial() override;

    int32_t GetClassID() const override { return kClassID; }
    void CleanupBeforeDestroy() override;
    void OnAfterLoad(int mode) override;
    void Reset() override;
    void TransferFields(Transfer& transfer) override;

    // Writes the values into `target`, or into the own kit material when null.
    void ApplyToKitMaterial(physkit::Material* target) const;
    // The values onto the kit's default material, which colliders without a material use.
    void ApplyToDefaultKitMaterial() const;
    void ReleaseKitMaterial();
    physkit::Material* GetKitMaterial() const { return m_KitMaterial; }

    float dynamicFriction;
    float staticFriction;
    float bounciness;
    int32_t frictionCombine;
    int32_t bounceCombine;

    static void RegisterClassRecord();
    // The former field name "bouncyness".
    static void InitializeClass();

private:
    physkit::Material* m_KitMaterial;
};
