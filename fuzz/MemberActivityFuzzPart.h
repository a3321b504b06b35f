// Window 138 in the member group's replies harness: the window is registered and visible on a
// page the input picks before the replies come (so that the members' reply refreshes it from its
// handler), and after them its two lists are walked one line past the window's counts through a
// small pool of line adapters. A member line showing another player's id or name than the
// member's, a line at or past a count left shown, or counts the input's bytes cannot carry is a
// finding. Main thread, inside the harness's input.
#pragma once

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/guild/Group10Handlers.h"
#include "game/features/guild/views/MemberGroupActivityLines.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <cstdint>
#include <cstdlib>

namespace member_activity_fuzz
{
constexpr int32_t kLines = 3;

struct ActivityFuzzState
{
    MemberGroupActivityWindow* window = nullptr;
    Window138MemberLine* members[kLines] = {};
    Window138RewardLine* rewards[kLines] = {};
};

inline ActivityFuzzState& State()
{
    static ActivityFuzzState state;
    return state;
}

inline NuvraEngine::UI::Text* LineText(const char* name, NuvraEngine::GameObject* parent)
{
    auto* object = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(name));
    object->get_transform()->SetParent(parent->get_transform(), false);
    return object->AddComponent<NuvraEngine::UI::Text>();
}

// Once, after the UI manager is attached and the game's classes are registered.
inline void BuildWindow(UIMgr* ui)
{
    ActivityFuzzState& state = State();
    auto* root = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(MemberGroupActivityWindow::kName));
    state.window = root->AddComponent<MemberGroupActivityWindow>();
    state.window->titleText = LineText("Title", root);
    state.window->tierText = LineText("Tier", root);
    state.window->allowanceText = LineText("Allowance", root);
    ui->RegisterWindow(MemberGroupActivityWindow::kWindowId, state.window);
    for (int32_t i = 0; i < kLines; ++i)
    {
        auto* member = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("MemberLine"));
        Window138MemberLine* line = member->AddComponent<Window138MemberLine>();
        line->record.name = LineText("Name", member);
        line->record.level = LineText("Level", member);
        line->record.job = LineText("Job", member);
        line->record.post = LineText("Post", member);
        line->record.points = LineText("Points", member);
        auto* button = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Button"));
        button->get_transform()->SetParent(member->get_transform(), false);
        line->record.action = button->AddComponent<NuvraEngine::UI::Button>();
        state.members[i] = line;
        auto* reward = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("RewardLine"));
        Window138RewardLine* rewardLine = reward->AddComponent<Window138RewardLine>();
        rewardLine->record.first = LineText("First", reward);
        rewardLine->record.second = LineText("Second", reward);
        state.rewards[i] = rewardLine;
    }
}

// Before the replies: the window shown on page 1 to 6.
inline void ShowPage(int32_t page)
{
    MemberGroupActivityWindow* window = State().window;
    window->SetVisible(true);
    auto* args = System::ArrayOf<int32_t>::New(1);
    // The member count of an earlier input forgotten first (the group is empty now).
    args->At(0) = MemberGroupActivityWindow::MembersPage;
    window->OnShow(args);
    window->Refresh();
    args->At(0) = page;
    window->OnShow(args);
}

// After the replies: both lists walked through the pool.
inline void Walk(GuildMgr* group, int32_t bytes)
{
    ActivityFuzzState& state = State();
    MemberGroupActivityWindow* window = state.window;
    if (window->GetMemberCount() * Group10Handlers::kMemberBytes > bytes)
        std::abort();
    for (int32_t line = 0; line <= window->GetMemberCount(); ++line)
    {
        Window138MemberLine* row = state.members[line % kLines];
        row->Fill(line);
        const bool within = line < window->GetMemberCount();
        if (row->get_gameObject()->get_activeSelf() != within)
            std::abort();
        if (!within)
            continue;
        const GuildMember entry = group->GetMemberAt(line);
        System::String* name = entry.name != nullptr ? entry.name : System::String::GetEmpty();
        if (static_cast<uint32_t>(row->record.playerId) != entry.id ||
            !System::String::Equals(row->record.name->get_text(), name) || row->record.name->get_richText())
            std::abort();
    }
    for (int32_t line = 0; line <= window->GetRewardCount(); ++line)
    {
        Window138RewardLine* row = state.rewards[line % kLines];
        row->Fill(line);
        if (row->get_gameObject()->get_activeSelf() != (line < window->GetRewardCount()))
            std::abort();
    }
}
} // namespace member_activity_fuzz
