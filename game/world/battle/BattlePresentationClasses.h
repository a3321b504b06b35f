// Registers the battle presentation's classes (the action queue and its step, the unit views);
// later calls do nothing. Main thread, at start.
#pragma once

void RegisterBattlePresentationClasses();
