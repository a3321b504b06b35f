// The change events the prompt manager and the cost dialog send the prompts' windows: a tip for the
// tip window (window 5, TipChange) and a dialog change for the dialog window (window 1,
// DialogChange). Both windows show themselves when told, so each listens from the moment it is
// made until it is destroyed, and acts only while the UI manager holds it under its id and it is
// alive (a window of another class under the id, a destroyed one or one of no kept UI manager takes
// nothing). The dialog window that acts marks the change taken: a layout that answers whether it
// was shown reads that mark. Main thread.
#pragma once

#include "game/features/events/HubChannel.h"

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

// The windows' ids.
constexpr int32_t kDialogWindowId = 1;
constexpr int32_t kTipWindowId = 5;

// A tip: the tip window's show (style, text, the value, the count flag).
struct TipChange
{
    int32_t style = 0;
    System::String* text = nullptr;
    int32_t id = 0;
    bool flag = false;
};

// What a dialog change does to window 1: fill and show a panel, ask the close, hide the close
// control of the connection-lost dialog, or give the confirm button (button 2 of the message
// panel) a new value keeping its action and label.
enum class DialogStep : uint8_t
{
    Show,
    Close,
    HideExtra,
    ConfirmValue,
};

// The panel a Show fills (DialogWindow's panels).
enum class DialogPanelKind : uint8_t
{
    Message,
    Slider,
    ItemNotice,
    Exchange,
    ToggleConfirm,
    Input,
};

// One button a Show sets on its panel (unset buttons keep what they had). The slider and exchange
// panels take no value; the input panel takes the input callback.
struct DialogButtonChange
{
    bool set = false;
    DialogCallback* callback = nullptr;
    DialogInputCallback* inputCallback = nullptr;
    int32_t value = 0;
    System::String* label = nullptr;
};

// A Show sets the buttons in their order, then the button layout and the timeout button when
// given, then runs the panel's show with the texts and numbers it takes: text is the message's
// body, the slider's or exchange's value format, the input's initial text; note is the message's
// countdown format and the input's note; value is the slider's and exchange's start, the
// ConfirmValue's new value.
struct DialogChange
{
    DialogStep step = DialogStep::Show;
    DialogPanelKind panel = DialogPanelKind::Message;
    DialogButtonChange buttons[3];
    bool setLayout = false;
    bool twoButtons = false;
    bool itemNoticeLayout = false;
    bool toggleConfirmLayout = false;
    bool setTimeout = false;
    int32_t timeoutButton = 0;
    System::String* title = nullptr;
    System::String* text = nullptr;
    System::String* note = nullptr;
    System::String* hint = nullptr;
    int32_t alignment = 0;
    int32_t minutes = 0;
    int32_t seconds = 0;
    int32_t min = 0;
    int32_t max = 0;
    int32_t value = 0;
    int32_t characterLimit = 0;
    System::String* name1 = nullptr;
    System::String* name2 = nullptr;
    System::String* sub1 = nullptr;
    System::String* sub2 = nullptr;
    NuvraEngine::Sprite* icon1 = nullptr;
    NuvraEngine::Sprite* icon2 = nullptr;
    // Set by the dialog window that acted on the change.
    bool taken = false;
};

// The channels (they outlive the prompt manager's instance, so a window made before it was made
// again still hears).
HubChannel<TipChange>& TipChanges();
HubChannel<DialogChange*>& DialogChanges();

// The change sent; whether a dialog window took it.
bool SendDialogChange(DialogChange& change);
