// The audio manager's character voices.
#include "game/features/audio/GameAudioMgr.h"

#include "engine/scripting/api/core/Random.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/ModelRow.h"
#include "platform/runtime/System/ArrayOf.h"

void GameAudioMgr::PlayItemSound(uint16_t id, int32_t index)
{
    DataMgr* data = DataMgr::get_Instance();
    if (id == 0 || data->GetCharacterTable() == nullptr || data->GetModelTable() == nullptr)
        return;
    const CharacterRow character = data->GetCharacter(id);
    if (character.id == 0 || character.modelIds == nullptr || index < 0 || index >= character.modelIds->GetLength())
        return;
    const ModelRow model = data->GetModel(character.modelIds->At(index));
    const bool alternative = model.altSoundId != 0 && NuvraEngine::Random::Range(1, 11) <= 5;
    const uint16_t sound = alternative ? model.altSoundId : model.soundId;
    if (sound != 0)
        PlaySound(sound, 0, 1.0f);
}
