/*
 * Takes a freshly cloned window to the point where it can be shown, then switches it on and off.
 * InitAfterLoad prepares the transform, texts, fonts, widgets and id, and leaves the object
 * inactive with the loading mark cleared. SetVisible and Show share one path: hand over to a
 * WindowDeferredCall while the mark is set, give up without a live object, else switch the object,
 * record the state and end in a virtual hook. The text and font helpers are static and keep no
 * window state, so they work on any object passed in.
 */
#include "game/ui/WindowBase.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Resources.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/ui/Text.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/FontPrewarmMgr.h"
#include "game/ui/TextMarkup.h"
#include "game/ui/WindowDeferredCall.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/Throw.h"

#include <set>
#include <string>

namespace
{
// Characters 2 to 4 of a window name: the window id.
constexpr int32_t kIdStart = 2;
// With a name such as UI007Shop, Substring(2, 3) yields 007 and the window id is 7; whatever
// follows the fifth character plays no part.
constexpr int32_t kIdLength = 3;

// The warning for a text of the window's whose id the text table lacks, once per element.
void LogMissingText(NuvraEngine::GameObject* window, NuvraEngine::UI::Text* text, System::String* key)
{
    // Lives as long as the program, so reopening a window does not repeat a warning. The whole
    // line is the key: two elements with the same name, window name and text id share one warning.
    static std::set<std::string> s_Logged;
    const std::string line = "Window " + System::String::ToUtf8(window->get_name()) + ": element " +
                             System::String::ToUtf8(text->get_gameObject()->get_name()) + " names text " +
                             System::String::ToUtf8(key) + ", which the text table lacks";
    if (s_Logged.insert(line).second)
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8(line.c_str()));
}
} // namespace

System::String* WindowBase::GetWindowName()
{
    return System::String::GetEmpty();
}

// Tests the component first and its object second, since the cached object is asked for only while
// the component itself is alive. Callers can then rely on a plain null check.
NuvraEngine::GameObject* WindowBase::LiveGameObject()
{
    // A window destroyed with its object reads as none: nothing to show or hide.
    if (!NuvraEngine::Object::op_Implicit(this))
        return nullptr;
    NuvraEngine::GameObject* gameObject = get_CachedGameObject();
    return NuvraEngine::Object::op_Implicit(gameObject) ? gameObject : nullptr;
}

void WindowBase::SetVisible(bool visible)
{
    if (loading)
    {
        // Nothing else changes on this path, so IsShown keeps answering the old state until the
        // deferred call gets through.
        CoroutineMgr::StartRoutine(Runtime::New<WindowDeferredCall>(this, visible));
        return;
    }
    NuvraEngine::GameObject* gameObject = LiveGameObject();
    if (gameObject == nullptr)
        return;
    gameObject->SetActive(visible);
    // Set before the hook runs, so an OnVisible that reads IsShown already sees the new state.
    shown = visible;
    OnVisible(visible);
}

void WindowBase::Show(System::ArrayOf<int32_t>* args)
{
    if (loading)
    {
        // The deferred call keeps the same array, not a copy, so a change the caller makes to it
        // before the replay reaches OnShow.
        CoroutineMgr::StartRoutine(Runtime::New<WindowDeferredCall>(this, args));
        return;
    }
    NuvraEngine::GameObject* gameObject = LiveGameObject();
    if (gameObject == nullptr)
        return;
    gameObject->SetActive(true);
    shown = true;
    if (args == nullptr)
    {
        OnVisible(true);
        return;
    }
    // A show array from an event script shorter than the window's mode needs ends the show here;
    // the window reads its arguments before it changes anything.
    try
    {
        // Only the index exception is caught; any other one leaves Show. After a caught one the
        // window stays active with shown true, because both were set before this call.
        OnShow(args);
    }
    catch (System::IndexOutOfRangeException* failure)
    {
        NuvraEngine::Debug::LogWarning(System::StringFormatter::Format(
            "Window {0}: show arguments: {1}", {System::String::NewUtf8(std::to_string(windowId).c_str()), failure->GetMessage()}));
    }
}

// The order matters. Texts are localized while the object is still active, because LocalizeTexts
// skips inactive ones. InitWidgets runs before the id is parsed, so it cannot rely on windowId,
// whereas OnInit can. An exception in any step leaves loading and initialized as they were.
void WindowBase::InitAfterLoad()
{
    NuvraEngine::Transform* transform = Runtime::Ref<NuvraEngine::Transform>(get_CachedTransform());
    transform->set_localRotation(NuvraEngine::Quaternion::Euler(0.0f, 0.0f, 0.0f));
    transform->set_localScale(NuvraEngine::Vector3{1.0f, 1.0f, 1.0f});
    LocalizeTexts(get_CachedGameObject());
    GiveTextsTheFallbackFont(get_CachedGameObject());
    InitWidgets();
    ParseWindowId();
    OnInit();
    // Goes to the object directly: SetVisible would run OnVisible, or start a deferred call if the
    // loading mark is still set.
    Runtime::Ref<NuvraEngine::GameObject>(get_CachedGameObject())->SetActive(false);
    // Cleared only after the setup is complete, because waiting WindowDeferredCalls poll this mark
    // and replay their call once it is off.
    loading = false;
    initialized = true;
}

void WindowBase::ParseWindowId()
{
    windowId = ParseIdOfName(GetWindowName());
}

int32_t WindowBase::ParseIdOfName(System::String* name)
{
    return System::Number::ParseInt32(Runtime::Ref<System::String>(name)->Substring(kIdStart, kIdLength));
}

void WindowBase::LocalizeTexts(NuvraEngine::GameObject* gameObject)
{
    // False leaves out inactive objects, so a text under a child that is inactive now still has
    // its marker after this call.
    auto* texts = Runtime::Ref<NuvraEngine::GameObject>(gameObject)->GetComponentsInChildren<NuvraEngine::UI::Text>(false);
    for (int32_t i = 0; i < texts->GetLength(); ++i)
    {
        NuvraEngine::UI::Text* text = texts->At(i);
        System::String* key = text->get_text();
        // This local is the resolved text and hides the member of the same name. Getting the same
        // pointer back means there was nothing to resolve, which is why the test below compares
        // pointers before it looks for an empty result.
        System::String* shown = TextUtil::ResolveTextKey(key);
        // A text id the table lacks shows the empty text, and says so once for the element.
        if (shown != key && System::String::IsNullOrEmpty(shown))
            LogMissingText(gameObject, text, key);
        text->set_text(shown);
    }
    // Reads the texts back after all of them are resolved, so markup that came out of the text
    // table is expanded as well as markup typed into the prefab.
    for (int32_t i = 0; i < texts->GetLength(); ++i)
    {
        NuvraEngine::UI::Text* text = texts->At(i);
        if (TextMarkup::HasMarkup(text->get_text()))
            text->set_text(TextMarkup::Expand(text->get_text()));
    }
}

int32_t WindowBase::GiveTextsTheFallbackFont(NuvraEngine::GameObject* gameObject)
{
    auto* texts = Runtime::Ref<NuvraEngine::GameObject>(gameObject)->GetComponentsInChildren<NuvraEngine::UI::Text>(true);
    NuvraEngine::UI::Text* first = nullptr;
    int32_t missing = 0;
    NuvraEngine::Font* fallback = nullptr;
    for (int32_t i = 0; i < texts->GetLength(); ++i)
    {
        NuvraEngine::UI::Text* text = texts->At(i);
        if (NuvraEngine::Object::op_Implicit(text->get_font()))
            continue;
        // The post-increment makes the font lookup run once, at the first text without a font; a
        // window with all its fonts never asks for it. With five texts of which the second and
        // fourth lack one, first is the second text and missing ends at 2.
        if (missing++ == 0)
        {
            first = text;
            fallback = Runtime::As<NuvraEngine::Font>(NuvraEngine::Resources::GetBuiltinResource(
                NuvraEngine::TypeOf<NuvraEngine::Font>(), System::String::NewUtf8(FontPrewarmMgr::kFontName)));
        }
        // Without a usable fallback the loop still goes on, so that the count in the warning is
        // complete.
        if (NuvraEngine::Object::op_Implicit(fallback))
            text->set_font(fallback);
    }
    if (missing > 0)
    {
        std::string line = "Window " + System::String::ToUtf8(gameObject->get_name()) + ": element " +
                           System::String::ToUtf8(first->get_gameObject()->get_name()) + " has no font";
        if (missing > 1)
            line += " (" + std::to_string(missing) + " texts in all)";
        if (NuvraEngine::Object::op_Implicit(fallback))
        {
            line += "; they show the built-in ";
            line += FontPrewarmMgr::kFontName;
        }
        else
            line += "; the built-in font is missing too";
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8(line.c_str()));
    }
    return missing;
}

// Each string repeats its member's name, so renaming a member means changing both.
void WindowBase::RegisterClass(Runtime::ClassBuilder<WindowBase>& builder)
{
    builder.Field("loading", &WindowBase::loading);
    builder.Field("initialized", &WindowBase::initialized);
    builder.Field("shown", &WindowBase::shown);
    builder.Field("windowId", &WindowBase::windowId);
    builder.Field("layer", &WindowBase::layer);
}
