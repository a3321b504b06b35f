/*
 * Splits the anchor into a column and a row, sets x and y independently from them, then rounds if
 * asked.
 */
#include "Runtime/IMGUI/TextUtil.h"

#include <cmath>

Vector2f GetTextOriginInRect(int anchor, bool pixelCorrect, float textHeight, const Rectf& rect)
{
    if (anchor < 0 || anchor > 8)
        return Vector2f(0.0f, 0.0f);
    const int column = anchor % 3, row = anchor / 3;
    float x = rect.x, y = rect.y;
    if (column == 1)
        x = rect.x + rect.width / 2.0f;
    else if (column == 2)
        x = rect.x + rect.width;
    if (row == 1)
        y = (rect.y + rect.y + rect.height - textHeight) / 2.0f;
    else if (row == 2)
        y = rect.y + rect.height - textHeight;
    if (pixelCorrect)
    {
        // Halves round up, also below zero: 2.5 becomes 3, -2.5 becomes -2.
        x = std::floor(x + 0.5f);
        y = std::floor(y + 0.5f);
    }
    return Vector2f(x, y);
}
