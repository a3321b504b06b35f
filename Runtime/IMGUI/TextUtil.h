// Where a laid-out text starts inside a rectangle by its anchor (0 upper left ... 8 lower right;
// column = anchor modulo 3, row = anchor / 3): x = rect x, rect x + width / 2 or rect x + width;
// y = rect y, (rect y + rect y + rect height - text height) / 2 or rect y + rect height - text
// height; each floor(v + 0.5) when pixel correct; (0, 0) for anchors outside 0..8. Any thread.
#pragma once

#include "engine/core/Math/Rectf.h"
#include "engine/core/Math/Vector2f.h"

Vector2f GetTextOriginInRect(int anchor, bool pixelCorrect, float textHeight, const Rectf& rect);
