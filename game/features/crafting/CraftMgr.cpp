/*
 * Turns the recipes of one category into craft entries, filters them by tab, checks and counts
 * materials against what the player holds, and sends the make request. Rebuild fills the entry
 * dictionary and has to run before a tab is selected, since the tabs only sort and filter what it
 * holds. A tab selection writes lastList; the lookups by index read shownList, which changes only
 * through SetShownList or a make reply. The reply repeats the whole chain and then redraws the
 * window through the installed callbacks.
 */
#include "game/features/crafting/CraftMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/CraftTables.h"
#include "game/data/tables/ItemRow.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/crafting/EntryDetailMgr.h"
#include "game/features/crafting/EntryInfoMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/lineup/LineupMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <algorithm>

namespace
{
// Shared by the whole file: InstallView fills it and ClearView empties it. A callback may be null,
// so OnMakeReply tests each one before calling it.
CraftWindowView s_CraftView;

using HeldList = System::Collections::Generic::List<TableEntryRecord*>;

bool InRange(uint8_t kind, uint8_t low, uint8_t high)
{
    return kind >= low && kind <= high;
}

// Kind ascending, then grade descending, then the recipe's sort key ascending.
bool CraftsBefore(const CraftEntry* a, const CraftEntry* b)
{
    if (a->product->get_Kind() != b->product->get_Kind())
        return a->product->get_Kind() < b->product->get_Kind();
    if (a->product->get_Grade() != b->product->get_Grade())
        return a->product->get_Grade() > b->product->get_Grade();
    // Entries equal in all three keys compare as neither before the other, which the sort needs;
    // their order is then left to the stable sort.
    return a->recipe.byteA < b->recipe.byteA;
}

// The tabs' builders: the product kinds each keeps.
bool BuildAll(uint8_t)
{
    return true;
}

bool BuildKinds101To115(uint8_t kind)
{
    return InRange(kind, 101, 115);
}

bool BuildKind158(uint8_t kind)
{
    return kind == 158;
}

bool BuildKinds151To254Other(uint8_t kind)
{
    // 151 and 158 are left out because main tabs 4 and 2 show them: kind 160 passes here, kind 158
    // does not.
    return InRange(kind, 151, 254) && kind != 151 && kind != 158;
}

bool BuildKind151(uint8_t kind)
{
    return kind == 151;
}

bool BuildKinds101To109(uint8_t kind)
{
    return InRange(kind, 101, 109);
}

bool BuildKind110(uint8_t kind)
{
    return kind == 110;
}

bool BuildKind111(uint8_t kind)
{
    return kind == 111;
}

bool BuildKind112(uint8_t kind)
{
    return kind == 112;
}

bool BuildKind113(uint8_t kind)
{
    return kind == 113;
}

bool BuildKind114(uint8_t kind)
{
    return kind == 114;
}

bool FindRecipe(uint16_t recipeId, RecipeRow& found)
{
    // Cleared before the search, so a miss hands back a blank row and not the caller's old values.
    // The search covers recipes of every category, unlike the entry dictionary.
    found = RecipeRow{};
    System::ArrayOf<RecipeRow>* rows = CraftTables::get_Instance()->GetExchangeRecipes();
    for (int32_t i = 0; rows != nullptr && i < rows->GetLength(); ++i)
        if (rows->At(i).recipeId == recipeId)
        {
            found = rows->At(i);
            return true;
        }
    return false;
}
} // namespace

void CraftEntry::RegisterClass(Runtime::ClassBuilder<CraftEntry>& builder)
{
    builder.Field("id", &CraftEntry::id);
    builder.Field("recipe", &CraftEntry::recipe);
    builder.Field("product", &CraftEntry::product);
}

CraftMgr::CraftMgr()
{
    // All three start as empty objects, so the tabs and lookups work before the first Rebuild and
    // simply find nothing.
    lastList = Runtime::New<CraftEntryList>();
    entries = Runtime::New<System::Collections::Generic::Dictionary<uint16_t, CraftEntry*>>();
    shownList = Runtime::New<CraftEntryList>();
}

void CraftMgr::OnInit()
{
    // The place in each array is the tab number the window passes in, so reordering a builder
    // changes what a tab shows.
    const Builder main[kMainTabCount] = {&BuildAll, &BuildKinds101To115, &BuildKind158, &BuildKinds151To254Other,
                                         &BuildKind151};
    const Builder kinds[kKindTabCount] = {&BuildKinds101To109, &BuildKind110, &BuildKind111,
                                          &BuildKind112,       &BuildKind113, &BuildKind114};
    std::copy(std::begin(main), std::end(main), mainTabs);
    std::copy(std::begin(kinds), std::end(kinds), kindTabs);
}

CraftEntryList* CraftMgr::SelectMainTab(int32_t tab)
{
    // A tab out of range builds nothing and the previous list is returned. The shown list is
    // untouched either way; the caller passes the result to SetShownList to display it.
    if (tab >= 0 && tab < kMainTabCount && mainTabs[tab] != nullptr)
        BuildWhere(mainTabs[tab]);
    return lastList;
}

CraftEntryList* CraftMgr::SelectKindTab(int32_t tab)
{
    if (tab >= 0 && tab < kKindTabCount && kindTabs[tab] != nullptr)
        BuildWhere(kindTabs[tab]);
    return lastList;
}

int32_t CraftMgr::GetShownCount() const
{
    // SetShownList may store null, which counts as empty here; TryGetShown and IndexOfShown rely
    // on this count to stay off a null list.
    return shownList == nullptr ? 0 : shownList->GetCount();
}

void CraftMgr::SetShownList(CraftEntryList* list)
{
    shownList = list;
}

bool CraftMgr::TryGetShown(int32_t index, CraftEntry*& entry) const
{
    entry = nullptr;
    if (index < 0 || index >= GetShownCount())
        return false;
    entry = shownList->Get(index);
    return true;
}

int32_t CraftMgr::IndexOfShown(uint16_t recipeId) const
{
    for (int32_t i = 0; i < GetShownCount(); ++i)
        if (shownList->Get(i)->id == recipeId)
            return i;
    return -1;
}

bool CraftMgr::TryGetByProduct(uint16_t itemId, CraftEntry*& entry) const
{
    entry = nullptr;
    // Walks the entries in dictionary order, so when several recipes make the same item the first
    // one met is returned.
    for (auto& pair : *entries)
        if (pair.value->product->get_Id() == itemId)
        {
            entry = pair.value;
            return true;
        }
    return false;
}

int32_t CraftMgr::GetEntryCount() const
{
    return entries->GetCount();
}

void CraftMgr::Rebuild()
{
    // Lists built earlier still point to the old entries after this, so a tab has to be selected
    // again to see the new ones.
    entries->Clear();
    System::ArrayOf<RecipeRow>* rows = CraftTables::get_Instance()->GetExchangeRecipes();
    for (int32_t i = 0; rows != nullptr && i < rows->GetLength(); ++i)
    {
        const RecipeRow& row = rows->At(i);
        // A recipe id the table repeats keeps its first row (a second one would refuse the add).
        if (row.category != kCraftCategory || entries->ContainsKey(row.recipeId))
            continue;
        CraftEntry* entry = Runtime::New<CraftEntry>();
        entry->id = row.recipeId;
        entry->recipe = row;
        // The held count is taken once, here, and does not follow the bag; only another Rebuild
        // renews it.
        entry->product = TableEntryRecord::FromRow(row.productItemId, static_cast<int32_t>(CountHeld(row.productItemId)));
        entries->Add(row.recipeId, entry);
    }
}

void CraftMgr::BuildWhere(Builder keep)
{
    std::vector<CraftEntry*> ordered;
    for (auto& pair : *entries)
        ordered.push_back(pair.value);
    // Sorting works on a copy of the pointers, as the dictionary has no order of its own to rely
    // on.
    std::stable_sort(ordered.begin(), ordered.end(), CraftsBefore);
    // A new list is made each time instead of clearing the old one, because shownList may be that
    // same object and must not change under the window.
    lastList = Runtime::New<CraftEntryList>();
    for (CraftEntry* entry : ordered)
        if (keep(entry->product->get_Kind()))
            lastList->Add(entry);
}

void CraftMgr::OnMakeReply()
{
    if (s_CraftView.isVisible == nullptr || !s_CraftView.isVisible())
        return;
    // The order matters: new counts first, then the tab's list built from them, then shownList,
    // because the callbacks below draw from what is shown. Without a currentTab callback tab 0,
    // all entries, is used.
    Rebuild();
    SelectMainTab(s_CraftView.currentTab != nullptr ? s_CraftView.currentTab() : 0);
    shownList = lastList;
    for (void (*step)() : {s_CraftView.redrawList, s_CraftView.reselectEntry, s_CraftView.refresh})
        if (step != nullptr)
            step();
}

void CraftMgr::OpenWindow()
{
    get_Instance()->selectedIndex = 0;
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = 0;
    UIMgr::get_Instance()->OpenWindow(kWindowId, args);
}

void CraftMgr::OpenFresh(bool keep)
{
    // Passing true does not set keepState; it only leaves the present value alone.
    if (!keep)
        get_Instance()->keepState = false;
    OpenWindow();
}

void CraftMgr::InstallView(const CraftWindowView& view)
{
    s_CraftView = view;
}

void CraftMgr::ClearView()
{
    s_CraftView = CraftWindowView{};
}

void CraftMgr::SendMake(uint8_t mode, uint16_t recipeId, uint8_t batchCount,
                        const std::map<uint8_t, std::vector<CraftMaterial>>& materials)
{
    if (mode == 0 || recipeId == 0)
        return;
    // The write order is the packet's layout. Two batches of two materials give 1 + 2 + 1 bytes of
    // head, 1 byte of material count and 4 times 5 bytes, 25 in all.
    PacketCodec::WriteByte(mode);
    PacketCodec::WriteUInt16(recipeId);
    PacketCodec::WriteByte(batchCount);
    // The material count is written once, taken from batch 0, and left out entirely when that
    // batch is missing or empty.
    const auto first = materials.find(0);
    if (first != materials.end() && !first->second.empty())
        PacketCodec::WriteByte(static_cast<uint8_t>(first->second.size()));
    for (int32_t batch = 0; batch < batchCount; ++batch)
    {
        const auto found = materials.find(static_cast<uint8_t>(batch));
        if (found == materials.end())
            continue;
        for (const CraftMaterial& material : found->second)
        {
            PacketCodec::WriteByte(material.slot);
            PacketCodec::WriteUInt16(material.position);
            PacketCodec::WriteUInt16(material.amount);
        }
    }
    NetClient::Send(kMakeGroup, kMakeSubtype, false);
}

bool CraftMgr::FindRecipeRow(uint16_t recipeId, RecipeRow& row)
{
    return FindRecipe(recipeId, row);
}

bool CraftMgr::CanMake(uint16_t recipeId)
{
    RecipeRow row{};
    FindRecipe(recipeId, row);
    bool result = true;
    for (const RecipeMaterial& material : row.materials)
        if (material.itemId != 0)
            result = HasAtLeast(material.itemId, material.count) && result;
    if (row.category == kExtraCostCategory && row.extraItemId != 0)
        result = HasAtLeast(row.extraItemId, row.extraCount) && result;
    return result;
}

std::map<uint8_t, std::vector<CraftMaterial>> CraftMgr::BuildBatches(const std::vector<ComposeMaterialInfo>& materials,
                                                                     int32_t count, uint8_t choiceQuality,
                                                                     int32_t (&choices)[RecipeRow::kMaterialCount])
{
    // Kinds 101 to 115 and 151 are consumed as single units named by number; other kinds add
    // nothing to a batch.
    constexpr uint16_t kFirstUnitKind = 101;
    constexpr uint16_t kLastUnitKind = 115;
    constexpr uint16_t kSingleUnitKind = 151;
    std::map<uint8_t, std::vector<CraftMaterial>> batches;
    for (int32_t j = 0; j < count; ++j)
    {
        // The lookup creates the batch, so one without materials still appears in the map as an
        // empty list.
        std::vector<CraftMaterial>& batch = batches[static_cast<uint8_t>(j)];
        for (const ComposeMaterialInfo& material : materials)
        {
            if (material.itemId == 0 || !material.exists)
                continue;
            const bool unitKind = material.kind >= kFirstUnitKind && material.kind <= kLastUnitKind;
            int32_t unit = -1;
            // Below the choice quality, batch j takes unit j: units 7 and 12 go to batches 0 and
            // 1, and a third batch gets none. From that quality up, the slot's choice is used
            // instead.
            if (!unitKind || material.quality < choiceQuality)
            {
                if ((unitKind || material.kind == kSingleUnitKind) && j < static_cast<int32_t>(material.units.size()))
                    unit = material.units[static_cast<size_t>(j)];
            }
            else if (material.slot < RecipeRow::kMaterialCount)
            {
                int32_t& choice = choices[material.slot];
                // -1 means nothing is chosen yet. The first unit is then written back into the
                // caller's array, so later batches and the caller see the same choice.
                if (choice == -1 && !material.units.empty())
                    choice = material.units.front();
                unit = choice;
            }
            if (unit >= 0)
                batch.push_back(CraftMaterial{material.slot, material.itemId, static_cast<uint16_t>(unit)});
        }
    }
    return batches;
}

uint8_t CraftMgr::MostComposable(const RecipeRow& row, uint32_t (*held)(uint16_t itemId))
{
    // Starting at 255 keeps the result within a byte, and is also the answer when no material
    // limits it. Holding 7 of a material needing 2 and 10 of one needing 5 gives min(3, 2) = 2.
    uint32_t most = 255;
    for (const RecipeMaterial& material : row.materials)
        if (material.itemId != 0 && material.count != 0)
            most = std::min(most, held(material.itemId) / material.count);
    return static_cast<uint8_t>(most);
}

System::Collections::Generic::List<TableEntryRecord*>* CraftMgr::HeldEntriesOf(uint16_t itemId)
{
    std::vector<TableEntryRecord*> free;
    System::ArrayOf<TableEntryRecord*>* held = BagMgr::get_Instance()->GetById(itemId);
    for (int32_t i = 0; held != nullptr && i < held->GetLength(); ++i)
    {
        TableEntryRecord* record = held->At(i);
        // Only unmarked records with level 0 and no aux value count as free, so anything already
        // improved is not offered as material.
        if (!record->get_IsMarked() && record->get_Level() == 0 && record->get_AuxValue() == 0)
            free.push_back(record);
    }
    // Highest main value first; equal ones keep the order the bag gave them.
    std::stable_sort(free.begin(), free.end(), [](const TableEntryRecord* a, const TableEntryRecord* b) {
        return a->get_MainValue() > b->get_MainValue();
    });
    // A kind-151 item that a lineup holds as its item is not free.
    const LineupMgr* lineups = LineupMgr::get_Instance();
    for (int32_t lineup = 0; lineup < LineupMgr::kLineupCount; ++lineup)
    {
        const int32_t position = lineups->GetLineup(lineup).item;
        // A position whose low byte is 0xFF names no record to drop, so the lineup is passed over;
        // this covers 0x00FF as well as -1.
        if ((position & 0xFF) == 0xFF)
            continue;
        free.erase(std::remove_if(free.begin(), free.end(),
                                  [&](const TableEntryRecord* record) {
                                      return record->get_Kind() == kLineupItemKind && record->get_SlotId() == position;
                                  }),
                   free.end());
    }
    auto* result = Runtime::New<HeldList>();
    for (TableEntryRecord* record : free)
        result->Add(record);
    // Empty when nothing is free, not null; CountHeld reads it without a check.
    return result;
}

uint32_t CraftMgr::CountHeld(uint16_t itemId)
{
    HeldList* held = HeldEntriesOf(itemId);
    uint32_t count = 0;
    for (int32_t i = 0; i < held->GetCount(); ++i)
    {
        const TableEntryRecord* record = held->Get(i);
        if (record->get_Id() != itemId)
            continue;
        // Equipment and kind-151 records count as one each, others by their stack: two swords give
        // 2, stacks of 30 and 5 give 35.
        if (TableEntryRecord::IsEquipKind(record->get_Kind()) || record->get_Kind() == kLineupItemKind)
            count += record->get_IsMarked() ? 0 : 1;
        else
            count += record->get_Count();
    }
    return count;
}

bool CraftMgr::HasAtLeast(uint16_t itemId, uint32_t count)
{
    ItemRow row{};
    DataMgr* data = DataMgr::get_Instance();
    // Item id 0, a table not loaded and an unknown item all fail, even for a count of 0.
    if (itemId == 0 || data->GetItemTable() == nullptr || !data->TryGetItem(itemId, row))
        return false;
    if (row.type > kHeldKindAbove)
        return CountHeld(itemId) >= count;
    // Types up to the limit are player resources, not bag items. Their ids fit a byte, so a larger
    // id counts as 0; cast directly, 0x101 would read resource 1.
    const uint32_t amount = itemId > 0xFF ? 0 : PlayerDataMgr::get_Instance()->GetResourceAmount(static_cast<uint8_t>(itemId));
    return amount >= count;
}

void CraftMgr::RegisterClass(Runtime::ClassBuilder<CraftMgr>& builder)
{
    builder.Field("lastList", &CraftMgr::lastList);
    builder.Field("entries", &CraftMgr::entries);
    builder.Field("shownList", &CraftMgr::shownList);
    builder.Field("selectedIndex", &CraftMgr::selectedIndex);
    builder.Field("openMode", &CraftMgr::openMode);
    builder.Field("keepState", &CraftMgr::keepState);
}

void RegisterCraftClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work, so a repeated or nested call returns at once and no class is registered
    // twice.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    RegisterCraftTableClasses();
    Runtime::RegisterClass<CraftEntry, System::Object>(game, "", "CraftEntry");
    Runtime::RegisterClass<CraftMgr, System::Object>(game, "", "CraftMgr");
    Runtime::RegisterClass<EntryDetailMgr, System::Object>(game, "", "EntryDetailMgr");
    Runtime::RegisterClass<EntryInfoMgr, System::Object>(game, "", "EntryInfoMgr");
}
