// The wait window (window 3) of the requests that wait for their reply: it shows and hides for
// RequestWaitMgr, and the UI manager's window loads wait as requests of their own. The loading
// screen (window 4, LoadingWindow) shows and hides for it too, fading out when asked.
#pragma once

// Registers the pending-request classes, then those of the scene interaction and the entry-cache
// watch, in the game's assembly, installs the pending-request clearing of the connection-lost
// dialog, the UI manager's window-load waits (a kind-1 entry of the window id, its group the id's
// low byte) and the UI manager as the host of the wait window; later calls do nothing.
void RegisterRequestWaitClasses();
