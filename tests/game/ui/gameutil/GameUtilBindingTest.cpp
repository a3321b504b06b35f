#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/game/framework/FrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NuvraEngine::Events::EngineAction;
using NuvraEngine::Events::EngineAction1;
using NuvraEngine::UI::Button;
using NuvraEngine::UI::Text;

namespace
{
std::vector<std::string> g_Clicks;

void ClickedPlain() { g_Clicks.push_back("plain"); }
void ClickedOther() { g_Clicks.push_back("other"); }
void ClickedShort(int16_t value) { g_Clicks.push_back("short " + std::to_string(value)); }
void ClickedInt(int32_t value) { g_Clicks.push_back("int " + std::to_string(value)); }

template <class Action, auto F>
Action* MakeAction()
{
    return static_cast<Action*>(System::Delegate::Of<F>(Runtime::ClassOf<Action>(), nullptr));
}
} // namespace

TEST(GameUtilBindingTest, ABindingReplacesTheRuntimeListenersOfTheClick)
{
    g_Clicks.clear();
    Button* button = Runtime::New<Button>();
    button->get_onClick()->AddListener(MakeAction<EngineAction, &ClickedOther>());
    GameUtil::BindClick(button, MakeAction<EngineAction, &ClickedPlain>());
    button->get_onClick()->Invoke();
    EXPECT_EQ(g_Clicks, std::vector<std::string>{"plain"});

    // Binding the same button again leaves one listener, the second one.
    g_Clicks.clear();
    GameUtil::BindClickShort(button, MakeAction<EngineAction1<int16_t>, &ClickedShort>(), -7);
    GameUtil::BindClickInt(button, MakeAction<EngineAction1<int32_t>, &ClickedInt>(), 70000);
    button->get_onClick()->Invoke();
    button->get_onClick()->Invoke();
    EXPECT_EQ(g_Clicks, (std::vector<std::string>{"int 70000", "int 70000"}));

    g_Clicks.clear();
    Button* other = Runtime::New<Button>();
    GameUtil::BindClickShort(other, MakeAction<EngineAction1<int16_t>, &ClickedShort>(), -7);
    other->get_onClick()->Invoke();
    EXPECT_EQ(g_Clicks, std::vector<std::string>{"short -7"});
}

TEST(GameUtilBindingTest, TextsAreLocalizedInPlace)
{
    InstalledTexts installed;
    installed.source.texts = {{20040, u"might"}};
    auto* texts = System::ArrayOf<Text*>::New(3);
    const std::u16string before[3] = {u"@20040@", u"plain", u"@12a@"};
    for (int32_t i = 0; i < 3; ++i)
    {
        texts->At(i) = Runtime::New<Text>();
        texts->At(i)->set_text(Text16(before[i]));
    }
    GameUtil::LocalizeTexts(texts);
    EXPECT_EQ(Units(texts->At(0)->get_text()), u"might");
    EXPECT_EQ(Units(texts->At(1)->get_text()), u"plain");
    EXPECT_EQ(Units(texts->At(2)->get_text()), u"@12a@");
    GameUtil::LocalizeTexts(nullptr);
}
