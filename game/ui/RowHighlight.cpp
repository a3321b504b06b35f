/*
 * Recolours the rows through small helpers that check every pointer and index on the way and throw
 * the runtime's exceptions. The three public row methods share one course: a loop dims the whole
 * row, then a single entry is fetched again by index and lit. Nothing is kept between calls, so
 * the colours on the graphics are the only record of the selection.
 */
#include "game/ui/RowHighlight.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/framework/ColorTable.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/Throw.h"

#include <type_traits>

namespace
{
constexpr int32_t kDimmedEntry = 45;
constexpr int32_t kBackgroundEntry = 1;
constexpr int32_t kLabelEntry = 9;

// Returns its argument, so a check can stand inside a longer expression. Engine objects are tested
// with op_Implicit, other types against null.
template <class T>
T* Need(T* object)
{
    // The base test needs T to be a complete type, hence the full engine headers above.
    if constexpr (std::is_base_of_v<NuvraEngine::Object, T>)
    {
        if (!NuvraEngine::Object::op_Implicit(object))
            Runtime::ThrowNullReference();
    }
    else if (object == nullptr)
        Runtime::ThrowNullReference();
    return object;
}

template <class E>
E* EntryAt(System::ArrayOf<E*>* row, int32_t index)
{
    // Need throws on a null row, so its comparison here is only a way to run that check first. In
    // a row of 3, index 2 passes while -1 and 3 throw.
    if (Need(row) != nullptr && (index < 0 || index >= row->GetLength()))
        Runtime::ThrowIndexOutOfRange();
    E* entry = row->At(index);
    if (entry == nullptr)
        Runtime::ThrowNullReference();
    return entry;
}

void Paint(NuvraEngine::UI::Graphic* graphic, int32_t entry)
{
    Need(graphic)->set_color(ColorTable::Entry(entry));
}

NuvraEngine::UI::Image* ImageOf(ButtonEntry* entry)
{
    // Two separate checks: the button itself, then the image it returns.
    return Need(Need(entry->button)->get_image());
}

void DimButtons(System::ArrayOf<ButtonEntry*>* row)
{
    for (int32_t i = 0; i < Need(row)->GetLength(); ++i)
    {
        ButtonEntry* entry = EntryAt(row, i);
        Paint(ImageOf(entry), kDimmedEntry);
        Paint(entry->label, kDimmedEntry);
    }
}

void LightButton(System::ArrayOf<ButtonEntry*>* row, int32_t index)
{
    ButtonEntry* entry = EntryAt(row, index);
    Paint(ImageOf(entry), kBackgroundEntry);
    Paint(entry->label, kLabelEntry);
}
} // namespace

void TabEntry::RegisterClass(Runtime::ClassBuilder<TabEntry>& builder)
{
    builder.Field("image", &TabEntry::image, Runtime::kFieldPublic);
    builder.Field("marker", &TabEntry::marker, Runtime::kFieldPublic);
    builder.Field("label", &TabEntry::label, Runtime::kFieldPublic);
}

void ButtonEntry::RegisterClass(Runtime::ClassBuilder<ButtonEntry>& builder)
{
    builder.Field("button", &ButtonEntry::button, Runtime::kFieldPublic);
    builder.Field("label", &ButtonEntry::label, Runtime::kFieldPublic);
}

void RowHighlight::SelectTabAt(System::ArrayOf<TabEntry*>* row, int32_t index)
{
    // The condition runs even for an empty row, so a null row throws before anything is painted.
    for (int32_t i = 0; i < Need(row)->GetLength(); ++i)
    {
        TabEntry* entry = EntryAt(row, i);
        Paint(entry->image, kDimmedEntry);
        Paint(entry->label, kDimmedEntry);
        Need(entry->marker)->SetActive(false);
    }
    // The index is first checked here; with an empty row the loop does nothing and any index
    // throws.
    TabEntry* selected = EntryAt(row, index);
    Paint(selected->image, kBackgroundEntry);
    Paint(selected->label, kLabelEntry);
    Need(selected->marker)->SetActive(true);
}

void RowHighlight::HighlightButtonAt(System::ArrayOf<ButtonEntry*>* row, int32_t index)
{
    DimButtons(row);
    LightButton(row, index);
}

void RowHighlight::HighlightButtonAtByte(System::ArrayOf<ButtonEntry*>* row, int32_t value)
{
    DimButtons(row);
    // The check stands between dimming and lighting, so 256 throws with the row already dimmed. In
    // a row of 5, the value 200 passes here and LightButton throws the index exception instead.
    if (value < 0 || value > 255)
        Runtime::ThrowOverflow();
    LightButton(row, value);
}

void RegisterRowHighlightClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // Rows of a window's prefab: stored with the window that lists them.
    constexpr uint32_t kStored = Runtime::kClassPublic | Runtime::kClassSerializable;
    Runtime::RegisterClass<TabEntry, System::Object>(game, "", "TabEntry", kStored);
    Runtime::RegisterClass<ButtonEntry, System::Object>(game, "", "ButtonEntry", kStored);
}
