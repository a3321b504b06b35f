/*
 * Turns a placeholder's kind and parameter into text. Resolve asks ResolveKnown, which answers
 * some kinds itself from the player, item and text data and passes the rest to a table of
 * installed source functions. That table is static and starts out empty, so a sourced kind
 * resolves only after SetKindSource has filled its slot. Install hooks Resolve into TextUtil.
 */
#include "game/data/text/PlaceholderValues.h"

#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextSource.h"
#include "game/framework/TextUtil.h"
#include "game/data/player/PlayerDataMgr.h"
#include "platform/runtime/System/String.h"

#include <iterator>
#include <string>

namespace
{
// Sized from the list of kinds, so the two arrays stay parallel: the source of kSourcedKinds[i] is
// s_Sources[i].
constexpr int32_t kSourceCount = static_cast<int32_t>(std::size(PlaceholderValues::kSourcedKinds));
PlaceholderValues::KindSource s_Sources[kSourceCount] = {};

// Slot of a sourced kind, or -1 for a kind that takes no source. SetKindSource and the default
// case both depend on that -1.
int32_t SourceIndex(int32_t kind)
{
    for (int32_t i = 0; i < kSourceCount; ++i)
        if (PlaceholderValues::kSourcedKinds[i] == kind)
            return i;
    return -1;
}

// Gives the empty text while TextUtil has no text source yet.
System::String* TableText(uint32_t id)
{
    TextSource* source = TextUtil::GetTextSource();
    return source == nullptr ? TextUtil::GetEmptyText() : source->GetTableText(id);
}

// A null argument stays null here; Resolve later turns a null value into the empty text.
System::String* ArgumentText(System::Object* argument)
{
    return argument == nullptr ? nullptr : argument->ToString();
}

// The item's name in the colour of its grade; an unknown item gives text 0 (the empty text) in
// the colour of grade 0.
System::String* GradeColouredItemName(uint16_t id)
{
    const ItemRow item = DataMgr::get_Instance()->GetItem(id);
    const NuvraEngine::Color colour = ColorTable::GetGradeColor(item.grade);
    return TextUtil::Colorize(TextUtil::GetText(item.nameText), colour.r, colour.g, colour.b, colour.a);
}

// The character row of the player's first unit (the main character); the zero row without one.
CharacterRow MainCharacter()
{
    return DataMgr::get_Instance()->GetCharacter(PlayerDataMgr::get_Instance()->GetUnitRow(0).dataId);
}

bool ResolveKnown(System::String*& value, int32_t kind, int32_t param, System::ArrayOf<System::Object*>* args)
{
    switch (kind)
    {
    case 0:
    case 108:
        return true;
    case 1:
        value = PlayerDataMgr::get_Instance()->GetName();
        return true;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    {
        // Each kind owns two neighbouring texts. Kind 4 starts at 21757 + 4 = 21761, and reads
        // 21762 when the voice flag is set.
        const uint32_t base = PlaceholderValues::kVariantTextBase + 2u * static_cast<uint32_t>(kind - 2);
        value = TableText(PlayerDataMgr::get_Instance()->GetVoiceFlag() != 0 ? base + 1 : base);
        return true;
    }
    case 102:
        value = TextUtil::GetCode102Text(MainCharacter().typeKind);
        return true;
    case 103:
        value = TextUtil::GetCode103Text(MainCharacter().classKind);
        return true;
    case 111:
        // The second argument is read by index, so fewer than two leave the value as it came in.
        if (args != nullptr && args->GetLength() >= 2)
            value = System::String::Concat(TextUtil::GetText(static_cast<uint32_t>(param)), ArgumentText(args->At(1)));
        return true;
    case 112:
        // The range test covers negative parameters too. Without a matching argument the value is
        // set to null instead of being kept, unlike kind 111.
        value = args != nullptr && param >= 0 && param < args->GetLength() ? ArgumentText(args->At(param)) : nullptr;
        return true;
    case 201:
    {
        const uint32_t entry = PlayerDataMgr::get_Instance()->GetKeyedValue(static_cast<uint16_t>(param));
        // Only the low 16 bits of the entry are shown: 65537 prints as 1.
        value = System::String::NewUtf8(std::to_string(static_cast<uint16_t>(entry)).c_str());
        return true;
    }
    case 401:
        value = GradeColouredItemName(static_cast<uint16_t>(param));
        return true;
    default:
    {
        // Handles the sourced kinds and the unknown ones alike: no slot, or an empty slot, returns
        // false without touching the value.
        const int32_t index = SourceIndex(kind);
        if (index < 0 || s_Sources[index] == nullptr)
            return false;
        s_Sources[index](value, param);
        return true;
    }
    }
}
} // namespace

void PlaceholderValues::SetKindSource(int32_t kind, KindSource source)
{
    const int32_t index = SourceIndex(kind);
    if (index >= 0)
        s_Sources[index] = source;
}

bool PlaceholderValues::Resolve(System::String*& value, int32_t kind, int32_t param,
                                System::ArrayOf<System::Object*>* args)
{
    // Leaves before the null check, so on an unknown kind even a null value stays null for the
    // caller.
    if (!ResolveKnown(value, kind, param, args))
        return false;
    if (value == nullptr)
        value = TextUtil::GetEmptyText();
    return true;
}

void PlaceholderValues::Install()
{
    TextUtil::SetValueResolver(&Resolve);
}
