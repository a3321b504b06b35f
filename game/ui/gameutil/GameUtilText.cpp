// GameUtil's display-text helpers: the text-id mappings and composed texts.
#include "game/data/DataMgr.h"
#include "game/lib/generic/ConvertUtil.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/GameConst.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/MapRow.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

namespace
{
System::String* TextOfId(uint32_t id)
{
    return TextUtil::GetText(id);
}

// The addition is unsigned, so a negative n counts back from the offset: -1 with 20350 gives
// 20349.
uint32_t OffsetId(int32_t n, uint32_t offset)
{
    return static_cast<uint32_t>(n) + offset;
}
} // namespace

uint32_t GameUtil::GetTextIdPlus20947(int32_t n) { return OffsetId(n, 20947); }
System::String* GameUtil::GetTextPlus20947(int32_t n) { return TextOfId(GetTextIdPlus20947(n)); }
// 255 is a special value with its own text; the plain offset would have given 20605. Other values
// match GetTextIdPlus20350.
uint32_t GameUtil::GetTextIdPlus20350Or20702(int32_t n) { return n == 255 ? 20702u : OffsetId(n, 20350); }
System::String* GameUtil::GetTextPlus20350Or20702(int32_t n) { return TextOfId(GetTextIdPlus20350Or20702(n)); }
uint32_t GameUtil::GetTextIdPlus20350(int32_t n) { return OffsetId(n, 20350); }
System::String* GameUtil::GetTextPlus20350(int32_t n) { return TextOfId(GetTextIdPlus20350(n)); }
uint32_t GameUtil::GetTextIdPlus20961(int32_t n) { return OffsetId(n, 20961); }
System::String* GameUtil::GetTextPlus20961(int32_t n) { return TextOfId(GetTextIdPlus20961(n)); }
uint32_t GameUtil::GetGradeTextId(int32_t n) { return OffsetId(n, 20189); }
System::String* GameUtil::GetGradeText(int32_t n) { return TextOfId(GetGradeTextId(n)); }
uint32_t GameUtil::GetTextIdPlus69961(int32_t n) { return OffsetId(n, 69961); }
System::String* GameUtil::GetTextPlus69961(int32_t n) { return TextOfId(GetTextIdPlus69961(n)); }
uint32_t GameUtil::GetTextIdPlus21140(int32_t n) { return OffsetId(n, 21140); }
System::String* GameUtil::GetTextPlus21140(int32_t n) { return TextOfId(GetTextIdPlus21140(n)); }
uint32_t GameUtil::GetTextIdPlus69986(int32_t n) { return OffsetId(n, 69986); }
System::String* GameUtil::GetTextPlus69986(int32_t n) { return TextOfId(GetTextIdPlus69986(n)); }
// 0 stays 0 and does not become 69500, so the first prefix text is 69501.
uint32_t GameUtil::GetPrefixTextId(int32_t n) { return n == 0 ? 0u : OffsetId(n, 69500); }
System::String* GameUtil::GetPrefixText(int32_t n) { return TextOfId(GetPrefixTextId(n)); }
// There is no lower bound: 8 gives 20471, 9 and above give 59001, and negative values still take
// the offset.
uint32_t GameUtil::GetTextIdBelow9(int32_t n) { return n < 9 ? OffsetId(n, 20463) : 59001u; }
System::String* GameUtil::GetTextBelow9(int32_t n) { return TextOfId(GetTextIdBelow9(n)); }

// The two offsets make the ranges share texts: 1 and 29 both give 20041, and 28 gives 20068 while
// 54 gives 20066. The tests must stay in this order, since each relies on the earlier ones having
// failed.
uint32_t GameUtil::GetAttributeNameId(int32_t n)
{
    if (n < 29)
        return OffsetId(n, 20040);
    if (n <= 54)
        return OffsetId(n, 20012);
    if (n == 55)
        return 20069;
    if (n == 56 || n == 57)
        return 21110;
    return 0;
}
System::String* GameUtil::GetAttributeName(int32_t n) { return TextOfId(GetAttributeNameId(n)); }

System::String* GameUtil::GetUnitName(uint16_t typeId)
{
    constexpr uint16_t kOwnCharacterTypes = 10;
    // Types 0 to 10 show the player's own name and need no character table. A null name is
    // replaced by the empty text.
    if (typeId <= kOwnCharacterTypes)
    {
        System::String* own = PlayerDataMgr::get_Instance()->GetName();
        return own != nullptr ? own : TextUtil::GetEmptyText();
    }
    DataMgr* data = DataMgr::get_Instance();
    return data->GetCharacterTable() != nullptr ? TextOfId(data->GetCharacter(typeId).nameText) : TextUtil::GetEmptyText();
}

// The ids do not follow the codes: 34, 35 and 38 take 100601 to 100603, and 29 to 33 continue from
// 100604. Code 36 has no case and gives 0, as do other unlisted codes.
uint32_t GameUtil::GetCodeTextId(int32_t n)
{
    switch (n)
    {
    case 29: return 100604;
    case 30: return 100605;
    case 31: return 100606;
    case 32: return 100607;
    case 33: return 100608;
    case 34: return 100601;
    case 35: return 100602;
    case 37: return 69999;
    case 38: return 100603;
    case 49: return 100609;
    case 51: return 100610;
    default: return 0;
    }
}
System::String* GameUtil::GetCodeText(int32_t n) { return TextOfId(GetCodeTextId(n)); }

// For a of 3 or 4, b is ignored. Otherwise b alone decides, so b 2 gives 69902.
uint32_t GameUtil::GetPairTextId(int32_t a, int32_t b) { return a == 3 || a == 4 ? 69899u : OffsetId(b, 69900); }
System::String* GameUtil::GetPairText(int32_t a, int32_t b) { return TextOfId(GetPairTextId(a, b)); }
// An a of 2 gives the same text as b 0 does for other values of a.
uint32_t GameUtil::GetPairText2Id(int32_t a, int32_t b) { return a == 2 ? 69950u : OffsetId(b, 69950); }
System::String* GameUtil::GetPairText2(int32_t a, int32_t b) { return TextOfId(GetPairText2Id(a, b)); }

// Tiers 1 to 15 give 20379 to 20393, and 0 takes the next id, 20394. From 16 on the texts continue
// in another block, starting at 36210.
uint32_t GameUtil::GetTierTextId(int32_t n)
{
    if (n == 0)
        return 20394;
    return n < 16 ? OffsetId(n, 20378) : OffsetId(n, 36194);
}
System::String* GameUtil::GetTierText(int32_t n) { return TextOfId(GetTierTextId(n)); }

uint32_t GameUtil::GetTierText2Id(int32_t n)
{
    if (n == 0)
        return 20000;
    return n < 16 ? OffsetId(n, 26000) : OffsetId(n, 36214);
}
// Tier 0 returns an empty string without a lookup, although GetTierText2Id gives 20000 for it.
System::String* GameUtil::GetTierText2(int32_t n)
{
    return n == 0 ? System::String::GetEmpty() : TextOfId(GetTierText2Id(n));
}

uint32_t GameUtil::GetTierText3Id(int32_t n)
{
    if (n == 0)
        return 20000;
    // Below 16 the ids advance by two per tier: 1 gives 26016 and 15 gives 26044. From 16 they
    // advance by one, starting at 36225.
    return n < 16 ? static_cast<uint32_t>(2 * n) + 26014u : OffsetId(n, 36209);
}

System::String* GameUtil::GetIndexText(int32_t n)
{
    static constexpr uint32_t kIds[] = {20080, 20360, 20361, 20080, 980085, 20080, 20361, 21654};
    // As an unsigned number a negative n becomes very large, so the one test against 7 catches
    // both ends before the array is read.
    const uint32_t index = static_cast<uint32_t>(n);
    return TextOfId(index > 7 ? 20080u : kIds[index]);
}

// The ids are not in step with n: 4 gives 22006 and 5 gives 22005, so an offset could not replace
// the cases.
System::String* GameUtil::GetTypeText(int32_t n)
{
    uint32_t id = 0;
    switch (n)
    {
    case 1: id = 22002; break;
    case 2: id = 22003; break;
    case 3: id = 22004; break;
    case 4: id = 22006; break;
    case 5: id = 22005; break;
    case 6: id = 22007; break;
    case 100: id = 22001; break;
    default: return System::String::GetEmpty();
    }
    return TextOfId(id);
}

System::String* GameUtil::GetTypeText2(int32_t n)
{
    // 0 and 100 mean the same text, 220234; 1 to 6 follow it as 220235 to 220240.
    if (n == 0)
        n = 100;
    if (n >= 1 && n <= 6)
        return TextOfId(OffsetId(n, 220234));
    if (n == 100)
        return TextOfId(220234);
    return System::String::GetEmpty();
}

// The type's text serves as a format that known is placed into. When the type has no text, known
// comes back by itself.
System::String* GameUtil::GetTypeText2With(int32_t n, System::String* known)
{
    System::String* text = GetTypeText2(n);
    if (text == nullptr || text->GetLength() == 0)
        return known;
    return System::StringFormatter::Format(text, {known});
}

void GameUtil::ShowServerError(int32_t code)
{
    static constexpr uint32_t kMessages[] = {21665, 21666, 21667, 21668, 21748, 21669, 21670,
                                             21669, 21671, 21672, 21747, 210553, 210556};
    // This guards the array index: code 2 reads the first message and 14 the last. Other codes
    // show nothing. Codes 7 and 9 share message 21669.
    if (code < 2 || code > 14)
        return;
    TextUtil::ShowTip(kServerMessageStyle, TextOfId(kMessages[code - 2]));
}

// Names a single flag, the first one found from position 1 up to 16, even if more are set. Its
// name comes from texts 21054 to 21069 and is placed into text 21395. A value of 0 gives an empty
// string.
System::String* GameUtil::GetFirstFlagText(uint16_t value)
{
    auto* bytes = System::ArrayOf<uint8_t>::New(2);
    // The low byte goes first, so positions are counted from the low byte onwards: 0x0102 becomes
    // the bytes 2 and 1.
    bytes->At(0) = static_cast<uint8_t>(value & 0xFF);
    bytes->At(1) = static_cast<uint8_t>(value >> 8);
    for (int32_t position = 1; position <= 16; ++position)
    {
        if (ConvertUtil::IsBitSetInBytes(bytes, position))
            return System::StringFormatter::Format(TextOfId(21395),
                                                   {TextOfId(21053u + static_cast<uint32_t>(position))});
    }
    return System::String::GetEmpty();
}

// flag chooses between two texts for types 1 and 2 and has no effect on type 0. For other types
// argument is dropped and the result is empty.
System::String* GameUtil::FormatTypedText(int32_t type, System::Object* argument, bool flag)
{
    uint32_t id = 0;
    switch (type)
    {
    case 0: id = 21303; break;
    case 1: id = flag ? 21288 : 21630; break;
    case 2: id = flag ? 21289 : 21631; break;
    default: return System::String::GetEmpty();
    }
    return System::StringFormatter::Format(TextOfId(id), {argument});
}

System::String* GameUtil::GetRowName(uint16_t rowId)
{
    return TextOfId(DataMgr::get_Instance()->FindMapRow(rowId).nameText);
}

System::String* GameUtil::GetNameOf(int32_t id)
{
    // Ids up to and including the limit stand for the player and are answered before the item
    // table is consulted.
    if (id <= GameConst::OwnCharacterIdLimit)
        return PlayerDataMgr::get_Instance()->GetName();
    return TextOfId(DataMgr::get_Instance()->GetItem(static_cast<uint16_t>(id)).nameText);
}
