// Registers the list rows that windows share (the rows windows 25 and 60 and an owning window
// fill, the level-reward row), the item-list window interface, the row widgets, the level-reward
// managers and the item cells in the game's assembly; later calls do nothing.
#pragma once

void RegisterWindowListItemClasses();
