#include "game/features/creation/views/Window101.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/ServerRow.h"
#include "game/features/account/AccountStore.h"
#include "game/features/account/LoginMgr.h"
#include "game/features/session/SessionMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/RegisteredWindow.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowArgs.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

using NuvraEngine::GameObject;
using NuvraEngine::Vector2;
using NuvraEngine::Vector3;

namespace
{
template <class T>
bool Live(T* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

void ShowObject(GameObject* object, bool on)
{
    if (Live(object))
        object->SetActive(on);
}

void SetLabel(NuvraEngine::UI::Text* text, System::String* value)
{
    if (Live(text))
        text->set_text(value != nullptr ? value : System::String::GetEmpty());
}

void SetField(NuvraEngine::UI::InputField* field, System::String* value)
{
    if (Live(field))
        field->set_text(value != nullptr ? value : System::String::GetEmpty());
}

System::String* FieldText(NuvraEngine::UI::InputField* field)
{
    System::String* text = Live(field) ? field->get_text() : nullptr;
    return text != nullptr ? text : System::String::GetEmpty();
}

void PlaceAt(NuvraEngine::Component* widget, float x, float y)
{
    if (Live(widget))
        widget->get_transform()->set_localPosition(Vector3{x, y, 0.0f});
}

void SizeOf(NuvraEngine::RectTransform* rect, float width, float height)
{
    if (Live(rect))
        rect->set_sizeDelta(Vector2{width, height});
}

void Refuse(uint32_t textId)
{
    TextUtil::ShowTip(Window101::kMessageStyle, TextUtil::GetText(textId));
}

bool IsTrimSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r') || c == u'\u00a0' || c == u'\u3000' || c == u'\ufeff' ||
           (c >= u'\u2000' && c <= u'\u200a') || c == u'\u2028' || c == u'\u2029';
}

// Unchanged by trimming and by removing the removed character: neither at an end is a space, and
// the character occurs nowhere.
bool IsClean(System::String* text)
{
    const int32_t n = text->GetLength();
    const char16_t* chars = text->GetChars();
    if (n > 0 && (IsTrimSpace(chars[0]) || IsTrimSpace(chars[n - 1])))
        return false;
    for (int32_t i = 0; i < n; ++i)
        if (chars[i] == Window101::kRemovedCharacter)
            return false;
    return true;
}

bool InLengthRange(System::String* text)
{
    return text->GetLength() >= Window101::kMinLength && text->GetLength() <= Window101::kMaxLength;
}

uint16_t DefaultServer()
{
    auto* rows = DataMgr::get_Instance()->GetServerList();
    return rows != nullptr && rows->GetCount() > 0 ? rows->Get(0).id : 1;
}

System::String* DefaultServerName()
{
    auto* rows = DataMgr::get_Instance()->GetServerList();
    System::String* name = rows != nullptr && rows->GetCount() > 0 ? rows->Get(0).name : nullptr;
    return name != nullptr ? name : System::String::GetEmpty();
}

System::String* SavedAccountName()
{
    System::String* name = PlayerDataMgr::get_Instance()->GetSavedLogin().account;
    return name != nullptr ? name : System::String::GetEmpty();
}

// One option of the account list; its click hands its index to the window.
class LoginAccountOption final : public System::Object
{
public:
    LoginAccountOption(Window101* window, int32_t index) : window(window), index(index) {}
    void Run()
    {
        if (Live(window))
            window->OnAccountOption(index);
    }
    static void RegisterClass(Runtime::ClassBuilder<LoginAccountOption>& builder)
    {
        builder.Field("window", &LoginAccountOption::window);
        builder.Field("index", &LoginAccountOption::index);
        builder.Method<&LoginAccountOption::Run>("Run");
    }

private:
    Window101* window;
    int32_t index;
};

template <void (Window101::*Handler)()>
void BindButton(GameObject* object, Window101* window)
{
    auto* button = Live(object) ? object->GetComponent<NuvraEngine::UI::Button>() : nullptr;
    if (!Live(button))
        return;
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<Handler>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), window)));
}
} // namespace

System::String* Window101::GetWindowName()
{
    return System::String::NewUtf8(kName);
}

void Window101::OnInit()
{
    if (Live(passwordField))
        passwordField->set_contentType(NuvraEngine::UI::ContentType::HiddenText);
    if (Live(confirmField))
        confirmField->set_contentType(NuvraEngine::UI::ContentType::HiddenText);
    // The template option stays hidden; the remembered accounts follow it.
    if (Live(accountList) && accountList->get_transform()->get_childCount() > 0)
        accountList->get_transform()->GetChild(0)->get_gameObject()->SetActive(false);
    FacebookLoginMgr::InitSdk();
    SessionMgr::get_Instance()->ServerChoices().AddListener(this);
    FacebookLoginMgr::Changes().AddListener(this);
}

void Window101::OnGameEvent(ServerChoiceChange)
{
    Window101* login = nullptr;
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->TryGetWindow(kWindowId, login) || login != this)
        return;
    Refresh();
    OnServerChosen();
}

void Window101::OnGameEvent(SocialStateChange change)
{
    if (RegisteredWindow<Window101>(kWindowId) != this || !IsShown())
        return;
    UpdateSocialButtons(change.show);
}

void Window101::OnDestroy()
{
    if (SessionMgr::HasInstance())
        SessionMgr::get_Instance()->ServerChoices().RemoveListener(this);
    FacebookLoginMgr::Changes().RemoveListener(this);
}

void Window101::OnVisible(bool visible)
{
    if (!visible)
    {
        state = 0;
        previousState = 0;
        return;
    }
    ShowObject(childPanel, true);
    if (state == 7)
        state = 0;
    PlayerDataMgr::get_Instance()->StoreLastAccount();
    SetState(state);
    FillAccountList();
    state = 6;
}

void Window101::Update()
{
    if (registerCheck && Live(mismatchHint))
        mismatchHint->SetActive(!System::String::Equals(FieldText(confirmField), FieldText(passwordField)));
    FacebookLoginMgr::get_Instance()->Tick();
}

void Window101::OnSocialLogin()
{
    FacebookLoginMgr::get_Instance()->Login();
}

void Window101::OnSocialLogout()
{
    FacebookLoginMgr::Logout();
}

void Window101::SetState(int32_t value)
{
    state = value;
    registerCheck = false;
    ShowObject(serverPanel, value == 4);
    ShowObject(serverPanel2, value == 4);
    ShowObject(startPanel, value == 0);
    ShowObject(accountPanel, value == 3 || value == 7);
    ShowObject(formPanelObject, value == 1 || value == 2);
    UpdateSocialButtons(true);
    switch (value)
    {
    case 0:
        SetState(6);
        if (state != 4)
        {
            PlayerDataMgr::get_Instance()->SetSelectedServer(DefaultServer());
            SetLabel(serverText, DefaultServerName());
            SetLabel(serverLabel, DefaultServerName());
        }
        return;
    case 1:
    case 2:
        LayOutForm(value == 1);
        return;
    case 3:
        if (Live(serverBox))
        {
            serverBox->set_anchoredPosition(Vector2{100.0f, -87.0f});
            serverBox->set_sizeDelta(Vector2{180.0f, 60.0f});
        }
        SetLabel(serverLabel, PlayerDataMgr::get_Instance()->GetServerName());
        SetField(accountField, LoginMgr::get_Instance()->GetAccount());
        SetField(passwordField, LoginMgr::get_Instance()->GetPassword());
        if (chosenFlag)
            chosenFlag = false;
        else
            state = 4;
        return;
    case 4:
        ShowRememberedAccount();
        return;
    case 5:
        RequestWaitMgr::get_Instance()->Add(0, 4, 0, true, nullptr);
        SessionMgr::get_Instance()->StartProbe(
            FieldText(accountField), static_cast<NuvraEngine::Events::EngineAction*>(System::Delegate::Of<&Window101::OnAccountQueried>(
                                         Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), nullptr)));
        return;
    case 6:
    {
        const int32_t next = System::String::IsNullOrEmpty(SavedAccountName()) ? 3 : 4;
        SetState(next);
        state = next;
        return;
    }
    case 7:
        LoginMgr::get_Instance()->SetSpecialForm(true);
        SessionMgr::get_Instance()->QuickStart();
        return;
    default:
        return;
    }
}

void Window101::ShowRememberedAccount()
{
    SetLabel(serverListText, PlayerDataMgr::get_Instance()->GetServerName());
    System::String* account = SavedAccountName();
    SetLabel(accountText, account);
    SetField(accountField, account);
    SetField(passwordField, PlayerDataMgr::get_Instance()->GetSavedLogin().password);
    if (!System::String::IsNullOrEmpty(account))
        SetLabel(accountCaption, account);
}

void Window101::LayOutForm(bool registering)
{
    if (Live(passwordField))
        passwordField->set_contentType(NuvraEngine::UI::ContentType::HiddenText);
    const float y = registering ? -160.0f : -106.0f;
    PlaceAt(rightElement, 144.0f, y);
    PlaceAt(leftElement, -144.0f, y);
    SizeOf(rightElement, registering ? 260.0f : 180.0f, 60.0f);
    SizeOf(leftElement, registering ? 260.0f : 180.0f, 60.0f);
    SizeOf(formPanel, 840.0f, registering ? 420.0f : 320.0f);
    PlaceAt(accountField, 0.0f, registering ? 140.0f : 100.0f);
    PlaceAt(passwordField, 0.0f, registering ? 60.0f : 20.0f);
    if (Live(confirmField))
        confirmField->get_gameObject()->SetActive(registering);
    SetField(accountField, nullptr);
    SetField(passwordField, nullptr);
    SetField(confirmField, nullptr);
    SetLabel(accountLabel, TextUtil::GetText(kAccountLabelText));
    SetLabel(passwordLabel, TextUtil::GetText(kPasswordLabelText));
    SetLabel(confirmLabel, TextUtil::GetText(kConfirmLabelText));
    SetLabel(formTitle, TextUtil::GetText(registering ? kRegisterTitleText : kLoginTitleText));
    ShowObject(mismatchHint, false);
    if (registering)
        SetLabel(rulesText, TextUtil::GetText(kRulesText));
    PlaceAt(rulesText, 0.0f, -40.0f);
    if (Live(rulesText))
        rulesText->get_gameObject()->SetActive(true);
    registerCheck = registering;
}

void Window101::OnRegister()
{
    state = previousState = 1;
    SetState(1);
}

void Window101::OnLogIn()
{
    state = previousState = 2;
    SetState(2);
}

void Window101::OnEnter()
{
    previousState = state;
    SetState(5);
}

void Window101::OnQuickStart()
{
    previousState = state;
    SetState(7);
}

void Window101::OnSwitchAccount()
{
    SessionMgr::get_Instance()->LogOut(true);
    SetState(3);
}

void Window101::OnBack()
{
    if (previousState == 0)
        SetState(0);
    else if (previousState >= 1 && previousState <= 3)
        SetState(3);
    previousState = 0;
}

bool Window101::IsSpecialForm(System::String* account)
{
    const int32_t n = account->GetLength();
    const char16_t* chars = account->GetChars();
    if (n > 9 && chars[9] == kSpecialMarkAtNine)
        return true;
    for (int32_t i = n > 3 ? n - 3 : 0; i < n; ++i)
        if (chars[i] == kSpecialMarkAtEnd)
            return true;
    return false;
}

bool Window101::CheckLogIn(System::String* account, System::String* password)
{
    if (account->GetLength() == 0)
    {
        Refuse(kAccountRefusedText);
        return false;
    }
    if (!LoginMgr::get_Instance()->IsSpecialForm())
    {
        if (!InLengthRange(account))
        {
            Refuse(kAccountRefusedText);
            SetField(accountField, nullptr);
            return false;
        }
        if (SessionMgr::AccountTextAllowed(account) || !IsClean(account))
        {
            Refuse(kAccountRefusedText);
            return false;
        }
    }
    if (password->GetLength() == 0)
    {
        Refuse(kPasswordEmptyText);
        return false;
    }
    if (!InLengthRange(password))
    {
        Refuse(kPasswordRefusedText);
        SetField(passwordField, nullptr);
        return false;
    }
    if (SessionMgr::PasswordTextAllowed(password) || !IsClean(password))
    {
        Refuse(kPasswordRefusedText);
        return false;
    }
    return true;
}

bool Window101::CheckRegister(System::String* account, System::String* password)
{
    // The register form tests the account with the password's character check.
    if (LoginMgr::PasswordFailsCheck(account) || !IsClean(account))
    {
        Refuse(kAccountRefusedText);
        return false;
    }
    System::String* confirm = FieldText(confirmField);
    if (confirm->GetLength() == 0 || !System::String::Equals(confirm, password))
    {
        Refuse(kConfirmRefusedText);
        return false;
    }
    return true;
}

void Window101::OnSubmit()
{
    System::String* account = FieldText(accountField);
    System::String* password = FieldText(passwordField);
    LoginMgr::get_Instance()->SetSpecialForm(IsSpecialForm(account));
    if (state == 2 && !CheckLogIn(account, password))
        return;
    if (state == 1 && !CheckRegister(account, password))
        return;
    SessionMgr::get_Instance()->Login(account, password);
}

void Window101::OnNotice()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->ShowWindow(kNoticeWindow, WindowArgs({1}));
}

void Window101::OnRetry()
{
    if (state != 6)
        return;
    previousState = 6;
    SetState(1);
}

void Window101::OnServerChosen()
{
    previousState = FieldText(accountField)->GetLength() > 0 ? 4 : 3;
    SetState(previousState);
    chosenFlag = true;
}

void Window101::UpdateSocialButtons(bool show)
{
    const bool loggedIn = show && FacebookLoginMgr::IsLoggedIn();
    ShowObject(socialLoginButton, show && !loggedIn);
    ShowObject(socialLoggedInButton, loggedIn);
}

void Window101::ShowCredentials(System::String* account, System::String* password)
{
    if (Live(passwordField))
        passwordField->set_contentType(NuvraEngine::UI::ContentType::PlainText);
    PlaceAt(rightElement, 144.0f, -100.0f);
    PlaceAt(leftElement, -144.0f, -100.0f);
    SizeOf(rightElement, 180.0f, 60.0f);
    SizeOf(leftElement, 180.0f, 60.0f);
    SizeOf(formPanel, 840.0f, 320.0f);
    PlaceAt(accountField, 0.0f, 100.0f);
    PlaceAt(passwordField, 0.0f, 20.0f);
    if (Live(confirmField))
        confirmField->get_gameObject()->SetActive(false);
    SetField(accountField, account);
    SetLabel(accountLabel, account);
    SetField(passwordField, password);
    SetLabel(passwordLabel, password);
    SetField(confirmField, password);
    SetLabel(confirmLabel, password);
    if (Live(accountField))
        accountField->set_interactable(false);
    if (Live(passwordField))
        passwordField->set_interactable(false);
    registerCheck = false;
    ShowObject(mismatchHint, false);
    PlaceAt(rulesText, 0.0f, -40.0f);
    SetLabel(rulesText, TextUtil::GetText(kCredentialsHintText));
    if (Live(rulesText))
        rulesText->get_gameObject()->SetActive(true);
    if (Live(leftElement))
        leftElement->get_gameObject()->SetActive(false);
    if (Live(rightElement))
        rightElement->get_gameObject()->SetActive(false);
}

int32_t Window101::GetAccountOptionCount() const
{
    return Live(accountList) ? accountList->get_transform()->get_childCount() : 0;
}

void Window101::FillAccountList()
{
    if (!Live(accountList) || accountList->get_transform()->get_childCount() == 0)
        return;
    NuvraEngine::Transform* list = accountList->get_transform();
    auto* accounts = AccountStore::get_Instance()->GetAccounts();
    const int32_t count = accounts != nullptr ? accounts->GetCount() : 0;
    GameObject* option = list->GetChild(0)->get_gameObject();
    while (list->get_childCount() < count + 1)
    {
        GameObject* copy = NuvraEngine::Object::Instantiate(option);
        copy->get_transform()->SetParent(list, false);
        auto* button = copy->GetComponent<NuvraEngine::UI::Button>();
        if (Live(button))
        {
            auto* click = Runtime::New<LoginAccountOption>(this, list->get_childCount() - 1);
            button->get_onClick()->RemoveAllListeners();
            button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(System::Delegate::Of<&LoginAccountOption::Run>(
                Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
            button->set_interactable(true);
        }
    }
    for (int32_t j = 0; j + 1 < list->get_childCount(); ++j)
    {
        GameObject* entry = list->GetChild(j + 1)->get_gameObject();
        System::String* name = j < count ? accounts->Get(j)->Account : nullptr;
        const bool shown = !System::String::IsNullOrEmpty(name);
        entry->SetActive(shown);
        if (!shown)
            continue;
        SetLabel(entry->GetComponentInChildren<NuvraEngine::UI::Text>(), name);
        if (auto* button = entry->GetComponent<NuvraEngine::UI::Button>(); Live(button))
            button->set_interactable(true);
    }
}

void Window101::OnAccountOption(int32_t index)
{
    auto* accounts = AccountStore::get_Instance()->GetAccounts();
    if (accounts == nullptr || index < 1 || index > accounts->GetCount())
        return;
    System::String* name = accounts->Get(index - 1)->Account;
    AccountRecord* chosen = nullptr;
    if (!System::String::IsNullOrEmpty(name) && AccountStore::get_Instance()->BuildAccountIndex()->TryGetValue(name, chosen) &&
        chosen != nullptr)
    {
        PlayerDataMgr::get_Instance()->SetSavedLogin(SavedLoginRecord{chosen->Kind, chosen->Account, chosen->Password});
        ShowRememberedAccount();
    }
    if (Live(accountList) && Live(accountCaption) && !System::String::IsNullOrEmpty(name))
        accountCaption->set_text(name);
}

void Window101::OnAccountQueried()
{
    RequestWaitMgr::get_Instance()->Remove(0, 4, 0);
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->ShowWindow(kServerWindow, WindowArgs({0}));
}

void Window101::HidePanel()
{
    ShowObject(childPanel, false);
}

void Window101::Refresh()
{
    SetLabel(serverLabel, PlayerDataMgr::get_Instance()->GetServerName());
}

void Window101::RegisterClass(Runtime::ClassBuilder<Window101>& builder)
{
    builder.Field("serverPanel", &Window101::serverPanel, Runtime::kFieldPublic);
    builder.Field("accountField", &Window101::accountField, Runtime::kFieldPublic);
    builder.Field("passwordField", &Window101::passwordField, Runtime::kFieldPublic);
    builder.Field("confirmField", &Window101::confirmField, Runtime::kFieldPublic);
    builder.Field("mismatchHint", &Window101::mismatchHint, Runtime::kFieldPublic);
    builder.Field("rulesText", &Window101::rulesText, Runtime::kFieldPublic);
    builder.Field("formPanel", &Window101::formPanel, Runtime::kFieldPublic);
    builder.Field("leftElement", &Window101::leftElement, Runtime::kFieldPublic);
    builder.Field("rightElement", &Window101::rightElement, Runtime::kFieldPublic);
    builder.Field("accountCaption", &Window101::accountCaption, Runtime::kFieldPublic);
    builder.Field("accountList", &Window101::accountList, Runtime::kFieldPublic);
    builder.Field("serverText", &Window101::serverText, Runtime::kFieldPublic);
    builder.Field("serverListText", &Window101::serverListText, Runtime::kFieldPublic);
    builder.Field("serverLabel", &Window101::serverLabel, Runtime::kFieldPublic);
    builder.Field("accountLabel", &Window101::accountLabel, Runtime::kFieldPublic);
    builder.Field("passwordLabel", &Window101::passwordLabel, Runtime::kFieldPublic);
    builder.Field("confirmLabel", &Window101::confirmLabel, Runtime::kFieldPublic);
    builder.Field("accountText", &Window101::accountText, Runtime::kFieldPublic);
    builder.Field("formTitle", &Window101::formTitle, Runtime::kFieldPublic);
    builder.Field("childPanel", &Window101::childPanel, Runtime::kFieldPublic);
    builder.Field("startPanel", &Window101::startPanel, Runtime::kFieldPublic);
    builder.Field("serverPanel2", &Window101::serverPanel2, Runtime::kFieldPublic);
    builder.Field("accountPanel", &Window101::accountPanel, Runtime::kFieldPublic);
    builder.Field("formPanelObject", &Window101::formPanelObject, Runtime::kFieldPublic);
    builder.Field("socialLoginButton", &Window101::socialLoginButton, Runtime::kFieldPublic);
    builder.Field("socialLoggedInButton", &Window101::socialLoggedInButton, Runtime::kFieldPublic);
    builder.Field("versionText", &Window101::versionText, Runtime::kFieldPublic);
    builder.Field("serverBox", &Window101::serverBox, Runtime::kFieldPublic);
    builder.Field("registerCheck", &Window101::registerCheck);
    builder.Field("state", &Window101::state);
    builder.Field("previousState", &Window101::previousState);
    builder.Field("chosenFlag", &Window101::chosenFlag);
    builder.Method<&Window101::OnDestroy>("OnDestroy");
    builder.Method<&Window101::Update>("Update", Runtime::kMethodPrivate);
    builder.Method<&Window101::OnRegister>("OnRegister");
    builder.Method<&Window101::OnLogIn>("OnLogIn");
    builder.Method<&Window101::OnEnter>("OnEnter");
    builder.Method<&Window101::OnQuickStart>("OnQuickStart");
    builder.Method<&Window101::OnSwitchAccount>("OnSwitchAccount");
    builder.Method<&Window101::OnBack>("OnBack");
    builder.Method<&Window101::OnSubmit>("OnSubmit");
    builder.Method<&Window101::OnNotice>("OnNotice");
    builder.Method<&Window101::OnRetry>("OnRetry");
    builder.Method<&Window101::OnSocialLogin>("OnSocialLogin");
    builder.Method<&Window101::OnSocialLogout>("OnSocialLogout");
    builder.Method<&Window101::OnServerChosen>("OnServerChosen");
}

void RegisterWindow101Classes()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterGameUIClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Window101, WindowBase>(game, "", "Window101");
    Runtime::RegisterClass<LoginAccountOption, System::Object>(game, "", "LoginAccountOption");
}
