/*
 * Checks that a default Status succeeds with an empty error, while one built from any Message,
 * even an empty one, fails.
 */
#include "text/result.h"

#include <gtest/gtest.h>

namespace tessellor {
namespace {

TEST(Status, AFailureWithAnEmptyMessageStillFails) {
    const Status success;
    const Status failure = Message();
    EXPECT_TRUE(success.ok());
    EXPECT_FALSE(failure.ok());
    EXPECT_TRUE(success.error().isEmpty());
}

}  // namespace
}  // namespace tessellor
