// The collection the window-127 frames show: set 1 of entries 1 to 4 (characters 301 to 304,
// quality 3, named by the demo text table's member rows), of which the player holds 1 and 3 (its
// flags 101 and 103), the collection rebuilt over them. Main thread; the data managers must exist.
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
        characters->At(i) = CharacterRow{};
        characters->At(i).id = static_cast<uint16_t>(301 + i);
        characters->At(i).nameText = CollectionDemoTexts::kFirstMemberName + static_cast<uint32_t>(i);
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
    CollectionMgr::get_Instance()->Rebuild();
}
