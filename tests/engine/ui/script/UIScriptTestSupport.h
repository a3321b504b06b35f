// Test support of the UI script component tests: layout test components that log their calls
// and report set sizes, a scene fixture on the API test host that builds canvases and rect
// elements, and dynamic fonts over an installed font file (with a null graphics device for their
// glyph textures). Main thread only.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/support/ScriptFieldSerialization.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace NuvraEngine
{
class Font;
}
namespace TextRenderingPrivate
{
class Font;
}

// Bytes of native heap in use (the sanitizer's count under ASan, which leaves out its quarantine).
size_t NativeHeapInUse();

// Runs `round` up to three windows of `rounds` calls and returns the smallest growth of `inUse`
// across one window. The counts are process-wide, so another thread's allocation can land in one
// window; a real leak grows every window by the same amount, so the smallest growth still shows it.
size_t SmallestGrowth(const std::function<void(int rounds)>& round, int rounds, const std::function<size_t()>& inUse,
                      size_t bound);

// "<object> <call>" for every layout call, in call order.
std::vector<std::string>& LayoutLog();

// The number of elements waiting in the canvas update registry's layout queue.
int32_t LayoutQueueCount();

// A layout input with sizes set by the test (-1 = not set).
class TestLayoutInput : public NuvraEngine::MonoBehaviour, public NuvraEngine::UI::ILayoutInput
{
public:
    void ComputeHorizontalInput() override { Log("inputH"); }
    void ComputeVerticalInput() override { Log("inputV"); }
    float get_minWidth() override { return minWidth; }
    float get_preferredWidth() override { return preferredWidth; }
    float get_flexibleWidth() override { return flexibleWidth; }
    float get_minHeight() override { return minHeight; }
    float get_preferredHeight() override { return preferredHeight; }
    float get_flexibleHeight() override { return flexibleHeight; }
    int32_t get_priority() override { return priority; }

    float minWidth = -1, preferredWidth = -1, flexibleWidth = -1;
    float minHeight = -1, preferredHeight = -1, flexibleHeight = -1;
    int32_t priority = 0;

    static void RegisterClass(Runtime::ClassBuilder<TestLayoutInput>&) {}

protected:
    void Log(const char* call);
};

// A layout group: an input that also places its children.
class TestLayoutGroup : public TestLayoutInput, public NuvraEngine::UI::IChildLayoutDriver
{
public:
    void ApplyHorizontal() override { Log("applyH"); }
    void ApplyVertical() override { Log("applyV"); }
    static void RegisterClass(Runtime::ClassBuilder<TestLayoutGroup>&) {}
};

// A fitter that sizes its own rect.
class TestSelfFitter : public NuvraEngine::MonoBehaviour, public NuvraEngine::UI::ISelfLayoutDriver
{
public:
    void ApplyHorizontal() override;
    void ApplyVertical() override;
    static void RegisterClass(Runtime::ClassBuilder<TestSelfFitter>&) {}
};

// Destroys the first layout element on its object the first time its rect changes size (a
// placement in the middle of a layout rebuild).
class TestElementDropper : public NuvraEngine::UI::UIBehaviour
{
public:
    void OnRectTransformDimensionsChange() override;
    static void RegisterClass(Runtime::ClassBuilder<TestElementDropper>&) {}

    bool dropped = false;
};

// A listener target for stored event listeners: each call is logged as "<method> <value>".
class TestValueProbe : public NuvraEngine::MonoBehaviour
{
public:
    void OnBool(bool value);
    void OnFloat(float value);
    void OnInt(int32_t value);
    void OnText(System::String* value);
    void OnVector(NuvraEngine::Vector2 value);
    static std::vector<std::string>& Log();
    static void RegisterClass(Runtime::ClassBuilder<TestValueProbe>& builder);
};

void RegisterUIScriptTestClasses();

class UIScriptTest : public ApiTest
{
protected:
    UIScriptTest();
    ~UIScriptTest() override;

    // As the host's, but destroyed before the fonts: a text that outlives its font cannot find
    // its entry in the font rebuild tracker any more, which then keeps the font for the process.
    NuvraEngine::GameObject* NewObject(const char* name, NuvraEngine::GameObject* parent = nullptr);
    // A root canvas with a rect transform at the origin.
    NuvraEngine::GameObject* MakeCanvas(const char* name,
                                        NuvraEngine::RenderMode mode = NuvraEngine::RenderMode::ScreenSpaceOverlay);
    // A rect element under parent: centred on the parent's centre at (x, y), size (w, h), with a
    // canvas renderer.
    NuvraEngine::GameObject* MakeElement(const char* name, NuvraEngine::GameObject* parent, float x, float y, float w,
                                         float h);
    NuvraEngine::RectTransform* RectOf(NuvraEngine::GameObject* gameObject);
    // A dynamic font over DejaVu Sans at `size`, with its script wrapper.
    NuvraEngine::Font* DynamicFont(int size);
    // A static font with fixed 10-unit glyphs for the printable ASCII range at `size`.
    NuvraEngine::Font* StaticFont(int size);
    NuvraEngine::Font* Wrap(TextRenderingPrivate::Font* font);

    int CountLogged(const std::string& fragment) const;

    LogCapture log;

private:
    std::vector<NuvraEngine::GameObject*> m_GameObjects;
    std::vector<int32_t> m_NativeObjects;
};
