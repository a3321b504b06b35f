// The scene change's reset steps of the world's stages, preview slots, model cache, event
// scripts, battle and battle result (SceneMgr::SetResetStep): the main actor's model refreshed,
// the role and title stages cleared, every preview slot reset, the model cache emptied, the
// event-script run and its staged sequence reset, the battle reset and the battle result closed.
// The world reset event and the ground's hiding are the scene manager's own; the voice input's
// clear and the return to the main screen on the interactions' pending flag have no manager yet,
// so their steps stay empty.
// RegisterWorldStageClasses calls it; a second call installs the same steps. Main thread.
#pragma once

void InstallSceneResetSteps();
