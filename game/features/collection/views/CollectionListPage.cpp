/*
 * Fills the member grid and the row of kind tabs. Init sets up both scroll lists and gives the
 * kind list its count, which Refresh relies on and never sets itself. Refresh has CollectionMgr
 * rebuild its entry list for the selected kind, then has the lists refill their cells. A cell
 * turns its line number into indexes of that shared list, so it shows whatever the manager built
 * last. A shown slot's button carries the member id to the window that is active when the click
 * comes.
 */
#include "game/features/collection/views/CollectionListPage.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/CollectionTables.h"
#include "game/features/collection/views/CollectionWindow.h"
#include "game/features/collection/views/SetDetailPage.h"
#include "game/framework/ColorTable.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/features/collection/CollectionMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

namespace
{
// Channels are byte values over 255, so 153 gives 0.6.
constexpr NuvraEngine::Color kTabDim{153.0f / 255.0f, 153.0f / 255.0f, 153.0f / 255.0f, 1.0f};
constexpr NuvraEngine::Color kTabLitBackground{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
constexpr NuvraEngine::Color kTabLitLabel{1.0f, 232.0f / 255.0f, 193.0f / 255.0f, 1.0f};

// Uses the engine's own object-to-bool conversion rather than a plain pointer comparison; widgets
// pass through it before they are touched.
bool ListLive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

void Tint(NuvraEngine::UI::Graphic* graphic, const NuvraEngine::Color& colour)
{
    if (ListLive(graphic))
        graphic->set_color(colour);
}
} // namespace

void MemberSlotClick::Open()
{
    // The window is looked up at click time, not stored at fill time; with none active the click
    // does nothing.
    if (CollectionWindow* window = CollectionWindow::FindActive())
        window->OpenMember(member);
}

void MemberSlotClick::RegisterClass(Runtime::ClassBuilder<MemberSlotClick>& builder)
{
    builder.Field("member", &MemberSlotClick::member);
}

namespace
{
constexpr NuvraEngine::Color kOwnedTint{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
constexpr NuvraEngine::Color kNotOwnedTint{80.0f / 255.0f, 80.0f / 255.0f, 80.0f / 255.0f, 1.0f};
} // namespace

void MemberLineCell::Fill(int32_t line)
{
    CollectionMgr* collection = CollectionMgr::get_Instance();
    for (int32_t slot = 0; slot < kSlots; ++slot)
    {
        SetMemberWidgets* widgets = members != nullptr && slot < members->GetLength() ? members->At(slot) : nullptr;
        NuvraEngine::UI::Button* button = buttons != nullptr && slot < buttons->GetLength() ? buttons->At(slot) : nullptr;
        const uint8_t key = line >= 0 ? collection->GetEntryAt(line * kSlots + slot) : 0;
        const CollectionEntryRecord member = CollectionTables::get_Instance()->GetEntry(key);
        const bool show = key != 0 && member.id != 0;
        // Recorded before the widget checks, so GetShown answers even for a slot whose widgets are
        // missing.
        shown[slot] = show ? key : 0;
        if (widgets != nullptr && ListLive(widgets->root))
            widgets->root->SetActive(show);
        // A hidden slot keeps its old sprites and text; the next fill that shows it overwrites
        // them.
        if (!show || widgets == nullptr)
            continue;
        const NuvraEngine::Color tint = collection->IsOwned(key) ? kOwnedTint : kNotOwnedTint;
        if (ListLive(widgets->icon))
        {
            widgets->icon->set_sprite(GameUtil::GetCharacterIcon(member.roleId));
            widgets->icon->set_color(tint);
        }
        if (ListLive(widgets->frame))
        {
            widgets->frame->set_sprite(GameUtil::GetSpriteByGrade(member.quality));
            widgets->frame->set_color(tint);
        }
        if (ListLive(widgets->name))
        {
            widgets->name->set_text(TextUtil::GetText(DataMgr::get_Instance()->GetCharacter(member.roleId).nameText));
            // Unlike the icon and frame, the name keeps its grade colour whether or not the member
            // is owned.
            widgets->name->set_color(ColorTable::GetGradeColor(member.quality));
        }
        if (ListLive(button))
        {
            // Cells are filled again with other members, so the earlier listener must go first;
            // otherwise one click would also open the members this slot showed before.
            button->get_onClick()->RemoveAllListeners();
            auto* click = Runtime::New<MemberSlotClick>();
            click->member = key;
            button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
                System::Delegate::Of<&MemberSlotClick::Open>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
        }
    }
}

void MemberLineCell::RegisterClass(Runtime::ClassBuilder<MemberLineCell>& builder)
{
    builder.Field("members", &MemberLineCell::members, Runtime::kFieldPublic);
    builder.Field("buttons", &MemberLineCell::buttons, Runtime::kFieldPublic);
    builder.Implements<IListItem>();
}

void CollectionTabItem::Highlight(System::ArrayOf<CollectionTabItem*>* tabs, int32_t index)
{
    if (tabs == nullptr)
        return;
    // Dimming every tab first means the previously lit one need not be remembered.
    for (int32_t i = 0; i < tabs->GetLength(); ++i)
    {
        if (CollectionTabItem* tab = tabs->At(i))
        {
            Tint(tab->background, kTabDim);
            Tint(tab->label, kTabDim);
        }
    }
    if (index < 0 || index >= tabs->GetLength() || tabs->At(index) == nullptr)
        return;
    Tint(tabs->At(index)->background, kTabLitBackground);
    Tint(tabs->At(index)->label, kTabLitLabel);
}

void CollectionTabItem::RegisterClass(Runtime::ClassBuilder<CollectionTabItem>& builder)
{
    builder.Field("background", &CollectionTabItem::background, Runtime::kFieldPublic);
    builder.Field("label", &CollectionTabItem::label, Runtime::kFieldPublic);
}

void CollectionListPage::Init()
{
    // Init drops any earlier kind choice and returns to all kinds.
    selectedKind = kAllKinds;
    if (ListLive(memberList))
        memberList->EnsureInit();
    if (ListLive(kindList))
    {
        kindList->EnsureInit();
        kindList->SetItemCount(1, kindTabs == nullptr ? 0 : kindTabs->GetLength());
    }
}

void CollectionListPage::HighlightKind(uint8_t kind)
{
    selectedKind = kind;
    // The addition is done in int, so 255 + 1 is 256; the cast back to a byte wraps it to 0,
    // without which the all-kinds tab would never light.
    CollectionTabItem::Highlight(kindTabs, static_cast<uint8_t>(kind + 1));
}

void CollectionListPage::Refresh(bool show)
{
    if (!show)
        return;
    CollectionMgr* collection = CollectionMgr::get_Instance();
    // Must precede the grid calls below: the count and the cells' ids both come from the list
    // built here.
    collection->BuildEntryList(selectedKind);
    HighlightKind(selectedKind);
    if (ListLive(totalLabel))
    {
        auto* args = System::ArrayOf<System::Object*>::New(1);
        // Widened from 16 bits so that the boxed argument is a 32-bit integer.
        args->At(0) = Runtime::Box(static_cast<int32_t>(collection->GetTotalPoints()));
        totalLabel->set_text(TextUtil::GetFormattedText(kTotalText, args));
    }
    if (ListLive(memberList))
    {
        // The count is in entries, not lines. kPerLine must equal MemberLineCell::kSlots, since
        // the cells compute their indexes with the latter.
        memberList->SetItemCount(kPerLine, collection->GetEntryCount());
        memberList->ScrollToItem(kPerLine, 0);
        // Two kinds can have equally many entries, so the cells are refilled even when the count
        // has not changed.
        memberList->RefreshItems();
    }
    if (ListLive(kindList))
    {
        // The tab row also returns to its start, whichever kind is selected.
        kindList->ScrollToItem(1, 0);
        kindList->RefreshItems();
    }
}

void CollectionListPage::SetVisible(bool visible)
{
    // Only toggles the root; showing the page does not rebuild its contents, which is Refresh's
    // work.
    if (ListLive(root))
        root->SetActive(visible);
}

void CollectionListPage::RegisterClass(Runtime::ClassBuilder<CollectionListPage>& builder)
{
    builder.Field("root", &CollectionListPage::root, Runtime::kFieldPublic);
    builder.Field("memberList", &CollectionListPage::memberList, Runtime::kFieldPublic);
    builder.Field("kindList", &CollectionListPage::kindList, Runtime::kFieldPublic);
    builder.Field("kindTabs", &CollectionListPage::kindTabs, Runtime::kFieldPublic);
    builder.Field("totalLabel", &CollectionListPage::totalLabel, Runtime::kFieldPublic);
    builder.Field("selectedKind", &CollectionListPage::selectedKind);
}
