// ConstTexts: eight fixed texts of the program that no operation of the game reads. The fourth
// and sixth are the list cipher's key text, read from ContentSettings like ResPath's key (one
// copy of the secret, never a second built-in one). Static; main thread.
#pragma once

namespace System
{
class String;
}

class ConstTexts
{
public:
    static System::String* get_Text1();
    static System::String* get_Text2();
    static System::String* get_Text3();
    static System::String* get_KeyText();
    static System::String* get_Text5();
    static System::String* get_KeyTextAgain();
};
