// LinkText: one text with its links (LinkMarkup). Setting a text parses it at once; once links
// were found the stored text is the display text. A clicked link is handed, as a copy, to the
// game-event hub's link handling (GameEventHub::OnLinkClicked), which the hub installs with
// SetClickHandler when it registers: it stands above the UI framework. Without a handler a click
// goes nowhere. An empty text is stored without parsing, so the links of the text before it
// stay. Main thread.
#pragma once

#include "game/ui/LinkInfo.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

class LinkText final : public System::Object
{
public:
    LinkText();

    System::String* GetText() const { return text; }
    void SetText(System::String* value);
    // Nothing for the empty text (null included); else ParseNow.
    void Refresh();
    void ParseNow();
    bool HasLinks() const;
    // Null until the first parse.
    System::Collections::Generic::List<LinkInfo>* GetLinks() const { return links; }
    // Replaces entry i; nothing outside the list.
    void SetLink(int32_t i, const LinkInfo& link);
    // Hands a copy of entry i to the click handler; nothing outside the list.
    void OnLinkClicked(int32_t i);

    // The game-event hub's handling of a clicked link; null uninstalls.
    using ClickHandler = void (*)(const LinkInfo& link);
    static void SetClickHandler(ClickHandler handler);

    static void RegisterClass(Runtime::ClassBuilder<LinkText>& builder);

private:
    bool IsLinkIndex(int32_t i) const;

    System::String* text;
    System::Collections::Generic::List<LinkInfo>* links = nullptr;
};
