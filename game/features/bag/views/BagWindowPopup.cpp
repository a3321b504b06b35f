// BagWindow's action popup: its use panel and its two panels of window 133.
#include "game/features/bag/views/BagWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/bag/views/BagEquipPage.h"
#include "game/features/bag/views/internal/BagWidgets.h"
#include "game/features/crafting/EntryInfoMgr.h"
#include "game/features/entryupgrade/EntryUpgradeMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

using BagWidgets::Need;

namespace
{
// Fills the bag's action popup for one entry and carries out its button clicks. ShowEntryPopup
// paints the panels and binds a BagPopupAction to their buttons, except the use button of a
// kind-115 entry, which gets its message action instead. A click goes through Run back into the
// window's handler, and the two window-133 handlers share the checks in ApplyAdvance. The entry
// travels in the listener, not in a window field, so every showing has to bind the buttons again.
enum PopupAction : int32_t
{
    kUseAction = 0,
    kMakeAction = 1,
    kRefineAction = 2,
};

// Need checks the widget here, so callers may pass a panel's field unchecked. Alpha is fixed at
// 255: a dimmed widget turns grey, not transparent.
void PaintGraphic(NuvraEngine::UI::Graphic* graphic, uint8_t r, uint8_t g, uint8_t b)
{
    Need(graphic)->set_color(ColorTable::FromBytes(r, g, b, 255));
}
} // namespace

// One popup button's action, bound to the window and the entry the popup shows.
class BagPopupAction final : public System::Object
{
public:
    BagPopupAction(BagWindow* window, TableEntryRecord* entry, int32_t action)
        : window(window), entry(entry), action(action)
    {
    }
    void Run()
    {
        // Any number other than 0 and 1 falls through to the refine action, so a new PopupAction
        // needs its own branch here.
        if (action == kUseAction)
            window->OnPopupUse(entry);
        else if (action == kMakeAction)
            window->OnPopupActionA(entry);
        else
            window->OnPopupActionB(entry);
    }
    static void RegisterClass(Runtime::ClassBuilder<BagPopupAction>& builder)
    {
        builder.Field("window", &BagPopupAction::window);
        builder.Field("entry", &BagPopupAction::entry);
        builder.Field("action", &BagPopupAction::action);
        builder.Method<&BagPopupAction::Run>("Run");
    }

private:
    BagWindow* window;
    TableEntryRecord* entry;
    int32_t action;
};

namespace
{
// The button must not be null; both callers pass it through Need first.
void BindPopupButton(NuvraEngine::UI::Button* button, BagWindow* window, TableEntryRecord* entry, int32_t action)
{
    auto* bound = Runtime::New<BagPopupAction>(window, entry, action);
    // Old listeners go first: after showing entry A and then B, one click would otherwise act on
    // both.
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&BagPopupAction::Run>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), bound)));
}
} // namespace

void BagWindow::ShowEntryPopup(TableEntryRecord* entry)
{
    ShowPopup(true);
    BagPopupPanel* use = Need(popupUsePanel);
    Need(use->icon)->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(kPopupUseIcon)));
    const bool message = Need(entry)->get_Kind() == kPopupMessageKind;
    Need(use->title)->set_text(TextUtil::GetText(message ? kPopupKind115Title : kPopupUseTitle));
    Need(use->detail)->set_text(TextUtil::GetText(message ? kPopupKind115Detail : kPopupUseDetail));
    NuvraEngine::UI::Button* button = Need(use->button);
    // BindPopupButton clears the listeners itself, but the kind-115 branch does not call it, and a
    // use action bound for an earlier entry must not stay on the button.
    button->get_onClick()->RemoveAllListeners();
    if (message)
        ShowKind115Message();
    else
        BindPopupButton(button, this, entry, kUseAction);

    EntryDetailMgr* advance = EntryDetailMgr::get_Instance();
    const bool makeAccepted = advance->SelectSlotForRecipe(entry->get_SlotId());
    // IsEntryAllowed takes no entry, so its answer rests on the manager's own state; keep it after
    // SelectSlotForRecipe, which hands the manager this entry's slot id.
    const bool refineAccepted = advance->IsEntryAllowed();
    ShowAdvancePanel(Need(popupPanelA), makeAccepted, kPopupIconA, kMakeAction, entry);
    ShowAdvancePanel(Need(popupPanelB), refineAccepted, kPopupIconB, kRefineAction, entry);
}

// enabled changes only colours and sprites. The action is bound either way, so a click on a dimmed
// panel still reaches ApplyAdvance, which tests function and level but not this flag.
void BagWindow::ShowAdvancePanel(BagPopupPanel* panel, bool enabled, const char* icon, int32_t action,
                                 TableEntryRecord* entry)
{
    const uint8_t picture = enabled ? 255 : 153;
    PaintGraphic(panel->background, picture, picture, picture);
    PaintGraphic(panel->icon, picture, picture, picture);
    // The icon is used without Need because PaintGraphic has just checked it; keep the painting
    // first.
    panel->icon->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(icon)));
    for (NuvraEngine::UI::Text* text : {panel->title, panel->detail})
    {
        if (enabled)
            PaintGraphic(text, 255, 232, 193);
        else
            PaintGraphic(text, 153, 153, 153);
    }
    NuvraEngine::UI::Button* button = Need(panel->button);
    BindPopupButton(button, this, entry, action);
    Need(button->get_image())
        ->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(enabled ? kPopupButtonOn : kPopupButtonOff)));
}

void BagWindow::OnPopupUse(TableEntryRecord* entry)
{
    // With no current page the cast gives null and nothing is closed.
    if (dynamic_cast<BagEquipPage*>(GetCurrentPage()) != nullptr)
        ClosePage();
    EntryUpgradeMgr::get_Instance()->OpenForEntry(static_cast<int32_t>(BagMgr::ToPartKind(Need(entry)->get_Kind())),
                                                  entry->get_SlotId());
}

// Both gates come before ClosePage, so a refused click leaves the equip page open.
void BagWindow::ApplyAdvance(TableEntryRecord* entry, int32_t function, uint16_t level, int32_t mode)
{
    if (GameUtil::IsFeatureClosed(function, true))
        return;
    // The level itself passes: for make, 45 goes on, while 44 gets the text with 45 filled in.
    if (PlayerDataMgr::get_Instance()->GetLevel() < level)
    {
        PromptMgr::get_Instance()->ShowMessage(
            7, System::StringFormatter::Format(TextUtil::GetText(kLevelNeededText), {Runtime::Box(static_cast<int32_t>(level))}));
        return;
    }
    if (dynamic_cast<BagEquipPage*>(GetCurrentPage()) != nullptr)
        ClosePage();
    EntryDetailMgr::get_Instance()->Open(mode, Need(entry)->get_SlotId());
}

void BagWindow::OnPopupActionA(TableEntryRecord* entry)
{
    ApplyAdvance(entry, kMakeFunction, kMakeLevel, 0);
}

void BagWindow::OnPopupActionB(TableEntryRecord* entry)
{
    ApplyAdvance(entry, kRefineFunction, kRefineLevel, 1);
}

// BagPopupAction is defined only in this source file, so its registration has to sit here, behind
// a function the header can declare.
void RegisterBagPopupClasses()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<BagPopupAction, System::Object>(game, "", "BagPopupAction");
}
