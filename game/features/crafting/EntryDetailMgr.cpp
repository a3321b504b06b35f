/*
 * Keeps one picked bag item and the recipe found for it, and builds the requests and texts that
 * window 133 needs from the two. A pick comes first: Open or SelectSlotForRecipe sets the entry,
 * and SendMake, Refine and the attribute texts then work from what was remembered. One private
 * walk, Attributes, feeds the names, values and gains, so below the top refinement level the three
 * lists match index by index. Results come back through OnRefined and OnMakeResult, which reach
 * the window only through the installed hooks.
 */
#include "game/features/crafting/EntryDetailMgr.h"

#include "game/data/AttributeCalc.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/CraftTables.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/crafting/CraftMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/paid/PaidActionMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
// One set of hooks serves the whole program. They are all null until InstallView runs, so each use
// tests its hook before calling it.
EntryDetailView s_DetailView;

// The temporary std::string lives until the end of the full expression, so the pointer from
// c_str() stays valid while NewUtf8 reads it.
System::String* Decimal(int32_t value)
{
    return System::String::NewUtf8(std::to_string(value).c_str());
}

void OpenWindow133(int32_t mode)
{
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = mode;
    UIMgr::get_Instance()->OpenWindow(EntryDetailMgr::kWindowId, args);
}
} // namespace

EntryDetailMgr::EntryDetailMgr()
{
    // Made once and afterwards only cleared and refilled, because IsKindAllowed and
    // RefreshExcludedKinds use the list without a null test.
    excludedKinds = Runtime::New<System::Collections::Generic::List<uint8_t>>();
}

void EntryDetailMgr::SelectSlot(uint16_t slot)
{
    entry = TableEntryRecord::FromSlot(PlayerDataMgr::get_Instance()->GetItemRowAt(slot), slot);
}

bool EntryDetailMgr::Open(int32_t mode, uint16_t slot)
{
    // The pick happens before the mode is looked at, so a refused open or an unknown mode still
    // replaces the remembered entry.
    SelectSlot(slot);
    if (mode == 1)
    {
        if (!IsEntryAllowed())
        {
            TextUtil::ShowTip(kTipStyle, TextUtil::GetText(kKindRefusedText));
            return false;
        }
        OpenWindow133(1);
        return true;
    }
    if (mode != 0)
        return false;
    // The search writes straight into the remembered recipe, so a failure here also wipes the
    // recipe of an earlier open. Mode 1 never gets this far and leaves that recipe as it was.
    if (!FindRecipeByFirstMaterial(entry->get_Id(), recipe))
    {
        TextUtil::ShowTip(kTipStyle, TextUtil::GetText(kNoRecipeText));
        return false;
    }
    OpenWindow133(0);
    return true;
}

// The same pick and search as Open in mode 0, but without the tip and without opening the window.
bool EntryDetailMgr::SelectSlotForRecipe(uint16_t slot)
{
    SelectSlot(slot);
    return FindRecipeByFirstMaterial(entry->get_Id(), recipe);
}

// Answers from the list as the last refresh left it; IsEntryAllowed is the caller that refreshes
// first.
bool EntryDetailMgr::IsKindAllowed(uint8_t kind) const
{
    return !excludedKinds->Contains(kind);
}

void EntryDetailMgr::RefreshExcludedKinds()
{
    System::ArrayOf<KindRuleRow>* rows = CraftTables::get_Instance()->GetKindRuleRows();
    if (rows == nullptr)
        return;
    excludedKinds->Clear();
    // A kind named by several rows is added several times, which changes nothing because the list
    // is only asked whether it contains a kind. Rows with 0, 12 and 12 give the list 12, 12.
    for (int32_t i = 0; i < rows->GetLength(); ++i)
        if (rows->At(i).excludedKind != 0)
            excludedKinds->Add(rows->At(i).excludedKind);
}

bool EntryDetailMgr::IsEntryAllowed()
{
    RefreshExcludedKinds();
    return entry != nullptr && IsKindAllowed(entry->get_Kind());
}

bool EntryDetailMgr::FindRecipeByFirstMaterial(uint16_t itemId, RecipeRow& found)
{
    // Zeroed before the search, so a caller never sees an old row when the table is absent.
    found = RecipeRow{};
    System::ArrayOf<RecipeRow>* rows = CraftTables::get_Instance()->GetExchangeRecipes();
    int32_t matches = 0;
    for (int32_t i = 0; rows != nullptr && i < rows->GetLength(); ++i)
        if (rows->At(i).materials[0].itemId == itemId)
        {
            // Only the first match is copied, but the loop runs on, because a second match makes
            // the choice ambiguous. With two matching rows, matches ends at 2 and the copied row
            // is zeroed again below.
            if (++matches == 1)
                found = rows->At(i);
        }
    if (matches == 1)
        return true;
    found = RecipeRow{};
    return false;
}

bool EntryDetailMgr::CanMakeRecipe(uint16_t recipeId)
{
    System::ArrayOf<RecipeRow>* rows = CraftTables::get_Instance()->GetExchangeRecipes();
    for (int32_t i = 0; rows != nullptr && i < rows->GetLength(); ++i)
    {
        if (rows->At(i).recipeId != recipeId)
            continue;
        // Empty material places have item id 0 and are skipped. A material that needs 3 with 2
        // held ends the check with false; the first row with the id decides, and later rows are
        // not looked at.
        for (const RecipeMaterial& material : rows->At(i).materials)
            if (material.itemId != 0 && CraftMgr::CountHeld(material.itemId) < material.count)
                return false;
        return true;
    }
    return true;
}

uint16_t EntryDetailMgr::CountFreeHeld(uint16_t itemId)
{
    System::ArrayOf<TableEntryRecord*>* held = BagMgr::get_Instance()->GetById(itemId);
    uint16_t count = 0;
    for (int32_t i = 0; held != nullptr && i < held->GetLength(); ++i)
    {
        const TableEntryRecord* record = held->At(i);
        if (record->get_Level() != 0 || record->get_AuxValue() != 0 || record->get_Id() != itemId)
            continue;
        // The mark matters only for equipment. One marked and one unmarked piece count as 1, while
        // stacks of 20 and 5 of another kind count as 25 whether marked or not.
        if (TableEntryRecord::IsEquipKind(record->get_Kind()))
            count = static_cast<uint16_t>(count + (record->get_IsMarked() ? 0 : 1));
        else
            count = static_cast<uint16_t>(count + record->get_Count());
    }
    return count;
}

int32_t EntryDetailMgr::GetRefineActionId(int32_t grade)
{
    // Grade 1 gives 107 and grade 5 gives 111, so 106 itself is never returned.
    return grade >= 1 && grade <= 5 ? kFirstRefineAction + grade : 0;
}

void EntryDetailMgr::SendMake()
{
    if (entry == nullptr)
        return;
    // The writes below are the message body in wire order, so they can't be rearranged. The recipe
    // id and item come from the remembered recipe, so a successful recipe search for this entry
    // must come before the call.
    PacketCodec::WriteByte(kWindowId);
    PacketCodec::WriteUInt16(recipe.recipeId);
    PacketCodec::WriteByte(1);
    PacketCodec::WriteByte(1);
    PacketCodec::WriteByte(0);
    PacketCodec::WriteUInt16(recipe.materials[0].itemId);
    PacketCodec::WriteUInt16(entry->get_SlotId());
    NetClient::Send(kMakeGroup, kMakeSubtype, false);
}

std::vector<EntryDetailMgr::Attribute> EntryDetailMgr::Attributes(uint8_t& level, uint8_t& grade, uint8_t& refine) const
{
    std::vector<Attribute> attributes;
    // Zeroed before the early return, so callers read level and refinement 0 along with the empty
    // list.
    level = grade = refine = 0;
    ItemRow row{};
    if (entry == nullptr || DataMgr::get_Instance()->GetItemTable() == nullptr ||
        !DataMgr::get_Instance()->TryGetItem(entry->get_Id(), row))
        return attributes;
    // The player's row is read again on every call, so the level, refinement and held values are
    // current even when the entry was picked earlier. The grade comes from the item table instead.
    const PlayerRowRecord held = PlayerDataMgr::get_Instance()->GetItemRowAt(entry->get_SlotId());
    level = held.byteE;
    refine = held.data[0];
    grade = row.grade;
    for (int32_t i = 0; i < PlayerRowRecord::kPairCount; ++i)
    {
        // Held value i belongs to the item row's reference i, and a missing reference reads as
        // kind 0. Kinds 4, 0, 6 with held values 10, 5, 0 list only kind 4 with 10, so a list
        // index is not a pair index.
        const uint8_t kind = row.refs != nullptr && i < row.refs->GetLength() ? row.refs->At(i).kind : 0;
        if (kind != 0 && held.pair[i] != 0)
            attributes.push_back(Attribute{kind, held.pair[i]});
    }
    // Bonus values come from the item table, not from the player's row. Only the attribute is
    // tested, so a bonus with value 0 is still listed.
    for (int32_t i = 0; row.bonuses != nullptr && i < row.bonuses->GetLength(); ++i)
        if (row.bonuses->At(i).attribute != 0)
            attributes.push_back(Attribute{row.bonuses->At(i).attribute, row.bonuses->At(i).value});
    return attributes;
}

TextList* EntryDetailMgr::GetAttributeNames() const
{
    uint8_t level = 0, grade = 0, refine = 0;
    auto* names = Runtime::New<TextList>();
    for (const Attribute& attribute : Attributes(level, grade, refine))
        names->Add(GameUtil::GetAttributeName(attribute.kind));
    return names;
}

TextList* EntryDetailMgr::GetAttributeValues() const
{
    uint8_t level = 0, grade = 0, refine = 0;
    auto* values = Runtime::New<TextList>();
    for (const Attribute& attribute : Attributes(level, grade, refine))
    {
        // The grade alone doesn't cause scaling: with level 0 and refinement 0 the base value is
        // shown unchanged.
        const bool scaled = level != 0 || refine != 0;
        values->Add(Decimal(scaled ? AttributeCalc::ScaledValue(level, grade, refine, attribute.base) : attribute.base));
    }
    return values;
}

TextList* EntryDetailMgr::GetAttributeGains() const
{
    uint8_t level = 0, grade = 0, refine = 0;
    const std::vector<Attribute> attributes = Attributes(level, grade, refine);
    auto* gains = Runtime::New<TextList>();
    // There is no next level to compare with here, so the number of empty texts is fixed and
    // doesn't follow the number of attributes.
    if (refine == kTopRefineLevel)
    {
        for (int32_t i = 0; i < kTopLevelGainCount; ++i)
            gains->Add(System::String::GetEmpty());
        return gains;
    }
    for (const Attribute& attribute : attributes)
    {
        // Both sides use the same level and grade, so the difference is the refinement step alone:
        // 120 at the next level against 100 now gives "+20".
        const int32_t next = AttributeCalc::ScaledValue(level, grade, static_cast<uint8_t>(refine + 1), attribute.base);
        gains->Add(FormatGain(next - AttributeCalc::ScaledValue(level, grade, refine, attribute.base)));
    }
    return gains;
}

System::String* EntryDetailMgr::FormatGain(int32_t value)
{
    return System::String::NewUtf8(("+" + std::to_string(value)).c_str());
}

void EntryDetailMgr::Refine()
{
    if (s_DetailView.isAvailable == nullptr || !s_DetailView.isAvailable() || entry == nullptr)
        return;
    // The amount must be written before the body is detached, since the detached body is what the
    // paid action receives as its payload.
    PacketCodec::WriteUInt16(s_DetailView.amount != nullptr ? s_DetailView.amount() : 0);
    PacketCodec::DetachBody();
    auto* done = static_cast<ActionCallback*>(
        System::Delegate::Of<&EntryDetailMgr::OnRefined>(Runtime::ClassOf<ActionCallback>(), this));
    PaidActionMgr::get_Instance()->PerformWithData(GetRefineActionId(entry->get_Grade()), PacketCodec::GetDetached(), done,
                                                   entry->get_SlotId());
}

// A failed action leaves the window as it is, and the action id is not used.
void EntryDetailMgr::OnRefined(bool ok, int32_t)
{
    if (ok && s_DetailView.refresh != nullptr)
        s_DetailView.refresh();
}

void EntryDetailMgr::OnMakeResult()
{
    // This asks isVisible, whereas Refine asks isAvailable, so a window needs both hooks installed
    // to take part in both paths.
    if (s_DetailView.isVisible != nullptr && s_DetailView.isVisible() && s_DetailView.refresh != nullptr)
        s_DetailView.refresh();
}

void EntryDetailMgr::InstallView(const EntryDetailView& view)
{
    // Replaces the whole set, so a hook left null in the new view also drops the one installed
    // before.
    s_DetailView = view;
}

void EntryDetailMgr::ClearView()
{
    // Back to null hooks, so a result that arrives later no longer calls into the window.
    s_DetailView = EntryDetailView{};
}

void EntryDetailMgr::RegisterClass(Runtime::ClassBuilder<EntryDetailMgr>& builder)
{
    builder.Field("entry", &EntryDetailMgr::entry);
    builder.Field("recipe", &EntryDetailMgr::recipe);
    builder.Field("excludedKinds", &EntryDetailMgr::excludedKinds);
}
