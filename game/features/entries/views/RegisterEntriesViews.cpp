#include "game/features/audio/GameAudioMgr.h"
#include "game/features/entries/views/LevelUpTab.h"
#include "game/features/entries/views/UnitTrainingWindow.h"

// The unit voices through the audio manager: window 15's and window 22's level tab's.
void InstallUnitVoices()
{
    UnitTrainingWindow::VoicePlayers players;
    players.typeVoice = [](uint16_t typeId, int32_t index) { GameAudioMgr::get_Instance()->PlayEntrySound(typeId, index); };
    players.skinVoice = [](const ModelRow& skin) { GameAudioMgr::get_Instance()->PlayRecordSoundRandom(skin); };
    UnitTrainingWindow::SetVoicePlayers(players);
    LevelUpTab::SetVoicePlayer([](uint16_t soundId, int32_t mode) { GameAudioMgr::get_Instance()->PlaySound(soundId, mode, 1.0f); });
}

// The entries' views.
void RegisterEntriesViews()
{
    InstallUnitVoices();
}
