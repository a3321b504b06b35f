// FontPrewarmMgr: the texts whose characters the built-in dynamic font must hold before they are
// drawn, a plain singleton. Callers add their texts as keys of GetTexts (the values are not
// read); RequestAll joins the keys in enumeration order into one text and asks the built-in font
// ("Arial.ttf") to put its characters into its texture in one request (an empty list asks for an
// empty text; a missing font skips the request). Main thread.
// Block 5 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
class String;
namespace Collections::Generic
{
template <class K, class V>
class Dictionary;
}
} // namespace System

class FontPrewarmMgr final : public Singleton<FontPrewarmMgr>
{
public:
    using TextSet = System::Collections::Generic::Dictionary<System::String*, int32_t>;
    static constexpr const char* kFontName = "Arial.ttf";

    FontPrewarmMgr();

    TextSet* GetTexts() const { return texts; }
    void RequestAll();
    // The text of the last RequestAll (null before the first), whether the font took it.
    System::String* GetLastRequest() const { return lastRequest; }
    bool GetLastRequestSent() const { return lastRequestSent; }

    static void RegisterClass(Runtime::ClassBuilder<FontPrewarmMgr>& builder);

private:
    TextSet* texts = nullptr;
    System::String* lastRequest = nullptr;
    bool lastRequestSent = false;
};
