// The chat window's settings panel: its three pages, the block list and the filter and
// auto-play toggles.
#include "game/features/chat/views/ChatWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/chat/views/ChatBlockItem.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/chat/views/internal/ChatWindowParts.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

namespace
{
constexpr const char* kBlockLevelPrefix = "Lv.";

// Gives null for a missing array, an index outside it or a destroyed toggle, so callers need just
// one null test.
NuvraEngine::UI::Toggle* ToggleAt(System::ArrayOf<NuvraEngine::UI::Toggle*>* toggles, int32_t index)
{
    if (toggles == nullptr || index < 0 || index >= toggles->GetLength())
        return nullptr;
    NuvraEngine::UI::Toggle* toggle = toggles->At(index);
    return ChatWindowParts::Live(toggle) ? toggle : nullptr;
}

// The toggle's state, selected (and kept on) when it is on.
bool ReadToggle(NuvraEngine::UI::Toggle* toggle)
{
    // A missing toggle reads as off, so ApplySettingsToggles stores false for it.
    if (toggle == nullptr || !toggle->get_isOn())
        return false;
    toggle->Select();
    toggle->set_isOn(true);
    return true;
}

void SwitchOff(System::ArrayOf<NuvraEngine::UI::Toggle*>* toggles)
{
    for (int32_t i = 0; toggles != nullptr && i < toggles->GetLength(); ++i)
    {
        if (NuvraEngine::UI::Toggle* toggle = ToggleAt(toggles, i))
            toggle->set_isOn(false);
    }
}
} // namespace

// A tap on the tab already stored changes nothing. Otherwise the new index is stored before
// RefreshSettingsTabs runs, because that method and ShowSettings read the tab back from ChatMgr
// and take no index of their own.
void ChatWindow::OnSettingsTab(int32_t index)
{
    if (index == ChatMgr::GetSettingsTab())
        return;
    ChatMgr::SetSettingsTab(static_cast<uint8_t>(index));
    if (NuvraEngine::UI::Toggle* tab = ToggleAt(settingsTabs, index))
        tab->Select();
    RefreshSettingsTabs();
}

void ChatWindow::RefreshSettingsTabs()
{
    // The tabs go off first, so that the stored one is the single tab left on.
    SwitchOff(settingsTabs);
    if (NuvraEngine::UI::Toggle* tab = ToggleAt(settingsTabs, ChatMgr::GetSettingsTab()))
    {
        tab->set_isOn(true);
        tab->Select();
    }
    ShowSettings(true);
}

void ChatWindow::ShowSettings(bool visible)
{
    ChatWindowParts::Show(settingsPanel, visible);
    ChatWindowParts::SetText(settingsTitleText, ChatMgr::GetTabName(ChatMgr::GetSettingsTab()));
    // ShowSettingsPage touches just the pages of the current tab, so without this step the page of
    // the tab shown before would stay visible.
    HideSettingsPages();
    // The hint stays hidden until RefreshBlockList or ShowEmptyBlockList turns it on.
    ChatWindowParts::Show(blockListEmptyHint, false);
    ShowSettingsPage(visible);
}

void ChatWindow::HideSettingsPages()
{
    ChatWindowParts::Show(blockPage, false);
    ChatWindowParts::Show(optionsPage, false);
}

void ChatWindow::ShowSettingsPage(bool visible)
{
    ChatMgr* chat = ChatMgr::get_Instance();
    switch (ChatMgr::GetSettingsTab())
    {
    case 0:
        ChatWindowParts::Show(blockPage, visible);
        chat->RequestBlockedBriefs();
        break;
    case 1:
        ChatWindowParts::Show(optionsPage, visible);
        // filterPage and autoPlayPage both go with optionsPage and get opposite states here. Case
        // 2 does the same with the two swapped.
        ChatWindowParts::Show(filterPage, visible);
        ChatWindowParts::Show(autoPlayPage, !visible);
        for (int32_t i = 0; i < kFilterToggleCount; ++i)
        {
            NuvraEngine::UI::Toggle* toggle = ToggleAt(channelFilterToggles, i);
            // This turns to the toggles of hidden channels and leaves the others as they are;
            // ClearSettingToggles is what switches them off. The loop index is both the toggle's
            // place and the channel number given to ChatMgr.
            if (toggle != nullptr && chat->IsChannelHidden(i))
                toggle->Select();
        }
        break;
    case 2:
        ChatWindowParts::Show(optionsPage, visible);
        ChatWindowParts::Show(autoPlayPage, visible);
        ChatWindowParts::Show(filterPage, !visible);
        break;
    default:
        break;
    }
}

// Closes the panel, then copies the toggles' states into ChatMgr. Without a block list the method
// ends after closing and stores nothing.
void ChatWindow::ApplySettingsToggles()
{
    ShowSettings(false);
    ChatMgr* chat = ChatMgr::get_Instance();
    if (!chat->HasBlockList())
        return;
    for (int32_t i = 0; i < kFilterToggleCount; ++i)
        chat->SetChannelHidden(i, ReadToggle(ToggleAt(channelFilterToggles, i)));
    for (int32_t j = 0; j < kAutoPlayToggleCount; ++j)
        chat->SetChannelOption(j, ReadToggle(ToggleAt(voiceAutoPlayToggles, j)));
}

void ChatWindow::ClearSettingToggles()
{
    SwitchOff(channelFilterToggles);
    SwitchOff(voiceAutoPlayToggles);
}

void ChatWindow::ShowEmptyBlockList()
{
    if (ChatWindowParts::Live(blockList))
        blockList->get_gameObject()->SetActive(false);
    ChatWindowParts::Show(blockListEmptyHint, true);
}

void ChatWindow::RefreshBlockList()
{
    const int32_t count = ChatMgr::get_Instance()->GetBlockCount();
    if (!ChatWindowParts::Live(blockList))
        return;
    // The list is switched on before the activity test below. A list that ShowEmptyBlockList had
    // switched off would otherwise fail that test and never be filled again. With a count of 0 it
    // is not switched on, so an inactive list returns early and the hint keeps its state.
    if (count > 0)
        blockList->get_gameObject()->SetActive(true);
    if (!blockList->get_gameObject()->get_activeInHierarchy())
        return;
    blockList->SetLineCount(count);
    hasBlocked = count > 0;
    ChatWindowParts::Show(blockListEmptyHint, !hasBlocked);
    blockList->RefreshItems();
}

// Fills one line of the block list. The root is shown whenever somebody is blocked, but the rest
// needs a brief at this index: with 5 blocked players and 3 briefs, items 3 and 4 are shown with
// their parts left as they were.
void ChatWindow::FillBlockItem(int32_t index, ChatBlockView view)
{
    if (index < 0)
        return;
    ChatMgr* chat = ChatMgr::get_Instance();
    itemActive = chat->GetBlockCount() > 0;
    ChatWindowParts::Show(view.root, itemActive);
    System::ArrayOf<PlayerSummary>* briefs = chat->GetBlockedBriefs();
    if (!itemActive || briefs == nullptr || index >= briefs->GetLength())
        return;
    const PlayerSummary& brief = briefs->At(index);
    if (ChatWindowParts::Live(view.headIcon))
        view.headIcon->set_sprite(GameUtil::GetCharacterIcon(brief.value2));
    ChatWindowParts::SetText(view.name, brief.name);
    ChatWindowParts::SetText(view.level, System::String::Concat(System::String::NewUtf8(kBlockLevelPrefix),
                                                       System::Number::ToString(static_cast<int32_t>(brief.value1))));
    ChatWindowParts::SetText(view.status, StatusText(brief.byte4));
    // The click carries the player's id, not the line index, so a later change in the list's order
    // cannot redirect the tap to another player.
    if (ChatWindowParts::Live(view.button))
        GameUtil::BindClickInt(view.button,
                               static_cast<NuvraEngine::Events::EngineAction1<int32_t>*>(
                                   System::Delegate::Of<&ChatWindow::UnblockPlayer>(
                                       Runtime::ClassOf<NuvraEngine::Events::EngineAction1<int32_t>>(), this)),
                               brief.id);
}

System::String* ChatWindow::StatusText(uint8_t flag)
{
    return TextUtil::GetText(flag != 0 ? kStatusOnText : kStatusOffText);
}

void ChatWindow::UnblockPlayer(int32_t playerId)
{
    // The click action carries a signed int, so the id is turned back to unsigned here: -1 becomes
    // 4294967295.
    ChatMgr::get_Instance()->RequestUnblock(static_cast<uint32_t>(playerId));
}
