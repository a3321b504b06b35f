/*
 * Supplies the text that stands in for a placeholder, which arrives as a kind number, a parameter
 * and optional arguments. Install hands Resolve to TextUtil; Resolve lets ResolveKnown choose the
 * source by kind and then turns a null result into the empty text. A false return means the kind
 * is unknown and the caller's value is untouched. A true return can also leave a non-null value as
 * it came in, which is how kinds 0 and 108 and several failed lookups behave.
 */
#include "game/world/text/PlaceholderValues.h"

#include "game/data/DataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextSource.h"
#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/ui/gameutil/HudNotice.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/progress/ProgressListMgr.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
System::String* TableText(uint32_t id)
{
    // Without a text source the empty text stands in, so the lookup is not made on a null object.
    TextSource* source = TextUtil::GetTextSource();
    return source == nullptr ? TextUtil::GetEmptyText() : source->GetTableText(id);
}

System::String* ArgumentText(System::Object* argument)
{
    return argument == nullptr ? nullptr : argument->ToString();
}

// The main actor's name among the actor names (the default main actor's while none is set).
System::String* MainActorName()
{
    const Runtime::Ref<SceneActor> actor = SceneActorMgr::get_Instance()->GetMainActor();
    return DataMgr::get_Instance()->GetEnumText(PlaceholderValues::kActorNameKind, actor->GetDataId());
}

// The item's name in the colour of its grade; an unknown item gives text 0 (the empty text) in
// the colour of grade 0.
System::String* GradeColouredItemName(uint16_t id)
{
    const ItemRow item = DataMgr::get_Instance()->GetItem(id);
    const NuvraEngine::Color colour = ColorTable::GetGradeColor(item.grade);
    return TextUtil::Colorize(TextUtil::GetText(item.nameText), colour.r, colour.g, colour.b, colour.a);
}

// The value is both input and output: a case that finds nothing usable either keeps what the
// caller passed or sets null, and the two end differently in Resolve.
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
        // Each of these kinds has two neighbouring texts, the second for a non-zero voice flag.
        // Kind 4 starts at kVariantTextBase + 4 and gives kVariantTextBase + 5 when the flag is
        // set.
        const uint32_t base = PlaceholderValues::kVariantTextBase + 2u * static_cast<uint32_t>(kind - 2);
        value = TableText(PlayerDataMgr::get_Instance()->GetVoiceFlag() != 0 ? base + 1 : base);
        return true;
    }
    case 101:
        value = MainActorName();
        return true;
    case 105:
    {
        System::String* name = GuildMgr::get_Instance()->GetGuildInfo().name;
        if (name != nullptr && name->GetLength() > 0)
            value = name;
        return true;
    }
    case 106:
    {
        const GuildMember member = GuildMgr::get_Instance()->FindMember(PlayerDataMgr::get_Instance()->GetPlayerNumber());
        // Id 0 is taken as no such member; the caller's value then stays.
        if (member.id != 0)
            value = GameUtil::GetTextPlus20961(member.role);
        return true;
    }
    case 107:
    {
        const GuildInfo& info = GuildMgr::get_Instance()->GetGuildInfo();
        if (info.id != 0)
            value = GameUtil::GetTextPlus20947(info.byte1);
        return true;
    }
    case 111:
        // Here the parameter is a text id and the argument at index 1 is appended to that text, so
        // two arguments are needed; with fewer the value stays.
        if (args != nullptr && args->GetLength() >= 2)
            value = System::String::Concat(TextUtil::GetText(static_cast<uint32_t>(param)), ArgumentText(args->At(1)));
        return true;
    case 112:
        // Here the parameter is an index into the arguments. One out of range gives null, hence
        // the empty text: with two arguments, parameter 2 shows nothing.
        value = args != nullptr && param >= 0 && param < args->GetLength() ? ArgumentText(args->At(param)) : nullptr;
        return true;
    case 201:
    {
        const uint32_t entry = PlayerDataMgr::get_Instance()->GetKeyedValue(static_cast<uint16_t>(param));
        // Only the low 16 bits are shown, so a stored 65537 reads as 1. Kind 202 cuts its value
        // the same way.
        value = System::String::NewUtf8(std::to_string(static_cast<uint16_t>(entry)).c_str());
        return true;
    }
    case 104:
        value = GameUtil::GetPrefixText(PlayerDataMgr::get_Instance()->GetUnitRow(0).status);
        return true;
    case 202:
        value = System::String::NewUtf8(
            std::to_string(static_cast<uint16_t>(ProgressListMgr::get_Instance()->GetValue(static_cast<uint16_t>(param))))
                .c_str());
        return true;
    case 301:
        value = GameUtil::GetTypeText2(static_cast<uint8_t>(param));
        return true;
    case 401:
        value = GradeColouredItemName(static_cast<uint16_t>(param));
        return true;
    case 110:
        // The one kind with a side effect: the sound plays where the heads-up notices may show.
        if (HudNotice::IsAllowed())
            GameAudioMgr::get_Instance()->Play(param, false, 1.0f);
        return true;
    default:
        return false;
    }
}
} // namespace

bool PlaceholderValues::Resolve(System::String*& value, int32_t kind, int32_t param,
                                System::ArrayOf<System::Object*>* args)
{
    if (!ResolveKnown(value, kind, param, args))
        return false;
    // Null is replaced only for known kinds; an unknown kind has already returned with the value
    // as it was.
    if (value == nullptr)
        value = TextUtil::GetEmptyText();
    return true;
}

void PlaceholderValues::Install()
{
    TextUtil::SetValueResolver(&Resolve);
}
