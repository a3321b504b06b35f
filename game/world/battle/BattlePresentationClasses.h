// Registers the battle presentation's classes (the action queue and its step, the unit views)
// and gives the battle screen's unit cards their scene effects and the battle manager the views'
// animator speed; later calls do nothing. Main
// thread, at start.
#pragma once

void RegisterBattlePresentationClasses();
