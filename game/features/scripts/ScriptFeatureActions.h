// The event-script actions that reach feature managers, stored in the action table at start:
// 199 (the objective after the script: a1 1-65535, else the script ends) and 298 (the next
// objective after the script) leave ObjectiveMgr's pending request, which a begun script's
// finish (hub code 9) applies; 216 a dialog whose action button opens window a11 with
// a12-a27 (mode a6 = 1; the arguments are the shared window buffer's when the button is
// pressed), as a three-button (a1 = 1) or two-button (a1 = 2) dialog with its texts or the
// default ones (980006, 980007 and the dialog's two default labels); 273 plays audio a1
// (GameAudioMgr, no loop, volume 1); 100 returns to the main screen (SceneMgr). Condition 130:
// up to five (index a(6+i) 1-10, operator a(11+i), wanted a(21+i)) triples against the upper 16
// bits of the scene's packed values (the list ends at the first absent index; a1 2 leaves it to
// the server, a1 other than 1 or 2 and an index outside 1-10 end the script). Condition 168:
// a flag of the player's third flag set is set (a clear one shows tip 21751, style 7). 216's
// destination button (a6 = 2) travels to destination a11 (its low 16 bits) when pressed
// (GoToDestinationCall). Condition 108: the progress values (ProgressListMgr) of up to nine ids
// against their wanted values. Condition 166: (QuantityByKey a2 op a3 QuantityByKey a4), a1
// must be 1 (else false). Condition 167: the player's number equals the progress value of id a1
// (a1 present) or the first progress value (a1 absent, a2 present); both absent end the script.
// Main thread.
#pragma once

#include <cstdint>

// Whether flag n of the player's third flag set is clear; a clear flag with show set shows text
// 21751 as a tip of style 7.
bool IsPlayerFlagClear(int32_t n, bool show);
// The progress value of the id (0 when never reported).
uint32_t QuantityById(uint16_t id);
// The progress value reported first (0 before any).
uint32_t QuantityFirst();
// The quantity a key names: the key's item row (none: 0) carries a number in its 16-bit value
// (value6, our reading); above 100 it is a progress id (QuantityById), else a resource type
// whose amount the player holds.
uint32_t QuantityByKey(uint16_t key);
// Stores the actions; later calls do nothing.
void InstallScriptFeatureActions();
// The hub's codes as the scripts' side hears them: a begun script's finish applies the objective
// request, and every code reaches the script manager (13 unpauses, 6 resets the run).
void OnScriptHubCode(int32_t code);
