// The lineup demo: at scene start a lineup stage stands right of the camera's line of sight,
// nine flat tiles for the cells of the 3 x 3 grid and, on the cells of the player's lineup 0
// (four heroes of the roster on cells 0, 2, 4 and 7), small copies of the scene's cube as the
// hero models, put there by the lineup manager. Window 13 (a lineup window registered with the
// UI manager) carries the selection marker, a flat copy of the cube that the manager puts on
// cell 4 with that cell's scales; the run logs "Demo lineup: 4 heroes on cells 0 2 4 7, marker on
// cell 4". Without the scene's cube nothing is made.
//
// `RegisterDemoLineupScripts` registers the lineup's classes (with the other demo scripts);
// `StartDemoLineup` is a scene-start hook. Main thread.
#pragma once

#include <string>

void RegisterDemoLineupScripts();
bool StartDemoLineup(std::string& error);
