#include "game/data/TextLookup.h"

#include "Runtime/Audio/SoundPlayLog.h"
#include "game/data/DataMgr.h"
#include "game/data/records/TextVoiceRow.h"
#include "game/data/tables/ForbiddenWordRow.h"
#include "game/framework/TextSource.h"
#include "game/framework/TextUtil.h"
#include "game/lib/misc/PlayerDataMgr.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

namespace
{
class DataTextSource final : public TextSource
{
public:
    bool TryGetText(uint32_t id, System::String*& text) override
    {
        auto* table = DataMgr::get_Instance()->GetTextTable();
        if (table == nullptr || table->GetCount() == 0)
            return false;
        return table->TryGetValue(id, text);
    }

    System::String* GetTableText(uint32_t id) override
    {
        auto* table = DataMgr::get_Instance()->GetTextTable();
        if (table == nullptr)
            Runtime::ThrowNullReference();
        return table->Get(id);
    }

    void PlayTextVoice(uint32_t id) override
    {
        DataMgr* data = DataMgr::get_Instance();
        if (!data->HasDataTable75Record(id))
            return;
        const TextVoiceRow row = data->GetDataTable75Record(id);
        if (row.textId == 0 && row.voiceId == 0 && row.altVoiceId == 0)
            return;
        // The alternative clip plays while the player's voice flag is set.
        const uint16_t clip =
            PlayerDataMgr::get_Instance()->GetVoiceFlag() != 0 && row.altVoiceId != 0 ? row.altVoiceId : row.voiceId;
        TextUtil::voiceId = clip;
        // The audio manager ignores ids below 1.
        if (clip >= 1)
            SoundPlayLog::Play(clip, 1.0f, 1.0f);
    }

    // The engine's audio keeps no playing effects yet: there is nothing to stop.
    void StopSound(uint16_t soundId) override {}

    // Until the forbidden-word table is stored no name is forbidden.
    int32_t GetForbiddenNameCount() override
    {
        DataMgr* data = DataMgr::get_Instance();
        return data->HasForbiddenWords() ? data->GetForbiddenWordCount() : 0;
    }
    System::String* GetForbiddenName(int32_t row, uint8_t& flag) override
    {
        const ForbiddenWordRow word = DataMgr::get_Instance()->GetForbiddenWord(static_cast<uint16_t>(row));
        flag = word.chatExempt;
        return word.word;
    }
};
} // namespace

TextSource* GetDataTextSource()
{
    static DataTextSource s_Source;
    return &s_Source;
}
