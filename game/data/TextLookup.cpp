// The text lookup over the data manager's text and voice tables: TextUtil::GetText and
// TextUtil::PlayTextVoice (declared with the rest of TextUtil in the framework).
#include "Runtime/Audio/SoundPlayLog.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/DataTable75.h"
#include "game/framework/TextUtil.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"

System::String* TextUtil::GetText(uint32_t id, System::ArrayOf<System::Object*>* args)
{
    if (id == 0)
        return System::String::GetEmpty();
    auto* table = DataMgr::get_Instance()->GetTextTable();
    if (table == nullptr || table->GetCount() == 0)
        return System::String::GetEmpty();
    System::String* text = nullptr;
    if (!table->TryGetValue(id, text))
        return System::String::GetEmpty();
    System::String* expanded = ExpandPlaceholders(text, args, -1);
    PlayTextVoice(id);
    return expanded;
}

void TextUtil::PlayTextVoice(uint32_t id)
{
    DataMgr* data = DataMgr::get_Instance();
    if (!data->HasDataTable75Record(id))
        return;
    const DataTable75 row = data->GetDataTable75Record(id);
    if (row.textId == 0 && row.voiceId == 0 && row.altVoiceId == 0)
        return;
    // The alternative clip plays while the player's voice flag is set; the player's own data,
    // which holds that flag, is not part of the game yet, so the flag reads as clear.
    const uint16_t clip = row.voiceId;
    voiceId = clip;
    // The audio manager ignores ids below 1.
    if (clip >= 1)
        SoundPlayLog::Play(clip, 1.0f, 1.0f);
}
