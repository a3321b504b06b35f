/*
 * Arranges children in a grid of equally sized cells. The two input methods report the space the
 * grid needs on each axis, and PlaceCells then sets the children. Without a constraint the
 * vertical input reads the current width to find the column count, so the width must be settled
 * before it runs. PlaceCells does no positioning for axis 0, since the counts can depend on both
 * width and height; the call for axis 1 positions every child on both axes.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Mathf.h"
#include "engine/ui/internal/StoredField.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace NuvraEngine::UI
{
namespace
{
// Serves both as the ceiling for saturated counts and as the line length when a cell step is not
// positive, which puts all children on one line.
constexpr int32_t kUnbounded = std::numeric_limits<int32_t>::max();

// A whole count from a float that may be huge or not a number: saturated to the int range, 0 for
// NaN.
int32_t ToCount(float value)
{
    // Written as a negated comparison so that NaN, which fails every comparison, lands here too.
    // The limit is the largest float below 2^31 with its sign changed; casting a float outside the
    // int range is undefined behaviour.
    if (!(value > -2147483520.0f))
        return std::isnan(value) ? 0 : std::numeric_limits<int32_t>::min();
    if (value >= 2147483520.0f)
        return kUnbounded;
    return static_cast<int32_t>(value);
}

int32_t CeilCount(float value)
{
    return ToCount(std::ceil(value));
}

// The lower bound is tested first, so with an upper bound below it the upper bound wins.
int32_t ClampCount(int32_t value, int32_t low, int32_t high)
{
    return value < low ? low : (value > high ? high : value);
}
} // namespace

void GridLayoutGroup::set_startCorner(GridCorner value)
{
    SetField(m_StartCorner, value);
}

void GridLayoutGroup::set_startAxis(GridAxis value)
{
    SetField(m_StartAxis, value);
}

void GridLayoutGroup::set_cellSize(Vector2 value)
{
    SetField(m_CellSize, value);
}

void GridLayoutGroup::set_spacing(Vector2 value)
{
    SetField(m_Spacing, value);
}

void GridLayoutGroup::set_constraint(GridConstraint value)
{
    SetField(m_Constraint, value);
}

void GridLayoutGroup::set_constraintCount(int32_t value)
{
    // The count is used as a divisor, so 0 or -3 is stored as 1.
    SetField(m_ConstraintCount, value < 1 ? 1 : value);
}

void GridLayoutGroup::OnAfterDeserialize()
{
    // The counts divide and step the cell loops: stored data gets the setter's floor too.
    if (m_ConstraintCount < 1)
        m_ConstraintCount = 1;
}

// How many cells fit on one line. N cells have N - 1 gaps, so one extra spacing is added before
// dividing by the step: space 340, padding 20, cell 100 and spacing 10 give 330.001 / 110, hence
// 3. The 0.001 keeps an exact fit from being rounded down to 2. The step must be positive, which
// both callers test first; the result is at least 1 even when no cell fits.
int32_t GridLayoutGroup::FlexibleCount(float space, float padding, float cell, float spacing)
{
    const int32_t count = ToCount(std::floor((space - padding + spacing + 0.001f) / (cell + spacing)));
    return count < 1 ? 1 : count;
}

void GridLayoutGroup::ComputeHorizontalInput()
{
    LayoutGroup::ComputeHorizontalInput();
    const int32_t n = get_rectChildren()->GetCount();
    int32_t minColumns = 1;
    int32_t preferredColumns = 1;
    // With fixed rows, 7 children in 3 rows need ceil(2.333 - 0.001) = 3 columns; the 0.001
    // absorbs a quotient that lands just above a whole number. Without a constraint one column is
    // the minimum and a roughly square grid is preferred: 10 children give ceil(3.16) = 4.
    if (m_Constraint == GridConstraint::FixedColumns)
        minColumns = preferredColumns = m_ConstraintCount;
    else if (m_Constraint == GridConstraint::FixedRows)
        minColumns = preferredColumns = CeilCount(float(n) / float(m_ConstraintCount) - 0.001f);
    else
        preferredColumns = CeilCount(std::sqrt(float(n)));
    const float pad = PaddingOf(0);
    const float step = m_CellSize.x + m_Spacing.x;
    // Each column brings a spacing, so the one after the last is taken off: padding 20 and 3
    // columns of 100 + 10 give 20 + 330 - 10 = 340.
    SetTotals(pad + float(minColumns) * step - m_Spacing.x, pad + float(preferredColumns) * step - m_Spacing.x, -1.0f,
              0);
}

void GridLayoutGroup::ComputeVerticalInput()
{
    const int32_t n = get_rectChildren()->GetCount();
    int32_t rows = 0;
    if (m_Constraint == GridConstraint::FixedColumns)
        rows = CeilCount(float(n) / float(m_ConstraintCount) - 0.001f);
    else if (m_Constraint == GridConstraint::FixedRows)
        rows = m_ConstraintCount;
    else
    {
        // Without a positive column step the placement puts every child in one row when rows
        // fill first, in one column when columns do: the height asked for is that line's.
        const float width = get_rectTransform()->get_rect().width;
        int32_t columns = 1;
        if (m_CellSize.x + m_Spacing.x > 0.0f)
            columns = FlexibleCount(width, PaddingOf(0), m_CellSize.x, m_Spacing.x);
        else if (m_StartAxis == GridAxis::Horizontal && n > 1)
            columns = n;
        // Columns is at least 1 here, so the division holds: 10 children in 3 columns give 4 rows.
        rows = CeilCount(float(n) / float(columns));
    }
    const float space = PaddingOf(1) + float(rows) * (m_CellSize.y + m_Spacing.y) - m_Spacing.y;
    // Minimum and preferred height are the same, because the row count is already decided at this
    // point.
    SetTotals(space, space, -1.0f, 1);
}

void GridLayoutGroup::PlaceCells(int32_t axis)
{
    auto* children = get_rectChildren();
    const int32_t n = children->GetCount();
    if (axis == 0)
    {
        for (int32_t i = 0; i < n; ++i)
        {
            RectTransform* child = children->Get(i);
            if (!Object::op_Implicit(child))
                continue;
            // Both anchors sit in the parent's top left corner, and with coinciding anchors
            // sizeDelta is the child's actual size. Destroyed children are passed over.
            child->set_anchorMin(Vector2{0.0f, 1.0f});
            child->set_anchorMax(Vector2{0.0f, 1.0f});
            child->set_sizeDelta(m_CellSize);
        }
        return;
    }
    // Nothing to place; the counts below would divide by a zero line length.
    if (n == 0)
        return;
    const Rect rect = get_rectTransform()->get_rect();
    int32_t columns = 1;
    int32_t rows = 1;
    if (m_Constraint == GridConstraint::FixedColumns)
    {
        columns = m_ConstraintCount;
        // At least one: with far more columns than children the 0.001 would leave no row.
        rows = std::max(1, CeilCount(float(n) / float(columns) - 0.001f));
    }
    else if (m_Constraint == GridConstraint::FixedRows)
    {
        rows = m_ConstraintCount;
        columns = std::max(1, CeilCount(float(n) / float(rows) - 0.001f));
    }
    else
    {
        // FlexibleCount cannot divide by a step of zero or less, so such an axis gets no limit
        // instead.
        columns = m_CellSize.x + m_Spacing.x <= 0.0f ? kUnbounded
                                                     : FlexibleCount(rect.width, PaddingOf(0), m_CellSize.x, m_Spacing.x);
        rows = m_CellSize.y + m_Spacing.y <= 0.0f ? kUnbounded
                                                  : FlexibleCount(rect.height, PaddingOf(1), m_CellSize.y, m_Spacing.y);
    }
    // Splits the corner into two flags, one mirroring columns and one mirroring rows: value 1
    // gives (1, 0), 2 gives (0, 1) and 3 gives (1, 1).
    const int32_t cornerX = int32_t(m_StartCorner) % 2;
    const int32_t cornerY = int32_t(m_StartCorner) / 2;
    int32_t perLine = 0;
    int32_t actualColumns = 0;
    int32_t actualRows = 0;
    if (m_StartAxis == GridAxis::Horizontal)
    {
        // The line length steers the index arithmetic, while the actual counts are the cells
        // really occupied and serve for alignment and mirroring. With 5 children, 3 columns and
        // room for 4 rows, the actual size is 3 by 2.
        perLine = columns;
        actualColumns = ClampCount(columns, 1, n);
        actualRows = ClampCount(rows, 1, CeilCount(float(n) / float(perLine)));
    }
    else
    {
        perLine = rows;
        actualRows = ClampCount(rows, 1, n);
        actualColumns = ClampCount(columns, 1, CeilCount(float(n) / float(perLine)));
    }
    // The block's own size without padding; the start offsets are computed from it.
    const Vector2 required{float(actualColumns) * m_CellSize.x + float(actualColumns - 1) * m_Spacing.x,
                           float(actualRows) * m_CellSize.y + float(actualRows - 1) * m_Spacing.y};
    const Vector2 start{ComputeStartOffset(0, required.x), ComputeStartOffset(1, required.y)};
    for (int32_t i = 0; i < n; ++i)
    {
        // With 3 per line, child 3 lands at x = 0, y = 1; mirroring columns moves it to x = 3 - 1
        // - 0 = 2. Children beyond the actual rows are still placed, outside the block: with one
        // actual row, y = 1 mirrors to -1.
        int32_t x = m_StartAxis == GridAxis::Horizontal ? i % perLine : i / perLine;
        int32_t y = m_StartAxis == GridAxis::Horizontal ? i / perLine : i % perLine;
        if (cornerX == 1)
            x = actualColumns - 1 - x;
        if (cornerY == 1)
            y = actualRows - 1 - y;
        RectTransform* child = children->Get(i);
        PlaceChild(child, 0, start.x + (m_CellSize.x + m_Spacing.x) * float(x), m_CellSize.x);
        PlaceChild(child, 1, start.y + (m_CellSize.y + m_Spacing.y) * float(y), m_CellSize.y);
    }
}

void GridLayoutGroup::RegisterClass(Runtime::ClassBuilder<GridLayoutGroup>& builder)
{
    builder.Attribute(Runtime::New<ComponentMenuAttribute>(System::String::NewUtf8("Layout/Grid Layout Group")));
    // Goes together with the two callback methods registered below: OnAfterDeserialize is where a
    // stored constraint count gets its floor of 1.
    builder.Implements<ISerializationCallbackReceiver>();
    internal::StoreField(builder, "m_StartCorner", &GridLayoutGroup::m_StartCorner);
    internal::StoreField(builder, "m_StartAxis", &GridLayoutGroup::m_StartAxis);
    internal::StoreField(builder, "m_CellSize", &GridLayoutGroup::m_CellSize);
    internal::StoreField(builder, "m_Spacing", &GridLayoutGroup::m_Spacing);
    internal::StoreField(builder, "m_Constraint", &GridLayoutGroup::m_Constraint);
    internal::StoreField(builder, "m_ConstraintCount", &GridLayoutGroup::m_ConstraintCount);
    const uint16_t callback = Runtime::kMethodPublic | Runtime::kMethodVirtual;
    builder.Method<&GridLayoutGroup::OnBeforeSerialize>("OnBeforeSerialize", callback);
    builder.Method<&GridLayoutGroup::OnAfterDeserialize>("OnAfterDeserialize", callback);
    builder.Property<&GridLayoutGroup::get_startCorner, &GridLayoutGroup::set_startCorner>("startCorner");
    builder.Property<&GridLayoutGroup::get_startAxis, &GridLayoutGroup::set_startAxis>("startAxis");
    builder.Property<&GridLayoutGroup::get_cellSize, &GridLayoutGroup::set_cellSize>("cellSize");
    builder.Property<&GridLayoutGroup::get_spacing, &GridLayoutGroup::set_spacing>("spacing");
    builder.Property<&GridLayoutGroup::get_constraint, &GridLayoutGroup::set_constraint>("constraint");
    builder.Property<&GridLayoutGroup::get_constraintCount, &GridLayoutGroup::set_constraintCount>(
        "constraintCount");
}
} // namespace NuvraEngine::UI
