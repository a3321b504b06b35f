// IDialogView and ITipView: what the prompt manager and the cost dialog ask of the dialog window
// (window 1) and the tip window (window 5), implemented by the prompts' views. The model finds
// them anew for each operation as the window the given UI manager holds under the id
// (FindDialogView, FindTipView: null when the id is not registered, holds a window of another
// class or a destroyed one, or the manager is null). The operations' meanings are the dialog window's own
// (views/DialogWindow.h). Main thread.
#pragma once

#include <cstdint>

namespace System
{
class String;
}

namespace NuvraEngine
{
class Sprite;
}

class DialogCallback;
class DialogInputCallback;
class UIMgr;

class IDialogView
{
public:
    static constexpr int32_t kWindowId = 1;

    virtual void SetMessageButton(int32_t index, DialogCallback* callback, int32_t value, System::String* label) = 0;
    virtual void SetButtonLayout(bool twoButtons, bool itemNoticePanel, bool toggleConfirmPanel) = 0;
    virtual void SetTimeoutButton(int32_t index) = 0;
    virtual void ShowMessage(System::String* title, System::String* body, int32_t alignment,
                             System::String* countdownFormat, int32_t minutes, int32_t seconds) = 0;
    virtual void SetSliderButton(int32_t index, DialogCallback* callback, System::String* label) = 0;
    virtual void ShowSlider(System::String* title, System::String* valueFormat, int32_t min, int32_t max,
                            int32_t value) = 0;
    virtual void SetItemNoticeButton(int32_t index, DialogCallback* callback, int32_t value, System::String* label) = 0;
    virtual void ShowItemNotice(System::String* title, System::String* body, System::String* name1,
                                NuvraEngine::Sprite* icon1, System::String* sub1, System::String* name2,
                                NuvraEngine::Sprite* icon2, System::String* sub2) = 0;
    virtual void SetExchangeButton(int32_t index, DialogCallback* callback, System::String* label) = 0;
    virtual void ShowExchange(System::String* title, System::String* valueFormat, int32_t min, int32_t max,
                              int32_t value, System::String* name1, System::String* name2, NuvraEngine::Sprite* image1,
                              NuvraEngine::Sprite* image2, System::String* sub1, System::String* sub2) = 0;
    virtual void SetToggleConfirmButton(int32_t index, DialogCallback* callback, int32_t value,
                                        System::String* label) = 0;
    virtual void ShowToggleConfirm(System::String* title, System::String* body, System::String* itemName,
                                   System::String* itemSub) = 0;
    virtual void SetInputButton(int32_t index, DialogInputCallback* callback, int32_t value, System::String* label) = 0;
    virtual void ShowInput(System::String* title, System::String* initialText, int32_t characterLimit,
                           System::String* hint, System::String* note) = 0;
    virtual void RequestClose() = 0;
    virtual DialogCallback* GetButtonCallback(int32_t index) const = 0;
    virtual System::String* GetButtonLabel(int32_t index) const = 0;
    virtual void HideExtraElement() = 0;

protected:
    ~IDialogView() = default;
};

class ITipView
{
public:
    static constexpr int32_t kWindowId = 5;

    virtual void Show(int32_t style, System::String* text, int32_t id, bool flag) = 0;

protected:
    ~ITipView() = default;
};

IDialogView* FindDialogView(UIMgr* ui);
ITipView* FindTipView(UIMgr* ui);
