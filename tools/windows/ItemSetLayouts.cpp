/*
 * Builds a window prefab in two passes. SetLayout describes the nodes as rows, and
 * ItemSetWindowPrefab turns them into a prefab, finds the nodes again by name and wraps the
 * window's setup so that it also fills an ItemSetSection. The passes are joined by node names
 * alone, so a name changed in one must change in the other; Place and Bonus build the repeated
 * ones for both. The text rows give the captions and a sample set's names.
 */
#include "tools/windows/ItemSetLayouts.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/bag/views/ItemSetWindow.h"
#include "game/features/crafting/EntryInfoMgr.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tools/windows/PrefabParts.h"
#include "tools/windows/WindowLayouts.h"

// Named apart: the library's sources are compiled in batches.
namespace itemsetlayouts
{
using NuvraEngine::Vector2;
using L = ItemSetLayout;
namespace UI = NuvraEngine::UI;

constexpr ColorRGBA32 kBack{26, 30, 46, 255};
constexpr ColorRGBA32 kPlace{44, 52, 78, 255};
constexpr ColorRGBA32 kTitle{255, 220, 110, 255};
constexpr ColorRGBA32 kLine{240, 240, 240, 255};
constexpr ColorRGBA32 kValue{170, 220, 255, 255};
// The section's place, the close button's place and the background's first height all derive from
// this, so they move together when it changes.
constexpr float kSectionHeight = 330.0f;

// The field stays null because most widgets here reach the window through the section object and
// not through a member bound by name.
LayoutField Row(LayoutWidget kind, const std::string& child, Vector2 centre, Vector2 size, const std::string& parent)
{
    LayoutField row{nullptr, kind, child, centre, size};
    row.parent = parent;
    return row;
}

LayoutField Words(const std::string& child, Vector2 centre, Vector2 size, int32_t fontSize, ColorRGBA32 colour,
                  const std::string& parent)
{
    LayoutField row = Row(LayoutWidget::Text, child, centre, size, parent);
    row.fontSize = fontSize;
    row.colour = colour;
    return row;
}

// Takes the row by value and returns it, so a tint can be added inside a single push_back
// expression.
LayoutField Tinted(LayoutField row, ColorRGBA32 tint)
{
    row.tint = tint;
    return row;
}

// Suffixes complete these names: Place(2) + "Icon" is "Item2Icon".
std::string Place(int32_t j) { return "Item" + std::to_string(j); }
std::string Bonus(int32_t l) { return "Bonus" + std::to_string(l); }

// Gives the first node with the name, or -1 if there is none. Callers use the result as an index
// straight away, so a name looked up must be one that SetLayout lays out, and it must be unique.
int Named(const UIPrefabSpec& prefab, const std::string& name)
{
    for (size_t i = 0; i < prefab.nodes.size(); ++i)
        if (prefab.nodes[i].name == name)
            return static_cast<int>(i);
    return -1;
}

WindowLayout SetLayout()
{
    WindowLayout layout{"UI072ItemSet", Runtime::ClassOf<ItemSetWindow>(), {}};
    layout.fields.push_back(LayoutField{nullptr, LayoutWidget::Node, "Panel", {0.0f, 0.0f}, {620.0f, 440.0f}});
    LayoutField background = Row(LayoutWidget::Rect, "Background", {0.0f, 0.0f}, {620.0f, 440.0f}, "Panel");
    // The one row here tied to a window member by name; the window resizes this rectangle itself.
    background.field = "background";
    layout.fields.push_back(background);
    // The panel's top is at 220, so a section of 330 is centred at 55 and ends at -110.
    layout.fields.push_back(Row(LayoutWidget::Node, "Section", {0.0f, 220.0f - kSectionHeight / 2.0f}, {600.0f, kSectionHeight}, "Panel"));
    layout.fields.push_back(Words("SetName", {0.0f, 135.0f}, {560.0f, 40.0f}, 26, kTitle, "Section"));
    for (int32_t j = 0; j < L::kItemPlaces; ++j)
    {
        const std::string place = Place(j);
        // The centres run from -232 to 232 in steps of 116, leaving 12 units between places 104
        // wide. The outer edges at -284 and 284 stay within the section's half width of 300.
        layout.fields.push_back(Tinted(Row(LayoutWidget::Button, place, {-232.0f + 116.0f * float(j), 45.0f}, {104.0f, 104.0f}, "Section"), kPlace));
        layout.fields.push_back(Tinted(Row(LayoutWidget::Image, place + "Frame", {0.0f, 12.0f}, {72.0f, 72.0f}, place), ColorRGBA32(120, 110, 80, 255)));
        layout.fields.push_back(Tinted(Row(LayoutWidget::Image, place + "Icon", {0.0f, 12.0f}, {60.0f, 60.0f}, place), ColorRGBA32(60, 70, 100, 255)));
        // The name spans -26 to -50, between the frame's lower edge at -24 and the button's at
        // -52.
        layout.fields.push_back(Words(place + "Name", {0.0f, -38.0f}, {104.0f, 24.0f}, 15, kLine, place));
    }
    for (int32_t l = 0; l < L::kBonusRows; ++l)
    {
        const std::string bonus = Bonus(l);
        // The rows are centred at -40, -76, -112 and -148. The last one ends at -165, exactly the
        // section's foot, so a fifth row needs a larger kSectionHeight.
        layout.fields.push_back(Row(LayoutWidget::Node, bonus, {0.0f, -40.0f - 36.0f * float(l)}, {560.0f, 34.0f}, "Section"));
        layout.fields.push_back(Words(bonus + "Label", {-200.0f, 0.0f}, {150.0f, 32.0f}, 19, kTitle, bonus));
        layout.fields.push_back(Words(bonus + "ValueA", {-10.0f, 0.0f}, {210.0f, 32.0f}, 19, kValue, bonus));
        layout.fields.push_back(Words(bonus + "ValueB", {190.0f, 0.0f}, {190.0f, 32.0f}, 19, kValue, bonus));
    }
    // Centred 25 below the section's foot, at -135; with a height of 40 that leaves a gap of 5.
    LayoutField close = Tinted(Row(LayoutWidget::Button, "CloseButton", {0.0f, 220.0f - kSectionHeight - 25.0f}, {180.0f, 40.0f}, "Panel"),
                               ColorRGBA32(64, 96, 160, 255));
    close.captionText = L::kCloseCaption;
    close.fontSize = 20;
    close.valueCall = "Close";
    layout.fields.push_back(close);
    return layout;
}
} // namespace itemsetlayouts

UIPrefabSpec ItemSetWindowPrefab()
{
    using namespace itemsetlayouts;
    UIPrefabSpec prefab = WindowLayoutPrefab(SetLayout());
    // The background hangs from the panel's top across its width: the window gives its height.
    const int background = Named(prefab, "Background");
    // This reference points into the node vector. It stays valid because the code below adds a
    // component but no further nodes.
    UIRectSpec& rect = prefab.nodes[static_cast<size_t>(background)].rect;
    // Both anchors lie on the parent's top edge, so a width delta of 0 means the panel's full
    // width and the second value of sizeDelta is the height itself. With the pivot at the top, a
    // change of height moves only the lower edge.
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.anchoredPosition = {0.0f, 0.0f};
    rect.sizeDelta = {0.0f, kSectionHeight + ItemSetWindow::kBackgroundPadding};
    // The layout row is a bare rectangle, so its plate is added here, in front of the components
    // the node already has.
    prefab.nodes[static_cast<size_t>(background)].components.insert(prefab.nodes[static_cast<size_t>(background)].components.begin(),
                                                                    prefabparts::Plate(NuvraEngine::Color{kBack.r / 255.0f, kBack.g / 255.0f, kBack.b / 255.0f, 1.0f}));
    // Parallel lists: the index j means the same item place in the first four, and l the same
    // bonus row in the rest.
    std::vector<int> places, frames, icons, names, bonuses, labels, valuesA, valuesB;
    for (int32_t j = 0; j < L::kItemPlaces; ++j)
    {
        places.push_back(Named(prefab, Place(j)));
        frames.push_back(Named(prefab, Place(j) + "Frame"));
        icons.push_back(Named(prefab, Place(j) + "Icon"));
        names.push_back(Named(prefab, Place(j) + "Name"));
    }
    for (int32_t l = 0; l < L::kBonusRows; ++l)
    {
        bonuses.push_back(Named(prefab, Bonus(l)));
        labels.push_back(Named(prefab, Bonus(l) + "Label"));
        valuesA.push_back(Named(prefab, Bonus(l) + "ValueA"));
        valuesB.push_back(Named(prefab, Bonus(l) + "ValueB"));
    }
    const int section = Named(prefab, "Section");
    const int setName = Named(prefab, "SetName");
    // Relies on the window being the last component of the root node, so nothing may be appended
    // to that node before this.
    UIComponentSpec& window = prefab.nodes[0].components.back();
    // Copied before the assignment below replaces it; a reference would make the new setup call
    // itself.
    const auto laid = window.setup;
    window.setup = [=](System::Object* object, const UIPrefabParts& parts) {
        // The layout's own setup must still run, as it binds the background and the close button;
        // the section is added after it.
        laid(object, parts);
        auto* shown = dynamic_cast<ItemSetWindow*>(object);
        // An object of another class keeps what the layout's setup did and gets no section.
        if (shown == nullptr)
            return;
        const auto at = [](int node) { return static_cast<size_t>(node); };
        auto* set = Runtime::New<ItemSetSection>();
        set->root = parts.Node(at(section));
        set->rect = parts.Rect(at(section));
        set->name = parts.Get<UI::Text>(at(setName));
        set->itemButtons = System::ArrayOf<UI::Button*>::New(L::kItemPlaces);
        set->itemNames = System::ArrayOf<UI::Text*>::New(L::kItemPlaces);
        set->gradeFrames = System::ArrayOf<UI::Image*>::New(L::kItemPlaces);
        set->itemIcons = System::ArrayOf<UI::Image*>::New(L::kItemPlaces);
        for (int32_t j = 0; j < L::kItemPlaces; ++j)
        {
            set->itemButtons->At(j) = parts.Get<UI::Button>(at(places[j]));
            set->itemNames->At(j) = parts.Get<UI::Text>(at(names[j]));
            set->gradeFrames->At(j) = parts.Get<UI::Image>(at(frames[j]));
            set->itemIcons->At(j) = parts.Get<UI::Image>(at(icons[j]));
        }
        set->bonusRows = System::ArrayOf<ItemSetBonusRow*>::New(L::kBonusRows);
        for (int32_t l = 0; l < L::kBonusRows; ++l)
        {
            auto* row = Runtime::New<ItemSetBonusRow>();
            row->root = parts.Node(at(bonuses[l]));
            row->label = parts.Get<UI::Text>(at(labels[l]));
            // Two values a row, in a fixed order: ValueA at 0 and ValueB at 1.
            row->values = System::ArrayOf<UI::Text*>::New(2);
            row->values->At(0) = parts.Get<UI::Text>(at(valuesA[l]));
            row->values->At(1) = parts.Get<UI::Text>(at(valuesB[l]));
            set->bonusRows->At(l) = row;
        }
        // Assigned last, so the window receives a section whose arrays are already filled.
        shown->section = set;
    };
    return prefab;
}

std::vector<std::pair<uint32_t, std::u16string>> ItemSetTextRows()
{
    // The item names take consecutive ids from kSampleItemNames, 974413 to 974416, so that range
    // must stay free of other texts. The sample has four items for five places.
    return {{ItemSetLayout::kCloseCaption, u"Close"},
            {ItemSetWindow::kBonusLabelText, u"{0} pieces"},
            {EntryInfoMgr::kNoSetText, u"This item belongs to no set"},
            {ItemSetLayout::kSampleSetName, u"Ember Guard"},
            {ItemSetLayout::kSampleItemNames + 0, u"Ember Helm"},
            {ItemSetLayout::kSampleItemNames + 1, u"Ember Mail"},
            {ItemSetLayout::kSampleItemNames + 2, u"Ember Blade"},
            {ItemSetLayout::kSampleItemNames + 3, u"Ember Boots"}};
}
