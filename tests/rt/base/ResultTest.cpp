#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rt/base/Result.hpp"

using velmora::rt::Error;
using velmora::rt::Result;

namespace {

Result<int> half(int n) {
    if (n % 2 != 0) return Error{Error::Code::Invalid, std::to_string(n) + " is odd"};
    return n / 2;
}

// An error passes up through callers of another value type unchanged.
Result<std::string> quarterText(int n) {
    auto h = half(n);
    if (!h.ok()) return h.error();
    auto q = half(*h);
    if (!q.ok()) return q.error();
    return std::to_string(*q);
}

TEST(Result, HoldsAValueOrAnError) {
    auto good = half(8);
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(*good, 4);
    EXPECT_EQ(good.valueOr(-1), 4);
    EXPECT_TRUE(good.message().empty());

    auto bad = half(7);
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error(), (Error{Error::Code::Invalid, "7 is odd"}));
    EXPECT_EQ(bad.message(), "7 is odd");
    EXPECT_EQ(bad.valueOr(-1), -1);

    EXPECT_EQ(*quarterText(12), "3");
    EXPECT_EQ(quarterText(6).message(), "3 is odd");
    EXPECT_EQ(quarterText(5).message(), "5 is odd");
}

TEST(Result, MoveOnlyValuesAndVoid) {
    Result<std::unique_ptr<int>> p = std::make_unique<int>(3);
    ASSERT_TRUE(p.ok());
    std::unique_ptr<int> taken = std::move(p).value();
    EXPECT_EQ(*taken, 3);

    Result<void> done;
    EXPECT_TRUE(done.ok());
    EXPECT_TRUE(Result<void>::success().ok());
    const auto failed = Result<void>::failure(Error::Code::Duplicate, "taken");
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().code, Error::Code::Duplicate);
    EXPECT_EQ(failed.message(), "taken");
}

}  // namespace
