// The event-script actions and conditions of the scene, stored in the scripts' tables at start.
// Actions: 218 places, shows or hides and turns up to five scene objects (stopping at the first
// incomplete group; a position for an unknown id skips the group), 219 object motions, 220 the
// main actor plays the animation state of a motion code (a2, 0-15; other values end the script;
// the codes map to state kinds 0, 1, 4, 12, 13, 5, 7, 8, 9, 6, 2, 3, 10, 11, 9, 14, and 16 -> 16
// for other callers of ActionAnimation::AnimatorStateOfAction), 223 the main actor's walk, 224 up to four objects walk
// (thousandths divided as whole numbers), 229 the main actor turns to one of eight headings, 292
// speech bubbles over the main actor or objects. Conditions: 112 the main actor inside or outside
// a box, 122 objects present or not, 128 the main actor's data id (equal, different or non-zero),
// 129 one object's presence and activity. Without a main
// actor nothing plays, walks or turns. It also installs the main actor's animation and the
// other actors' visibility as the scripts' hooks (the timed choice, the pause), and the main actor
// (kind 1), the scene objects with a body (kind 2), the main camera (kind 3), the scene's markers
// (kind 4: the map areas of the server's marker messages, by id) and the scene models with a body
// (kind 8) as the targets of the staged steps' motions, and what the steps' commands do: to the
// main actor and the scene objects speech, animation, shown or hidden and a walk; to the scene
// models shown or hidden; to any of those targets a scene effect
// (2; on the target or in the scene), its stop (10) and a layer (19); to the scene camera its
// following (4, 5, through the scene manager's world hooks) and culling layer (7); a colour fade
// (15) covers the screen on its UI layer (ColourFadeCover). The staged step
// sequences (301, 302, 305, 306) come with the sequence player. Main thread.
#pragma once

#include "game/data/ActionAnimation.h"

// Registers the scene's classes and stores its actions and conditions in the event scripts'
// tables; later calls do nothing.
void RegisterSceneScriptActions();
