/*
 * Draws a button and a text field from a per-call GUI method whose sole lasting state is the
 * field's text. Registration binds that method by the name "OnGUI" on the panel class, and the
 * start hook then adds the panel to a new object.
 */
#include "tools/demo/imgui/DemoIMGUI.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/imgui/GUI.h"
#include "engine/ui/imgui/GUISkin.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tools/demo/DemoScripts.h"

const char* const kDemoIMGUIPanelClassName = "IMGUIPanel";

namespace
{
// Screen points of the 320 x 480 screen: the button in the upper right corner, the field at the
// right edge under the demo UI's panel, above the "Nuvra" text.
constexpr NuvraEngine::Rect kButtonRect{248, 6, 66, 28};
// Spans x 200..314, so its right edge lines up with the button's (248 + 66 = 314), 6 points from
// the screen's edge.
constexpr NuvraEngine::Rect kFieldRect{200, 104, 114, 24};
constexpr int32_t kFieldLength = 24;
} // namespace

namespace Demo
{
void IMGUIPanel::OnGUI()
{
    using NuvraEngine::GUI;
    // The first call starts the field with an empty string; later calls find the text kept from
    // the call before.
    if (m_Text == nullptr)
        m_Text = System::String::NewUtf8("");
    NuvraEngine::GUISkin* skin = GUI::get_skin();
    // The field's style comes from the skin, so without one this call draws neither control.
    if (skin == nullptr)
        return;
    if (GUI::Button(kButtonRect, System::String::NewUtf8("IMGUI")))
        NuvraEngine::Debug::Log(System::String::NewUtf8("Demo IMGUI: button clicked"));
    // The field keeps no text of its own here: what it returns is stored and passed back in on the
    // next call, and dropping the result would lose the typing.
    m_Text = GUI::TextField(kFieldRect, m_Text, kFieldLength, skin->GetBuiltinStyle(NuvraEngine::GUISkin::kTextField));
}

void IMGUIPanel::RegisterClass(Runtime::ClassBuilder<IMGUIPanel>& builder)
{
    builder.Method<&IMGUIPanel::OnGUI>("OnGUI");
}
} // namespace Demo

void RegisterDemoIMGUIScripts()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage(kDemoAssemblyName);
    // The lookup makes a repeated call harmless: the class is registered once per image.
    if (Runtime::MetadataRegistry::FindClass(game, kDemoNamespace, kDemoIMGUIPanelClassName) == nullptr)
        Runtime::RegisterClass<Demo::IMGUIPanel, NuvraEngine::MonoBehaviour>(game, kDemoNamespace,
                                                                            kDemoIMGUIPanelClassName);
}

bool StartDemoIMGUI(std::string& error)
{
    auto* holder = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Demo IMGUI"));
    if (holder == nullptr || holder->AddComponent<Demo::IMGUIPanel>() == nullptr)
    {
        error = "cannot make the IMGUI demo's panel";
        return false;
    }
    return true;
}
