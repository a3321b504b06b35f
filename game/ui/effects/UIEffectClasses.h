// Registration of the game's colour mesh effects (BlendColor, GradientColor) and their
// enumerations in the game's assembly, after the engine's UI classes; later calls do nothing.
// Main thread, before the metadata registry is frozen.
#pragma once

void RegisterGameUIEffectClasses();
