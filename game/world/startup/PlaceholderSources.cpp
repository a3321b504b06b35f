/*
 * Supplies the texts of placeholder kinds through functions of one shared shape: a value to
 * replace and a number from the placeholder. The managers are asked when a placeholder is filled,
 * not at installation, so each text shows the state of that moment. A source with nothing to tell
 * leaves the value as it came in.
 */
#include "game/world/startup/PlaceholderSources.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/text/PlaceholderValues.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/progress/ProgressListMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/ui/gameutil/HudNotice.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
// The main actor's name among the actor names (the default main actor's while none is set).
void MainActorName(System::String*& value, int32_t)
{
    const Runtime::Ref<SceneActor> actor = SceneActorMgr::get_Instance()->GetMainActor();
    value = DataMgr::get_Instance()->GetEnumText(PlaceholderValues::kActorNameKind, actor->GetDataId());
}

void MainUnitRankText(System::String*& value, int32_t)
{
    // Row 0 is taken as the main unit, and its status selects the text.
    value = GameUtil::GetPrefixText(PlayerDataMgr::get_Instance()->GetUnitRow(0).status);
}

void GuildName(System::String*& value, int32_t)
{
    System::String* name = GuildMgr::get_Instance()->GetGuildInfo().name;
    // Only a name with characters replaces the value, so a null or empty one keeps what the caller
    // passed.
    if (name != nullptr && name->GetLength() > 0)
        value = name;
}

void PlayerGuildRoleText(System::String*& value, int32_t)
{
    const GuildMember member = GuildMgr::get_Instance()->FindMember(PlayerDataMgr::get_Instance()->GetPlayerNumber());
    // An id of 0 marks a member that was not found; the role is then meaningless and the value
    // stays.
    if (member.id != 0)
        value = GameUtil::GetTextPlus20961(member.role);
}

void GuildRankText(System::String*& value, int32_t)
{
    const GuildInfo& info = GuildMgr::get_Instance()->GetGuildInfo();
    // Guild id 0 means no guild, so the rank byte is not turned into a text.
    if (info.id != 0)
        value = GameUtil::GetTextPlus20947(info.byte1);
}

// The one kind with a side effect: the sound plays where the heads-up notices may show.
void PlaySoundKind(System::String*&, int32_t param)
{
    // The parameter is the sound to play. The value is left unnamed and untouched, so this kind
    // adds no text of its own.
    if (HudNotice::IsAllowed())
        GameAudioMgr::get_Instance()->Play(param, false, 1.0f);
}

void ProgressValue(System::String*& value, int32_t param)
{
    // Both the parameter and the result are cut to 16 bits: 65537 asks for entry 1, and a result
    // of -1 would read "65535".
    value = System::String::NewUtf8(
        std::to_string(static_cast<uint16_t>(ProgressListMgr::get_Instance()->GetValue(static_cast<uint16_t>(param))))
            .c_str());
}

void KindText(System::String*& value, int32_t param)
{
    // Only the low byte of the parameter counts, so 258 gives the text of kind 2.
    value = GameUtil::GetTypeText2(static_cast<uint8_t>(param));
}

void KindTextWithValue(System::String*& value, int32_t param)
{
    // The value is input and output here: the text already in it is handed on before the result
    // replaces it, so it has to be set before this source runs.
    value = GameUtil::GetTypeText2With(static_cast<uint8_t>(param), value);
}
} // namespace

void InstallPlaceholderSources()
{
    // The placeholder values themselves: without them no text's placeholder is ever filled.
    PlaceholderValues::Install();
    PlaceholderValues::SetKindSource(101, &MainActorName);
    PlaceholderValues::SetKindSource(104, &MainUnitRankText);
    PlaceholderValues::SetKindSource(105, &GuildName);
    PlaceholderValues::SetKindSource(106, &PlayerGuildRoleText);
    PlaceholderValues::SetKindSource(107, &GuildRankText);
    PlaceholderValues::SetKindSource(110, &PlaySoundKind);
    PlaceholderValues::SetKindSource(202, &ProgressValue);
    PlaceholderValues::SetKindSource(301, &KindText);
    PlaceholderValues::SetKindSource(400, &KindTextWithValue);
}
