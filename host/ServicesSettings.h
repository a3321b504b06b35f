// The project's choices for the ads and analytics services: two global managers loaded once from
// the player data file (manager-context slots 17 and 20) and read by nothing else in the player.
// `NuvraAdsSettings` (class 292): enabled, initialise on start-up, test mode, the enabled
// platforms (a bit set, every platform by default) and the two game ids.
// `NuvraAnalyticsManager` (class 303): enabled, initialise on start-up, test mode and two test
// URLs, which a reset keeps. Stored as three bytes, padding to 4, (ads: the 32-bit platform set,)
// then the strings, each padded to 4. Main thread only.
#pragma once

#include "engine/core/Objects/GlobalGameManager.h"
#include "engine/core/Strings/EngineString.h"

#include <cstdint>

namespace Nuvra
{
class NuvraAdsSettings : public GlobalGameManager
{
public:
    static constexpr int32_t kClassID = 292;
    static constexpr uint32_t kAllPlatforms = 0xFFFFFFFFu;

    NuvraAdsSettings(MemLabel label, ObjectCreationMode mode);
    ~NuvraAdsSettings() override;

    int32_t GetClassID() const override { return kClassID; }
    void CheckConsistency() override {}
    // Every field back to its default (the constructor ends with the same reset).
    void Reset() override;
    void TransferFields(Transfer& transfer) override;
    static void RegisterClassRecord();

    bool enabled = false;
    bool initializeOnStartup = true;
    bool testMode = false;
    uint32_t enabledPlatforms = kAllPlatforms;
    EngineString iosGameId;
    EngineString androidGameId;
};

class NuvraAnalyticsManager : public GlobalGameManager
{
public:
    static constexpr int32_t kClassID = 303;

    NuvraAnalyticsManager(MemLabel label, ObjectCreationMode mode);
    ~NuvraAnalyticsManager() override;

    int32_t GetClassID() const override { return kClassID; }
    void CheckConsistency() override {}
    // The three switches back to their defaults; the URLs stay.
    void Reset() override;
    void TransferFields(Transfer& transfer) override;
    static void RegisterClassRecord();

    bool enabled = false;
    bool initializeOnStartup = true;
    bool testMode = false;
    EngineString testEventUrl;
    EngineString testConfigUrl;
};
} // namespace Nuvra

// Enters the services' global managers (292, 301, 303) in the class registry.
void RegisterServicesClassCallbacks();
