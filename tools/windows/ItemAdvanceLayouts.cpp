/*
 * Describes one window as a flat list of rows and supplies the texts and table rows a demo of it
 * shows. Small builders fill what rows have in common, Layout() pushes the rows, and a nested row
 * names its parent by that parent's child name, so its centre is relative to the parent. Window
 * members and click methods are given as strings, which the compiler does not check: renaming one
 * in the window class means changing it here too. The text rows and the demo item rows share one
 * array of name ids, so their orders must agree.
 */
#include "tools/windows/ItemAdvanceLayouts.h"

#include "game/data/DataMgr.h"
#include "game/data/records/CraftRows.h"
#include "game/data/tables/CraftTables.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/crafting/views/ItemAdvanceWindow.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tools/windows/BenchListWindow.h"

// Named apart: the library's sources are compiled in batches.
namespace itemadvancelayouts
{
using NuvraEngine::Vector2;
using L = ItemAdvanceLayout;

constexpr ColorRGBA32 kPanelTint{26, 30, 46, 255};
constexpr ColorRGBA32 kSlotTint{48, 54, 86, 255};
constexpr ColorRGBA32 kIconTint{120, 130, 170, 255};
constexpr ColorRGBA32 kMarkTint{90, 190, 110, 255};
constexpr ColorRGBA32 kButtonTint{70, 90, 150, 255};
constexpr ColorRGBA32 kTitleColour{255, 220, 90, 255};
constexpr ColorRGBA32 kValueColour{170, 220, 255, 255};
constexpr ColorRGBA32 kWhite{255, 255, 255, 255};
constexpr ColorRGBA32 kCountStripTint{6, 6, 10, 255};

// A label of 0 stands for a row without a fixed caption; rows with one pass their text table id.
// An empty parent puts the row directly on the window.
LayoutField Text(const char* field, const char* child, Vector2 centre, Vector2 size, ColorRGBA32 colour, int32_t fontSize,
                 const char* parent = "", uint32_t label = 0)
{
    LayoutField row{field, LayoutWidget::Text, child, centre, size};
    row.colour = colour;
    row.fontSize = fontSize;
    row.labelText = label;
    row.parent = parent;
    return row;
}

LayoutField Node(const char* field, const char* child, Vector2 centre, Vector2 size, const char* parent = "")
{
    LayoutField row{field, LayoutWidget::Node, child, centre, size};
    row.parent = parent;
    return row;
}

LayoutField Mark(const char* field, const char* child, Vector2 centre, Vector2 size, const char* parent)
{
    LayoutField row{field, LayoutWidget::Image, child, centre, size};
    row.tint = kMarkTint;
    row.parent = parent;
    return row;
}

// An item cell of the window: its button the cell's root (the click calls the window's method),
// the icon over it and the amount under the icon, each in the cell record's field.
void PushItemCell(std::vector<LayoutField>& rows, const char* field, const char* child, Vector2 centre, const char* call,
                  const char* parent = "")
{
    // All three rows carry the same field and differ in recordField, which picks the member of the
    // cell record. For the child "Item" the rows are "Item", "ItemIcon" and "ItemAmount"; the last
    // two name "Item" as parent, so the icon at (0, 8) in a cell centred at (-129, 115) lands at
    // (-129, 123).
    LayoutField root{field, LayoutWidget::Button, child, centre, {110.0f, 110.0f}};
    root.recordField = "root";
    root.tint = kSlotTint;
    root.sprite = BenchListLayout::kPanelSprite;
    // A null call leaves the cell without a click method, as the "Item" cell does.
    root.valueCall = call;
    root.parent = parent;
    rows.push_back(root);
    LayoutField icon{field, LayoutWidget::Image, (std::string(child) + "Icon").c_str(), {0.0f, 8.0f}, {72.0f, 72.0f}};
    icon.recordField = "icon";
    icon.tint = kIconTint;
    icon.sprite = BenchListLayout::kPanelSprite;
    icon.parent = child;
    rows.push_back(icon);
    // The icon ends at 8 - 36 = -28 and the amount spans -28 to -52, so the two meet without
    // overlapping and stay inside the root's lower edge at -55.
    LayoutField amount = Text(field, (std::string(child) + "Amount").c_str(), {0.0f, -40.0f}, {100.0f, 24.0f}, kWhite, 18, child);
    amount.recordField = "amount";
    rows.push_back(amount);
}

// The field is a member of the cell's record, not of the window; the cell itself is tied to the
// record through cellField.
LayoutCellPart CellPart(const char* name, LayoutWidget kind, Vector2 centre, Vector2 size, const char* field)
{
    LayoutCellPart part{name, -1, kind, centre, size, field};
    part.tint = kIconTint;
    part.sprite = BenchListLayout::kPanelSprite;
    part.fontSize = 18;
    return part;
}

WindowLayout Layout()
{
    // Rows are pushed parent first: a cell's root comes before its icon and amount, and the
    // "Evolve" and "Refine" nodes before the rows that name them.
    std::vector<LayoutField> rows;
    // A null field marks a row that no window member refers to; the plate is only drawn.
    LayoutField panel{nullptr, LayoutWidget::Plate, "Panel", {0.0f, 0.0f}, {900.0f, 540.0f}};
    panel.tint = kPanelTint;
    rows.push_back(panel);
    rows.push_back(Text("titleText", "Title", {0.0f, 235.0f}, {500.0f, 44.0f}, kTitleColour, 30));
    rows.push_back(Text("secondText", "Second", {0.0f, 195.0f}, {700.0f, 30.0f}, kValueColour, 20));
    // The window moves the two slots, the placement, the button and the cost by its mode.
    PushItemCell(rows, "itemSlot", "Item", {-129.0f, 115.0f}, nullptr);
    PushItemCell(rows, "targetSlot", "Target", {132.0f, 115.0f}, "OnTargetButton");
    LayoutField placement{"placement", LayoutWidget::Image, "Placement", {0.0f, 110.0f}, {60.0f, 16.0f}};
    placement.tint = kMarkTint;
    rows.push_back(placement);
    LayoutField advance{"advanceButton", LayoutWidget::Button, "Advance", {0.0f, -154.0f}, {200.0f, 50.0f}};
    advance.tint = kButtonTint;
    advance.captionText = L::kAdvanceText;
    advance.valueCall = "OnAdvanceButton";
    rows.push_back(advance);
    rows.push_back(Text("costText", "Cost", {17.0f, -208.0f}, {160.0f, 30.0f}, kValueColour, 22));
    rows.push_back(Text(nullptr, "CostLabel", {-220.0f, -208.0f}, {220.0f, 30.0f}, kWhite, 20, "", L::kCostLabelText));

    // The make page: the recipe's further materials, each with its held and needed counts.
    rows.push_back(Node("evolveObject", "Evolve", {0.0f, -30.0f}, {800.0f, 160.0f}));
    // The counts show red where the bag holds too few: on a near-black strip they read.
    LayoutField strip{nullptr, LayoutWidget::Image, "CountStrip", {0.0f, -55.0f}, {660.0f, 32.0f}};
    // The strip is pushed ahead of the counts, so it lies under them.
    strip.tint = kCountStripTint;
    strip.parent = "Evolve";
    rows.push_back(strip);
    LayoutField materials{"materialRows", LayoutWidget::Button, "Material", {-240.0f, 20.0f}, {110.0f, 110.0f}};
    materials.parent = "Evolve";
    materials.tint = kSlotTint;
    materials.sprite = BenchListLayout::kPanelSprite;
    // The number of cells comes from the window's own constant, here and for the counts, so the
    // layout and the window's arrays change together.
    materials.cellCount = ItemAdvanceWindow::kMaterialRows;
    materials.cellStep = {160.0f, 0.0f};
    materials.cellField = "root";
    materials.cellParts = {CellPart("Icon", LayoutWidget::Image, {0.0f, 8.0f}, {72.0f, 72.0f}, "icon")};
    rows.push_back(materials);
    // The counts are a second array beside the cells, not parts of them, so the start of -240 and
    // the step of 160 must match the cells' to keep each count under its material. With four cells
    // the centres are -240, -80, 80 and 240, and the counts span -310 to 310, inside the strip's
    // -330 to 330.
    LayoutField counts = Text("materialCounts", "Count", {-240.0f, -55.0f}, {140.0f, 26.0f}, kWhite, 20, "Evolve");
    counts.cellCount = ItemAdvanceWindow::kMaterialRows;
    counts.cellStep = {160.0f, 0.0f};
    rows.push_back(counts);
    rows.push_back(Text(nullptr, "LevelHint", {0.0f, -82.0f}, {600.0f, 22.0f}, kTitleColour, 16, "Evolve", L::kLevelHintText));
    // This names the row just pushed, so it must directly follow its push_back; a row pushed in
    // between would take the field instead.
    rows.back().field = "levelHint";

    // The refine page: the material cell, the next level's marks, the top level's and the stats.
    rows.push_back(Node("refineObject", "Refine", {0.0f, -40.0f}, {800.0f, 160.0f}));
    PushItemCell(rows, "materialSlot", "MaterialSlot", {-300.0f, 20.0f}, "OnMaterialButton", "Refine");
    // Shares the material cell's centre and is pushed after it, so it lies over that cell.
    rows.push_back(Mark("materialPlaceholder", "Placeholder", {-300.0f, 20.0f}, {40.0f, 40.0f}, "Refine"));
    rows.push_back(Mark("nextLevelA", "NextA", {-210.0f, 20.0f}, {20.0f, 20.0f}, "Refine"));
    rows.push_back(Mark("nextLevelB", "NextB", {-180.0f, 20.0f}, {20.0f, 20.0f}, "Refine"));
    rows.push_back(Text(nullptr, "TopLevel", {-195.0f, -40.0f}, {120.0f, 26.0f}, kTitleColour, 18, "Refine", L::kTopLevelText));
    rows.back().field = "topLevelObject";
    // The names, values and gains of five stats: cell i is the window's column i / 5 and line
    // i % 5, laid out as three lines of five (a stat a column).
    LayoutField stats = Text("statTexts", "Stat", {-60.0f, 50.0f}, {120.0f, 24.0f}, kWhite, 18, "Refine");
    stats.cellCount = 3 * ItemAdvanceWindow::kStatLines;
    stats.cellColumns = ItemAdvanceWindow::kStatLines;
    stats.cellStep = {125.0f, 32.0f};
    rows.push_back(stats);

    LayoutField close{nullptr, LayoutWidget::Button, "Close", {330.0f, -208.0f}, {160.0f, 44.0f}};
    close.tint = kButtonTint;
    close.captionText = L::kCloseText;
    close.valueCall = "OnCloseButton";
    rows.push_back(close);
    return WindowLayout{"UI133ItemAdvance", Runtime::ClassOf<ItemAdvanceWindow>(), rows};
}
} // namespace itemadvancelayouts

WindowLayout ItemAdvanceWindowLayout() { return itemadvancelayouts::Layout(); }

std::vector<std::pair<uint32_t, std::u16string>> ItemAdvanceTextRows()
{
    using L = ItemAdvanceLayout;
    using W = ItemAdvanceWindow;
    // The W ids are the ones the window itself asks for, the L ids belong to this layout's
    // captions and the demo items. The four item names follow the order of the ids in
    // StoreItemAdvanceDemoRows: item, product, then the two materials.
    return {{W::kRefineTitle, u"Refine"},
            {W::kRefineText, u"Feed a matching piece to raise its level."},
            {W::kEvolveTitle, u"Advance"},
            {W::kEvolveText, u"Turn the piece into its stronger form."},
            {W::kEvolvedText, u"The piece has advanced."},
            {W::kAmountText, u"{0}/{1}"},
            {L::kCloseText, u"Close"},
            {L::kAdvanceText, u"Advance"},
            {L::kLevelHintText, u"Refine the piece to level 7 first."},
            {L::kCostLabelText, u"Cost"},
            {L::kTopLevelText, u"Top level"},
            {L::kItemNameTexts[0], u"Tin Buckler"},
            {L::kItemNameTexts[1], u"Silver Buckler"},
            {L::kItemNameTexts[2], u"Silver Ore"},
            {L::kItemNameTexts[3], u"Polish Cloth"}};
}

void StoreItemAdvanceDemoRows()
{
    using L = ItemAdvanceLayout;
    // The index into this array is also the index into kItemNameTexts: i = 2 gives id 13303 with
    // the name id 918113, "Silver Ore".
    const uint16_t ids[4] = {L::kItem, L::kProduct, L::kMaterials[0], L::kMaterials[1]};
    auto* items = System::ArrayOf<ItemRow>::New(4);
    for (int32_t i = 0; i < 4; ++i)
    {
        // Init runs before the fields are assigned, so nothing it sets can overwrite them.
        items->At(i).Init(0);
        items->At(i).id = ids[i];
        // Index 1 is the product, which gets grade 3 against 2 for the others, so advancing
        // visibly raises the grade.
        items->At(i).grade = static_cast<uint8_t>(i == 1 ? 3 : 2);
        items->At(i).nameText = L::kItemNameTexts[i];
    }
    // Row 0, the demo's item, is the one given stat kinds. The matching kStatValues are not stored
    // here, since they belong to a held copy and not to the item table.
    for (int32_t k = 0; k < 2; ++k)
        items->At(0).refs->At(k).kind = L::kStatKinds[k];
    DataMgr::get_Instance()->StoreItemRows(items);
    auto* recipes = System::ArrayOf<RecipeRow>::New(1);
    RecipeRow& recipe = recipes->At(0);
    // The reference writes straight into the array's element. It is reset first, so material slots
    // past the three filled below keep their default values.
    recipe = RecipeRow{};
    recipe.recipeId = L::kRecipe;
    recipe.productItemId = L::kProduct;
    recipe.productCount = 1;
    // The piece being advanced is itself the first material, with a count of 1; the further
    // materials, 3 of one and 1 of the other, come after it.
    recipe.materials[0] = RecipeMaterial{L::kItem, 1};
    recipe.materials[1] = RecipeMaterial{L::kMaterials[0], 3};
    recipe.materials[2] = RecipeMaterial{L::kMaterials[1], 1};
    recipe.surcharge = 500;
    CraftTables::get_Instance()->StoreRecipes(recipes);
}

void RegisterItemAdvanceLayoutClasses()
{
    RegisterItemAdvanceWindowClasses();
}
