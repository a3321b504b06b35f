#include "game/features/prompts/PromptMgr.h"

#include "game/framework/TextUtil.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/multipage/Window80Mgr.h"
#include "game/features/prompts/CostDialog.h"
#include "game/features/prompts/PromptViews.h"
#include "game/features/prompts/RewardPromptUtil.h"
#include "game/ui/WindowBase.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

namespace
{
// The UI manager when one is kept: windows are only registered with a kept manager, and looking
// for one in the scene needs a scene (a process without one, such as a plain test, has none).
UIMgr* KeptUIMgr()
{
    return UIMgr::HasInstance() ? UIMgr::get_Instance() : nullptr;
}

template <class T>
T* FindAliveView(UIMgr* ui)
{
    if (!NuvraEngine::Object::op_Implicit(ui))
        return nullptr;
    WindowBase* window = ui->GetWindow(T::kWindowId);
    return NuvraEngine::Object::op_Implicit(window) ? dynamic_cast<T*>(window) : nullptr;
}
} // namespace

IDialogView* FindDialogView(UIMgr* ui)
{
    return FindAliveView<IDialogView>(ui);
}

ITipView* FindTipView(UIMgr* ui)
{
    return FindAliveView<ITipView>(ui);
}

void PromptMgr::ShowMessage(int32_t style, System::String* text)
{
    if (ITipView* window = FindTipView(KeptUIMgr()))
        window->Show(style, text, 0, false);
}

void PromptMgr::ShowTipWithValue(int32_t style, System::String* text, int32_t value)
{
    if (ITipView* window = FindTipView(KeptUIMgr()))
        window->Show(style, text, value, false);
}

void PromptMgr::ShowTipWithCount(int32_t style, System::String* text, bool count)
{
    if (ITipView* window = FindTipView(KeptUIMgr()))
        window->Show(style, text, 0, count);
}

void PromptMgr::CloseDialog()
{
    if (IDialogView* window = FindDialogView(KeptUIMgr()))
        window->RequestClose();
}

void PromptMgr::HideDialogExtra()
{
    if (IDialogView* window = FindDialogView(KeptUIMgr()))
        window->HideExtraElement();
}

void PromptMgr::HideDialogIfShown()
{
    UIMgr* ui = KeptUIMgr();
    if (NuvraEngine::Object::op_Implicit(ui) && ui->IsWindowVisible(IDialogView::kWindowId))
        ui->HideWindow(IDialogView::kWindowId, false);
}

void PromptMgr::ShowSimpleDialog(System::String* title, System::String* text)
{
    if (IDialogView* window = FindDialogView(KeptUIMgr()))
        window->ShowMessage(title, text, 0, TextUtil::GetEmptyText(), 0, 0);
}

void PromptMgr::ShowThreeButtonDialog(System::String* title, System::String* text, DialogCallback* callback0,
                                      int32_t value0, DialogCallback* callback1, int32_t value1,
                                      System::String* label1, DialogCallback* callback2, int32_t value2,
                                      System::String* label2, int32_t alignment)
{
    IDialogView* window = FindDialogView(KeptUIMgr());
    if (window == nullptr)
        return;
    window->SetMessageButton(0, callback0, value0, TextUtil::GetEmptyText());
    window->SetMessageButton(1, callback1, value1, label1);
    window->SetMessageButton(2, callback2, value2, label2);
    window->SetButtonLayout(false, false, false);
    window->ShowMessage(title, text, alignment, TextUtil::GetEmptyText(), 0, 0);
}

void PromptMgr::ShowTwoButtonDialog(System::String* title, System::String* text, DialogCallback* callback0,
                                    int32_t value0, DialogCallback* callback2, int32_t value2, System::String* label2,
                                    int32_t alignment)
{
    IDialogView* window = FindDialogView(KeptUIMgr());
    if (window == nullptr)
        return;
    window->SetMessageButton(0, callback0, value0, TextUtil::GetEmptyText());
    window->SetMessageButton(2, callback2, value2, label2);
    window->SetButtonLayout(true, false, false);
    window->ShowMessage(title, text, alignment, TextUtil::GetEmptyText(), 0, 0);
}

bool PromptMgr::ShowTimedDialog(System::String* title, System::String* text, int32_t extra, DialogCallback* callbackA,
                                int32_t numberA, DialogCallback* callbackB, int32_t numberB, System::String* labelB,
                                DialogCallback* callbackC, int32_t numberC, System::String* labelC,
                                System::String* note, int32_t packed)
{
    IDialogView* window = FindDialogView(KeptUIMgr());
    if (window == nullptr)
        return false;
    window->SetMessageButton(0, callbackA, numberA, TextUtil::GetEmptyText());
    window->SetMessageButton(1, callbackB, numberB, labelB);
    window->SetMessageButton(2, callbackC, numberC, labelC);
    window->SetButtonLayout(false, false, false);
    window->SetTimeoutButton(packed & 0xFFFF);
    window->ShowMessage(title, text, static_cast<int32_t>(static_cast<uint32_t>(packed) >> 16), note, extra, 0);
    return true;
}

bool PromptMgr::ShowConfirmDialog(System::String* title, System::String* text, int32_t firstExtra,
                                  int32_t secondExtra, DialogCallback* callbackA, int32_t numberA,
                                  DialogCallback* callbackC, int32_t numberC, System::String* labelC,
                                  System::String* note, int32_t style)
{
    IDialogView* window = FindDialogView(KeptUIMgr());
    if (window == nullptr)
        return false;
    window->SetMessageButton(0, callbackA, numberA, TextUtil::GetEmptyText());
    window->SetMessageButton(2, callbackC, numberC, labelC);
    window->SetButtonLayout(true, false, false);
    window->SetTimeoutButton(2);
    window->ShowMessage(title, text, style, note, firstExtra, secondExtra);
    return true;
}

bool PromptMgr::ShowNumberDialog(System::String* title, System::String* text, int32_t min, int32_t max, int32_t value,
                                 DialogCallback* callbackA, DialogCallback* callbackB, System::String* labelB)
{
    IDialogView* window = FindDialogView(KeptUIMgr());
    if (window == nullptr)
        return false;
    window->SetSliderButton(0, callbackA, TextUtil::GetEmptyText());
    window->SetSliderButton(1, callbackB, labelB);
    window->ShowSlider(title, text, min, max, value);
    return true;
}

bool PromptMgr::ShowRichDialog(System::String* title, System::String* text, System::String* name1,
                               NuvraEngine::Sprite* icon1, System::String* sub1, System::String* name2,
                               NuvraEngine::Sprite* icon2, System::String* sub2, DialogCallback* callbackA,
                               int32_t numberA, DialogCallback* callbackB, int32_t numberB, System::String* labelB,
                               DialogCallback* callbackC, int32_t numberC, System::String* labelC)
{
    IDialogView* window = FindDialogView(KeptUIMgr());
    if (window == nullptr)
        return false;
    window->SetItemNoticeButton(0, callbackA, numberA, TextUtil::GetEmptyText());
    window->SetItemNoticeButton(1, callbackB, numberB, labelB);
    window->SetItemNoticeButton(2, callbackC, numberC, labelC);
    window->SetButtonLayout(callbackB == nullptr, true, false);
    window->ShowItemNotice(title, text, name1, icon1, sub1, name2, icon2, sub2);
    return true;
}

bool PromptMgr::ShowListDialog(System::String* title, System::String* text, int32_t min, int32_t max, int32_t value,
                               System::String* name1, System::String* name2, NuvraEngine::Sprite* image1,
                               NuvraEngine::Sprite* image2, System::String* sub1, System::String* sub2,
                               DialogCallback* callbackA, DialogCallback* callbackB, System::String* labelB,
                               DialogCallback* callbackC)
{
    IDialogView* window = FindDialogView(KeptUIMgr());
    if (window == nullptr)
        return false;
    window->SetExchangeButton(0, callbackA, TextUtil::GetEmptyText());
    window->SetExchangeButton(1, callbackB, labelB);
    window->SetExchangeButton(2, callbackC, TextUtil::GetEmptyText());
    window->ShowExchange(title, text, min, max, value, name1, name2, image1, image2, sub1, sub2);
    return true;
}

bool PromptMgr::ShowItemDialog(System::String* title, System::String* text, System::String* itemName,
                               System::String* itemSub, DialogCallback* callbackA, int32_t numberA,
                               DialogCallback* callbackB, int32_t numberB, System::String* labelB,
                               DialogCallback* callbackC, int32_t numberC, System::String* labelC)
{
    IDialogView* window = FindDialogView(KeptUIMgr());
    if (window == nullptr)
        return false;
    window->SetToggleConfirmButton(0, callbackA, numberA, TextUtil::GetEmptyText());
    window->SetToggleConfirmButton(1, callbackB, numberB, labelB);
    window->SetToggleConfirmButton(2, callbackC, numberC, labelC);
    window->SetButtonLayout(callbackB == nullptr, false, true);
    window->ShowToggleConfirm(title, text, itemName, itemSub);
    return true;
}

bool PromptMgr::ShowCustomDialog(System::String* title, System::String* text, System::String* note,
                                 System::String* initialText, int32_t characterLimit, DialogInputCallback* callbackA,
                                 int32_t numberA, DialogInputCallback* callbackB, int32_t numberB,
                                 System::String* labelB)
{
    IDialogView* window = FindDialogView(KeptUIMgr());
    if (window == nullptr)
        return false;
    window->SetInputButton(0, callbackA, numberA, TextUtil::GetEmptyText());
    window->SetInputButton(1, callbackB, numberB, labelB);
    window->ShowInput(title, initialText, characterLimit, text, note);
    return true;
}

bool ShowInputDialog(const InputDialogTexts& texts, int32_t limit, DialogInputCallback* cancel,
                     DialogInputCallback* confirm, int32_t kind, System::String* text)
{
    if (System::String::IsNullOrEmpty(texts.title))
        return false;
    System::String* empty = TextUtil::GetEmptyText();
    auto orEmpty = [empty](System::String* value) { return value != nullptr ? value : empty; };
    return PromptMgr::get_Instance()->ShowCustomDialog(texts.title, orEmpty(texts.hint), orEmpty(texts.note),
                                                       orEmpty(text), limit, cancel, -1, confirm, kind, empty);
}

namespace
{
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

void HidePromptDialogExtra()
{
    PromptMgr::get_Instance()->HideDialogExtra();
}
} // namespace

void RegisterPromptClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterRewardPromptClasses();
    RegisterCostDialogClasses();
    RegisterWindow80Classes();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<PromptMgr, System::Object>(game, "", "PromptMgr");
    TextUtil::SetTipHandler(&ShowPromptTip);
    ResUpdateMgr::DialogHost host;
    host.showTwoButtonDialog = &ShowPromptTwoButtonDialog;
    host.hideDialogExtra = &HidePromptDialogExtra;
    ResUpdateMgr::SetDialogHost(host);
}
