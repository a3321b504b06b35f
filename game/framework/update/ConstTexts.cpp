/*
 * Asks the runtime for a string on each call, from a literal or, for the two key texts, from the
 * cipher key ContentSettings holds at that moment; no result is cached here.
 */
#include "game/framework/update/ConstTexts.h"

#include "game/framework/ContentSettings.h"
#include "platform/runtime/System/String.h"

System::String* ConstTexts::get_Text1()
{
    return System::String::NewUtf8("nuvra");
}

System::String* ConstTexts::get_Text2()
{
    return System::String::NewUtf8("content");
}

System::String* ConstTexts::get_Text3()
{
    return System::String::NewUtf8("update");
}

System::String* ConstTexts::get_KeyText()
{
    return System::String::NewUtf8(ContentSettings::cipherKey.c_str());
}

System::String* ConstTexts::get_Text5()
{
    return System::String::NewUtf8("list");
}

System::String* ConstTexts::get_KeyTextAgain()
{
    return System::String::NewUtf8(ContentSettings::cipherKey.c_str());
}
