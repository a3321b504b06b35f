// The audio manager's character voices.
#include "game/features/audio/GameAudioMgr.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/Random.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/ModelRow.h"
#include "game/features/audio/WindowSoundList.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Random.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <string>

void GameAudioMgr::PlayItemSound(uint16_t id, int32_t index)
{
    DataMgr* data = DataMgr::get_Instance();
    if (id == 0 || data->GetCharacterTable() == nullptr || data->GetModelTable() == nullptr)
        return;
    const CharacterRow character = data->GetCharacter(id);
    // A row whose id is 0 counts as no record. The index is checked here because At raises on one
    // past the end.
    if (character.id == 0 || character.modelIds == nullptr || index < 0 || index >= character.modelIds->GetLength())
        return;
    const ModelRow model = data->GetModel(character.modelIds->At(index));
    // Range on integers leaves out its upper bound, so this draws 1 to 10 and 5 or less is half of
    // the draws. A model without an altSoundId makes no draw at all.
    const bool alternative = model.altSoundId != 0 && NuvraEngine::Random::Range(1, 11) <= 5;
    const uint16_t sound = alternative ? model.altSoundId : model.soundId;
    if (sound != 0)
        PlaySound(sound, 0, 1.0f);
}

void GameAudioMgr::PlayRecordSound(const ModelRow& record, int32_t variant)
{
    if (variant == 1)
        PlaySound(record.altSoundId, 1, 1.0f);
    else
        PlaySound(record.soundId, 0, 1.0f);
}

void GameAudioMgr::PlayRecordSoundRandom(const ModelRow& record)
{
    // The flag is used up by one call: the first pick after PlayEntrySound is dropped, the second
    // plays as usual.
    if (skipNextRandomPick)
    {
        skipNextRandomPick = false;
        return;
    }
    const bool alternative = NuvraEngine::Random::Range(1, 11) <= 5 && record.altSoundId != 0;
    PlaySound(alternative ? record.altSoundId : record.soundId, 0, 1.0f);
}

void GameAudioMgr::PlayEntrySound(uint16_t entryId, int32_t index)
{
    // Set ahead of the checks below, so the next random pick is silenced even when this entry has
    // no record and plays nothing.
    skipNextRandomPick = true;
    DataMgr* data = DataMgr::get_Instance();
    if (data->GetCharacterTable() == nullptr || data->GetModelTable() == nullptr)
        return;
    const CharacterRow character = data->GetCharacter(entryId);
    if (character.id == 0 || character.modelIds == nullptr)
        return;
    const ModelRow record = data->GetModel(character.modelIds->At(index));
    PlaySound(record.soundId, 0, 1.0f);
    NuvraEngine::Debug::Log(System::String::NewUtf8(("Entry sound record " + std::to_string(record.id)).c_str()));
}

void GameAudioMgr::PlayRandomFromList(WindowSoundList* sounds)
{
    // Next leaves out its upper bound, so the index is 0 to 4. It does not depend on the list's
    // length, which is why a list needs at least five ids for each draw to succeed.
    const int32_t index = Runtime::New<System::Random>()->Next(0, 5);
    if (sounds == nullptr)
        Runtime::ThrowNullReference();
    System::ArrayOf<int32_t>* list = sounds->GetSelectedList();
    if (list == nullptr)
        Runtime::ThrowNullReference();
    PlaySound(list->At(index), 0, 1.0f);
}
