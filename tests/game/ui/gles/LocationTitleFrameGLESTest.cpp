// Window 61 on the window bench from its layout: on arrival it names the location on banner A,
// hidden through the hold and drawn in full once the name has faded in (1 s hold, 0.5 s fade-in);
// the widgets are the ones its prefab stores.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/UIMgr.h"
#include "game/features/story/views/LocationTitleWindow.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class LocationTitleFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    ~LocationTitleFrameGLESTest() override
    {
        DG::Tweening::DOTween::KillAll();
        LocationTitleWindow::SetSources(LocationTitleSources{});
        bench.reset();
        DestroyUI(LocationTitleWindow::kWindowId);
    }
};
} // namespace

TEST_F(LocationTitleFrameGLESTest, TheLocationsNameFadesInAfterTheHold)
{
    RegisterLocationTitleWindowClasses();
    LayoutField name{"nameA", LayoutWidget::Text, "NameA", NuvraEngine::Vector2{0.0f, 160.0f},
                     NuvraEngine::Vector2{600.0f, 70.0f}};
    name.fontSize = 44;
    ASSERT_NO_FATAL_FAILURE(StartWith(WindowLayout{
        "UI061LocationTitle",
        Runtime::ClassOf<LocationTitleWindow>(),
        {LayoutField{"bannerA", LayoutWidget::Node, "BannerA", NuvraEngine::Vector2{0.0f, 160.0f},
                     NuvraEngine::Vector2{640.0f, 90.0f}},
         name}}));
    LocationTitleSources sources;
    sources.locationName = [] { return System::String::NewUtf8("Old Harbour"); };
    LocationTitleWindow::SetSources(sources);
    DG::Tweening::DOTween::KillAll();
    ASSERT_TRUE(bench->Open(LocationTitleWindow::kWindowId));
    LocationTitleWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(LocationTitleWindow::kWindowId, window));
    ASSERT_NE(window->nameA, nullptr) << "the prefab keeps the window's widgets";
    EXPECT_EQ(System::String::ToUtf8(window->nameA->get_text()), "Old Harbour");

    DG::Tweening::DOTween::ManualUpdate(0.5f);
    ASSERT_TRUE(bench->Draw());
    EXPECT_LT(bench->TextPixelsIn("NameA"), 12) << "still hidden in the hold";
    // The opening frames have run the sequence a little already: it is full by 1.5 s.
    float at = 0.5f;
    while (at < 1.5f && window->nameA->get_color().a < window->shownAlpha - 0.001f)
    {
        DG::Tweening::DOTween::ManualUpdate(0.02f);
        at += 0.02f;
    }
    EXPECT_GT(at, 1.3f) << "not before the hold and the fade-in";
    EXPECT_NEAR(window->nameA->get_color().a, window->shownAlpha, 0.001f) << "at " << at;
    ASSERT_TRUE(bench->Draw());
    EXPECT_TRUE(bench->ExpectTextIn("NameA")) << bench->TextPixelsIn("NameA");
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
}
