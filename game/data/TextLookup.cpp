#include "game/data/TextLookup.h"

#include "game/data/DataMgr.h"
#include "game/data/records/TextVoiceRow.h"
#include "game/data/tables/ForbiddenWordRow.h"
#include "game/framework/TextSource.h"
#include "game/framework/TextUtil.h"
#include "game/data/player/PlayerDataMgr.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"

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
        // Before the text table is stored (or when it failed to load) every text is missing: the
        // empty text, as GetText gives, not a null reference from a window's row.
        if (table == nullptr)
            return System::String::GetEmpty();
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
        if (clip >= 1 && TextVoiceAudio::GetPlay() != nullptr)
            TextVoiceAudio::GetPlay()(clip);
    }

    void StopSound(uint16_t soundId) override
    {
        if (TextVoiceAudio::GetStop() != nullptr)
            TextVoiceAudio::GetStop()(soundId);
    }

    // Until the forbidden-word table is stored no name is forbidden.
    int32_t GetForbiddenNameCount() override
    {
        DataMgr* data = DataMgr::get_Instance();
        return data->HasForbiddenWords() ? data->GetForbiddenWordCount() : 0;
    }
    // Row n is the n-th stored row in table order (the row of id n when ids run 1 to the count),
    // so every stored word is compared whatever its id.
    System::String* GetForbiddenName(int32_t row, uint8_t& flag) override
    {
        System::ArrayOf<ForbiddenWordRow>* words = StoredWords();
        if (words == nullptr || row < 1 || row > words->GetLength())
        {
            flag = 0;
            return nullptr;
        }
        const ForbiddenWordRow& word = words->Data()[row - 1];
        flag = word.chatExempt;
        return word.word;
    }

private:
    // The stored rows in table order, taken again whenever the table changed.
    System::ArrayOf<ForbiddenWordRow>* StoredWords()
    {
        auto* table = DataMgr::get_Instance()->GetForbiddenWordTable();
        if (table == nullptr)
            return nullptr;
        if (table != m_WordsTable || table->GetVersion() != m_WordsVersion || m_Words == nullptr)
        {
            // The copy (and the table it came from) are held by handles for as long as kept.
            if (m_WordsHandle != 0)
                Runtime::GCHandle::Free(m_WordsHandle);
            if (m_TableHandle != 0)
                Runtime::GCHandle::Free(m_TableHandle);
            m_Words = table->GetValues();
            m_WordsHandle = Runtime::GCHandle::New(m_Words);
            m_TableHandle = Runtime::GCHandle::New(table);
            m_WordsTable = table;
            m_WordsVersion = table->GetVersion();
        }
        return m_Words;
    }

    System::ArrayOf<ForbiddenWordRow>* m_Words = nullptr;
    uint32_t m_WordsHandle = 0;
    uint32_t m_TableHandle = 0;
    const void* m_WordsTable = nullptr;
    int32_t m_WordsVersion = -1;
};
} // namespace

TextSource* GetDataTextSource()
{
    static DataTextSource s_Source;
    return &s_Source;
}
