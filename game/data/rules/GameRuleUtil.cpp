/*
 * Answers game-rule questions from the data manager's rows and the player's state, and turns ids
 * and kinds into names, captions, colours and icons. What those two managers don't supply comes
 * from s_Sources, a set of function pointers that SetSources replaces as a whole. A missing source
 * is tolerated: a yes/no question counts as no, an icon lookup gives null and the screen mode is
 * 0. Icon requests run from GetItemIcon through ItemKindIcon to the asset sources, and
 * IsFeatureVisible supplies the row and mode for CheckFeatureEntry.
 */
#include "game/data/rules/GameRuleUtil.h"

#include "engine/scripting/api/graphics/Sprite.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/EnumEntryRow.h"
#include "game/data/records/FeatureEntry.h"
#include "game/data/records/GameConst.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/MapRow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ConvertUtil.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <cstring>
#include <iterator>
#include <string>

namespace
{
// The equipment lists' kind names, the first meaning "all".
const char* const kKindNames[GameRuleUtil::kKindNameCount] = {"all", "weapon", "armour", "helmet",
                                                              "boots", "ring", "charm", "mount"};
// Two sets of five captions, one per line; GetSlotCaption adds 5 to reach the second, so the order
// and set size matter.
const char* const kCaptions[GameRuleUtil::kCaptionCount] = {"Front", "Left", "Right", "Back", "Reserve",
                                                            "First", "Second", "Third", "Fourth", "Spare"};

// The amount kinds' names, by kind.
const char* const kAmountKindNames[] = {"Coins", "Gems", "Stamina", "Honour", "Merit", "Tickets"};

GameRuleSources s_Sources;

bool Asks(bool (*source)())
{
    return source != nullptr && source();
}

NuvraEngine::Sprite* UIAsset(System::String* name)
{
    return s_Sources.uiAsset != nullptr ? s_Sources.uiAsset(name) : nullptr;
}

NuvraEngine::Sprite* NumberedIcon(uint16_t number)
{
    return UIAsset(System::StringFormatter::Format(GameConst::IconNameFormat(), {Runtime::Box<uint16_t>(number)}));
}

NuvraEngine::Sprite* UnitIcon(uint16_t unitId)
{
    return s_Sources.unitIcon != nullptr ? s_Sources.unitIcon(unitId) : nullptr;
}

// The item's own icon by its kind (null when the asset is missing).
NuvraEngine::Sprite* ItemKindIcon(const ItemRow& item)
{
    // An item without refs gets a zeroed entry, so the tests below need no null check.
    const ItemRefEntry first = item.refs != nullptr && item.refs->GetLength() > 0 ? item.refs->At(0) : ItemRefEntry{};
    if (item.type == GameRuleUtil::kUnitItemKind && first.itemId != 0)
        return UnitIcon(first.itemId);
    // Here the entry's kind decides, so a container whose first entry is not of kind 1 falls
    // through to its numbered icon.
    if (item.type == GameRuleUtil::kContainerItemKind && first.kind == 1)
        return UnitIcon(first.itemId);
    if (item.type == GameRuleUtil::kLinkedIconItemKind)
        return NumberedIcon(DataMgr::get_Instance()->GetEnumEntry(static_cast<uint8_t>(item.value15)).value4);
    return NumberedIcon(item.value18);
}

void ShowRequirement(uint8_t wanted)
{
    System::String* text = System::StringFormatter::Format(TextUtil::GetText(GameRuleUtil::kRequirementText),
                                                           {Runtime::Box<int32_t>(wanted)});
    TextUtil::ShowTip(TextUtil::kTipStyle, text);
}
} // namespace

uint8_t GameRuleUtil::GetItemGrade(uint16_t itemId)
{
    return DataMgr::get_Instance()->GetItem(itemId).grade;
}

System::String* GameRuleUtil::GetItemName(uint16_t itemId)
{
    const ItemRow item = DataMgr::get_Instance()->GetItem(itemId);
    return TextUtil::GetText(item.id == 0 ? kUnknownItemText : item.nameText);
}

uint32_t GameRuleUtil::GetBasicResourceNameId(int32_t kind)
{
    // Kinds 1 to 5 map to text ids 21440 to 21444; any other kind gives 0.
    return kind >= 1 && kind <= 5 ? 21439u + static_cast<uint32_t>(kind) : 0u;
}

bool GameRuleUtil::HasEnoughResource(int32_t kind, uint32_t amount)
{
    // The range check must precede the cast: kind 256 would otherwise become 0 and test the wrong
    // resource.
    return kind >= 0 && kind <= 255 && PlayerDataMgr::get_Instance()->GetResourceAmount(static_cast<uint8_t>(kind)) >= amount;
}

bool GameRuleUtil::IsRequirementUnmet(const RequirementRecord& requirement, bool show)
{
    // A requirement with key 0 counts as unmet, and no tip is shown even when show is set.
    if (requirement.key == 0)
        return true;
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Level is tested before tier, so at most one tip appears. A player failing both sees only the
    // level.
    if (player->GetLevel() < requirement.minLevel)
    {
        if (show)
            ShowRequirement(requirement.minLevel);
        return true;
    }
    const bool unmet = player->GetTier() < requirement.minTier;
    if (unmet && show)
        ShowRequirement(requirement.minTier);
    return unmet;
}

const char* GameRuleUtil::KindName(int32_t index)
{
    return index >= 0 && index < kKindNameCount ? kKindNames[index] : "";
}

int32_t GameRuleUtil::ParseKindName(System::String* text)
{
    if (text == nullptr)
        return 0;
    const std::string name = System::String::ToUtf8(text);
    // Starts at 1 because index 0 is also the answer for null or unknown text; "helmet" gives 3.
    for (int32_t i = 1; i < kKindNameCount; ++i)
        if (name == kKindNames[i])
            return i;
    return 0;
}

System::String* GameRuleUtil::FormatIndexText(int32_t index)
{
    // Widened before adding 1, so the largest int32_t does not overflow. Index 0 reads "No. 1".
    return System::String::NewUtf8(("No. " + std::to_string(static_cast<int64_t>(index) + 1)).c_str());
}

bool GameRuleUtil::IsSpecialFlagSet()
{
    return PlayerDataMgr::get_Instance()->IsFlagSet(kSpecialFlag);
}

System::String* GameRuleUtil::GetSlotCaption(int32_t variant, int32_t index)
{
    // Indexes 1 to 4 select the first four captions and all others the fifth. Variant 1 with index
    // 2 reads entry 5 + 1, "Second"; index 0 in another variant gives "Reserve".
    const int32_t pick = index >= 1 && index <= 4 ? index - 1 : 4;
    return System::String::NewUtf8(kCaptions[(variant == 1 ? 5 : 0) + pick]);
}

bool GameRuleUtil::TestItemMask(uint16_t itemId, int32_t index)
{
    return ConvertUtil::IsBitSet16(DataMgr::get_Instance()->GetItem(itemId).flags, index);
}

const char* GameRuleUtil::AmountKindName(int32_t kind)
{
    return kind >= 0 && kind < static_cast<int32_t>(std::size(kAmountKindNames)) ? kAmountKindNames[kind] : "";
}

System::String* GameRuleUtil::FormatAmountText(int32_t kind, uint32_t amount)
{
    const std::string name = AmountKindName(kind);
    const std::string value = std::to_string(static_cast<uint16_t>(amount));
    std::string text;
    switch (kind)
    {
    case 0: text = name + " x" + value; break;
    case 2:
        // Up to 9999 this kind reads "Stamina: 9999"; from 10000 it falls through to the form of
        // kind 1, "10000 Stamina".
        if (static_cast<uint16_t>(amount) <= 9999)
        {
            text = name + ": " + value;
            break;
        }
        [[fallthrough]];
    case 1: text = value + " " + name; break;
    case 3:
    case 4: text = name + " +" + value; break;
    case 5: text = value + " " + name + " left"; break;
    // An unknown kind leaves the text empty.
    default: break;
    }
    return System::String::NewUtf8(text.c_str());
}

void GameRuleUtil::SetSources(const GameRuleSources& sources)
{
    // Copies the whole set, so a source left null in the new set drops the one installed before.
    s_Sources = sources;
}

const GameRuleSources& GameRuleUtil::GetSources()
{
    return s_Sources;
}

bool GameRuleUtil::IsFreeOnMap()
{
    const MapRow map = DataMgr::get_Instance()->FindMapRow(PlayerDataMgr::get_Instance()->GetMapId());
    // Tested first, so on this map type neither a script holding the player nor a battle changes
    // the answer.
    if (map.value3 == kFreeMapType)
        return true;
    if (Asks(s_Sources.scriptHoldsPlayer))
        return false;
    // An id of 0 means no map row was found, which counts as not free.
    return map.id != 0 && !Asks(s_Sources.inBattle) && map.value3 != 2 && map.value3 != 3 && map.value3 != 5;
}

NuvraEngine::Sprite* GameRuleUtil::GetItemIcon(uint16_t itemId)
{
    // Item id 0 gets this blank sprite instead of null.
    NuvraEngine::Sprite* empty = Runtime::New<NuvraEngine::Sprite>();
    if (itemId == 0)
        return empty;
    NuvraEngine::Sprite* icon = ItemKindIcon(DataMgr::get_Instance()->GetItem(itemId));
    // The engine's own conversion decides whether the icon is usable. The fallback can still be
    // null when no asset source is set.
    return NuvraEngine::Object::op_Implicit(icon) ? icon : UIAsset(GameConst::FallbackIconName());
}

bool GameRuleUtil::GetEntryColor(uint8_t kind, uint8_t quality, uint8_t grade, NuvraEngine::Color& colour)
{
    // Both conditions are needed for the grade to count; otherwise colour 0 is written, so the
    // output is set even when the result is false.
    const bool graded = kind >= 3 && quality == 2;
    colour = ColorTable::GetColorByIndex(graded ? grade : 0);
    return graded;
}

bool GameRuleUtil::CheckFeatureEntry(const FeatureEntry& entry, int32_t mode)
{
    if (entry.hideInMode == 1 && Asks(s_Sources.altModeOn))
        return false;
    // A mode outside 0 to 2 skips the mask, level and flag checks; only the hide rule above
    // applies to it.
    if (mode < 0 || mode > 2)
        return true;
    // The mask is asked for index mode + 1, so modes 0 to 2 use indexes 1 to 3.
    if (!ConvertUtil::IsBitSet(entry.modeMask, mode + 1))
        return false;
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    if (player->GetMainLevel() < entry.requiredLevel)
        return false;
    // A requiredFlag of 0 means that no flag is needed.
    const bool flagMet = entry.requiredFlag == 0 || player->IsFlagSet(entry.requiredFlag);
    // Only in mode 0 does the special kind also ask its source; with no source set it stays
    // closed.
    if (mode == 0 && entry.kind == kSpecialFeatureKind)
        return flagMet && Asks(s_Sources.specialFeatureOpen);
    return flagMet;
}

bool GameRuleUtil::IsFeatureVisible(uint16_t featureId)
{
    const int32_t mode = s_Sources.mainScreenMode != nullptr ? s_Sources.mainScreenMode() : 0;
    return CheckFeatureEntry(DataMgr::get_Instance()->GetFeatureEntry(featureId), mode);
}
