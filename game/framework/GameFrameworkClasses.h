// Registration of the game framework's classes in the game's assembly. Call once on the main
// thread after the class library's registration and before MetadataRegistry::Freeze; later
// calls do nothing.
#pragma once

void RegisterGameFrameworkClasses();
