/*
 * Reveals a string by showing ever longer prefixes of it. Play stores the text and has ScanTags
 * note where colour tags begin and end; Update counts a timer down, and each Step shows the prefix
 * NextText works out from the characters remaining. Tag positions are taken from the front of the
 * list as the reveal reaches them, so Play clears the list before each new text.
 */
#include "game/ui/TypewriterText.h"

#include "engine/scripting/api/core/Time.h"
#include "engine/ui/Text.h"
#include "game/framework/ColorTable.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <algorithm>

namespace
{
System::String* OpenTagStart()
{
    return System::String::NewUtf16(ColorTable::kTagOpen, static_cast<int32_t>(std::size(ColorTable::kTagOpen)) - 1);
}

System::String* CloseTag()
{
    return System::String::NewUtf16(ColorTable::kTagClose, static_cast<int32_t>(std::size(ColorTable::kTagClose)) - 1);
}
} // namespace

static_assert(std::size(ColorTable::kTagClose) - 1 == TypewriterText::kCloseTagLength);
// 8 characters of opening, 8 hex digits and 1 closing bracket make 17; each -1 drops the
// terminator that std::size counts.
static_assert(std::size(ColorTable::kTagOpen) - 1 + 8 + std::size(ColorTable::kTagOpenEnd) - 1 ==
              TypewriterText::kOpenTagLength);

TypewriterText::TypewriterText()
    : fullText(System::String::GetEmpty()), tagBoundaries(Runtime::New<System::Collections::Generic::List<int32_t>>())
{
}

void TypewriterText::SetTargetText(System::String* text)
{
    if (NuvraEngine::Object::op_Implicit(target))
        target->set_text(text);
}

void TypewriterText::Play(System::String* text)
{
    tagBoundaries->Clear();
    SetTargetText(System::String::GetEmpty());
    if (System::String::IsNullOrEmpty(text))
    {
        isPlaying = false;
        // The stored text is emptied too, so a later Complete does not bring back the previous
        // one.
        fullText = System::String::GetEmpty();
        return;
    }
    inColorTag = false;
    isPlaying = true;
    fullText = text;
    timer = charInterval;
    remaining = text->GetLength();
    ScanTags();
}

void TypewriterText::ScanTags()
{
    System::String* open = OpenTagStart();
    System::String* close = CloseTag();
    int32_t p = 0;
    while (p < fullText->GetLength())
    {
        const int32_t opening = System::StringFormatter::IndexOf(fullText, open, p);
        if (opening < 0)
            return;
        // Stored as a count of shown characters: a tag at index 1 is due when the second
        // character, its "<", would appear.
        tagBoundaries->Add(opening + 1);
        // From p, not from the opening tag: the order of the two is the text's affair.
        const int32_t closing = System::StringFormatter::IndexOf(fullText, close, p);
        if (closing < 0)
        {
            tagBoundaries->Clear();
            return;
        }
        p = closing + 1;
        tagBoundaries->Add(p);
    }
}

void TypewriterText::Update()
{
    if (!isPlaying || !NuvraEngine::Object::op_Implicit(target))
        return;
    if (timer > 0.0f)
        timer -= NuvraEngine::Time::get_deltaTime();
    // At most one step a frame, and the overrun is not carried over: an interval of 0.1 with
    // frames of 0.25 seconds shows one character a frame.
    if (timer <= 0.0f)
        Step();
}

// The first step shows 0 characters, so a plain text of 3 takes 4 steps.
void TypewriterText::Step()
{
    timer = charInterval;
    SetTargetText(NextText());
    if (remaining <= 0)
        isPlaying = false;
    remaining -= 1;
}

System::String* TypewriterText::NextText()
{
    int32_t shown = fullText->GetLength() - remaining;
    // For "a<color=#RRGGBBAA>b</color>", 27 long, the boundaries are 2 and 20. At 2 the count
    // jumps by 17 to 19, showing "b" with a closing tag added; at 20 it jumps by 8 to 28, which
    // the clamp below brings back to 27.
    if (tagBoundaries->GetCount() > 0 && tagBoundaries->Get(0) == shown)
    {
        const int32_t skip = inColorTag ? kCloseTagLength : kOpenTagLength;
        shown += skip;
        remaining -= skip;
        inColorTag = !inColorTag;
        tagBoundaries->RemoveAt(0);
    }
    shown = std::min(shown, fullText->GetLength());
    System::String* visible = fullText->Substring(0, shown);
    return inColorTag ? System::String::Concat(visible, CloseTag()) : visible;
}

void TypewriterText::Complete()
{
    // With nothing remaining and no boundaries left, NextText returns the full text, and Step then
    // ends the play.
    remaining = 0;
    inColorTag = false;
    tagBoundaries->Clear();
    Step();
}

void TypewriterText::RegisterClass(Runtime::ClassBuilder<TypewriterText>& builder)
{
    builder.Field("charInterval", &TypewriterText::charInterval, Runtime::kFieldPublic);
    builder.Field("target", &TypewriterText::target, Runtime::kFieldPublic);
    builder.Field("isPlaying", &TypewriterText::isPlaying);
    builder.Field("inColorTag", &TypewriterText::inColorTag);
    builder.Field("remaining", &TypewriterText::remaining);
    builder.Field("timer", &TypewriterText::timer);
    builder.Field("fullText", &TypewriterText::fullText);
    builder.Field("tagBoundaries", &TypewriterText::tagBoundaries);
    builder.Method<&TypewriterText::Update>("Update");
}
