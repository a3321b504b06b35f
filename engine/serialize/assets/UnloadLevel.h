// `UnloadLevel`: destroys the current scene before the first scene is loaded again: the loaded
// scene records go (their unload hooks run), every game object that is neither persistent nor
// hidden with hide-flag bit 4 is destroyed (roots first, so children go with their roots, then
// whatever still exists), the level managers of the manager context are destroyed, and the time
// taken is logged as "UnloadTime: %f ms\n". Main thread only.
#pragma once

void UnloadLevel();
