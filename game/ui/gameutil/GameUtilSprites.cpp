// GameUtil's sprite and asset-name helpers.
#include "game/ui/gameutil/GameUtil.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/GameConst.h"
#include "game/data/records/ModelRow.h"
#include "game/data/records/StatusEffectRow.h"
#include "game/data/tables/ItemAppearanceTables.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <iterator>
#include <string>

namespace
{
// The asset names of the game's UI bundles.
constexpr const char* kIconNameFormat = "icon_{0}";
constexpr const char* kItemIconNameFormat = "item_{0}";
constexpr const char* kNumberedSpritePrefix = "num_";
constexpr const char* kHeadNameFormat = "head_{0}";
constexpr const char* kUnitIconNameFormat = "unit_{0}";
constexpr const char* kDefaultHeadName = "head_0";
constexpr const char* kKindFrameNames[2] = {"frame_kind1", "frame_kind2"};
// The last entry serves any grade outside 1 to 5; GetSpriteByGrade relies on that order.
constexpr const char* kGradeNames[6] = {"grade_1", "grade_2", "grade_3", "grade_4", "grade_5", "grade_0"};
constexpr const char* kSlotNames[9] = {"slot_1", "slot_2", "slot_3", "slot_4", "slot_5",
                                       "slot_6", "slot_7", "slot_8", "slot_0"};
// The player's portraits: a set of five per portrait flag, the default first.
constexpr const char* kPortraitNames[2][5] = {{"leader_a0", "leader_a1", "leader_a2", "leader_a3", "leader_a4"},
                                              {"leader_b0", "leader_b1", "leader_b2", "leader_b3", "leader_b4"}};
// The portrait of leader kinds 1 to 8 in its set.
constexpr int32_t kPortraitOfKind[8] = {1, 1, 2, 2, 3, 3, 4, 4};
// Entry 0 is shared by types 101 to 109, entries 1 to 6 belong to 110 to 115, and entry 7 serves
// the rest.
constexpr const char* kTypeNames[8] = {"type_block", "type_110", "type_111", "type_112",
                                       "type_113",   "type_114", "type_115", "type_0"};

NuvraEngine::Sprite* CachedSprite(const char* name)
{
    return UIMgr::GetCachedAsset(System::String::NewUtf8(name));
}

// The sprite of entry index of a fixed name table; slots holds the table's managed names, each
// made at its first use and kept for the process (the cells ask these on every fill).
NuvraEngine::Sprite* FixedSprite(System::String** slots, const char* const* names, int32_t index)
{
    System::String*& slot = slots[index];
    if (slot == nullptr)
    {
        slot = System::String::NewUtf8(names[index]);
        // The handle is not released here, which keeps the string alive for as long as the slot
        // can hand it out.
        Runtime::GCHandle::New(slot);
    }
    return UIMgr::GetCachedAsset(slot);
}

// The number fills the format's placeholder without padding: icon 12 with the item format gives
// "item_12".
NuvraEngine::Sprite* IconSprite(const char* format, uint16_t icon)
{
    return UIMgr::GetCachedAsset(System::StringFormatter::Format(format, {Runtime::Box<uint16_t>(icon)}));
}

NuvraEngine::Sprite* DefaultSprite()
{
    return UIMgr::GetCachedAsset(GameConst::FallbackIconName());
}

// The icon of the item's appearance at position index; the default sprite for an item without
// a row, an appearance there or the icon's asset.
NuvraEngine::Sprite* ItemIconAt(uint16_t id, int32_t index)
{
    DataMgr* data = DataMgr::get_Instance();
    uint16_t appearance = 0;
    // The table keeps no row of id 0.
    if (data->GetItemTable() == nullptr || id == 0 || !data->HasItem(id) ||
        !ItemAppearanceTables::get_Instance()->TryGetAppearanceId(id, index, appearance))
        return DefaultSprite();
    const uint16_t icon = ItemAppearanceTables::get_Instance()->GetAppearanceRecord(appearance).iconNumber;
    NuvraEngine::Sprite* sprite = IconSprite(kItemIconNameFormat, icon);
    // The sprite is tested with the engine's own object conversion, so a name without a usable
    // asset ends at the default sprite.
    return NuvraEngine::Object::op_Implicit(sprite) ? sprite : DefaultSprite();
}

NuvraEngine::Sprite* NumberedSprite(int64_t number)
{
    return CachedSprite((std::string(kNumberedSpritePrefix) + System::Number::FormatInt64(number)).c_str());
}
} // namespace

// Id 0 means no character and gives null, so the caller can tell it from an unknown character,
// which gives the default sprite.
NuvraEngine::Sprite* GameUtil::GetCharacterIcon(uint16_t id)
{
    if (id == 0)
        return nullptr;
    DataMgr* data = DataMgr::get_Instance();
    // Without a table an empty row stands in; its id of 0 then leads to the default sprite by the
    // same path as a missing character.
    const CharacterRow row = data->GetCharacterTable() != nullptr ? data->GetCharacter(id) : CharacterRow{};
    // GetNumberedSprite adds 250, so an iconNumber of 5 asks for "num_255".
    NuvraEngine::Sprite* icon = row.id != 0 ? GetNumberedSprite(row.iconNumber) : nullptr;
    return icon != nullptr ? icon : DefaultSprite();
}

// Follows the same steps as GetCharacterIcon, but puts the row's iconNumber unshifted into the
// unit name format.
NuvraEngine::Sprite* GameUtil::GetUnitIcon(uint16_t typeId)
{
    if (typeId == 0)
        return nullptr;
    DataMgr* data = DataMgr::get_Instance();
    const CharacterRow row = data->GetCharacterTable() != nullptr ? data->GetCharacter(typeId) : CharacterRow{};
    NuvraEngine::Sprite* icon = row.id != 0 ? IconSprite(kUnitIconNameFormat, row.iconNumber) : nullptr;
    return icon != nullptr ? icon : DefaultSprite();
}

NuvraEngine::Sprite* GameUtil::GetKindFrameSprite(int32_t kind)
{
    // Other kinds give null and not the default sprite, so callers must expect a missing frame.
    return kind == 1 || kind == 2 ? CachedSprite(kKindFrameNames[kind - 1]) : nullptr;
}

// Any nonzero flag picks the second set, and a kind outside 1 to 8 picks portrait 0. Flag 1 with
// kind 5 maps to portrait 3, hence "leader_b3"; flag 0 with kind 9 gives "leader_a0".
System::String* GameUtil::GetPortraitSpriteName(uint8_t flag, int32_t kind)
{
    static System::String* s_Names[2][5] = {};
    const int32_t set = flag == 0 ? 0 : 1;
    const int32_t portrait = kind >= 1 && kind <= 8 ? kPortraitOfKind[kind - 1] : 0;
    System::String*& name = s_Names[set][portrait];
    // Each name is made at its first request and held by a handle, so later calls return the same
    // string object.
    if (name == nullptr)
    {
        name = System::String::NewUtf8(kPortraitNames[set][portrait]);
        Runtime::GCHandle::New(name);
    }
    return name;
}

// A character's models are indexed by look: variants 1 to 3 become 0 to 2, and any other variant
// uses 0. The default head covers id 0, absent tables, an absent model list and a sprite that was
// not found.
NuvraEngine::Sprite* GameUtil::GetHeadSprite(uint16_t characterId, int32_t variant)
{
    NuvraEngine::Sprite* head = nullptr;
    DataMgr* data = DataMgr::get_Instance();
    if (characterId != 0 && data->GetCharacterTable() != nullptr && data->GetModelTable() != nullptr)
    {
        const CharacterRow row = data->GetCharacter(characterId);
        const int32_t look = variant >= 1 && variant <= 3 ? variant - 1 : 0;
        // A variant past the end of the model list goes to the default head, not to the
        // character's first model.
        if (row.modelIds != nullptr && look < row.modelIds->GetLength())
            head = IconSprite(kHeadNameFormat, data->GetModel(row.modelIds->At(look)).portraitIcon);
    }
    return head != nullptr ? head : CachedSprite(kDefaultHeadName);
}

NuvraEngine::Sprite* GameUtil::GetIconSprite(uint16_t icon)
{
    return IconSprite(kIconNameFormat, icon);
}

// Id 0 gives null, while a nonzero id whose icon asset is not found gives the default sprite.
NuvraEngine::Sprite* GameUtil::GetTableIconSprite(uint16_t id)
{
    if (id == 0)
        return nullptr;
    NuvraEngine::Sprite* sprite = IconSprite(kIconNameFormat, DataMgr::get_Instance()->GetIconRecord(id).iconPictureNo);
    return NuvraEngine::Object::op_Implicit(sprite) ? sprite : DefaultSprite();
}

NuvraEngine::Sprite* GameUtil::GetStatusEffectIconSprite(uint16_t id)
{
    if (id == 0)
        return nullptr;
    NuvraEngine::Sprite* sprite = IconSprite(kIconNameFormat, DataMgr::get_Instance()->GetStatusEffect(id).iconNumber);
    return NuvraEngine::Object::op_Implicit(sprite) ? sprite : DefaultSprite();
}

// Id 0 gives null here, but the default sprite in GetItemIconSpriteAt.
NuvraEngine::Sprite* GameUtil::GetItemIconSprite(uint16_t id)
{
    return id == 0 ? nullptr : ItemIconAt(id, 0);
}

NuvraEngine::Sprite* GameUtil::GetItemIconSpriteAt(uint16_t id, int32_t index)
{
    if (id == 0)
        return DefaultSprite();
    // index counts from 1 here and from 0 in ItemIconAt, so 2 becomes position 1. Values outside 1
    // to 3 use the first appearance.
    return ItemIconAt(id, index >= 1 && index <= 3 ? index - 1 : 0);
}

NuvraEngine::Sprite* GameUtil::GetNumberedSprite(int32_t n)
{
    // The sum is made unsigned because signed overflow is undefined. An n of 5 gives "num_255".
    return NumberedSprite(static_cast<int32_t>(static_cast<uint32_t>(n) + 250u));
}

NuvraEngine::Sprite* GameUtil::GetNumberedSpriteLow(int32_t n)
{
    // The same n of 5 gives "num_237" here, so the two numbered ranges lie 18 apart.
    return NumberedSprite(static_cast<int32_t>(static_cast<uint32_t>(n) + 232u));
}

NuvraEngine::Sprite* GameUtil::GetSpriteByGrade(int32_t grade)
{
    // Each of these functions owns its slots, one per table entry; sharing them would return names
    // cached from another table.
    static System::String* s_Names[std::size(kGradeNames)] = {};
    return FixedSprite(s_Names, kGradeNames, grade >= 1 && grade <= 5 ? grade - 1 : 5);
}

NuvraEngine::Sprite* GameUtil::GetSpriteBySlot(int32_t slot)
{
    static System::String* s_Names[std::size(kSlotNames)] = {};
    // Slot 0 bypasses the table, while other values outside 1 to 8, such as 9, use its last entry
    // "slot_0".
    if (slot == 0)
        return UIMgr::GetCachedAsset(System::String::GetEmpty());
    return FixedSprite(s_Names, kSlotNames, slot >= 1 && slot <= 8 ? slot - 1 : 8);
}

NuvraEngine::Sprite* GameUtil::GetSpriteByType(int32_t type)
{
    static System::String* s_Names[std::size(kTypeNames)] = {};
    if (type >= 101 && type <= 109)
        return FixedSprite(s_Names, kTypeNames, 0);
    // Type 112 becomes index 3, "type_112"; 100 or 116 fall to index 7, "type_0".
    return FixedSprite(s_Names, kTypeNames, type >= 110 && type <= 115 ? type - 109 : 7);
}
