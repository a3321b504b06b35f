/*
 * Ties the wind stored in a tree asset to the manager's list: loading adds its address, cleanup
 * takes it out, and field transfer hands the stored part on to the wind itself.
 */
#include "engine/modules/terrain/wind/SpeedTreeWindAsset.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/modules/terrain/wind/SpeedTreeWindManager.h"

SpeedTreeWindAsset::SpeedTreeWindAsset(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

SpeedTreeWindAsset::~SpeedTreeWindAsset() = default;

void SpeedTreeWindAsset::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::NamedObject::kClassID, &Nuvra::NamedObject::RegisterClassRecord,
                          "SpeedTreeWindAsset", int32_t(sizeof(SpeedTreeWindAsset)),
                          &ProduceObjectOfClass<SpeedTreeWindAsset>, false);
}

void SpeedTreeWindAsset::CleanupBeforeDestroy()
{
    // The manager keeps a bare pointer to this member, so it must go before the object does;
    // unregistering an unknown wind does nothing.
    Nuvra::SpeedTreeWindManager::Get().Unregister(&m_Wind);
    NamedObject::CleanupBeforeDestroy();
}

void SpeedTreeWindAsset::OnAfterLoad(int)
{
    Nuvra::SpeedTreeWindManager::Get().Register(&m_Wind);
}

void SpeedTreeWindAsset::TransferFields(Transfer& transfer)
{
    NamedObject::TransferFields(transfer);
    // The stored wind is only floats and flags, so a remapping pass ends after the base fields.
    if (transfer.IsRemapping())
        return;
    if (!transfer.BeginField("m_Wind", "SpeedTreeWind", 0))
        return;
    m_Wind.Transfer(transfer);
    transfer.EndField();
}
