// Registers the battle presentation's classes (the action queue and its step, the unit views,
// the character model the units' bodies carry) and gives the battle screen's unit cards their
// scene effects, the battle manager the views' animator speed and the units' models (the maker
// of battle unit models, BattleUnitModels.h); later calls do nothing. Main thread, at start.
#pragma once

void RegisterBattlePresentationClasses();
