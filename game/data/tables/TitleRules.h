// TitleRules: a title as the name plates and windows show it. Title id 0 is no title. The name is
// the enumeration text of kind 4 and the title's id, coloured by the colour table's colour of
// its colorCode; value3 not 0 names a picture shown with it, value9 not 0 an effect on the name
// plate. Static; main thread.
#pragma once

#include <cstdint>

namespace System
{
class String;
}

class DataMgr;
struct TitleRow;

class TitleRules
{
public:
    static constexpr uint8_t kNameKind = 4;

    // The empty text for title 0; NullReferenceException before the enumeration texts are stored.
    static System::String* DisplayName(DataMgr& data, uint16_t titleId);
    static bool HasPicture(const TitleRow& row);
    static bool HasEffect(const TitleRow& row);
};
