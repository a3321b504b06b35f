#include "tools/windows/WindowPrefabWriter.h"

#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UIPrefabBundle.h"
#include "tools/ui/UISpriteSet.h"

namespace
{
constexpr size_t kPrefabNameLength = 5;
constexpr size_t kIdStart = 2;
constexpr size_t kIdLength = 3;

std::string ThreeDigits(int32_t id)
{
    std::string digits = std::to_string(id);
    while (digits.size() < kIdLength)
        digits.insert(digits.begin(), '0');
    return digits;
}
} // namespace

void FixtureWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    m_LastArgs = args;
    ++m_ShowCount;
}

void FixtureWindow::OnVisible(bool visible)
{
    if (visible)
        ++m_ShowCount;
}

void FixtureWindow::RegisterClass(Runtime::ClassBuilder<FixtureWindow>& builder)
{
    builder.Field("m_WindowName", &FixtureWindow::m_WindowName).Attribute(Runtime::New<NuvraEngine::SerializeField>());
    builder.Field("m_LastArgs", &FixtureWindow::m_LastArgs);
    builder.Field("m_ShowCount", &FixtureWindow::m_ShowCount);
}

void RegisterFixtureWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterGameUIClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    Runtime::RegisterClass<FixtureWindow, WindowBase>(game, "Fixtures", "FixtureWindow");
}

std::vector<std::string> StartupWindowNames()
{
    return std::vector<std::string>(std::begin(UIMgr::kStartupWindowNames), std::end(UIMgr::kStartupWindowNames));
}

std::vector<std::string> ResourceWindowNames()
{
    return std::vector<std::string>(std::begin(UIMgr::kResourceWindowNames), std::end(UIMgr::kResourceWindowNames));
}

std::vector<std::string> TestWindowNames(const std::vector<int32_t>& ids)
{
    std::vector<std::string> names;
    for (int32_t id : ids)
        names.push_back("UI" + ThreeDigits(id) + "Test");
    return names;
}

std::string WindowPrefabName(const std::string& windowName)
{
    return windowName.substr(0, kPrefabNameLength);
}

UIPrefabSpec WindowPrefabSpec(const std::string& windowName)
{
    const std::string id = windowName.size() >= kIdStart + kIdLength ? windowName.substr(kIdStart, kIdLength) : "";
    UIPrefabSpec prefab;
    prefab.name = WindowPrefabName(windowName);
    UINodeSpec root;
    root.name = prefab.name;
    root.rect = UIStretch();
    root.components = {
        UIComponent<FixtureWindow>([windowName](FixtureWindow& window, const UIPrefabParts&) {
            window.SetWindowName(System::String::NewUtf8(windowName.c_str()));
        }),
        UIComponent<NuvraEngine::UI::Image>([](NuvraEngine::UI::Image& image, const UIPrefabParts&) {
            image.set_type(NuvraEngine::UI::ImageType::Sliced);
        }),
    };
    UINodeSpec title;
    title.name = "Title";
    title.parent = 0;
    title.components = {UIComponent<NuvraEngine::UI::Text>([id](NuvraEngine::UI::Text& text, const UIPrefabParts&) {
        text.set_text(System::String::NewUtf8(("@" + std::to_string(std::stoi("0" + id)) + "@").c_str()));
    })};
    prefab.nodes = {root, title};
    return prefab;
}

std::vector<uint8_t> BuildWindowPrefabBundle(const std::string& bundleName, const std::vector<std::string>& windowNames,
                                             std::string& error)
{
    std::vector<UIPrefabSpec> prefabs;
    for (const std::string& name : windowNames)
        prefabs.push_back(WindowPrefabSpec(name));
    UISpriteSet sprites;
    return BuildUIPrefabBundle(bundleName, sprites, prefabs, error);
}
