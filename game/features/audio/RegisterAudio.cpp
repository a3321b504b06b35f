#include "game/features/audio/GameAudioMgr.h"
#include "game/framework/SessionResetList.h"

namespace
{
// At logout the title music comes back (track 1, once, at full volume).
void PlayTitleMusic()
{
    GameAudioMgr::get_Instance()->Play(1, false, 1.0f);
}
} // namespace

// The audio.
void RegisterAudio()
{
    AddSessionResetStep({"GameAudioMgr title music", &PlayTitleMusic, 5});
}
