// The registration of the UI sprite cache with its routines, the sprite list asset and the game's
// own UI components in the game's assembly. It registers the UI framework's classes first
// (RegisterGameUIClasses); later calls do nothing. Main thread, at start-up.
#pragma once

void RegisterGameUIComponentClasses();
