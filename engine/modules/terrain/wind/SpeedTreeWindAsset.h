// `SpeedTreeWindAsset` (class 228 "SpeedTreeWindAsset", base NamedObject): the wind behaviour of
// one tree model, shared by every tree that uses it. Stored form: "m_Name", then "m_Wind"
// ("SpeedTreeWind", 1,376 packed bytes). Loading registers its wind with the tree wind manager;
// destruction unregisters it. Main thread only.
#pragma once

#include "engine/core/Objects/NamedObject.h"
#include "engine/modules/terrain/wind/SpeedTreeWind.h"

class SpeedTreeWindAsset : public Nuvra::NamedObject
{
public:
    static constexpr int32_t kClassID = 228;

    SpeedTreeWindAsset(MemLabel label, ObjectCreationMode mode);
    ~SpeedTreeWindAsset() override;

    int32_t GetClassID() const override { return kClassID; }
    void CleanupBeforeDestroy() override;
    void OnAfterLoad(int mode) override;
    void TransferFields(Transfer& transfer) override;

    Nuvra::SpeedTreeWind& GetWind() { return m_Wind; }
    const Nuvra::SpeedTreeWind& GetWind() const { return m_Wind; }

    static void RegisterClassRecord();

private:
    Nuvra::SpeedTreeWind m_Wind;
};
