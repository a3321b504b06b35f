/*
 * Gives two settings managers their default values, their stored layout and their entries in the
 * class registry. The order of the calls in each TransferFields is the order of the data, base
 * class first, so swapping two of them would misread existing player data.
 * RegisterServicesClassCallbacks ties each class ID to a RegisterClassRecord function, which in
 * turn supplies the registry with the parent class, the object size and the factory.
 */
#include "host/ServicesSettings.h"

#include "host/CloudWebServicesManager.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Transfer.h"

namespace Nuvra
{
NuvraAdsSettings::NuvraAdsSettings(MemLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    // Names the class because a virtual call made in a constructor does not reach an override in a
    // further derived class; the qualified form shows which version runs.
    NuvraAdsSettings::Reset();
}

NuvraAdsSettings::~NuvraAdsSettings() = default;

void NuvraAdsSettings::Reset()
{
    GlobalGameManager::Reset();
    enabled = false;
    enabledPlatforms = kAllPlatforms;
    initializeOnStartup = true;
    testMode = false;
    iosGameId = EngineString();
    androidGameId = EngineString();
}

void NuvraAdsSettings::TransferFields(Transfer& transfer)
{
    GlobalGameManager::TransferFields(transfer);
    TransferField(transfer, "m_Enabled", enabled);
    TransferField(transfer, "m_InitializeOnStartup", initializeOnStartup);
    TransferField(transfer, "m_TestMode", testMode);
    // The three switches take one byte each, so the position is 3 past their start here; aligning
    // puts the 32-bit platform set at 4.
    transfer.Align();
    TransferField(transfer, "m_EnabledPlatforms", enabledPlatforms);
    TransferField(transfer, "m_IosGameId", iosGameId);
    TransferField(transfer, "m_AndroidGameId", androidGameId);
}

void NuvraAdsSettings::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, GlobalGameManager::kClassID, &GlobalGameManager::RegisterClassRecord,
                          "NuvraAdsSettings", int32_t(sizeof(NuvraAdsSettings)),
                          &ProduceObjectOfClass<NuvraAdsSettings>, false);
}

// Unlike the ads settings, this constructor runs no reset; the initialisers in the class
// declaration supply the same defaults.
NuvraAnalyticsManager::NuvraAnalyticsManager(MemLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode)
{
}

NuvraAnalyticsManager::~NuvraAnalyticsManager() = default;

void NuvraAnalyticsManager::Reset()
{
    GlobalGameManager::Reset();
    enabled = false;
    initializeOnStartup = true;
    testMode = false;
}

void NuvraAnalyticsManager::TransferFields(Transfer& transfer)
{
    GlobalGameManager::TransferFields(transfer);
    TransferField(transfer, "m_Enabled", enabled);
    TransferField(transfer, "m_InitializeOnStartup", initializeOnStartup);
    TransferField(transfer, "m_TestMode", testMode);
    transfer.Align();
    TransferField(transfer, "m_TestEventUrl", testEventUrl);
    TransferField(transfer, "m_TestConfigUrl", testConfigUrl);
}

void NuvraAnalyticsManager::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, GlobalGameManager::kClassID, &GlobalGameManager::RegisterClassRecord,
                          "NuvraAnalyticsManager", int32_t(sizeof(NuvraAnalyticsManager)),
                          &ProduceObjectOfClass<NuvraAnalyticsManager>, false);
}
} // namespace Nuvra

// Passes function addresses and does not call the RegisterClassRecord functions itself.
void RegisterServicesClassCallbacks()
{
    using namespace Nuvra;
    RegisterClassCallback(NuvraAdsSettings::kClassID, &NuvraAdsSettings::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
    RegisterClassCallback(CloudWebServicesManager::kClassID, &CloudWebServicesManager::RegisterClassRecord, nullptr,
                          nullptr, nullptr);
    RegisterClassCallback(NuvraAnalyticsManager::kClassID, &NuvraAnalyticsManager::RegisterClassRecord, nullptr,
                          nullptr, nullptr);
}
