// Window 33's learn effect in the scene: the effect player installed into TalentTreeWindow plays
// the effect as a scene effect of kind 0, not looping, under the parent the window names. Main
// thread.
#pragma once

// Installs the player; later calls install it again.
void InstallTalentEffectPlayer();
