/*
 * Turns item amounts into the entries a reward list shows and keeps the state behind windows 6 and
 * 107. For window 6, a SetItems overload fills the entries, then a ShowRewards method stores the
 * texts and flags and opens the window without touching the entries. Every build runs through
 * Build, which looks up rows and texts and also rewrites the has-character flag. Window 107 has
 * its own state, steps and stepCount, filled from a reward row by the public Show.
 */
#include "game/features/rewards/RewardListMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/ScannedAllocator.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr uint16_t kCharacterGrant = 15;
constexpr uint16_t kHiddenItem = 14;
constexpr uint8_t kFirstEquipmentKind = 101;
constexpr uint8_t kLastEquipmentKind = 115;

// The entries being built: their names (texts with their placeholders filled are new strings)
// are held by nothing else until the array is made.
using EntryList = std::vector<ItemEntry, Runtime::ScannedAllocator<ItemEntry>>;

bool IsNeverShown(uint16_t id)
{
    return id == 0 || id == 29 || id == 30 || id == 65535;
}

// By kind ascending, then quality descending; equal entries keep their order.
void SortEntries(EntryList& group)
{
    // Both comparisons are strict, as stable_sort requires, so entries equal in both values count
    // as ties and stay put. As kind/quality pairs, 2/1, 1/3, 1/5 become 1/5, 1/3, 2/1.
    std::stable_sort(group.begin(), group.end(), [](const ItemEntry& a, const ItemEntry& b) {
        return a.kind != b.kind ? a.kind < b.kind : a.quality > b.quality;
    });
}

System::ArrayOf<ItemEntry>* ToArray(const EntryList& entries)
{
    auto* array = System::ArrayOf<ItemEntry>::New(static_cast<int32_t>(entries.size()));
    std::copy(entries.begin(), entries.end(), array->Data());
    return array;
}
} // namespace

ItemEntry ItemEntry::FromItem(const ItemRow& row, int32_t amount)
{
    return ItemEntry{row.id, row.type, amount, row.grade, TextUtil::GetText(row.nameText), false};
}

void ItemAmount::RegisterClass(Runtime::ClassBuilder<ItemAmount>& builder)
{
    builder.Field("itemId", &ItemAmount::itemId, Runtime::kFieldPublic);
    builder.Field("amount", &ItemAmount::amount, Runtime::kFieldPublic);
}

void ItemEntry::RegisterClass(Runtime::ClassBuilder<ItemEntry>& builder)
{
    builder.Field("itemId", &ItemEntry::itemId, Runtime::kFieldPublic);
    builder.Field("kind", &ItemEntry::kind, Runtime::kFieldPublic);
    builder.Field("amount", &ItemEntry::amount, Runtime::kFieldPublic);
    builder.Field("quality", &ItemEntry::quality, Runtime::kFieldPublic);
    builder.Field("name", &ItemEntry::name, Runtime::kFieldPublic);
    builder.Field("isCharacter", &ItemEntry::isCharacter, Runtime::kFieldPublic);
}

System::ArrayOf<ItemEntry>* RewardListMgr::SetItems(System::ArrayOf<ItemAmount>* amounts, bool grouped, bool setCharacter)
{
    entries = grouped ? BuildEntries(amounts) : BuildGroupedEntries(amounts);
    // Build clears the flag and sets it only for a character it lists, so the forced value has to
    // come after the build.
    if (setCharacter)
        hasCharacterEntries = true;
    return entries;
}

// The builders return a new array and leave entries alone, but they do change hasCharacterEntries.
// A caller who only wants a list of its own therefore still alters the flag that SetItems left for
// the held entries.
System::ArrayOf<ItemEntry>* RewardListMgr::BuildEntries(System::ArrayOf<ItemAmount>* amounts)
{
    return Build(amounts, false);
}

System::ArrayOf<ItemEntry>* RewardListMgr::BuildGroupedEntries(System::ArrayOf<ItemAmount>* amounts)
{
    return Build(amounts, true);
}

System::ArrayOf<ItemEntry>* RewardListMgr::Build(System::ArrayOf<ItemAmount>* amounts, bool grouped)
{
    hasCharacterEntries = false;
    EntryList characters, ordinary, equipment;
    DataMgr* data = DataMgr::get_Instance();
    const int32_t count = amounts != nullptr ? amounts->GetLength() : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const ItemAmount item = amounts->Data()[i];
        if (item.amount == 0 || IsNeverShown(item.itemId))
            continue;
        // An id without a row (or no table loaded yet) lists a zeroed row's values.
        const ItemRow row = data->GetItemTable() != nullptr ? data->GetItem(item.itemId) : ItemRow{};
        ItemEntry entry = ItemEntry::FromItem(row, static_cast<int32_t>(item.amount));
        // The kind is tested before the id, so id 14 or 15 with an equipment row is listed as
        // equipment with its own amount.
        if (entry.kind >= kFirstEquipmentKind && entry.kind <= kLastEquipmentKind)
        {
            (grouped ? equipment : ordinary).push_back(entry);
        }
        else if (item.itemId == kCharacterGrant)
        {
            // For this id the amount is a character id, not a quantity: id 15 with amount 1203
            // looks up character 1203 and lists it with amount 1.
            const CharacterRow character = data->GetCharacterTable() != nullptr
                                               ? data->GetCharacter(static_cast<uint16_t>(item.amount))
                                               : CharacterRow{};
            // An id of 0 marks the zeroed row, which also stands in when no character table is
            // loaded; such a grant is left out and does not set the flag.
            if (character.id == 0)
                continue;
            entry.itemId = static_cast<uint16_t>(item.amount);
            entry.name = TextUtil::GetText(character.nameText);
            // The shown quality is one above the row's grade: grade 3 gives 4. The kind stays that
            // of item 15's row, so in a grouped build the characters share one kind and quality
            // alone orders them.
            entry.quality = static_cast<uint8_t>(character.grade + 1);
            entry.amount = 1;
            entry.isCharacter = true;
            (grouped ? characters : ordinary).push_back(entry);
            hasCharacterEntries = true;
        }
        else if (item.itemId != kHiddenItem)
        {
            ordinary.push_back(entry);
        }
    }
    if (!grouped)
        return ToArray(ordinary);
    SortEntries(characters);
    SortEntries(ordinary);
    SortEntries(equipment);
    // characters collects the result, so the ordinary entries must be appended before the
    // equipment. The sorts ran per group, so a low kind never crosses into an earlier group.
    characters.insert(characters.end(), ordinary.begin(), ordinary.end());
    characters.insert(characters.end(), equipment.begin(), equipment.end());
    return ToArray(characters);
}

System::ArrayOf<ItemAmount>* RewardListMgr::GetRewardRowItems(uint16_t rowId)
{
    RewardRecord row{};
    // row.entries can be null even for a row that was found, so both are checked before the length
    // is read.
    if (!DataMgr::get_Instance()->GetRewardRecord(rowId, row) || row.entries == nullptr)
        return nullptr;
    auto* amounts = System::ArrayOf<ItemAmount>::New(row.entries->GetLength());
    // Nothing is filtered here; Build drops hidden ids and zero amounts when it gets the result.
    // An entry with wordA 1001 and value 5 becomes 5 of item 1001.
    for (int32_t i = 0; i < row.entries->GetLength(); ++i)
        amounts->At(i) = ItemAmount{row.entries->At(i).wordA, row.entries->At(i).value};
    return amounts;
}

ItemEntry RewardListMgr::GetEntry(int32_t index) const
{
    if (index >= 0 && index < GetEntryCount())
        return entries->Data()[index];
    return ItemEntry{}; // the game's debug line here writes nothing
}

int32_t RewardListMgr::GetEntryCount() const
{
    return entries != nullptr ? entries->GetLength() : 0;
}

void RewardItem::RegisterClass(Runtime::ClassBuilder<RewardItem>& builder)
{
    builder.Field("first", &RewardItem::first, Runtime::kFieldPublic);
    builder.Field("second", &RewardItem::second, Runtime::kFieldPublic);
    builder.Field("amount", &RewardItem::amount, Runtime::kFieldPublic);
}

void RewardListMgr::SetItems(System::ArrayOf<RewardItem>* list, int32_t mergeFlag, int32_t markFlag)
{
    // The caller's array is kept as it is, not copied. The entries take first as the item id and
    // amount as the amount; second goes into no entry and stays readable through items.
    items = list;
    merge = mergeFlag;
    mark = markFlag;
    const int32_t count = list != nullptr ? list->GetLength() : 0;
    auto* amounts = System::ArrayOf<ItemAmount>::New(count);
    for (int32_t i = 0; i < count; ++i)
        amounts->At(i) = ItemAmount{list->At(i).first, list->At(i).amount};
    entries = BuildEntries(amounts);
}

RewardListMgr::RewardListMgr()
    : cellObjects(Runtime::New<System::Collections::Generic::List<System::Object*>>()),
      extraText(System::String::NewUtf8(""))
{
}

void RewardListMgr::ShowRewards(System::String* titleText, int32_t overlay, int32_t effect)
{
    title = titleText;
    value = effect;
    showValue = overlay;
    mode = 0;
    extraText = System::String::NewUtf8("");
    Show();
}

void RewardListMgr::ShowRewardsWithSubtitle(System::String* subtitle, System::String* titleText, int32_t overlay)
{
    title = titleText;
    showValue = overlay;
    mode = 1;
    extraText = subtitle;
    Show();
}

void RewardListMgr::Show()
{
    // Without a UI manager the stored title, flags and text stay in place; only the opening is
    // skipped.
    if (!UIMgr::HasInstance())
        return;
    if (showValue == 0)
        UIMgr::get_Instance()->OpenWindow(kWindowId, System::ArrayOf<int32_t>::New(0));
    else
        UIMgr::get_Instance()->ShowWindow(kWindowId, System::ArrayOf<int32_t>::New(0));
}

void RewardListMgr::Show(uint16_t rewardId, int32_t count, bool open)
{
    RewardRecord row{};
    // A plain vector is enough here, since RewardStep holds no pointers, unlike ItemEntry with its
    // name string.
    std::vector<RewardStep> found;
    if (DataMgr::get_Instance()->GetRewardRecord(rewardId, row) && row.entries != nullptr)
        for (int32_t i = 0; i < row.entries->GetLength(); ++i)
        {
            const QuestRewardEntry& entry = row.entries->At(i);
            // The entry's value, an amount in GetRewardRowItems, serves here as the step's
            // threshold.
            if (entry.wordA != 0)
                found.push_back(RewardStep{entry.value, entry.byteA, entry.wordA});
        }
    // The old steps are replaced on each call, with null when no entry qualifies, which
    // GetItemCount reads as 0. With open false the data is still refreshed.
    steps = found.empty() ? nullptr : System::ArrayOf<RewardStep>::New(static_cast<int32_t>(found.size()));
    for (size_t i = 0; i < found.size(); ++i)
        steps->At(static_cast<int32_t>(i)) = found[i];
    stepCount = count;
    if (open && UIMgr::HasInstance())
        UIMgr::get_Instance()->ShowWindow(kStepWindowId, System::ArrayOf<int32_t>::New(0));
}

int32_t RewardListMgr::GetItemCount() const
{
    return steps != nullptr ? steps->GetLength() : 0;
}

RewardStep RewardListMgr::GetStep(int32_t index) const
{
    return index >= 0 && index < GetItemCount() ? steps->At(index) : RewardStep{};
}

int32_t RewardListMgr::GetHighlightIndex() const
{
    if (stepCount == 0)
        return -1;
    // Steps are tried in row order, not sorted first. With thresholds 5, 10 and 20, a count of 7
    // gives index 1, and 21 gives -1 because no threshold is that high. The 64-bit cast keeps the
    // comparison signed; compared directly, a count of -1 would turn into 4294967295.
    for (int32_t i = 0; i < GetItemCount(); ++i)
        if (static_cast<int64_t>(steps->At(i).threshold) >= stepCount)
            return i;
    return -1;
}

System::String* RewardListMgr::GetCountText() const
{
    // Both choices are cast to Object so that the conditional has one type: the number has to be
    // boxed, while the text is already an object.
    System::Object* count = stepCount > 0 ? static_cast<System::Object*>(Runtime::Box<int32_t>(stepCount))
                                          : static_cast<System::Object*>(TextUtil::GetText(kNoCountText));
    return System::StringFormatter::Format(TextUtil::GetText(kCountText), {count});
}

void RewardStep::RegisterClass(Runtime::ClassBuilder<RewardStep>& builder)
{
    builder.Field("threshold", &RewardStep::threshold, Runtime::kFieldPublic);
    builder.Field("second", &RewardStep::second, Runtime::kFieldPublic);
    builder.Field("itemId", &RewardStep::itemId, Runtime::kFieldPublic);
}

WindowBase* RewardListMgr::GetWindow6()
{
    return UIMgr::HasInstance() ? UIMgr::get_Instance()->GetWindow(kWindowId) : nullptr;
}

void RewardListMgr::RegisterClass(Runtime::ClassBuilder<RewardListMgr>& builder)
{
    builder.Field("hasCharacterEntries", &RewardListMgr::hasCharacterEntries);
    builder.Field("entries", &RewardListMgr::entries);
    builder.Field("items", &RewardListMgr::items);
    builder.Field("merge", &RewardListMgr::merge);
    builder.Field("mark", &RewardListMgr::mark);
    builder.Field("title", &RewardListMgr::title);
    builder.Field("value", &RewardListMgr::value);
    builder.Field("cellObjects", &RewardListMgr::cellObjects);
    builder.Field("showValue", &RewardListMgr::showValue);
    builder.Field("mode", &RewardListMgr::mode);
    builder.Field("extraText", &RewardListMgr::extraText);
    builder.Field("revealing", &RewardListMgr::revealing);
    builder.Field("steps", &RewardListMgr::steps);
    builder.Field("stepCount", &RewardListMgr::stepCount);
}

void RegisterRewardListClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registering, so a call made meanwhile returns at once.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<RewardItem>(game, "", "RewardItem");
    Runtime::RegisterValueType<ItemAmount>(game, "", "ItemAmount");
    Runtime::RegisterValueType<ItemEntry>(game, "", "ItemEntry");
    Runtime::RegisterValueType<RewardStep>(game, "", "RewardStep");
    Runtime::RegisterClass<RewardListMgr, System::Object>(game, "", "RewardListMgr");
}
