/*
 * Assembles the prefab of window 12 as a flat table of nodes, together with the text rows and
 * sprites it refers to, and packs prefab and sprites into a bundle. Builder appends nodes and
 * answers their indices, so a parent has to be added before its children, and siblings added later
 * lie over earlier ones. Component callbacks are given the made parts and find nodes by those same
 * indices, which is why indices are captured and handed back between the functions.
 * EntryProgressWindowPrefab runs the steps in order and puts the window's component on the root
 * once the nodes it hides exist.
 */
#include "tools/windows/EntryProgressPrefabs.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "game/ui/LongPressButton.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIComponentClasses.h"
#include "game/features/slotboard/views/EntryListItems.h"
#include "game/features/slotboard/views/EntryProgressWindow.h"
#include "game/features/slotboard/SlotBoardMgr.h"
#include "game/features/slotboard/views/Window12LineAdapters.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UIPrefabBundle.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/PrefabParts.h"
#include "tools/windows/WindowLayouts.h"

#include <string>

namespace
{
// Named inside: the writer's sources are compiled together.
namespace progress_prefab
{
using Layout = EntryProgressPrefabLayout;
namespace UI = NuvraEngine::UI;
using NuvraEngine::Vector2;

using prefabparts::Caption;
using prefabparts::Colour;
using prefabparts::Plate;
using prefabparts::PlateButton;

// A plain image (no raycast) of the colour.
UIComponentSpec Mark(const uint8_t (&rgb)[3]) { return Plate(rgb); }

// A plain image drawn with the bundle's sprite of that name (the colour when it is missing).
UIComponentSpec SpriteMark(const uint8_t (&rgb)[3], const char* sprite)
{
    UIComponentSpec mark = Plate(rgb);
    prefabparts::OnSpriteWhenShipped(mark, sprite);
    return mark;
}

// The shared node table with the window's captions and buttons.
struct Builder : prefabparts::NodeTable
{
    // The box height follows from the font size: size 18 gives 30. The stored caption has no text
    // of its own, only its size.
    int Text(const std::string& name, int parent, Vector2 centre, float width, int32_t size)
    {
        return Add(name, parent, centre, {width, size + 12.0f}, {Caption(size)});
    }
    // Its label shows the text table's row `caption` (0: empty until the window sets it).
    // A caption under a node stored hidden (storedHidden) carries its text itself.
    int Button(const std::string& name, int parent, Vector2 centre, Vector2 size, uint32_t caption = 0, bool storedHidden = false)
    {
        const int button = Add(name, parent, centre, size, PlateButton<UI::Button>(Layout::kButton));
        // Each branch makes a child named "Label", 10 narrower than the plate and 30 high (18 + 12
        // in the first), so the kind of caption does not change the layout. The storedHidden
        // branch looks its string up while the prefab is built, so its id needs a row in
        // EntryProgressTextRows, and a changed string shows only after the prefab is built again.
        if (caption == 0)
            Text("Label", button, {0.0f, 0.0f}, size.x - 10.0f, 18);
        else if (storedHidden)
            Add("Label", button, {0.0f, 0.0f}, {size.x - 10.0f, 30.0f},
                {prefabparts::ShownCaption(18, nullptr, LayoutRowText(EntryProgressTextRows(), caption))});
        else
            Add("Label", button, {0.0f, 0.0f}, {size.x - 10.0f, 30.0f}, {prefabparts::TextIdCaption(18, nullptr, caption)});
        // Answers the plate and not the label, so that a caller can hang more on the button, as
        // AddSlotView does with "Grey".
        return button;
    }
};

// A recycling list of `rows` pooled rows (cells of `rowHeight` stacked from its top), cloned from
// its "Row" template, a button plate with the line adapter A (the entry's widgets) and the line
// view V (the row's click and marks), filled in that order; answers the row.
template <class A, class V>
int AddList(Builder& b, int parent, const char* name, Vector2 centre, Vector2 size, float rowHeight, int32_t rows)
{
    const int list = b.Add(name, parent, centre, size,
                           {Plate(Layout::kList), UIComponent<UI::VerticalLayoutGroup>([](UI::VerticalLayoutGroup& lines, const UIPrefabParts&) {
                                lines.set_childAlignment(1);
                                lines.set_spacing(Layout::kRowSpacing);
                                // Without expansion the rows keep the preferred size their
                                // LayoutElement gives, instead of being spread over the list.
                                lines.set_expandChildWidth(false);
                                lines.set_expandChildHeight(false);
                            })});
    // The row is 20 narrower than the list: 240 for a list 260 wide. AddSlotView works out the
    // same width for its marks, so change both together.
    const float width = size.x - 20.0f;
    std::vector<UIComponentSpec> rowParts = PlateButton<UI::Button>(Layout::kRow);
    // The sizes are captured by value because the callback is kept in the spec and runs after this
    // function has returned.
    rowParts.push_back(UIComponent<UI::LayoutElement>([width, rowHeight](UI::LayoutElement& cell, const UIPrefabParts&) {
        cell.set_preferredWidth(width);
        cell.set_preferredHeight(rowHeight);
    }));
    rowParts.push_back(UIComponent<A>());
    rowParts.push_back(UIComponent<V>());
    const int row = b.Add("Row", list, {0.0f, 0.0f}, {width, rowHeight}, std::move(rowParts));
    // Added only now because it needs the row's index. The list is reached again by index, since
    // adding the row may have moved the nodes in memory. The row's widgets are added by the caller
    // later still, which works because Configure runs on the made parts and not here.
    b.prefab.nodes[static_cast<size_t>(list)].components.push_back(
        UIComponent<LoopScrollList>([row, rows](LoopScrollList& scroll, const UIPrefabParts& parts) {
            scroll.Configure(parts.Node(static_cast<size_t>(row)), rows);
        }));
    // Answers the template row, not the list, so that the caller can add the widgets that the
    // pooled rows copy.
    return row;
}

void AddProgressList(Builder& b, int root)
{
    // The caption stands 24 above the list's upper edge: -20 + 200 + 24 = 204, below the title's
    // row at 242.
    b.Text("Caption", root, {Layout::kListCentre.x, Layout::kListCentre.y + Layout::kListSize.y * 0.5f + 24.0f},
           Layout::kListSize.x, 18);
    // Four rows of 80 with three gaps of 10 take 350 of the list's 400.
    const int row = AddList<Window12LineA, ProgressItemView>(b, root, EntryProgressWindow::kListName, Layout::kListCentre,
                                                             Layout::kListSize, Layout::kRowHeight, Layout::kPoolRows);
    b.Text("Time", row, {0.0f, -20.0f}, Layout::kListSize.x - 40.0f, 16);
    // The entry: its grade's frame under its icon, and the selection bar at the row's foot.
    b.Add("Frame", row, Layout::kEntryIconCentre, {56.0f, 56.0f}, {Mark(Layout::kEntryFrame)});
    // Added after the frame at the same centre, so it lies on top. At 44 inside 56 it leaves a rim
    // of 6 showing on each side.
    b.Add("Icon", row, Layout::kEntryIconCentre, {44.0f, 44.0f}, {Mark(Layout::kSlotIcon)});
    // Half the bar's height is added to the row's lower edge, so the bar stays inside the row:
    // centre -40 + 3 = -37, from -40 to -34.
    b.Add("Selected", row, {0.0f, -Layout::kRowHeight * 0.5f + 3.0f}, {Layout::kListSize.x - 20.0f, 6.0f}, {Mark(Layout::kSlotSelected)});
}

void AddDetail(Builder& b, int root)
{
    // The progress widgets and the shared detail go into two nodes of the same place and size, so
    // the progress part can be hidden while the detail stays.
    const int content = b.Add("ProgressContent", root, Layout::kContentCentre, Layout::kContentSize, {Plate(Layout::kContent)});
    // Half the height, 150, is the upper edge seen from the centre of either node, so the offsets
    // below serve both.
    const float top = Layout::kContentSize.y * 0.5f;
    // Shares its line with "Countdown" of the other node: this one spans 10 to 230, that one -230
    // to -10, both at y 40.
    b.Text("Type", content, {120.0f, top - 110.0f}, 220.0f, 18);
    const int gauge = b.Add("Gauge", content, Layout::kGaugeCentre, Layout::kGaugeSize, {Plate(Layout::kGaugeBack)});
    const NuvraEngine::Color fill = Colour(Layout::kGaugeFill);
    // Pushed straight into the table because it stretches over the gauge and so has no centre and
    // size to give to Add. Its index is not kept, as nothing hangs under it.
    b.prefab.nodes.push_back(UINodeSpec{"GaugeFill", gauge, UIStretch(), {UIComponent<UI::Image>([fill](UI::Image& image, const UIPrefabParts& parts) {
                                            // An image fills only with a sprite to cut.
                                            image.set_sprite(parts.Sprite(Layout::kFillSprite));
                                            image.set_color(fill);
                                            image.set_raycastTarget(false);
                                            image.set_type(UI::ImageType::Filled);
                                            image.set_fillMethod(UI::FillMethod::Horizontal);
                                            image.set_fillOrigin(0);
                                            // The gauge is stored empty. The image keeps its full
                                            // rectangle and the fill amount cuts how much of it is
                                            // drawn, so progress needs no resizing.
                                            image.set_fillAmount(0.0f);
                                        })}});
    // Must come after the fill, or the bar would cover the text.
    b.Text("GaugeLabel", gauge, {0.0f, 0.0f}, Layout::kGaugeSize.x, 16);
    // No caption is given, so the label is stored empty. The button's centre is at -50 - 60 =
    // -110, which keeps it within the content's lower edge at -150.
    b.Button("GaugeButton", content, {0.0f, Layout::kGaugeCentre.y - 60.0f}, {160.0f, 44.0f});

    // The detail both views show, over the progress content.
    const int detail = b.Add("Detail", root, Layout::kContentCentre, Layout::kContentSize);
    b.Text("Name", detail, {0.0f, top - 30.0f}, 400.0f, 24);
    b.Text("Description", detail, {0.0f, top - 70.0f}, 500.0f, 18);
    b.Text("Countdown", detail, {-120.0f, top - 110.0f}, 220.0f, 18);
    // Placed from the right edge: 280 - 50 = 230, so the 80 wide button ends 10 short of the edge.
    b.Button("DetailButton", detail, {Layout::kContentSize.x * 0.5f - 50.0f, top - 30.0f}, {80.0f, 40.0f}, Layout::kDetailText);
    b.Add(EntryProgressWindow::kPreviewName, detail, {0.0f, 0.0f}, {200.0f, 200.0f});

    const int area = b.Add("MaterialArea", root, Layout::kAreaCentre, Layout::kAreaSize, {Plate(Layout::kArea)});
    for (int32_t i = 0; i < Layout::kMaterials; ++i)
    {
        // The names count from 1 while i counts from 0. With five slots the centres run from -220
        // to 220, 14 apart edge to edge, and the outer edges at 268 stay inside the area's half
        // width of 280. More slots or a wider step would need kSlotX moved too.
        const int slot = b.Add(EntryProgressWindow::kMaterialPrefix + std::to_string(i + 1), area,
                               {Layout::kSlotX + Layout::kSlotStep * i, 0.0f}, {Layout::kSlotSize, Layout::kSlotSize},
                               PlateButton<LongPressButton>(Layout::kSlotPlate));
        // Only the raycast is switched off, so the icon takes no taps over the slot's button. No
        // sprite or colour is stored here.
        b.Add("Icon", slot, {-12.0f, 16.0f}, {50.0f, 50.0f}, {UIComponent<UI::Image>([](UI::Image& image, const UIPrefabParts&) {
                  image.set_raycastTarget(false);
              })});
        b.Text("Count", slot, {30.0f, 16.0f}, 36.0f, 16);
        b.Text("Name", slot, {0.0f, -34.0f}, Layout::kSlotSize, 14);
    }
}

// The slot view: stretched over the window, its slot list where the progress list is, the
// slot's description, the two figures with their icons and the three buttons under the detail.
int AddSlotView(Builder& b, int root)
{
    b.prefab.nodes.push_back(UINodeSpec{"SlotPanel", root, UIStretch(), {}});
    // The index is that of the node just pushed, so it has to be taken before anything else is
    // added.
    const int panel = static_cast<int>(b.prefab.nodes.size()) - 1;
    // Five rows of 60 with four gaps of 10 take 340 of the list's 400.
    const int row = AddList<Window12LineB, SlotItemView>(b, panel, EntryProgressWindow::kSlotListName, Layout::kListCentre,
                                                         Layout::kListSize, Layout::kSlotRowHeight, Layout::kSlotPoolRows);
    const float rowWidth = Layout::kListSize.x - 20.0f;
    // The icon's centre is 30 in from the row's left edge: -120 + 30 = -90. "Empty" mirrors it at
    // 90 on the right.
    const float iconX = -rowWidth * 0.5f + 30.0f;
    // The border goes in before the icon, which covers its middle: 48 against 40 leaves 4 on each
    // side.
    b.Add("Border", row, {iconX, 0.0f}, {48.0f, 48.0f}, {SpriteMark(Layout::kSlotBorder, Layout::kBorderSprite)});
    b.Add("Icon", row, {iconX, 0.0f}, {40.0f, 40.0f}, {Mark(Layout::kSlotIcon)});
    // The character's grade badge at the icon's corner, the lock's corner mark right of the middle.
    b.Add("Frame", row, Layout::kSlotFrameCentre, {16.0f, 16.0f}, {Mark(Layout::kEntryFrame)});
    b.Add("Mark", row, Layout::kSlotMarkCentre, {16.0f, 16.0f}, {Mark(Layout::kSlotLock)});
    b.Add("Lock", row, {0.0f, 0.0f}, {40.0f, 40.0f}, {SpriteMark(Layout::kSlotLock, Layout::kLockSprite)});
    b.Add("Empty", row, {rowWidth * 0.5f - 30.0f, 0.0f}, {40.0f, 40.0f}, {SpriteMark(Layout::kSlotEmpty, Layout::kEmptySprite)});
    b.Add("Selected", row, {0.0f, -Layout::kSlotRowHeight * 0.5f + 3.0f}, {rowWidth, 6.0f}, {Mark(Layout::kSlotSelected)});

    // The panel stretches over the window, so its children are placed from the window's centre and
    // the content's centre has to be added in. AddDetail's children count from the content itself
    // and leave it out.
    const Vector2 c = Layout::kContentCentre;
    // The content's upper edge in the window: 55 + 150 = 205. The description below therefore
    // lands at y 55.
    const float top = c.y + Layout::kContentSize.y * 0.5f;
    b.Text("SlotDescription", panel, {c.x, top - 150.0f}, 500.0f, 18);
    for (int32_t i = 0; i < 2; ++i)
    {
        // The figures stand 40 apart, at y 15 and -25, and each icon shares its text's line.
        const float y = top - 190.0f - 40.0f * i;
        b.Add(i == 0 ? "FigureIconA" : "FigureIconB", panel, {c.x - 220.0f, y}, {32.0f, 32.0f}, {Mark(Layout::kFigureIcon)});
        b.Text(i == 0 ? "FigureA" : "FigureB", panel, {c.x - 20.0f, y}, 360.0f, 18);
    }
    // The slot view is stored hidden: its buttons' captions carry their texts.
    const float buttonY = Layout::kAreaCentre.y;
    // The buttons are centred under the content, 170 apart: x = -50, 120 and 290. At 150 wide they
    // leave gaps of 20.
    b.Button("ActionA", panel, {c.x - 170.0f, buttonY}, Layout::kActionSize, Layout::kActionAText, true);
    const int actionB = b.Button("ActionB", panel, {c.x, buttonY}, Layout::kActionSize, Layout::kActionBText, true);
    // A child of the button with the button's full size, added after the label, so it lies over
    // both plate and caption.
    b.Add("Grey", actionB, {0.0f, 0.0f}, Layout::kActionSize, {Mark(Layout::kGrey)});
    b.Button("SlotMainButton", panel, {c.x + 170.0f, buttonY}, Layout::kActionSize, Layout::kExchangeText, true);
    // The caller needs this index to store the whole view hidden.
    return panel;
}

// A raw image of the colour that takes no taps: a picture loads into it.
UIComponentSpec Picture(const uint8_t (&rgb)[3])
{
    // Converted before the callback is made, so the callback holds the colour itself and not a
    // reference to the array.
    const NuvraEngine::Color colour = Colour(rgb);
    return UIComponent<UI::RawImage>([colour](UI::RawImage& image, const UIPrefabParts&) {
        image.set_color(colour);
        image.set_raycastTarget(false);
    });
}

// A currency of the slot view's bar at the top: its plate, "Icon" and "Amount".
int AddCurrency(Builder& b, int root, const char* name, float x)
{
    const int bar = b.Add(name, root, {x, Layout::kTopRow}, Layout::kCurrencySize, {Plate(Layout::kCurrencyPlate)});
    // The icon is set 18 in from the plate's left edge, at -57, and ends at -43. The amount, 110
    // wide around 14, begins at -41, so the two do not overlap.
    b.Add("Icon", bar, {-Layout::kCurrencySize.x * 0.5f + 18.0f, 0.0f}, {28.0f, 28.0f}, {Mark(Layout::kFigureIcon)});
    b.Text("Amount", bar, {14.0f, 0.0f}, Layout::kCurrencySize.x - 40.0f, 18);
    return bar;
}
} // namespace progress_prefab
} // namespace

// Covers the classes that the prefab's components name, among them the recycling list, the window
// and the line adapters.
void RegisterEntryProgressPrefabClasses()
{
    RegisterGameUIComponentClasses();
    RegisterLoopScrollListClasses();
    RegisterEntryProgressWindowClasses();
    RegisterWindow12LineClasses();
}

// Serves twice: as rows for the text table, and as the source from which Builder::Button copies
// the captions of buttons stored hidden. A new caption id needs a row here.
std::vector<std::pair<uint32_t, std::u16string>> EntryProgressTextRows()
{
    return {{EntryProgressPrefabLayout::kNextText, u"Next"},
            {EntryProgressPrefabLayout::kCloseText, u"Close"},
            {EntryProgressWindow::kProgressTitle, u"Progress board"},
            {EntryProgressWindow::kIntroTextA, u"Feed materials to raise an entry's progress."},
            {EntryProgressWindow::kIntroTextB, u"A full gauge finishes the entry early."},
            {EntryProgressPrefabLayout::kDetailText, u"Info"},
            {EntryProgressPrefabLayout::kActionAText, u"Use gems"},
            {EntryProgressPrefabLayout::kActionBText, u"Use gold"},
            {EntryProgressPrefabLayout::kExchangeText, u"Exchange"}};
}

UIPrefabSpec EntryProgressWindowPrefab()
{
    namespace parts = progress_prefab;
    UIPrefabSpec prefab;
    prefab.name = EntryProgressPrefabLayout::kWindowName;
    // The builder writes into this prefab itself, so the lines below can mix its calls with direct
    // use of prefab.nodes.
    parts::Builder b{prefab};
    const int root = b.AddRect(prefab.name, -1, UIStretch());
    // Inset by 30 on each side, and shared by the panel and the two backdrops so that a backdrop
    // covers the panel exactly.
    const UIRectSpec panel = UIStretch({30.0f, 30.0f}, {-30.0f, -30.0f});
    b.AddRect("Panel", root, panel, {parts::Plate(EntryProgressPrefabLayout::kPanel)});
    // The backdrops come right after the panel and before the widgets. Added later, they would
    // cover whatever came before them.
    const int progressBackdrop = b.AddRect("ProgressBackdrop", root, panel, {parts::Picture(EntryProgressPrefabLayout::kProgressBackdrop)});
    const int slotBackdrop = b.AddRect("SlotBackdrop", root, panel, {parts::Picture(EntryProgressPrefabLayout::kSlotBackdrop)});
    b.Text("Title", root, {0.0f, EntryProgressPrefabLayout::kTopRow}, 400.0f, 26);
    b.Button("Next", root, {300.0f, EntryProgressPrefabLayout::kTopRow}, {100.0f, 40.0f}, EntryProgressPrefabLayout::kNextText);
    b.Button("Close", root, {410.0f, EntryProgressPrefabLayout::kTopRow}, {60.0f, 40.0f}, EntryProgressPrefabLayout::kCloseText);
    // The progress list and its caption stand under the object the intro hides.
    const int introHidden = b.AddRect("IntroHidden", root, UIStretch());
    parts::AddProgressList(b, introHidden);
    // Goes under the root and not under introHidden, so hiding that object takes away the list and
    // its caption but leaves the detail.
    parts::AddDetail(b, root);
    const int slotPanel = parts::AddSlotView(b, root);
    const int currencyA = parts::AddCurrency(b, root, "CurrencyA", EntryProgressPrefabLayout::kCurrencyAX);
    // One step to the right of the first: -380 + 170 = -210. The plates are 150 wide, which leaves
    // 20 between them.
    const int currencyB = parts::AddCurrency(b, root, "CurrencyB", EntryProgressPrefabLayout::kCurrencyAX + EntryProgressPrefabLayout::kCurrencyStep);
    // Has the content's centre and size and is added after the detail, so it covers the detail
    // when shown.
    const int intro = b.Add("Intro", root, EntryProgressPrefabLayout::kContentCentre, EntryProgressPrefabLayout::kContentSize, {parts::Plate(EntryProgressPrefabLayout::kIntro)});
    b.Text("IntroTextA", intro, {0.0f, -20.0f}, 500.0f, 20);
    b.Text("IntroTextB", intro, {0.0f, -70.0f}, 500.0f, 20);
    const NuvraEngine::Vector2 picture = EntryProgressPrefabLayout::kIntroPictureCentre;
    b.Add("IntroPictureA", intro, picture, EntryProgressPrefabLayout::kIntroPictureSize, {parts::Picture(EntryProgressPrefabLayout::kIntroPicture)});
    // The same height with x mirrored: the pictures are centred at -140 and 140, and at 200 wide
    // they leave 80 between them.
    b.Add("IntroPictureB", intro, {-picture.x, picture.y}, EntryProgressPrefabLayout::kIntroPictureSize,
          {parts::Picture(EntryProgressPrefabLayout::kIntroPicture)});
    // Comes last because the callback captures the indices of nodes made above. They are captured
    // by value, since the callback outlives this function.
    prefab.nodes[static_cast<size_t>(root)].components.push_back(
        UIComponent<EntryProgressWindow>([=](EntryProgressWindow&, const UIPrefabParts& parts) {
            // These pieces start inactive, and their children are hidden with them. That is why
            // the slot panel's buttons pass storedHidden. A new view that should start hidden
            // belongs in this list, and its captioned buttons should pass storedHidden as well.
            for (int hidden : {progressBackdrop, slotBackdrop, slotPanel, intro, currencyA, currencyB})
                parts.Node(static_cast<size_t>(hidden))->SetActive(false);
        }));
    return prefab;
}

std::vector<UISpriteSpec> EntryProgressSpriteSpecs()
{
    using Layout = EntryProgressPrefabLayout;
    // Only the name and size are set; the colours and border keep the spec's defaults, and the
    // tint comes from the gauge's image.
    UISpriteSpec fill;
    fill.name = Layout::kFillSprite;
    fill.width = 16;
    fill.height = 16;
    // The marks are sliced: a light rim round the mark's colour.
    auto mark = [](const char* name, const uint8_t (&rgb)[3], ColorRGBA32 edge) {
        UISpriteSpec spec;
        spec.name = name;
        spec.width = spec.height = 32;
        // The outer 4 units are kept as the rim when the sprite is stretched, and the middle 24 of
        // the 32 take up the change in size.
        spec.border = Vector4f(4, 4, 4, 4);
        // The same colour that SpriteMark stores on the plate, so a mark keeps its colour whether
        // or not its sprite is there.
        spec.fill = ColorRGBA32(rgb[0], rgb[1], rgb[2], 255);
        spec.edge = edge;
        return spec;
    };
    return {fill, mark(Layout::kBorderSprite, Layout::kSlotBorder, ColorRGBA32(176, 154, 104, 255)),
            mark(Layout::kLockSprite, Layout::kSlotLock, ColorRGBA32(235, 200, 190, 255)),
            mark(Layout::kEmptySprite, Layout::kSlotEmpty, ColorRGBA32(150, 156, 172, 255))};
}

std::vector<uint8_t> BuildEntryProgressPrefabBundle(const std::string& bundleName, std::string& error)
{
    UISpriteSet sprites;
    // Sprites are made before the prefab, and the first one that fails ends the build: error names
    // it, the result is empty and no prefab is made.
    for (const UISpriteSpec& spec : EntryProgressSpriteSpecs())
        if (sprites.Add(spec) == nullptr)
        {
            error = "sprite " + spec.name + " not made";
            return {};
        }
    // Hands error on to the writer, so the caller finds its failures in the same string as the
    // sprite failures above.
    return BuildUIPrefabBundle(bundleName, sprites, {EntryProgressWindowPrefab()}, error);
}
