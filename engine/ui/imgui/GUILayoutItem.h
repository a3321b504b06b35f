// The records of automatic GUI layout. `GUILayoutItem` is one laid-out rectangle with its minimum
// and maximum sizes and stretch weights, taken from its style and from size options;
// `GUILayoutItemGroup` lays a list of children out along one axis (a column when vertical, a row
// otherwise): the width pass sums (row) or maximises (column) the children's widths with
// neighbouring margins collapsing into the larger one and the group's padding absorbing the outer
// ones; placement shares the given space between minimum and maximum sizes, then by stretch
// weights, and rounds positions (halves to even). Widths are settled before heights.
//
// Items are managed objects made on the layout event and kept until the next one (a layout state
// hands the plain ones out again on its next layout event). Paddings are
// read from the styles' native records; an entry's margin is read from its style's record by its
// parent's width pass and kept in the entry for the walks after it. A null style fails with
// NullReferenceException at the first read; a size option of the wrong value type with
// InvalidCastException. Main thread.
#pragma once

#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>
#include <string>

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace NuvraEngine
{
class GUIStyle;

// Kinds of `GUISizeOption`.
enum GUISizeOptionKind : int32_t
{
    kGUIFixedWidth = 0,
    kGUIFixedHeight = 1,
    kGUIMinWidth = 2,
    kGUIMaxWidth = 3,
    kGUIMinHeight = 4,
    kGUIMaxHeight = 5,
    kGUIStretchWidth = 6,
    kGUIStretchHeight = 7,
    kGUISpacing = 13,
};

// One size option: a kind and its value, a float for kinds 0-5 and an integer for 6, 7 and 13.
class GUISizeOption : public System::Object
{
public:
    GUISizeOption() = default;
    GUISizeOption(int32_t kind, float value) : m_Kind(kind), m_Float(value) {}
    GUISizeOption(int32_t kind, int32_t value) : m_Kind(kind), m_Int(value), m_IsInteger(true) {}

    int32_t GetKind() const { return m_Kind; }
    // InvalidCastException when the value is of the other type.
    float GetFloat() const;
    int32_t GetInt() const;

    static void RegisterClass(Runtime::ClassBuilder<GUISizeOption>& builder);

private:
    int32_t m_Kind = 0;
    float m_Float = 0.0f;
    int32_t m_Int = 0;
    bool m_IsInteger = false;
};

using GUISizeOptions = System::ArrayOf<GUISizeOption*>;

class GUILayoutItem : public System::Object
{
public:
    GUILayoutItem() = default;
    // A null style is replaced by GUIStyle.noStyle.
    GUILayoutItem(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style);
    // The style is kept as given (null fails at its first read), then the options apply.
    GUILayoutItem(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style,
                  GUISizeOptions* options);

    // The style's margin; a group's own (the children's outer margins after its width pass when
    // it has no style).
    RectOffsetRecord Margin() const;
    virtual void WidthPass() {}
    virtual void HeightPass() {}
    virtual void PlaceHorizontally(float x, float width);
    virtual void PlaceVertically(float y, float height);
    virtual void ApplyStyle(GUIStyle* style);
    virtual void ApplySizeOptions(GUISizeOptions* options);

    void SetStyle(GUIStyle* style) { ApplyStyle(style); }
    GUIStyle* GetStyle() const { return m_Style; }
    bool IsGroup() const { return m_IsGroup; }

    // How a group's passes reach this entry: through its own operations, or, for an entry of
    // exactly the plain item or the plain group class (as a layout state makes them), without a
    // virtual call.
    enum class PassRoute : uint8_t
    {
        kOwn,
        kPlainItem,
        kPlainGroup
    };
    PassRoute GetPassRoute() const { return m_PassRoute; }

    static inline Rect placeholderRect{0.0f, 0.0f, 1.0f, 1.0f};
    static inline int32_t indentLevel = 0;

    System::String* ToString() override;
    static void RegisterClass(Runtime::ClassBuilder<GUILayoutItem>& builder);

    float minWidth = 0.0f, maxWidth = 0.0f, minHeight = 0.0f, maxHeight = 0.0f;
    Rect rect{0.0f, 0.0f, 0.0f, 0.0f};
    int32_t stretchWidth = 0, stretchHeight = 0;
    // A group's own margin. Any other entry's is its style's margin as the layout pass read it
    // last: taken with the style and again by the parent's width pass, so that the walks after
    // it (nothing runs between them that could change a style) read the entry alone.
    RectOffsetRecord margin;

protected:
    // The style with the stretch flags and the margin its record gives (a style of fixed size
    // does not stretch).
    void TakeStyle(GUIStyle* style, const GUIStyleRecord& record)
    {
        stretchWidth = record.fixedWidth == 0.0f && record.stretchWidth != 0 ? 1 : 0;
        stretchHeight = record.fixedHeight == 0.0f && record.stretchHeight != 0 ? 1 : 0;
        margin = record.margin;
        m_Style = style;
    }

    GUIStyle* m_Style = nullptr;
    bool m_IsGroup = false;

private:
    friend class GUILayoutState;
    PassRoute m_PassRoute = PassRoute::kOwn;
};

class GUILayoutItemGroup : public GUILayoutItem
{
public:
    GUILayoutItemGroup();
    // Gives the group the values of a new one again, keeping its list of children (emptied): for
    // a group made anew in place (by the layout state's take, beside which it is defined).
    inline void MakeAnew();

    void WidthPass() override;
    void HeightPass() override;
    void PlaceHorizontally(float x, float width) override;
    void PlaceVertically(float y, float height) override;
    void ApplyStyle(GUIStyle* style) override;
    void ApplySizeOptions(GUISizeOptions* options) override;

    void Append(GUILayoutItem* item);
    // The item at the replay cursor, then the cursor moves on; ArgumentException naming the
    // position, the item count and the raw event type when the group has no more.
    GUILayoutItem* NextItem();
    void RewindCursor() { cursor = 0; }
    // The rectangle of the item before the cursor; logs and answers the placeholder without one.
    Rect LastItemRect();
    int32_t GetItemCount() const;
    GUILayoutItem* GetItem(int32_t index) const;

    System::String* ToString() override;
    static void RegisterClass(Runtime::ClassBuilder<GUILayoutItemGroup>& builder);

    System::Collections::Generic::List<GUILayoutItem*>* items = nullptr;
    bool isVertical = true;
    bool resetCoords = false;
    float spacing = 0.0f;
    bool sameSize = true;
    bool isWindow = false;
    int32_t windowID = -1;
    int32_t cursor = 0;
    int32_t stretchableCountX = 100, stretchableCountY = 100;
    bool userSpecifiedWidth = false, userSpecifiedHeight = false;
    float childMinWidth = 100.0f, childMaxWidth = 100.0f, childMinHeight = 100.0f, childMaxHeight = 100.0f;

private:
    // The pass along the group's axis (sums) or across it (maxima), for width or height; one
    // instance an axis, so that the axis' fields are fixed where they are read. `spacer` is the
    // spaces' style, read once by the outermost pass (nothing a pass runs can change it).
    template <bool horizontalAxis>
    void SizePass(const GUIStyle* spacer);
    template <bool horizontalAxis>
    void Place(float position, float size, const GUIStyle* spacer);
    // The bodies of the two: `nested` is false in the out-of-line pass, whose plain child groups
    // run the body in line (true), so that a group of rows walks its rows without a call each;
    // the nested body's own child groups go through the out-of-line pass.
    template <bool horizontalAxis, bool nested>
    void SizePassBody(const GUIStyle* spacer);
    template <bool horizontalAxis, bool nested>
    void PlaceBody(float position, float size, const GUIStyle* spacer);
    // A child's pass and placement along one axis, by its route.
    template <bool horizontalAxis, bool nested>
    static void ChildSizePass(GUILayoutItem* child, const GUIStyle* spacer);
    template <bool horizontalAxis, bool nested>
    static void PlaceChild(GUILayoutItem* child, float position, float size, const GUIStyle* spacer);
};

// The name of a GUI event type ("MouseDown" ... "ContextClick"; the number for others).
std::string GUIEventTypeName(int32_t type);
// lo below lo, hi above hi, else v.
float ClampGUILayout(float v, float lo, float hi);
// Rounds to the nearest whole number, halves to the even neighbour.
float RoundGUILayout(float value);
// The style's native record; NullReferenceException for a null style.
const GUIStyleRecord& GUILayoutStyleRecord(GUIStyle* style);
} // namespace NuvraEngine
