// The registration the game's start makes of its data classes: the framework's, the player's
// data, the network's, the scene manager's and then the data classes (RegisterGameDataClasses),
// the order the game's image holds them in, and the UI manager's wide-screen flag kept in the
// data manager. Main thread, before MetadataRegistry::Freeze; later calls do nothing.
#pragma once

void RegisterGameDataAndSceneClasses();
