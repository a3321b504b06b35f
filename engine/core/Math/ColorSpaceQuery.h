// The player settings' hook into `GetActiveColorSpace`: the settings register their own query
// when their code is loaded, so the core maths' query and `Nuvra::GetActiveColorSpace` answer
// alike. Only the two sides of that hook include this header.
#pragma once

#include "engine/core/Math/Color.h"

// The query `GetActiveColorSpace` falls back to when no query is installed (null: none).
void SetSettingsColorSpaceQuery(ActiveColorSpaceQuery query);
