// Registration of the game's data classes (tables, data manager, records) in the game's
// assembly. Call once on the main thread after the class library's registration and before
// MetadataRegistry::Freeze; later calls do nothing. Installs the text lookup of the data tables
// as TextUtil's text source.
#pragma once

void RegisterGameDataClasses();
