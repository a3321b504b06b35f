// DataMgr: the game's single holder of static data, a plain singleton (get_Instance). It keeps
// the tables once stored (a member is null until its table's store first runs), the progress
// of the start-up table loading, the server clock and a few screen values. Nothing persists:
// all is rebuilt at each start from the table files and the server's messages.
//
// Server clock: SetServerTime takes the server's OLE Automation date, keeps its difference to
// the device's local clock, and UpdateServerTime (first thing every frame) makes serverNow =
// local now + that offset, so every reader sees one server time per frame. Until the first
// server time the offset is zero and serverNow is the local time of the last update.
//
// Main thread only: the frame update, the network handlers and the loading routines all run
// there, so nothing is locked.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/TimeSpan.h"

#include <cstdint>

struct CharacterRow;
struct NameTextBaseRow;
struct TextVoiceRow;
struct ForbiddenWordRow;
struct ItemRow;
struct MapRow;
struct MapSceneRow;
struct ModelRow;
struct PlayerLevelRow;
struct TextTable;

namespace System
{
class String;
}

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
template <class T>
class List;
}

template <class T>
class TableLoader;
class JsonTableLoadTask;
class TableBytesParser;
class TableDownloadTask;
class TableLoadTask;
class TableLoadedHandler;
namespace Runtime
{
class Class;
}

class DataMgr final : public Singleton<DataMgr>
{
public:
    // Tables the start-up loading routine counts before it reports all tables loaded.
    static constexpr float kStartupTableCount = 77.0f;
    // Width over height above which a screen counts as wide.
    static constexpr float kWideScreenRatio = 1.54f;

    template <class K, class V>
    using Dictionary = System::Collections::Generic::Dictionary<K, V>;

    DataMgr() {}

    // Server clock. A date not strictly between -657435.0 and 2958466.0, NaN or infinite,
    // raises ArgumentException and changes nothing.
    void SetServerTime(double serverTime);
    void UpdateServerTime();
    System::DateTime GetServerNow() const { return serverNow; }

    // Screen values, set at start-up; the halves follow their full values.
    void SetWideScreen(bool wide) { isWideScreen = wide; }
    bool IsWideScreen() const { return isWideScreen; }
    // Whether a screen of this size counts as wide (width / height as floats above 1.54).
    static bool IsWideAspect(float width, float height);
    void SetScreenWidth(float width);
    float GetScreenWidth() const { return screenWidth; }
    float GetHalfScreenWidth() const { return halfScreenWidth; }
    void SetScreenHeight(float height);
    float GetScreenHeight() const { return screenHeight; }
    float GetHalfScreenHeight() const { return halfScreenHeight; }
    void SetUiScale(float scale) { uiScale = scale; }
    float GetUiScale() const { return uiScale; }
    int32_t GetOverlayValue() const { return overlayValue; }

    // Stored tables / 77: 0 before loading, 1 when all are in.
    float GetLoadProgress() const { return loadedTableCount / kStartupTableCount; }
    // Tables loaded and counted, and the bytes of the table files parsed (after inflation); the
    // table load routines add to them.
    float GetLoadedTableCount() const { return loadedTableCount; }
    void SetLoadedTableCount(float count) { loadedTableCount = count; }
    void CountLoadedTable() { loadedTableCount += 1.0f; }
    int32_t GetLoadedTableBytes() const { return loadedByteCount; }
    void AddLoadedTableBytes(int32_t count) { loadedByteCount += count; }

    // Table load routines, made and filled but not started; nothing is checked, loaded or
    // counted here (see the routine classes for what they do when run). T is the table's record
    // type. The handler array is kept as given, not copied. Defined in DataMgrGeneric.h.
    template <class T>
    TableDownloadTask* DownloadJsonTable(System::String* name, TableLoadedHandler* onLoaded);
    template <class T>
    JsonTableLoadTask* LoadJsonTable(System::String* assetName, TableLoadedHandler* onLoaded);
    template <class T>
    TableLoadTask* LoadTable(System::String* assetName, bool compressed, TableBytesParser* parse,
                             System::ArrayOf<TableLoadedHandler*>* onLoaded);
    // The forms over the record type's class.
    TableDownloadTask* DownloadJsonTableOf(Runtime::Class* rowClass, System::String* name, TableLoadedHandler* onLoaded);
    JsonTableLoadTask* LoadJsonTableOf(Runtime::Class* rowClass, System::String* assetName,
                                       TableLoadedHandler* onLoaded);
    TableLoadTask* LoadTableOf(Runtime::Class* rowClass, System::String* assetName, bool compressed,
                               TableBytesParser* parse, System::ArrayOf<TableLoadedHandler*>* onLoaded);
    bool IsTablesLoaded() const { return tablesLoaded; }

    // Text table: rows in file order; id 0 is skipped and the first row of an id wins. An
    // empty array keeps the table as it was; a null one raises NullReferenceException.
    void StoreTextTable(System::ArrayOf<TextTable>* rows);
    // Null until the text table is stored.
    Dictionary<uint32_t, System::String*>* GetTextTable() const { return textTable; }

    // Enumeration texts: kind -> first text id; replaced by a non-empty array.
    void StoreDataTable32(System::ArrayOf<NameTextBaseRow>* rows);
    // The text (no arguments) of the kind's first text id + offset; the empty text for an
    // absent kind. NullReferenceException before the table is stored.
    System::String* GetEnumText(uint8_t kind, int32_t offset);
    // The text ids of every kind's texts that exist, kind by kind in table order, each kind's
    // run ending at its first missing text from the third on.
    static System::Collections::Generic::List<uint32_t>* CollectEnumTextIds();

    // Text voices by text id; replaced by a non-empty array.
    void StoreDataTable75(System::ArrayOf<TextVoiceRow>* rows);
    // False while the table is not stored.
    bool HasDataTable75Record(uint32_t textId) const;
    // A copy of the row, a zeroed row for an absent id; NullReferenceException before the
    // table is stored.
    TextVoiceRow GetDataTable75Record(uint32_t textId) const;

    // Forbidden words by id. Refilling: the table is emptied (made on first use) and takes
    // every row but those of id 0 and repeated ids (the first wins); an empty array leaves it
    // empty.
    void StoreForbiddenWordRows(System::ArrayOf<ForbiddenWordRow>* rows);
    // A copy of the row, a zero row for an absent id. The lookups here and below raise
    // NullReferenceException before their table is stored.
    ForbiddenWordRow GetForbiddenWord(uint16_t id) const;
    int32_t GetForbiddenWordCount() const;
    bool HasForbiddenWords() const { return forbiddenWordRows != nullptr; }

    // Maps and their scene settings by id. Replacing: an empty array keeps the table; else a
    // new table takes the rows in file order, skipping id 0 and repeated ids.
    void StoreMapRows(System::ArrayOf<MapRow>* rows);
    void StoreMapSceneRows(System::ArrayOf<MapSceneRow>* rows);
    // A copy of the map's row, a zero row for an absent id.
    MapRow FindMapRow(uint16_t id) const;
    // A copy of the scene row of the id, else of id 99, else a zero row.
    MapSceneRow GetMapScene(uint32_t id) const;

    // Items by id. Replacing, as the maps.
    void StoreItemRows(System::ArrayOf<ItemRow>* rows);
    // A copy of the item's row, a zero row for an absent id.
    ItemRow GetItem(uint16_t id) const;

    // Player levels by level. Refilling, as the forbidden words (a row of level 0 is kept).
    void StorePlayerLevelRows(System::ArrayOf<PlayerLevelRow>* rows);
    // A copy of the level's row; for an absent level the row of level 0 (KeyNotFoundException
    // without one).
    PlayerLevelRow GetPlayerLevelRow(uint16_t level) const;

    // Models and characters by id. Replacing, as the maps.
    void StoreModelRows(System::ArrayOf<ModelRow>* rows);
    void StoreCharacterRows(System::ArrayOf<CharacterRow>* rows);
    // A copy of the row, a zero row for an absent id.
    ModelRow GetModel(uint16_t id) const;
    CharacterRow GetCharacter(uint16_t id) const;

    // Referenced ids of whole tables, gathered in one static list (created empty on first use,
    // never replaced): ids in the order they were appended, repeats kept.
    static System::Collections::Generic::List<uint32_t>* GetReferencedIds();
    // Appends, row by row in list order, the ids each row's GetReferencedIds answers (rows
    // answering null add nothing); neither clears nor returns the list. A missing list or row
    // raises NullReferenceException, a list changed during the walk InvalidOperationException;
    // ids appended before an error stay. Defined in DataMgrGeneric.h.
    template <class T>
    void CollectReferencedIds(System::Collections::Generic::List<T>* rows);
    // Appends the ids of one row (null: nothing).
    static void AppendReferencedIds(System::ArrayOf<uint32_t>* ids);

    static void RegisterClass(Runtime::ClassBuilder<DataMgr>& builder);

private:
    template <class T>
    friend class TableLoader;

    System::TimeSpan serverTimeOffset;
    System::DateTime serverNow;
    bool isWideScreen;
    float screenWidth;
    float screenHeight;
    float halfScreenWidth;
    float halfScreenHeight;
    int32_t overlayValue;
    Dictionary<uint32_t, System::String*>* textTable;
    Dictionary<uint8_t, uint32_t>* dataTable32;
    Dictionary<uint32_t, TextVoiceRow>* dataTable75;
    Dictionary<uint16_t, ForbiddenWordRow>* forbiddenWordRows;
    Dictionary<uint16_t, MapRow>* mapRows;
    Dictionary<uint16_t, ItemRow>* itemRows;
    Dictionary<uint32_t, MapSceneRow>* mapSceneRows;
    Dictionary<uint16_t, PlayerLevelRow>* playerLevelRows;
    Dictionary<uint16_t, ModelRow>* modelRows;
    Dictionary<uint16_t, CharacterRow>* characterRows;
    bool tablesLoaded;
    float loadedTableCount;
    // Bytes of the table files parsed so far, counted after inflation.
    int32_t loadedByteCount;
    float uiScale;
};
