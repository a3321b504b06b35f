// TextUtil: the game's display texts. GetText turns a text id into the text to show (the text
// table's text with its placeholders expanded; the empty text, never null, for id 0, texts not
// loaded or an id without a text) and plays the voice line of the id through PlayTextVoice.
// ExpandPlaceholders fills placeholders "%code%" or "%code&parameter%" (an opening '%' directly
// followed by a numeric character) with values ResolveValue makes from the caller's arguments,
// and finally rewrites the escape "\n" (backslash, n) as a line break. Further: coloured
// rich-text fragments, masking of blocked words, the player-name check and ten common texts.
//
// The tables come from the installed TextSource (TextSource.h), the placeholder values from the
// installed value resolver and tips go to the installed tip handler; without them texts are
// empty, no placeholder is filled and no tip shows.
// Static; main thread only (voiceId and the word lists are not guarded).
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>
#include <initializer_list>

namespace System
{
class Object;
class String;
}

namespace NuvraEngine
{
struct Color;
}

class TextSource;

class TextUtil
{
public:
    // Text ids of the name-check tips.
    static constexpr uint32_t kNameTooLongTip = 28079;
    static constexpr uint32_t kNameInvalidTip = 28080;
    // The prompt manager's message style of the name-check tips.
    static constexpr int32_t kTipStyle = 7;
    // Names of this many characters or more are refused.
    static constexpr int32_t kNameLengthLimit = 8;
    // The regular expression a name must not match: white space, punctuation, symbols and
    // control or format characters.
    static constexpr char16_t kInvalidNamePattern[] = u"[\\s\\p{P}\\p{S}\\p{C}]";
    static constexpr char16_t kMaskCharacter = u'*';
    static constexpr int32_t kCommonTextCount = 10;

    // The sound id of the voice line of the last text looked up; 0 when none.
    static inline uint16_t voiceId = 0;

    // Null uninstalls. The source is not owned and must outlive its use.
    static void SetTextSource(TextSource* source);
    static TextSource* GetTextSource();

    // Shows a tip text in a message style; the prompt manager installs it. Null uninstalls:
    // tips then show nothing.
    using TipHandler = void (*)(int32_t style, System::String* text);
    static void SetTipHandler(TipHandler handler);
    static TipHandler GetTipHandler();
    // Shows a tip through the installed handler (nothing without one).
    static void ShowTip(int32_t style, System::String* text);

    // The value of a placeholder (code, parameter) made from the caller's arguments; false when
    // the code is unknown or its value cannot be made.
    using ValueResolver = bool (*)(System::String*& value, int32_t code, int32_t parameter,
                                   System::ArrayOf<System::Object*>* args);
    // Null uninstalls: every placeholder then stays as written.
    static void SetValueResolver(ValueResolver resolver);
    static bool ResolveValue(System::String*& value, int32_t code, int32_t parameter,
                             System::ArrayOf<System::Object*>* args);

    // The placeholder kind of the caller's argument n ("%112&n%").
    static constexpr int32_t kArgumentKind = 112;
    // Never null. args may be null or empty. A placeholder of an argument the caller did not pass
    // (args null or too short) stays as it is written, the rest of the text expanded around it,
    // and the text id is logged once (for the installed source) as a warning ("Text <id>: no
    // argument for %112&n%").
    static System::String* GetText(uint32_t id, System::ArrayOf<System::Object*>* args = nullptr);
    // GetText of the id and the arguments, then composite-formatted with the same arguments: the
    // texts shared by several windows (the progress text among them) hold "{0}" markers. Never
    // null; args null formats nothing. A text that does not format (a stray brace, a marker past
    // the arguments) is shown as GetText gives it, and its id is logged once (for the installed
    // source) as a warning ("Text <id>: not a format: <reason>").
    static System::String* GetFormattedText(uint32_t id, System::ArrayOf<System::Object*>* args);
    // The format composite-formatted with the arguments. A format that does not format (a stray
    // brace, a marker past the arguments) comes back as it is, its reason in *failure when failure
    // is given.
    static System::String* FormatOrKeep(System::String* format, System::ArrayOf<System::Object*>* args,
                                        System::String** failure = nullptr);
    static System::String* FormatOrKeep(System::String* format, std::initializer_list<System::Object*> args);
    // Plays the voice clip of the text id when the voice table has one; else does nothing.
    static void PlayTextVoice(uint32_t id);
    // Stops the voice line started last, if any; voiceId becomes 0.
    static void StopTextVoice();
    static System::String* GetEmptyText();
    // A text-id marker ('@', an unsigned decimal number, '@'; at least three characters) gives
    // GetText of its id; any other text (null and empty included) comes back unchanged.
    static System::String* ResolveTextKey(System::String* text);

    // Scans from after start (-1: from the first character). A null text raises
    // NullReferenceException; the result is never null.
    static System::String* ExpandPlaceholders(System::String* text, System::ArrayOf<System::Object*>* args,
                                              int32_t start);
    // The index of the next '%' at or after position that a numeric character follows; -1 when
    // there is none.
    static int32_t FindPlaceholderStart(System::String* text, int32_t position);

    // The table texts of the values of placeholder codes 102 (1 to 8: 59001 + value, 9: 59001)
    // and 103 (0 to 4: 20189 + value), read through the table's indexer (an id without a text
    // raises KeyNotFoundException); the empty text for other values.
    static System::String* GetCode102Text(int32_t value);
    static System::String* GetCode103Text(int32_t value);

    // prefix + separator (when the prefix is not empty) + the text, coloured by a colour tag
    // unless the colour is palette entry 1.
    static System::String* AppendColored(System::String* prefix, System::String* text, System::String* separator,
                                         const NuvraEngine::Color& color);
    // The same with the line break as separator; an empty text gives the extended prefix alone.
    static System::String* AppendColoredLine(System::String* prefix, System::String* text,
                                             const NuvraEngine::Color& color);

    // The text in a colour tag of the colour (r, g, b, a), channels 0 to 1 as ColorTable::ToHex
    // takes them; a null or empty text gives the tag with an empty body.
    static System::String* Colorize(System::String* text, float r, float g, float b, float a);

    // The word lists of the masking and the blocked-word test; null empties a list.
    static void SetBlockedWords(System::ArrayOf<System::String*>* words);
    static void SetBlockedWords2(System::ArrayOf<System::String*>* words);
    // Every occurrence of each word, in list order, becomes min(length, 4) mask characters.
    static System::String* MaskBlockedWords(System::String* text);
    static System::String* MaskBlockedWords2(System::String* text);
    static bool IsFreeOfBlockedWords(System::String* text);

    // True, after showing the tip of 28080, when any text contains a word of the forbidden-name
    // table (rows in order, then texts in order); the second form skips rows flagged 1.
    static bool ContainsForbiddenName(System::ArrayOf<System::String*>* texts);
    static bool ContainsForbiddenNameUnflagged(System::ArrayOf<System::String*>* texts);
    // Empty, or matching the name pattern.
    static bool IsInvalidName(System::String* text);
    // Whether a player-chosen name is accepted; a refused name shows its tip.
    static bool CheckName(System::String* text);

    // Common interface texts 0 to 9 (0 is a dialog title, 7 a button label); IndexOutOfRange
    // elsewhere.
    static System::String* GetCommonText(int32_t index);
    // The message of the web login's time-out dialog (its title is common text 0).
    static System::String* GetWebLoginTimeoutText();
};
