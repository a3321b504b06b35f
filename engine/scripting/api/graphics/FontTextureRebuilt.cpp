// The texture-rebuilt event of NuvraEngine.Font: the class-wide event and the font's own callback,
// raised by the engine through "InvokeTextureRebuilt_Internal".
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Throw.h"

namespace NuvraEngine
{
namespace
{
using FontHandler = Events::EngineAction1<Font*>;

// One slot for the whole class, shared by all fonts; null means that no handler is subscribed.
FontHandler* s_TextureRebuilt = nullptr;
} // namespace

void Font::add_textureRebuilt(FontHandler* handler)
{
    // The combined delegate is stored only after the cast passes, so a failed cast leaves the
    // earlier handlers in place.
    s_TextureRebuilt = static_cast<FontHandler*>(
        CastChecked(System::Delegate::Combine(s_TextureRebuilt, handler), Runtime::ClassOf<FontHandler>()));
}

void Font::remove_textureRebuilt(FontHandler* handler)
{
    s_TextureRebuilt = static_cast<FontHandler*>(
        CastChecked(System::Delegate::Remove(s_TextureRebuilt, handler), Runtime::ClassOf<FontHandler>()));
}

void Font::InvokeTextureRebuilt_Internal(Font* font)
{
    // The class-wide event goes first, and its handlers get the font even when it is null; the
    // null check comes only after them. An exception from a handler leaves the method at once, so
    // the font's own callback does not run.
    if (s_TextureRebuilt != nullptr)
        s_TextureRebuilt->Invoke(font);
    if (font == nullptr)
        Runtime::ThrowNullReference();
    if (font->m_FontTextureRebuildCallback != nullptr)
        font->m_FontTextureRebuildCallback->Invoke();
}

void Font::RegisterClass(Runtime::ClassBuilder<Font>& builder)
{
    builder.Field("m_FontTextureRebuildCallback", &Font::m_FontTextureRebuildCallback);
    builder.Method<&Font::InvokeTextureRebuilt_Internal>("InvokeTextureRebuilt_Internal");
}
} // namespace NuvraEngine
