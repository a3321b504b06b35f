// The features' own registration entries (game/features/<feature>/Register<Feature>.cpp and
// <feature>/views/Register<Feature>Views.cpp), called in the order of game/features/CMakeLists.txt:
// every model's entry, then every views' entry. The build writes the definition from that list.
// RegisterGameFeatures calls it once, after the registrations it still makes itself.
#pragma once

void RegisterFeatureEntries();
