/*
 * Builds UI window prefabs in code and packs them into asset bundles that can be written to disk.
 * A window name becomes a UIPrefabSpec: a flat list of nodes, each naming its parent by index,
 * with callbacks that fill in the components. BuildUIPrefabBundle turns the specs and a sprite set
 * into bytes, where an empty result means failure. WritePrefabBundleFile wraps such a build,
 * installing the process-wide scripting state it needs and putting the earlier state back before
 * it writes the file.
 */
#include "tools/windows/WindowPrefabWriter.h"

#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/scripting/fields/ScriptFieldClassTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/InlineImageText.h"
#include "game/ui/UIMgr.h"
#include "game/ui/effects/GradientColor.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UIPrefabBundle.h"
#include "tools/ui/UISpriteSet.h"

#include <fstream>

namespace
{
constexpr size_t kPrefabNameLength = 5;
constexpr size_t kIdStart = 2;
constexpr size_t kIdLength = 3;

constexpr int32_t kMiddleLeft = 3;
constexpr int32_t kMiddleCenter = 4;
constexpr int32_t kOverflow = 1;

// Pads but never shortens: 7 gives "007", while 1234 keeps four digits, of which WindowPrefabName
// would keep only "123". Ids should therefore lie in 0 to 999.
std::string ThreeDigits(int32_t id)
{
    std::string digits = std::to_string(id);
    while (digits.size() < kIdLength)
        digits.insert(digits.begin(), '0');
    return digits;
}
// Sets position and size only; everything else in the rectangle keeps UIRectSpec's defaults.
UIRectSpec Centred(NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size)
{
    UIRectSpec rect;
    rect.anchoredPosition = centre;
    rect.sizeDelta = size;
    return rect;
}

// Taking the array by reference fixes its length at three, so an array of another size does not
// compile. Alpha is always 1.
NuvraEngine::Color ColorOf(const float (&rgb)[3])
{
    return NuvraEngine::Color{rgb[0], rgb[1], rgb[2], 1.0f};
}

// A text that may run past its rectangle (nothing of it is cut) in white.
void SetShowcaseText(NuvraEngine::UI::Text& text, const char* value, int32_t fontSize, int32_t alignment)
{
    text.set_text(System::String::NewUtf8(value));
    text.set_fontSize(fontSize);
    text.set_alignment(alignment);
    text.set_horizontalOverflow(kOverflow);
    text.set_verticalOverflow(kOverflow);
    text.set_color(NuvraEngine::Color::white());
}
} // namespace

// Keeps the pointer it is given, without copying the array, and replaces the one from the show
// before.
void FixtureWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    m_LastArgs = args;
    ++m_ShowCount;
}

// Adds to the same counter as OnShow; being hidden leaves the count as it is.
void FixtureWindow::OnVisible(bool visible)
{
    if (visible)
        ++m_ShowCount;
}

void FixtureWindow::RegisterClass(Runtime::ClassBuilder<FixtureWindow>& builder)
{
    // The attribute marks the private name as a stored field, which is how the name set by a
    // prefab callback gets into the bundle. The other two fields are registered without it, as
    // run-time state.
    builder.Field("m_WindowName", &FixtureWindow::m_WindowName).Attribute(Runtime::New<NuvraEngine::SerializeField>());
    builder.Field("m_LastArgs", &FixtureWindow::m_LastArgs);
    builder.Field("m_ShowCount", &FixtureWindow::m_ShowCount);
}

void RegisterFixtureWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registration work, so a nested or repeated call returns at once and no class
    // is registered twice.
    s_Registered = true;
    RegisterGameUIClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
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

// Keeps the order and any duplicates of the ids: {7, 150} gives "UI007Test" and "UI150Test".
std::vector<std::string> TestWindowNames(const std::vector<int32_t>& ids)
{
    std::vector<std::string> names;
    for (int32_t id : ids)
        names.push_back("UI" + ThreeDigits(id) + "Test");
    return names;
}

// "UI150Showcase" gives "UI150". A shorter name comes back whole, and two windows with the same id
// get the same prefab name.
std::string WindowPrefabName(const std::string& windowName)
{
    return windowName.substr(0, kPrefabNameLength);
}

UIPrefabSpec WindowPrefabSpec(const std::string& windowName)
{
    // A name under five characters yields an empty id; without the length check, substr would
    // throw on a name shorter than two.
    const std::string id = windowName.size() >= kIdStart + kIdLength ? windowName.substr(kIdStart, kIdLength) : "";
    UIPrefabSpec prefab;
    prefab.name = WindowPrefabName(windowName);
    UINodeSpec root;
    root.name = prefab.name;
    root.rect = UIStretch();
    // The callbacks are stored in the returned spec and can outlive this call, so they capture the
    // name by value.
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
        // The leading "0" gives stoi a digit even when the id is empty or starts with a letter.
        // "007" is read as "0007" and gives "@7@"; an empty id gives "@0@".
        text.set_text(System::String::NewUtf8(("@" + std::to_string(std::stoi("0" + id)) + "@").c_str()));
    })};
    // The root must come first, because the title names its parent as index 0.
    prefab.nodes = {root, title};
    return prefab;
}

std::vector<uint8_t> BuildWindowPrefabBundle(const std::string& bundleName, const std::vector<std::string>& windowNames,
                                             std::string& error)
{
    std::vector<UIPrefabSpec> prefabs;
    for (const std::string& name : windowNames)
        prefabs.push_back(WindowPrefabSpec(name));
    // Stays empty: these prefabs set an image type but ask for no sprite.
    UISpriteSet sprites;
    return BuildUIPrefabBundle(bundleName, sprites, prefabs, error);
}

std::vector<UISpriteSpec> ShowcaseSpriteSpecs()
{
    using L = ShowcaseLayout;
    // Bands of 12 pixels on a 48-pixel sprite leave a 24 by 24 middle to stretch when the frame is
    // drawn sliced.
    const Vector4f frameBorder(L::kFrameBorder, L::kFrameBorder, L::kFrameBorder, L::kFrameBorder);
    const Vector4f none(0, 0, 0, 0);
    return {
        {L::kFrameSprite, L::kFrameSpriteSize, L::kFrameSpriteSize, frameBorder, none, L::kFrameFill, L::kFrameEdge,
         UISpriteSpec::Shape::Box},
        {L::kButtonSprite, 32, 32, none, none, L::kButtonFill, L::kButtonFill, UISpriteSpec::Shape::Box},
        {L::kGemSprite, L::kGemSize, L::kGemSize, none, none, L::kGemFill, L::kGemFill, UISpriteSpec::Shape::Disc},
    };
}

UIPrefabSpec ShowcaseWindowPrefabSpec()
{
    using L = ShowcaseLayout;
    namespace UI = NuvraEngine::UI;
    const std::string windowName = L::kWindowName;
    UIPrefabSpec prefab;
    prefab.name = WindowPrefabName(windowName);
    // Parent -1 marks the root. The frame hangs from node 0 and the other elements from node 1, so
    // their centres are measured from the frame.
    UINodeSpec root{prefab.name, -1, UIStretch(), {}};
    root.components = {UIComponent<FixtureWindow>([windowName](FixtureWindow& window, const UIPrefabParts&) {
        window.SetWindowName(System::String::NewUtf8(windowName.c_str()));
    })};
    UINodeSpec frame{"Frame", 0, Centred({0, 0}, L::kFrameSize), {}};
    frame.components = {UIComponent<UI::Image>([](UI::Image& image, const UIPrefabParts& parts) {
        image.set_sprite(parts.Sprite(L::kFrameSprite));
        image.set_type(UI::ImageType::Sliced);
    })};
    UINodeSpec title{"Title", 1, Centred(L::kTitleCentre, L::kTitleSize), {}};
    title.components = {UIComponent<UI::Text>([](UI::Text& text, const UIPrefabParts&) {
        SetShowcaseText(text, L::kTitleText, L::kTitleFontSize, kMiddleCenter);
    })};
    UINodeSpec button{"Button", 1, Centred(L::kButtonCentre, L::kButtonSize), {}};
    button.components = {
        UIComponent<UI::Image>([](UI::Image& image, const UIPrefabParts& parts) {
            image.set_sprite(parts.Sprite(L::kButtonSprite));
        }),
        UIComponent<UI::Button>([](UI::Button& control, const UIPrefabParts& parts) {
            // 3 is this button's own index in prefab.nodes, so the lookup finds the image added
            // just above. Change it if the nodes are reordered.
            control.set_highlightGraphic(parts.Get<UI::Image>(3));
        }),
    };
    // The tag inside kGemsText spells out the sprite name, so it has to be edited together with
    // kGemSprite.
    UINodeSpec gems{"Gems", 1, Centred(L::kGemsCentre, L::kGemsSize), {}};
    gems.components = {UIComponent<InlineImageText>([](InlineImageText& text, const UIPrefabParts&) {
        SetShowcaseText(text, L::kGemsText, L::kGemsFontSize, kMiddleLeft);
    })};
    UINodeSpec gradient{"Gradient", 1, Centred(L::kGradientCentre, L::kGradientSize), {}};
    gradient.components = {
        UIComponent<UI::Image>([](UI::Image& image, const UIPrefabParts&) {
            image.set_color(NuvraEngine::Color::white());
        }),
        UIComponent<GradientColor>([](GradientColor& effect, const UIPrefabParts&) {
            // With both directions on, all four edge colours are given.
            effect.direction = GradientColor::Direction::Both;
            effect.topColor = ColorOf(L::kGradientTop);
            effect.bottomColor = ColorOf(L::kGradientBottom);
            effect.leftColor = ColorOf(L::kGradientLeft);
            effect.rightColor = ColorOf(L::kGradientRight);
        }),
    };
    // This order defines the indices used above: root 0, frame 1, title 2, button 3, gems 4,
    // gradient 5.
    prefab.nodes = {root, frame, title, button, gems, gradient};
    return prefab;
}

std::vector<uint8_t> BuildShowcaseWindowBundle(const std::string& bundleName, std::string& error)
{
    // Filled before the build, because the prefab callbacks look their sprites up by name.
    UISpriteSet sprites;
    for (const UISpriteSpec& spec : ShowcaseSpriteSpecs())
        if (sprites.Add(spec) == nullptr)
        {
            error = "showcase sprite not made: " + spec.name;
            return {};
        }
    return BuildUIPrefabBundle(bundleName, sprites, {ShowcaseWindowPrefabSpec()}, error);
}

// The builder is a plain function pointer, so a lambda passed here cannot capture; it reports
// failure by returning no bytes and setting error.
bool WritePrefabBundleFile(const std::string& path, std::vector<uint8_t> (*make)(std::string& error), std::string& error)
{
    ScriptingManager own;
    // True when no manager was set and the local one is lent for the build. It must be installed
    // before GetScriptingManager is called below.
    const bool borrowed = GetScriptingManagerPtr() == nullptr;
    if (borrowed)
    {
        SetScriptingManager(&own);
        own.FillCommonTable();
        own.RebuildClassTables();
    }
    // The stored fields are written by the classes of every assembly registered now: a table the
    // process installed earlier (before the UI's assembly, say) would leave out the fields of
    // nested classes, the buttons' click listeners among them.
    const ScriptFieldClassTable* previous = GetScriptFieldClassTable();
    ScriptFieldClassTable classes = MakeScriptFieldClassTable(GetScriptingManager().GetCommonClasses());
    for (int32_t i = 0; i < Runtime::MetadataRegistry::GetImageCount(); ++i)
        classes.assemblyImages.push_back(Runtime::MetadataRegistry::GetImageAt(i));
    // The table is a local object, so the global pointer to it has to be replaced before this
    // function returns.
    SetScriptFieldClassTable(&classes);
    const std::vector<uint8_t> bundle = make(error);
    SetScriptFieldClassTable(previous);
    if (borrowed)
        SetScriptingManager(nullptr);
    // Tested after both globals are restored, so a failed build also leaves them as they were; the
    // error text is the builder's.
    if (bundle.empty())
        return false;
    // Binary mode keeps Windows from expanding newline bytes inside the bundle.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bundle.data()), static_cast<std::streamsize>(bundle.size()));
    if (!out)
        error = "cannot write " + path;
    // A file that did not open also fails the write, so the stream's state covers both cases.
    return static_cast<bool>(out);
}
