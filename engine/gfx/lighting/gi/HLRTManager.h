// `HLRTManager`: the kit's multithreaded update manager whose system factory makes
// `AtlasedSystem`s, so that every system writes its output into the shared atlas textures.
// Made with the kit's allocator (`Create`), destroyed with `Release`.
#pragma once

#include "platform/kits/gi/EnlightenUpdateManager.h"

class HLRTManager : public Enlighten::MultithreadCpuUpdateManager
{
public:
    static HLRTManager* Create(const Enlighten::UpdateManagerProperties& properties);
    explicit HLRTManager(const Enlighten::UpdateManagerProperties& properties) : MultithreadCpuUpdateManager(properties) {}
    ~HLRTManager() override;
    Enlighten::CpuSystem* CreateSystem(Geo::GeoGuid guid, const Enlighten::SystemView& view) override;
};
