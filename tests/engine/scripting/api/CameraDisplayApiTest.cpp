// The camera and display script classes: the camera list and its too-small array, the render
// callbacks the engine raises by name (subscribers in order, each given the camera), the display
// list from its placeholder through `RecreateDisplayList`, and the display queries' arguments.
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/graphics/Display.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/InvalidCastException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::Camera;
using NuvraEngine::Display;

// Subscribers and host fakes write to the same log, so it also shows their order relative to each
// other. The fixture's constructor empties it before each test.
std::vector<std::string>& CallLog()
{
    static std::vector<std::string> log;
    return log;
}

// A callback raised without a camera shows up as "null" in the log instead of crashing the test.
std::string NameOf(Camera* camera)
{
    return camera == nullptr ? "null" : Utf8(camera->get_name());
}

// Each N is a separate function, so the log tells subscribers apart: N of 2 on the object "Eye"
// logs "subscriber 2 Eye".
template <int N>
void OnCameraEvent(Camera* camera)
{
    CallLog().push_back("subscriber " + std::to_string(N) + " " + NameOf(camera));
}

// Wraps a function in a delegate whose run-time class is CameraCallback; the refusal test for the
// display callback depends on that class.
template <auto F>
Camera::CameraCallback* CameraHandler()
{
    return static_cast<Camera::CameraCallback*>(
        System::Delegate::Of<F>(Runtime::ClassOf<Camera::CameraCallback>(), nullptr));
}

template <int N>
void OnDisplaysUpdated()
{
    CallLog().push_back("updated " + std::to_string(N));
}

// The same wrapping for the display callback, which takes no arguments.
template <auto F>
Display::DisplaysUpdatedDelegate* DisplaysHandler()
{
    return static_cast<Display::DisplaysUpdatedDelegate*>(
        System::Delegate::Of<F>(Runtime::ClassOf<Display::DisplaysUpdatedDelegate>(), nullptr));
}

// The host's display calls, recording what they were asked; every extent is 320 x 480 times the
// handle, the buffers the handle plus 1 and plus 2.
void FakeActivate(void* display, int32_t width, int32_t height, int32_t rate)
{
    // Handles in these tests are small integers stored in pointers, so they are turned back into
    // numbers and must not be dereferenced.
    CallLog().push_back("activate " + std::to_string(reinterpret_cast<intptr_t>(display)) + " " +
                        std::to_string(width) + " " + std::to_string(height) + " " + std::to_string(rate));
}
// Serves both the system size and the rendering size, so handle 2 answers 640 x 960 to either, and
// a null handle 0 x 0.
void FakeExtent(void* display, int32_t* width, int32_t* height)
{
    *width = int32_t(320 * reinterpret_cast<intptr_t>(display));
    *height = int32_t(480 * reinterpret_cast<intptr_t>(display));
}
// The offsets keep the two buffers apart and make even a null handle give non-null pointers, 1 and
// 2.
void FakeBuffers(void* display, NuvraEngine::RenderBuffer* color, NuvraEngine::RenderBuffer* depth)
{
    color->m_BufferPtr = reinterpret_cast<void*>(reinterpret_cast<intptr_t>(display) + 1);
    depth->m_BufferPtr = reinterpret_cast<void*>(reinterpret_cast<intptr_t>(display) + 2);
}
// Logs the integers it receives, which shows how the script side converted the floating-point
// position.
int32_t FakeRelativeMouseAt(int32_t x, int32_t y, int32_t* relativeX, int32_t* relativeY)
{
    CallLog().push_back("mouse " + std::to_string(x) + " " + std::to_string(y));
    *relativeX = 0;
    *relativeY = 0;
    return 0;
}

// Puts the fakes in place of the host's display calls and returns the static script state to a
// known start, since static fields would otherwise carry over from one test to the next.
class CameraDisplayApiTest : public ApiTest
{
protected:
    CameraDisplayApiTest()
    {
        // The calls are bound by name and passed as untyped pointers, so the compiler checks
        // neither: the text and each fake's parameter list must agree with what Display calls.
        RegisterInternalCall("NuvraEngine.Display::ActivateDisplayImpl", reinterpret_cast<const void*>(&FakeActivate));
        RegisterInternalCall("NuvraEngine.Display::GetSystemExtImpl", reinterpret_cast<const void*>(&FakeExtent));
        RegisterInternalCall("NuvraEngine.Display::GetRenderingExtImpl", reinterpret_cast<const void*>(&FakeExtent));
        RegisterInternalCall("NuvraEngine.Display::GetRenderingBuffersImpl",
                             reinterpret_cast<const void*>(&FakeBuffers));
        RegisterInternalCall("NuvraEngine.Display::RelativeMouseAtImpl",
                             reinterpret_cast<const void*>(&FakeRelativeMouseAt));
        // Each case starts as at the class's first use.
        for (const char* field : {"displays", "_mainDisplay", "onDisplaysUpdated"})
            *static_cast<System::Object**>(Runtime::ClassOf<Display>()->FindField(field)->GetStaticAddress()) =
                nullptr;
        CallLog().clear();
    }
    ~CameraDisplayApiTest() override
    {
        // The callbacks are static, so a subscriber left here would still run, and write to the
        // log, when a later test renders.
        Camera::onPreCull = Camera::onPreRender = Camera::onPostRender = nullptr;
    }

    static Nuvra::Camera& NativeOf(Camera* camera)
    {
        // The cached pointer is untyped, so it is first cast to the base Object and only then down
        // to Camera; a direct cast to Camera would skip any pointer adjustment between the two.
        // The script camera must still have its native object.
        return *static_cast<Nuvra::Camera*>(static_cast<Nuvra::Object*>(camera->GetCachedPtr()));
    }
    // Keeps the order of the values, which matters because the first handle becomes the main
    // display. An empty list gives a zero-length array, not null.
    static System::ArrayOf<void*>* Handles(std::initializer_list<intptr_t> values)
    {
        auto* handles = System::ArrayOf<void*>::New(int32_t(values.size()));
        int32_t i = 0;
        for (const intptr_t value : values)
            handles->At(i++) = reinterpret_cast<void*>(value);
        return handles;
    }
    // Reads the list anew on each call and turns the handles into numbers, so tests can compare it
    // with a plain list such as {1, 2}.
    static std::vector<intptr_t> ListedHandles()
    {
        std::vector<intptr_t> handles;
        for (Display* display : *Display::get_displays())
            handles.push_back(reinterpret_cast<intptr_t>(display->GetNativeDisplay()));
        return handles;
    }
};
} // namespace

TEST_F(CameraDisplayApiTest, AllCamerasFillsTheArrayInDepthOrderAndRefusesAShortOne)
{
    // Back is created first but gets the greater depth, so creation order and depth order disagree
    // and only sorting by depth puts Front ahead.
    Camera* back = Add<Camera>(NewObject("Back"));
    Camera* front = Add<Camera>(NewObject("Front"));
    NativeOf(back).SetDepth(2.0f);
    NativeOf(front).SetDepth(-1.0f);
    // Other cameras may exist, so the test asks for at least two and later searches for its own
    // instead of expecting fixed positions.
    const int32_t count = Camera::get_allCamerasCount();
    ASSERT_GE(count, 2);

    // One slot more than needed, holding a known camera, shows whether the fill stops at the
    // count.
    auto* cameras = System::ArrayOf<Camera*>::New(count + 1);
    cameras->At(count) = back;
    EXPECT_EQ(Camera::GetAllCameras(cameras), count);
    // The extra slot is left out, so the search cannot take its camera for a filled entry.
    std::vector<Camera*> listed(cameras->begin(), cameras->begin() + count);
    const auto frontAt = std::find(listed.begin(), listed.end(), front);
    const auto backAt = std::find(listed.begin(), listed.end(), back);
    // Both must be found before the order is compared, because an end iterator would make the
    // comparison meaningless.
    ASSERT_NE(frontAt, listed.end());
    ASSERT_NE(backAt, listed.end());
    EXPECT_LT(frontAt, backAt);
    // Past the count the array is left as it was.
    EXPECT_EQ(cameras->At(count), back);

    // Written out instead of EXPECT_THROW because the message is checked too. The count is at
    // least 2 here, so the shorter length is still valid.
    try
    {
        Camera::GetAllCameras(System::ArrayOf<Camera*>::New(count - 1));
        ADD_FAILURE() << "a short array was filled";
    }
    catch (System::ArgumentException* e)
    {
        EXPECT_EQ(Utf8(e->GetMessage()),
                  "Passed in array to fill with cameras is to small to hold the number of cameras. Use "
                  "Camera.allCamerasCount to get the needed size.");
    }
    EXPECT_THROW(Camera::GetAllCameras(nullptr), System::NullReferenceException*);
}

TEST_F(CameraDisplayApiTest, CameraPropertiesReachTheEngineCamera)
{
    NuvraEngine::GameObject* eye = NewObject("Eye");
    eye->get_transform()->set_position(NuvraEngine::Vector3{1, 2, 3});
    Camera* camera = Add<Camera>(eye);
    // The native camera behind the same script object: values set through one side are read back
    // through the other.
    Nuvra::Camera& native = NativeOf(camera);
    camera->set_fieldOfView(42.0f);
    EXPECT_FLOAT_EQ(native.GetFov(), 42.0f);
    EXPECT_FLOAT_EQ(camera->get_fieldOfView(), 42.0f);
    camera->set_backgroundColor(NuvraEngine::Color{0.25f, 0.5f, 0.75f, 1.0f});
    EXPECT_FLOAT_EQ(native.GetBackgroundColor().g, 0.5f);
    // The opposite direction, set in the engine and read by the script.
    native.SetEventMask(0x30);
    EXPECT_EQ(camera->get_eventMask(), 0x30);
    // The size depends on the screen, so the expected values come from the native camera; the
    // pixel width is the same value cut to an integer.
    const Rectf rect = native.GetScreenViewportRect();
    const NuvraEngine::Rect pixels = camera->get_pixelRect();
    EXPECT_EQ(pixels.width, rect.width);
    EXPECT_EQ(pixels.height, rect.height);
    EXPECT_EQ(camera->get_pixelWidth(), int32_t(rect.width));
    // The object's position (1, 2, 3) must appear in the fourth column of the matrix.
    const NuvraEngine::Matrix4x4 toWorld = camera->get_cameraToWorldMatrix();
    EXPECT_FLOAT_EQ(toWorld.m03, 1.0f);
    EXPECT_FLOAT_EQ(toWorld.m13, 2.0f);
    EXPECT_FLOAT_EQ(toWorld.m23, 3.0f);
    // Without 3D physics a camera's raycast finds nothing.
    EXPECT_EQ(camera->RaycastTry(NuvraEngine::Ray{{0, 0, 0}, {0, 0, 1}}, 100.0f, -1), nullptr);
}

// The engine raises the three callbacks by name with the camera; subscribers run in subscription
// order, an empty slot does nothing.
TEST_F(CameraDisplayApiTest, RenderCallbacksRunTheirSubscribersInOrder)
{
    Camera* camera = Add<Camera>(NewObject("Eye"));
    Nuvra::Camera& native = NativeOf(camera);
    // No subscriber is stored yet, so this raise has to cope with a null slot.
    Camera::FireOnPreRender(camera);
    EXPECT_TRUE(CallLog().empty());

    Camera::onPreCull = CameraHandler<&OnCameraEvent<1>>();
    // Combine returns one delegate that runs its parts in argument order, 2 before 3. Its result
    // has the base type, hence the cast.
    Camera::onPreRender = static_cast<Camera::CameraCallback*>(
        System::Delegate::Combine(CameraHandler<&OnCameraEvent<2>>(), CameraHandler<&OnCameraEvent<3>>()));
    Camera::onPostRender = CameraHandler<&OnCameraEvent<4>>();
    // What the engine does around a render.
    for (const auto event : {Nuvra::Camera::kScriptEventPreCull, Nuvra::Camera::kScriptEventPreRender,
                             Nuvra::Camera::kScriptEventPostRender})
        Nuvra::Camera::RaiseScriptEvent(native, event);
    // Three events give four entries, because pre-render has two subscribers.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"subscriber 1 Eye", "subscriber 2 Eye", "subscriber 3 Eye",
                                                   "subscriber 4 Eye"}));

    // The same methods by name, as the engine's table has them.
    CallLog().clear();
    // Only the post-render method is invoked, so a table slot pointing at one of the other two
    // would show as a different subscriber number.
    ScriptingInvocation::InvokeStaticWithObject(GetScriptingManagerPtr()->GetCommonMethod(kCommonMethod_Camera_FireOnPostRender),
                                                camera);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"subscriber 4 Eye"}));
}

TEST_F(CameraDisplayApiTest, BeforeAnyReportThereIsOnePlaceholderDisplay)
{
    System::ArrayOf<Display*>* displays = Display::get_displays();
    // The element is read next, so a list of another length ends the test.
    ASSERT_EQ(displays->GetLength(), 1);
    EXPECT_EQ(displays->At(0)->GetNativeDisplay(), nullptr);
    // The main display is the very object in the list, not a second one with the same handle.
    EXPECT_EQ(Display::get_main(), displays->At(0));
    // The queries' outputs start at zero.
    EXPECT_EQ(Display::get_main()->get_systemWidth(), 0);
    // The null handle plus 1: the query did reach the fake with the placeholder's handle.
    EXPECT_EQ(Display::get_main()->get_colorBuffer().m_BufferPtr, reinterpret_cast<void*>(intptr_t(1)));
}

TEST_F(CameraDisplayApiTest, RecreateDisplayListReplacesTheListWhole)
{
    // Kept to show later that the main display is a new object and not the placeholder given a new
    // handle.
    Display* placeholder = Display::get_main();
    Display::add_onDisplaysUpdated(DisplaysHandler<&OnDisplaysUpdated<1>>());
    Display::add_onDisplaysUpdated(DisplaysHandler<&OnDisplaysUpdated<2>>());

    // Rebuilding the list does not notify anyone; the separate call after it does, which is why
    // each subscriber appears once in the log.
    Display::RecreateDisplayList(Handles({1, 2}));
    Display::FireDisplaysUpdated();
    EXPECT_EQ(ListedHandles(), (std::vector<intptr_t>{1, 2}));
    EXPECT_EQ(Display::get_main(), Display::get_displays()->At(0));
    EXPECT_NE(Display::get_main(), placeholder);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"updated 1", "updated 2"}));
    // Handle 2 gives a width of 320 x 2 = 640, a height of 480 x 2 = 960 and a depth buffer of 2 +
    // 2 = 4.
    Display* second = Display::get_displays()->At(1);
    EXPECT_EQ(second->get_systemWidth(), 640);
    EXPECT_EQ(second->get_renderingHeight(), 960);
    EXPECT_EQ(second->get_depthBuffer().m_BufferPtr, reinterpret_cast<void*>(intptr_t(4)));

    // Null raises before anything changes.
    System::ArrayOf<Display*>* before = Display::get_displays();
    // The comparison after this is by pointer, so even an equal but rebuilt list would fail it.
    EXPECT_THROW(Display::RecreateDisplayList(nullptr), System::NullReferenceException*);
    EXPECT_EQ(Display::get_displays(), before);

    // Empty: the list is stored, then the main display's step raises and keeps the old one.
    Display* main = Display::get_main();
    EXPECT_THROW(Display::RecreateDisplayList(Handles({})), System::IndexOutOfRangeException*);
    EXPECT_EQ(Display::get_displays()->GetLength(), 0);
    EXPECT_EQ(Display::get_main(), main);

    // Unsubscribed, the callback is silent; a delegate of another type is refused and leaves the
    // slot as it was.
    Display::remove_onDisplaysUpdated(DisplaysHandler<&OnDisplaysUpdated<1>>());
    // The delegate is requested again, not kept from the subscription, and must still match the
    // earlier subscriber.
    Display::remove_onDisplaysUpdated(DisplaysHandler<&OnDisplaysUpdated<2>>());
    CallLog().clear();
    // The two delegate classes are siblings, so the cast has to pass through their base. The
    // object stays a CameraCallback, so only a check of its run-time class can refuse it.
    auto* other = static_cast<Display::DisplaysUpdatedDelegate*>(
        static_cast<System::Delegate*>(CameraHandler<&OnCameraEvent<9>>()));
    EXPECT_THROW(Display::add_onDisplaysUpdated(other), System::InvalidCastException*);
    Display::FireDisplaysUpdated();
    EXPECT_TRUE(CallLog().empty());
}

TEST_F(CameraDisplayApiTest, ActivateDefaultsAndTheMousePointTruncates)
{
    // With a single handle of 7, the main display can be recognized in the log.
    Display::RecreateDisplayList(Handles({7}));
    // Without arguments, width and height go out as 0 and the rate as 60.
    Display::get_main()->Activate();
    Display::get_main()->Activate(1024, 768, 30);
    // Truncation goes toward zero: 10.9 becomes 10 and -3.7 becomes -3, where rounding down would
    // give -4.
    EXPECT_EQ(Display::RelativeMouseAt(NuvraEngine::Vector3{10.9f, -3.7f, 5.0f}).x, 0.0f);
    // 1e20 does not fit an int32, and a plain C++ conversion would be undefined; the expected
    // result is the lowest int32, -2147483648. The -0.5 becomes 0.
    const NuvraEngine::Vector3 none = Display::RelativeMouseAt(NuvraEngine::Vector3{1e20f, -0.5f, 0});
    EXPECT_EQ(none.z, 0.0f);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"activate 7 0 0 60", "activate 7 1024 768 30", "mouse 10 -3",
                                                   "mouse -2147483648 0"}));
}
