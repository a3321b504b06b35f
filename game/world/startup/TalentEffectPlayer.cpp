/*
 * Bridges the talent window's effect callback to the scene's effect player.
 */
#include "game/world/startup/TalentEffectPlayer.h"

#include "game/features/talents/TalentTreeWindow.h"
#include "game/world/effects/SceneFx.h"

namespace
{
void PlayTalentEffect(int32_t effect, NuvraEngine::Transform* parent)
{
    // The id keeps its low 16 bits: 65537 plays effect 1.
    SceneFx::PlayEffect(0, static_cast<uint16_t>(effect), false, parent);
}
} // namespace

void InstallTalentEffectPlayer()
{
    TalentTreeWindow::SetEffectPlayer(&PlayTalentEffect);
}
