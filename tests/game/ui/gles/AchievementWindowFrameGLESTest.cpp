// Window 36 on the window bench from its layout, shown in achievement mode ([0]): its title
// (text 20513) and the count of reached achievements (none) drawn in the shipped font inside their
// labels, the widgets being the ones its prefab stores; written as "window-036.png".
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/UIMgr.h"
#include "game/features/achievements/AchievementPanel.h"
#include "game/features/achievements/Window36.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
class AchievementWindowFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    ~AchievementWindowFrameGLESTest() override
    {
        bench.reset();
        DestroyUI(Window36::kWindowId);
    }

    static LayoutField Label(const char* field, const char* child, float y, ColorRGBA32 colour)
    {
        LayoutField row{field, LayoutWidget::Text, child, NuvraEngine::Vector2{0.0f, y}, NuvraEngine::Vector2{480.0f, 56.0f}};
        row.fontSize = 34;
        row.colour = colour;
        return row;
    }
};
} // namespace

TEST_F(AchievementWindowFrameGLESTest, TheAchievementModeShowsItsTitleAndTheReachedCount)
{
    RegisterWindow36Classes();
    InstallAchievementPanel();
    ASSERT_NO_FATAL_FAILURE(StartWith(
        WindowLayout{"UI036Achievement",
                     Runtime::ClassOf<Window36>(),
                     {Label("titleText", "Title", 240.0f, ColorRGBA32(255, 220, 90, 255)),
                      LayoutField{"firstPage", LayoutWidget::Node, "FirstPage", NuvraEngine::Vector2{0.0f, -40.0f},
                                  NuvraEngine::Vector2{900.0f, 480.0f}},
                      Label("countText", "Count", 150.0f, ColorRGBA32(255, 255, 255, 255))}},
        {{Window36::kAchievementTitleText, u"Achievements"}}));
    ASSERT_TRUE(bench->Open(Window36::kWindowId, {0}));
    Window36* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(Window36::kWindowId, window));
    ASSERT_NE(window->titleText, nullptr) << "the prefab keeps the window's widgets";
    EXPECT_EQ(System::String::ToUtf8(window->titleText->get_text()), "Achievements");
    EXPECT_EQ(System::String::ToUtf8(window->countText->get_text()), "0");
    bench->Frames(2);
    ASSERT_TRUE(bench->Draw());
    for (const char* label : {"Title", "Count"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    std::string error;
    const std::string png = (std::filesystem::current_path() / "window-036.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
}
