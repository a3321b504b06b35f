/*
 * Collects texts in a dictionary used as a set, then joins its keys and requests all their
 * characters from the built-in font at once. Callers must add their texts before the request,
 * since later ones wait for the next call.
 */
#include "game/ui/FontPrewarmMgr.h"

#include "engine/scripting/api/core/Resources.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "game/framework/GameLog.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"

#include <string>

FontPrewarmMgr::FontPrewarmMgr() : texts(Runtime::New<TextSet>()) {}

void FontPrewarmMgr::RequestAll()
{
    System::String* all = System::String::GetEmpty();
    // Keys are joined as they are, without removing repeated characters: "ab" and "bc" give
    // "abbc".
    for (const auto& entry : *texts)
        all = System::String::Concat(all, entry.key);
    auto* font = Runtime::As<NuvraEngine::Font>(NuvraEngine::Resources::GetBuiltinResource(
        NuvraEngine::TypeOf<NuvraEngine::Font>(), System::String::NewUtf8(kFontName)));
    GameLog::Log(System::String::NewUtf8(("font prewarm: " + std::to_string(all->GetLength()) + " characters").c_str()));
    // Stored before the font is checked, so the text can be read back even when no request went
    // out.
    lastRequest = all;
    lastRequestSent = NuvraEngine::Object::op_Implicit(font);
    if (lastRequestSent)
        font->RequestCharactersInTexture(all);
}

void FontPrewarmMgr::RegisterClass(Runtime::ClassBuilder<FontPrewarmMgr>& builder)
{
    builder.Field("texts", &FontPrewarmMgr::texts);
    builder.Field("lastRequest", &FontPrewarmMgr::lastRequest);
}
