// The session's class registration: the account, the native event listener, the objectives, the lost
// connection, the change notifier and the activity watch, the managers of windows 19, 112 and 104
// and the selection, in that order, after the game-event hub's classes.
#pragma once

// Registers those classes in the game's assembly and installs the lost-connection handler as the
// connection-lost dialog's confirm action; later calls do nothing.
void RegisterSessionClasses();
