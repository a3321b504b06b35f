// NuvraEngine.Display: the script list of the device's screens. A plain managed class (not an
// engine object): each entry wraps the engine's handle of one screen and forwards its queries to
// the display internal calls. On first use of the class the list holds one placeholder entry of
// handle 0, which is also the main display. The engine replaces the list whole through
// `RecreateDisplayList` when screens come and go, then calls `FireDisplaysUpdated`. Also
// NuvraEngine.RenderBuffer, the value of a display's colour and depth buffers. Registered in
// "NuvraEngine.dll" by `RegisterNuvraEngineDisplayClasses`. Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
class AsyncCallback;
class IAsyncResult;
} // namespace System

namespace NuvraEngine
{
// A render texture's instance ID and a native buffer; displays fill only the buffer.
struct RenderBuffer
{
    int32_t m_RenderTextureInstanceID = 0;
    void* m_BufferPtr = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<RenderBuffer>& builder);
};

class Display : public System::Object
{
public:
    // NuvraEngine.Display/DisplaysUpdatedDelegate: no arguments.
    class DisplaysUpdatedDelegate final : public System::MulticastDelegate
    {
    public:
        System::IAsyncResult* BeginInvoke(System::AsyncCallback* callback, System::Object* state);
        void EndInvoke(System::IAsyncResult* result);
        static void RegisterClass(Runtime::ClassBuilder<DisplaysUpdatedDelegate>& builder);
    };

    explicit Display(void* nativeDisplay) : m_NativeDisplay(nativeDisplay) {}

    void* GetNativeDisplay() const { return m_NativeDisplay; }

    int32_t get_renderingWidth();
    int32_t get_renderingHeight();
    int32_t get_systemWidth();
    int32_t get_systemHeight();
    RenderBuffer get_colorBuffer();
    RenderBuffer get_depthBuffer();
    // Width 0, height 0, refresh rate 60.
    void Activate();
    void Activate(int32_t width, int32_t height, int32_t refreshRate);
    void SetParams(int32_t width, int32_t height, int32_t x, int32_t y);
    void SetRenderingResolution(int32_t width, int32_t height);

    // (relative x, relative y, the engine's answer) for the point truncated toward zero.
    static Vector3 RelativeMouseAt(Vector3 inputMouseCoordinates);
    static Display* get_main();
    static System::ArrayOf<Display*>* get_displays();
    // A new list of one entry per handle, stored before it is filled; the main display becomes
    // its first entry. A null array raises NullReferenceException before anything changes; an
    // empty one leaves an empty list, raises IndexOutOfRangeException and keeps the main display.
    static void RecreateDisplayList(System::ArrayOf<void*>* nativeDisplays);
    static void FireDisplaysUpdated();
    // The result must be a DisplaysUpdatedDelegate (InvalidCastException, slot unchanged).
    static void add_onDisplaysUpdated(DisplaysUpdatedDelegate* handler);
    static void remove_onDisplaysUpdated(DisplaysUpdatedDelegate* handler);

    static void RegisterClass(Runtime::ClassBuilder<Display>& builder);

private:
    // The class initialisation every static member runs first.
    static void EnsureInitialized();

    void* m_NativeDisplay;

    static inline System::ArrayOf<Display*>* s_Displays = nullptr;
    static inline Display* s_MainDisplay = nullptr;
    static inline DisplaysUpdatedDelegate* s_OnDisplaysUpdated = nullptr;
};
} // namespace NuvraEngine

// Registers Display, its delegate and RenderBuffer; idempotent.
void RegisterNuvraEngineDisplayClasses();
