// The staged scene's event-script actions (301, 302, 305, 306, 307-319): each appends
// SequenceStep records to the script manager's sequence, as the actions' own comments give (302
// plays its one step at once in a sequence of its own, apart from the script's); 313 plays it:
// nothing without steps; with the scene skipped the sequence is killed and completed at once;
// else the main actor is placed at (a3, a4) thousandths and turned to a5 thousandths of a degree
// (at most 360000), the run's resume is queued on the sequence's completion, the run waits for
// window 52, 1 s of lead-in and 2 s of tail are added unless a2 is 2, and the UI goes back to
// the main window, hides window 2 and shows windows 8 and 52 ({a6, a2}); window 52's show pauses
// the world and plays the sequence (EventScriptMgr). Main thread.
#pragma once

// Stores the actions in the action table; later calls do nothing.
void InstallStagedSceneActions();
