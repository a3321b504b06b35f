#include "game/data/GameDataClasses.h"

#include "game/data/DataMgr.h"
#include "game/data/TableFormatError.h"
#include "game/data/TextLookup.h"
#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/OneShotAction.h"
#include "game/data/records/PlayerSummary.h"
#include "game/data/tables/DataTable32.h"
#include "game/data/tables/DataTable75.h"
#include "game/data/tables/ForbiddenWordRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/MapRow.h"
#include "game/data/tables/MapSceneRow.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/GameFrameworkClasses.h"
#include "game/framework/TextUtil.h"
#include "game/lib/misc/PlayerDataMgr.h"
#include "game/net/GameNetClasses.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void RegisterGameDataClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterGameFrameworkClasses();
    RegisterGameMiscClasses();
    RegisterGameNetClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    Runtime::RegisterClass<TableFormatError, System::Exception>(game, "", "TableFormatError");
    Runtime::RegisterValueType<TextTable>(game, "", "TextTable");
    Runtime::RegisterValueType<DataTable32>(game, "", "DataTable32");
    Runtime::RegisterValueType<DataTable75>(game, "", "DataTable75");
    Runtime::RegisterValueType<ForbiddenWordRow>(game, "", "ForbiddenWordRow");
    Runtime::RegisterValueType<ItemRefEntry>(game, "", "ItemRefEntry");
    Runtime::RegisterValueType<AttributeBonusEntry>(game, "", "AttributeBonusEntry");
    Runtime::RegisterValueType<ItemBonusEntry>(game, "", "ItemBonusEntry");
    Runtime::RegisterValueType<ItemRow>(game, "", "ItemRow");
    Runtime::RegisterValueType<MapRow>(game, "", "MapRow");
    Runtime::RegisterValueType<MapSceneRow>(game, "", "MapSceneRow");
    Runtime::RegisterValueType<LevelPairEntry>(game, "", "LevelPairEntry");
    Runtime::RegisterValueType<PlayerLevelRow>(game, "", "PlayerLevelRow");
    Runtime::RegisterValueType<PlayerSummary>(game, "", "PlayerSummary");
    Runtime::RegisterClass<DataMgr, System::Object>(game, "", "DataMgr");
    Runtime::RegisterInterface<IReferencedIdSource>(game, "", "IReferencedIdSource");
    Runtime::RegisterValueType<KeyActionArgs>(game, "", "KeyActionArgs");
    Runtime::RegisterClass<KeyAction, System::Object>(game, "", "KeyAction");
    // The text lookups of the framework read the data manager's tables from here on.
    TextUtil::SetTextSource(GetDataTextSource());
}
