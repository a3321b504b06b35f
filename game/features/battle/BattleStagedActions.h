// The staged battle's event-script actions, stored in the action table at start: 501 window 46
// opened by the battle's sequence (not while scenes are skipped, nor for a party member that
// does not lead unless a23 is 1; the run then ends silently), 502 speech
// over units, 510 (a battle is required), 511 effects on units, 512 animations on units (0-15;
// 16 ends the script in mode 3 and skips the key in modes 1 and 2), 518 a colour fade, 519 a
// unit operation, 521 the presentation mode, 522 a staged spawn, 523 units move, 524 the camera
// turn, 525 the camera layer, 526 the object layer. They append steps to the battle's sequence
// (BattleSequence); actions that need a battle end the script outside one. Units of (side, key)
// are the battle manager's slots of the side whose unit has the key (FindSlotsByTemplate; by the
// second key, FindSlotsByForm); the key 0 matches no unit. A side flag of 2 is the second side
// (target kind 7), anything else the first (6). The line-up actions hand their values to the
// battle manager: 513 places up to five units (then fixed callback 11 and a wait), 514 unit
// pairs, 515 slot pairs (callback 12 and a wait when one changed something), 516 the battle's
// mode, 517 slot values on the units of a key; 520 leaves a one-shot hook whose value, when the
// battle fires it, chooses the objective (ObjectiveMgr::Select (value, 0, the sender as the
// choice's callback when it is one)). Main thread.
#pragma once

void InstallBattleStagedActions();
