// The features' own registration entries (game/features/<feature>/Register<Feature>.cpp and
// <feature>/views/Register<Feature>Views.cpp), called in the order of game/features/CMakeLists.txt:
// every model's entry, then every views' entry. The build writes the definitions from that list.
#pragma once

// Each feature registers its classes, its logout reset steps and its hooks.
void RegisterFeatureEntries();
// Each feature that has message handlers stores them (Register<Feature>Handlers, in its entry's
// file): the views' in that order, then the models'; the game's handler installer calls it.
void StoreFeatureMessageHandlers();
