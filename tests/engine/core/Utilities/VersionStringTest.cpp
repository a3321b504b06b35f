#include "engine/core/Utilities/VersionString.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(VersionStringTest, PacksVersionTextsIntoDecimalNibbles)
{
    struct Case
    {
        const char* text;
        uint32_t number;
    };
    const Case cases[] = {
        {"3.1.4b2", 0x03146002u},
        {"3", 0x03008000u},
        {"", 0u},
        {"5.6.7f1", 0x05678001u},
        {"5.6.7F1", 0x05678001u},
        {"4.2.0a12", 0x04204012u},
        {"4.2.0p123", 0x0420A123u},
        {"4.2.0r9999", 0x04208999u}, // at most three number digits
        {"2.0.1d3", 0x02012003u},
        {"2.0.1x3", 0x02010003u},   // unknown type letter
        {"10.3.2f1", 0x10328001u},  // two major digits
        {"18.1.0b5", 0x18106005u},
        {"3.1", 0x03108000u},       // ends before the fix digit
        {"3.", 0x03008000u},        // ends before the minor digit
        {"3.1.", 0x03108000u},
        {"3.1.4", 0x03148000u},     // ends before the type letter
        {"3.1.4b", 0x03146000u},    // type letter, no number
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.number, VersionStringToNumber(c.text)) << '"' << c.text << '"' << std::hex << " gave 0x"
                                                             << VersionStringToNumber(c.text);
}

TEST(VersionStringTest, LaterVersionsCompareGreater)
{
    const char* ordered[] = {"3.1.4a1", "3.1.4b1", "3.1.4b2", "3.1.4f1", "3.1.5f1", "3.2.0f1", "4.0.0a1", "10.0.0f1"};
    for (size_t i = 1; i < sizeof(ordered) / sizeof(ordered[0]); ++i)
        EXPECT_LT(VersionStringToNumber(ordered[i - 1]), VersionStringToNumber(ordered[i])) << ordered[i];
}
