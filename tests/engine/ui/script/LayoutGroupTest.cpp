// The layout groups, the layout element and the fitters on real rect transforms: the totals and
// placements of rows, columns and grids, exclusion, priorities, the fitters' sizes, the counts that
// loading raises to 1, and setters that mark only on a change.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutFitters.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutQuery.h"
#include "engine/ui/LayoutRebuildRequest.h"
#include "engine/ui/imgui/RectOffset.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/New.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"

#include <string>
#include <vector>

using namespace NuvraEngine;
using NuvraEngine::UI::AspectFit;
using NuvraEngine::UI::AspectRatioFitter;
using NuvraEngine::UI::CanvasUpdateRegistry;
using NuvraEngine::UI::ContentSizeFitter;
using NuvraEngine::UI::GridAxis;
using NuvraEngine::UI::GridConstraint;
using NuvraEngine::UI::GridCorner;
using NuvraEngine::UI::GridLayoutGroup;
using NuvraEngine::UI::HorizontalLayoutGroup;
using NuvraEngine::UI::LayoutElement;
using NuvraEngine::UI::LayoutGroup;
using NuvraEngine::UI::LayoutQuery;
using NuvraEngine::UI::LayoutRebuildRequest;
using NuvraEngine::UI::SizeFit;
using NuvraEngine::UI::VerticalLayoutGroup;

namespace
{
// The distance of the rect's near side from its parent's left (axis 0) or top (axis 1) edge, for
// a rect anchored to that edge.
float Inset(RectTransform* rect, int32_t axis)
{
    const Rect r = rect->get_rect();
    const Vector2 pivot = rect->get_pivot();
    const Vector2 position = rect->get_anchoredPosition();
    return axis == 0 ? position.x - r.width * pivot.x : -position.y - r.height * (1.0f - pivot.y);
}

float Width(RectTransform* rect)
{
    return rect->get_rect().width;
}

float Height(RectTransform* rect)
{
    return rect->get_rect().height;
}

class LayoutTest : public UIScriptTest
{
protected:
    LayoutTest() : canvas(MakeCanvas("Canvas")) {}

    GameObject* Panel(float w, float h) { return MakeElement("Panel", canvas, 0, 0, w, h); }
    // A child whose sizes come from a layout element (-1: not set).
    RectTransform* Cell(GameObject* parent, float minWidth, float preferredWidth, float minHeight = -1,
                        float preferredHeight = -1)
    {
        GameObject* child = MakeElement("Cell", parent, 0, 0, 10, 10);
        auto* element = Add<LayoutElement>(child);
        element->set_minWidth(minWidth);
        element->set_preferredWidth(preferredWidth);
        element->set_minHeight(minHeight);
        element->set_preferredHeight(preferredHeight);
        return RectOf(child);
    }
    // Padding 10 left and right, spacing 5, children min 20 and 30, preferred 40 and 50.
    HorizontalLayoutGroup* Row(GameObject* panel, std::vector<RectTransform*>& children)
    {
        auto* group = Add<HorizontalLayoutGroup>(panel);
        group->set_padding(Runtime::New<RectOffset>(10, 10, 0, 0));
        group->set_spacing(5);
        children = {Cell(panel, 20, 40), Cell(panel, 30, 50)};
        return group;
    }
    void Layout(GameObject* root) { LayoutRebuildRequest::RebuildNow(RectOf(root)); }
    GridLayoutGroup* Grid(GameObject* panel, int children)
    {
        auto* grid = Add<GridLayoutGroup>(panel);
        for (int i = 0; i < children; ++i)
            MakeElement("Cell", panel, 0, 0, 10, 10);
        return grid;
    }
    RectTransform* Child(GameObject* parent, int index) { return static_cast<RectTransform*>(RectOf(parent)->GetChild(index)); }

    GameObject* canvas;
};

struct Figure
{
    std::string what;
    float actual;
    float expected;
};
} // namespace

TEST_F(LayoutTest, RowsGridsAndFittersGiveTheirFigures)
{
    std::vector<Figure> figures;
    std::vector<RectTransform*> cells;

    // A row: padding 10 + 10, spacing 5, min 20 + 30, preferred 40 + 50, expansion on.
    GameObject* row = Panel(95, 40);
    HorizontalLayoutGroup* group = Row(row, cells);
    Layout(row);
    figures.push_back({"row min width", group->get_minWidth(), 75});
    figures.push_back({"row preferred width", group->get_preferredWidth(), 115});
    figures.push_back({"row flexible width", group->get_flexibleWidth(), 2});
    figures.push_back({"queried preferred width", LayoutQuery::GetPreferredWidth(RectOf(row)), 115});
    figures.push_back({"first at 95", Width(cells[0]), 30});
    figures.push_back({"second at 95", Width(cells[1]), 40});
    figures.push_back({"second's inset at 95", Inset(cells[1], 0), 10 + 30 + 5});
    RectOf(row)->SetSizeWithCurrentAnchors(0, 135);
    Layout(row);
    figures.push_back({"first at 135", Width(cells[0]), 50});
    figures.push_back({"second at 135", Width(cells[1]), 60});

    // Expansion off, preferred 100 in all (padding included) in 200, aligned upper centre.
    GameObject* centred = Panel(200, 40);
    auto* centredGroup = Add<HorizontalLayoutGroup>(centred);
    centredGroup->set_padding(Runtime::New<RectOffset>(10, 10, 0, 0));
    centredGroup->set_expandChildWidth(false);
    centredGroup->set_childAlignment(1);
    RectTransform* first = Cell(centred, 40, 40);
    Cell(centred, 40, 40);
    Layout(centred);
    figures.push_back({"centred start", Inset(first, 0), 10 + 50});

    // A grid of three fixed columns and 7 children from the bottom right, rows first.
    GameObject* fixed = Panel(300, 300);
    GridLayoutGroup* fixedGrid = Grid(fixed, 7);
    fixedGrid->set_constraint(GridConstraint::FixedColumns);
    fixedGrid->set_constraintCount(3);
    fixedGrid->set_startCorner(GridCorner::BottomRight);
    Layout(fixed);
    figures.push_back({"fixed grid width", fixedGrid->get_preferredWidth(), 300});
    figures.push_back({"fixed grid height (3 rows)", fixedGrid->get_preferredHeight(), 300});
    figures.push_back({"first cell x", Inset(Child(fixed, 0), 0), 200});
    figures.push_back({"first cell y (bottom row)", Inset(Child(fixed, 0), 1), 200});
    figures.push_back({"second cell x (to the left)", Inset(Child(fixed, 1), 0), 100});
    figures.push_back({"second cell y", Inset(Child(fixed, 1), 1), 200});
    figures.push_back({"seventh cell x", Inset(Child(fixed, 6), 0), 200});
    figures.push_back({"seventh cell y (top row)", Inset(Child(fixed, 6), 1), 0});
    figures.push_back({"cell width", Width(Child(fixed, 6)), 100});

    // A flexible grid of 4 cells of 100 in 250 x 250.
    GameObject* flexible = Panel(250, 250);
    GridLayoutGroup* flexibleGrid = Grid(flexible, 4);
    Layout(flexible);
    figures.push_back({"flexible grid min width", flexibleGrid->get_minWidth(), 100});
    figures.push_back({"flexible grid preferred width", flexibleGrid->get_preferredWidth(), 200});
    figures.push_back({"flexible grid height (2 rows)", flexibleGrid->get_preferredHeight(), 200});
    figures.push_back({"flexible grid flexible width", flexibleGrid->get_flexibleWidth(), -1});
    figures.push_back({"fourth cell x", Inset(Child(flexible, 3), 0), 100});
    figures.push_back({"fourth cell y", Inset(Child(flexible, 3), 1), 100});

    // A content size fitter on the row's object: the rect takes the preferred 115 before the
    // group places the children (which then get their preferred sizes, not those of 300).
    GameObject* fitted = Panel(300, 40);
    Row(fitted, cells);
    Add<ContentSizeFitter>(fitted)->set_horizontalFit(SizeFit::Preferred);
    Layout(fitted);
    figures.push_back({"fitted width", Width(RectOf(fitted)), 115});
    figures.push_back({"fitted first", Width(cells[0]), 40});
    figures.push_back({"fitted second", Width(cells[1]), 50});

    // The aspect fitter, ratio 2.
    GameObject* wide = Panel(300, 40);
    auto* aspect = Add<AspectRatioFitter>(wide);
    aspect->set_ratio(2);
    aspect->set_mode(AspectFit::WidthDrivesHeight);
    figures.push_back({"width 300 drives height", Height(RectOf(wide)), 150});
    aspect->set_mode(AspectFit::HeightDrivesWidth);
    RectOf(wide)->SetSizeWithCurrentAnchors(1, 70);
    figures.push_back({"height 70 drives width", Width(RectOf(wide)), 140});
    GameObject* parent = Panel(400, 300);
    GameObject* inner = MakeElement("Inner", parent, 30, 30, 10, 10);
    auto* fit = Add<AspectRatioFitter>(inner);
    fit->set_ratio(2);
    fit->set_mode(AspectFit::FitInParent);
    figures.push_back({"fit width", Width(RectOf(inner)), 400});
    figures.push_back({"fit height", Height(RectOf(inner)), 200});
    fit->set_mode(AspectFit::CoverParent);
    figures.push_back({"cover width", Width(RectOf(inner)), 600});
    figures.push_back({"cover height", Height(RectOf(inner)), 300});
    figures.push_back({"cover centred", RectOf(inner)->get_anchoredPosition().x, 0});

    for (const Figure& f : figures)
        EXPECT_FLOAT_EQ(f.actual, f.expected) << f.what;
}

TEST_F(LayoutTest, ColumnsFillOrKeepTheirCrossSizeByExpansionAndAlignment)
{
    // Inner width 100 - 10 - 10 = 80.
    GameObject* column = Panel(100, 200);
    auto* group = Add<VerticalLayoutGroup>(column);
    group->set_padding(Runtime::New<RectOffset>(10, 10, 5, 5));
    RectTransform* narrow = Cell(column, 20, 40, 30, 30);
    RectTransform* broad = Cell(column, 90, 90, 30, 30);
    Layout(column);
    EXPECT_FLOAT_EQ(Width(narrow), 80);
    EXPECT_FLOAT_EQ(Width(broad), 90);
    EXPECT_FLOAT_EQ(Inset(narrow, 0), 10);
    EXPECT_FLOAT_EQ(Inset(narrow, 1), 5);
    // Expanding heights share the 130 beyond the preferred 70 equally.
    EXPECT_FLOAT_EQ(group->get_preferredHeight(), 5 + 30 + 30 + 5);
    EXPECT_FLOAT_EQ(Height(narrow), 30 + 65);

    group->set_expandChildWidth(false);
    group->set_expandChildHeight(false);
    group->set_childAlignment(2);
    Layout(column);
    // Preferred 40 fits and is aligned right; 90 does not fit: the inner width, not below min 90.
    EXPECT_FLOAT_EQ(Width(narrow), 40);
    EXPECT_FLOAT_EQ(Inset(narrow, 0), 10 + (100 - 60));
    EXPECT_FLOAT_EQ(Width(broad), 90);
    EXPECT_FLOAT_EQ(Height(broad), 30);
    // Upper right: the column starts at the top padding.
    EXPECT_FLOAT_EQ(Inset(broad, 1), 5 + 30);
}

TEST_F(LayoutTest, ExcludedAndInactiveChildrenAreNeitherCountedNorPlaced)
{
    GameObject* row = Panel(300, 40);
    auto* group = Add<HorizontalLayoutGroup>(row);
    group->set_expandChildWidth(false);
    RectTransform* kept = Cell(row, 10, 50);
    RectTransform* excluded = Cell(row, 10, 70);
    RectTransform* inactive = Cell(row, 10, 80);
    RectTransform* last = Cell(row, 10, 60);
    // The flag counts on a disabled element too; the disabled element's sizes do not.
    auto* exclusion = excluded->GetComponent<LayoutElement>();
    exclusion->set_excludeFromLayout(true);
    exclusion->set_enabled(false);
    inactive->get_gameObject()->SetActive(false);
    excluded->set_anchoredPosition(Vector2{123, 45});
    Layout(row);
    EXPECT_EQ(group->get_rectChildren()->GetCount(), 2);
    EXPECT_FLOAT_EQ(group->get_preferredWidth(), 110);
    EXPECT_FLOAT_EQ(Inset(last, 0), 50);
    EXPECT_FLOAT_EQ(excluded->get_anchoredPosition().x, 123);

    // A second exclusion component that keeps the rect in: one false flag is enough.
    Add<LayoutElement>(excluded->get_gameObject())->set_preferredWidth(20);
    Layout(row);
    EXPECT_EQ(group->get_rectChildren()->GetCount(), 3);
    EXPECT_FLOAT_EQ(group->get_preferredWidth(), 130);
    EXPECT_FLOAT_EQ(Width(kept), 50);
}

// The rebuild looks up each rect's components once for both axes: an element destroyed by a
// placement of the horizontal pass no longer counts in the vertical pass, as a fresh look-up gives.
TEST_F(LayoutTest, AnElementDestroyedDuringTheRebuildNoLongerCountsOnTheNextAxis)
{
    GameObject* row = Panel(300, 100);
    auto* group = Add<HorizontalLayoutGroup>(row);
    group->set_expandChildWidth(false);
    group->set_expandChildHeight(false);
    RectTransform* dropping = Cell(row, 10, 50, 20, 40);
    RectTransform* kept = Cell(row, 10, 60, 20, 30);
    auto* dropper = Add<TestElementDropper>(dropping->get_gameObject());
    Layout(row);
    EXPECT_TRUE(dropper->dropped);
    EXPECT_EQ(dropping->GetComponent<LayoutElement>(), nullptr);
    EXPECT_FLOAT_EQ(Width(dropping), 50);
    EXPECT_FLOAT_EQ(Height(dropping), 0);
    EXPECT_FLOAT_EQ(Height(kept), 30);
    EXPECT_FLOAT_EQ(group->get_preferredHeight(), 30);

    // The next rebuild reads the rect without its element on both axes.
    Layout(row);
    EXPECT_FLOAT_EQ(Width(dropping), 0);
    EXPECT_FLOAT_EQ(Inset(kept, 0), 0);
}

TEST_F(LayoutTest, TheElementOverridesTheGroupByPriorityAndUnsetValuesFallThrough)
{
    GameObject* outer = Panel(300, 40);
    Add<HorizontalLayoutGroup>(outer);
    GameObject* row = MakeElement("Row", outer, 0, 0, 100, 40);
    std::vector<RectTransform*> cells;
    Row(row, cells);
    auto* element = Add<LayoutElement>(row);
    Layout(outer);
    EXPECT_FLOAT_EQ(LayoutQuery::GetPreferredWidth(RectOf(row)), 115);
    EXPECT_FLOAT_EQ(LayoutQuery::GetFlexibleWidth(RectOf(row)), 2);
    // Preferred 0 set, min unset: the merged min of the group wins in the preferred size.
    element->set_preferredWidth(0);
    element->set_flexibleWidth(0);
    Layout(outer);
    EXPECT_FLOAT_EQ(LayoutQuery::GetPreferredWidth(RectOf(row)), 75);
    EXPECT_FLOAT_EQ(LayoutQuery::GetFlexibleWidth(RectOf(row)), 0);
}

TEST_F(LayoutTest, GridCountsAreRaisedOnLoadAndLinesWithoutStepsStayOne)
{
    // A stored count of 0, as the loader writes it, then the repair after loading.
    GameObject* loaded = Panel(300, 300);
    GridLayoutGroup* grid = Grid(loaded, 3);
    grid->set_constraint(GridConstraint::FixedRows);
    const Runtime::Field* field = Runtime::ClassOf<GridLayoutGroup>()->FindField("m_ConstraintCount");
    ASSERT_NE(field, nullptr);
    *reinterpret_cast<int32_t*>(reinterpret_cast<char*>(grid) + field->GetOffset()) = 0;
    grid->OnAfterDeserialize();
    EXPECT_EQ(grid->get_constraintCount(), 1);
    Layout(loaded);
    // One row: the three cells side by side.
    EXPECT_FLOAT_EQ(grid->get_preferredWidth(), 300);
    EXPECT_FLOAT_EQ(Inset(Child(loaded, 2), 0), 200);
    EXPECT_FLOAT_EQ(Inset(Child(loaded, 2), 1), 0);
    grid->set_constraintCount(-4);
    EXPECT_EQ(grid->get_constraintCount(), 1);

    // Far more fixed rows than children, filling rows first: still one column.
    grid->set_constraintCount(5000);
    Layout(loaded);
    EXPECT_FLOAT_EQ(Inset(Child(loaded, 2), 0), 0);
    EXPECT_FLOAT_EQ(Inset(Child(loaded, 2), 1), 200);

    // A flexible grid whose cell width plus spacing is 0: every child in one row.
    GameObject* flat = Panel(100, 300);
    GridLayoutGroup* flatGrid = Grid(flat, 4);
    flatGrid->set_cellSize(Vector2{10, 50});
    flatGrid->set_spacing(Vector2{-10, 0});
    Layout(flat);
    EXPECT_FLOAT_EQ(flatGrid->get_preferredHeight(), 50);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(Inset(Child(flat, i), 0), 0) << i;
        EXPECT_FLOAT_EQ(Inset(Child(flat, i), 1), 0) << i;
    }
    // Columns first: one column of four, which is the height the grid then asks for.
    flatGrid->set_startAxis(GridAxis::Vertical);
    Layout(flat);
    EXPECT_FLOAT_EQ(flatGrid->get_preferredHeight(), 200);
    EXPECT_FLOAT_EQ(Inset(Child(flat, 3), 0), 0);
    EXPECT_FLOAT_EQ(Inset(Child(flat, 3), 1), 150);
}

TEST_F(LayoutTest, SettersMarkTheLayoutOnlyOnAChangeAndTheAspectFitterOnlyWhileActive)
{
    GameObject* row = Panel(200, 40);
    auto* group = Add<HorizontalLayoutGroup>(row);
    RectTransform* cell = Cell(row, 10, 20);
    auto* element = cell->GetComponent<LayoutElement>();
    auto* fitter = Add<ContentSizeFitter>(row);
    CanvasUpdateRegistry::GetInstance().PerformUpdate();
    ASSERT_EQ(LayoutQueueCount(), 0);

    group->set_spacing(0);
    group->set_childAlignment(0);
    group->set_padding(group->get_padding());
    element->set_minWidth(10);
    fitter->set_horizontalFit(SizeFit::None);
    EXPECT_EQ(LayoutQueueCount(), 0);
    group->set_spacing(3);
    EXPECT_EQ(LayoutQueueCount(), 1);
    CanvasUpdateRegistry::GetInstance().PerformUpdate();
    element->set_preferredWidth(30);
    EXPECT_EQ(LayoutQueueCount(), 1);
    CanvasUpdateRegistry::GetInstance().PerformUpdate();
    fitter->set_horizontalFit(SizeFit::Min);
    EXPECT_EQ(LayoutQueueCount(), 1);
    CanvasUpdateRegistry::GetInstance().PerformUpdate();
    EXPECT_FLOAT_EQ(Width(RectOf(row)), 10);

    GameObject* box = Panel(300, 40);
    auto* aspect = Add<AspectRatioFitter>(box);
    aspect->set_mode(AspectFit::WidthDrivesHeight);
    EXPECT_FLOAT_EQ(Height(RectOf(box)), 300);
    aspect->set_enabled(false);
    aspect->set_ratio(3);
    RectOf(box)->SetSizeWithCurrentAnchors(0, 600);
    EXPECT_FLOAT_EQ(Height(RectOf(box)), 300);
    aspect->set_enabled(true);
    EXPECT_FLOAT_EQ(Height(RectOf(box)), 200);
}

TEST_F(LayoutTest, APaddingSetToNoneFailsThatRootsPassOnlyAndIsLogged)
{
    GameObject* broken = Panel(100, 40);
    auto* group = Add<HorizontalLayoutGroup>(broken);
    Cell(broken, 10, 20);
    group->set_padding(nullptr);
    EXPECT_EQ(group->get_padding(), nullptr);
    GameObject* sound = Panel(100, 40);
    Add<HorizontalLayoutGroup>(sound)->set_expandChildWidth(false);
    RectTransform* cell = Cell(sound, 10, 20);
    CanvasUpdateRegistry::GetInstance().PerformUpdate();
    EXPECT_EQ(CountLogged("LayoutGroup padding"), 1);
    EXPECT_FLOAT_EQ(Width(cell), 20);
}
