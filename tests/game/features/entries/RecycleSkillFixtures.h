// The skill rows window 18's tests share, loaded through the table writer: skill 6 plain, skill 7
// of the marked kind (2). Main thread.
#pragma once

#include "game/data/DataMgr.h"
#include "game/data/records/SkillRow.h"
#include "tests/game/data/AttributeFixtures.h"

inline void StoreRecycleSkills()
{
    SkillRow plain{};
    plain.Init(0);
    plain.id = 6;
    SkillRow marked{};
    marked.Init(0);
    marked.id = 7;
    marked.value7 = 2;
    DataMgr::get_Instance()->StoreSkillRows(LoadedRows<SkillRow>("DataTable09", {plain, marked}));
}
