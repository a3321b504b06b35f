/*
 * Pairs a held item with an exchange recipe, opens window 133 for it and sends the make request.
 * Selecting a slot sets the entry; mode 0 and SelectSlotForRecipe then look up the recipe by that
 * entry's id, and SendMake later reads both. The selection therefore has to come before the
 * lookup, and the lookup before the request. Mode 1 leaves the remembered recipe as it was.
 */
#include "game/windows/crafting/EntryDetailMgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/CraftTables.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/windows/bag/BagMgr.h"
#include "game/windows/crafting/CraftMgr.h"
#include "game/windows/items/TableEntryRecord.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

namespace
{
// The mode travels to the window as the only element of its argument array.
void OpenWindow133(int32_t mode)
{
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = mode;
    UIMgr::get_Instance()->OpenWindow(EntryDetailMgr::kWindowId, args);
}
} // namespace

EntryDetailMgr::EntryDetailMgr()
{
    // Created here because IsKindAllowed calls the list without a null test.
    excludedKinds = Runtime::New<System::Collections::Generic::List<uint8_t>>();
}

void EntryDetailMgr::SelectSlot(uint16_t slot)
{
    entry = TableEntryRecord::FromSlot(PlayerDataMgr::get_Instance()->GetItemRowAt(slot), slot);
}

bool EntryDetailMgr::Open(int32_t mode, uint16_t slot)
{
    // The entry changes before the mode is looked at, so a refused or unknown mode still leaves
    // the new entry selected.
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
    // A failed lookup also zeroes the remembered recipe, so the one from an earlier item does not
    // linger.
    if (!FindRecipeByFirstMaterial(entry->get_Id(), recipe))
    {
        TextUtil::ShowTip(kTipStyle, TextUtil::GetText(kNoRecipeText));
        return false;
    }
    OpenWindow133(0);
    return true;
}

bool EntryDetailMgr::SelectSlotForRecipe(uint16_t slot)
{
    SelectSlot(slot);
    return FindRecipeByFirstMaterial(entry->get_Id(), recipe);
}

bool EntryDetailMgr::IsKindAllowed(uint8_t kind) const
{
    return !excludedKinds->Contains(kind);
}

bool EntryDetailMgr::IsEntryAllowed() const
{
    // The null test comes first, so no entry counts as not allowed.
    return entry != nullptr && IsKindAllowed(entry->get_Kind());
}

bool EntryDetailMgr::FindRecipeByFirstMaterial(uint16_t itemId, RecipeRow& found)
{
    found = RecipeRow{};
    System::ArrayOf<RecipeRow>* rows = CraftTables::get_Instance()->GetExchangeRecipes();
    int32_t matches = 0;
    for (int32_t i = 0; rows != nullptr && i < rows->GetLength(); ++i)
        if (rows->At(i).materials[0].itemId == itemId)
        {
            // The first match is copied and later ones only raise the count. Two recipes starting
            // with the same item give matches = 2, so the copy is zeroed again below and the
            // answer is false.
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
        // Material places with item id 0 are unused and skipped. Amounts come from the bag count
        // alone, not from the player's resources.
        for (const RecipeMaterial& material : rows->At(i).materials)
            if (material.itemId != 0 && CraftMgr::CountHeld(material.itemId) < material.count)
                return false;
        // The first row with the id decides; later rows are not looked at.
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
        // Equipment adds one per unmarked record, other items their stack: two unmarked and one
        // marked piece give 2, a stack of 30 gives 30.
        if (TableEntryRecord::IsEquipKind(record->get_Kind()))
            count = static_cast<uint16_t>(count + (record->get_IsMarked() ? 0 : 1));
        else
            count = static_cast<uint16_t>(count + record->get_Count());
    }
    return count;
}

int32_t EntryDetailMgr::GetRefineActionId(int32_t grade)
{
    // Grade 1 gives 107 and grade 5 gives 111; 106 itself is not returned.
    return grade >= 1 && grade <= 5 ? kFirstRefineAction + grade : 0;
}

void EntryDetailMgr::SendMake()
{
    if (entry == nullptr)
        return;
    // The order of the writes is the order of the fields in the message, ten bytes in all, so they
    // must not be rearranged.
    PacketCodec::WriteByte(kWindowId);
    PacketCodec::WriteUInt16(recipe.recipeId);
    PacketCodec::WriteByte(1);
    PacketCodec::WriteByte(1);
    PacketCodec::WriteByte(0);
    PacketCodec::WriteUInt16(recipe.materials[0].itemId);
    PacketCodec::WriteUInt16(entry->get_SlotId());
    NetClient::Send(kMakeGroup, kMakeSubtype, false);
}

void EntryDetailMgr::RegisterClass(Runtime::ClassBuilder<EntryDetailMgr>& builder)
{
    builder.Field("entry", &EntryDetailMgr::entry);
    builder.Field("recipe", &EntryDetailMgr::recipe);
    builder.Field("excludedKinds", &EntryDetailMgr::excludedKinds);
}
