/*
 * Shows activity configurations as lines of two clickable tiles. Fill finds the tiles once, maps
 * line and tile to a configuration index, and sets the widgets from that configuration. Each
 * visible tile's button gets an ActivitySlotClick carrying the index, which leads to OnTileClick.
 * The click reads the configuration again through the index instead of keeping a copy. The static
 * helpers hold no state; the tile parts and the configuration being filled live in the cell.
 */
#include "game/features/activities/views/ActivitySlotLineCell.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/ActivityTabsMgr.h"
#include "game/framework/LocalImageCache.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
// Asks the engine object's own conversion to bool, which covers more than a plain null check: an
// object already destroyed by the engine also counts as absent.
template <class T>
bool SlotLive(T* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

template <class T>
T* SlotPart(NuvraEngine::GameObject* tile, const char* name)
{
    return FindChildComponent<T>(tile, System::String::NewUtf8(name));
}

void SlotShow(NuvraEngine::GameObject* object, bool shown)
{
    if (SlotLive(object))
        object->SetActive(shown);
}

// Puts the number in place of the three characters "{0}": picture 12 gives "activity_tile_12.png".
// The format must keep that placeholder, because replace throws when find has no match.
std::string SlotPictureName(uint32_t picture)
{
    std::string name = ActivitySlotLineCell::kPictureFormat;
    const size_t at = name.find("{0}");
    return name.replace(at, 3, std::to_string(picture));
}
} // namespace

int32_t ActivitySlotLineCell::ConfigIndexOf(int32_t line, int32_t tile)
{
    return line < kFirstLines ? line + kFirstLines * tile : 2 * line + tile;
}

void ActivitySlotLineCell::FindTiles()
{
    tiles = System::ArrayOf<ActivitySlot>::New(kTileCount);
    for (int32_t i = 0; i < kTileCount; ++i)
    {
        // A reference, so the assignments below write into the array's element and not into a
        // copy.
        ActivitySlot& slot = tiles->At(i);
        NuvraEngine::GameObject* tile = FindNamedChild(get_gameObject(), System::String::NewUtf8(kTileNames[i]));
        if (tile == nullptr)
            continue;
        slot.root = tile;
        slot.picture = SlotPart<NuvraEngine::UI::RawImage>(tile, kPictureName);
        slot.title = SlotPart<NuvraEngine::UI::Text>(tile, kTitleName);
        slot.subtitle = SlotPart<NuvraEngine::UI::Text>(tile, kSubtitleName);
        slot.badge = FindNamedChild(tile, System::String::NewUtf8(kBadgeName));
        slot.lockMarker = FindNamedChild(tile, System::String::NewUtf8(kLockName));
        // The button sits on the tile object itself, unlike the other parts, which are searched
        // for below it.
        slot.button = tile->GetComponent<NuvraEngine::UI::Button>();
    }
}

// GetTile reads the array made here, so it may be called only after a first fill. Lines are
// pooled, so a tile may still show another line's content, and each pass must set both the shown
// and the hidden state.
void ActivitySlotLineCell::Fill(int32_t line)
{
    if (tiles == nullptr)
        FindTiles();
    for (int32_t i = 0; i < kTileCount; ++i)
    {
        ActivitySlot& slot = tiles->At(i);
        // These two members are overwritten for each tile and end up holding the last one's
        // values, so nothing that runs after the fill may rely on them for a particular tile.
        fillingIndex = ConfigIndexOf(line, i);
        filling = ActivityListMgr::get_Instance()->GetConfig(fillingIndex);
        // Hiding the root is all that happens to an empty tile: its kind, configIndex and click
        // listener keep the values of an earlier fill.
        if (filling.id == 0)
        {
            SlotShow(slot.root, false);
            continue;
        }
        SlotShow(slot.root, true);
        if (SlotLive(slot.picture))
            LocalImageCache::LoadImage(System::String::NewUtf8(SlotPictureName(filling.AmountAt(kPictureEntry)).c_str()),
                                       slot.picture, true, nullptr);
        slot.kind = static_cast<int16_t>(filling.id);
        slot.configIndex = fillingIndex;
        if (SlotLive(slot.title))
            slot.title->set_text(TextUtil::GetText(filling.AmountAt(kTitleEntry)));
        if (SlotLive(slot.subtitle))
            slot.subtitle->set_text(TextUtil::GetText(filling.AmountAt(kSubtitleEntry)));
        // Both branches set both markers, so a lock or badge left from the previous line cannot
        // stay visible. The badge source is asked only for unlocked entries.
        if (ActivityMgr::IsEntryLocked(filling, false))
        {
            SlotShow(slot.lockMarker, true);
            SlotShow(slot.badge, false);
        }
        else
        {
            SlotShow(slot.lockMarker, false);
            SlotShow(slot.badge, ActivityTabsMgr::FeatureHasBadge(filling.ValueAt(0), filling.ValueAt(1)));
        }
        if (SlotLive(slot.button))
        {
            auto* click = Runtime::New<ActivitySlotClick>();
            click->cell = this;
            // The handler takes its own copy of the index, since fillingIndex has moved on by the
            // time of a click.
            click->index = fillingIndex;
            // Clearing first keeps one listener per button; without it a reused tile would also
            // run the shortcuts of the lines it showed before.
            slot.button->get_onClick()->RemoveAllListeners();
            slot.button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
                System::Delegate::Of<&ActivitySlotClick::Invoke>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
        }
    }
}

// The index is resolved in the list as it stands at the click, so it refers to the tab that is
// current then.
void ActivitySlotLineCell::OnTileClick(int32_t index)
{
    const ActivityConfig config = ActivityListMgr::get_Instance()->GetConfig(index);
    // The kind is compared first, so the switch is asked, and its tip can appear, only for the
    // gated kind. This test also comes before the lock test, so a switched-off feature gives its
    // tip and not the lock message.
    if (config.id == kGatedKind && GameUtil::IsFeatureSwitchOff(kGatedFeature, true))
        return;
    if (ActivityMgr::IsEntryLocked(config, true))
        return;
    // The callback is handed over for the dispatcher to call, so the return to the main screen
    // depends on the shortcut's outcome.
    GameUtil::RunShortcutCode(static_cast<int32_t>(config.AmountAt(kShortcutEntry)), &GameUtil::BackToMainWhenTravelled);
}

void ActivitySlot::RegisterClass(Runtime::ClassBuilder<ActivitySlot>& builder)
{
    builder.Field("kind", &ActivitySlot::kind, Runtime::kFieldPublic);
    builder.Field("configIndex", &ActivitySlot::configIndex, Runtime::kFieldPublic);
    builder.Field("picture", &ActivitySlot::picture, Runtime::kFieldPublic);
    builder.Field("title", &ActivitySlot::title, Runtime::kFieldPublic);
    builder.Field("subtitle", &ActivitySlot::subtitle, Runtime::kFieldPublic);
    builder.Field("badge", &ActivitySlot::badge, Runtime::kFieldPublic);
    builder.Field("lockMarker", &ActivitySlot::lockMarker, Runtime::kFieldPublic);
    builder.Field("root", &ActivitySlot::root, Runtime::kFieldPublic);
    builder.Field("button", &ActivitySlot::button, Runtime::kFieldPublic);
}

void ActivitySlotLineCell::RegisterClass(Runtime::ClassBuilder<ActivitySlotLineCell>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("fillingIndex", &ActivitySlotLineCell::fillingIndex);
    builder.Field("filling", &ActivitySlotLineCell::filling);
    builder.Field("tiles", &ActivitySlotLineCell::tiles);
}

void ActivitySlotClick::RegisterClass(Runtime::ClassBuilder<ActivitySlotClick>& builder)
{
    builder.Field("cell", &ActivitySlotClick::cell, Runtime::kFieldPublic);
    builder.Field("index", &ActivitySlotClick::index, Runtime::kFieldPublic);
    builder.Method<&ActivitySlotClick::Invoke>("Invoke");
}

void RegisterActivitySlotClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // Registered as a value type because the tiles array stores the slots themselves, not pointers
    // to them.
    Runtime::RegisterValueType<ActivitySlot>(game, "", "ActivitySlot");
    Runtime::RegisterClass<ActivitySlotLineCell, NuvraEngine::MonoBehaviour>(game, "", "ActivitySlotLineCell");
    Runtime::RegisterClass<ActivitySlotClick, System::Object>(game, "", "ActivitySlotClick");
}
