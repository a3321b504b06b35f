/*
 * Shows the item held by ItemTipMgr in a window with three layouts that share one detail card.
 * OnShow takes the layout kind from its first argument, makes that layout on first use and calls
 * its Show. Show places the window's three rects, and Fill then reads the record from ItemTipMgr,
 * fills the card and binds the buttons, so the record has to be set there before the window is
 * shown. Layouts 1 and 2 build on layout 0 and differ in geometry, useMode and useButton. OnUse
 * decides by the entry's kind what using it opens and whether this window closes.
 */
#include "game/features/bag/views/ItemDetailWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/views/EntryDetailCard.h"
#include "game/features/bag/views/internal/BagPageCommon.h"
#include "game/features/crafting/EntryInfoMgr.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

using NuvraEngine::Object;

namespace
{
// A missing rect is skipped, so a layout can place all three without checking them.
void PlaceRect(NuvraEngine::RectTransform* rect, float x, float y, float z, float width, float height)
{
    if (!Object::op_Implicit(rect))
        return;
    rect->set_anchoredPosition3D(NuvraEngine::Vector3{x, y, z});
    rect->set_sizeDelta(NuvraEngine::Vector2{width, height});
}

// Does nothing when there is no UIMgr, the window does not exist or it is not shown, so callers
// may name a window that is not open.
void HideShown(int32_t id)
{
    if (!UIMgr::HasInstance())
        return;
    UIMgr* ui = UIMgr::get_Instance();
    WindowBase* window = ui->GetWindow(id);
    if (Object::op_Implicit(window) && window->IsShown())
        ui->HideWindow(id, true);
}

// One row holds what differs between the layouts; SetGeometry supplies the rest as zeros.
struct DetailGeometry
{
    float y, width, height, thirdWidth, thirdHeight;
};

// Per layout kind: the first rect's y and size (the second has the same size), the third's size.
constexpr DetailGeometry kDetailGeometry[ItemDetailWindow::kLayoutCount] = {
    {-38.0f, 350.0f, 270.0f, 320.0f, 235.0f},
    {-65.0f, 350.0f, 315.0f, 320.0f, 285.0f},
    {-20.0f, 350.0f, 225.0f, 320.0f, 185.0f},
};

// The array references fix the length at three when compiling. The kind is not checked and must be
// below kLayoutCount. Kind 1 puts the first rect at y -65 with 350 x 315, the second at 0 with the
// same size, and the third at 0 with 320 x 285.
void SetGeometry(NuvraEngine::Vector3 (&positions)[3], NuvraEngine::Vector2 (&sizes)[3], int32_t kind)
{
    const DetailGeometry& g = kDetailGeometry[kind];
    positions[0] = NuvraEngine::Vector3{0.0f, g.y, 0.0f};
    positions[1] = NuvraEngine::Vector3{0.0f, 0.0f, 0.0f};
    positions[2] = NuvraEngine::Vector3{0.0f, 0.0f, 0.0f};
    sizes[0] = NuvraEngine::Vector2{g.width, g.height};
    sizes[1] = NuvraEngine::Vector2{g.width, g.height};
    sizes[2] = NuvraEngine::Vector2{g.thirdWidth, g.thirdHeight};
}
} // namespace

// Runs for layouts 1 and 2 as well, before their own constructors replace the geometry, and so
// gives them the card too. The card is looked up here once; if window 84 is not found, panel stays
// unset and Fill returns early.
ItemDetailLayout0::ItemDetailLayout0()
{
    SetGeometry(positions, sizes, 0);
    if (ItemDetailWindow* window = ItemDetailWindow::GetWindow84())
        panel = window->panel;
}

ItemDetailLayout1::ItemDetailLayout1()
{
    SetGeometry(positions, sizes, 1);
    // Mode 1 is passed on to EntryInfoMgr and makes OnUse close the window after each use that
    // opened something.
    useMode = 1;
}

ItemDetailLayout2::ItemDetailLayout2()
{
    SetGeometry(positions, sizes, 2);
    // Keeps button 3 hidden whatever the item's flags say, and Fill then leaves its listeners
    // alone.
    useButton = false;
}

// The rects are placed again on each show because the layouts share them and another one may have
// moved them since.
void ItemDetailLayout0::Show()
{
    if (ItemDetailWindow* window = ItemDetailWindow::GetWindow84())
    {
        window->PlaceFirstRect(positions[0].x, positions[0].y, positions[0].z, sizes[0].x, sizes[0].y);
        window->PlaceSecondRect(positions[1].x, positions[1].y, positions[1].z, sizes[1].x, sizes[1].y);
        window->PlaceThirdRect(positions[2].x, positions[2].y, positions[2].z, sizes[2].x, sizes[2].y);
    }
    Fill();
}

// Flag numbers count from 1 while bits count from 0, hence the shift by one less: a flag number of
// 3 would test bit 2. A missing record, table or row counts as not usable.
bool ItemDetailLayout0::IsUsable() const
{
    ItemRow row{};
    return record != nullptr && DataMgr::get_Instance()->GetItemTable() != nullptr &&
           DataMgr::get_Instance()->TryGetItem(record->get_Id(), row) && ((row.flags >> (kUseFlag - 1)) & 1) != 0;
}

void ItemDetailLayout0::Fill()
{
    // The record is taken anew on each show, since the layout object is kept and would otherwise
    // act on the previous item. Without a record or a card nothing below runs, and the widgets
    // stay as they were.
    record = ItemTipMgr::get_Instance()->get_Record();
    if (panel == nullptr || record == nullptr)
        return;
    BagPageCommon::FillCardEntry(panel, record);
    panel->ShowButtons(false, false, useButton && IsUsable());
    panel->ShowCountText(record);
    if (useButton && NuvraEngine::Object::op_Implicit(panel->button3))
    {
        // Fill runs on each show with the same button, so the old listener is removed first;
        // otherwise one click would run the action once per earlier show.
        panel->button3->get_onClick()->RemoveAllListeners();
        panel->button3->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&ItemDetailLayout0::OnUseButton>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
    }
    // The layouts share the window's close button, so the one being shown takes it over.
    if (ItemDetailWindow* window = ItemDetailWindow::GetWindow84())
        window->SetCloseAction(this);
}

void ItemDetailLayout0::CloseWindow() { HideShown(ItemDetailWindow::kWindowId); }

// Equipment goes to EntryInfoMgr, a reward list to its own view, and a counted item whose first
// effect is of type 1 to the figure it names. Other kinds, and entries without a first use, do
// nothing.
void ItemDetailLayout0::OnUse(TableEntryRecord* used)
{
    if (used == nullptr)
        return;
    const uint8_t kind = used->get_Kind();
    // Layout 1 closes after every use, layout 0 after a figure's only.
    const bool closeAfterEveryUse = useMode == 1;
    if (TableEntryRecord::IsEquipKind(kind))
    {
        // The window closes only if ShowEntry reports success and the mode is 1; in mode 0 it
        // stays open either way.
        if (EntryInfoMgr::get_Instance()->ShowEntry(useMode, used) && closeAfterEveryUse)
            CloseWindow();
        return;
    }
    ItemRefEntry first{};
    if ((kind != BagPageCommon::kRewardListKind && kind != EntryDetailCard::kCountedKind) ||
        !BagPageCommon::FirstUseOf(used, first))
        return;
    if (kind == BagPageCommon::kRewardListKind)
    {
        BagPageCommon::ShowRewardList(used, first);
        if (closeAfterEveryUse)
            CloseWindow();
        return;
    }
    // Only the counted kind gets this far, as the cases above have returned.
    if (first.kind != EntryDetailCard::kFigureEffect)
        return;
    // This window and the prompt are hidden before the figure is opened, in both modes.
    CloseWindow();
    HideShown(kPromptWindowId);
    BagPageCommon::OpenFigureOf(first);
}

void ItemDetailLayout0::CloseWithPrompt()
{
    CloseWindow();
    HideShown(kPromptWindowId);
}

// The two methods registered here are the ones bound to buttons as listeners.
void ItemDetailLayout0::RegisterClass(Runtime::ClassBuilder<ItemDetailLayout0>& builder)
{
    builder.Field("useButton", &ItemDetailLayout0::useButton);
    builder.Field("useMode", &ItemDetailLayout0::useMode);
    builder.Field("panel", &ItemDetailLayout0::panel);
    builder.Field("record", &ItemDetailLayout0::record);
    builder.Method<&ItemDetailLayout0::CloseWithPrompt>("CloseWithPrompt");
    builder.Method<&ItemDetailLayout0::OnUseButton>("OnUseButton");
}

// The slots start empty; OnShow fills one when its kind is first asked for.
ItemDetailWindow::ItemDetailWindow() : layouts(System::ArrayOf<ItemDetailLayout*>::New(kLayoutCount)) {}

// A window of another type, or one that op_Implicit rejects, comes back as null, so callers need
// just a plain null test.
ItemDetailWindow* ItemDetailWindow::GetWindow84()
{
    auto* window = dynamic_cast<ItemDetailWindow*>(ItemTipMgr::GetWindow84());
    return Object::op_Implicit(window) ? window : nullptr;
}

System::String* ItemDetailWindow::GetWindowName() { return get_gameObject()->get_name(); }

void ItemDetailWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    // Without arguments the kind is -1, which matches no layout. It is still stored in ItemTipMgr,
    // before the layout is made and shown.
    const int32_t kind = args != nullptr && args->GetLength() > 0 ? args->At(0) : -1;
    ItemTipMgr::get_Instance()->set_LayoutKind(kind);
    if (kind >= 0 && kind < kLayoutCount)
    {
        // Layouts are kept between shows, so state set in their constructors lasts, and only the
        // record and the bindings are renewed.
        if (layouts->At(kind) == nullptr)
        {
            if (kind == 0)
                layouts->At(kind) = Runtime::New<ItemDetailLayout0>();
            else if (kind == 1)
                layouts->At(kind) = Runtime::New<ItemDetailLayout1>();
            else
                layouts->At(kind) = Runtime::New<ItemDetailLayout2>();
        }
        currentLayout = layouts->At(kind);
    }
    // A kind out of range leaves currentLayout as it was, so the last layout is shown again; on a
    // first show there is none and nothing happens.
    if (currentLayout != nullptr)
        currentLayout->Show();
}

void ItemDetailWindow::CloseLayout()
{
    if (currentLayout != nullptr)
        currentLayout->Close();
}

void ItemDetailWindow::PlaceFirstRect(float x, float y, float z, float width, float height)
{
    PlaceRect(firstRect, x, y, z, width, height);
}

void ItemDetailWindow::PlaceSecondRect(float x, float y, float z, float width, float height)
{
    PlaceRect(secondRect, x, y, z, width, height);
}

void ItemDetailWindow::PlaceThirdRect(float x, float y, float z, float width, float height)
{
    PlaceRect(thirdRect, x, y, z, width, height);
}

void ItemDetailWindow::SetCloseAction(ItemDetailLayout0* layout)
{
    if (!Object::op_Implicit(closeButton))
        return;
    // Replaces the previous layout's listener, so a click reaches only the layout passed in.
    closeButton->get_onClick()->RemoveAllListeners();
    closeButton->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&ItemDetailLayout0::CloseWithPrompt>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), layout)));
}

void ItemDetailWindow::RegisterClass(Runtime::ClassBuilder<ItemDetailWindow>& builder)
{
    // The prefab's parts, stored with it.
    builder.Field("firstRect", &ItemDetailWindow::firstRect, Runtime::kFieldPublic);
    builder.Field("secondRect", &ItemDetailWindow::secondRect, Runtime::kFieldPublic);
    builder.Field("thirdRect", &ItemDetailWindow::thirdRect, Runtime::kFieldPublic);
    builder.Field("closeButton", &ItemDetailWindow::closeButton, Runtime::kFieldPublic);
    builder.Field("panel", &ItemDetailWindow::panel, Runtime::kFieldPublic);
    // These two are runtime state, not parts of the prefab, and are registered without the public
    // flag.
    builder.Field("currentLayout", &ItemDetailWindow::currentLayout);
    builder.Field("layouts", &ItemDetailWindow::layouts);
    builder.Method<&ItemDetailWindow::CloseLayout>("CloseLayout");
}

void RegisterItemDetailWindowClasses()
{
    static bool s_Registered = false;
    // Later calls return here, so the classes are registered once however often this is called.
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // Each layout class names its parent in the registration, and the parents come first; a new
    // layout belongs after the class it derives from.
    Runtime::RegisterClass<ItemDetailLayout, System::Object>(game, "", "ItemDetailLayout");
    Runtime::RegisterClass<ItemDetailLayout0, ItemDetailLayout>(game, "", "ItemDetailLayout0");
    Runtime::RegisterClass<ItemDetailLayout1, ItemDetailLayout0>(game, "", "ItemDetailLayout1");
    Runtime::RegisterClass<ItemDetailLayout2, ItemDetailLayout0>(game, "", "ItemDetailLayout2");
    Runtime::RegisterClass<ItemDetailWindow, WindowBase>(game, "", "ItemDetailWindow");
}
