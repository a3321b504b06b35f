// The line adapters of window 138's two lists: each holds its line's widgets and hands the line
// and them to the window's fill (MemberGroupActivityWindow, looked up by id and class). A line at
// or past the window's count (members, reward lines) is hidden and not filled; a line within it
// is shown again. With the window not loaded the adapter does nothing. The member line's
// ShowMember (for a button wired to it) shows the line's member through the guild manager (its
// ViewMember: nothing for the player's own id, a fetched record again, else 1/5). Main thread.
// Block 3 of the game's features.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/features/guild/views/MemberGroupActivityWindow.h"
#include "game/ui/IListItem.h"

#include <cstdint>

class Window138RewardLine final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    Window138RewardLine() {}

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    void FillItem(int32_t line) { Fill(line); }

    RewardLineRecord record{};

    static void RegisterClass(Runtime::ClassBuilder<Window138RewardLine>& builder);
};

class Window138MemberLine final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    Window138MemberLine() {}

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    void FillItem(int32_t line) { Fill(line); }
    void ShowMember();

    MemberLineRecord record{};

    static void RegisterClass(Runtime::ClassBuilder<Window138MemberLine>& builder);
};

// Registers the two adapters (and the window's classes); later calls do nothing.
void RegisterMemberGroupActivityLineClasses();
