// The collection the window-127 frames show: set 1 of entries 1 to 4 (characters 301 to 304,
// quality 3, named by the demo text table's member rows, icons 1 to 4; entries 1 and 2 of kind 0, 3 and 4 of
// kind 1; four steps each, of 10, 20, 30 and 40 experience, worth 5 points a step), of which the
// player holds 1 and 3 (its flags 101 and 103; 15 and 35 experience: stages 1 and 2, 15 points),
// the collection reset and rebuilt over them. Main thread; the data managers must exist.
#pragma once

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/CollectionTables.h"
#include "game/features/collection/CollectionMgr.h"
#include "tools/windows/CollectionPrefabs.h"
#include "tools/windows/CollectionTexts.h"

inline void StoreTheDemoCollection()
{
    constexpr int32_t kMembers = CollectionPrefabLayout::kMembers;
    auto* entries = System::ArrayOf<CollectionEntryRecord>::New(kMembers);
    auto* characters = System::ArrayOf<CharacterRow>::New(kMembers);
    for (int32_t i = 0; i < kMembers; ++i)
    {
        entries->At(i) = CollectionEntryRecord{};
        entries->At(i).id = static_cast<uint8_t>(i + 1);
        entries->At(i).ownedFlag = static_cast<uint16_t>(101 + i);
        entries->At(i).roleId = static_cast<uint16_t>(301 + i);
        entries->At(i).quality = 3;
        entries->At(i).kind = static_cast<uint8_t>(i / 2);
        entries->At(i).order = static_cast<uint8_t>(i + 1);
        entries->At(i).steps = System::ArrayOf<CollectionStep>::New(4);
        for (int32_t step = 0; step < 4; ++step)
            entries->At(i).steps->At(step) = CollectionStep{static_cast<uint16_t>(10 * (step + 1)), 5, nullptr};
        characters->At(i) = CharacterRow{};
        characters->At(i).id = static_cast<uint16_t>(301 + i);
        characters->At(i).nameText = CollectionDemoTexts::kFirstMemberName + static_cast<uint32_t>(i);
        // Each member its own face: icon numbers 1 to 4 (the numbered sprites 251 to 254).
        characters->At(i).iconNumber = static_cast<uint8_t>(i + 1);
    }
    CollectionTables::get_Instance()->StoreEntries(entries);
    DataMgr::get_Instance()->StoreCharacterRows(characters);
    auto* sets = System::ArrayOf<CollectionSetRecord>::New(1);
    sets->At(0) = CollectionSetRecord{};
    sets->At(0).id = 1;
    sets->At(0).nameTextId = CollectionDemoTexts::kSetName;
    sets->At(0).descriptionTextId = CollectionDemoTexts::kSetDescription;
    sets->At(0).members = System::ArrayOf<uint16_t>::New(kMembers);
    for (int32_t i = 0; i < kMembers; ++i)
        sets->At(0).members->At(i) = static_cast<uint16_t>(i + 1);
    CollectionTables::get_Instance()->StoreSets(sets);
    PlayerDataMgr::get_Instance()->SetFlag(101, true);
    PlayerDataMgr::get_Instance()->SetFlag(103, true);
    CollectionMgr::get_Instance()->Reset();
    CollectionMgr::SetExperience(1, 15);
    CollectionMgr::SetExperience(3, 35);
    CollectionMgr::get_Instance()->Rebuild();
}
