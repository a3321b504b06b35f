/*
 * Turns arrays of loaded rows into dictionaries and answers lookups on them by key; it also keeps
 * the server clock, the screen measures, a process-wide id list and the listeners for loaded
 * tables. When a key repeats, the Store methods keep its first row. Most of them build a new
 * dictionary and swap it in, and ignore an empty array; forbidden words and player levels refill
 * the dictionary they have. A row getter returns a zeroed row for an unknown key, except that map
 * scenes and player levels have a fallback row. Getters expect their table to be stored already;
 * only HasDataTable75Record and TryGetPlayerLevelRow test for that and answer false.
 */
#include "game/data/DataMgr.h"
#include "engine/scripting/api/core/Debug.h"
#include "game/data/DataMgrCollections.h"

#include "game/data/records/ActionTimingRow.h"
#include "game/data/records/ActivityRow.h"
#include "game/data/records/ActorRow.h"
#include "game/data/records/ArrivalPoint.h"
#include "game/data/records/AttributeSetRow.h"
#include "game/data/records/BattleTacticRow.h"
#include "game/data/records/BattleTeamRow.h"
#include "game/data/records/BattleUnitRow.h"
#include "game/data/records/BonusEffectRow.h"
#include "game/data/records/BonusSetRow.h"
#include "game/data/records/CatalogRow.h"
#include "game/data/records/CategoryListRow.h"
#include "game/data/records/CategoryRow.h"
#include "game/data/records/ClassAttributeRow.h"
#include "game/data/records/CombinationRow.h"
#include "game/data/records/ComboBonusRow.h"
#include "game/data/records/ConditionRow.h"
#include "game/data/records/DialogueRow.h"
#include "game/data/records/EncounterZoneRow.h"
#include "game/data/records/EnumEntryRow.h"
#include "game/data/records/EventScript.h"
#include "game/data/records/ExchangeRow.h"
#include "game/data/records/GuidePageRow.h"
#include "game/data/records/GuideStepRow.h"
#include "game/data/records/OptionSwitchRow.h"
#include "game/data/records/HeroStepRow.h"
#include "game/data/records/ItemPackRow.h"
#include "game/data/records/KeyedListRow.h"
#include "game/data/records/LoadingScreenRow.h"
#include "game/data/records/ManagerListRow.h"
#include "game/data/records/MapPropRow.h"
#include "game/data/records/MapSequence.h"
#include "game/data/records/MapUnitPlacementRow.h"
#include "game/data/records/MapUnitRow.h"
#include "game/data/records/MemberGroupEntry.h"
#include "game/data/records/MemberSetRow.h"
#include "game/data/records/NumberedListRow.h"
#include "game/data/records/OwnedTemplateRow.h"
#include "game/data/records/PagePanelRow.h"
#include "game/data/records/ParamSetRow.h"
#include "game/data/records/PatternRow.h"
#include "game/data/records/ProgressStepRow.h"
#include "game/data/records/QuestObjective.h"
#include "game/data/records/QuestRow.h"
#include "game/data/records/RandomSequenceRow.h"
#include "game/data/records/RechargeProductRow.h"
#include "game/data/records/ScenePointRow.h"
#include "game/data/records/HelpEntry.h"
#include "game/data/records/ServerRow.h"
#include "game/data/records/ShortPairRecord.h"
#include "game/data/records/SkillEffectRow.h"
#include "game/data/records/SlotLayoutRow.h"
#include "game/data/records/StageRow.h"
#include "game/data/records/StatusEffectRow.h"
#include "game/data/records/TaskRow.h"
#include "game/data/records/ToggleSetEntry.h"
#include "game/data/records/TemplateLevelRow.h"
#include "game/data/records/TimedEventRow.h"
#include "game/data/records/TitleRow.h"
#include "game/data/records/UnlockEntryRow.h"
#include "game/data/records/UpgradeCostRow.h"
#include "game/data/records/SkillRow.h"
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
#include "game/data/tables/DataTable21Object.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"


using System::Collections::Generic::List;

// Callers share this one list, so whatever one of them adds is seen by the rest.
List<uint32_t>* DataMgr::GetReferencedIds()
{
    // Made on first use and kept alive by its handle for the process.
    static List<uint32_t>* s_ReferencedIds = [] {
        auto* list = Runtime::New<List<uint32_t>>();
        // The handle is not kept, so nothing here can free it and let the list go.
        Runtime::GCHandle::New(list);
        return list;
    }();
    return s_ReferencedIds;
}

// Ids are appended in array order and duplicates are kept. A null array adds nothing and does not
// even create the list.
void DataMgr::AppendReferencedIds(System::ArrayOf<uint32_t>* ids)
{
    if (ids == nullptr)
        return;
    List<uint32_t>* list = GetReferencedIds();
    for (int32_t i = 0; i < ids->GetLength(); ++i)
        list->Add(ids->Data()[i]);
}

// The argument is a count of days whose fraction is the time of day, so .75 means 18:00. It is
// converted before anything is stored, so a refused value leaves the offset and serverNow as they
// were.
void DataMgr::SetServerTime(double serverTime)
{
    // FromOADate refuses NaN and the infinities with the out-of-range dates.
    const System::DateTime server = System::DateTime::FromOADate(serverTime);
    // Storing the difference lets UpdateServerTime carry on from the local clock alone. If the
    // server says 12:00:05 at local 12:00:00, the offset is 5 seconds, and an update at local
    // 12:10:00 gives 12:10:05.
    serverTimeOffset = server.Subtract(System::DateTime::GetNow());
    // Without this call serverNow would keep a time based on the old offset until the next update.
    UpdateServerTime();
}

// serverNow is a stored value that stands still between calls, so it is only as fresh as the last
// one.
void DataMgr::UpdateServerTime()
{
    serverNow = System::DateTime::GetNow().Add(serverTimeOffset);
}

void DataMgr::SetScreenWidth(float width)
{
    screenWidth = width;
    // The half is stored, not computed on reading, so the width has to be changed through this
    // method: 1280 sets 640. The height works the same way.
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
    // An empty array is no request to clear: the earlier table stays in use.
    if (count == 0)
        return;
    auto* table = Runtime::New<Dictionary<uint32_t, System::String*>>(count);
    for (const TextTable& row : *rows)
    {
        // Dictionary.Add throws on a key it already holds, so the test is needed as well as making
        // the first text of an id win. Rows with id 0 are dropped.
        if (row.id != 0 && !table->ContainsKey(row.id))
            table->Add(row.id, row.text);
    }
    // Assigned only once filled, so an exception in the loop leaves the earlier table untouched.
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
        // Unlike the text table there is no test for 0 here, so kind 0 is an ordinary key.
        if (!table->ContainsKey(row.kind))
            table->Add(row.kind, row.textBase);
    }
    dataTable32 = table;
}

// The texts of one kind have consecutive ids, and the table holds the first. With a base of 5000,
// offset 3 asks for text 5003.
System::String* DataMgr::GetEnumText(uint8_t kind, int32_t offset)
{
    uint32_t firstTextId = 0;
    // An unknown kind gives the empty string without asking for a text.
    if (!Runtime::Ref<Dictionary<uint8_t, uint32_t>>(dataTable32)->TryGetValue(kind, firstTextId))
        return System::String::GetEmpty();
    return TextUtil::GetText(firstTextId + static_cast<uint32_t>(offset));
}

void DataMgr::StoreDataTable75(System::ArrayOf<TextVoiceRow>* rows)
{
    const int32_t count = Runtime::Ref<System::ArrayOf<TextVoiceRow>>(rows)->GetLength();
    if (count == 0)
        return;
    auto* table = Runtime::New<Dictionary<uint32_t, TextVoiceRow>>(count);
    for (const TextVoiceRow& row : *rows)
    {
        // The first row of a text id is kept whole; text id 0 is stored like the others.
        if (!table->ContainsKey(row.textId))
            table->Add(row.textId, row);
    }
    dataTable75 = table;
}

bool DataMgr::HasDataTable75Record(uint32_t textId) const
{
    // The null test lets callers ask before the table has been stored.
    return dataTable75 != nullptr && dataTable75->ContainsKey(textId);
}

// A missing record comes back zeroed, so a caller that must tell missing from empty asks
// HasDataTable75Record first.
TextVoiceRow DataMgr::GetDataTable75Record(uint32_t textId) const
{
    TextVoiceRow row{};
    Runtime::Ref<Dictionary<uint32_t, TextVoiceRow>>(dataTable75)->TryGetValue(textId, row);
    return row;
}

void DataMgr::StoreForbiddenWordRows(System::ArrayOf<ForbiddenWordRow>* rows)
{
    const int32_t count = Runtime::Ref<System::ArrayOf<ForbiddenWordRow>>(rows)->GetLength();
    // The same dictionary is emptied and refilled, so a reference to it held elsewhere sees the
    // new rows. There is no early return for an empty array, which therefore clears the table.
    if (dataTable41 != nullptr)
        dataTable41->Clear();
    else
        dataTable41 = Runtime::New<Dictionary<uint16_t, ForbiddenWordRow>>(count);
    for (const ForbiddenWordRow& row : *rows)
    {
        if (row.id != 0 && !dataTable41->ContainsKey(row.id))
            dataTable41->Add(row.id, row);
    }
}

// Counts the rows kept, not the rows delivered: ten rows of which two share an id give 9.
int32_t DataMgr::GetForbiddenWordCount() const
{
    return Runtime::Ref<Dictionary<uint16_t, ForbiddenWordRow>>(dataTable41)->GetCount();
}

namespace
{
// Replacing store of rows keyed by their first field: id 0 and repeated ids are skipped.
template <class K, class Row>
void ReplaceRowsById(System::Collections::Generic::Dictionary<K, Row>*& table, System::ArrayOf<Row>* rows,
                     K (*keyOf)(const Row&))
{
    const int32_t count = Runtime::Ref<System::ArrayOf<Row>>(rows)->GetLength();
    // Keeps the earlier table when no rows arrive, so these tables cannot be emptied by storing an
    // empty array.
    if (count == 0)
        return;
    auto* fresh = Runtime::New<System::Collections::Generic::Dictionary<K, Row>>(count);
    for (const Row& row : *rows)
    {
        const K key = keyOf(row);
        // Since id 0 is never stored, a returned row with id 0 can be read as not found.
        if (key != 0 && !fresh->ContainsKey(key))
            fresh->Add(key, row);
    }
    // table refers to the caller's member, so this line is the switch to the new rows. A
    // dictionary fetched before it keeps the old ones.
    table = fresh;
}
} // namespace

void DataMgr::StoreMapRows(System::ArrayOf<MapRow>* rows)
{
    // The template arguments are spelled out because a lambda does not take part in deducing K and
    // Row; it converts to the function pointer once they are known. For that conversion it must
    // capture nothing.
    ReplaceRowsById<uint16_t, MapRow>(dataTable05, rows, [](const MapRow& row) { return row.id; });
}

void DataMgr::StoreMapSceneRows(System::ArrayOf<MapSceneRow>* rows)
{
    ReplaceRowsById<uint32_t, MapSceneRow>(dataTable06, rows, [](const MapSceneRow& row) { return row.id; });
}

// Returns a copy, so changing it does not alter the table. An id of 0 in it means there is no such
// map.
MapRow DataMgr::FindMapRow(uint16_t id) const
{
    MapRow row{};
    Runtime::Ref<Dictionary<uint16_t, MapRow>>(dataTable05)->TryGetValue(id, row);
    return row;
}

MapSceneRow DataMgr::GetMapScene(uint32_t id) const
{
    MapSceneRow row{};
    const Runtime::Ref<Dictionary<uint32_t, MapSceneRow>> table(dataTable06);
    // An unknown scene falls back to row 99. If that is absent too, the row stays zeroed.
    if (!table->TryGetValue(id, row))
        table->TryGetValue(99, row);
    return row;
}

void DataMgr::StoreItemRows(System::ArrayOf<ItemRow>* rows)
{
    ReplaceRowsById<uint16_t, ItemRow>(entryTable, rows, [](const ItemRow& row) { return row.id; });
}

// AttributeCalc relies on the zeroed row for unknown ids: it tests the returned id for 0 and
// passes over the item.
ItemRow DataMgr::GetItem(uint16_t id) const
{
    ItemRow row{};
    Runtime::Ref<Dictionary<uint16_t, ItemRow>>(entryTable)->TryGetValue(id, row);
    return row;
}

void DataMgr::StoreModelRows(System::ArrayOf<ModelRow>* rows)
{
    ReplaceRowsById<uint16_t, ModelRow>(dataTable16, rows, [](const ModelRow& row) { return row.id; });
}

void DataMgr::StoreCharacterRows(System::ArrayOf<CharacterRow>* rows)
{
    ReplaceRowsById<uint16_t, CharacterRow>(dataTable07, rows, [](const CharacterRow& row) { return row.id; });
}

ModelRow DataMgr::GetModel(uint16_t id) const
{
    ModelRow row{};
    Runtime::Ref<Dictionary<uint16_t, ModelRow>>(dataTable16)->TryGetValue(id, row);
    return row;
}

// An unknown id gives a row of zeros, value6 and value18 included, so callers that use those
// fields as keys or switches must allow for 0.
CharacterRow DataMgr::GetCharacter(uint16_t id) const
{
    CharacterRow row{};
    Runtime::Ref<Dictionary<uint16_t, CharacterRow>>(dataTable07)->TryGetValue(id, row);
    return row;
}

void DataMgr::StorePlayerLevelRows(System::ArrayOf<PlayerLevelRow>* rows)
{
    const int32_t count = Runtime::Ref<System::ArrayOf<PlayerLevelRow>>(rows)->GetLength();
    // Refilled in place like the forbidden words, so an empty array leaves no levels at all, not
    // even the fallback row.
    if (dataTable67 != nullptr)
        dataTable67->Clear();
    else
        dataTable67 = Runtime::New<Dictionary<uint16_t, PlayerLevelRow>>(count);
    for (const PlayerLevelRow& row : *rows)
    {
        // Level 0 must not be filtered out here, because GetPlayerLevelRow falls back to it.
        if (!dataTable67->ContainsKey(row.level))
            dataTable67->Add(row.level, row);
    }
}

PlayerLevelRow DataMgr::GetPlayerLevelRow(uint16_t level) const
{
    const Runtime::Ref<Dictionary<uint16_t, PlayerLevelRow>> table(dataTable67);
    PlayerLevelRow row{};
    if (table->TryGetValue(level, row))
        return row;
    // A level outside the table gets the row of level 0: with rows 0 to 60, asking for 61 returns
    // row 0. The table therefore has to contain that row.
    return table->Get(0);
}

// The variant without fallback: it reports an unknown level as false, and does the same before the
// table is stored.
bool DataMgr::TryGetPlayerLevelRow(uint16_t level, PlayerLevelRow& row) const
{
    return dataTable67 != nullptr && dataTable67->TryGetValue(level, row);
}

namespace
{
constexpr int32_t kMaxTablesLoadedListeners = 8;
// Filled from the front and never removed from, so the first null slot marks the end of the used
// part.
void (*s_TablesLoadedListeners[kMaxTablesLoadedListeners])() = {};
} // namespace

// Listeners are plain function pointers, so they carry no object with them and stay registered for
// the process.
void DataMgr::AddTablesLoadedListener(void (*listener)())
{
    if (listener == nullptr)
        return;
    for (auto& slot : s_TablesLoadedListeners)
    {
        // Registering the same function again changes nothing, so it is called once per
        // announcement. Meeting it before the first null slot is certain, as the used slots have
        // no gaps.
        if (slot == listener)
            return;
        if (slot == nullptr)
        {
            slot = listener;
            return;
        }
    }
    // Reached by a ninth different listener, which is logged and not registered; the eight before
    // it are unaffected.
    NuvraEngine::Debug::LogError(System::String::NewUtf8("DataMgr: no room for another tables-loaded listener."));
}

// Calls the listeners in the order they were added and keeps them, so a second call tells them all
// again. One that is added by a running listener takes a later slot and is still reached in the
// same pass.
void DataMgr::TellTablesLoaded()
{
    for (auto* listener : s_TablesLoadedListeners)
        if (listener != nullptr)
            listener();
}

// Pairs each field name with its member, so a renamed or added field needs its line changed here
// too. The listener array and the list of referenced ids are statics outside the object and are
// not registered.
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
    builder.Field("dataTable01Merged", &DataMgr::dataTable01Merged);
    builder.Field("dataTable01", &DataMgr::dataTable01);
    // Map rows are in dataTable05 and map scenes in dataTable06; the second is the one with the
    // fallback row 99.
    builder.Field("dataTable05", &DataMgr::dataTable05);
    builder.Field("dataTable06", &DataMgr::dataTable06);
    builder.Field("dataTable02", &DataMgr::dataTable02);
    builder.Field("dataTable03", &DataMgr::dataTable03);
    builder.Field("dataTable15", &DataMgr::dataTable15);
    builder.Field("dataTable08", &DataMgr::dataTable08);
    builder.Field("dataTable31", &DataMgr::dataTable31);
    builder.Field("dataTable07", &DataMgr::dataTable07);
    // The item table despite its general name: StoreItemRows fills it and GetItem reads it.
    builder.Field("entryTable", &DataMgr::entryTable);
    builder.Field("dataTable12", &DataMgr::dataTable12);
    builder.Field("textTable", &DataMgr::textTable);
    builder.Field("dataTable15Secondary", &DataMgr::dataTable15Secondary);
    builder.Field("dataTable14", &DataMgr::dataTable14);
    builder.Field("dataTable13", &DataMgr::dataTable13);
    builder.Field("dataTable16", &DataMgr::dataTable16);
    builder.Field("dataTable17", &DataMgr::dataTable17);
    builder.Field("dataTable21Objects", &DataMgr::dataTable21Objects);
    builder.Field("dataTable18", &DataMgr::dataTable18);
    builder.Field("dataTable19Matrix", &DataMgr::dataTable19Matrix);
    builder.Field("dataTable20", &DataMgr::dataTable20);
    builder.Field("dataTable09", &DataMgr::dataTable09);
    builder.Field("dataTable10", &DataMgr::dataTable10);
    builder.Field("dataTable22", &DataMgr::dataTable22);
    builder.Field("dataTable23", &DataMgr::dataTable23);
    builder.Field("dataTable24", &DataMgr::dataTable24);
    builder.Field("dataTable25", &DataMgr::dataTable25);
    builder.Field("dataTable26", &DataMgr::dataTable26);
    builder.Field("dataTable27", &DataMgr::dataTable27);
    builder.Field("dataTable28", &DataMgr::dataTable28);
    builder.Field("dataTable29", &DataMgr::dataTable29);
    builder.Field("dataTable36", &DataMgr::dataTable36);
    builder.Field("dataTable30", &DataMgr::dataTable30);
    // Holds just the first text id of each kind, not whole rows; GetEnumText adds the offset to
    // it.
    builder.Field("dataTable32", &DataMgr::dataTable32);
    builder.Field("dataTable33Groups", &DataMgr::dataTable33Groups);
    builder.Field("dataTable34", &DataMgr::dataTable34);
    builder.Field("dataTable35", &DataMgr::dataTable35);
    builder.Field("dataTable37", &DataMgr::dataTable37);
    builder.Field("dataTable38", &DataMgr::dataTable38);
    builder.Field("dataTable39", &DataMgr::dataTable39);
    builder.Field("dataTable42", &DataMgr::dataTable42);
    builder.Field("dataTable40", &DataMgr::dataTable40);
    // The forbidden words; together with dataTable67, the player levels, it is refilled in place
    // and not replaced.
    builder.Field("dataTable41", &DataMgr::dataTable41);
    builder.Field("dataTable43", &DataMgr::dataTable43);
    builder.Field("dataTable44", &DataMgr::dataTable44);
    builder.Field("dataTable45", &DataMgr::dataTable45);
    builder.Field("dataTable46", &DataMgr::dataTable46);
    builder.Field("dataTable47", &DataMgr::dataTable47);
    builder.Field("dataTable48", &DataMgr::dataTable48);
    builder.Field("dataTable49", &DataMgr::dataTable49);
    builder.Field("dataTable50", &DataMgr::dataTable50);
    builder.Field("dataTable51", &DataMgr::dataTable51);
    builder.Field("dataTable52", &DataMgr::dataTable52);
    builder.Field("dataTable53", &DataMgr::dataTable53);
    builder.Field("dataTable54", &DataMgr::dataTable54);
    builder.Field("dataTable55", &DataMgr::dataTable55);
    builder.Field("dataTable56", &DataMgr::dataTable56);
    builder.Field("dataTable57", &DataMgr::dataTable57);
    builder.Field("dataTable58", &DataMgr::dataTable58);
    builder.Field("dataTable59", &DataMgr::dataTable59);
    builder.Field("dataTable60", &DataMgr::dataTable60);
    builder.Field("dataTable61", &DataMgr::dataTable61);
    builder.Field("dataTable62", &DataMgr::dataTable62);
    builder.Field("dataTable63", &DataMgr::dataTable63);
    builder.Field("serverRecords", &DataMgr::serverRecords);
    builder.Field("dataTable64", &DataMgr::dataTable64);
    builder.Field("optionSwitchRows", &DataMgr::optionSwitchRows);
    builder.Field("dataTable65", &DataMgr::dataTable65);
    builder.Field("dataTable66", &DataMgr::dataTable66);
    builder.Field("dataTable67", &DataMgr::dataTable67);
    builder.Field("dataTable68Groups", &DataMgr::dataTable68Groups);
    builder.Field("dataTable69Groups", &DataMgr::dataTable69Groups);
    builder.Field("dataTable70Groups", &DataMgr::dataTable70Groups);
    builder.Field("dataTable71", &DataMgr::dataTable71);
    builder.Field("dataTable72", &DataMgr::dataTable72);
    builder.Field("dataTable73", &DataMgr::dataTable73);
    builder.Field("dataTable74", &DataMgr::dataTable74);
    builder.Field("dataTable75", &DataMgr::dataTable75);
    builder.Field("dataTable76", &DataMgr::dataTable76);
    builder.Field("dataTable77", &DataMgr::dataTable77);
    builder.Field("dataTable78", &DataMgr::dataTable78);
    builder.Field("dataTable79", &DataMgr::dataTable79);
    builder.Field("actionTimingRows", &DataMgr::actionTimingRows);
    builder.Field("pendingMemberGroupRows", &DataMgr::pendingMemberGroupRows);
    builder.Field("tablesLoaded", &DataMgr::tablesLoaded);
    builder.Field("loadedTableCount", &DataMgr::loadedTableCount);
    builder.Field("loadedByteCount", &DataMgr::loadedByteCount);
    builder.Field("uiScale", &DataMgr::uiScale);
    builder.Field("dataTable04List", &DataMgr::dataTable04List);
    builder.Field("dataTable53List", &DataMgr::dataTable53List);
    builder.Field("dataTable63List", &DataMgr::dataTable63List);
    builder.Field("dataTable80List", &DataMgr::dataTable80List);
    builder.Field("monsterRows", &DataMgr::monsterRows);
    builder.Field("monsterLevelRows", &DataMgr::monsterLevelRows);
    builder.Field("statTemplates", &DataMgr::statTemplates);
    builder.Field("modelDefs", &DataMgr::modelDefs);
    builder.Field("monsterGroups", &DataMgr::monsterGroups);
    builder.Field("iconRecords", &DataMgr::iconRecords);
    builder.Field("helpEntries", &DataMgr::helpEntries);
}
