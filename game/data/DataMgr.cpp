#include "game/data/DataMgr.h"
#include "game/data/loading/JsonTableLoadTask.h"
#include "game/data/loading/TableDownloadTask.h"
#include "game/data/loading/TableLoadTask.h"

#include "game/data/records/CharacterRow.h"
#include "game/data/records/MemberGroupEntry.h"
#include "game/data/records/ModelRow.h"
#include "game/data/records/TextVoiceRow.h"
#include "game/data/tables/ForbiddenWordRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/MapRow.h"
#include "game/data/tables/MapSceneRow.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/TextUtil.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"


using System::Collections::Generic::List;

List<uint32_t>* DataMgr::GetReferencedIds()
{
    // Made on first use and kept alive by its handle for the process.
    static List<uint32_t>* s_ReferencedIds = [] {
        auto* list = Runtime::New<List<uint32_t>>();
        Runtime::GCHandle::New(list);
        return list;
    }();
    return s_ReferencedIds;
}

void DataMgr::AppendReferencedIds(System::ArrayOf<uint32_t>* ids)
{
    if (ids == nullptr)
        return;
    List<uint32_t>* list = GetReferencedIds();
    for (int32_t i = 0; i < ids->GetLength(); ++i)
        list->Add(ids->Data()[i]);
}

void DataMgr::SetServerTime(double serverTime)
{
    // FromOADate refuses NaN and the infinities with the out-of-range dates.
    const System::DateTime server = System::DateTime::FromOADate(serverTime);
    serverTimeOffset = server.Subtract(System::DateTime::GetNow());
    UpdateServerTime();
}

void DataMgr::UpdateServerTime()
{
    serverNow = System::DateTime::GetNow().Add(serverTimeOffset);
}

bool DataMgr::IsWideAspect(float width, float height)
{
    return width / height > kWideScreenRatio;
}

void DataMgr::SetScreenWidth(float width)
{
    screenWidth = width;
    halfScreenWidth = width * 0.5f;
}

void DataMgr::SetScreenHeight(float height)
{
    screenHeight = height;
    halfScreenHeight = height * 0.5f;
}

void DataMgr::StoreTextTable(System::ArrayOf<TextTable>* rows)
{
    const int32_t count = Runtime::Ref<System::ArrayOf<TextTable>>(rows)->GetLength();
    if (count == 0)
        return;
    auto* table = Runtime::New<Dictionary<uint32_t, System::String*>>(count);
    for (const TextTable& row : *rows)
    {
        if (row.id != 0 && !table->ContainsKey(row.id))
            table->Add(row.id, row.text);
    }
    textTable = table;
}

void DataMgr::StoreDataTable32(System::ArrayOf<NameTextBaseRow>* rows)
{
    const int32_t count = Runtime::Ref<System::ArrayOf<NameTextBaseRow>>(rows)->GetLength();
    if (count == 0)
        return;
    auto* table = Runtime::New<Dictionary<uint8_t, uint32_t>>(count);
    for (const NameTextBaseRow& row : *rows)
    {
        if (!table->ContainsKey(row.kind))
            table->Add(row.kind, row.textBase);
    }
    dataTable32 = table;
}

System::String* DataMgr::GetEnumText(uint8_t kind, int32_t offset)
{
    uint32_t firstTextId = 0;
    if (!Runtime::Ref<Dictionary<uint8_t, uint32_t>>(dataTable32)->TryGetValue(kind, firstTextId))
        return System::String::GetEmpty();
    return TextUtil::GetText(firstTextId + static_cast<uint32_t>(offset));
}

List<uint32_t>* DataMgr::CollectEnumTextIds()
{
    DataMgr* data = get_Instance();
    auto* ids = Runtime::New<List<uint32_t>>();
    System::ArrayOf<uint8_t>* kinds = Runtime::Ref<Dictionary<uint8_t, uint32_t>>(data->dataTable32)->GetKeys();
    for (uint8_t kind : *kinds)
    {
        const uint32_t firstTextId = data->dataTable32->Get(kind);
        // The first two texts of a kind may be missing; from the third on a gap ends the run.
        for (int32_t i = 0;; ++i)
        {
            System::String* text = data->GetEnumText(kind, i);
            if (!System::String::IsNullOrEmpty(text))
                ids->Add(firstTextId + static_cast<uint32_t>(i));
            else if (i >= 2)
                break;
        }
    }
    return ids;
}

void DataMgr::StoreDataTable75(System::ArrayOf<TextVoiceRow>* rows)
{
    const int32_t count = Runtime::Ref<System::ArrayOf<TextVoiceRow>>(rows)->GetLength();
    if (count == 0)
        return;
    auto* table = Runtime::New<Dictionary<uint32_t, TextVoiceRow>>(count);
    for (const TextVoiceRow& row : *rows)
    {
        if (!table->ContainsKey(row.textId))
            table->Add(row.textId, row);
    }
    dataTable75 = table;
}

bool DataMgr::HasDataTable75Record(uint32_t textId) const
{
    return dataTable75 != nullptr && dataTable75->ContainsKey(textId);
}

TextVoiceRow DataMgr::GetDataTable75Record(uint32_t textId) const
{
    TextVoiceRow row{};
    Runtime::Ref<Dictionary<uint32_t, TextVoiceRow>>(dataTable75)->TryGetValue(textId, row);
    return row;
}

void DataMgr::StoreForbiddenWordRows(System::ArrayOf<ForbiddenWordRow>* rows)
{
    const int32_t count = Runtime::Ref<System::ArrayOf<ForbiddenWordRow>>(rows)->GetLength();
    if (forbiddenWordRows != nullptr)
        forbiddenWordRows->Clear();
    else
        forbiddenWordRows = Runtime::New<Dictionary<uint16_t, ForbiddenWordRow>>(count);
    for (const ForbiddenWordRow& row : *rows)
    {
        if (row.id != 0 && !forbiddenWordRows->ContainsKey(row.id))
            forbiddenWordRows->Add(row.id, row);
    }
}

ForbiddenWordRow DataMgr::GetForbiddenWord(uint16_t id) const
{
    ForbiddenWordRow row{};
    Runtime::Ref<Dictionary<uint16_t, ForbiddenWordRow>>(forbiddenWordRows)->TryGetValue(id, row);
    return row;
}

int32_t DataMgr::GetForbiddenWordCount() const
{
    return Runtime::Ref<Dictionary<uint16_t, ForbiddenWordRow>>(forbiddenWordRows)->GetCount();
}

namespace
{
// Replacing store of rows keyed by their first field: id 0 and repeated ids are skipped.
template <class K, class Row>
void ReplaceRowsById(System::Collections::Generic::Dictionary<K, Row>*& table, System::ArrayOf<Row>* rows,
                     K (*keyOf)(const Row&))
{
    const int32_t count = Runtime::Ref<System::ArrayOf<Row>>(rows)->GetLength();
    if (count == 0)
        return;
    auto* fresh = Runtime::New<System::Collections::Generic::Dictionary<K, Row>>(count);
    for (const Row& row : *rows)
    {
        const K key = keyOf(row);
        if (key != 0 && !fresh->ContainsKey(key))
            fresh->Add(key, row);
    }
    table = fresh;
}
} // namespace

void DataMgr::StoreMapRows(System::ArrayOf<MapRow>* rows)
{
    ReplaceRowsById<uint16_t, MapRow>(mapRows, rows, [](const MapRow& row) { return row.id; });
}

void DataMgr::StoreMapSceneRows(System::ArrayOf<MapSceneRow>* rows)
{
    ReplaceRowsById<uint32_t, MapSceneRow>(mapSceneRows, rows, [](const MapSceneRow& row) { return row.id; });
}

MapRow DataMgr::FindMapRow(uint16_t id) const
{
    MapRow row{};
    Runtime::Ref<Dictionary<uint16_t, MapRow>>(mapRows)->TryGetValue(id, row);
    return row;
}

MapSceneRow DataMgr::GetMapScene(uint32_t id) const
{
    MapSceneRow row{};
    const Runtime::Ref<Dictionary<uint32_t, MapSceneRow>> table(mapSceneRows);
    if (!table->TryGetValue(id, row))
        table->TryGetValue(99, row);
    return row;
}

void DataMgr::StoreItemRows(System::ArrayOf<ItemRow>* rows)
{
    ReplaceRowsById<uint16_t, ItemRow>(itemRows, rows, [](const ItemRow& row) { return row.id; });
}

ItemRow DataMgr::GetItem(uint16_t id) const
{
    ItemRow row{};
    Runtime::Ref<Dictionary<uint16_t, ItemRow>>(itemRows)->TryGetValue(id, row);
    return row;
}

void DataMgr::StoreModelRows(System::ArrayOf<ModelRow>* rows)
{
    ReplaceRowsById<uint16_t, ModelRow>(modelRows, rows, [](const ModelRow& row) { return row.id; });
}

void DataMgr::StoreCharacterRows(System::ArrayOf<CharacterRow>* rows)
{
    ReplaceRowsById<uint16_t, CharacterRow>(characterRows, rows, [](const CharacterRow& row) { return row.id; });
}

ModelRow DataMgr::GetModel(uint16_t id) const
{
    ModelRow row{};
    Runtime::Ref<Dictionary<uint16_t, ModelRow>>(modelRows)->TryGetValue(id, row);
    return row;
}

CharacterRow DataMgr::GetCharacter(uint16_t id) const
{
    CharacterRow row{};
    Runtime::Ref<Dictionary<uint16_t, CharacterRow>>(characterRows)->TryGetValue(id, row);
    return row;
}

void DataMgr::StorePlayerLevelRows(System::ArrayOf<PlayerLevelRow>* rows)
{
    const int32_t count = Runtime::Ref<System::ArrayOf<PlayerLevelRow>>(rows)->GetLength();
    if (playerLevelRows != nullptr)
        playerLevelRows->Clear();
    else
        playerLevelRows = Runtime::New<Dictionary<uint16_t, PlayerLevelRow>>(count);
    for (const PlayerLevelRow& row : *rows)
    {
        if (!playerLevelRows->ContainsKey(row.level))
            playerLevelRows->Add(row.level, row);
    }
}

PlayerLevelRow DataMgr::GetPlayerLevelRow(uint16_t level) const
{
    const Runtime::Ref<Dictionary<uint16_t, PlayerLevelRow>> table(playerLevelRows);
    PlayerLevelRow row{};
    if (table->TryGetValue(level, row))
        return row;
    return table->Get(0);
}

void DataMgr::RegisterClass(Runtime::ClassBuilder<DataMgr>& builder)
{
    builder.Field("serverTimeOffset", &DataMgr::serverTimeOffset);
    builder.Field("serverNow", &DataMgr::serverNow);
    builder.Field("isWideScreen", &DataMgr::isWideScreen);
    builder.Field("screenWidth", &DataMgr::screenWidth);
    builder.Field("screenHeight", &DataMgr::screenHeight);
    builder.Field("halfScreenWidth", &DataMgr::halfScreenWidth);
    builder.Field("halfScreenHeight", &DataMgr::halfScreenHeight);
    builder.Field("overlayValue", &DataMgr::overlayValue);
    builder.Field("textTable", &DataMgr::textTable);
    builder.Field("dataTable32", &DataMgr::dataTable32);
    builder.Field("dataTable75", &DataMgr::dataTable75);
    builder.Field("forbiddenWordRows", &DataMgr::forbiddenWordRows);
    builder.Field("mapRows", &DataMgr::mapRows);
    builder.Field("itemRows", &DataMgr::itemRows);
    builder.Field("mapSceneRows", &DataMgr::mapSceneRows);
    builder.Field("playerLevelRows", &DataMgr::playerLevelRows);
    builder.Field("modelRows", &DataMgr::modelRows);
    builder.Field("characterRows", &DataMgr::characterRows);
    builder.Field("tablesLoaded", &DataMgr::tablesLoaded);
    builder.Field("loadedTableCount", &DataMgr::loadedTableCount);
    builder.Field("loadedByteCount", &DataMgr::loadedByteCount);
    builder.Field("uiScale", &DataMgr::uiScale);
}

TableDownloadTask* DataMgr::DownloadJsonTableOf(Runtime::Class* rowClass, System::String* name,
                                                TableLoadedHandler* onLoaded)
{
    return Runtime::New<TableDownloadTask>(this, rowClass, name, onLoaded);
}

JsonTableLoadTask* DataMgr::LoadJsonTableOf(Runtime::Class* rowClass, System::String* assetName,
                                            TableLoadedHandler* onLoaded)
{
    return Runtime::New<JsonTableLoadTask>(this, rowClass, assetName, onLoaded);
}

TableLoadTask* DataMgr::LoadTableOf(Runtime::Class* rowClass, System::String* assetName, bool compressed,
                                    TableBytesParser* parse, System::ArrayOf<TableLoadedHandler*>* onLoaded)
{
    return Runtime::New<TableLoadTask>(this, rowClass, assetName, compressed, parse, onLoaded);
}
