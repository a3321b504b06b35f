/*
 * The switches hold no truth of their own: a layout pass copies the account store's flags into the
 * toggles, and a tap inverts the stored flag and the option's change mark. Back consumes those
 * marks to choose between leaving at once and asking first. While a layout pass writes the
 * toggles, the updating flag makes the tap handler ignore them. OnInit has to run before the first
 * layout, which places the toggles from the positions recorded there. The contact link uses none
 * of this state: static methods gather, escape and cut its text.
 */
#include "game/features/settings/views/SettingsWindow.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/SystemInfo.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/web/WebEscaper.h"
#include "engine/ui/Toggle.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/GameConst.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ConvertUtilGeneric.h"
#include "game/ui/UIMgr.h"
#include "game/features/account/AccountStore.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/reports/TextSubmitMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

using NuvraEngine::Vector2;
using NuvraEngine::Vector3;

namespace
{
bool IsLive(const NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(const_cast<NuvraEngine::Object*>(object));
}

void ShowIfLive(NuvraEngine::GameObject* object, bool shown)
{
    if (IsLive(object))
        object->SetActive(shown);
}

void ShowUnavailableTip()
{
    TextUtil::ShowTip(SettingsWindow::kTipStyle, TextUtil::GetText(SettingsWindow::kUnavailableText));
}

void GoBackFromDialog(System::Object*, int32_t)
{
    UIMgr::get_Instance()->GoBack();
}

// The two buttons of the back confirmation: made once and kept for the process.
DialogCallback* CachedGoBack(int32_t which)
{
    static DialogCallback* s_Actions[2] = {};
    if (s_Actions[which] == nullptr)
    {
        s_Actions[which] = static_cast<DialogCallback*>(
            System::Delegate::Of<&GoBackFromDialog>(Runtime::ClassOf<DialogCallback>(), nullptr));
        // The handle is not released, so the collector keeps the delegate alive for later dialogs
        // that take it from the static array.
        Runtime::GCHandle::New(s_Actions[which]);
    }
    return s_Actions[which];
}

// Numbers the enum does not list become None: 6 gives LineList, 99 ShadowSwitch, 8 None. A new
// entry has to be added here as well as in OnMenuEntry, or its button does nothing.
SettingsEntry EntryOf(int32_t number)
{
    switch (static_cast<SettingsEntry>(number))
    {
    case SettingsEntry::Logout:
    case SettingsEntry::HelpTopics:
    case SettingsEntry::TopicBook:
    case SettingsEntry::ContactLink:
    case SettingsEntry::Window93:
    case SettingsEntry::LineList:
    case SettingsEntry::SocialLogin:
    case SettingsEntry::ShadowSwitch:
        return static_cast<SettingsEntry>(number);
    default:
        return SettingsEntry::None;
    }
}

// The engine's URL escaping of the text's UTF-8 bytes (null: none), appended to out.
void EscapeAppend(System::String* text, std::string& out)
{
    if (text == nullptr)
        return;
    // One buffer for the parts' bytes, kept between links (main thread).
    static std::string s_Bytes;
    s_Bytes.clear();
    System::String::Utf16ToUtf8(text->GetChars(), text->GetLength(), s_Bytes);
    const std::string& bytes = s_Bytes;
    NuvraEngine::WebEscaper::EscapeInto(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), '%', '+',
                                        NuvraEngine::WebEscaper::UrlForbidden(),
                                        NuvraEngine::WebEscaper::UrlHexDigits(), out);
}

// The search resumes behind the inserted text, so a replacement containing the pattern is not
// replaced again. The pattern must not be empty, as an empty one is found at any position and the
// loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}


SettingsWindow::ContactClock s_ContactClock = nullptr;
constexpr size_t kLinkReserve = 512;

System::DateTime ContactTime()
{
    return s_ContactClock != nullptr ? System::DateTime::FromTicks(s_ContactClock(), System::DateTimeKind::Local)
                                     : System::DateTime::GetNow();
}
} // namespace

SettingsWindow::ContactClock SettingsWindow::SetContactClock(ContactClock clock)
{
    const ContactClock previous = s_ContactClock;
    s_ContactClock = clock;
    return previous;
}

System::String* SettingsWindow::GetWindowName()
{
    return System::String::NewUtf8("UI053Settings");
}

// Both arrays run parallel to toggles, where the index is also the option number. The positions
// have to be read before a narrow layout has moved anything; read later, they would already
// contain the 118 units and the next narrow layout would add them again.
void SettingsWindow::OnInit()
{
    const int32_t count = toggles != nullptr ? toggles->GetLength() : 0;
    changed = System::ArrayOf<bool>::New(count);
    homePositions = System::ArrayOf<Vector3>::New(count);
    for (int32_t i = 0; i < count; ++i)
        homePositions->At(i) = IsLive(toggles->At(i)) ? toggles->At(i)->get_transform()->get_localPosition() : Vector3{};
}

void SettingsWindow::OnVisible(bool visible)
{
    if (visible)
        ApplyLayout(0);
}

// Exactly one argument equal to 1 selects the narrow layout; null, an empty array, [0] and [1, 2]
// give the wide one.
void SettingsWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    ApplyLayout(args != nullptr && args->GetLength() == 1 && args->At(0) == 1 ? 1 : 0);
}

void SettingsWindow::Close()
{
    UIMgr::get_Instance()->HideWindow(kWindowId, true);
}

// Options are stored as they are switched, so leaving saves nothing and reverts nothing. The scan
// clears the marks, so a second back with no switch in between leaves at once.
void SettingsWindow::OnBack()
{
    if (!AnyOptionChanged())
    {
        UIMgr::get_Instance()->GoBack();
        return;
    }
    // The dialog of the landed dialog window has no close control of its own: one of the two
    // buttons must be pressed.
    PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(kBackTitleText), TextUtil::GetText(kBackText),
                                                   CachedGoBack(0), 0, CachedGoBack(1), 0,
                                                   System::String::GetEmpty(), kDialogStyle);
}

// The loop runs on after a set mark is found, because the remaining marks have to be cleared too.
// Before OnInit there is no array and the answer is false.
bool SettingsWindow::AnyOptionChanged()
{
    bool any = false;
    for (int32_t i = 0; changed != nullptr && i < changed->GetLength(); ++i)
    {
        any = any || changed->At(i);
        changed->At(i) = false;
    }
    return any;
}

void SettingsWindow::OnMenuEntry(int32_t entry)
{
    switch (EntryOf(entry))
    {
    case SettingsEntry::None:
        return;
    case SettingsEntry::Logout:
        AccountStore::StartLogout();
        return;
    case SettingsEntry::HelpTopics:
        UIMgr::get_Instance()->OpenWindow(kHelpWindowId, System::ArrayOf<int32_t>::New(0));
        return;
    case SettingsEntry::TopicBook:
        UIMgr::get_Instance()->OpenWindow(kTopicBookWindowId, System::ArrayOf<int32_t>::New(0));
        return;
    case SettingsEntry::ContactLink:
        OpenContactLink();
        return;
    case SettingsEntry::Window93:
        if (BagMgr::get_Instance()->IsFull())
            TextUtil::ShowTip(kTipStyle, TextUtil::GetText(kBagFullText));
        else
            TextSubmitMgr::ShowWindow93(kWindow93Kind);
        return;
    case SettingsEntry::LineList:
        SceneMgr::RequestWindow116List();
        return;
    case SettingsEntry::SocialLogin:
        AccountStore::StartSocialLogin();
        return;
    case SettingsEntry::ShadowSwitch:
    {
        AccountStore* store = AccountStore::get_Instance();
        // Each flag is inverted from its own stored value, so a pair of on and off becomes off and
        // on. ApplyShadows follows because it reads kShadowFlag back from the store. The change
        // marks are left alone, so back does not ask on account of this entry.
        store->SetFlag(kShadowFlag, !store->GetFlag(kShadowFlag));
        store->SetFlag(kShadowPairFlag, !store->GetFlag(kShadowPairFlag));
        ApplyShadows();
        return;
    }
    }
}

// The new value comes from the stored flag, not from what the toggle shows; ApplyLayout is what
// makes the two agree. Index 3 with flag 5 off stores on and returns. Index 0 names no flag, so
// SetOption refuses, the toggle goes back to off and the tip is shown.
void SettingsWindow::OnOptionToggled(int32_t index)
{
    if (updating || !ConvertUtil::IsValidArrayIndex(toggles, index))
        return;
    const uint8_t option = static_cast<uint8_t>(index);
    if (SetOption(option, !GetOption(option)))
        return;
    if (IsLive(toggles->At(index)))
        toggles->At(index)->set_isOn(false);
    ShowUnavailableTip();
}

// Option and flag numbers differ, so the store has to be addressed through this table: option 3 is
// flag 5, option 7 flag 13, option 8 flag 12. GetOption and SetOption both test for 0 before
// touching the store.
int32_t SettingsWindow::FlagOf(SettingsOption option)
{
    switch (option)
    {
    case SettingsOption::Music:
        return kMusicFlag;
    case SettingsOption::SoundEffects:
        return kSoundFlag;
    case SettingsOption::Shadows:
        return kShadowFlag;
    // This is the same flag as kShadowPairFlag, so the ShadowSwitch menu entry changes this option
    // too.
    case SettingsOption::Flag6:
        return 6;
    case SettingsOption::Flag10:
        return 10;
    case SettingsOption::Flag11:
        return 11;
    case SettingsOption::Flag13:
        return 13;
    case SettingsOption::Flag12:
        return 12;
    case SettingsOption::Flag14:
        return 14;
    default:
        return 0;
    }
}

// A number past the table shows the tip and reads as off; None or a negative number reads as off
// silently. The sign is tested before the cast because SettingsOption is one unsigned byte, in
// which -253 would turn into 3, the shadows.
bool SettingsWindow::GetOption(int32_t option)
{
    if (option >= kOptionCount)
    {
        ShowUnavailableTip();
        return false;
    }
    const int32_t flag = option >= 0 ? FlagOf(static_cast<SettingsOption>(option)) : 0;
    return flag != 0 && AccountStore::get_Instance()->GetFlag(flag);
}

// Yields false, with nothing stored, for an option that names no flag. The flag is written before
// the effects run, as ApplyShadows reads it back from the store.
bool SettingsWindow::SetOption(uint8_t option, bool on)
{
    const int32_t flag = option < kOptionCount ? FlagOf(static_cast<SettingsOption>(option)) : 0;
    if (flag == 0)
        return false;
    AccountStore::get_Instance()->SetFlag(flag, on);
    switch (static_cast<SettingsOption>(option))
    {
    case SettingsOption::Music:
        if (on)
            SceneMgr::get_Instance()->PlaySceneMusic();
        else
            GameAudioMgr::get_Instance()->StopMusic();
        break;
    case SettingsOption::Shadows:
        ApplyShadows();
        break;
    default:
        break;
    }
    // The mark is inverted without comparing old and new values, so a caller should pass the
    // opposite of the stored flag. Switching music off and on again takes the mark from false to
    // true to false.
    if (changed != nullptr && option < changed->GetLength())
        changed->At(option) = !changed->At(option);
    return true;
}

// Takes no value, so the flag must be in the store before the call; on gives level 2, off level 0.
void SettingsWindow::ApplyShadows()
{
    AccountStore* store = AccountStore::get_Instance();
    const bool on = store->GetFlag(kShadowFlag);
    // The account store keeps the shadow mode as its level.
    store->set_Level(on ? kShadowModeOn : kShadowModeOff);
    SceneMgr::SetLightShadows(on);
}

void SettingsWindow::ApplyLayout(int32_t value)
{
    layout = value;
    ShowIfLive(wideGroupA, layout == 0);
    ShowIfLive(wideGroupB, layout == 0);
    ShowIfLive(wideGroupC, layout == 0);
    ShowIfLive(narrowGroup, layout == 1);
    // The shift moves anchors and toggles together. The anchors stand at x -288 and 52 in the wide
    // layout, and at 118 - 288 = -170 and 118 + 52 = 170 in the narrow one, evenly about zero.
    const float shift = layout == 1 ? kNarrowShift : 0.0f;
    if (IsLive(panel))
        panel->set_sizeDelta(layout == 0 ? Vector2{950.0f, 466.0f} : Vector2{716.0f, 466.0f});
    if (IsLive(leftAnchor))
        leftAnchor->set_anchoredPosition(Vector2{shift - 288.0f, -32.0f});
    if (IsLive(rightAnchor))
        rightAnchor->set_anchoredPosition(Vector2{shift + 52.0f, -32.0f});

    // Writing isOn can raise the toggle's change event, which leads to OnOptionToggled and would
    // invert the option being shown. The flag has to be cleared after the loop, so no early return
    // belongs in between.
    updating = true;
    const int32_t count = toggles != nullptr ? toggles->GetLength() : 0;
    for (uint8_t i = 0; i < count; ++i)
    {
        NuvraEngine::UI::Toggle* toggle = toggles->At(i);
        if (!IsLive(toggle))
            continue;
        const Vector3 home =
            homePositions != nullptr && i < homePositions->GetLength() ? homePositions->At(i) : Vector3{};
        // Starts from the recorded place, not the current one, or repeated narrow layouts would
        // push the toggle further out: a home x of 40 gives 158 however often this runs.
        toggle->get_transform()->set_localPosition(Vector3{home.x + shift, home.y, home.z});
        toggle->set_isOn(GetOption(i));
    }
    updating = false;

    if (restrictedObjects == nullptr)
        return;
    const bool restricted = StepChainMgr::get_Instance()->IsAltMode();
    for (NuvraEngine::GameObject* object : *restrictedObjects)
        ShowIfLive(object, !restricted);
}

System::String* SettingsWindow::BuildContactLink()
{
    const std::string timeText = ContactTime().ToUtf8(kContactTimeFormat);
    System::String* time = System::String::NewUtf8(timeText.data(), static_cast<int32_t>(timeText.size()));
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // The text's placeholders are filled in this order: 0 device model, 1 operating system, 2
    // server name, 3 player id, 4 player name, 5 time.
    System::String* report = System::StringFormatter::Format(
        TextUtil::GetText(kContactReportText),
        {NuvraEngine::SystemInfo::get_deviceModel(), NuvraEngine::SystemInfo::get_operatingSystem(),
         player->GetServerName(), Runtime::Box<int32_t>(player->GetPlayerId()), player->GetName(), time});
    // The parts are escaped and joined as UTF-8 bytes; the link becomes a text once, at the end.
    std::string link;
    // Room for a usual link at once rather than growing part by part.
    link.reserve(kLinkReserve);
    link = kMailPrefix;
    EscapeAppend(GameConst::ServiceAddress(), link);
    link += kSubjectPart;
    EscapeAppend(TextUtil::GetText(kContactTitleText), link);
    link += kBodyPart;
    std::string escapedReport;
    EscapeAppend(report, escapedReport);
    // Has to come before the length is measured, as each space grows from one byte to three.
    ReplaceAll(escapedReport, kEscapedSpace, kMailSpace);
    // Only the report gives way; the address and title come before it whole.
    const size_t head = link.size();
    // With 300 bytes ahead of it the report may take 1700. If address and title alone reach 2000,
    // the limit is 0 and the report is dropped whole; the test on head keeps the unsigned
    // subtraction from wrapping.
    if (head + escapedReport.size() > kMaxLinkBytes)
        escapedReport.resize(EscapedCutLength(escapedReport, head < kMaxLinkBytes ? kMaxLinkBytes - head : 0));
    link += escapedReport;
    return System::String::NewUtf8(link.data(), static_cast<int32_t>(link.size()));
}

// For "a%C3%A9" and limit 5 the walk takes a (end 1), then %C3 (position 4, one tail byte pending,
// end still 1), and stops because %A9 would reach 7. The answer is 1, so the half character is
// left out.
size_t SettingsWindow::EscapedCutLength(const std::string& escaped, size_t limit)
{
    if (escaped.size() <= limit)
        return escaped.size();
    auto hex = [](char c) -> int32_t {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    // Walk whole units (a plain byte or a "%XX" escape) and remember where each character ends.
    size_t end = 0;
    size_t position = 0;
    int32_t pendingTail = 0;
    while (position < escaped.size())
    {
        size_t unit = 1;
        uint32_t byte = static_cast<unsigned char>(escaped[position]);
        if (escaped[position] == '%' && position + 2 < escaped.size() && hex(escaped[position + 1]) >= 0 &&
            hex(escaped[position + 2]) >= 0)
        {
            unit = 3;
            byte = static_cast<uint32_t>(hex(escaped[position + 1]) * 16 + hex(escaped[position + 2]));
        }
        if (position + unit > limit)
            break;
        position += unit;
        // Bytes 0x80 to 0xBF continue a UTF-8 character. A lead byte tells how many follow: one
        // from 0xC0, two from 0xE0, three from 0xF0.
        if (byte >= 0x80 && byte < 0xC0)
            --pendingTail;
        else
            pendingTail = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
        if (pendingTail <= 0)
            end = position;
    }
    return end;
}

void SettingsWindow::OpenContactLink()
{
    NuvraEngine::Application::OpenURL(BuildContactLink());
}

void SettingsWindow::RegisterClass(Runtime::ClassBuilder<SettingsWindow>& builder)
{
    builder.Field("wideGroupA", &SettingsWindow::wideGroupA, Runtime::kFieldPublic);
    builder.Field("wideGroupB", &SettingsWindow::wideGroupB, Runtime::kFieldPublic);
    builder.Field("wideGroupC", &SettingsWindow::wideGroupC, Runtime::kFieldPublic);
    builder.Field("narrowGroup", &SettingsWindow::narrowGroup, Runtime::kFieldPublic);
    builder.Field("panel", &SettingsWindow::panel, Runtime::kFieldPublic);
    builder.Field("leftAnchor", &SettingsWindow::leftAnchor, Runtime::kFieldPublic);
    builder.Field("rightAnchor", &SettingsWindow::rightAnchor, Runtime::kFieldPublic);
    builder.Field("toggles", &SettingsWindow::toggles, Runtime::kFieldPublic);
    builder.Field("restrictedObjects", &SettingsWindow::restrictedObjects, Runtime::kFieldPublic);
    builder.Field("updating", &SettingsWindow::updating);
    builder.Field("changed", &SettingsWindow::changed);
    builder.Field("homePositions", &SettingsWindow::homePositions);
    builder.Field("layout", &SettingsWindow::layout);
    builder.Method<&SettingsWindow::Close>("Close");
    builder.Method<&SettingsWindow::OnBack>("OnBack");
    builder.Method<&SettingsWindow::OnMenuEntry>("OnMenuEntry");
    builder.Method<&SettingsWindow::OnOptionToggled>("OnOptionToggled");
}

// The guard is set before the registration runs, so a call arriving during it returns as well.
void RegisterSettingsClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<SettingsWindow, WindowBase>(game, "", "SettingsWindow");
}
