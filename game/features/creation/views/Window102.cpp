/*
 * Runs the character creation window, where the gender and class toggles themselves hold the
 * player's choice and are read afresh whenever it is needed. Showing the window puts the toggles
 * back to their defaults and then brings the stage and the class text into line with them through
 * the hooks in s_Stage, each tested for null before its call. Toggle changes go on to the stage,
 * while creating a character passes the checked name, gender and class to the session manager. A
 * timed hold, started on opening and by the random action, keeps that action's button disabled
 * until Update sees the deadline pass.
 */
#include "game/features/creation/views/Window102.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/NameRules.h"
#include "game/features/account/LoginMgr.h"
#include "game/features/session/SessionMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
template <class T>
bool Present(T* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

// A missing toggle counts as off, so the getters below still give an answer when a part is not
// bound.
bool IsOn(NuvraEngine::UI::Toggle* toggle)
{
    return Present(toggle) && toggle->get_isOn();
}

void Switch(NuvraEngine::UI::Toggle* toggle, bool on)
{
    if (Present(toggle))
        toggle->set_isOn(on);
}

System::String* OrEmpty(System::String* text)
{
    return text != nullptr ? text : System::String::GetEmpty();
}

// The length is counted up to the terminating zero, so b must be a non-null, zero-terminated text.
System::String* Join(System::String* a, const char16_t* b)
{
    return System::String::Concat(a, System::String::NewUtf16(b, static_cast<int32_t>(std::char_traits<char16_t>::length(b))));
}

// HoldActions and Update both take the time from here, so a deadline is compared with the clock
// that set it.
System::DateTime Now()
{
    return DataMgr::get_Instance()->GetServerNow();
}
} // namespace

System::String* Window102::GetWindowName()
{
    return System::String::NewUtf8(kName);
}

// Only genderToggleA decides: on gives 0, off or missing gives 1, whatever genderToggleB shows.
uint8_t Window102::GetGender() const
{
    return IsOn(genderToggleA) ? 0 : 1;
}

// The first toggle found on wins, in the order 0, 2, 1: with 0 and 2 both on the result is 0. With
// none on it is kNoClass, which callers must rule out before using the value as an index.
uint8_t Window102::GetClass() const
{
    if (IsOn(classToggle0))
        return 0;
    if (IsOn(classToggle2))
        return 2;
    if (IsOn(classToggle1))
        return 1;
    return kNoClass;
}

void Window102::OnGameEvent(CreationChange change)
{
    UIMgr* ui = UIMgr::HasInstance() ? UIMgr::get_Instance() : nullptr;
    Window102* window = nullptr;
    // The change is dropped unless this very instance is the registered window and is visible.
    if (ui == nullptr || !ui->TryGetWindow(kWindowId, window) || window != this || !ui->IsWindowVisible(kWindowId))
        return;
    SetIssuedAccountFlag(change.issuedAccountFlag);
}

void Window102::OnDestroy()
{
    LoginSceneMgr::CreationChanges().RemoveListener(this);
}

void Window102::OnVisible(bool visible)
{
    if (!visible)
        return;
    LoginSceneMgr::CreationChanges().AddListener(this);
    if (Present(nameField))
        nameField->set_text(System::String::GetEmpty());
    ShowAccountPanel(true);
    ResetToggles();
    // Clears any gender left pending, including one stored while the toggles were being reset,
    // before the stage is started.
    if (s_Stage.setPendingGender != nullptr)
        s_Stage.setPendingGender(kNoPendingGender);
    // Must follow ResetToggles, since it reads the class from the toggles.
    ShowClass();
    if (s_Stage.configureAndStart != nullptr)
        s_Stage.configureAndStart();
    if (s_Stage.playSound != nullptr)
        s_Stage.playSound(kOpenSound);
    HoldActions(kOpenHoldSeconds);
}

void Window102::HoldActions(double seconds)
{
    // A new hold replaces the running deadline, even when the new one ends sooner.
    busyUntil = Now().AddSeconds(seconds);
    busy = true;
}

void Window102::Update()
{
    // The comparison is strict: a hold of 2 seconds begun at 10:00:00 still stands at 10:00:02 and
    // ends on the first frame after it.
    if (busy && busyUntil < Now())
        busy = false;
    // When interactable equals busy the button is out of step, so it is written only on a change
    // and not on each frame.
    if (Present(randomActionButton) && randomActionButton->get_interactable() == busy)
        randomActionButton->set_interactable(!busy);
}

// Each default is switched on before its alternatives go off, so with the toggles bound there is
// no moment without a selection, and a handler running in between reads class 0.
void Window102::ResetToggles()
{
    Switch(genderToggleA, true);
    Switch(genderToggleB, false);
    Switch(classToggle0, true);
    Switch(classToggle2, false);
    Switch(classToggle1, false);
}

void Window102::ShowClass()
{
    // Indexed by the class value, and the ids are not in ascending order: class 0 takes 20539,
    // class 1 takes 20538 and class 2 takes 20540.
    static constexpr uint32_t kClassTexts[3] = {20539, 20538, 20540};
    const uint8_t roleClass = GetClass();
    if (roleClass == kNoClass)
        return;
    if (s_Stage.playAction != nullptr)
        s_Stage.playAction(kFirstAction + roleClass);
    if (Present(classText))
        classText->set_text(TextUtil::GetText(kClassTexts[roleClass]));
}

void Window102::OnGenderChanged()
{
    const uint8_t gender = GetGender();
    // While the stage is loading the gender is only stored as pending; otherwise it is applied at
    // once. A missing isLoading hook counts as not loading.
    if (s_Stage.isLoading != nullptr && s_Stage.isLoading())
    {
        if (s_Stage.setPendingGender != nullptr)
            s_Stage.setPendingGender(gender);
        return;
    }
    if (s_Stage.setGender != nullptr)
        s_Stage.setGender(gender);
}

void Window102::OnClassChanged()
{
    ShowClass();
}

void Window102::OnRandomName()
{
    if (Present(nameField))
        nameField->set_text(NameRules::MakeRandomName(*DataMgr::get_Instance(), GetGender() != 0));
}

void Window102::OnRandomAction()
{
    Window102* window = nullptr;
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->TryGetWindow(kWindowId, window);
    // A running hold suppresses the voice cue and is not extended, but the action below is still
    // played.
    if (Present(window) && !window->busy)
    {
        window->HoldActions(kActionHoldSeconds);
        if (s_Stage.playVoiceCue != nullptr)
            s_Stage.playVoiceCue();
    }
    const int32_t action = kFirstAction + NuvraEngine::Random::Range(0, 3);
    if (s_Stage.playAction != nullptr)
        s_Stage.playAction(action);
}

void Window102::OnCreate()
{
    // The class is checked before the name, so a player who has chosen none gets the tip and keeps
    // the typed name. A refused name, by contrast, empties the field.
    const uint8_t roleClass = GetClass();
    if (roleClass == kNoClass)
    {
        TextUtil::ShowTip(kMessageStyle, System::String::NewUtf8(kNoClassText));
        return;
    }
    System::String* name = Present(nameField) ? OrEmpty(nameField->get_text()) : System::String::GetEmpty();
    if (!TextUtil::CheckName(name))
    {
        if (Present(nameField))
            nameField->set_text(System::String::GetEmpty());
        return;
    }
    SessionMgr::get_Instance()->CreateCharacter(name, GetGender(), roleClass);
}

void Window102::OnReset()
{
    ResetToggles();
}

void Window102::ShowAccountPanel(bool show)
{
    if (Present(accountPanel))
        accountPanel->SetActive(show);
    if (!show)
        return;
    // The account and its password are shown in the clear on purpose: the card is for the
    // player to keep.
    LoginMgr* login = LoginMgr::get_Instance();
    // Builds three lines: account label, separator and account; password label, separator and
    // password; then the hint. A null account or password is joined as empty text.
    System::String* text = Join(TextUtil::GetText(kAccountText), kSeparator);
    text = System::String::Concat(text, OrEmpty(login->GetAccount()));
    text = Join(text, kLineBreak);
    text = Join(System::String::Concat(text, TextUtil::GetText(kPasswordText)), kSeparator);
    text = System::String::Concat(text, OrEmpty(login->GetPassword()));
    text = Join(text, kLineBreak);
    text = System::String::Concat(text, TextUtil::GetText(kKeepHintText));
    if (Present(accountPanelText))
        accountPanelText->set_text(text);
    // Requested last, once the panel is active and its text is set, and skipped when there is no
    // account to keep.
    if (!System::String::IsNullOrEmpty(login->GetAccount()))
        SessionMgr::get_Instance()->CaptureAccountCard();
}

void Window102::SetIssuedAccountFlag(uint8_t flag)
{
    // The flag is stored even when the part is missing; any value other than 0 shows the part.
    issuedAccountFlag = flag;
    if (NuvraEngine::Object::op_Implicit(issuedAccountPart))
        issuedAccountPart->SetActive(flag != 0);
}

void Window102::RegisterClass(Runtime::ClassBuilder<Window102>& builder)
{
    // The strings are the names under which the runtime registers the members, so renaming a C++
    // member does not change them.
    builder.Method<&Window102::OnDestroy>("OnDestroy");
    builder.Field("nameField", &Window102::nameField, Runtime::kFieldPublic);
    builder.Field("genderToggleA", &Window102::genderToggleA, Runtime::kFieldPublic);
    builder.Field("genderToggleB", &Window102::genderToggleB, Runtime::kFieldPublic);
    builder.Field("classToggle0", &Window102::classToggle0, Runtime::kFieldPublic);
    builder.Field("classToggle2", &Window102::classToggle2, Runtime::kFieldPublic);
    builder.Field("classToggle1", &Window102::classToggle1, Runtime::kFieldPublic);
    builder.Field("randomActionButton", &Window102::randomActionButton, Runtime::kFieldPublic);
    builder.Field("classText", &Window102::classText, Runtime::kFieldPublic);
    builder.Field("accountPanel", &Window102::accountPanel, Runtime::kFieldPublic);
    builder.Field("accountPanelText", &Window102::accountPanelText, Runtime::kFieldPublic);
    builder.Field("issuedAccountPart", &Window102::issuedAccountPart, Runtime::kFieldPublic);
    builder.Field("issuedAccountFlag", &Window102::issuedAccountFlag);
    builder.Field("busy", &Window102::busy);
    builder.Method<&Window102::Update>("Update", Runtime::kMethodPrivate);
    builder.Method<&Window102::OnGenderChanged>("OnGenderChanged");
    builder.Method<&Window102::OnClassChanged>("OnClassChanged");
    builder.Method<&Window102::OnRandomName>("OnRandomName");
    builder.Method<&Window102::OnRandomAction>("OnRandomAction");
    builder.Method<&Window102::OnCreate>("OnCreate");
    builder.Method<&Window102::OnReset>("OnReset");
}

void RegisterWindow102Classes()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a call that comes back here while they run returns at once.
    s_Registered = true;
    // Comes first because Window102 is registered below with WindowBase as its base.
    RegisterGameUIClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Window102, WindowBase>(game, "", "Window102");
}
