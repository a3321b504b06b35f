// The client's rows of the loopback world's map, for tests whose login enters it: the map row of
// the id as an open-world scene (kind 3) and one scene-setting row. Main thread.
#pragma once

#include "game/data/DataMgr.h"
#include "game/data/tables/MapRow.h"
#include "game/data/tables/MapSceneRow.h"

#include <cstdint>

inline void StoreLoopbackMapRows(uint16_t mapId)
{
    auto* maps = System::ArrayOf<MapRow>::New(1);
    maps->At(0) = MapRow{};
    maps->At(0).Init(0);
    maps->At(0).id = mapId;
    maps->At(0).value4 = 3;
    DataMgr::get_Instance()->StoreMapRows(maps);
    auto* settings = System::ArrayOf<MapSceneRow>::New(1);
    settings->At(0) = MapSceneRow{};
    settings->At(0).id = 99;
    DataMgr::get_Instance()->StoreMapSceneRows(settings);
}
