// Registers the network client's classes (the packet values, the field-length attribute of the
// record codec, the connect callback) in the game's assembly; later calls do nothing. Main
// thread, before the registry is frozen.
#pragma once

void RegisterGameNetClasses();
