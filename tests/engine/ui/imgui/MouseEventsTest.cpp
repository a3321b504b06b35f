// Script mouse messages: the player loop's step runs SendMouseEvents.DoSendMouseEvents while the
// world plays, which hit-tests the pointer through every camera (the 3D slot over a stand-in
// physics world, the GUI layer's slot over a GUI texture) and sends the press, click, release,
// drag, enter, over and exit messages in their order; a frame in which the GUI used the mouse
// hits nothing.
#include "engine/core/Interfaces/IRaycast.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/PlayerLoopServices.h"
#include "engine/gfx/ScreenManager.h"
#include "engine/gfx/textures/ScreenSize.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/events/SendMouseEvents.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/graphics/GUIElement.h"
#include "engine/scripting/api/graphics/GUILayer.h"
#include "engine/scripting/bindings/ScriptHostServices.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "engine/ui/imgui/GUIElement.h"
#include "engine/ui/imgui/GUILayerBindings.h"
#include "engine/ui/imgui/GUITexture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <string>
#include <vector>

namespace
{
// Logs every mouse message it receives as "<object> <message>".
class MouseLogger : public NuvraEngine::MonoBehaviour
{
public:
    template <int N>
    void Receive()
    {
        static constexpr const char* kNames[] = {"OnMouseDown", "OnMouseUpAsButton", "OnMouseUp", "OnMouseDrag",
                                                 "OnMouseOver", "OnMouseExit",       "OnMouseEnter"};
        ApiCallLog().push_back(Utf8(Runtime::Ref<NuvraEngine::GameObject>(get_gameObject())->get_name()) + " " +
                               kNames[N]);
    }
    static void RegisterClass(Runtime::ClassBuilder<MouseLogger>& builder)
    {
        builder.Method<&MouseLogger::Receive<0>>("OnMouseDown");
        builder.Method<&MouseLogger::Receive<1>>("OnMouseUpAsButton");
        builder.Method<&MouseLogger::Receive<2>>("OnMouseUp");
        builder.Method<&MouseLogger::Receive<3>>("OnMouseDrag");
        builder.Method<&MouseLogger::Receive<4>>("OnMouseOver");
        builder.Method<&MouseLogger::Receive<5>>("OnMouseExit");
        builder.Method<&MouseLogger::Receive<6>>("OnMouseEnter");
    }
};

// The 3D world: every ray hits `s_Target` while it is set.
class PointerWorld final : public IRaycast
{
public:
    static inline Nuvra::GameObject* s_Target = nullptr;
    static inline int32_t s_LastMask = 0;

    bool Raycast(const ::Ray&, int32_t layerMask, int, RaycastHit& hit, float maxDistance) override
    {
        s_LastMask = layerMask;
        hit.distance = maxDistance;
        return s_Target != nullptr;
    }
    void RaycastAll(const ::Ray&, int32_t, int, std::vector<RaycastHit>&, float) override {}
    int BatchIntersect(const std::vector<BatchSegment>&, BatchHit*, int32_t, bool, int) override { return 0; }
    Nuvra::GameObject* GetHitGameObject(const RaycastHit&) override { return s_Target; }
};

NuvraEngine::GameObject* NoHit2D(NuvraEngine::Camera*, NuvraEngine::Ray*, float, int32_t)
{
    return nullptr;
}


bool ScreenOf200By100(int& width, int& height)
{
    width = 200;
    height = 100;
    return true;
}

// The same screen for the GUI elements' rectangles.
class PointerScreen : public ScreenManager
{
public:
    int GetWidth() const override { return 200; }
    int GetHeight() const override { return 100; }
};

void PointerAt(float& x, float& y)
{
    x = 50.0f;
    y = 40.0f;
}

class MouseEventsTest : public ApiTest
{
protected:
    MouseEventsTest() : m_Input(kMemBaseObject, kCreateObjectDefault)
    {
        static const bool s_Registered = [] {
            Runtime::RegisterClass<MouseLogger, NuvraEngine::MonoBehaviour>(
                Runtime::MetadataRegistry::CreateImage("ApiTests.dll"), "Tests", "MouseLogger");
            // The camera's calls the canvas module registers; no 2D world in this host.
            RegisterCanvasInternalCalls();
            RegisterGUILayerInternalCalls();
            RegisterInternalCall("NuvraEngine.Camera::INTERNAL_CALL_RaycastTry2D", reinterpret_cast<const void*>(&NoHit2D));
            InstallScriptingLayer();
            return true;
        }();
        (void)s_Registered;
        m_Input.Reset();
        SetManagerInContext(ManagerContext::kInputManager, &m_Input);
        Scripting::Bindings::ScriptHostServices host;
        host.mousePosition = &PointerAt;
        Scripting::Bindings::SetScriptHostServices(&host);
        SetScreenSizeSource(&ScreenOf200By100);
        SetScreenManager(&m_Screen);
        SetIRaycast(&m_World);
        PointerWorld::s_Target = nullptr;
        // A frame over nothing with the button up empties what an earlier case left.
        MouseFrame();
        ApiCallLog().clear();
    }
    ~MouseEventsTest() override
    {
        PointerWorld::s_Target = nullptr;
        SetIRaycast(nullptr);
        SetScreenManager(nullptr);
        SetScreenSizeSource(nullptr);
        Scripting::Bindings::SetScriptHostServices(nullptr);
        SetManagerInContext(ManagerContext::kInputManager, nullptr);
    }

    // One frame of the player loop's mouse step, then the input frame's end.
    std::vector<std::string> MouseFrame()
    {
        ApiCallLog().clear();
        const PlayerLoopServices& services = GetPlayerLoopServices();
        EXPECT_NE(services.sendMouseEvents, nullptr);
        if (services.sendMouseEvents != nullptr)
            services.sendMouseEvents();
        m_Input.EndFrame();
        return ApiCallLog();
    }
    void Point(NuvraEngine::GameObject* target)
    {
        PointerWorld::s_Target =
            target == nullptr ? nullptr : static_cast<Nuvra::GameObject*>(static_cast<Nuvra::Object*>(target->GetCachedPtr()));
    }
    void Button(bool down) { m_Input.SetKeyState(Nuvra::InputManager::kFirstMouseButtonKey, down); }

    Nuvra::InputManager m_Input;
    PointerWorld m_World;
    PointerScreen m_Screen;
};
} // namespace

TEST_F(MouseEventsTest, PressDragAndReleaseSendTheirMessagesInOrder)
{
    NuvraEngine::GameObject* eye = NewObject("Eye");
    Add<NuvraEngine::Camera>(eye)->set_cullingMask(0x7);
    NuvraEngine::GameObject* button = NewObject("Button");
    Add<MouseLogger>(button);

    using Log = std::vector<std::string>;
    Point(button);
    EXPECT_EQ(MouseFrame(), (Log{"Button OnMouseEnter", "Button OnMouseOver"}));
    EXPECT_EQ(PointerWorld::s_LastMask, 0x3) << "the culling mask and the event mask, never layer 2";
    Button(true);
    EXPECT_EQ(MouseFrame(), (Log{"Button OnMouseDown", "Button OnMouseOver"}));
    EXPECT_EQ(MouseFrame(), (Log{"Button OnMouseDrag", "Button OnMouseOver"}));
    Button(false);
    EXPECT_EQ(MouseFrame(), (Log{"Button OnMouseUpAsButton", "Button OnMouseUp", "Button OnMouseOver"}));
    Point(nullptr);
    EXPECT_EQ(MouseFrame(), (Log{"Button OnMouseExit"}));
    EXPECT_EQ(MouseFrame(), Log{});

    // Pressed on the object, dragged off and released elsewhere: no click.
    Point(button);
    Button(true);
    EXPECT_EQ(MouseFrame(), (Log{"Button OnMouseDown", "Button OnMouseEnter", "Button OnMouseOver"}));
    Point(nullptr);
    EXPECT_EQ(MouseFrame(), (Log{"Button OnMouseDrag", "Button OnMouseExit"}));
    Button(false);
    EXPECT_EQ(MouseFrame(), (Log{"Button OnMouseUp"}));
}

TEST_F(MouseEventsTest, AFrameInWhichTheGUIUsedTheMouseHitsNothing)
{
    NuvraEngine::GameObject* eye = NewObject("Eye");
    Add<NuvraEngine::Camera>(eye);
    NuvraEngine::GameObject* button = NewObject("Button");
    Add<MouseLogger>(button);

    using Log = std::vector<std::string>;
    Point(button);
    EXPECT_EQ(MouseFrame(), (Log{"Button OnMouseEnter", "Button OnMouseOver"}));
    NuvraEngine::SendMouseEvents::SetMouseMoved();
    Button(true);
    EXPECT_EQ(MouseFrame(), (Log{"Button OnMouseExit"})) << "no press on a hit the GUI took";
    EXPECT_FALSE(NuvraEngine::SendMouseEvents::GetMouseUsed()) << "the pass clears the flag";
    EXPECT_EQ(MouseFrame(), (Log{"Button OnMouseEnter", "Button OnMouseOver"}));
    Button(false);
    EXPECT_EQ(MouseFrame(), (Log{"Button OnMouseOver"})) << "no release without a press";
    // While the world does not play, the player loop's step sends nothing.
    SetIsWorldPlaying(false);
    EXPECT_EQ(MouseFrame(), Log{});
    SetIsWorldPlaying(true);
}

// Slot 0: a camera's GUI layer answers the element under the pointer; the element's game object
// gets the messages, and leaves the slot when it no longer holds the pointer.
TEST_F(MouseEventsTest, TheGUIElementUnderThePointerGetsTheMessagesOfTheFirstSlot)
{
    NuvraEngine::GameObject* eye = NewObject("Eye");
    NuvraEngine::Camera* camera = Add<NuvraEngine::Camera>(eye);
    ASSERT_NE(Add<NuvraEngine::GUILayer>(eye), nullptr);
    NuvraEngine::GameObject* badge = NewObject("Badge");
    Add<MouseLogger>(badge);
    auto& holder = *static_cast<Nuvra::GameObject*>(static_cast<Nuvra::Object*>(badge->GetCachedPtr()));
    auto* element = static_cast<GUITexture*>(AddComponent(holder, GUITexture::kClassID));
    ASSERT_NE(element, nullptr);
    // 20 by 10 pixels round the pointer at (50, 40) of the 200 by 100 screen.
    holder.GetTransform().SetLocalPosition(Vector3f(0.25f, 0.4f, 0.0f));
    holder.GetTransform().SetLocalScale(Vector3f(0.1f, 0.1f, 1.0f));
    ApplyPendingGUIElementChanges();
    EXPECT_EQ(camera->GetComponent<NuvraEngine::GUILayer>()->HitTest(NuvraEngine::Vector3{50, 40, 0}),
              static_cast<System::Object*>(Scripting::WrapperForObject(element)));

    using Log = std::vector<std::string>;
    EXPECT_EQ(MouseFrame(), (Log{"Badge OnMouseEnter", "Badge OnMouseOver"}));
    holder.GetTransform().SetLocalPosition(Vector3f(0.75f, 0.4f, 0.0f));
    EXPECT_EQ(MouseFrame(), (Log{"Badge OnMouseExit"}));
    element->SetEnabled(false);
    ApplyPendingGUIElementChanges();
}
