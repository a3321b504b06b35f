// The battle rules' class registration: the unit record, the battle manager and the battle
// record store.
#pragma once

// Registers those classes in the game's assembly; later calls do nothing.
void RegisterBattleRulesClasses();
