/*
 * Provides the ground that UI script tests stand on: a fixture with a null graphics device,
 * builders for canvases, elements and fonts, and probe components that write down what was called
 * on them. The fixture records the objects it makes and destroys them at the end, script objects
 * before native fonts and textures. The probes write to two static logs that outlive a single
 * test; the fixture's constructor empties the layout log, while the value log is left to its
 * users. Two helpers measure heap growth over repeated rounds.
 */
#include "tests/engine/ui/script/UIScriptTestSupport.h"

#include "host/FontHostServices.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/fields/ScriptFieldClassTable.h"
#include "engine/scripting/fields/ScriptFieldsRemap.h"
#include "engine/scripting/fields/ScriptFieldsSafeRead.h"
#include "engine/scripting/fields/ScriptFieldsStreamedRead.h"
#include "engine/scripting/fields/ScriptFieldsStreamedWrite.h"
#include "engine/scripting/fields/ScriptFieldsSwappedRead.h"
#include "engine/scripting/fields/ScriptFieldsTypeTree.h"
#include "engine/serialize/ConversionTable.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/FontFaces.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#if defined(__SANITIZE_ADDRESS__)
// Declared by hand because no sanitizer header is included. AddressSanitizer replaces malloc, so
// the C library's own statistics would not show the program's allocations in such a build.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

using namespace NuvraEngine;

int32_t LayoutQueueCount()
{
    return NuvraEngine::UI::CanvasUpdateRegistry::GetInstance().GetLayoutQueue().Count();
}

size_t NativeHeapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// Runs the rounds in up to three windows and returns the smallest growth seen. A cache filled once
// inflates only one window, while a real leak grows in each. With a bound of 100 and growths of
// 500 and then 40, it stops after the second window and returns 40.
size_t SmallestGrowth(const std::function<void(int rounds)>& round, int rounds, const std::function<size_t()>& inUse,
                      size_t bound)
{
    size_t smallest = SIZE_MAX;
    for (int window = 0; window < 3 && smallest >= bound; ++window)
    {
        const size_t before = inUse();
        round(rounds);
        const size_t after = inUse();
        // The sizes are unsigned, so a heap that shrank is counted as 0 instead of wrapping to a
        // huge number.
        smallest = std::min(smallest, after > before ? after - before : 0);
    }
    return smallest;
}

std::vector<std::string>& LayoutLog()
{
    static std::vector<std::string> log;
    return log;
}

void TestLayoutInput::Log(const char* call)
{
    LayoutLog().push_back(Utf8(get_gameObject()->get_name()) + " " + call);
}

// Only logs the call and leaves the size alone, so a test can check the order of the layout calls
// by themselves.
void TestSelfFitter::ApplyHorizontal()
{
    LayoutLog().push_back(Utf8(get_gameObject()->get_name()) + " fitH");
}

void TestSelfFitter::ApplyVertical()
{
    LayoutLog().push_back(Utf8(get_gameObject()->get_name()) + " fitV");
}

void TestElementDropper::OnRectTransformDimensionsChange()
{
    if (dropped)
        return;
    // Set before the element is destroyed, because destroying it can change the layout and call
    // this method again. It is also set when there is no element, so only the first call ever
    // looks for one.
    dropped = true;
    if (auto* element = GetComponent<NuvraEngine::UI::LayoutElement>())
        Object::DestroyImmediate(element);
}

std::vector<std::string>& TestValueProbe::Log()
{
    // Shared by all probes in the process and not emptied by the fixture, so a test clears it
    // before the calls it wants to see.
    static std::vector<std::string> s_Log;
    return s_Log;
}

void TestValueProbe::OnBool(bool value)
{
    Log().push_back(std::string("OnBool ") + (value ? "true" : "false"));
}

void TestValueProbe::OnFloat(float value)
{
    // std::to_string prints six decimals, so 0.25 is logged as "OnFloat 0.250000" and expected
    // texts must be written that way.
    Log().push_back("OnFloat " + std::to_string(value));
}

void TestValueProbe::OnInt(int32_t value)
{
    Log().push_back("OnInt " + std::to_string(value));
}

void TestValueProbe::OnText(System::String* value)
{
    Log().push_back("OnText " + Utf8(value));
}

void TestValueProbe::OnVector(NuvraEngine::Vector2 value)
{
    Log().push_back("OnVector " + std::to_string(value.x) + " " + std::to_string(value.y));
}

void TestValueProbe::RegisterClass(Runtime::ClassBuilder<TestValueProbe>& builder)
{
    // Stored listeners name their method by text, so these strings must match the names that tests
    // pass to PersistentListener::Set.
    builder.Method<&TestValueProbe::OnBool>("OnBool");
    builder.Method<&TestValueProbe::OnFloat>("OnFloat");
    builder.Method<&TestValueProbe::OnInt>("OnInt");
    builder.Method<&TestValueProbe::OnText>("OnText");
    builder.Method<&TestValueProbe::OnVector>("OnVector");
}

void RegisterUIScriptTestClasses()
{
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("UIScriptTests.dll");
    Runtime::RegisterClass<TestValueProbe, MonoBehaviour>(tests, "Tests", "TestValueProbe");
    Runtime::RegisterClass<TestLayoutInput, MonoBehaviour>(tests, "Tests", "TestLayoutInput");
    // Derives from TestLayoutInput, which is therefore registered on the line before.
    Runtime::RegisterClass<TestLayoutGroup, TestLayoutInput>(tests, "Tests", "TestLayoutGroup");
    Runtime::RegisterClass<TestSelfFitter, MonoBehaviour>(tests, "Tests", "TestSelfFitter");
    Runtime::RegisterClass<TestElementDropper, NuvraEngine::UI::UIBehaviour>(tests, "Tests", "TestElementDropper");
}

UIScriptTest::UIScriptTest()
{
    DestroyGfxDevice();
    void* memory = AllocateMemory(sizeof(NullGfxDevice), alignof(NullGfxDevice), kMemGfxDevice);
    // The null device is built in memory from the engine's allocator under the graphics device
    // label, in place of the device just destroyed. The limits set next are fixed by hand, so
    // results don't depend on the machine's graphics hardware.
    SetGfxDevice(new (memory) NullGfxDevice());
    GetGraphicsCaps().maxTextureSize = 4096;
    GetGraphicsCaps().npotSupport = 2;
    TextRenderingPrivate::Font::InitializeClass();
    InstallFontHostServices();
    LayoutLog().clear();
}

UIScriptTest::~UIScriptTest()
{
    for (GameObject* gameObject : m_GameObjects)
        if (Object::op_Implicit(gameObject))
            DestroyObjectHighLevel(static_cast<Nuvra::Object*>(gameObject->GetCachedPtr()));
    // Fonts and textures go after the game objects that may still use them, and are looked up by
    // ID so that one already gone is passed over.
    for (int32_t id : m_NativeObjects)
        if (Nuvra::Object* object = Nuvra::Object::IDToPointer(id))
            DestroyObjectHighLevel(object, true);
    TextRenderingPrivate::DestroyOSFontTable();
}

GameObject* UIScriptTest::NewObject(const char* name, GameObject* parent)
{
    // Calls the base version and adds the object to the list that the destructor works through.
    GameObject* gameObject = ApiTest::NewObject(name, parent);
    m_GameObjects.push_back(gameObject);
    return gameObject;
}

GameObject* UIScriptTest::MakeCanvas(const char* name, RenderMode mode)
{
    GameObject* root = NewObject(name);
    Add<RectTransform>(root);
    Canvas* canvas = Add<Canvas>(root);
    canvas->set_renderMode(mode);
    return root;
}

GameObject* UIScriptTest::MakeElement(const char* name, GameObject* parent, float x, float y, float w, float h)
{
    GameObject* element = NewObject(name, parent);
    RectTransform* rect = Add<RectTransform>(element);
    // Both anchors sit at the parent's centre, so sizeDelta is the element's real size and x and y
    // are offsets from that centre. A w of 100 gives a width of 100 whatever the parent's size.
    rect->set_anchorMin(Vector2{0.5f, 0.5f});
    rect->set_anchorMax(Vector2{0.5f, 0.5f});
    rect->set_sizeDelta(Vector2{w, h});
    rect->set_anchoredPosition(Vector2{x, y});
    Add<CanvasRenderer>(element);
    return element;
}

RectTransform* UIScriptTest::RectOf(GameObject* gameObject)
{
    return gameObject->GetComponent<RectTransform>();
}

NuvraEngine::Font* UIScriptTest::Wrap(TextRenderingPrivate::Font* font)
{
    auto* wrapper = Runtime::New<NuvraEngine::Font>();
    Scripting::ConnectScriptingWrapperToObject(reinterpret_cast<ScriptingObjectPtr>(wrapper), font);
    return wrapper;
}

NuvraEngine::Font* UIScriptTest::DynamicFont(int size)
{
    auto* texture = static_cast<Nuvra::Texture2D*>(
        Nuvra::Object::Produce(Nuvra::Texture2D::kClassID, 0, kMemDefault, kCreateObjectDefault));
    texture->Reset();
    auto* font = static_cast<TextRenderingPrivate::Font*>(
        Nuvra::Object::Produce(TextRenderingPrivate::Font::kClassID, 0, kMemDefault, kCreateObjectDefault));
    font->Reset();
    // The font is listed before its texture, so it is also destroyed before the texture it points
    // at.
    m_NativeObjects.push_back(font->GetInstanceID());
    m_NativeObjects.push_back(texture->GetInstanceID());
    font->SetName("Test Font");
    font->m_ConvertCase = TextRenderingPrivate::Font::kDynamicFont;
    font->m_FontSize = size;
    font->m_Texture = texture;
    // The glyph data comes from this system font although the name given below is "Arial". If the
    // file can't be opened, m_FontData is simply left empty.
    std::ifstream file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    font->m_FontData.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    font->m_FontNames.push_back("Arial");
    // Must stay last, as it works from the fields filled in above.
    font->OnAfterLoad(4);
    return Wrap(font);
}

NuvraEngine::Font* UIScriptTest::StaticFont(int size)
{
    auto* font = static_cast<TextRenderingPrivate::Font*>(
        Nuvra::Object::Produce(TextRenderingPrivate::Font::kClassID, 0, kMemDefault, kCreateObjectDefault));
    font->Reset();
    m_NativeObjects.push_back(font->GetInstanceID());
    font->m_FontSize = size;
    font->m_LineSpacing = 20.0f;
    std::vector<TextRenderingPrivate::CharacterInfo> rects;
    // Covers the printable ASCII characters 32 to 126, 95 in all, each with the same width of 10,
    // so that expected text sizes can be worked out by hand. The size argument does not change
    // these rectangles.
    for (uint32_t c = 32; c < 127; ++c)
    {
        TextRenderingPrivate::CharacterInfo info;
        info.index = c;
        info.width = 10.0f;
        info.vert = Rectf(0.0f, 0.0f, 10.0f, -10.0f);
        rects.push_back(info);
    }
    font->SetCharacterInfo(rects);
    return Wrap(font);
}

// Counts messages, not occurrences: a message that holds the fragment twice adds one.
int UIScriptTest::CountLogged(const std::string& fragment) const
{
    int count = 0;
    for (const CapturedMessage& message : log.Messages())
        if (message.text.find(fragment) != std::string::npos)
            ++count;
    return count;
}
