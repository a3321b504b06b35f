// Registration of the message and view records and of the later table-row records (panel
// pages, exchanges, templates, layouts, catalog, categories, patterns, conditions, scene points,
// guides, parameter sets, progress, levels, voices, unlocks and bonuses, lists, notices and
// products) in the game's image. Called once by RegisterGameDataClasses, after the records
// these nest are registered.
#pragma once

namespace Runtime
{
class Image;
}

void RegisterRowRecordClasses(Runtime::Image* game);
