// The layout rebuild: root search through active child drivers, one request per root, and the
// order of the four passes over test layout components.
#include "engine/ui/LayoutRebuildRequest.h"

#include "engine/core/Objects/RectTransform.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/ElementPool.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"

using namespace NuvraEngine;
using NuvraEngine::UI::CanvasUpdateRegistry;
using NuvraEngine::UI::LayoutRebuildRequest;

namespace
{
void RunFrame()
{
    CanvasUpdateRegistry::GetInstance().PerformUpdate();
}
} // namespace

TEST_F(UIScriptTest, ThreeMarkedNestedGroupsGiveOneRebuildHorizontalBeforeVertical)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* h = MakeElement("H", canvas, 0, 0, 200, 100);
    GameObject* v = MakeElement("V", h, 0, 0, 100, 100);
    GameObject* child = MakeElement("Child", v, 0, 0, 50, 50);
    Add<TestLayoutGroup>(h);
    Add<TestLayoutGroup>(v);
    Add<TestLayoutInput>(child);
    RunFrame();
    LayoutLog().clear();

    LayoutRebuildRequest::MarkForRebuild(RectOf(child));
    LayoutRebuildRequest::MarkForRebuild(RectOf(v));
    LayoutRebuildRequest::MarkForRebuild(RectOf(h));
    ASSERT_EQ(LayoutQueueCount(), 1);
    auto* request = dynamic_cast<LayoutRebuildRequest*>(CanvasUpdateRegistry::GetInstance().GetLayoutQueue().Get(0));
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->get_root(), RectOf(h));
    EXPECT_EQ(Utf8(request->ToString()).rfind("(Layout Rebuilder for) ", 0), 0u);

    RunFrame();
    EXPECT_EQ(LayoutQueueCount(), 0);
    const std::vector<std::string> expected = {
        "Child inputH", "V inputH", "H inputH", "H applyH", "V applyH",
        "Child inputV", "V inputV", "H inputV", "H applyV", "V applyV",
    };
    EXPECT_EQ(LayoutLog(), expected);
}

TEST_F(UIScriptTest, RectWithoutActiveGroupAboveIsItsOwnRootOnlyWithADriver)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* parent = MakeElement("Parent", canvas, 0, 0, 200, 100);
    GameObject* child = MakeElement("Child", parent, 0, 0, 50, 50);
    Add<TestLayoutInput>(child);
    RunFrame();

    // No group above and no driver of its own: nothing queued.
    LayoutRebuildRequest::MarkForRebuild(RectOf(child));
    EXPECT_EQ(LayoutQueueCount(), 0);
    // A disabled group above does not make the parent the root.
    TestLayoutGroup* group = Add<TestLayoutGroup>(parent);
    group->set_enabled(false);
    LayoutRebuildRequest::MarkForRebuild(RectOf(child));
    EXPECT_EQ(LayoutQueueCount(), 0);
    // A driver of its own: the rect is queued as its own root.
    Add<TestSelfFitter>(child);
    LayoutRebuildRequest::MarkForRebuild(RectOf(child));
    ASSERT_EQ(LayoutQueueCount(), 1);
    auto* request = dynamic_cast<LayoutRebuildRequest*>(CanvasUpdateRegistry::GetInstance().GetLayoutQueue().Get(0));
    EXPECT_EQ(request->get_root(), RectOf(child));
    RunFrame();
    // Missing rects do nothing.
    LayoutRebuildRequest::MarkForRebuild(nullptr);
    LayoutRebuildRequest::QueueRoot(nullptr);
    EXPECT_EQ(LayoutQueueCount(), 0);
}

TEST_F(UIScriptTest, SelfFitterAppliesBeforeTheGroupOnItsObject)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* box = MakeElement("Box", canvas, 0, 0, 200, 100);
    Add<TestLayoutGroup>(box);
    Add<TestSelfFitter>(box);
    RunFrame();
    LayoutLog().clear();
    LayoutRebuildRequest::RebuildNow(RectOf(box));
    const std::vector<std::string> expected = {"Box inputH", "Box fitH", "Box applyH",
                                               "Box inputV", "Box fitV", "Box applyV"};
    EXPECT_EQ(LayoutLog(), expected);
    EXPECT_EQ(LayoutQueueCount(), 0);
}

TEST_F(UIScriptTest, RootDestroyedWhileQueuedReturnsTheRequestToThePool)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* box = MakeElement("Box", canvas, 0, 0, 200, 100);
    Add<TestLayoutGroup>(box);
    RunFrame();
    // Requests taken from the pool and not yet given back.
    const int32_t before = LayoutRebuildRequest::pool().get_activeCount();
    LayoutRebuildRequest::MarkForRebuild(RectOf(box));
    ASSERT_EQ(LayoutQueueCount(), 1);
    Object::DestroyImmediate(box);
    LayoutLog().clear();
    RunFrame();
    EXPECT_TRUE(LayoutLog().empty());
    EXPECT_EQ(LayoutRebuildRequest::pool().get_activeCount(), before);
}

TEST_F(UIScriptTest, EngineReapplyOfDrivenPropertiesMarksTheRectsRoot)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* group = MakeElement("Group", canvas, 0, 0, 200, 100);
    GameObject* child = MakeElement("Child", group, 0, 0, 50, 50);
    Add<TestLayoutGroup>(group);
    RunFrame();
    LayoutRebuildRequest::MarkForRebuild(nullptr); // the class-wide handler is up
    // The engine asks the scripts to reapply the child's driven values.
    static_cast<::UI::RectTransform*>(RectOf(child)->GetCachedPtr())->SendReapplyDrivenProperties();
    ASSERT_EQ(LayoutQueueCount(), 1);
    auto* request = dynamic_cast<LayoutRebuildRequest*>(CanvasUpdateRegistry::GetInstance().GetLayoutQueue().Get(0));
    EXPECT_EQ(request->get_root(), RectOf(group));
    RunFrame();
}
