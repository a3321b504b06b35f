/*
 * Keeps a list of texts for each font and passes a font's texture rebuild on to the texts in its
 * list. TrackText and UntrackText maintain the lists, and the first and last font switch the
 * subscription to the rebuild event on and off. The event then calls RebuildForFont through one
 * shared delegate.
 */
#include "engine/ui/FontRebuildTracker.h"

#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "engine/ui/Text.h"
#include "platform/runtime/ScannedAllocator.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <algorithm>
#include <vector>

namespace NuvraEngine::UI
{
namespace
{
using TextList = System::Collections::Generic::List<Text*>;
using FontHandler = Events::EngineAction1<Font*>;

struct TrackedFont
{
    Font* font;
    TextList* texts;
};

// Few fonts are in use at once: a scanned vector searched by font beats a map here.
std::vector<TrackedFont, ::Runtime::ScannedAllocator<TrackedFont>>& Tracked()
{
    // Allocated once and never deleted, so it is not destroyed during static teardown at process
    // exit.
    static auto* tracked = new std::vector<TrackedFont, ::Runtime::ScannedAllocator<TrackedFont>>();
    return *tracked;
}

// Subscribing and unsubscribing use this same delegate. Its target is null because RebuildForFont
// is static.
FontHandler* Handler()
{
    static FontHandler* handler = nullptr;
    if (handler == nullptr)
    {
        handler = static_cast<FontHandler*>(
            System::Delegate::Of<&FontRebuildTracker::RebuildForFont>(Runtime::ClassOf<FontHandler>(), nullptr));
        // Kept for the process: the delegate is referenced from native memory only.
        static auto* keep = new std::vector<FontHandler*, ::Runtime::ScannedAllocator<FontHandler*>>{handler};
        (void)keep;
    }
    return handler;
}

bool s_Subscribed = false;

// Compares fonts by pointer. The iterator returned becomes invalid once a font is added or
// removed.
auto FindFont(Font* font)
{
    auto& tracked = Tracked();
    return std::find_if(tracked.begin(), tracked.end(), [font](const TrackedFont& entry) { return entry.font == font; });
}
} // namespace

void FontRebuildTracker::TrackText(Text* text)
{
    Font* font = text->get_font();
    if (!Object::op_Implicit(font))
        return;
    auto& tracked = Tracked();
    auto entry = FindFont(font);
    if (entry == tracked.end())
    {
        // Tested before the new font is pushed, as afterwards the vector is no longer empty and
        // the subscription would never be made.
        if (tracked.empty())
        {
            Font::add_textureRebuilt(Handler());
            s_Subscribed = true;
        }
        tracked.push_back(TrackedFont{font, Runtime::New<TextList>()});
        // The push may have moved the storage, so the iterator found earlier cannot be reused.
        entry = tracked.end() - 1;
    }
    if (!entry->texts->Contains(text))
        entry->texts->Add(text);
}

// The lookup uses the font the text has now. To change fonts, untrack first, then assign the new
// font and track again; otherwise the old font's list keeps the text.
void FontRebuildTracker::UntrackText(Text* text)
{
    Font* font = text->get_font();
    if (!Object::op_Implicit(font))
        return;
    auto& tracked = Tracked();
    auto entry = FindFont(font);
    if (entry == tracked.end())
        return;
    entry->texts->Remove(text);
    if (entry->texts->GetCount() > 0)
        return;
    tracked.erase(entry);
    if (tracked.empty())
    {
        Font::remove_textureRebuilt(Handler());
        s_Subscribed = false;
    }
}

void FontRebuildTracker::RebuildForFont(Font* font)
{
    auto entry = FindFont(font);
    if (entry == Tracked().end())
        return;
    // The list object stays valid when a text untracks itself; the entry may not.
    TextList* texts = entry->texts;
    for (int32_t i = 0; i < texts->GetCount(); ++i)
        texts->Get(i)->OnFontTextureChanged();
}

int FontRebuildTracker::TrackedFontCount()
{
    return int(Tracked().size());
}

int FontRebuildTracker::TrackedTextCount(Font* font)
{
    auto entry = FindFont(font);
    return entry == Tracked().end() ? 0 : entry->texts->GetCount();
}

bool FontRebuildTracker::IsSubscribed()
{
    return s_Subscribed;
}
} // namespace NuvraEngine::UI
