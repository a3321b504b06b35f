// Registration of the game's data classes (tables, data manager, records) in the game's
// assembly. Call once on the main thread after the class library's registration and before
// MetadataRegistry::Freeze; later calls do nothing. Installs the text lookup of the data tables
// as TextUtil's text source. The game's start registers the scene manager's classes ahead of these
// and installs the UI manager's data services (RegisterGameDataAndSceneClasses).
#pragma once

void RegisterGameDataClasses();
