/*
 * Lets the player leave the opening early, after a question. OnSkip opens the dialog with two
 * static callbacks: KeepWatching does nothing, while ConfirmSkip runs SkipOpening, which takes
 * down the guide, dialogue and bars in turn and then tells the server. No state is kept in the
 * window between these calls.
 */
#include "game/features/story/views/OpeningSkipWindow.h"

#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/ui/UIMgr.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/guide/GuideMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/story/views/CinematicBarsWindow.h"
#include "game/features/story/views/StoryDialogueWindow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

System::String* OpeningSkipWindow::GetWindowName()
{
    return System::String::NewUtf8(kPrefabName);
}

void OpeningSkipWindow::OnSkip()
{
    // Both callbacks are static and bound without a target, so an answer needs no window instance.
    auto* keep = static_cast<DialogCallback*>(
        System::Delegate::Of<&OpeningSkipWindow::KeepWatching>(Runtime::ClassOf<DialogCallback>(), nullptr));
    auto* skip = static_cast<DialogCallback*>(
        System::Delegate::Of<&OpeningSkipWindow::ConfirmSkip>(Runtime::ClassOf<DialogCallback>(), nullptr));
    PromptMgr::get_Instance()->ShowThreeButtonDialog(
        TextUtil::GetText(kTitleText), TextUtil::GetText(kQuestionText), nullptr, 0, keep, 0,
        TextUtil::GetText(kKeepWatchingText), skip, 0, TextUtil::GetText(kSkipText), kDialogStyle);
}

// Empty on purpose of the flow: declining leaves the opening running, but the button still gets a
// callback.
void OpeningSkipWindow::KeepWatching(System::Object*, int32_t) {}

void OpeningSkipWindow::ConfirmSkip(System::Object*, int32_t)
{
    SkipOpening();
}

// Can be called without the dialog. Without a UI manager it stops after the guide, so neither the
// battle reset nor the request happens.
void OpeningSkipWindow::SkipOpening()
{
    // The guide step under way ends first (not quietly, not as done: nothing is reported).
    if (GuideMgr::HasInstance())
        GuideMgr::get_Instance()->EndGuide(false, false);
    if (!UIMgr::HasInstance())
        return;
    UIMgr* ui = UIMgr::get_Instance();
    StoryDialogueWindow* dialogue = nullptr;
    // Only an open dialogue is skipped: a closed one would step back from whatever window is open.
    if (ui->TryGetWindow(StoryDialogueWindow::kWindowId, dialogue) && dialogue->IsShown())
        dialogue->Skip();
    // Comes after the dialogue's Skip, which closes by stepping back through the UI manager and so
    // relies on the dialogue still being the open window.
    ui->HideWindow(CinematicBarsWindow::kWindowId, true);
    BattleMgr::get_Instance()->ResetBattle();
    NetClient::Send(kSkipGroup, kSkipSubtype, true);
}

void OpeningSkipWindow::RegisterClass(Runtime::ClassBuilder<OpeningSkipWindow>& builder)
{
    builder.Method<&OpeningSkipWindow::OnSkip>("OnSkip");
}

void RegisterOpeningSkipWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<OpeningSkipWindow, WindowBase>(game, "", "OpeningSkipWindow");
}
