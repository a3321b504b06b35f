// The event-script actions of the scene that are built so far, stored in the scripts' action
// table at start: 220, the main actor plays the animation state of a motion code (a2, 0-15;
// other values end the script; the codes map to state kinds 0, 1, 4, 12, 13, 5, 7, 8, 9, 6, 2,
// 3, 10, 11, 9, 14, and 16 -> 16 for callers of MotionStateKind). Without a main actor nothing
// plays. The scene objects' and the walks' actions come with their managers. Main thread.
#pragma once

#include <cstdint>

// The animation state kind of a motion code (0-16); 0 for any other code.
int32_t MotionStateKind(int32_t code);
// Registers the scene's classes and stores its actions in the event scripts' action table;
// later calls do nothing.
void RegisterSceneScriptActions();
