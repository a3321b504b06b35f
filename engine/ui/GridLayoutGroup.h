// NuvraEngine.UI.GridLayoutGroup: a layout group that places its children in cells of one size,
// row by row or column by column from a start corner. Column and row counts come from the
// constraint (fixed columns, fixed rows) or, flexibly, from the space the rect offers; a grid never
// asks for extra space (its flexible sizes are -1). Widths are set in the horizontal apply, both
// positions in the vertical one.
//
// Stored fields after LayoutGroup's: "m_StartCorner", "m_StartAxis", "m_CellSize", "m_Spacing",
// "m_Constraint", "m_ConstraintCount". A constraint count below 1 is stored as 1 by its setter
// and raised to 1 after loading. A flexible grid whose cell width plus spacing is 0 or less puts
// all its children in one row when rows fill first (in one column when columns do, given the
// height), and asks for the height of that line; a fixed count far above the number of children still leaves one
// line of the other kind. Main thread.
#pragma once

#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/ui/LayoutGroup.h"

namespace NuvraEngine::UI
{
enum class GridCorner : int32_t
{
    TopLeft = 0,
    TopRight = 1,
    BottomLeft = 2,
    BottomRight = 3,
};

enum class GridAxis : int32_t
{
    // Rows first.
    Horizontal = 0,
    // Columns first.
    Vertical = 1,
};

enum class GridConstraint : int32_t
{
    Flexible = 0,
    FixedColumns = 1,
    FixedRows = 2,
};

class GridLayoutGroup : public LayoutGroup, public ISerializationCallbackReceiver
{
public:
    GridCorner get_startCorner() const { return m_StartCorner; }
    void set_startCorner(GridCorner value);
    GridAxis get_startAxis() const { return m_StartAxis; }
    void set_startAxis(GridAxis value);
    Vector2 get_cellSize() const { return m_CellSize; }
    void set_cellSize(Vector2 value);
    Vector2 get_spacing() const { return m_Spacing; }
    void set_spacing(Vector2 value);
    GridConstraint get_constraint() const { return m_Constraint; }
    void set_constraint(GridConstraint value);
    int32_t get_constraintCount() const { return m_ConstraintCount; }
    // Values below 1 are stored as 1.
    void set_constraintCount(int32_t value);

    void ComputeHorizontalInput() override;
    void ComputeVerticalInput() override;
    void ApplyHorizontal() override { PlaceCells(0); }
    void ApplyVertical() override { PlaceCells(1); }

    void OnBeforeSerialize() override {}
    void OnAfterDeserialize() override;

    static void RegisterClass(Runtime::ClassBuilder<GridLayoutGroup>& builder);

private:
    // Axis 0 sizes the cells; axis 1 places them, after all widths are final.
    void PlaceCells(int32_t axis);
    // The number of cells of one line that fit in `space` (1 at least), for the flexible grid.
    static int32_t FlexibleCount(float space, float padding, float cell, float spacing);

    GridCorner m_StartCorner = GridCorner::TopLeft;
    GridAxis m_StartAxis = GridAxis::Horizontal;
    Vector2 m_CellSize{100.0f, 100.0f};
    Vector2 m_Spacing{0.0f, 0.0f};
    GridConstraint m_Constraint = GridConstraint::Flexible;
    int32_t m_ConstraintCount = 2;
};
} // namespace NuvraEngine::UI
