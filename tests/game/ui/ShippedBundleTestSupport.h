// Test host for bundles the application ships: the UI framework's test host with the memory file
// system, the asset-bundle class and the host's web transport, so that a bundle written by the
// project's writers into a local file is fetched and served by name through the asset loader
// (the shipped-bundle loads). The destructor uninstalls the loads, waits for the loading thread,
// destroys every object loaded from files, tears the persistent manager down and removes the file.
// Main thread.
#pragma once

#include "tests/game/ui/UIFrameworkTestSupport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class BundleLoadingHost;

class ShippedBundleTest : public UIFrameworkTest
{
protected:
    ShippedBundleTest();
    ~ShippedBundleTest() override;

    // Writes the bytes to a file of the test's own, makes the persistent manager (once; bundles are
    // written before it exists) and installs the shipped-bundle loads over the file, in place of
    // any bundle shipped before.
    void ShipBundle(const std::vector<uint8_t>& bytes, const std::string& stem);
    // Frames with the web transport, web streams and the loading integration, until done or out
    // of frames; done's last answer.
    bool PumpUntil(const std::function<bool()>& done, int frames = 3000);

private:
    std::unique_ptr<BundleLoadingHost> m_Host;
};
