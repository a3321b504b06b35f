// Registration of the game's UI helper classes (Bezier curves, the renderer sorting order, the slot holders) in
// the game's assembly; later calls do nothing. Main thread, registry open.
#pragma once

void RegisterGameUIHelperClasses();
