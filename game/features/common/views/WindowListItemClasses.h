// Registers the list rows that windows share (the rows windows 25 and 60 and an owning window
// fill, the level-reward row) in the game's assembly, after what they need (the recycling list
// with the item-list window interface and the row widgets, the level-reward managers, the item
// cells); later calls do nothing.
#pragma once

void RegisterWindowListItemClasses();
