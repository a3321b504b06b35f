/*
 * Describes the prompt windows as tables of nodes and packs them into a bundle. Each prefab
 * function adds nodes parent first, and the index answered for one node serves as the parent of
 * the next and as the handle by which a setup finds its parts. The setups run later, when the
 * prefab is made, so they capture indices and values rather than references to the table. The
 * bundle functions combine the prefabs with the drawn sprites, and the classes must be registered
 * before that.
 */
#include "tools/windows/PromptWindowPrefabs.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/ui/DropdownItem.h"
#include "game/ui/DropdownList.h"
#include "game/ui/UIMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/features/requests/views/WaitWindow.h"
#include "platform/runtime/System/String.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UIPrefabBundle.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/PrefabParts.h"
#include "tools/windows/WindowPrefabWriter.h"


namespace
{
using L = PromptPrefabLayout;
using NuvraEngine::Color;
namespace UI = NuvraEngine::UI;

// Stretched between two anchor points of the parent (fractions, y from the bottom).
UIRectSpec Between(float x0, float y0, float x1, float y1)
{
    // With a zero sizeDelta the rectangle is exactly the area between the anchors. Passing the
    // same point twice gives an empty rectangle at that point, which the tip holder and the
    // drop-down's root use.
    UIRectSpec rect;
    rect.anchorMin = {x0, y0};
    rect.anchorMax = {x1, y1};
    rect.sizeDelta = {0.0f, 0.0f};
    return rect;
}

// A fixed size in canvas units centred at (x, y) units from the parent's centre.
UIRectSpec Sized(float x, float y, float width, float height)
{
    UIRectSpec rect;
    rect.anchoredPosition = {x, y};
    rect.sizeDelta = {width, height};
    return rect;
}

UIComponentSpec Plain(Color colour)
{
    // Only the colour is set here; unlike Label, this leaves the raycast setting at the RawImage's
    // own default.
    return UIComponent<UI::RawImage>([colour](UI::RawImage& image, const UIPrefabParts&) { image.set_color(colour); });
}

// A centred text over the whole of its node, not a raycast target (taps reach what lies under it).
UIComponentSpec Label(int32_t size, const char* text = "", Color colour = Color::white())
{
    // Copied into a string because the setup runs after this call, when the caller's characters
    // may be gone, as with the caption built inside the dialog's button loop.
    const std::string value = text;
    return UIComponent<UI::Text>([size, value, colour](UI::Text& label, const UIPrefabParts&) {
        label.set_fontSize(size);
        label.set_alignment(L::kTextAlignment);
        label.set_raycastTarget(false);
        label.set_color(colour);
        label.set_text(System::String::NewUtf8(value.c_str()));
    });
}

// Adds a node and answers its index.
int Add(UIPrefabSpec& prefab, const std::string& name, int parent, UIRectSpec rect,
        std::vector<UIComponentSpec> components = {})
{
    // The parent is the index of a node already in the table, or -1 for the root, which each
    // prefab adds first and so finds at index 0.
    prefab.nodes.push_back(UINodeSpec{name, parent, rect, std::move(components)});
    return static_cast<int>(prefab.nodes.size()) - 1;
}

template <class Window>
UIPrefabSpec WindowRoot(const char* name)
{
    UIPrefabSpec prefab;
    prefab.name = name;
    Add(prefab, name, -1, UIStretch(), {UIComponent<Window>()});
    return prefab;
}
} // namespace

void RegisterPromptPrefabClasses()
{
    RegisterGameUIClasses();
    RegisterPromptViewClasses();
    RegisterDialogWindowClasses();
    RegisterTipWindowClasses();
    RegisterDropdownListClasses();
}

UIPrefabSpec DialogWindowPrefab()
{
    UIPrefabSpec prefab;
    prefab.name = "UI001";
    // The root starts without its window component, which is added at the end because its setup
    // needs the button indices.
    Add(prefab, prefab.name, -1, UIStretch());
    const int panel = Add(prefab, "MessagePanel", 0, Between(L::kPanelRect[0], L::kPanelRect[1], L::kPanelRect[2], L::kPanelRect[3]),
                          {Plain(prefabparts::Colour(L::kPanel))});
    // The inner Add runs before the outer one's body, so the area enters the table ahead of the
    // text that names it as parent. The body and the button labels nest the same way.
    Add(prefab, "Title", Add(prefab, "TitleArea", panel, Between(0.05f, 0.78f, 0.95f, 0.95f)), UIStretch(), {Label(L::kTitleFontSize)});
    Add(prefab, "Body", Add(prefab, "BodyArea", panel, Between(0.05f, 0.45f, 0.95f, 0.75f)), UIStretch(), {Label(L::kBodyFontSize)});
    const int row = Add(prefab, "Buttons", panel, Between(0.0f, L::kRowBottom, 1.0f, L::kRowTop));
    size_t buttons[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        // On a 1136 x 640 screen the panel is about 636 x 320 from (250, 160), bottom left. The
        // left button's centre is at 0.05 + 0.125 = 0.175 of the row, x about 361; the row's
        // middle is at 0.2 of the panel, y 160 + 64 = 224 from the bottom, or 416 from the top.
        const float left = L::kButtonLefts[i];
        const int button = Add(prefab, L::kButtonNames[i], row,
                               Between(left, L::kButtonBottom, left + L::kButtonWidth, L::kButtonTop),
                               prefabparts::PlateButton<UI::Button>(prefabparts::Colour(L::kButtons[i])));
        buttons[i] = static_cast<size_t>(button);
        // The left button's caption is the text table's row, resolved as the window loads.
        const std::string caption = i == 0 ? "@" + std::to_string(L::kLeftCaptionText) + "@" : std::string();
        Add(prefab, "Label", Add(prefab, "LabelArea", button, Between(0.3f, 0.1f, 0.9f, 0.9f)), UIStretch(),
            {Label(L::kLabelFontSize, caption.c_str())});
    }
    // A button's tap presses its index, as the window's own operation does.
    prefab.nodes[0].components.push_back(UIComponent<DialogWindow>([buttons](DialogWindow& window, const UIPrefabParts& parts) {
        // The index follows kButtonNames: 0 left, 1 middle, 2 right. The method is bound by its
        // name as text, so renaming it in the window means changing this string too.
        for (int32_t i = 0; i < 3; ++i)
            prefabparts::BindStoredClick(parts.Get<UI::Button>(buttons[i]), &window, "PressMessageButton", i);
    }));
    return prefab;
}

UIPrefabSpec WaitWindowPrefab()
{
    UIPrefabSpec prefab;
    prefab.name = "UI003";
    Add(prefab, prefab.name, -1, UIStretch(), {UIComponent<WaitWindow>([](WaitWindow& window, const UIPrefabParts& parts) {
            // Node 2 is the indicator: the root is 0, the backdrop 1. A node added ahead of the
            // indicator would shift this number.
            window.indicator = parts.Node(2);
        })});
    // Alpha 0 keeps the backdrop invisible while its Image still covers the whole screen.
    Add(prefab, "Backdrop", 0, UIStretch(),
        {UIComponent<UI::Image>([](UI::Image& image, const UIPrefabParts&) { image.set_color(Color{0, 0, 0, 0}); })});
    // The wait sign: an image of the drawn disc when the bundle holds it (a white square when not).
    std::vector<UIComponentSpec> sign = {UIComponent<UI::Image>([](UI::Image& image, const UIPrefabParts& parts) {
        image.set_color(Color::white());
        image.set_sprite(parts.Sprite(PromptPrefabLayout::kWaitSignSprite));
    })};
    Add(prefab, "Indicator", 0, Sized(0.0f, 0.0f, 64.0f, 64.0f), std::move(sign));
    return prefab;
}

UIPrefabSpec TipWindowPrefab()
{
    UIPrefabSpec prefab = WindowRoot<TipWindow>("UI005");
    // Both anchors meet, so the holder is a point of no size and the slots on it need fixed sizes.
    // All slots start centred on that same point.
    const int holder = Add(prefab, "TipHolder", 0, Between(0.5f, 0.84f, 0.5f, 0.84f));
    for (int32_t i = 0; i < TipWindow::kSlotCount; ++i)
    {
        const std::string index = std::to_string(i);
        const int slot = Add(prefab, "TipSlot" + index, holder, Sized(0.0f, 0.0f, 520.0f, 60.0f));
        Add(prefab, "TipBack" + index, slot, Sized(0.0f, 0.0f, 400.0f, 60.0f),
            {UIComponent<UI::Image>([](UI::Image& image, const UIPrefabParts&) {
                image.set_color(Color{0.0f, 0.0f, 0.0f, 0.6f});
            })});
        // Added after the back so that it draws over it. The text fills the slot's 520 units, 60
        // more on each side than the 400-unit back.
        Add(prefab, "TipText" + index, slot, UIStretch(), {Label(L::kTipFontSize)});
    }
    return prefab;
}

UIPrefabSpec DropdownPrefab()
{
    UIPrefabSpec prefab;
    prefab.name = "Dropdown";
    UIRectSpec root = Between(0.1f, 0.9f, 0.1f, 0.9f);
    // Replaces the zero size from Between, since the anchors meet at one point and give the root
    // no extent of their own.
    root.sizeDelta = {140.0f, L::kDropdownItemHeight};
    Add(prefab, prefab.name, -1, root, {UIComponent<DropdownList>([](DropdownList& list, const UIPrefabParts& parts) {
            // Node 1 is the list added next, which is also the parent index the items use below.
            list.ListRoot = parts.Node(1);
        })});
    Add(prefab, "List", 0, Sized(0.0f, 0.0f, 140.0f, 3 * L::kDropdownItemHeight));
    for (int i = 0; i < 3; ++i)
    {
        // The items all start at the list's centre, one over another, each with a height of 36 for
        // the list to place them by; together they fill its 108 units.
        const int item = Add(prefab, L::kDropdownLabels[i], 1, Sized(0.0f, 0.0f, 140.0f, L::kDropdownItemHeight),
                             {Plain(Color{0.85f, 0.8f, 0.55f, 1.0f}), UIComponent<UI::Button>()});
        const int label = Add(prefab, "Label", item, UIStretch(), {Label(L::kLabelFontSize, L::kDropdownLabels[i], Color{0.1f, 0.1f, 0.1f, 1.0f})});
        const int32_t key = L::kDropdownKeys[i];
        // Added once the label exists, because the entry needs both indices: items take 2, 4 and
        // 6, their labels 3, 5 and 7. The node is reached by index since adding the label may have
        // moved the table's storage, which would leave an earlier reference dangling.
        prefab.nodes[static_cast<size_t>(item)].components.push_back(
            UIComponent<DropdownItem>([item, label, key](DropdownItem& entry, const UIPrefabParts& parts) {
                entry.ItemButton = parts.Get<UI::Button>(static_cast<size_t>(item));
                entry.Label = parts.Get<UI::Text>(static_cast<size_t>(label));
                entry.Key = key;
                // The list lays its items out before their first Start (the list is hidden at once).
                entry.Height = L::kDropdownItemHeight;
            }));
    }
    return prefab;
}

std::vector<uint8_t> BuildPromptPrefabBundle(const std::string& bundleName, const std::vector<UIPrefabSpec>& prefabs,
                                             std::string& error)
{
    // The same sprites go in whichever prefabs are passed, so a setup can ask for the wait sign by
    // name.
    UISpriteSet sprites;
    for (const UISpriteSpec& spec : PromptSpriteSpecs())
        sprites.Add(spec);
    return BuildUIPrefabBundle(bundleName, sprites, prefabs, error);
}

std::vector<UISpriteSpec> PromptSpriteSpecs()
{
    UISpriteSpec sign;
    sign.name = PromptPrefabLayout::kWaitSignSprite;
    // One pixel for each canvas unit of the 64-unit indicator.
    sign.width = sign.height = 64;
    sign.shape = UISpriteSpec::Shape::Disc;
    sign.fill = ColorRGBA32(70, 130, 200, 255);
    sign.edge = ColorRGBA32(230, 240, 255, 255);
    return {sign};
}

bool WritePromptPrefabBundleFile(const std::string& path, std::string& error)
{
    // Must come before the prefabs are made, which happens inside the function passed below. That
    // function reports through its own failure string, separate from the error given to the
    // writer.
    RegisterPromptPrefabClasses();
    return WritePrefabBundleFile(
        path,
        [](std::string& failure) {
            return BuildPromptPrefabBundle("prompts", {DialogWindowPrefab(), TipWindowPrefab(), DropdownPrefab()}, failure);
        },
        error);
}
