/*
 * Keeps the twenty built-in styles of a skin reachable by slot index, by runtime property and by
 * name. The index ties these together, since the name list, the member pointers and the property
 * accessors all follow one order. Setters store their value and end in Refresh, which builds the
 * name table anew, and lookups build it themselves if none exists yet. The current skin and the
 * error style are statics shared by all skins.
 */
#include "engine/ui/imgui/GUISkin.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUISettings.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "engine/ui/imgui/GUIStyleState.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Char.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <cctype>
#include <string>

namespace NuvraEngine
{
namespace
{
// Index i here must name the member at kBuiltinSlots[i]. Entry 4, "textField", gives the table
// name "textfield" and the field name "m_textField".
const char* const kBuiltinProperties[GUISkin::kBuiltinStyleCount] = {
    "box", "button", "toggle", "label", "textField", "textArea", "window", "horizontalSlider",
    "horizontalSliderThumb", "verticalSlider", "verticalSliderThumb", "horizontalScrollbar",
    "horizontalScrollbarThumb", "horizontalScrollbarLeftButton", "horizontalScrollbarRightButton",
    "verticalScrollbar", "verticalScrollbarThumb", "verticalScrollbarUpButton", "verticalScrollbarDownButton",
    "scrollView"};

// The table names (the property names in lower case) and the stored field names ("m_" and the
// property name), made once.
struct BuiltinNames
{
    std::string table[GUISkin::kBuiltinStyleCount];
    std::string field[GUISkin::kBuiltinStyleCount];
};

const BuiltinNames& Names()
{
    // Made on the first call and never freed, so the c_str() pointers handed out by
    // BuiltinStyleName stay valid.
    static const BuiltinNames* names = [] {
        auto* made = new BuiltinNames();
        for (int32_t i = 0; i < GUISkin::kBuiltinStyleCount; ++i)
        {
            for (const char* c = kBuiltinProperties[i]; *c != 0; ++c)
                made->table[i] += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
            made->field[i] = std::string("m_") + kBuiltinProperties[i];
        }
        return made;
    }();
    return *names;
}

// Built-in styles are made and entered with the window right after the label.
constexpr int32_t kTableOrder[GUISkin::kBuiltinStyleCount] = {0, 1, 2, 3, 6, 4, 5, 7, 8, 9,
                                                               10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

// Both strings must be non-null, as their lengths are read at once. Identical characters pass
// without being upper-cased.
bool SameNameIgnoringCase(const System::String* a, const System::String* b)
{
    if (a->GetLength() != b->GetLength())
        return false;
    const char16_t* x = a->GetChars();
    const char16_t* y = b->GetChars();
    for (int32_t i = 0; i < a->GetLength(); ++i)
    {
        if (x[i] != y[i] && System::Char::ToUpper(x[i]) != System::Char::ToUpper(y[i]))
            return false;
    }
    return true;
}

// The index is a template argument so that each slot has its own accessor function; Property takes
// accessors as template arguments and could not pass an index at run time.
template <int32_t Index>
GUIStyle* GetSlot(GUISkin* skin)
{
    return skin->GetBuiltinStyle(Index);
}

template <int32_t Index>
void SetSlot(GUISkin* skin, GUIStyle* style)
{
    skin->SetBuiltinStyle(Index, style);
}

template <int32_t... I>
void RegisterSlotProperties(Runtime::ClassBuilder<GUISkin>& builder, std::integer_sequence<int32_t, I...>)
{
    (builder.template Property<&GetSlot<I>, &SetSlot<I>>(kBuiltinProperties[I]), ...);
}
} // namespace

GUIStyle* GUISkin::*const GUISkin::kBuiltinSlots[kBuiltinStyleCount] = {
    &GUISkin::m_box, &GUISkin::m_button, &GUISkin::m_toggle, &GUISkin::m_label, &GUISkin::m_textField,
    &GUISkin::m_textArea, &GUISkin::m_window, &GUISkin::m_horizontalSlider, &GUISkin::m_horizontalSliderThumb,
    &GUISkin::m_verticalSlider, &GUISkin::m_verticalSliderThumb, &GUISkin::m_horizontalScrollbar,
    &GUISkin::m_horizontalScrollbarThumb, &GUISkin::m_horizontalScrollbarLeftButton,
    &GUISkin::m_horizontalScrollbarRightButton, &GUISkin::m_verticalScrollbar, &GUISkin::m_verticalScrollbarThumb,
    &GUISkin::m_verticalScrollbarUpButton, &GUISkin::m_verticalScrollbarDownButton, &GUISkin::m_scrollView};

GUISkin::GUISkin() : m_Settings(Runtime::New<GUISettings>())
{
    // The single null element is skipped by RebuildStyleTable. No table is built here; it waits
    // for Refresh or the first lookup.
    m_CustomStyles = System::ArrayOf<GUIStyle*>::New(1);
}

const char* GUISkin::BuiltinStyleName(int32_t index)
{
    return index >= 0 && index < kBuiltinStyleCount ? Names().table[index].c_str() : "";
}

GUIStyle* GUISkin::GetBuiltinStyle(int32_t index) const
{
    return index >= 0 && index < kBuiltinStyleCount ? this->*kBuiltinSlots[index] : nullptr;
}

void GUISkin::SetBuiltinStyle(int32_t index, GUIStyle* style)
{
    if (index < 0 || index >= kBuiltinStyleCount)
        return;
    // A null style does not stay: the rebuild puts a new GUIStyle into the empty slot.
    this->*kBuiltinSlots[index] = style;
    Refresh();
}

void GUISkin::set_customStyles(System::ArrayOf<GUIStyle*>* value)
{
    m_CustomStyles = value;
    Refresh();
}

void GUISkin::set_font(Font* value)
{
    m_Font = value;
    // Only the current skin changes the shared default font; another skin just keeps its font
    // until Activate.
    if (s_Current != nullptr && Object::CompareObjects(s_Current, this))
        GUIStyle::SetDefaultFont(value);
    Refresh();
}

void GUISkin::Refresh()
{
    if (m_CustomStyles == nullptr)
        Debug::Log(System::String::NewUtf8("The skin has no custom styles array; only its built-in styles are used."));
    RebuildStyleTable();
}

// Replacing keeps the entry's position and the count, so a custom "Button" takes over place 1,
// with its own spelling. An append needs no bounds check because the arrays hold one place for
// each possible call.
void GUISkin::Enter(System::String* name, GUIStyle* style)
{
    for (int32_t i = 0; i < m_TableCount; ++i)
    {
        if (SameNameIgnoringCase((*m_TableNames)[i], name))
        {
            (*m_TableNames)[i] = name;
            (*m_TableStyles)[i] = style;
            return;
        }
    }
    (*m_TableNames)[m_TableCount] = name;
    (*m_TableStyles)[m_TableCount] = style;
    ++m_TableCount;
}

void GUISkin::RebuildStyleTable()
{
    // Empty slots are filled before the table is made, so the loop below can use each built-in
    // style without a null test. The new styles stay in their slots for later rebuilds.
    for (int32_t index : kTableOrder)
    {
        if (this->*kBuiltinSlots[index] == nullptr)
            this->*kBuiltinSlots[index] = Runtime::New<GUIStyle>();
    }
    const int32_t customCount = m_CustomStyles != nullptr ? m_CustomStyles->GetLength() : 0;
    // Sized for the case that no name repeats: 3 custom styles give 23 places. If one of them
    // replaces a built-in, 22 are used and m_TableCount marks the end.
    m_TableNames = System::ArrayOf<System::String*>::New(kBuiltinStyleCount + customCount);
    m_TableStyles = System::ArrayOf<GUIStyle*>::New(kBuiltinStyleCount + customCount);
    // Enter searches the first m_TableCount entries, so the count must be 0 before its first call
    // on the new arrays.
    m_TableCount = 0;
    for (int32_t index : kTableOrder)
    {
        System::String* name = System::String::NewUtf8(Names().table[index].c_str());
        GUIStyle* style = this->*kBuiltinSlots[index];
        Enter(name, style);
        // Overwrites the name the style came with. A style object placed in both the button and
        // toggle slots has two entries but ends up named "toggle".
        style->set_name(name);
    }
    for (int32_t i = 0; i < customCount; ++i)
    {
        GUIStyle* style = (*m_CustomStyles)[i];
        if (style == nullptr)
            continue;
        // Runs after the built-in styles so that custom ones win; of two custom styles with equal
        // names the later one stays.
        Enter(style->get_name(), style);
    }
    // errorStyle() makes a plain style; its stretch and red text are set here, again at each
    // rebuild.
    GUIStyle* error = errorStyle();
    error->set_stretchHeight(true);
    error->get_normal()->set_textColor(Color{1, 0, 0, 1});
}

GUIStyle* GUISkin::TryStyleByName(System::String* name)
{
    // Tested before the table and the name, so a destroyed skin is not rebuilt, and a null name on
    // it returns null instead of throwing.
    if (!Object::op_Implicit(this))
    {
        Debug::LogError(System::String::NewUtf8("The GUI skin has been destroyed; its styles cannot be looked up."));
        return nullptr;
    }
    if (m_TableStyles == nullptr)
        RebuildStyleTable();
    if (name == nullptr)
        Runtime::ThrowArgumentNull("key");
    for (int32_t i = 0; i < m_TableCount; ++i)
    {
        if (SameNameIgnoringCase((*m_TableNames)[i], name))
            return (*m_TableStyles)[i];
    }
    return nullptr;
}

GUIStyle* GUISkin::StyleByName(System::String* name)
{
    if (GUIStyle* style = TryStyleByName(name))
        return style;
    Event* current = Event::get_current();
    // The lookup may have failed because the skin is destroyed, so its name is read only while it
    // is alive; otherwise the message shows ''.
    System::String* skinName = Object::op_Implicit(this) ? get_name() : nullptr;
    const std::string text = "Unable to find style '" + System::String::ToUtf8(name) + "' in skin '" +
                             (skinName != nullptr ? System::String::ToUtf8(skinName) : std::string()) + "' " +
                             (current != nullptr ? std::to_string(current->get_rawType()) : std::string("<no event>"));
    Debug::LogWarning(System::String::NewUtf8(text.c_str()));
    return errorStyle();
}

System::ArrayOf<GUIStyle*>* GUISkin::GetStyles()
{
    if (m_TableStyles == nullptr)
        RebuildStyleTable();
    auto* styles = System::ArrayOf<GUIStyle*>::New(m_TableCount);
    for (int32_t i = 0; i < m_TableCount; ++i)
        (*styles)[i] = (*m_TableStyles)[i];
    return styles;
}

void GUISkin::Activate()
{
    s_Current = this;
    GUIStyle::SetDefaultFont(m_Font);
}

GUIStyle* GUISkin::errorStyle()
{
    if (s_Error == nullptr)
        s_Error = Runtime::New<GUIStyle>();
    return s_Error;
}

void GUISkin::RegisterClass(Runtime::ClassBuilder<GUISkin>& builder)
{
    builder.Field("m_Font", &GUISkin::m_Font, Runtime::kFieldPublic);
    for (int32_t i = 0; i < kBuiltinStyleCount; ++i)
        builder.Field(Names().field[i].c_str(), kBuiltinSlots[i], Runtime::kFieldPublic);
    builder.Field("m_CustomStyles", &GUISkin::m_CustomStyles, Runtime::kFieldPublic);
    builder.Field("m_Settings", &GUISkin::m_Settings, Runtime::kFieldPublic);
    RegisterSlotProperties(builder, std::make_integer_sequence<int32_t, kBuiltinStyleCount>());
    builder.Property<&GUISkin::get_customStyles, &GUISkin::set_customStyles>("customStyles");
    builder.Property<&GUISkin::get_font, &GUISkin::set_font>("font");
    builder.Property<&GUISkin::get_settings>("settings");
    builder.Property<&GUISkin::errorStyle>("error");
    builder.Property<&GUISkin::get_current>("current");
    builder.Method<&GUISkin::OnEnable>("OnEnable");
    builder.Method<&GUISkin::Refresh>("Refresh");
    builder.Method<&GUISkin::StyleByName>("GetStyle");
    builder.Method<&GUISkin::TryStyleByName>("FindStyle");
    builder.Method<&GUISkin::Activate>("MakeCurrent");
}

void RegisterNuvraEngineGUISkinClasses()
{
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    // GUISkin is registered last, so finding it means both classes are in place and a repeated
    // call does nothing.
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "GUISkin") != nullptr)
        return;
    Runtime::RegisterClass<GUISettings>(engine, "NuvraEngine", "GUISettings", Runtime::kClassPublic | Runtime::kClassSerializable);
    Runtime::RegisterClass<GUISkin, ScriptableObject>(engine, "NuvraEngine", "GUISkin");
}
} // namespace NuvraEngine
