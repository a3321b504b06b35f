/*
 * Keeps the player's collection state: which entries are owned, how much experience they have,
 * which sets still lack members and which sets sit in the slots. Rebuild derives the owned list
 * and the missing-member map from the tables and the player's flags, and s_Loaded keeps Open from
 * doing it again until Reset. The list builders fill lists that the count and index getters then
 * read, so a getter shows what the last build left. Feeding runs from BuildMaterials through the
 * selected amounts to SendFeed. Replies enter at OnReplyPacket, and OnReply updates the state and,
 * for feed and slot replies, fires an event.
 */
#include "game/features/collection/CollectionMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/GameLog.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/paid/PaidActionMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
// Indexed by slot. Entry 0 is a filler, because IsSlotUnlocked answers for slot 0 before it looks
// here.
constexpr uint16_t kSlotFlags[CollectionMgr::kSlotCount] = {0, 142, 143};
// Also indexed by slot, with entry 0 unread: the cost methods use slots 1 and 2.
constexpr uint8_t kSlotActions[CollectionMgr::kSlotCount] = {0, 140, 141};
// Indexed by a set's kind, so kinds 0 to 3 have a text; GetSetKindText checks the range.
constexpr uint32_t kSetKindTexts[4] = {69891, 69892, 69893, 69894};
// The first byte of a request. OnReply handles replies that start with the same numbers: 2 for
// feed results and 3 for a placed set.
constexpr int8_t kFeedMode = 2;
constexpr int8_t kPlaceMode = 3;
constexpr uint32_t kObtainedText = 21568;
constexpr uint32_t kGainText = 21585;
constexpr uint32_t kPlacedText = 21594;
constexpr uint32_t kMode4Text = 69875;
constexpr int32_t kFeedLineBytes = 5;

CollectionTables* Tables()
{
    return CollectionTables::get_Instance();
}

// Wraps the value in a one-element argument array for the formatted text, so numbers must be boxed
// by the caller, as ApplyFeedResult does.
void ShowCollectionText(uint32_t id, System::Object* value)
{
    auto* args = System::ArrayOf<System::Object*>::New(1);
    args->At(0) = value;
    TextUtil::ShowTip(CollectionMgr::kMessageStyle, TextUtil::GetFormattedText(id, args));
}
} // namespace

// These lists and the map exist from the start, so the methods use them without null tests. The
// rewards array is not created here.
CollectionMgr::CollectionMgr()
    : ownedList(Runtime::New<Bytes>()), entryList(Runtime::New<Bytes>()), setList(Runtime::New<Bytes>()),
      pageSets(Runtime::New<Bytes>()), materials(Runtime::New<Materials>()), missingMembers(Runtime::New<Missing>())
{
}

// Works in two passes whose order matters. The first lists the members of the sets as missing, and
// the second takes the owned ones out again through MarkOwned. A set with members 4, 7 and 0
// starts as {4, 7}; owning 4 leaves {7}, and owning 7 too removes the set's key. The method adds
// to what is already there, so it should start from the cleared state that Reset leaves.
void CollectionMgr::Rebuild()
{
    System::ArrayOf<CollectionSetRecord>* sets = Tables()->GetSets();
    for (int32_t i = 0; sets != nullptr && i < sets->GetLength(); ++i)
    {
        const CollectionSetRecord& set = sets->At(i);
        Ids* missing = nullptr;
        // A set id that occurs in more than one row shares one list instead of replacing the
        // earlier one.
        if (!missingMembers->TryGetValue(set.id, missing))
        {
            missing = Runtime::New<Ids>();
            missingMembers->Set(set.id, missing);
        }
        for (int32_t m = 0; set.members != nullptr && m < set.members->GetLength(); ++m)
            if (set.members->At(m) != 0)
                missing->Add(set.members->At(m));
    }
    System::ArrayOf<CollectionEntryRecord>* entries = Tables()->GetEntries();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t i = 0; entries != nullptr && i < entries->GetLength(); ++i)
        if (player->IsFlagSet(entries->At(i).ownedFlag))
        {
            ownedList->Add(entries->At(i).id);
            MarkOwned(entries->At(i).id);
        }
    s_Loaded = true;
}

void CollectionMgr::Reset()
{
    ownedList->Clear();
    missingMembers->Clear();
    materials->Clear();
    // Index 0 is left out because 0 is not a valid entry id; SetExperience does not write there
    // either.
    std::fill(std::begin(s_Experience) + 1, std::end(s_Experience), 0);
    // Makes the next Open(true) run Rebuild again.
    s_Loaded = false;
}

// With false this does nothing at all, not even the rebuild. With true it asks for the costs on
// each call but rebuilds just once until Reset.
void CollectionMgr::Open(bool requestCosts)
{
    if (!requestCosts)
        return;
    RequestSlotCosts();
    if (!s_Loaded)
        Rebuild();
}

// Asks for the costs of slots 1 and 2 in one request; slot 0 has none. GetSlotCost later reads the
// amounts from PaidActionMgr, so the callback has nothing to store.
void CollectionMgr::RequestSlotCosts()
{
    auto* ids = System::ArrayOf<int32_t>::New(2);
    ids->At(0) = kSlotActions[1];
    ids->At(1) = kSlotActions[2];
    PaidActionMgr::get_Instance()->RequestMany(
        ids,
        static_cast<IdsCallback*>(
            System::Delegate::Of<&CollectionMgr::OnSlotCostsFetched>(Runtime::ClassOf<IdsCallback>(), this)),
        false, nullptr);
}

void CollectionMgr::OnSlotCostsFetched(bool ok, System::ArrayOf<int32_t>*)
{
    // The window reads the costs when it draws its slots.
    if (!ok)
        GameLog::Log(System::String::NewUtf8("collection: the slot costs did not come"));
}

// Joins the set's bonuses as name, plus sign and value, with two spaces after each one. A positive
// perLine breaks the line after that many: with perLine 2 and three bonuses, the break follows the
// second. A negative perLine adds no breaks.
System::String* CollectionMgr::FormatSetBonuses(const CollectionSetRecord& set, int32_t perLine)
{
    System::String* text = System::String::NewUtf8("");
    // An id of 0 marks a row that was not found.
    if (set.id == 0 || set.bonuses == nullptr)
        return text;
    int32_t shown = 0;
    for (int32_t i = 0; i < set.bonuses->GetLength(); ++i)
    {
        const CollectionBonus& bonus = set.bonuses->At(i);
        if (bonus.kind != 0)
        {
            text = System::String::Concat(text, GameUtil::GetAttributeName(bonus.kind));
            text = System::String::Concat(text, System::String::NewUtf8("+"));
            text = System::String::Concat(text, GameUtil::FormatAttributeValue(bonus.kind, bonus.value, false, 1));
            text = System::String::Concat(text, System::String::NewUtf8("  "));
            ++shown;
        }
        if (perLine >= 0 && (perLine == 0 ? shown == 0 : shown % perLine == 0))
            text = System::String::Concat(text, System::String::NewUtf8("\n"));
    }
    return text;
}

// Unlike FormatSetBonuses, this ends every bonus with a line break and skips rows of kind 0
// altogether.
System::String* CollectionMgr::FormatBonusLines(System::ArrayOf<CollectionBonus>* bonuses)
{
    System::String* text = System::String::NewUtf8("");
    for (int32_t i = 0; bonuses != nullptr && i < bonuses->GetLength(); ++i)
    {
        const CollectionBonus& bonus = bonuses->At(i);
        if (bonus.kind == 0)
            continue;
        text = System::String::Concat(text, GameUtil::GetAttributeName(bonus.kind));
        text = System::String::Concat(text, System::String::NewUtf8("+"));
        text = System::String::Concat(text, GameUtil::FormatAttributeValue(bonus.kind, bonus.value, false, 1));
        text = System::String::Concat(text, System::String::NewUtf8("\n"));
    }
    return text;
}

// Takes the id out of the missing lists, since one entry may belong to several sets. A set whose
// list runs empty loses its key, and the absent key is what IsSetComplete and BuildSetList read as
// complete.
void CollectionMgr::MarkOwned(uint8_t id)
{
    System::ArrayOf<uint8_t>* keys = missingMembers->GetKeys();
    for (int32_t i = 0; i < keys->GetLength(); ++i)
    {
        Ids* missing = missingMembers->Get(keys->At(i));
        missing->Remove(id);
        if (missing->GetCount() == 0)
            missingMembers->Remove(keys->At(i));
    }
}

int32_t CollectionMgr::GetOwnedCount() const
{
    return ownedList->GetCount();
}

uint8_t CollectionMgr::GetOwnedAt(int32_t index) const
{
    // 0 stands for no entry, which works because 0 is not a valid id.
    return index >= 0 && index < ownedList->GetCount() ? ownedList->Get(index) : 0;
}

int32_t CollectionMgr::IndexOfOwned(uint8_t id) const
{
    return ownedList->IndexOf(id);
}

// Ignores unknown ids and ones already listed. The sort leaves the list in ascending id order; the
// next BuildEntryList call puts it back in the tables' order, so an index from IndexOfOwned may
// change with either call.
void CollectionMgr::AddOwned(uint8_t id)
{
    if (!EntryExists(id) || ownedList->Contains(id))
        return;
    ownedList->Add(id);
    ownedList->Sort();
}

bool CollectionMgr::IsOwned(uint8_t id) const
{
    // Reads the player's flag, not ownedList. An id that AddOwned has just added is therefore
    // reported here only once its flag is set.
    return EntryExists(id) && PlayerDataMgr::get_Instance()->IsFlagSet(Tables()->GetEntry(id).ownedFlag);
}

bool CollectionMgr::EntryExists(uint8_t id) const
{
    // Id 0 is refused before the lookup, and a row whose own id is 0 means that the table has no
    // such entry.
    return id != 0 && Tables()->GetEntry(id).id != 0;
}

void CollectionMgr::SortByEntryOrder(Bytes* list) const
{
    // The orders by id read in one pass over the table (an absent id sorts as order 0), then the
    // ids placed by order, those of one order in their list order (a stable counting sort).
    uint8_t orders[256] = {};
    System::ArrayOf<CollectionEntryRecord>* entries = Tables()->GetEntries();
    const int32_t rows = entries != nullptr ? entries->GetLength() : 0;
    const CollectionEntryRecord* row = rows > 0 ? entries->Data() : nullptr;
    for (int32_t i = 0; i < rows; ++i)
        orders[row[i].id] = row[i].order;
    // Keeps id 0 at order 0 even if a table row carried that id.
    orders[0] = 0;
    const int32_t count = list->GetCount();
    // A list already in order stays as it is (the stable sort would give it back unchanged);
    // every refresh of the window meets the owned list so.
    bool ordered = true;
    for (int32_t i = 1; i < count && ordered; ++i)
        ordered = orders[list->Get(i - 1)] <= orders[list->Get(i)];
    if (ordered)
        return;
    std::vector<uint8_t> ids(static_cast<size_t>(count));
    // Orders run from 0 to 255 and are counted one place higher, so index 256 is needed.
    int32_t starts[257] = {};
    for (int32_t i = 0; i < count; ++i)
    {
        ids[static_cast<size_t>(i)] = list->Get(i);
        ++starts[orders[ids[static_cast<size_t>(i)]] + 1];
    }
    // Turns the counts into start places, so that starts[n] is the number of ids with an order
    // below n. For orders 3, 1, 3 this gives starts[1] = 0 and starts[3] = 1: the second id goes
    // to place 0, the first to 1 and the third to 2.
    for (int32_t order = 0; order < 256; ++order)
        starts[order + 1] += starts[order];
    std::vector<uint8_t> sorted(static_cast<size_t>(count));
    for (uint8_t id : ids)
        sorted[static_cast<size_t>(starts[orders[id]]++)] = id;
    // The caller's list object is kept and refilled, so other holders of it see the new order.
    list->Clear();
    for (uint8_t id : sorted)
        list->Add(id);
}

// Fills entryList with the entries of one kind, or of every kind for 255, and sorts the owned list
// as well, so both follow the same order after the call.
void CollectionMgr::BuildEntryList(uint8_t kind)
{
    // The kind's ids in table order, then placed by their order as SortByEntryOrder does, without
    // looking them up again.
    entryList->Clear();
    System::ArrayOf<CollectionEntryRecord>* entries = Tables()->GetEntries();
    const int32_t rows = entries != nullptr ? entries->GetLength() : 0;
    const CollectionEntryRecord* row = rows > 0 ? entries->Data() : nullptr;
    int32_t starts[257] = {};
    int32_t listed = 0;
    for (int32_t i = 0; i < rows; ++i)
    {
        // This test must stay the same as the one in the second pass. The vector is sized by the
        // rows counted here, and a row accepted only later would be written outside its place.
        if (kind == 255 || row[i].kind == kind)
        {
            ++starts[row[i].order + 1];
            ++listed;
        }
    }
    for (int32_t order = 0; order < 256; ++order)
        starts[order + 1] += starts[order];
    std::vector<uint8_t> sorted(static_cast<size_t>(listed));
    for (int32_t i = 0; i < rows; ++i)
        if (kind == 255 || row[i].kind == kind)
            sorted[static_cast<size_t>(starts[row[i].order]++)] = row[i].id;
    for (uint8_t id : sorted)
        entryList->Add(id);
    SortByEntryOrder(ownedList);
}

int32_t CollectionMgr::GetEntryCount() const
{
    return entryList->GetCount();
}

uint8_t CollectionMgr::GetEntryAt(int32_t index) const
{
    return index >= 0 && index < entryList->GetCount() ? entryList->Get(index) : 0;
}

int32_t CollectionMgr::GetRowCount() const
{
    const int32_t count = GetEntryCount();
    // Rounds up to rows of four: 9 entries give 2 full rows and 1 more, so 3.
    return count / 4 + (count % 4 != 0 ? 1 : 0);
}

// Filter 0 takes every set, 1 the complete ones and 2 the incomplete ones. A higher value leaves
// the list empty, since it is cleared before the check.
void CollectionMgr::BuildSetList(uint8_t filter)
{
    setList->Clear();
    System::ArrayOf<CollectionSetRecord>* sets = Tables()->GetSets();
    if (filter > 2)
        return;
    for (int32_t i = 0; sets != nullptr && i < sets->GetLength(); ++i)
    {
        const uint8_t id = sets->At(i).id;
        const bool complete = !missingMembers->ContainsKey(id);
        if (filter == 0 || (filter == 1 && complete) || (filter == 2 && !complete))
            setList->Add(id);
    }
}

int32_t CollectionMgr::GetSetCount() const
{
    return setList->GetCount();
}

uint8_t CollectionMgr::GetSetAt(int32_t index) const
{
    return index >= 0 && index < setList->GetCount() ? setList->Get(index) : 0;
}

// Keeps the given list itself, not a copy, so later changes by the caller show in the page. A null
// becomes a new empty list, which spares the getters a null test.
void CollectionMgr::SetPageSets(Bytes* ids)
{
    pageSets = ids != nullptr ? ids : Runtime::New<Bytes>();
}

uint8_t CollectionMgr::GetPageSetAt(int32_t index) const
{
    return index >= 0 && index < pageSets->GetCount() ? pageSets->Get(index) : 0;
}

CollectionRewardRecord CollectionMgr::GetRewardAt(int32_t index) const
{
    return index >= 0 && index < GetRewardCount() ? rewards->At(index) : CollectionRewardRecord{};
}

int32_t CollectionMgr::GetPageLineCount() const
{
    // Rounds up to lines of four: 5 sets give (5 + 3) / 4 = 2 lines, and 0 sets give 0.
    return (pageSets->GetCount() + 3) / 4;
}

bool CollectionMgr::IsSetComplete(uint8_t setId) const
{
    // Completeness is the absence of a key, so an unknown set id, or a call before Rebuild has
    // filled the map, also gives true.
    return !missingMembers->ContainsKey(setId);
}

// For an incomplete set this hands out the map's own list, so callers must not change it. A
// complete set gives a new empty list, not null.
CollectionMgr::Ids* CollectionMgr::GetMissingMembers(uint8_t setId) const
{
    Ids* missing = nullptr;
    return missingMembers->TryGetValue(setId, missing) ? missing : Runtime::New<Ids>();
}

System::String* CollectionMgr::GetSetKindText(uint8_t setId) const
{
    const CollectionSetRecord set = Tables()->GetSet(setId);
    if (set.id == 0 || set.kind >= std::size(kSetKindTexts))
        return TextUtil::GetEmptyText();
    return TextUtil::GetText(kSetKindTexts[set.kind]);
}

// Gives the first slot that holds the set, or -1 when none does.
int32_t CollectionMgr::GetSlotIndex(uint8_t setId) const
{
    for (int32_t i = 0; i < kSlotCount; ++i)
        if (slots[i] == setId)
            return i;
    return -1;
}

// Slot 0 is open from the start, slots 1 and 2 depend on their player flags, and other numbers
// count as locked.
bool CollectionMgr::IsSlotUnlocked(int32_t slot) const
{
    if (slot == 0)
        return true;
    return (slot == 1 || slot == 2) && PlayerDataMgr::get_Instance()->IsFlagSet(kSlotFlags[slot]);
}

int32_t CollectionMgr::GetSlotCost(int32_t slot) const
{
    return slot == 1 || slot == 2 ? PaidActionMgr::get_Instance()->GetCostAmount(kSlotActions[slot]) : 0;
}

uint16_t CollectionMgr::GetExperience(uint8_t id)
{
    return id != 0 && Tables()->GetEntry(id).id != 0 ? s_Experience[id] : 0;
}

void CollectionMgr::SetExperience(uint8_t id, uint16_t value)
{
    // Values for unknown ids are dropped silently, so a reply that names one changes nothing.
    if (id != 0 && Tables()->GetEntry(id).id != 0)
        s_Experience[id] = value;
}

// Spends the experience step by step until the next step costs more than what is left. If the
// first two steps need 10 and 20, an exp of 25 pays the first and leaves 15 of 20: stage 1,
// remainder 15, need 20. An exp equal to a step's need completes that step. It takes exp as an
// argument, so ApplyFeedResult can compare two values without storing either.
CollectionStage CollectionMgr::ComputeStage(uint8_t id, uint16_t exp)
{
    CollectionStage result{};
    const CollectionEntryRecord entry = Tables()->GetEntry(id);
    // An entry with fewer than kStepCount steps is refused as a whole, because the loop and the
    // last-step lookup below index up to that count. The result then has ok false and stage 0.
    if (id == 0 || entry.id == 0 || entry.steps == nullptr || entry.steps->GetLength() < kStepCount)
        return result;
    result.ok = true;
    uint16_t remainder = exp;
    for (int32_t step = 0; step < kStepCount; ++step)
    {
        const uint16_t need = entry.steps->At(step).need;
        if (remainder < need)
        {
            result.stage = static_cast<uint16_t>(step);
            result.remainder = remainder;
            result.need = need;
            return result;
        }
        remainder = static_cast<uint16_t>(remainder - need);
    }
    result.stage = kStepCount;
    // With all steps paid, remainder and need are both set to the last step's need, so the two
    // read as a full step; experience beyond that is not reported.
    result.remainder = result.need = entry.steps->At(kStepCount - 1).need;
    return result;
}

uint16_t CollectionMgr::GetStage(uint8_t id)
{
    return ComputeStage(id, GetExperience(id)).stage;
}

uint16_t CollectionMgr::GetTotalNeed(uint8_t id)
{
    const CollectionEntryRecord entry = Tables()->GetEntry(id);
    uint16_t total = 0;
    // Sums the steps the row has, whatever their number, and gives 0 for an unknown entry. The sum
    // is kept in 16 bits.
    for (int32_t i = 0; entry.id != 0 && entry.steps != nullptr && i < entry.steps->GetLength(); ++i)
        total = static_cast<uint16_t>(total + entry.steps->At(i).need);
    return total;
}

uint16_t CollectionMgr::GetTotalPoints() const
{
    // One pass over the entries (each id once in the table): the owned ones' reached steps.
    uint16_t total = 0;
    System::ArrayOf<CollectionEntryRecord>* entries = Tables()->GetEntries();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const int32_t rows = entries != nullptr ? entries->GetLength() : 0;
    const CollectionEntryRecord* row = rows > 0 ? entries->Data() : nullptr;
    for (int32_t i = 0; i < rows; ++i)
    {
        const CollectionEntryRecord& entry = row[i];
        if (entry.id == 0 || entry.steps == nullptr || entry.steps->GetLength() < kStepCount ||
            !player->IsFlagSet(entry.ownedFlag))
            continue;
        const CollectionStep* steps = entry.steps->Data();
        // Follows the same spending rule as ComputeStage but adds up the points of the steps
        // passed. With needs 10 and 20, points 5 and 7 and an exp of 25, the entry adds 5.
        uint16_t remainder = s_Experience[entry.id];
        for (int32_t step = 0; step < kStepCount && remainder >= steps[step].need; ++step)
        {
            remainder = static_cast<uint16_t>(remainder - steps[step].need);
            total = static_cast<uint16_t>(total + steps[step].points);
        }
    }
    return total;
}

// Rebuilds the feed materials from the bag items of kMaterialKind. Every material starts with
// nothing selected, so a selection made before the call is lost.
void CollectionMgr::BuildMaterials()
{
    materials->Clear();
    auto* kinds = Runtime::New<System::Collections::Generic::List<uint8_t>>();
    kinds->Add(kMaterialKind);
    System::Collections::Generic::List<TableEntryRecord*>* items = BagMgr::get_Instance()->GetEntriesOfKinds(kinds);
    DataMgr* data = DataMgr::get_Instance();
    for (int32_t i = 0; items != nullptr && i < items->GetCount(); ++i)
    {
        TableEntryRecord* item = items->Get(i);
        FeedMaterial material{};
        material.instanceId = item->get_SlotId();
        material.itemId = item->get_Id();
        material.owned = item->get_Count();
        // Without a loaded item table an empty row is used. Its id of 0 skips the reference block
        // below, and the material is still listed but gives no experience.
        const ItemRow row = data->GetItemTable() != nullptr ? data->GetItem(item->get_Id()) : ItemRow{};
        material.quality = row.grade;
        if (row.id != 0 && row.refs != nullptr)
        {
            if (row.refs->GetLength() > 0)
            {
                material.param1 = row.refs->At(0).itemId;
                // The first reference supplies the experience per unit. The second, when there is
                // one, names the entry the material belongs to and its percentage, which is raised
                // to at least 100.
                material.expPerUnit = row.refs->At(0).amount;
            }
            if (row.refs->GetLength() > 1)
            {
                material.entryId = row.refs->At(1).kind;
                material.samePercent = std::max<uint16_t>(row.refs->At(1).itemId, 100);
            }
            else
            {
                material.samePercent = 100;
            }
            // A material tied to an entry shows that entry's quality in place of the item's grade.
            if (material.entryId != 0)
                material.quality = Tables()->GetEntry(material.entryId).quality;
        }
        materials->Add(material);
    }
    std::vector<FeedMaterial> sorted;
    for (int32_t i = 0; i < materials->GetCount(); ++i)
        sorted.push_back(materials->Get(i));
    // Materials tied to no entry have entryId 0 and come first. The stable sort keeps bag order
    // among those with the same entry.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const FeedMaterial& a, const FeedMaterial& b) { return a.entryId < b.entryId; });
    materials->Clear();
    for (const FeedMaterial& material : sorted)
        materials->Add(material);
}

void CollectionMgr::ClearMaterials()
{
    materials->Clear();
}

void CollectionMgr::ClearSelection()
{
    for (int32_t i = 0; i < materials->GetCount(); ++i)
    {
        FeedMaterial material = materials->Get(i);
        material.selected = 0;
        // The element was changed as a copy, so it has to be written back to take effect.
        materials->Set(i, material);
    }
}

void CollectionMgr::AddMaterial(const FeedMaterial& material)
{
    // An instanceId of 0 marks an empty record, such as GetMaterialAt returns for a bad index.
    if (material.instanceId != 0)
        materials->Add(material);
}

void CollectionMgr::SetMaterialAt(int32_t index, const FeedMaterial& material)
{
    if (index >= 0 && index < materials->GetCount())
        materials->Set(index, material);
}

FeedMaterial CollectionMgr::GetMaterialAt(int32_t index) const
{
    return index >= 0 && index < materials->GetCount() ? materials->Get(index) : FeedMaterial{};
}

int32_t CollectionMgr::GetMaterialCount() const
{
    return materials->GetCount();
}

void CollectionMgr::RemoveMaterialAt(int32_t index)
{
    if (index > 0 && index < materials->GetCount())
        materials->RemoveAt(index);
}

uint16_t CollectionMgr::GetFeedExperience(uint8_t entryId) const
{
    uint16_t total = 0;
    for (int32_t i = 0; i < materials->GetCount(); ++i)
    {
        const FeedMaterial material = materials->Get(i);
        const uint16_t gain = static_cast<uint16_t>(material.selected * material.expPerUnit);
        // Materials that are not selected, or that give no experience, add nothing.
        if (gain == 0)
            continue;
        const uint16_t counted =
            material.entryId == entryId ? static_cast<uint16_t>(gain * (material.samePercent / 100)) : gain;
        total = static_cast<uint16_t>(total + counted);
    }
    return total;
}

// Sends the selected materials as mode, line count and entry id, then slot id, item id and amount
// for each line. The count stands before the lines, so they are counted in a pass of their own,
// and both passes must use the same test on selected. The checks come before the first write, so a
// refused request leaves no bytes written.
void CollectionMgr::SendFeed(uint8_t entryId)
{
    if (materials->GetCount() == 0 || !EntryExists(entryId))
        return;
    int32_t lines = 0;
    for (int32_t i = 0; i < materials->GetCount(); ++i)
        lines += materials->Get(i).selected != 0 ? 1 : 0;
    // The request's count is one byte.
    if (lines == 0 || lines > 255)
        return;
    PacketCodec::WriteSByte(kFeedMode);
    PacketCodec::WriteByte(static_cast<uint8_t>(lines));
    PacketCodec::WriteByte(entryId);
    for (int32_t i = 0; i < materials->GetCount(); ++i)
    {
        const FeedMaterial material = materials->Get(i);
        if (material.selected == 0)
            continue;
        PacketCodec::WriteUInt16(material.instanceId);
        PacketCodec::WriteUInt16(material.itemId);
        PacketCodec::WriteByte(material.selected);
    }
    // One pending feed for each line sent; ApplyFeedResult accepts results only while this is
    // above 0.
    pendingFeeds += lines;
    NetClient::Send(kGroup, kSubtype, true);
}

// Sends the ids as given, without checking that the set exists or the slot is unlocked. The slots
// array is not changed here but when reply mode 3 arrives.
void CollectionMgr::SendPlaceSet(uint8_t setId, uint8_t slot)
{
    PacketCodec::WriteSByte(kPlaceMode);
    PacketCodec::WriteByte(setId);
    PacketCodec::WriteByte(slot);
    NetClient::Send(kGroup, kSubtype, true);
}

// Reports one entry's new experience and must run before SetExperience stores it, because it
// compares against the stored value. A stage rise sets the flag; otherwise a tip shows the gain,
// so going from 40 to 55 within a stage shows 15. A result that is not higher, or that no feed was
// pending for, is ignored. The flag is never cleared here, so one rise in a batch is enough.
void CollectionMgr::ApplyFeedResult(uint8_t entryId, uint16_t newExp, bool& stageRose)
{
    const uint16_t stored = GetExperience(entryId);
    if (pendingFeeds == 0 || !EntryExists(entryId) || newExp <= stored)
        return;
    if (ComputeStage(entryId, newExp).stage > ComputeStage(entryId, stored).stage)
        stageRose = true;
    else
        ShowCollectionText(kGainText, Runtime::Box(static_cast<int32_t>(newExp - stored)));
    --pendingFeeds;
}

void CollectionMgr::OnReply(PacketReader& body)
{
    const uint8_t mode = PacketCodec::ReadByte(body);
    switch (mode)
    {
    case 1:
    {
        const uint8_t id = PacketCodec::ReadByte(body);
        if (!EntryExists(id))
            break;
        // Text id 0 stands in for the name while the character table is not loaded.
        ShowCollectionText(kObtainedText, TextUtil::GetText(DataMgr::get_Instance()->GetCharacterTable() != nullptr
                                                                ? DataMgr::get_Instance()->GetCharacter(
                                                                      Tables()->GetEntry(id).roleId).nameText
                                                                : 0));
        // The two calls update separate state: the sets' missing members and the owned list.
        MarkOwned(id);
        AddOwned(id);
        break;
    }
    case 2:
    {
        const uint8_t count = PacketCodec::ReadByte(body);
        bool stageRose = false;
        // One result takes 3 bytes, an id and a 16-bit value, so a body shorter than its count
        // promises ends the loop instead of being read past its end.
        for (int32_t i = 0; i < count && body.Remaining() >= 3; ++i)
        {
            const uint8_t id = PacketCodec::ReadByte(body);
            const uint16_t exp = PacketCodec::ReadUInt16(body);
            ApplyFeedResult(id, exp, stageRose);
            SetExperience(id, exp);
        }
        // Fires once for the whole batch, after the new values are stored, so listeners that read
        // them get the new ones.
        feedResults.Fire(CollectionFeedResult{stageRose});
        break;
    }
    case 3:
    {
        const uint8_t slot = PacketCodec::ReadByte(body);
        // The reply carries the full slot table, which replaces the old one before the set's name
        // is looked up.
        for (uint8_t& set : slots)
            set = PacketCodec::ReadByte(body);
        // The reply counts slots from 1, so slot 1 is slots[0]. A value outside the range shows no
        // tip, but the table is still updated and the event fired.
        if (slot >= 1 && slot <= kSlotCount)
        {
            const CollectionSetRecord set = Tables()->GetSet(slots[slot - 1]);
            if (set.id != 0)
                ShowCollectionText(kPlacedText, TextUtil::GetText(set.nameTextId));
        }
        slotsChanges.Fire(CollectionSlotsChange{});
        break;
    }
    case 4:
        PacketCodec::ReadByte(body);
        TextUtil::ShowTip(kMessageStyle, TextUtil::GetText(kMode4Text));
        slotsChanges.Fire(CollectionSlotsChange{});
        break;
    default:
        // 255 carries an error code for a diagnostic line that goes nowhere.
        break;
    }
}

// A static function, as the handler is registered by plain function pointer; it passes the body on
// to the single instance.
void CollectionMgr::OnReplyPacket(Packet& packet)
{
    get_Instance()->OnReply(packet.body);
}

void CollectionMgr::RegisterHandlers()
{
    NetClient::RegisterHandler(kGroup, kSubtype, &OnReplyPacket);
}

void FeedMaterial::RegisterClass(Runtime::ClassBuilder<FeedMaterial>& builder)
{
    builder.Field("instanceId", &FeedMaterial::instanceId, Runtime::kFieldPublic);
    builder.Field("itemId", &FeedMaterial::itemId, Runtime::kFieldPublic);
    builder.Field("entryId", &FeedMaterial::entryId, Runtime::kFieldPublic);
    builder.Field("param1", &FeedMaterial::param1, Runtime::kFieldPublic);
    builder.Field("selected", &FeedMaterial::selected, Runtime::kFieldPublic);
    builder.Field("owned", &FeedMaterial::owned, Runtime::kFieldPublic);
    builder.Field("expPerUnit", &FeedMaterial::expPerUnit, Runtime::kFieldPublic);
    builder.Field("quality", &FeedMaterial::quality, Runtime::kFieldPublic);
    builder.Field("samePercent", &FeedMaterial::samePercent, Runtime::kFieldPublic);
}

void CollectionRewardRecord::RegisterClass(Runtime::ClassBuilder<CollectionRewardRecord>& builder)
{
    builder.Field("entryId", &CollectionRewardRecord::entryId, Runtime::kFieldPublic);
    builder.Field("flag", &CollectionRewardRecord::flag, Runtime::kFieldPublic);
    builder.Field("itemId", &CollectionRewardRecord::itemId, Runtime::kFieldPublic);
    builder.Field("count", &CollectionRewardRecord::count, Runtime::kFieldPublic);
    builder.Field("targetCount", &CollectionRewardRecord::targetCount, Runtime::kFieldPublic);
    builder.Field("grade", &CollectionRewardRecord::grade, Runtime::kFieldPublic);
}

void CollectionMgr::RegisterClass(Runtime::ClassBuilder<CollectionMgr>& builder)
{
    // These fields are registered without a flag argument, whereas the two record types above mark
    // theirs with kFieldPublic.
    builder.Field("ownedList", &CollectionMgr::ownedList);
    builder.Field("entryList", &CollectionMgr::entryList);
    builder.Field("setList", &CollectionMgr::setList);
    builder.Field("pageSets", &CollectionMgr::pageSets);
    builder.Field("rewards", &CollectionMgr::rewards);
    builder.Field("materials", &CollectionMgr::materials);
    builder.Field("pendingFeeds", &CollectionMgr::pendingFeeds);
    builder.Field("missingMembers", &CollectionMgr::missingMembers);
}

void RegisterCollectionClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work starts, so a repeated call, even one made during registration, returns
    // at once.
    s_Registered = true;
    RegisterCollectionTableClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<FeedMaterial>(game, "", "FeedMaterial");
    Runtime::RegisterValueType<CollectionRewardRecord>(game, "", "CollectionRewardRecord");
    Runtime::RegisterClass<CollectionMgr, System::Object>(game, "", "CollectionMgr");
}
