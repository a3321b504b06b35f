// The entry upgrade's result effects in the scene: the effect player installed into
// EntryUpgradeMgr plays each effect as a scene effect of kind 0 (SceneFx), under window 32's
// effect anchor when the window and its anchor live, else under the main actor's body (neither:
// under the scene effects' own transform); the first form at speed 1, the second at speed 2,
// both with their own lifetime. Its handle is a GC handle of the effect's FxHandle, kept until
// the effect ends; the end reports the effect and whether it was stopped, once. Stopping an
// effect that has ended, or a handle never issued, does nothing. The item advance window's
// (window 133) player is the same over the transform the window names, at speed 1: effect 62 of a
// refinement, 61 of a make. Window 25's is the same (effect 28 of an apply, 7 at the unit's icon),
// and so is window 22's (effect 60 of a level-up). Window 33's learn effect plays as a scene
// effect of kind 0, not looping, under the parent the window names, and is not followed to its
// end. Main thread.
#pragma once

// Install the players and their stoppers; later calls install them again.
void InstallEntryUpgradeEffectPlayer();
void InstallItemAdvanceEffectPlayer();
void InstallUnitRefineEffectPlayer();
void InstallUnitUpgradeEffectPlayer();
void InstallTalentEffectPlayer();
