/*
 * Wraps the engine's screen handles as script objects, forwards their queries and settings to
 * internal calls, and keeps the class-wide display list, main display and update delegate.
 * Instance methods pass their own handle and cache nothing, while the static methods that use the
 * shared state run EnsureInitialized first. The engine announces a change in two steps:
 * RecreateDisplayList swaps the list, and FireDisplaysUpdated then tells the subscribers. Neither
 * step triggers the other.
 */
#include "engine/scripting/api/graphics/Display.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/core/Object.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/AsyncCallback.h"
#include "platform/runtime/System/AsyncResult.h"

#include <climits>

namespace NuvraEngine
{
namespace
{
InternalCall<void(void*, int32_t*, int32_t*)> s_DisplayRenderingExt{
    "NuvraEngine.Display::GetRenderingExtImpl(System.IntPtr,System.Int32&,System.Int32&)"};
InternalCall<void(void*, int32_t*, int32_t*)> s_DisplaySystemExt{
    "NuvraEngine.Display::GetSystemExtImpl(System.IntPtr,System.Int32&,System.Int32&)"};
InternalCall<void(void*, RenderBuffer*, RenderBuffer*)> s_DisplayRenderingBuffers{
    "NuvraEngine.Display::GetRenderingBuffersImpl(System.IntPtr,NuvraEngine.RenderBuffer&,NuvraEngine.RenderBuffer&)"};
InternalCall<void(void*, int32_t, int32_t, int32_t)> s_DisplayActivate{
    "NuvraEngine.Display::ActivateDisplayImpl(System.IntPtr,System.Int32,System.Int32,System.Int32)"};
InternalCall<void(void*, int32_t, int32_t, int32_t, int32_t)> s_DisplaySetParams{
    "NuvraEngine.Display::SetParamsImpl(System.IntPtr,System.Int32,System.Int32,System.Int32,System.Int32)"};
InternalCall<void(void*, int32_t, int32_t)> s_DisplaySetRenderingResolution{
    "NuvraEngine.Display::SetRenderingResolutionImpl(System.IntPtr,System.Int32,System.Int32)"};
InternalCall<int32_t(int32_t, int32_t, int32_t*, int32_t*)> s_DisplayRelativeMouseAt{
    "NuvraEngine.Display::RelativeMouseAtImpl(System.Int32,System.Int32,System.Int32&,System.Int32&)"};

// The managed conversion of a float to int32: toward zero; NaN and values outside int32 give
// int32's minimum, as the processor's conversion does.
int32_t ToInt32TowardZero(float value)
{
    // The range test is negated so that NaN, which fails both comparisons, also lands here. The
    // lower bound is the nearest float below -2147483648, which keeps int32's minimum itself
    // convertible. Casting a value outside the range would be undefined behaviour in C++. So 12.9
    // gives 12, -3.7 gives -3, and 3000000000 gives int32's minimum.
    if (!(value > -2147483904.0f && value < 2147483648.0f))
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

struct Extent
{
    int32_t width = 0;
    int32_t height = 0;
};

// One internal call yields both dimensions, and each getter keeps one of them. Reading the width
// and then the height therefore makes two calls, and a resolution change between them can give a
// mismatched pair.
Extent RenderingExtent(void* display)
{
    Extent extent;
    s_DisplayRenderingExt(display, &extent.width, &extent.height);
    return extent;
}

Extent SystemExtent(void* display)
{
    Extent extent;
    s_DisplaySystemExt(display, &extent.width, &extent.height);
    return extent;
}
} // namespace

void RenderBuffer::RegisterClass(Runtime::ClassBuilder<RenderBuffer>& builder)
{
    builder.Field("m_RenderTextureInstanceID", &RenderBuffer::m_RenderTextureInstanceID);
    builder.Field("m_BufferPtr", &RenderBuffer::m_BufferPtr);
}

System::IAsyncResult* Display::DisplaysUpdatedDelegate::BeginInvoke(System::AsyncCallback* callback,
                                                                    System::Object* state)
{
    return System::AsyncResult::BeginTyped(this, callback, state);
}

void Display::DisplaysUpdatedDelegate::EndInvoke(System::IAsyncResult* result)
{
    System::AsyncResult::End(this, result);
}

void Display::DisplaysUpdatedDelegate::RegisterClass(Runtime::ClassBuilder<DisplaysUpdatedDelegate>& builder)
{
    builder.Method<&DisplaysUpdatedDelegate::BeginInvoke>("BeginInvoke");
    builder.Method<&DisplaysUpdatedDelegate::EndInvoke>("EndInvoke");
}

void Display::EnsureInitialized()
{
    if (s_Displays != nullptr)
        return;
    // The list is built in a local and s_Displays is assigned last because that field is the guard
    // above: if an allocation raises, it is still null and the next use starts again.
    System::ArrayOf<Display*>* displays = System::ArrayOf<Display*>::New(1);
    displays->At(0) = Runtime::New<Display>(nullptr);
    s_MainDisplay = displays->At(0);
    s_Displays = displays;
}

int32_t Display::get_renderingWidth() { return RenderingExtent(m_NativeDisplay).width; }
int32_t Display::get_renderingHeight() { return RenderingExtent(m_NativeDisplay).height; }
int32_t Display::get_systemWidth() { return SystemExtent(m_NativeDisplay).width; }
int32_t Display::get_systemHeight() { return SystemExtent(m_NativeDisplay).height; }

RenderBuffer Display::get_colorBuffer()
{
    // The internal call reports both buffers together, so the depth value is fetched as well and
    // dropped; get_depthBuffer does the reverse.
    RenderBuffer color, depth;
    s_DisplayRenderingBuffers(m_NativeDisplay, &color, &depth);
    return color;
}

RenderBuffer Display::get_depthBuffer()
{
    RenderBuffer color, depth;
    s_DisplayRenderingBuffers(m_NativeDisplay, &color, &depth);
    return depth;
}

void Display::Activate() { s_DisplayActivate(m_NativeDisplay, 0, 0, 60); }

void Display::Activate(int32_t width, int32_t height, int32_t refreshRate)
{
    s_DisplayActivate(m_NativeDisplay, width, height, refreshRate);
}

void Display::SetParams(int32_t width, int32_t height, int32_t x, int32_t y)
{
    s_DisplaySetParams(m_NativeDisplay, width, height, x, y);
}

void Display::SetRenderingResolution(int32_t width, int32_t height)
{
    s_DisplaySetRenderingResolution(m_NativeDisplay, width, height);
}

Vector3 Display::RelativeMouseAt(Vector3 inputMouseCoordinates)
{
    EnsureInitialized();
    int32_t x = 0;
    int32_t y = 0;
    const int32_t answer = s_DisplayRelativeMouseAt(ToInt32TowardZero(inputMouseCoordinates.x),
                                                    ToInt32TowardZero(inputMouseCoordinates.y), &x, &y);
    // The input's z is never read. The engine's integer return value travels in the result's z as
    // a float, which is exact for magnitudes up to 16777216.
    return Vector3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(answer)};
}

Display* Display::get_main()
{
    EnsureInitialized();
    return s_MainDisplay;
}

System::ArrayOf<Display*>* Display::get_displays()
{
    EnsureInitialized();
    return s_Displays;
}

void Display::RecreateDisplayList(System::ArrayOf<void*>* nativeDisplays)
{
    EnsureInitialized();
    // Ref makes the null check here, ahead of the allocation and both field writes, so the plain
    // array access in the loop needs none.
    const int32_t count = Runtime::Ref<System::ArrayOf<void*>>(nativeDisplays)->GetLength();
    System::ArrayOf<Display*>* displays = System::ArrayOf<Display*>::New(count);
    // From this point get_displays returns the new array, even while the loop is still filling it.
    // Handles {A, B} end as two fresh Display objects, with the main display wrapping A. Objects a
    // script kept from the old list are not updated and go on holding their old handles.
    s_Displays = displays;
    for (int32_t i = 0; i < count; ++i)
        displays->At(i) = Runtime::New<Display>(nativeDisplays->At(i));
    // An empty list raises here, the main display as it was.
    s_MainDisplay = displays->At(0);
}

void Display::FireDisplaysUpdated()
{
    EnsureInitialized();
    // The delegate is null when nobody has subscribed. The local ensures that the pointer tested
    // is the one invoked.
    if (DisplaysUpdatedDelegate* handler = s_OnDisplaysUpdated)
        handler->Invoke();
}

void Display::add_onDisplaysUpdated(DisplaysUpdatedDelegate* handler)
{
    EnsureInitialized();
    // Combine works on delegates of any type, so its result is cast back to this one; the
    // assignment runs only after the cast has passed.
    s_OnDisplaysUpdated = static_cast<DisplaysUpdatedDelegate*>(CastChecked(
        System::Delegate::Combine(s_OnDisplaysUpdated, handler), Runtime::ClassOf<DisplaysUpdatedDelegate>()));
}

void Display::remove_onDisplaysUpdated(DisplaysUpdatedDelegate* handler)
{
    EnsureInitialized();
    // Removing the last handler gives null, which FireDisplaysUpdated takes as no subscribers.
    s_OnDisplaysUpdated = static_cast<DisplaysUpdatedDelegate*>(CastChecked(
        System::Delegate::Remove(s_OnDisplaysUpdated, handler), Runtime::ClassOf<DisplaysUpdatedDelegate>()));
}

void Display::RegisterClass(Runtime::ClassBuilder<Display>& builder)
{
    builder.Field("nativeDisplay", &Display::m_NativeDisplay);
    builder.StaticField("displays", &Display::s_Displays, Runtime::kFieldPublic);
    builder.StaticField("_mainDisplay", &Display::s_MainDisplay);
    builder.StaticField("onDisplaysUpdated", &Display::s_OnDisplaysUpdated);
    builder.Method<&Display::RecreateDisplayList>("RecreateDisplayList");
    builder.Method<&Display::FireDisplaysUpdated>("FireDisplaysUpdated");
}
} // namespace NuvraEngine

void RegisterNuvraEngineDisplayClasses()
{
    using namespace NuvraEngine;
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    // Display stands for the whole set: it is looked up once, and finding it skips the
    // registration of all three types.
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "Display") != nullptr)
        return;
    Runtime::RegisterValueType<RenderBuffer>(engine, "NuvraEngine", "RenderBuffer");
    Runtime::RegisterClass<Display, System::Object>(engine, "NuvraEngine", "Display");
    Runtime::RegisterClass<Display::DisplaysUpdatedDelegate, System::MulticastDelegate>(
        engine, "NuvraEngine", "Display/DisplaysUpdatedDelegate", Runtime::kClassNestedPublic | Runtime::kClassSealed);
}
