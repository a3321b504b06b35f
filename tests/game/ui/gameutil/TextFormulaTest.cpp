// The text formula evaluator: value tags, the first '#' formula and text tags, the operator
// levels, division by 0 and -1, leading negative values, and the bounds on texts and nesting.
#include "game/ui/gameutil/TextFormula.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

namespace
{
std::string Expand(const char* text)
{
    return System::String::ToUtf8(TextFormula::Expand(System::String::NewUtf8(text)));
}
} // namespace

TEST(TextFormulaTest, TagsAndFormulasExpandAsTheTablesWriteThem)
{
    struct Case
    {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"@1@", "1"},
        {"@2=7@", "7"},
        {"@3=7@", "0"},
        {"x @2=5@ and @2=5@ y", "x 5 and 5 y"}, // identical tags go in one step
        {"@2=4@ and @2=6@", "4 and 6"},
        {"@1", "@1"}, // an unmatched marker stays
        {"#2*3+4#", "10"},
        {"#2*(3+4)#", "14"},
        {"#(2+3)*(1+1)#", "10"},
        {"#((1+2)*(3+4))-1#", "20"},
        {"#10-4-3#", "3"},
        {"#20/3#", "6"},
        {"#-7/2#", "-3"},
        {"#9/0#", "0"},
        {"#9/-1#", "-9"},
        {"#2-5+1#", "-2"}, // a negative first difference followed by more terms
        {"#-3+4#", "1"},
        {"#2*-3#", "-6"},
        {"#1+#2+3#", "12+3#"}, // the first segment is "1+": its right operand reads 0
        {"a #1+1# b #2+2#", "a 2 b #2+2#"}, // only the first segment
        {"#(1+2#", "(1+2"},               // an unmatched bracket is left unevaluated
        {"#abc*3#", "0"},
        {"#2147483647+1#", "-2147483648"},
        {"%2=30%", "30%"},
        {"%1%", "%"},
        {"%9%", ""},
        {"#@2=6@*@2=7@#", "42"},
        {"hp +#@2=3@*10#%1%", "hp +30%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expand(c.text), c.expanded) << c.text;
}

TEST(TextFormulaTest, TheSinglePassesAndTheIntegerForm)
{
    System::String* text = System::String::NewUtf8("2*3+4*5");
    EXPECT_EQ(System::String::ToUtf8(TextFormula::EvaluateFlat(text, true)), "6+20");
    EXPECT_EQ(System::String::ToUtf8(TextFormula::EvaluateFlat(System::String::NewUtf8("6+20"), false)), "26");
    EXPECT_EQ(TextFormula::EvaluateToInt(System::String::NewUtf8("#7*6#")), 42);
    EXPECT_EQ(TextFormula::EvaluateToInt(System::String::NewUtf8("no formula")), 0);
    EXPECT_EQ(TextFormula::AtTagValue(2, -4), -4);
    EXPECT_EQ(System::String::ToUtf8(TextFormula::PercentTagText(2, 15)), "15%");
    EXPECT_THROW(TextFormula::Expand(static_cast<System::String*>(nullptr)), System::NullReferenceException*);
}

TEST(TextFormulaTest, LongTextsAndDeepNestingAreLeftAsTheyAre)
{
    std::string deep = "#";
    for (int i = 0; i < 40; ++i)
        deep += "(";
    deep += "1";
    for (int i = 0; i < 40; ++i)
        deep += ")";
    deep += "#";
    const std::string kept = deep.substr(1, deep.size() - 2);
    EXPECT_EQ(Expand(deep.c_str()), kept);

    std::string shallow = "#";
    for (int i = 0; i < 31; ++i)
        shallow += "(";
    shallow += "1+1";
    for (int i = 0; i < 31; ++i)
        shallow += ")";
    shallow += "#";
    EXPECT_EQ(Expand(shallow.c_str()), "2");

    std::string longText(TextFormula::kMaxTextLength + 1, 'a');
    longText.replace(0, 5, "#1+1#");
    EXPECT_EQ(Expand(longText.c_str()), longText);
}
