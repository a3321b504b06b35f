#include "game/data/rules/GameRuleUtil.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ConvertUtil.h"
#include "platform/runtime/Boxing.h"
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
const char* const kCaptions[GameRuleUtil::kCaptionCount] = {"Front", "Left", "Right", "Back", "Reserve",
                                                            "First", "Second", "Third", "Fourth", "Spare"};

// The amount kinds' names, by kind.
const char* const kAmountKindNames[] = {"Coins", "Gems", "Stamina", "Honour", "Merit", "Tickets"};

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
    return kind >= 1 && kind <= 5 ? 21439u + static_cast<uint32_t>(kind) : 0u;
}

bool GameRuleUtil::HasEnoughResource(int32_t kind, uint32_t amount)
{
    return kind >= 0 && kind <= 255 && PlayerDataMgr::get_Instance()->GetResourceAmount(static_cast<uint8_t>(kind)) >= amount;
}

bool GameRuleUtil::IsRequirementUnmet(const RequirementRecord& requirement, bool show)
{
    if (requirement.key == 0)
        return true;
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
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
    for (int32_t i = 1; i < kKindNameCount; ++i)
        if (name == kKindNames[i])
            return i;
    return 0;
}

System::String* GameRuleUtil::FormatIndexText(int32_t index)
{
    return System::String::NewUtf8(("No. " + std::to_string(static_cast<int64_t>(index) + 1)).c_str());
}

bool GameRuleUtil::IsSpecialFlagSet()
{
    return PlayerDataMgr::get_Instance()->IsFlagSet(kSpecialFlag);
}

System::String* GameRuleUtil::GetSlotCaption(int32_t variant, int32_t index)
{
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
    default: break;
    }
    return System::String::NewUtf8(text.c_str());
}
