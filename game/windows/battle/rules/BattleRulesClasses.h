// The battle rules' class registration: the unit record and the battle manager.
#pragma once

// Registers those classes in the game's assembly; later calls do nothing.
void RegisterBattleRulesClasses();
