/*
 * Drives the help page and the rows of its topic list; the topics come from the data manager's
 * help entries and are looked up each time they are needed. Opening numbers pass through OnShow,
 * which picks a mode and builds the text; ShowMode then applies that mode's layout and hands the
 * text to SetContent, which sizes the scrolled page. A tap on a row goes straight to SetContent,
 * so layout and list stay as they are. Rows hold no pointer to the window: they find it by its id
 * through the UI manager.
 */
#include "game/features/help/views/HelpTextWindow.h"
#include "game/features/help/views/StaticInfoWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/SystemInfo.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/HelpEntry.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

using NuvraEngine::Vector2;

namespace
{
// True while the engine object exists, so a reference that is null or already destroyed reads as
// false. The cast is there because op_Implicit takes a non-const pointer.
bool IsLive(const NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(const_cast<NuvraEngine::Object*>(object));
}

// The result can always index the layout table: 1 and 2 stay as they are, and anything else, such
// as 7 or -1, becomes Text.
HelpTextMode ModeOf(int32_t number)
{
    return number == 1 || number == 2 ? static_cast<HelpTextMode>(number) : HelpTextMode::Text;
}

// What differs between the layouts: the title's text id and position, the panel's size, and
// whether the topic group is active.
struct HelpLayout
{
    uint32_t title;
    Vector2 titlePosition;
    Vector2 panelSize;
    bool topics;
};

// Modes 0 and 2 share the text page's layout; mode 1 is the topic list's.
constexpr HelpLayout kTextLayout{HelpTextWindow::kTextTitle, {0.0f, 4.0f}, {560.0f, 446.0f}, false};
constexpr HelpLayout kTopicsLayout{HelpTextWindow::kTopicsTitle, {172.0f, 4.0f}, {892.0f, 446.0f}, true};
// Indexed by the mode number, so the order must follow HelpTextMode and the length must match the
// range check in ShowMode.
constexpr const HelpLayout* kModeLayouts[3] = {&kTextLayout, &kTopicsLayout, &kTextLayout};

int32_t TopicCount()
{
    auto* topics = DataMgr::get_Instance()->GetHelpEntries();
    return topics != nullptr ? topics->GetCount() : 0;
}

// The text of the topic at the line; null without it.
System::String* TopicText(int32_t line)
{
    auto* topics = DataMgr::get_Instance()->GetHelpEntries();
    return topics != nullptr && line >= 0 && line < topics->GetCount() ? topics->Get(line).text : nullptr;
}
} // namespace

System::String* HelpTextWindow::GetWindowName()
{
    return System::String::NewUtf8("UI058HelpText");
}

void HelpTextWindow::OnInit()
{
    if (IsLive(topicList))
        topicList->EnsureInit();
}

void HelpTextWindow::OnVisible(bool visible)
{
    if (visible)
        ShowMode(static_cast<int32_t>(HelpTextMode::Topics), FirstTopicText());
}

void HelpTextWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    // The settings page opens the topics with an empty array: no arguments, as OnVisible shows.
    if (args != nullptr && args->GetLength() == 0)
    {
        OnVisible(true);
        return;
    }
    // A null array closes the window, unlike the empty one above. A single number is too short
    // because every mode reads a text id at index 1; mode 1 opened this way shows that text beside
    // the list instead of the first topic's.
    if (args == nullptr || args->GetLength() < 2)
    {
        Close();
        return;
    }
    const HelpTextMode chosen = ModeOf(args->At(0));
    System::String* content = nullptr;
    if (chosen == HelpTextMode::Formatted)
    {
        // The callers give exactly eight numbers; missing ones read as the empty text.
        auto* parts = System::ArrayOf<System::Object*>::New(kFormatArguments);
        // The arguments start at index 2, after the mode and the format id. With five numbers in
        // all, parts 0 to 2 get their texts and parts 3 to 5 the empty text, so the format has six
        // arguments in either case.
        for (int32_t i = 0; i < kFormatArguments; ++i)
            parts->At(i) = 2 + i < args->GetLength() ? TextUtil::GetText(static_cast<uint32_t>(args->At(2 + i)))
                                                      : System::String::GetEmpty();
        content = System::StringFormatter::Format(TextUtil::GetText(static_cast<uint32_t>(args->At(1))), parts);
    }
    else
    {
        content = TextUtil::GetText(static_cast<uint32_t>(args->At(1)));
    }
    ShowMode(static_cast<int32_t>(chosen), content);
}

System::String* HelpTextWindow::FirstTopicText()
{
    auto* topics = DataMgr::get_Instance()->GetHelpEntries();
    // No list, an empty list and a first topic without text all end in the empty text, so the
    // result can be shown without a null check.
    if (topics == nullptr || topics->GetCount() == 0 || topics->Get(0).text == nullptr)
        return System::String::GetEmpty();
    return topics->Get(0).text;
}

// Each part is checked by itself, so a page lacking one of them still gets the rest of its layout.
// A value outside 0 to 2 is stored and its content shown, but the layout stays as it was.
void HelpTextWindow::ShowMode(int32_t value, System::String* content)
{
    mode = value;
    if (value >= 0 && value <= 2)
    {
        const HelpLayout& layout = *kModeLayouts[value];
        if (IsLive(titleText))
            titleText->set_text(TextUtil::GetText(layout.title));
        if (IsLive(titleRect))
            titleRect->set_anchoredPosition(layout.titlePosition);
        if (IsLive(panelRect))
            panelRect->set_sizeDelta(layout.panelSize);
        if (IsLive(topicGroup))
            topicGroup->SetActive(layout.topics);
        if (layout.topics)
        {
            if (IsLive(modeLabel))
            {
                modeLabel->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(kModeLabelSprite)));
                modeLabel->SetNativeSize();
            }
            // A scrolling list's count only sizes its content: its rows are filled after it.
            if (IsLive(topicList) && topicList->SetLineCount(TopicCount()))
                topicList->RefreshItems();
        }
    }
    SetContent(content);
}

// Fits the scrolled page to a text. It changes nothing when the view, its content, the first row
// or the row's text is missing; a null text clears the page.
void HelpTextWindow::SetContent(System::String* content)
{
    if (!IsLive(contentView))
        return;
    NuvraEngine::RectTransform* body = contentView->get_content();
    if (!IsLive(body) || body->get_childCount() == 0)
        return;
    // The content's first row is the background; its text sits inside it.
    auto* row = static_cast<NuvraEngine::RectTransform*>(body->GetChild(0));
    auto* text = row->GetComponentInChildren<NuvraEngine::UI::Text>();
    if (!IsLive(text))
        return;
    // The text is set before its height is read, because the preferred height depends on it. A
    // text 300 high gives a size of 482 by 350.
    text->set_text(content != nullptr ? content : System::String::GetEmpty());
    const Vector2 size{kContentWidth, text->get_preferredHeight() + kContentMargin};
    static_cast<NuvraEngine::RectTransform*>(text->get_transform())->set_sizeDelta(size);
    // Puts the page back at its start, so a new text does not open at the scroll offset the
    // previous one was left at.
    body->set_anchoredPosition(Vector2{0.0f, 0.0f});
    body->set_sizeDelta(size);
    row->set_sizeDelta(size);
}

void HelpTextWindow::Close()
{
    UIMgr::get_Instance()->GoBack();
    // The step back above comes before the dialog is requested, so it cannot be aimed at the
    // dialog. The limit is inclusive: a device reporting 768 still gets the advice, one reporting
    // 769 does not.
    if (mode != static_cast<int32_t>(HelpTextMode::Topics) ||
        NuvraEngine::SystemInfo::get_systemMemorySize() > kLowMemoryMegabytes)
        return;
    PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetCommonText(0), System::String::NewUtf8(kLowMemoryAdvice),
                                                   nullptr, 0, nullptr, 0, System::String::GetEmpty(), kDialogStyle);
}

void HelpTextWindow::RegisterClass(Runtime::ClassBuilder<HelpTextWindow>& builder)
{
    builder.Field("mode", &HelpTextWindow::mode, Runtime::kFieldPublic);
    builder.Field("topicGroup", &HelpTextWindow::topicGroup, Runtime::kFieldPublic);
    builder.Field("titleRect", &HelpTextWindow::titleRect, Runtime::kFieldPublic);
    builder.Field("panelRect", &HelpTextWindow::panelRect, Runtime::kFieldPublic);
    builder.Field("titleText", &HelpTextWindow::titleText, Runtime::kFieldPublic);
    builder.Field("modeLabel", &HelpTextWindow::modeLabel, Runtime::kFieldPublic);
    builder.Field("contentView", &HelpTextWindow::contentView, Runtime::kFieldPublic);
    builder.Field("topicList", &HelpTextWindow::topicList, Runtime::kFieldPublic);
    builder.Method<&HelpTextWindow::Close>("Close");
}

// Cuts the text before its first newline: "Rules\nBe kind" gives "Rules", and a text that begins
// with a newline gives an empty heading.
System::String* HelpTopicRow::TopicHeading(int32_t line)
{
    System::String* text = TopicText(line);
    if (text == nullptr)
        return System::String::GetEmpty();
    for (int32_t i = 0; i < text->GetLength(); ++i)
        if (text->At(i) == u'\n')
            return text->Substring(0, i);
    return text;
}

BoardMenuItem HelpTopicRow::GetMenuItem(int32_t line) const
{
    // A line without a topic gets a default item, with no heading or click set here.
    if (TopicText(line) == nullptr)
        return BoardMenuItem{};
    auto* self = const_cast<HelpTopicRow*>(this);
    // The handler takes its line from the call and not from the row, since a pooled row can stand
    // for another topic later. The delegate needs a mutable target, hence the cast.
    auto* click = static_cast<BoardItemCallback*>(
        System::Delegate::Of<&HelpTopicRow::OnTopicClick>(Runtime::ClassOf<BoardItemCallback>(), self));
    return BoardMenuItem{BoardMenuItem::kEntryLine, static_cast<uint16_t>(line), 0, TopicHeading(line), click};
}

void HelpTopicRow::OnTopicClick(System::Object*, uint16_t line, uint8_t)
{
    // Both the topic and the window are looked up at the time of the tap; if either is gone, the
    // tap does nothing. HasInstance is asked first so that get_Instance is not called without a
    // manager.
    System::String* text = TopicText(line);
    HelpTextWindow* window = nullptr;
    if (text != nullptr && UIMgr::HasInstance() && UIMgr::get_Instance()->TryGetWindow(HelpTextWindow::kWindowId, window) &&
        window != nullptr)
        window->SetContent(text);
}

void HelpTopicRow::RegisterClass(Runtime::ClassBuilder<HelpTopicRow>& builder)
{
    builder.Implements<IListItem>();
}

void RegisterHelpTextClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work, so later calls return at once. The board menu classes are registered
    // ahead of HelpTopicRow, which derives from BoardMenuRow.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<HelpTextWindow, WindowBase>(game, "", "HelpTextWindow");
    RegisterBoardMenuClasses();
    RegisterBoardMenuRowClass();
    Runtime::RegisterClass<HelpTopicRow, BoardMenuRow>(game, "", "HelpTopicRow");
    Runtime::RegisterClass<StaticInfoWindow, WindowBase>(game, "", "StaticInfoWindow");
}
