// Window layouts: a game window's prefab described as a table, the window's name and class and,
// per script field of the class in declaration order, the widget the field refers to: its kind,
// the child's name, its rectangle (centred on the window's stretched root) and its sprite. The
// writer makes one child per row under the root (or under an earlier row's child), adds the window component and stores every
// field's reference to its child's widget, so the loaded window finds its widgets as the game's
// prefabs give them. A list row makes a vertical scroll view: the child (a raycast plate and the
// scroll rect), a clipped viewport over the whole child and a content carrying the list's source
// and the recycling list, with one line template ("Line", the row's line height, a text filling
// it and the row's line-item component, then the row's line parts) at its top. An input row makes
// an input field whose text is a child. Prefab names follow the window-prefab rule
// (the first five characters of the window name). Main thread, while a prefab is made; the
// classes named must be registered.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Runtime
{
class Class;
}
namespace System
{
class Object;
}
class UIPrefabParts;
struct UIPrefabSpec;
struct UISpriteSpec;
class UISpriteSet;

enum class LayoutWidget
{
    // UI::Text (the field holds the text component).
    Text,
    // UI::Image of the row's sprite (none: white).
    Image,
    // UI::Image and UI::Button, the image its target graphic (the field holds the button).
    Button,
    // The same button whose field holds its game object (a template the window clones whole).
    ButtonObject,
    // An empty node (the field holds its game object).
    Node,
    // The node's RectTransform.
    Rect,
    // A vertical recycling list (the field holds the LoopScrollList).
    List,
    // A node whose image of the row's sprite takes the touches (the field holds its game object).
    Plate,
    // UI::InputField over an image, its text a child "<child>Text" (the field holds the input).
    Input,
    // UI::RawImage in the row's tint, taking no taps (the field holds the raw image): a texture
    // the window sets shows in it.
    RawImage,
    // A vertical scroll view over an image of the row's sprite and tint (the field holds the
    // UI::ScrollRect): its content's first row is a plate of the row's tint holding one text of
    // the row's font and colour that wraps at the row's width, for a window that sizes the
    // content by its text.
    Scroll,
    // UI::Toggle over an image of the row's sprite and tint (its target graphic, taking the
    // touches) with its check mark, the child "<child>Check" inset in the row's colour (the field
    // holds the toggle).
    Toggle,
    // UI::Slider over its track, an image of the row's sprite and tint taking no taps, its fill
    // the child "<child>Fill" (under "<child>FillArea", inset 4) in the row's colour, running left
    // to right from value 0; not moved by taps (the field holds the slider): a bar the window
    // sets.
    Slider,
    // No widget: the field holds an array of the layout's sprites, the ones `spriteNames` names
    // in order (sprites the window puts on its widgets itself, a button's lit and dim looks).
    Sprites,
};

// A part under a list's line template (a text, an image, a raw image, a button or a toggle with
// its check), placed on its parent's centre; the parent is an earlier part (its index) or the line itself
// (-1).
struct LayoutLinePart
{
    std::string name;
    int parent;
    LayoutWidget kind;
    NuvraEngine::Vector2 centre;
    NuvraEngine::Vector2 size;
    int32_t fontSize = 24;
    ColorRGBA32 colour = ColorRGBA32(255, 255, 255, 255);
    // Images: their colour.
    ColorRGBA32 tint = ColorRGBA32(255, 255, 255, 255);
    // Images and buttons: a sprite of the layout's sprite set (empty: none).
    std::string sprite = {};
    // Texts: the text table's row they show as the window loads (0: empty).
    uint32_t labelText = 0;
};

// A part of each cell of a cells row (a text, an image, a button or a node), placed on its
// parent's centre: an earlier part (its index) or the cell itself (-1). In cells whose elements
// are records, the record's field the part's widget fills (null: none); "<field>.<member>" fills
// the member of the record the cell's record holds in that field (a class stored with the prefab,
// made for the cell when still empty; parts naming the same field share it); "<field>[<i>]"
// fills element i of the array of widgets the record holds in that field, "<field>[<i>].<member>"
// the member of the record (a class stored with the prefab) element i of that array holds: the
// array, when still empty, is made one longer than the highest element the row's parts name, and
// each element's record when first named (parts naming the same element share it).
struct LayoutCellPart
{
    std::string name;
    int parent;
    LayoutWidget kind;
    NuvraEngine::Vector2 centre;
    NuvraEngine::Vector2 size;
    const char* field = nullptr;
    std::string sprite = {};
    int32_t fontSize = 24;
    ColorRGBA32 colour = ColorRGBA32(255, 255, 255, 255);
    ColorRGBA32 tint = ColorRGBA32(255, 255, 255, 255);
    // Texts: the text table's row they show as the window loads (0: empty).
    uint32_t labelText = 0;
    // The part's object starts inactive: a mark the window shows itself.
    bool hidden = false;
};

struct LayoutField
{
    // The window class's field that refers to the widget (null: none, the window finds the
    // widget by its name).
    const char* field;
    LayoutWidget kind;
    std::string child;
    NuvraEngine::Vector2 centre;
    NuvraEngine::Vector2 size;
    // A sprite of the layout's sprite set (empty: none).
    std::string sprite = {};
    // Texts (and a list's line texts): the font size and the colour.
    int32_t fontSize = 24;
    ColorRGBA32 colour = ColorRGBA32(255, 255, 255, 255);
    // Images, buttons, lists and inputs: the colour of their image.
    ColorRGBA32 tint = ColorRGBA32(255, 255, 255, 255);
    // Lists: the line height, the pooled lines and the line template's item component class.
    float lineHeight = 40.0f;
    int32_t poolSize = 6;
    Runtime::Class* lineItem = nullptr;
    // Lists: the parts under the line template, in addition to its own text.
    std::vector<LayoutLinePart> lineParts = {};
    // A component added beside the widget (a behaviour that drives it): the field holds it
    // instead, and its "target" field, when it has one, holds the widget. A field of another
    // class than the row's widget or companion (a game object, a button's image) holds the
    // widget's object or component of the field's class.
    Runtime::Class* companion = nullptr;
    // The child of the latest earlier row of that name the widget goes under, its centre then
    // on that row's (empty: the window's root).
    std::string parent = {};
    // Lists: wires the line-item component to its parts (their nodes in lineParts order) when the
    // prefab is made (none: the component finds them itself).
    std::function<void(System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& partNodes)> lineWire = {};
    // Images: filled from the left by the fill amount the window sets (0 at first); they need a
    // sprite to cut.
    bool filled = false;
    // Buttons and toggles: the text table's row their caption shows (0: none), drawn over them in
    // a child "<child>Caption" at `fontSize` in black or white, whichever reads on `tint`, shrunk
    // to fit (best fit) where it is longer than the control is wide; a captioned toggle's check
    // is a bar along its foot.
    uint32_t captionText = 0;
    // Buttons: the caption's own text in place of its row's id (empty: the id's). The window's
    // load resolves the ids of active texts only, so a control the prefab stores under an
    // inactive object (a popup the window shows later) carries its row's text itself.
    std::string captionShown = {};
    // Toggles: on at first (nothing sent), and the window's method that each change of the toggle
    // calls, stored as the game's prefabs store such a call (null: none); buttons: the method their
    // click calls, stored the same way. The method takes no argument, or the integer the call
    // stores with it (`callArgument`: a button's index, a tab's code).
    bool on = false;
    const char* valueCall = nullptr;
    // Toggles: the radio group they belong to (empty: none). Toggles naming the same group share
    // one ToggleGroup on an empty node of that name under the window's root, made with the first
    // of them: switching one on switches the others off, and the last one on stays on.
    std::string toggleGroup = {};
    std::optional<int32_t> callArgument = std::nullopt;
    // The value call takes the control itself (the toggle or the button, stored as the call's
    // object argument) in place of an integer: a handler that reads the toggle's state.
    bool callPassesControl = false;
    // Buttons: the value call is a method of the row's companion beside the button (a cell that
    // hands its own press on) in place of the window's.
    bool callsCompanion = false;
    // Texts: the text table's row they show as the window loads (0: empty until the window
    // sets them), for a label the window never changes.
    uint32_t labelText = 0;
    // Texts: the label's own text in place of its row's id (empty: the id's), for a label under an
    // inactive object, whose id the window's load does not resolve (as captionShown).
    std::string labelShown = {};
    // Texts: the lines wrap at the row's width (a body of several sentences) in place of running
    // past its sides.
    bool wraps = false;
    // The widget's object starts inactive: a template the window copies and shows itself.
    bool hidden = false;
    // A field holding a record (a class stored with the prefab): the widget goes into the
    // record's field of this name, the record made when the window's field is still empty; rows
    // naming the same field share its record.
    const char* recordField = nullptr;
    // Cells: above 0 the row is an array of that many cells laid out in a row (cellColumns 0) or
    // a grid of cellColumns, cell i ("<child><i>", from 0) the row's widget at `centre` moved by
    // cellStep.x a column and down by cellStep.y a line, with `cellParts` under each. The field
    // holds an array of cellCount elements, one a cell: an element of a widget class (a text,
    // an image, a graphic, a game object, a transform ...) is the cell's widget of that class; a
    // record (a class or a value type stored with the prefab) gets each part's widget in the
    // part's field and the cell's own in `cellField`. Under an earlier cells row (`parent` its
    // child), cell i goes under that row's cell i.
    int32_t cellCount = 0;
    int32_t cellColumns = 0;
    NuvraEngine::Vector2 cellStep = {};
    std::vector<LayoutCellPart> cellParts = {};
    const char* cellField = nullptr;
    // Cells: the text row each cell shows, in cell order (a text its label, another widget its
    // caption); empty: the row's own for every cell.
    std::vector<uint32_t> cellTexts = {};
    // Cells of buttons with a value call: cell i's click passes callArgument + i (a bar of tabs
    // whose call takes the tab's number); false: every cell passes callArgument.
    bool cellArguments = false;
    // Sprites rows: the names of the sprites of the layout's sprite set the array holds.
    std::vector<std::string> spriteNames = {};
};

struct WindowLayout
{
    std::string windowName;
    Runtime::Class* windowClass = nullptr;
    std::vector<LayoutField> fields;
    // Sets the window's stored fields that hold no widget (its tables of ids) as the prefab is
    // made, after the widgets' fields (none: the class's own values).
    std::function<void(System::Object* window)> values = {};
};

// The prefab of the layout (the sprites are looked up in the set the bundle is written with).
UIPrefabSpec WindowLayoutPrefab(const WindowLayout& layout);
// False with error when the layout's window name holds no id, it names no class or a field its
// class lacks, or a control's value call names no method of the class (of the row's companion
// for a call on it); for cells, when the field
// holds no array, or its records are not stored with a prefab or lack a field a part names, or a
// part's path is not one of the forms above or names an array's element that it cannot fill; for
// sprites, when the field holds no stored array of sprites.
bool CheckLayout(const WindowLayout& layout, std::string& error);
// The bundle of the layouts' prefabs with the sprites; empty with error when a layout is refused
// (CheckLayout), a sprite or a prefab cannot be made, or a sprites row names a sprite the sprites
// lack.
std::vector<uint8_t> BuildWindowLayoutBundle(const std::string& bundleName, const std::vector<WindowLayout>& layouts,
                                             const std::vector<UISpriteSpec>& sprites, std::string& error);
// The same with ready prefabs added after the layouts' ones.
std::vector<uint8_t> BuildWindowLayoutBundle(const std::string& bundleName, const std::vector<WindowLayout>& layouts,
                                             const std::vector<UISpriteSpec>& sprites, std::string& error,
                                             const std::vector<UIPrefabSpec>& prefabs);
// The text of row `id` of a layouts' text table, in UTF-8 (empty when the table has no such row):
// for a caption stored under an inactive object, which carries its text itself (captionShown).
std::string LayoutRowText(const std::vector<std::pair<uint32_t, std::u16string>>& rows, uint32_t id);
// The window id of a layout's window name (its three digits after the first two characters); -1
// when they are no number.
int32_t WindowLayoutId(const WindowLayout& layout);
