/*
 * Supplies the starting values of a text's font settings, brings loaded sizes into range and
 * describes the stored fields to the runtime. Values set in code bypass the clamping, which
 * happens just in the callback that runs after loading.
 */
#include "engine/ui/FontData.h"

#include "engine/scripting/api/graphics/TextGenerator.h"
#include "engine/scripting/api/math/Mathf.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

namespace NuvraEngine::UI
{
// Sets every field except the font, which stays null until the caller assigns one. Each call
// creates a new object, so texts do not share settings.
FontData* FontData::Default()
{
    auto* data = Runtime::New<FontData>();
    data->m_FontSize = 14;
    data->m_LineSpacing = 1.0f;
    data->m_FontStyle = 0;
    data->m_BestFit = false;
    data->m_MinSize = 10;
    data->m_MaxSize = 40;
    data->m_Alignment = 0;
    data->m_HorizontalOverflow = 0;
    data->m_VerticalOverflow = 0;
    data->m_RichText = true;
    return data;
}

void FontData::OnAfterDeserialize()
{
    // Loaded data does not pass through a setter that limits it. A stored size of 500 becomes 300
    // and -4 becomes 0. Each size is clamped alone, so the order of minimum and maximum is not
    // checked.
    m_FontSize = Mathf::Clamp(m_FontSize, 0, 300);
    m_MinSize = Mathf::Clamp(m_MinSize, 0, 300);
    m_MaxSize = Mathf::Clamp(m_MaxSize, 0, 300);
}

void FontData::RegisterClass(Runtime::ClassBuilder<FontData>& builder)
{
    // Creates a separate attribute for each field, carrying the name under which older data stored
    // it. Dropping one would lose that setting when such data is loaded.
    auto former = [](const char* name) {
        return Runtime::New<FormerlySerializedAsAttribute>(System::String::NewUtf8(name));
    };
    builder.Implements<ISerializationCallbackReceiver>();
    builder.Field("m_Font", &FontData::m_Font).Attribute(former("font")).Attribute(Runtime::New<SerializeField>());
    builder.Field("m_FontSize", &FontData::m_FontSize)
        .Attribute(former("fontSize"))
        .Attribute(Runtime::New<SerializeField>());
    builder.Field("m_FontStyle", &FontData::m_FontStyle)
        .Attribute(former("fontStyle"))
        .Attribute(Runtime::New<SerializeField>());
    builder.Field("m_BestFit", &FontData::m_BestFit).Attribute(Runtime::New<SerializeField>());
    builder.Field("m_MinSize", &FontData::m_MinSize).Attribute(Runtime::New<SerializeField>());
    builder.Field("m_MaxSize", &FontData::m_MaxSize).Attribute(Runtime::New<SerializeField>());
    builder.Field("m_Alignment", &FontData::m_Alignment)
        .Attribute(former("alignment"))
        .Attribute(Runtime::New<SerializeField>());
    builder.Field("m_RichText", &FontData::m_RichText)
        .Attribute(former("richText"))
        .Attribute(Runtime::New<SerializeField>());
    builder.Field("m_HorizontalOverflow", &FontData::m_HorizontalOverflow).Attribute(Runtime::New<SerializeField>());
    builder.Field("m_VerticalOverflow", &FontData::m_VerticalOverflow).Attribute(Runtime::New<SerializeField>());
    builder.Field("m_LineSpacing", &FontData::m_LineSpacing).Attribute(Runtime::New<SerializeField>());
    // Both serialization callbacks are registered as public virtual methods under their interface
    // names.
    const uint16_t callback = Runtime::kMethodPublic | Runtime::kMethodVirtual;
    builder.Method<&FontData::OnBeforeSerialize>("OnBeforeSerialize", callback);
    builder.Method<&FontData::OnAfterDeserialize>("OnAfterDeserialize", callback);
}
} // namespace NuvraEngine::UI
