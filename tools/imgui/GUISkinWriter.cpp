/*
 * Builds GUI skins with recognisable backgrounds and converts skins to and from record bytes.
 * MakeSkin creates the skin, then writes each style's native record directly, with MakeTexture
 * drawing the framed backgrounds. Styles refer to those textures by instance ID while the writer's
 * list owns them, so the writer has to outlive any use of the skin that needs its backgrounds. The
 * two record functions need no writer and hand the skin and its class to the UI component record
 * code.
 */
#include "tools/imgui/GUISkinWriter.h"

#include "engine/ui/imgui/BuiltinTexture2D.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/scripting/ScriptableObject.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/ui/imgui/GUISettings.h"
#include "engine/ui/imgui/GUISkin.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tools/ui/UIComponentRecord.h"

namespace
{
struct FramedColours
{
    ColorRGBA32 fill;
    ColorRGBA32 frame;
};

// Per-texel callback whose user pointer must be a FramedColours. The frame takes two texels on
// each side, so a 16 x 16 texture keeps a 12 x 12 fill, with x and y from 2 to 13.
void FillFramed(void* user, uint8_t* texel, int x, int y, int width, int height)
{
    const auto* colours = static_cast<const FramedColours*>(user);
    const bool frame = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
    const ColorRGBA32& c = frame ? colours->frame : colours->fill;
    texel[0] = c.r;
    texel[1] = c.g;
    texel[2] = c.b;
    texel[3] = c.a;
}

// Writes through the returned reference change the style itself. The cast is unchecked, so style
// must be non-null and its m_Ptr must hold a GUIStyleRecord.
GUIStyleRecord& RecordOf(NuvraEngine::GUIStyle* style)
{
    return *static_cast<GUIStyleRecord*>(style->m_Ptr);
}

void SetTextColor(GUIStyleStateRecord& state, float r, float g, float b)
{
    state.textColor[0] = r;
    state.textColor[1] = g;
    state.textColor[2] = b;
    state.textColor[3] = 1.0f;
}
} // namespace

GUISkinWriter::~GUISkinWriter()
{
    for (Nuvra::Texture2D* texture : m_Textures)
        DestroySingleObject(texture);
}

// Slots must not be negative, or % would give negative steps. Channels stay within 40 to 219: slot
// 4 gives red 40 + 212 % 180 = 72, green 40 + 388 % 180 = 68 and blue 40 + 116 = 156.
ColorRGBA32 GUISkinWriter::SlotFill(int32_t slot)
{
    // Distinct, mid-range colours: slot s takes a step around the colour wheel.
    const uint8_t r = uint8_t(40 + (slot * 53) % 180);
    const uint8_t g = uint8_t(40 + (slot * 97) % 180);
    const uint8_t b = uint8_t(40 + (slot * 29) % 180);
    return ColorRGBA32(r, g, b, 255);
}

Nuvra::Texture2D* GUISkinWriter::MakeTexture(const char* name, ColorRGBA32 fill, ColorRGBA32 frame)
{
    FramedColours colours{fill, frame};
    Nuvra::Texture2D* texture =
        Nuvra::CreateBuiltinTexture2D(name, 16, 16, kTexFormatRGBA32, &FillFramed, &colours, 0, false);
    // A failed creation is returned as null but not stored, so the destructor meets no null from
    // here.
    if (texture != nullptr)
        m_Textures.push_back(texture);
    return texture;
}

NuvraEngine::GUISkin* GUISkinWriter::MakeSkin(const std::vector<GUISkinCustomStyleSpec>& customStyles)
{
    auto* skin = static_cast<NuvraEngine::GUISkin*>(Scripting::CreateScriptableObjectByName("GUISkin"));
    if (skin == nullptr)
        return nullptr;
    const ColorRGBA32 white(255, 255, 255, 255);
    for (int32_t slot = 0; slot < NuvraEngine::GUISkin::kBuiltinStyleCount; ++slot)
    {
        NuvraEngine::GUIStyle* style = skin->GetBuiltinStyle(slot);
        if (style == nullptr)
            continue;
        GUIStyleRecord& record = RecordOf(style);
        const std::string name = NuvraEngine::GUISkin::BuiltinStyleName(slot);
        Nuvra::Texture2D* normal = MakeTexture(name.c_str(), SlotFill(slot), white);
        record.states[0].background = normal != nullptr ? normal->GetInstanceID() : 0;
        SetTextColor(record.states[0], 0.9f, 0.9f, 0.9f);
        record.border = RectOffsetRecord{4, 4, 4, 4};
        record.padding = RectOffsetRecord{3, 3, 2, 2};
        record.margin = RectOffsetRecord{4, 4, 4, 4};
        record.alignment = 4;
        // Sizes cycle through 12, 13 and 14, so neighbouring slots differ; slot 4 gets 13.
        record.fontSize = 12 + slot % 3;
        if (slot == NuvraEngine::GUISkin::kButton || slot == NuvraEngine::GUISkin::kToggle)
        {
            Nuvra::Texture2D* hover = MakeTexture((name + " hover").c_str(), ColorRGBA32(60, 200, 60, 255), white);
            record.states[1].background = hover != nullptr ? hover->GetInstanceID() : 0;
            SetTextColor(record.states[1], 1.0f, 1.0f, 0.2f);
        }
        if (slot == NuvraEngine::GUISkin::kToggle)
        {
            Nuvra::Texture2D* on = MakeTexture((name + " on").c_str(), ColorRGBA32(200, 60, 200, 255), white);
            record.states[4].background = on != nullptr ? on->GetInstanceID() : 0;
            record.imagePosition = 0;
        }
        // These values replace the alignment given to all slots above, so this step has to come
        // after the common ones.
        if (slot == NuvraEngine::GUISkin::kTextField || slot == NuvraEngine::GUISkin::kTextArea)
        {
            record.alignment = 0;
            record.textClipping = 1;
            record.wordWrap = slot == NuvraEngine::GUISkin::kTextArea ? 1 : 0;
        }
    }
    // Without custom styles the skin still receives an array, of length zero, rather than null.
    auto* customs = System::ArrayOf<NuvraEngine::GUIStyle*>::New(int32_t(customStyles.size()));
    for (size_t i = 0; i < customStyles.size(); ++i)
    {
        const GUISkinCustomStyleSpec& spec = customStyles[i];
        auto* style = Runtime::New<NuvraEngine::GUIStyle>();
        style->set_name(System::String::NewUtf8(spec.name.c_str()));
        GUIStyleRecord& record = RecordOf(style);
        Nuvra::Texture2D* background = MakeTexture(spec.name.c_str(), spec.fill, white);
        record.states[0].background = background != nullptr ? background->GetInstanceID() : 0;
        record.padding = RectOffsetRecord{spec.padding, spec.padding, spec.padding, spec.padding};
        (*customs)[int32_t(i)] = style;
    }
    skin->set_customStyles(customs);
    NuvraEngine::GUISettings* settings = skin->get_settings();
    settings->set_doubleClickSelectsWord(false);
    settings->set_cursorColor(NuvraEngine::Color{1.0f, 0.8f, 0.0f, 1.0f});
    settings->set_cursorFlashSpeed(1.5f);
    settings->set_selectionColor(NuvraEngine::Color{0.2f, 0.4f, 1.0f, 0.5f});
    return skin;
}

std::vector<uint8_t> WriteGUISkinRecord(NuvraEngine::GUISkin* skin)
{
    return WriteUIComponentRecord(skin, Runtime::ClassOf<NuvraEngine::GUISkin>());
}

bool ReadGUISkinRecord(const uint8_t* bytes, size_t size, NuvraEngine::GUISkin* skin, std::string& error)
{
    const bool read = ReadUIComponentRecord(bytes, size, skin, Runtime::ClassOf<NuvraEngine::GUISkin>(), error);
    // Runs after a failed read too, so the skin is refreshed from whatever its fields now hold,
    // while the return value reports the read alone.
    skin->Refresh();
    return read;
}
