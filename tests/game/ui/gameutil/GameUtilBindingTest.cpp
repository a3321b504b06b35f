/*
 * Checks which listeners a button's click event holds after handlers are bound to it. The static
 * handlers append labels to one global log, MakeAction wraps them as delegates, and invoking the
 * event shows who is attached and with what argument. The log outlives each phase, so it is
 * cleared before the next one.
 */
#include "engine/ui/Button.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NuvraEngine::Events::EngineAction;
using NuvraEngine::Events::EngineAction1;
using NuvraEngine::UI::Button;

namespace
{
std::vector<std::string> g_Clicks;

void ClickedPlain() { g_Clicks.push_back("plain"); }
void ClickedOther() { g_Clicks.push_back("other"); }
void ClickedInt(int32_t value) { g_Clicks.push_back("int " + std::to_string(value)); }

// The handler is a template argument, and the null target goes with a free function, which has no
// object to be called on. The downcast holds because the delegate is created with Action's own
// class.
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
    GameUtil::BindClick(button, MakeAction<EngineAction, &ClickedOther>());
    // This displaces the listener bound just above, so "other" never reaches the log. 70000 needs
    // more than 16 bits, so a narrowed argument would show.
    GameUtil::BindClickInt(button, MakeAction<EngineAction1<int32_t>, &ClickedInt>(), 70000);
    button->get_onClick()->Invoke();
    button->get_onClick()->Invoke();
    EXPECT_EQ(g_Clicks, (std::vector<std::string>{"int 70000", "int 70000"}));

    g_Clicks.clear();
    Button* other = Runtime::New<Button>();
    GameUtil::BindClickInt(other, MakeAction<EngineAction1<int32_t>, &ClickedInt>(), -7);
    other->get_onClick()->Invoke();
    EXPECT_EQ(g_Clicks, std::vector<std::string>{"int -7"});
}
