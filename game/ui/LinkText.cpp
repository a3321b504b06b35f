/*
 * Keeps a text with the links parsed out of it, and passes clicks to one handler shared by all
 * instances. SetText stores the raw markup and ParseNow swaps in a new link list. Clicks and
 * replacements pass the same index check, so before the first parse they do nothing.
 */
#include "game/ui/LinkText.h"

#include "game/ui/LinkMarkup.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

namespace
{
LinkText::ClickHandler s_ClickHandler = nullptr;
}

LinkText::LinkText() : text(System::String::GetEmpty()) {}

void LinkText::SetClickHandler(ClickHandler handler)
{
    s_ClickHandler = handler;
}

void LinkText::SetText(System::String* value)
{
    text = value;
    Refresh();
}

void LinkText::Refresh()
{
    if (System::String::IsNullOrEmpty(text))
        return;
    ParseNow();
}

void LinkText::ParseNow()
{
    System::String* display = nullptr;
    links = LinkMarkup::Parse(text, display);
    // From here on the markup is gone; a later ParseNow would read the display text.
    if (links->GetCount() > 0)
        text = display;
}

bool LinkText::HasLinks() const
{
    return links != nullptr && links->GetCount() > 0;
}

bool LinkText::IsLinkIndex(int32_t i) const
{
    return i >= 0 && HasLinks() && i < links->GetCount();
}

void LinkText::SetLink(int32_t i, const LinkInfo& link)
{
    if (IsLinkIndex(i))
        links->Set(i, link);
}

void LinkText::OnLinkClicked(int32_t i)
{
    if (!IsLinkIndex(i))
        return;
    // Copied first, so the handler may set a new text, which replaces the list, and still use its
    // record.
    const LinkInfo copy = links->Get(i);
    if (s_ClickHandler != nullptr)
        s_ClickHandler(copy);
}

void LinkText::RegisterClass(Runtime::ClassBuilder<LinkText>& builder)
{
    builder.Field("text", &LinkText::text);
    builder.Field("links", &LinkText::links);
}
