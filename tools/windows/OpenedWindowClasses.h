// The classes of the windows the demo's window bundle ships beside the bench's own, so that the
// player's -window opens them: the slot transfer 27 and the item refine 32, the talent tree 33,
// the team window 35, the map 41, the story dialogue 46 and the cinematic bars 52, the tier
// progress 83, the compose window 91, the market 74, the login 101 and the role creation 102,
// the chat 103, the leaderboard 106, the timed rewards 19, the help windows 20 and 58, the timed
// entries 7, the joystick 49, the task tracker 51, the timed action 54, the guide 56, the topic
// book 57, the scene upgrades 59, the collection 127, the windows of arrays of cells (the
// overlay 8, the level notice 10, the unit refine 25, the catalog 44, the timed events 48, the
// reward preview 50 and the event chains 60), the step chain's 77 and 78, the item set 72 and
// the item detail 84, the draw window 73, the challenge 125, the trio pick 130, the character skills 131 and the
// character choice 132, the reward window 6 and the popups 9. The window-bundle writer and the
// demo's script assembly register them; each registration takes once. Main thread.
#pragma once

void RegisterOpenedWindowClasses();
