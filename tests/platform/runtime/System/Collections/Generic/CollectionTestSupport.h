// Shared fixture of the generic-collection tests: registers the class library once per suite and
// offers the helpers every collection test uses (contents by enumeration, exception messages,
// field layout checks). Main thread only.
#pragma once

#include "platform/runtime/Class.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class CollectionTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { System::RegisterClassLibrary(); }

    // The elements in enumeration order.
    template <class Collection>
    static std::vector<int32_t> Contents(Collection* collection)
    {
        std::vector<int32_t> out;
        for (int32_t value : *collection)
            out.push_back(value);
        return out;
    }
    static std::string Message(System::Exception* e) { return System::String::ToUtf8(e->GetMessage()); }

    static void ExpectFields(Runtime::Class* klass, const std::vector<const char*>& names)
    {
        ASSERT_NE(klass, nullptr);
        ASSERT_EQ(klass->GetFieldCount(), static_cast<int32_t>(names.size()));
        for (size_t i = 0; i < names.size(); ++i)
            EXPECT_STREQ(klass->GetField(static_cast<int32_t>(i))->GetName(), names[i]);
    }
};
