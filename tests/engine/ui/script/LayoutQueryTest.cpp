// Layout property merging over the inputs of one object: priorities, unset values, defaults.
#include "engine/ui/LayoutQuery.h"

#include "tests/engine/ui/script/UIScriptTestSupport.h"

using namespace NuvraEngine;
using NuvraEngine::UI::LayoutQuery;

TEST_F(UIScriptTest, PreferredWidthMergesByPriorityAndNeverBelowMin)
{
    struct Case
    {
        const char* name;
        float groupMin, groupPreferred;       // priority 0
        float elementMin, elementPreferred;   // priority 1; -1 = no element
        bool withElement;
        float expected;
    };
    const Case cases[] = {
        {"min 50 over preferred 30", 50, 30, -1, -1, false, 50},
        {"unset element falls through to the group", 30, 120, -1, -1, true, 120},
        {"element preferred overrides a larger group value", 30, 120, -1, 40, true, 40},
        {"element preferred below the merged min", 30, 120, -1, 20, true, 30},
        {"element min overrides the group min", 30, 120, 10, 20, true, 20},
    };
    GameObject* canvas = MakeCanvas("Canvas");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject* box = MakeElement(c.name, canvas, 0, 0, 100, 100);
        auto* group = Add<TestLayoutInput>(box);
        group->minWidth = c.groupMin;
        group->preferredWidth = c.groupPreferred;
        if (c.withElement)
        {
            auto* element = Add<TestLayoutInput>(box);
            element->priority = 1;
            element->minWidth = c.elementMin;
            element->preferredWidth = c.elementPreferred;
        }
        EXPECT_FLOAT_EQ(LayoutQuery::GetPreferredWidth(RectOf(box)), c.expected);
    }
}

TEST_F(UIScriptTest, EqualPrioritiesTakeTheLargestAndUnsetGivesTheDefault)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* box = MakeElement("Box", canvas, 0, 0, 100, 100);
    auto* first = Add<TestLayoutInput>(box);
    auto* second = Add<TestLayoutInput>(box);
    first->preferredWidth = 100;
    second->preferredWidth = 80;
    EXPECT_FLOAT_EQ(LayoutQuery::GetPreferredSize(RectOf(box), 0), 100);
    first->preferredWidth = 80;
    second->preferredWidth = 100;
    Component* source = nullptr;
    EXPECT_FLOAT_EQ(LayoutQuery::GetProperty(RectOf(box), &LayoutQuery::PreferredWidth, 0, source), 100);
    EXPECT_EQ(source, second);
    // A disabled input takes no part.
    second->set_enabled(false);
    EXPECT_FLOAT_EQ(LayoutQuery::GetPreferredWidth(RectOf(box)), 80);
    // Only unset values: the default, no source.
    EXPECT_FLOAT_EQ(LayoutQuery::GetProperty(RectOf(box), &LayoutQuery::FlexibleHeight, 7, source), 7);
    EXPECT_EQ(source, nullptr);
    // Any axis but 0 is vertical.
    first->minHeight = 12;
    EXPECT_FLOAT_EQ(LayoutQuery::GetMinSize(RectOf(box), 5), 12);

    GameObject* bare = MakeElement("Bare", canvas, 0, 0, 100, 100);
    EXPECT_FLOAT_EQ(LayoutQuery::GetFlexibleWidth(RectOf(bare)), 0);
    EXPECT_FLOAT_EQ(LayoutQuery::GetProperty(nullptr, &LayoutQuery::MinWidth, 5), 0);
}
