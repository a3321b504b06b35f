#include "tools/demo/DemoUI.h"

#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/TouchInputModule.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextMesh.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tools/demo/DemoScripts.h"

#include <string>

const char* const kDemoTapLoggerClassName = "TapLogger";

namespace
{
using NuvraEngine::GameObject;
using NuvraEngine::Vector2;

GameObject* MakeUIObject(const char* name, GameObject* parent)
{
    GameObject* object = Runtime::New<GameObject>(System::String::NewUtf8(name));
    if (parent != nullptr)
        object->get_transform()->SetParent(parent->get_transform(), false);
    return object;
}

// A canvas element centred at (x, y) from the canvas centre, of size (w, h), with its renderer.
GameObject* MakeElement(const char* name, GameObject* canvas, float x, float y, float w, float h)
{
    GameObject* element = MakeUIObject(name, canvas);
    NuvraEngine::RectTransform* rect = element->AddComponent<NuvraEngine::RectTransform>();
    if (rect == nullptr || element->AddComponent<NuvraEngine::CanvasRenderer>() == nullptr)
        return nullptr;
    rect->set_anchorMin(Vector2{0.5f, 0.5f});
    rect->set_anchorMax(Vector2{0.5f, 0.5f});
    rect->set_sizeDelta(Vector2{w, h});
    rect->set_anchoredPosition(Vector2{x, y});
    return element;
}
// The dynamic font of the scene's 3D label (stored in the shared assets).
TextRenderingPrivate::Font* SceneLabelFont()
{
    GameObject* label = GameObject::Find(System::String::NewUtf8("Label"));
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
    NuvraEngine::Debug::Log(System::String::NewUtf8((std::string("Demo button: pointer ") + event).c_str()));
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
    if (Runtime::MetadataRegistry::FindClass(game, kDemoNamespace, kDemoTapLoggerClassName) == nullptr)
        Runtime::RegisterClass<Demo::TapLogger, NuvraEngine::MonoBehaviour>(game, kDemoNamespace,
                                                                           kDemoTapLoggerClassName);
}

bool StartDemoUI(std::string& error)
{
    using namespace NuvraEngine::UI;
    GameObject* events = MakeUIObject("EventSystem", nullptr);
    if (events->AddComponent<EventSystem>() == nullptr || events->AddComponent<TouchInputModule>() == nullptr)
    {
        error = "cannot make the demo's event system";
        return false;
    }
    GameObject* canvasObject = MakeUIObject("Canvas", nullptr);
    NuvraEngine::Canvas* canvas = nullptr;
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
    if (image == nullptr || button->AddComponent<Demo::TapLogger>() == nullptr)
    {
        error = "cannot make the demo's button";
        return false;
    }
    image->set_color(NuvraEngine::Color{0.2f, 0.6f, 0.3f, 1.0f});

    GameObject* label = MakeElement("Caption", canvasObject, 0.0f, -150.0f, 200.0f, 30.0f);
    Text* text = label != nullptr ? label->AddComponent<Text>() : nullptr;
    TextRenderingPrivate::Font* font = SceneLabelFont();
    if (text == nullptr || font == nullptr)
    {
        error = "cannot make the demo's canvas text (the scene's label has no font)";
        return false;
    }
    text->set_font(dynamic_cast<NuvraEngine::Font*>(Scripting::WrapperForObject(font)));
    text->set_fontSize(16);
    text->set_alignment(4);
    text->set_color(NuvraEngine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    text->set_raycastTarget(false);
    text->set_text(System::String::NewUtf8("Tap the button"));
    return true;
}
