/*
 * Passes messages and dialogs to the windows that show them, and installs functions through which
 * TextUtil and ResUpdateMgr reach the same windows. FindAliveWindow does the lookup anew on each
 * call, so no window pointer is kept that could outlive its window. A dialog is built in a fixed
 * order: buttons, layout, then show. RegisterPromptClasses registers the windows' classes, then
 * PromptMgr, and installs the handlers last.
 */
#include "game/windows/prompts/PromptMgr.h"

#include "game/framework/TextUtil.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/ui/UIMgr.h"
#include "game/windows/prompts/CostDialog.h"
#include "game/windows/prompts/DialogWindow.h"
#include "game/windows/prompts/TipWindow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

namespace
{
// T must have a kWindowId. The manager is tested first, so the lookup is not tried on a missing
// one; the last test turns a window that is found but destroyed into null, and callers need just a
// null check.
template <class T>
T* FindAliveWindow()
{
    UIMgr* ui = UIMgr::get_Instance();
    T* window = nullptr;
    if (!NuvraEngine::Object::op_Implicit(ui) || !ui->TryGetWindow(T::kWindowId, window))
        return nullptr;
    return NuvraEngine::Object::op_Implicit(window) ? window : nullptr;
}
} // namespace

void PromptMgr::ShowMessage(int32_t style, System::String* text)
{
    if (TipWindow* window = FindAliveWindow<TipWindow>())
        window->ShowTip(style, text, 0, false);
}

void PromptMgr::ShowThreeButtonDialog(System::String* title, System::String* text, DialogCallback* callback0,
                                      int32_t value0, DialogCallback* callback1, int32_t value1,
                                      System::String* label1, DialogCallback* callback2, int32_t value2,
                                      System::String* label2, int32_t alignment)
{
    DialogWindow* window = FindAliveWindow<DialogWindow>();
    if (window == nullptr)
        return;
    // The empty text only fills the parameter: SetButton stores no label for button 0.
    window->SetButton(0, callback0, value0, TextUtil::GetEmptyText());
    window->SetButton(1, callback1, value1, label1);
    window->SetButton(2, callback2, value2, label2);
    window->SetLayout(3);
    // Comes last, since it opens the window with what the lines above stored. With an empty title
    // it returns early, but the new buttons and layout are already in place.
    window->ShowDialog(title, text, alignment, 0, 0);
}

void PromptMgr::ShowTwoButtonDialog(System::String* title, System::String* text, DialogCallback* callback0,
                                    int32_t value0, DialogCallback* callback2, int32_t value2, System::String* label2,
                                    int32_t alignment)
{
    DialogWindow* window = FindAliveWindow<DialogWindow>();
    if (window == nullptr)
        return;
    window->SetButton(0, callback0, value0, TextUtil::GetEmptyText());
    // The second action goes to index 2 and not 1, because the two-button layout hides the middle
    // button and keeps the right one.
    window->SetButton(2, callback2, value2, label2);
    window->SetLayout(2);
    window->ShowDialog(title, text, alignment, 0, 0);
}

namespace
{
// A free function can be handed over by its address alone; the PromptMgr instance is fetched when
// a tip arrives, not at registration.
void ShowPromptTip(int32_t style, System::String* text)
{
    PromptMgr::get_Instance()->ShowMessage(style, text);
}

void ShowPromptTwoButtonDialog(System::String* title, System::String* text, DialogCallback* callback0,
                               int32_t value0, DialogCallback* callback2, int32_t value2, System::String* label2,
                               int32_t alignment)
{
    PromptMgr::get_Instance()->ShowTwoButtonDialog(title, text, callback0, value0, callback2, value2, label2,
                                                   alignment);
}

// Goes straight to the window, as PromptMgr has no method for this. It neither opens nor closes
// the dialog.
void HidePromptDialogExtra()
{
    if (DialogWindow* window = FindAliveWindow<DialogWindow>())
        window->HideExtraElement();
}
} // namespace

void RegisterPromptClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the nested registrations, so a call that came back here from one of them would
    // return at once.
    s_Registered = true;
    RegisterTipWindowClasses();
    RegisterDialogWindowClasses();
    RegisterCostDialogClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    Runtime::RegisterClass<PromptMgr, System::Object>(game, "", "PromptMgr");
    // The handlers go in after the classes, so a tip or dialog that arrives through them finds
    // PromptMgr and its windows already registered.
    TextUtil::SetTipHandler(&ShowPromptTip);
    ResUpdateMgr::DialogHost host;
    host.showTwoButtonDialog = &ShowPromptTwoButtonDialog;
    host.hideDialogExtra = &HidePromptDialogExtra;
    ResUpdateMgr::SetDialogHost(host);
}
