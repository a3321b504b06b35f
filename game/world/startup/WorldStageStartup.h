// The world's stages and web services as the game's start wires them: the web text services, the
// model preview slots, the title and role stages, and the login reply's character-creation hook
// (the intro movie, then window 102), the battle result's model slots and its window's scene
// effects. RegisterGameFeatures calls it. Main thread, before
// MetadataRegistry::Freeze; later calls do nothing.
#pragma once

void RegisterWorldStageClasses();
