// The registration of the dialog windows (windows 89, 92 and 93) in the game's assembly, after the
// managers they show; later calls do nothing. Main thread, at start.
#pragma once

void RegisterDialogsFeatureClasses();
