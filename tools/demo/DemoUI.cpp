/*
 * Builds a small canvas at run time through the scripting API: a tap target, a sideways scroll
 * view and a caption, with loggers that write pointer and drag events to the engine's log.
 * MakeElement gives an element its rect and renderer, and the callers add graphics and handlers.
 * StartDemoUI stops at the first part that fails and names it in the error. It needs the classes
 * from RegisterDemoUIScripts and the scene's "Label" object, whose font the caption borrows. The
 * event system comes from a separate call, StartDemoEventSystem.
 */
#include "tools/demo/DemoUI.h"

#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/TouchInputModule.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextMesh.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "tools/demo/DemoScripts.h"

#include <cstdio>
#include <string>

const char* const kDemoTapLoggerClassName = "TapLogger";
const char* const kDemoScrollLoggerClassName = "ScrollLogger";

namespace
{
using NuvraEngine::GameObject;
using NuvraEngine::Vector2;

GameObject* MakeUIObject(const char* name, GameObject* parent)
{
    GameObject* object = Runtime::New<GameObject>(System::String::NewUtf8(name));
    // Without a parent the object stays a root, as the canvas and the event system do.
    if (parent != nullptr)
        object->get_transform()->SetParent(parent->get_transform(), false);
    return object;
}

// A canvas element centred at (x, y) from the canvas centre, of size (w, h), with its renderer.
GameObject* MakeElement(const char* name, GameObject* canvas, float x, float y, float w, float h)
{
    GameObject* element = MakeUIObject(name, canvas);
    NuvraEngine::RectTransform* rect = element->AddComponent<NuvraEngine::RectTransform>();
    // Callers get null if either component cannot be added and have to test for it.
    if (rect == nullptr || element->AddComponent<NuvraEngine::CanvasRenderer>() == nullptr)
        return nullptr;
    // Both anchors sit at the parent's centre, so the size delta is the size itself and the
    // position an offset from that centre. The parent may also be another element, as in the
    // scroll view.
    rect->set_anchorMin(Vector2{0.5f, 0.5f});
    rect->set_anchorMax(Vector2{0.5f, 0.5f});
    rect->set_sizeDelta(Vector2{w, h});
    rect->set_anchoredPosition(Vector2{x, y});
    return element;
}
// Stretches the rect over its parent.
void Stretch(NuvraEngine::RectTransform* rect)
{
    // Anchors on opposite corners make the size delta a difference from the parent's size, so zero
    // means equally large.
    rect->set_anchorMin(Vector2{0.0f, 0.0f});
    rect->set_anchorMax(Vector2{1.0f, 1.0f});
    rect->set_sizeDelta(Vector2{0.0f, 0.0f});
    rect->set_anchoredPosition(Vector2{0.0f, 0.0f});
}

void LogScrollButtonClick()
{
    NuvraEngine::Debug::Log(System::String::NewUtf8("Demo scroll view: button click"));
}

// The scroll view near the top of the screen: background, masked viewport, a sideways content
// strip with a button on its left part.
bool MakeScrollView(GameObject* canvasObject)
{
    using namespace NuvraEngine::UI;
    GameObject* view = MakeElement("Scroll View", canvasObject, 0.0f, 170.0f, 200.0f, 60.0f);
    RawImage* background = view != nullptr ? view->AddComponent<RawImage>() : nullptr;
    // Each component is tried only if the one before it was added, so this pointer stands for the
    // whole chain.
    ScrollRect* scroll = background != nullptr ? view->AddComponent<ScrollRect>() : nullptr;
    // The logger has to share the object with the ScrollRect, which it looks up with GetComponent.
    if (scroll == nullptr || view->AddComponent<Demo::ScrollLogger>() == nullptr)
        return false;
    background->set_color(NuvraEngine::Color{0.15f, 0.15f, 0.2f, 0.8f});
    GameObject* viewport = MakeElement("Viewport", view, 0.0f, 0.0f, 0.0f, 0.0f);
    if (viewport == nullptr || viewport->AddComponent<RectMask2D>() == nullptr)
        return false;
    auto* viewportRect = viewport->GetComponent<NuvraEngine::RectTransform>();
    // Replaces the zero size given above; the mask would otherwise have no area to show the
    // content in.
    Stretch(viewportRect);
    // 400 wide from the viewport's left edge.
    GameObject* content = MakeElement("Content", viewport, 0.0f, 0.0f, 400.0f, 60.0f);
    if (content == nullptr)
        return false;
    auto* contentRect = content->GetComponent<NuvraEngine::RectTransform>();
    // Anchors and pivot move from the centre to the left edge, so that position 0 lines up the
    // left edges. The strip then runs from 0 to 400 under a 200 wide viewport, which leaves 200 to
    // scroll.
    contentRect->set_anchorMin(Vector2{0.0f, 0.5f});
    contentRect->set_anchorMax(Vector2{0.0f, 0.5f});
    contentRect->set_pivot(Vector2{0.0f, 0.5f});
    contentRect->set_anchoredPosition(Vector2{0.0f, 0.0f});
    // Centred 80 points from the content's left edge.
    GameObject* button = MakeElement("Scroll Button", content, -120.0f, 0.0f, 100.0f, 40.0f);
    // -120 from the strip's centre at 200 is 80, so the button covers 30 to 130 and shows before
    // any scrolling.
    RawImage* image = button != nullptr ? button->AddComponent<RawImage>() : nullptr;
    Button* control = image != nullptr ? button->AddComponent<Button>() : nullptr;
    if (control == nullptr)
        return false;
    image->set_color(NuvraEngine::Color{0.3f, 0.4f, 0.8f, 1.0f});
    // The target is null because the listener is a free function.
    control->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&LogScrollButtonClick>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), nullptr)));
    // Set after both rects have their layout; ScrollLogger later reads the content's position
    // through this reference.
    scroll->set_content(contentRect);
    scroll->set_viewport(viewportRect);
    scroll->set_vertical(false);
    return true;
}

// The dynamic font of the scene's 3D label (stored in the shared assets).
TextRenderingPrivate::Font* SceneLabelFont()
{
    GameObject* label = GameObject::Find(System::String::NewUtf8("Label"));
    // Find may give nothing; null is then passed up and StartDemoUI reports it.
    if (!NuvraEngine::Object::op_Implicit(label))
        return nullptr;
    auto* native = static_cast<Nuvra::GameObject*>(label->GetCachedPtr());
    const auto* mesh = native->QueryComponent<TextRenderingPrivate::TextMesh>();
    return mesh != nullptr ? mesh->GetFont() : nullptr;
}
} // namespace

namespace Demo
{
void TapLogger::Log(const char* event)
{
    // The event text is added to a std::string, so it must not be null.
    NuvraEngine::Debug::Log(System::String::NewUtf8((std::string("Demo button: pointer ") + event).c_str()));
}

void ScrollLogger::Log(const char* event)
{
    auto* scroll = GetComponent<NuvraEngine::UI::ScrollRect>();
    NuvraEngine::RectTransform* content = scroll != nullptr ? scroll->get_content() : nullptr;
    // No line is logged while the scroll view has no content.
    if (!NuvraEngine::Object::op_Implicit(content))
        return;
    const Vector2 at = content->get_anchoredPosition();
    char line[96];
    std::snprintf(line, sizeof line, "Demo scroll view: drag %s, content at (%.1f, %.1f)", event,
                  static_cast<double>(at.x), static_cast<double>(at.y));
    NuvraEngine::Debug::Log(System::String::NewUtf8(line));
}

void ScrollLogger::RegisterClass(Runtime::ClassBuilder<ScrollLogger>& builder)
{
    // Only the two ends of a drag are handled, so the moves between them add no lines to the log.
    builder.Implements<NuvraEngine::UI::IBeginDragHandler>();
    builder.Implements<NuvraEngine::UI::IEndDragHandler>();
}

void TapLogger::RegisterClass(Runtime::ClassBuilder<TapLogger>& builder)
{
    builder.Implements<NuvraEngine::UI::IPointerEnterHandler>();
    builder.Implements<NuvraEngine::UI::IPointerExitHandler>();
    builder.Implements<NuvraEngine::UI::IPointerDownHandler>();
    builder.Implements<NuvraEngine::UI::IPointerUpHandler>();
    builder.Implements<NuvraEngine::UI::IPointerClickHandler>();
}
} // namespace Demo

void RegisterDemoUIScripts()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage(kDemoAssemblyName);
    // Each class is looked up on its own, so repeated calls add nothing.
    if (Runtime::MetadataRegistry::FindClass(game, kDemoNamespace, kDemoTapLoggerClassName) == nullptr)
        Runtime::RegisterClass<Demo::TapLogger, NuvraEngine::MonoBehaviour>(game, kDemoNamespace,
                                                                           kDemoTapLoggerClassName);
    if (Runtime::MetadataRegistry::FindClass(game, kDemoNamespace, kDemoScrollLoggerClassName) == nullptr)
        Runtime::RegisterClass<Demo::ScrollLogger, NuvraEngine::MonoBehaviour>(game, kDemoNamespace,
                                                                              kDemoScrollLoggerClassName);
}

bool StartDemoEventSystem(std::string& error)
{
    using namespace NuvraEngine::UI;
    GameObject* events = MakeUIObject("EventSystem", nullptr);
    if (events->AddComponent<EventSystem>() == nullptr || events->AddComponent<TouchInputModule>() == nullptr)
    {
        error = "cannot make the demo's event system";
        return false;
    }
    return true;
}

bool StartDemoUI(std::string& error)
{
    using namespace NuvraEngine::UI;
    GameObject* canvasObject = MakeUIObject("Canvas", nullptr);
    NuvraEngine::Canvas* canvas = nullptr;
    // The canvas pointer stays null if the rect cannot be added, so the next test covers both.
    if (canvasObject->AddComponent<NuvraEngine::RectTransform>() != nullptr)
        canvas = canvasObject->AddComponent<NuvraEngine::Canvas>();
    if (canvas == nullptr || canvasObject->AddComponent<GraphicRaycaster>() == nullptr)
    {
        error = "cannot make the demo's canvas";
        return false;
    }
    canvas->set_renderMode(NuvraEngine::RenderMode::ScreenSpaceOverlay);

    // Near the bottom of the screen, clear of the scene's cube and its lit plane.
    GameObject* button = MakeElement("Button", canvasObject, 0.0f, -200.0f, 120.0f, 50.0f);
    RawImage* image = button != nullptr ? button->AddComponent<RawImage>() : nullptr;
    // Despite the object's name there is no Button component here: the image is what a tap hits
    // and the logger handles the pointer events itself.
    if (image == nullptr || button->AddComponent<Demo::TapLogger>() == nullptr)
    {
        error = "cannot make the demo's button";
        return false;
    }
    image->set_color(NuvraEngine::Color{0.2f, 0.6f, 0.3f, 1.0f});
    if (!MakeScrollView(canvasObject))
    {
        error = "cannot make the demo's scroll view";
        return false;
    }

    // Covers y from -165 to -135, 10 above the button's top edge at -175.
    GameObject* label = MakeElement("Caption", canvasObject, 0.0f, -150.0f, 200.0f, 30.0f);
    Text* text = label != nullptr ? label->AddComponent<Text>() : nullptr;
    TextRenderingPrivate::Font* font = SceneLabelFont();
    if (text == nullptr || font == nullptr)
    {
        error = "cannot make the demo's canvas text (the scene's label has no font)";
        return false;
    }
    // The scene's font is a native object; the canvas text takes its script wrapper, and the cast
    // gives null for a wrapper of another type.
    text->set_font(dynamic_cast<NuvraEngine::Font*>(Scripting::WrapperForObject(font)));
    text->set_fontSize(16);
    text->set_alignment(4);
    text->set_color(NuvraEngine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    // Keeps the caption from taking pointer hits itself.
    text->set_raycastTarget(false);
    text->set_text(System::String::NewUtf8("Tap the button"));
    return true;
}
