// JSON text as Foundation values (objects as dictionaries in key order, a repeated key keeping
// its last value; arrays; strings; numbers; true and false as boolean numbers). A null is no
// value: left out of its object or array, nil at the top. Any value may stand at the top.
#pragma once

#include "platform/ios/Foundation.h"

#include <string>

class NSJSONSerialization
{
public:
    // Objects and arrays nest at most this deep.
    static constexpr int kMaxDepth = 16;
    // The value the whole text holds (white space around it allowed). False with the reason and
    // the 1-based column in `error` when the text is not one JSON value.
    static bool JSONObjectWithText(const std::string& text, id& value, std::string& error);
};
