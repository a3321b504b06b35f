/*
 * Checks that a new request record has two separate empty id lists and no callback, and that Clear
 * brings a filled one back to that state.
 */
#include "game/lib/generic/PendingIdRequest.h"

#include "platform/runtime/New.h"

#include <gtest/gtest.h>

namespace
{
using ByteIdRequest = PendingIdRequest<uint8_t, System::Object>;

TEST(PendingIdRequestTest, ANewRecordIsEmptyAndClearEmptiesAFilledOne)
{
    auto* request = Runtime::New<ByteIdRequest>();
    ASSERT_NE(request->ids, nullptr);
    ASSERT_NE(request->missingIds, nullptr);
    // An id added to one list must not appear in the other, so they cannot be one object.
    EXPECT_NE(request->ids, request->missingIds);
    EXPECT_EQ(request->ids->GetCount(), 0);
    EXPECT_EQ(request->callback, nullptr);

    request->ids->Add(3);
    request->ids->Add(9);
    request->missingIds->Add(9);
    request->callback = Runtime::New<System::Object>();
    request->Clear();
    EXPECT_EQ(request->ids->GetCount(), 0);
    EXPECT_EQ(request->missingIds->GetCount(), 0);
    EXPECT_EQ(request->callback, nullptr);
    // Clearing an already empty record is allowed.
    request->Clear();
    EXPECT_EQ(request->ids->GetCount(), 0);
}
} // namespace
