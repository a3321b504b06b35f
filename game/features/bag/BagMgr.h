// BagMgr: the player's item bag and the manager behind window 71, a plain singleton.
//
// The store: every item the player owns as a TableEntryRecord keyed by its 16-bit slot id (the
// item index of the player's rows), in ItemsBySlot and in exactly one group dictionary by kind
// (101-109 GroupAItems, 110-115 GroupBItems, every other kind OtherItems); the slot ids that
// arrived since the player last looked; the result of the last list query (CurrentList). The
// player's item rows in PlayerDataMgr stay the source: the store is rebuilt from them on the
// full item list (3/1) and kept row by row (3/2, 3/9); after every change the player's progress
// (PlayerProgress's owned amounts, which the game rules read) takes the held count of each
// changed item id (CountOfId). Kinds 101-115 are one item per slot; other kinds stack up to 255
// in a slot. The capacity is the player's bag capacity, the extended capacity that plus the 12
// base slots.
//
// The queries: lists filtered by kind range, holder and marks, in the standard order (Quality
// descending, RequiredLevel descending, Kind ascending, MainValue descending, EnhanceLevel
// descending; ties keep the dictionary order) or the pick order (the same keys ascending), and
// the four tab tables by which a window asks for the list of one of its tabs.
//
// The equipment layout (window 71): per role (a unit slot of the player data) ten slot records
// remembering what each slot held (saved), what the screens show (shown) and what is to be sent
// (pending); equips, replacements and take-offs are recorded locally and written into the player
// data at once; FlushPendingRequest sends the changed slots in one 3/5 batch.
//
// Block 3 (the store and its queries) and block 1 (window 71) of the game's features; window 71
// itself (BagWindow, in bag/views) is shown through the UI manager by id and reads its list and
// selection here: the candidates are its list, the selected index its selection; it installs its
// scroller and hooks at its init. Outside data (rows, counts, server replies) never raises here.
// Main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>
#include <vector>

namespace System
{
class Object;
class String;
template <class T>
class ArrayOf;
}

namespace System::Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
}

class TableEntryRecord;
class WindowBase;
struct ItemUseRuleRecord;
struct PairVarEntry;
struct PlayerRowRecord;

using EntryList = System::Collections::Generic::List<TableEntryRecord*>;
using EntryDictionary = System::Collections::Generic::Dictionary<uint16_t, TableEntryRecord*>;

// The item kinds callers bound their kind ranges with (101-115 the equipment, 101-109 and 110-115
// its two groups, 31-41 and 151-254 two further ranges; 116 the combinable kind).
enum class EntryKind : int32_t
{
    RangeLow = 31,
    RangeHigh = 41,
    GroupALow = 101,
    GroupAHigh = 109,
    GroupBLow = 110,
    GroupBHigh = 115,
    Combinable = 116,
    MaterialLow = 151,
    MaterialHigh = 254,
};

// The tabs of the bag window, in the order of their queries.
enum class BagTab : int32_t
{
    All = 0,
    Equipment = 1,
    Kind116 = 2,
    Materials = 3,
    Log1 = 4,
    Log2 = 5,
    Log3 = 6,
    Empty = 7,
};

// The tabs of the pick lists.
enum class PickTab : int32_t
{
    AllEquipment = 0,
    GroupA = 1,
    Part110 = 2,
    Part111 = 3,
    Part112 = 4,
    Part113 = 5,
    Part114 = 6,
    Empty = 7,
};

// The equipment parts: 0 stands for the kinds 101-109.
enum class EquipPart : int32_t
{
    GroupA = 0,
    Part110 = 110,
    Part111 = 111,
    Part112 = 112,
    Part113 = 113,
    Part114 = 114,
    Part115 = 115,
};

enum class FlaggedTab : int32_t
{
    Equipment = 0,
    Materials = 1,
    Empty1 = 2,
    Empty2 = 3,
};

// The argument of window 71: 0 from the feature windows, 1 the candidates of an equipment slot,
// 2 item selection, 3 and 4 item lists of other features.
enum class Window71Mode : int32_t
{
    Features = 0,
    Candidates = 1,
    Selection = 2,
    ListA = 3,
    ListB = 4,
};

// One slot of a role: owner (role; 255 none), slot (0-9; 255 none), the item index held (-1
// empty) and the item index moved in or out by the last operation (-1 none).
struct SlotRef
{
    uint8_t owner = 255;
    uint8_t slot = 255;
    int16_t item = -1;
    int16_t movedItem = -1;
};

// A slot of a role's layout. The references of the items taken out of the slot by replacements
// (displaced) are applied again by every ApplyLayout; past kDisplacedCapacity the oldest, which
// earlier ApplyLayout runs applied, gives way.
struct SlotRecord
{
    static constexpr int32_t kDisplacedCapacity = 16;

    SlotRef saved;
    SlotRef shown;
    SlotRef pending;
    SlotRef displaced[kDisplacedCapacity];
    int32_t displacedCount = 0;
    bool changed = false;

    void AddDisplaced(SlotRef reference);

    void ApplyPending() { saved = pending; }
    void RevertPending() { pending = shown; }
    // changed: saved and pending differ in owner, slot or item.
    void UpdateChanged();
    void SetEmpty(uint8_t owner, uint8_t slot, int16_t moved);
};

// The amount question of a use: title and text ids (the text formatted), the range and the
// first value; the amount chosen goes back to BagMgr::OnUseAmountChosen.
struct AmountPick
{
    uint32_t titleText = 0;
    System::String* text = nullptr;
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t initial = 0;
    // The amount goes to OnSelectAmountChosen (a selection) or OnUseAmountChosen (a use).
    bool forSelection = false;
};

class BagMgr final : public Singleton<BagMgr>
{
public:
    static constexpr int32_t kWindowId = 71;
    static constexpr int32_t kExtraCapacity = 12;
    static constexpr uint8_t kStackLimit = 255;
    static constexpr uint8_t kInUseStage = 7;
    static constexpr int32_t kCountTextLimit = 5;
    static constexpr uint32_t kSetCountText = 20008;
    static constexpr int32_t kLayoutSlots = 10;
    static constexpr uint16_t kNoItem = 0xFFFF;
    static constexpr uint8_t kLayoutGroup = 3;
    static constexpr uint8_t kLayoutSubtype = 5;
    static constexpr uint32_t kSaveFailedTitle = 21570;
    static constexpr uint32_t kSaveFailedText = 21569;
    static constexpr uint32_t kRetryLabel = 20001;

    BagMgr();
    void OnInit();

    // ---- The store.
    void LoadFromPlayerData();
    void Clear();
    // The record of the row under the slot id, put with the replace rule; nothing for an empty
    // row or an id without an item-table row.
    void CreateAndPut(const PlayerRowRecord& slot, uint16_t slotId);
    void Put(TableEntryRecord* record);
    // The record of the player's row at the slot id built again; a row that is empty or names an
    // item without a table row takes the slot's record out, so no record outlives its row.
    void RefreshSlot(uint16_t slotId);
    void Remove(uint16_t slotId);
    void MarkNewIfListed(TableEntryRecord* record);
    void AddNewSlotId(uint16_t slotId);
    void MarkSeen(TableEntryRecord* record);
    void ClearNewFlags();
    void OnItemsChanged() {}
    // The stored record, or the shared empty record (never null).
    TableEntryRecord* GetItem(uint16_t slotId) const;
    bool HasId(uint16_t id) const;
    // Items of kinds 101-115 count 1 each, others their Count; wraps at 16 bits.
    uint16_t CountOfId(uint16_t id) const;
    uint16_t CountOfKind(uint8_t kind) const;
    // The held count of the items of a kind whose item row's use value (value12) is useValue
    // (tickets of one feature among the kind's items); 32 bits.
    uint32_t CountOfKindWithUse(uint8_t kind, uint16_t useValue) const;
    // The stored records of each requested kind in turn, each group in the store's order (a kind
    // asked for twice gives its records twice); the kinds are the caller's kind enumeration's
    // values (int32_t, uint8_t). A null list raises NullReferenceException; a kind outside 0..255
    // raises OverflowException once a record is compared with it.
    template <class T>
    EntryList* GetEntriesOfKinds(System::Collections::Generic::List<T>* kinds) const;
    int32_t GetItemCount() const;
    bool IsFull() const;
    int32_t GetFreeSlots() const;
    // Whether adding the amount of the item would need more slots than the bag has; true for an
    // id without an item-table row.
    bool WouldOverflow(uint16_t id, int32_t amount) const;
    uint8_t RoomForId(uint16_t id) const;
    // Whether a spare copy of that equipment is in the bag: false while feature 46 is closed
    // or for a kind outside 101-115; else at least two records of the id, one of them neither
    // held nor of Stage 7 (in use whatever its holder).
    bool HasSpareCopy(uint16_t id, uint8_t kind) const;
    // After the lineups load: the item attached to each of the player's formations is held by
    // that formation (its row's holder byte set to the formation's index in the player data, its
    // record put again). Only free items of the formations' kind (151) are marked: formations
    // without an item, naming no row, another kind or an item held already are skipped.
    void AddEquippedItems();
    bool AnyKind116Complete() const;
    // The main screen's notice: a kind-194 record, or a complete kind-116 stack walking the
    // sorted kind-116 list (a record needing 0 ends the walk with false).
    bool HasCombinable() const;
    // The record of the slot moved to the front of the current list (its first occurrence taken
    // out); an unknown slot gives the empty record and leaves the list.
    TableEntryRecord* BringToFront(uint16_t slotId);
    // One changed item of the player: its record, built from the item given, replaces the slot's
    // record in the store (the current list keeps the old one until its next query). An item
    // without a table row, or a slot outside 0..65535, leaves the store as it was.
    void RefreshItemEntry(const PlayerRowRecord& item, int32_t slot);
    bool IsLoaded() const { return LoadedFlag; }
    EntryList* GetCurrentList() const { return CurrentList; }
    System::Collections::Generic::List<uint16_t>* GetNewSlotIds() const { return NewSlotIds; }

    static System::String* FormatCountText(uint8_t kind, int32_t amount);
    static System::String* GetCountText(const TableEntryRecord* record);
    static bool IsEquipKind(uint8_t kind) { return kind >= 101 && kind <= 115; }
    static bool IsKind116(uint8_t kind) { return kind == 116; }
    static bool InKindRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }
    // Both bounds inclusive, compared unsigned (0 lies in no range in use); a bound outside a
    // byte raises OverflowException.
    static bool InEnumRange(uint32_t value, EntryKind low, EntryKind high);
    static EquipPart ToPartKind(uint8_t kind)
    {
        return kind >= 101 && kind <= 109 ? EquipPart::GroupA : static_cast<EquipPart>(kind);
    }
    // The shared empty record.
    static TableEntryRecord* GetEmptyRecord();

    // ---- The queries.
    EntryList* GetBagTabList(BagTab tab);
    EntryList* GetPickTabList(PickTab tab);
    EntryList* GetPartTabList(EquipPart part);
    EntryList* GetPartTabListAlt(EquipPart part) { return GetPartTabList(part); }
    EntryList* GetFlaggedTabList(FlaggedTab tab);
    EntryList* ListPart(int32_t part);
    EntryList* ListPick(int32_t part, bool all);
    EntryList* ListKindSorted(int32_t part);
    // Items with that Id / kind / kind range, ascending by Count.
    System::ArrayOf<TableEntryRecord*>* GetById(uint16_t id) const;
    System::ArrayOf<TableEntryRecord*>* GetByKind(uint8_t kind) const;
    // The owned entries of one entry kind in the standard order (the shop's pick-all switches).
    // The kind is the only filter: the game applies none besides it.
    System::ArrayOf<TableEntryRecord*>* GetOwnedOfKind(uint8_t kind) const;
    System::ArrayOf<TableEntryRecord*>* GetByKindRange(int32_t low, int32_t high) const;
    EntryList* GetKind116Sorted() const;
    // Over the equipment dictionaries; an overflow above 65535 raises OverflowException.
    uint16_t CountWithEnhanceLevel(uint8_t value) const;
    uint16_t CountWithEnhanceLevelAtLeast(uint8_t value) const;
    uint16_t CountWithQuality(uint8_t value) const;
    uint16_t CountWithStageAtLeast(uint8_t value) const;
    System::ArrayOf<TableEntryRecord*>* FilterCurrentByQuality(uint8_t value) const;
    System::ArrayOf<TableEntryRecord*>* GetFreeEquipOfQuality(uint8_t value) const;
    // The candidates for an equipment slot, stored in CurrentList: the source is the kinds
    // listed (part 0) or the part's kind; the unheld records the level allows (for part 114
    // without the id worn in the other ring slot of the role), the role's affinity items
    // (IsAffinityItem) first, each half in the standard order then by Score descending; then the
    // unheld records above the level. A slot id other than kNoItem puts that slot's record (the
    // empty record when absent) at the front, taken out of where it was.
    EntryList* ListCandidates(System::Collections::Generic::List<int32_t>* kinds, int32_t part, uint16_t slotId,
                              uint16_t level);
    EntryList* ListCandidatesAlt(System::Collections::Generic::List<int32_t>* kinds, int32_t part, uint16_t slotId,
                                 uint16_t level)
    {
        return ListCandidates(kinds, part, slotId, level);
    }
    // As ListCandidates without the records above the level and without the slot's record.
    EntryList* ListEligible(System::Collections::Generic::List<int32_t>* kinds, int32_t part, uint16_t level);
    EntryList* ListEligibleAlt(System::Collections::Generic::List<int32_t>* kinds, int32_t part, uint16_t level)
    {
        return ListEligible(kinds, part, level);
    }
    // The records of kinds other than 101-115 of Quality 0, then those of kind 183 whose player
    // flag is set (the flag number: the amount of the first reference of the item's row; a row
    // without references names none), the whole in the standard order.
    System::ArrayOf<TableEntryRecord*>* GetSpecialList() const;
    // The item indices another feature keeps in use (the lineup's item slots): fills out (at most
    // capacity of them) and answers how many. Installed by that feature at start; none: nothing.
    using ReservedItemsSource = int32_t (*)(uint16_t* out, int32_t capacity);
    static void SetReservedItemsSource(ReservedItemsSource source);
    // The unheld records with a non-zero AuxValue but those of reserved item indices, in the
    // standard order, stored in CurrentList.
    EntryList* ListWithAuxValue();
    // Moves from a to b, in the formations' order, every record whose slot id is the item attached
    // to one of the player's formations.
    static void SplitReferenced(EntryList* a, EntryList* b);

    // The orders, in place and stable.
    static void SortStandard(EntryList* list);
    static void SortPick(EntryList* list);
    // Unheld items first, else the order kept.
    static void SortUnheldFirst(EntryList* list);

    // ---- Window 71 and the equipment layout.
    static WindowBase* GetWindow71();
    // Mode 0 opens window 71 on the navigation stack, 1 to 4 show it; other modes nothing.
    static void OpenWindow71ForKind(Window71Mode mode);
    int32_t GetCandidateCount() const;
    void SetCandidates(EntryList* list);
    bool TryGetCandidate(int32_t index, TableEntryRecord*& entry) const;
    bool SetCandidateAt(int32_t index, TableEntryRecord* entry);
    EntryList* GetCandidates() const { return candidates; }
    // Window 71's selection in its list (the candidates); -1 none.
    int32_t GetSelectedIndex() const { return pickIndex; }
    void SetSelectedIndex(int32_t index) { pickIndex = index; }
    // The kind window 71 was last shown for.
    Window71Mode GetWindowKind() const { return static_cast<Window71Mode>(windowKind); }
    void SetWindowKind(Window71Mode kind) { windowKind = static_cast<int32_t>(kind); }
    uint8_t GetSelectedSlot() const { return slot; }
    // The page of window 71 last selected from outside (the guide's button steps); 0 at first.
    void SetSelectedPage(uint8_t page) { selectedPage = page; }
    uint8_t GetSelectedPage() const { return selectedPage; }
    // The item index of the item in the selected slot; kNoItem when the slot is empty.
    uint16_t GetSlotItem() const { return slotItem; }
    // The slot's edit is over: no item of the slot is known any more.
    void ClearSlotItem() { slotItem = kNoItem; }
    // The level of the role whose equipment is edited (its unit row of the player data).
    uint16_t GetRoleLevel() const;
    uint8_t GetRole() const { return role; }
    // Whether the item is one of the current role's affinities (the role record of its unit row's
    // id, AffinityTables): listed by one of the role's type-2 affinity records, or an equipment
    // item (kinds 101-115) sharing its non-zero group key with an item a type-8 record lists.
    // Missing role, affinity and item records count as none.
    bool IsAffinityItem(uint16_t itemId) const;
    // The roles whose affinities hold the item (role records in key order, each once): type-2
    // records listing it, and type-8 records listing an item of the item's non-zero group key
    // when the item is equipment.
    System::ArrayOf<uint16_t>* GetAffinityRoles(uint16_t itemId) const;

    // ---- Equipment candidates and automatic equipping of the current role.
    static constexpr uint32_t kNoCandidateText = 20440;
    static constexpr uint32_t kNoCandidateAnyText = 20127;
    static constexpr uint32_t kAllKeptText = 21179;
    static constexpr int32_t kWeaponKindCount = 8;
    static constexpr int32_t kAutoEquipSlots = 8;
    // Weapon kinds 101 + i for each bit i (0-7) of the role record's weapon mask.
    System::Collections::Generic::List<int32_t>* GetWeaponKinds() const;
    // Text 20440 with the slot kind's name (0 20194, 110-115 20195-20200; other kinds none).
    static System::String* GetNoCandidateText(uint8_t kind);
    // The candidates of the slot in window 71 (mode 1); without any, the no-candidate tip and
    // false. A slot item that is not equipment changes nothing (false).
    bool ShowSlotCandidates(uint16_t slotItem, uint8_t role, uint8_t slot);
    // The candidates of the slot being edited built again (a list of their own: later queries
    // change CurrentList, not what window 71 shows).
    void RebuildSlotCandidates();
    // The best candidate against the slot's item: the caller sets noCandidate true and
    // keepCurrent false first. An affinity item beats one that is not; otherwise the current item
    // stays on an equal or higher Score.
    void EvaluateSlot(uint16_t slotItem, uint8_t role, uint8_t slot, bool& noCandidate, bool& keepCurrent);
    // As EvaluateSlot, then the best candidate is equipped into an empty slot or in place of an
    // item it beats.
    void AutoEquipSlot(uint16_t slotItem, uint8_t role, uint8_t slot, bool& noCandidate, bool& keepCurrent);
    bool CanUpgradeSlot(uint8_t role, uint8_t slot);
    // The first of slots 0-7 with a candidate that beats its item.
    bool FindUpgradableSlot(uint8_t role);
    // Every one of slots 0-7 in turn; when nothing was equipped, slot 7's outcome as a tip.
    void AutoEquipAll(uint8_t role);

    TableEntryRecord* GetCurrentItem() const { return currentItem; }
    void SetCurrentItem(TableEntryRecord* entry) { currentItem = entry; }
    // The kind the selected slot accepts: 1 110, 2 111, 3 112, 4 113, 5 115, 6 and 7 114; 0 else.
    uint8_t GetSelectedSlotKind() const;
    // The layout of the current role (built from the player data on first use).
    System::ArrayOf<SlotRecord>* GetCurrentLayout();
    void EquipAt(uint16_t slotItem, uint8_t role, uint8_t slot, TableEntryRecord* entry);
    void PlaceItemInSelectedSlot(TableEntryRecord* entry);
    void FlushPendingRequest();
    void ResetLayout();
    bool HasLayoutChanges();
    // Copies of the changed records whose pending slot is set, roles in dictionary order.
    std::vector<SlotRecord> GetChangedRecords() const;
    void SendLayoutChanges();
    void ApplyLayout();
    // Reply 3/5: result 1 saved, any other refused (the dialog without its close control, whose
    // retry starts the login routine again; the edits stay for a resend).
    void OnLayoutSaved();
    void OnLayoutSaveFailed();
    // Told after a saved batch (3/5 result 1), once the layout took it: a window that sent a
    // batch of its own installs it (null: none). Answers the one before.
    using LayoutSavedListener = void (*)();
    static LayoutSavedListener SetLayoutSavedListener(LayoutSavedListener listener);
    static void NotifyLayoutSaved();
    void OnRingItemsSwapped(uint16_t a, uint16_t b);
    bool IsEditOpen() const { return editOpen; }

    // Message 3/36: kind 2 opens window 28 (argument 0). Kind 1 (window 80 with the list of the
    // player's scene) opens nothing yet: the scene rows carry no list column. Other kinds nothing.
    static constexpr int32_t kFeatureWindow = 28;
    void OnFeatureOpen(uint8_t kind);
    // The entries picked in window 71 for window 91 (A) and window 133 (B): their item indices,
    // -1 none.
    int16_t GetListSourceA() const { return listSourceA; }
    void SetListSourceA(int16_t index) { listSourceA = index; }
    int16_t GetListSourceB() const { return listSourceB; }
    void SetListSourceB(int16_t index) { listSourceB = index; }
    // The unit picker of window 91: window 71's list becomes the list window 91's manager builds
    // for the key (the player's units of a material item; installed at start, none without it);
    // a first index of 0 or more is kept as list source A and the store's record at that index
    // put at the front. With candidates window 71 shows them as its kind 3 (true); else false,
    // window 71 left closed.
    using Window91ListBuilder = EntryList* (*)(uint16_t key);
    static void SetWindow91ListBuilder(Window91ListBuilder builder) { s_Window91ListBuilder = builder; }
    bool ShowItemsForWindow91(uint16_t key, int32_t first);
    // The material picker of window 133: window 71's list becomes the player's other copies of
    // the item (item index excluded left out) that are free (neither marked nor held, stage 0),
    // by Score descending (ties keep the store's order); a first index of 0 or more is kept as
    // list source B and its record put at the front. With candidates window 71 shows them as its
    // kind 4 (true); without, text 980016 (style 7) and false.
    static constexpr uint32_t kNoMaterialText = 980016;
    bool ShowItemsForWindow133(uint16_t itemId, int32_t excluded, int32_t first);
    // The figures (characters of the character table, in its order) whose linked item is the
    // item; none for item 0.
    static System::ArrayOf<uint16_t>* GetLinkedFigures(uint16_t itemId);

    // ---- Using items.
    static constexpr uint8_t kUseSubtype = 3;
    static constexpr uint32_t kLevelTooLowText = 31845;
    static constexpr uint32_t kBelowUnitText = 28040;
    static constexpr uint32_t kUsedEffectText = 31261;
    static constexpr uint32_t kOpenedText = 21168;
    static constexpr uint32_t kUseTitleText = 20172;
    static constexpr uint32_t kUnitPickText = 20173;
    static constexpr uint32_t kAmountPickText = 36165;
    static constexpr uint32_t kFullTitleText = 28097;
    static constexpr uint32_t kRosterFullText = 38145;
    static constexpr uint32_t kBagFullText = 38144;
    // Opens the pick window (window 18) on a tab: 0 the roles, 1 the bag. The pick feature
    // installs it at start (none: the dialogs' buttons only close); answers the one before.
    using PickWindowOpener = void (*)(int32_t tab);
    static PickWindowOpener SetPickWindowOpener(PickWindowOpener opener);
    // Scrolls window 71's list so that the entry at an index shows (four to a row) and redraws
    // it. Window 71 installs it (none: the bag-full dialog's bag button only closes); answers the
    // one before.
    using BagListScroller = void (*)(int32_t index);
    static BagListScroller SetBagListScroller(BagListScroller scroller);
    // The bag-full dialog's bag button: window 71's list scrolled to the place whose index is the
    // bag capacity (the first locked place).
    static void OnBagFullShowBag();
    // What window 71 does when the bag changes under it (rows put, removed or changed, an item
    // used; reloaded: every row and the capacity arrived again), after a bought expansion and
    // after the window-80 selection changed (its grid redrawn, window 80 told). Window 71
    // installs them (none: nothing); answers the ones before.
    struct WindowHooks
    {
        void (*bagChanged)(bool reloaded) = nullptr;
        void (*expanded)() = nullptr;
        void (*selectionChanged)() = nullptr;
    };
    static WindowHooks SetWindowHooks(WindowHooks hooks);
    static void NotifyBagChanged(bool reloaded = false);
    static void NotifyExpanded();
    static void NotifySelectionChanged();
    // Shows the amount question (the game's amount picker installs it; null uninstalls: no
    // question shows and nothing is sent).
    static void SetAmountPicker(void (*picker)(const AmountPick& pick));
    // The game's amount picker, which RegisterBag installs: window 1's quantity dialog with the
    // pick's title, text and range; its confirm button hands the chosen amount to
    // OnSelectAmountChosen or OnUseAmountChosen, as the pick asked.
    static void ShowAmountDialog(const AmountPick& pick);
    void OnAmountDialogConfirmed(System::Object* sender, int32_t amount);
    // The checks before a use, then a 3/3 request at once or the amount question.
    void UseItem(TableEntryRecord* entry);
    // The amount chosen: units of the unit size for kind 116, else pieces. An amount outside the
    // question's range, or one whose pieces do not fit the request's 16 bits, is refused.
    void OnUseAmountChosen(int32_t amount);
    static constexpr uint32_t kEffectRefusedText = 100539;
    static constexpr uint32_t kEffectRunningText = 100537;
    static constexpr uint32_t kEffectLevelText = 100538;
    // Whether an item that starts a timed effect may be used with the player's active effects
    // (TimedEffectMgr's list): none of the same id or group, or its rule allows it (same id: rule
    // 1 always, 2 never, else while the hours part of the time to the active one's end is below
    // 23; same group: 1 always, 2 never, 3 and 4 when its level is at least the active one's,
    // else never, silently). A refusal shows its tip.
    bool CheckEffectConflict(const ItemUseRuleRecord& rule);
    // The player flag of the collection entry the item's second use entry names; false without a
    // row or that entry.
    static bool IsCollectionFlagSet(const TableEntryRecord* entry);
    // The item's first use entry has the amount 0 (false without a row or that entry).
    static bool HasNoFirstUseAmount(const TableEntryRecord* entry);
    // Reply 3/3 with result 1.
    void OnItemUsed();
    // The result of opening a kind-166 item (the server reports it through short variable 73):
    // while that use is pending, the tip of the item obtained (its first use entry's target) and
    // the amount (the entry's amount times the amount opened), once; otherwise nothing.
    void OnOpenedResult();
    bool IsOpenedPending() const { return openedPending; }
    // 3/3: the item id and the amount, as a tracked request; nothing for an entry of amount 0.
    void SendUse(int32_t amount);
    const AmountPick& GetLastAmountPick() const { return lastPick; }

    // ---- Item selection for the window-80 family (at most 255 entries; each selected entry
    // keeps its chosen amount in TableEntryRecord::Selection). Every change ends with
    // NotifySelectionChanged; a refused one changes nothing.
    static constexpr int32_t kSelectionLimit = 255;
    static constexpr uint32_t kSelectionFullText = 38239;
    static constexpr uint32_t kNothingToSelectText = 21244;
    static constexpr uint32_t kSelectTitleText = 20501;
    bool IsSelected(TableEntryRecord* entry) const;
    void ClearSelection();
    EntryList* GetSelection() const { return selection; }
    uint32_t GetSelectedAmountTotal() const;
    // The trade-in worth of the selection: each entry's AuxValue, times its chosen amount unless
    // it is equipment; a sum past 32 bits gives the largest value.
    uint32_t GetSelectedValueTotal() const;
    // Nothing when the index is not below the number of candidates.
    void ToggleSelect(TableEntryRecord* entry, int32_t index);
    void ToggleOne(TableEntryRecord* entry);
    // An amount of 1 selects at once; more asks for the amount (from 1 to the amount held).
    void SelectWithAmount(TableEntryRecord* entry);
    void OnSelectAmountChosen(int32_t amount);
    // Nothing to select: a tip, the toggle as it was. Else selects (toggle false) or deselects
    // (all, or those of the first entry's grade with the mode flag), then flips the toggle.
    void ToggleSelectAll(System::ArrayOf<TableEntryRecord*>* entries, bool sameGrade, bool& toggle);
    // Without the tip, the toggle's flip and the refresh: toggle false selects all, true
    // deselects (those of the first entry's grade with sameGrade).
    void ApplyGroupSelection(System::ArrayOf<TableEntryRecord*>* entries, bool toggle, bool sameGrade);
    void SelectAll(System::ArrayOf<TableEntryRecord*>* entries, int32_t removeFlag);
    void DeselectSameGrade(System::ArrayOf<TableEntryRecord*>* entries);
    void DeselectAll(System::ArrayOf<TableEntryRecord*>* entries);

    // ---- Bag expansion (paid action 11). The expansions bought and the most that can be
    // bought are counter 101 of the player's pair variables (its first and second byte), as the
    // last answer to a request left them.
    static constexpr uint8_t kExpansionCounter = 101;
    static constexpr int32_t kExpandAction = 11;
    static constexpr uint32_t kAllExpandedText = 21042;
    static constexpr uint32_t kExpandTitleText = 28132;
    static constexpr uint32_t kExpandText = 28133;
    static constexpr uint32_t kPriceLabelText = 20328;
    static constexpr uint32_t kExpandedText = 28134;
    // Asks for counter 101 (its answer serves the next call) and, while expansions are left,
    // shows the price dialog of the next one; else tip 21042.
    void BeginExpand();
    void OnExpansionCounter(bool ok, System::Collections::Generic::Dictionary<uint8_t, PairVarEntry>* entries);
    void ShowExpandDialog();
    // The dialog's confirm: action 11 with an empty body (3/31).
    void PerformExpand(System::Object* dialog, int32_t value);
    // Action 11 done: the next price asked for, tip 28134. A failure changes nothing.
    void OnExpandDone(bool ok, int32_t actionId);
    int32_t GetExpansionUsed() const { return expansionUsed; }
    int32_t GetExpansionLimit() const { return expansionLimit; }

    static void RegisterClass(Runtime::ClassBuilder<BagMgr>& builder);

private:
    using Query = void (BagMgr::*)();

    EntryDictionary* DictionaryOf(uint8_t kind) const;
    // The player's progress takes the held count of the id as its owned amount.
    void TellOwnedAmount(uint16_t id) const;
    // The store's records in its order and their kinds, copied again only after the store
    // changed.
    System::ArrayOf<TableEntryRecord*>* StoreValues() const;
    EntryList* GroupRange(int32_t low, int32_t high) const;
    EntryList* AllRange(int32_t low, int32_t high) const;
    EntryList* OneKind(uint8_t kind) const;
    EntryList* PartList(int32_t part) const;
    EntryList* PickList(EntryList* selection) const;
    EntryList* KindSortedList(int32_t part) const;
    void RunQuery(const Query* table, int32_t count, int32_t index);
    uint16_t CountEquip(bool (*test)(const TableEntryRecord*, uint8_t), uint8_t value) const;

    void QueryAll();
    void QueryEquipment();
    void QueryKind116();
    void QueryMaterials();
    void QueryLog();
    void QueryNone();
    void QueryPickAll();
    void QueryPickGroupA();
    void QueryPick110();
    void QueryPick111();
    void QueryPick112();
    void QueryPick113();
    void QueryPick114();
    void QueryPart0();
    void QueryPart110();
    void QueryPart111();
    void QueryPart112();
    void QueryPart113();
    void QueryPart114();
    void QueryFlaggedEquipment();
    void QueryFlaggedMaterials();
    void SetCurrent(EntryList* list);
    // The two halves of the candidates (affinity items first), each sorted; the records above
    // the level appended when wanted.
    EntryList* RankCandidates(System::Collections::Generic::List<int32_t>* kinds, int32_t part, uint16_t level,
                              bool withAboveLevel) const;
    bool ValidSlotItem(uint16_t slotItem) const;
    void CompareWithBest(uint16_t slotItem, uint8_t role, uint8_t slot, bool& noCandidate, bool& keepCurrent,
                         bool equip);
    uint16_t EquippedItemAt(uint8_t role, int32_t slot) const;

    void EnsureLayout();
    System::ArrayOf<SlotRecord>* LayoutOf(uint8_t role) const;
    uint8_t TargetSlotOf(const TableEntryRecord* entry) const;
    SlotRef MakePlacedRef(const TableEntryRecord* entry) const;
    SlotRef MakeRemovedRef(const TableEntryRecord* entry);
    bool IsSlotFilled(int32_t slot);
    void RecordTakeOff(uint8_t role, uint8_t slot, int16_t item, SlotRef reference);
    void RecordPut(uint8_t role, uint8_t slot, SlotRef reference);
    void RecordReplace(uint8_t role, uint8_t slot, SlotRef removed, SlotRef placed);
    void PlaceIntoFilledSlot(TableEntryRecord* entry);
    void NormalizeRingSlots(System::ArrayOf<SlotRecord>* layout);
    bool TryUseDirectly(int32_t owned);
    void AskUseAmount(int32_t owned);
    bool CheckUseBlocked(int32_t amount);
    void ShowBagFullDialog();
    void ShowAmountPick(const AmountPick& pick);

    // The store.
    bool LoadedFlag = false;
    EntryList* CurrentList = nullptr;
    System::Collections::Generic::List<uint16_t>* NewSlotIds = nullptr;
    EntryDictionary* ItemsBySlot = nullptr;
    EntryDictionary* GroupAItems = nullptr;
    EntryDictionary* GroupBItems = nullptr;
    EntryDictionary* OtherItems = nullptr;
    mutable System::ArrayOf<TableEntryRecord*>* storeValues = nullptr;
    mutable System::ArrayOf<uint8_t>* storeKinds = nullptr;
    mutable int32_t storeValuesVersion = 0;

    // Window 71.
    int32_t pickIndex = -1;
    int32_t windowKind = 0;
    EntryList* candidates = nullptr;
    TableEntryRecord* currentItem = nullptr;
    uint16_t slotItem = kNoItem;
    uint8_t role = 0;
    uint8_t slot = 0;
    uint8_t selectedPage = 0;
    bool editOpen = false;
    System::Collections::Generic::Dictionary<uint8_t, System::ArrayOf<SlotRecord>*>* layouts = nullptr;
    EntryList* selection = nullptr;
    bool selectPending = false;
    uint16_t openedCount = 0;
    bool openedPending = false;
    AmountPick lastPick;
    int32_t expansionUsed = 0;
    int32_t expansionLimit = 0;
    int32_t expansionCost = 0;
    int16_t listSourceA = -1;
    static inline LayoutSavedListener s_LayoutSaved = nullptr;
    static inline Window91ListBuilder s_Window91ListBuilder = nullptr;
    int16_t listSourceB = -1;
};

// Registers the bag feature's classes in the game's assembly; later calls do nothing.
void RegisterBagClasses();
