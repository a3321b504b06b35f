// Window 139: the icon starts at the request's point with the effect under it, shakes, pauses and
// flies by the offset to its target (the default one, or the previous flight's with keepTarget);
// a second show starts a second flight, and every flight's end stops the effect, calls the
// request's callback once and hides the window.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Image.h"
#include "game/features/overlay/views/ActorBarSpawner.h"
#include "game/features/overlay/FlyIconRequest.h"
#include "game/features/overlay/views/FlyIconWindow.h"
#include "game/ui/UIMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using NuvraEngine::Vector2;
using NuvraEngine::Vector3;

// "play <id> <loop> <parent>" and "stop <n>" of every effect call, n the effect's play order.
std::vector<std::string>& EffectLog()
{
    static std::vector<std::string> log;
    return log;
}
std::vector<System::Object*>& Effects()
{
    static std::vector<System::Object*> effects;
    return effects;
}
int s_Finished = 0;
void CountFinished()
{
    ++s_Finished;
}

class FlyIconWindowTest : public ApiTest
{
protected:
    FlyIconWindowTest()
    {
        RegisterOverlayClasses();
        EffectLog().clear();
        Effects().clear();
        s_Finished = 0;
        FlyIconRequest::DestroyInstance();
        DG::Tweening::DOTween::KillAll();
        FlyIconWindow::EffectHooks hooks;
        hooks.play = [](int32_t kind, uint16_t id, bool loop, NuvraEngine::Transform* parent) -> System::Object* {
            EffectLog().push_back("play " + std::to_string(kind) + "/" + std::to_string(id) + (loop ? " loop " : " once ") +
                                  Utf8(parent->get_gameObject()->get_name()));
            Effects().push_back(System::String::NewUtf8(std::to_string(Effects().size()).c_str()));
            return Effects().back();
        };
        hooks.stop = [](System::Object* effect) {
            EffectLog().push_back("stop " + Utf8(static_cast<System::String*>(effect)));
        };
        FlyIconWindow::SetEffectHooks(hooks);

        ui = UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* holder = NewObject("UI139FlyIcon");
        holder->SetActive(false);
        window = holder->AddComponent<FlyIconWindow>();
        NuvraEngine::GameObject* iconObject = NewObject("Icon", holder);
        iconObject->AddComponent<NuvraEngine::RectTransform>();
        window->icon = iconObject->AddComponent<NuvraEngine::UI::Image>();
        window->defaultTarget = Vector2{300.0f, 200.0f};
        EXPECT_TRUE(ui->RegisterWindow(FlyIconWindow::kWindowId, window));
    }
    ~FlyIconWindowTest() override
    {
        DG::Tweening::DOTween::KillAll();
        FlyIconWindow::SetEffectHooks({});
        FlyIconRequest::DestroyInstance();
        UIMgr::ResetStatics();
    }

    static void Request(float x, float y, int32_t keepTarget, bool withCallback)
    {
        FlyIconRequest* request = FlyIconRequest::get_Instance();
        request->startX = x;
        request->startY = y;
        request->duration = 0.5f;
        request->keepTarget = keepTarget;
        request->onFinished = withCallback ? static_cast<NuvraEngine::Events::EngineAction*>(System::Delegate::Of<&CountFinished>(
                                                 Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), nullptr))
                                           : nullptr;
    }
    void Show() { ui->ShowWindow(FlyIconWindow::kWindowId, nullptr); }
    static void Advance(float seconds, int steps)
    {
        for (int i = 0; i < steps; ++i)
            DG::Tweening::DOTween::ManualUpdate(seconds / static_cast<float>(steps));
    }
    NuvraEngine::RectTransform* IconRect() const
    {
        return static_cast<NuvraEngine::RectTransform*>(window->icon->get_rectTransform());
    }
    bool WindowShown() const { return window->get_gameObject()->get_activeSelf(); }

    UIMgr* ui = nullptr;
    FlyIconWindow* window = nullptr;
};

TEST_F(FlyIconWindowTest, TheIconShakesPausesAndFliesByTheOffsetThenTheWindowCloses)
{
    Request(10.0f, 20.0f, 0, true);
    Show();
    ASSERT_TRUE(WindowShown());
    EXPECT_EQ(EffectLog(), (std::vector<std::string>{"play 0/34 loop Icon"}));
    const Vector2 start = IconRect()->get_anchoredPosition();
    EXPECT_FLOAT_EQ(start.x, 10.0f);
    EXPECT_FLOAT_EQ(start.y, 20.0f);
    EXPECT_FLOAT_EQ(window->GetTarget().x, 300.0f);
    ASSERT_NE(window->GetFlight(), nullptr);

    // Shaking about z for a second, then resting 0.3 s: the icon has not moved yet.
    Advance(1.2f, 12);
    const Vector3 resting = IconRect()->get_localPosition();
    EXPECT_FLOAT_EQ(resting.x, 10.0f);
    EXPECT_NE(window->GetFlight(), nullptr);
    EXPECT_EQ(s_Finished, 0);
    // The move takes the icon's local position to the offset (290, 180) in the request's 0.5 s.
    Advance(0.7f, 14);
    const Vector3 end = IconRect()->get_localPosition();
    EXPECT_NEAR(end.x, 290.0f, 0.01f);
    EXPECT_NEAR(end.y, 180.0f, 0.01f);
    EXPECT_NEAR(IconRect()->get_localEulerAngles().z, 0.0f, 0.01f);
    EXPECT_EQ(window->GetFlight(), nullptr);
    EXPECT_EQ(EffectLog().back(), "stop 0");
    EXPECT_EQ(s_Finished, 1);
    EXPECT_EQ(FlyIconRequest::get_Instance()->onFinished, nullptr);
    EXPECT_FALSE(WindowShown());
}

TEST_F(FlyIconWindowTest, KeepTargetFliesToThePreviousFlightsTargetAndZeroOnANewWindow)
{
    // A new window keeps the point (0, 0).
    Request(40.0f, 50.0f, 1, false);
    Show();
    EXPECT_FLOAT_EQ(window->GetTarget().x, 0.0f);
    EXPECT_FLOAT_EQ(window->GetTarget().y, 0.0f);
    Advance(2.0f, 20);
    EXPECT_NEAR(IconRect()->get_localPosition().x, -40.0f, 0.01f);
    EXPECT_FALSE(WindowShown());
    // A flight to the default target, then one that keeps it.
    Request(0.0f, 0.0f, 0, false);
    Show();
    Advance(2.0f, 20);
    Request(100.0f, 100.0f, 1, false);
    Show();
    EXPECT_FLOAT_EQ(window->GetTarget().x, 300.0f);
    EXPECT_FLOAT_EQ(window->GetTarget().y, 200.0f);
    // The second boolean hook with false goes back to the default; with true it keeps.
    window->ResetTarget(true);
    EXPECT_FLOAT_EQ(window->GetTarget().x, 300.0f);
    Advance(2.0f, 20);
    // A request without a callback ends with the effect stopped and the window hidden.
    EXPECT_EQ(s_Finished, 0);
    EXPECT_EQ(EffectLog().back(), "stop 2");
    EXPECT_FALSE(WindowShown());
}

TEST_F(FlyIconWindowTest, ASecondShowStartsASecondFlightAndBothEndByHidingTheWindow)
{
    Request(10.0f, 10.0f, 0, true);
    Show();
    DG::Tweening::Sequence* first = window->GetFlight();
    Advance(0.5f, 5);
    Request(20.0f, 20.0f, 0, true);
    Show();
    DG::Tweening::Sequence* second = window->GetFlight();
    EXPECT_NE(second, first);
    EXPECT_TRUE(first->IsActive());
    EXPECT_EQ(EffectLog(), (std::vector<std::string>{"play 0/34 loop Icon", "play 0/34 loop Icon"}));

    // The first flight ends first: its own effect stopped, its request's callback called, the
    // window hidden while the second flight still runs.
    Advance(1.4f, 14);
    EXPECT_FALSE(first->IsActive());
    EXPECT_TRUE(second->IsActive());
    EXPECT_EQ(EffectLog().back(), "stop 0");
    EXPECT_EQ(s_Finished, 1);
    EXPECT_FALSE(WindowShown());
    // The second's end stops the second effect, calls the second callback and hides again.
    Advance(1.0f, 10);
    EXPECT_FALSE(second->IsActive());
    EXPECT_EQ(EffectLog(), (std::vector<std::string>{"play 0/34 loop Icon", "play 0/34 loop Icon", "stop 0", "stop 1"}));
    EXPECT_EQ(s_Finished, 2);
    EXPECT_EQ(FlyIconRequest::get_Instance()->onFinished, nullptr);
    EXPECT_EQ(window->GetEffect(), nullptr);
    EXPECT_FALSE(WindowShown());
}
} // namespace
