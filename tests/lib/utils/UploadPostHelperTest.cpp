/*
 * Checks multipart/form-data upload bodies byte for byte. The fixture starts a fresh world and
 * then installs a predictable random source, so the boundary is known text. Its string helpers
 * rebuild the expected body from the same pieces: plain fields first, then file parts, then the
 * closing part. The boundary is drawn once and kept until the next world reset, so the source has
 * to be in place before the first body is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/data/DataTable.hpp"
#include "lib/data/ZDataError.hpp"
#include "lib/utils/UploadPostHelper.hpp"
#include "rt/base/WorldRegistry.hpp"

using namespace velmora;
using Bytes = UploadPostHelper::Bytes;

namespace {

std::string text(const Bytes& b) { return std::string(b.begin(), b.end()); }
Bytes bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Each run with a boundary from a fixed sequence: a, b, c, ... y, a, ...
class UploadPostHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::WorldRegistry::resetAll();
        // Draw k gives k/25 + 0.01, which lies inside the k-th of 25 equal steps and not on its
        // edge, so rounding cannot slip to the letter before. Draw 2 gives 0.09, between 0.08 and
        // 0.12, hence 'c'.
        UploadPostHelper::setRandomSource([n = 0]() mutable { return (n++ % 25) / 25.0 + 0.01; });
    }
    void TearDown() override { rt::WorldRegistry::resetAll(); }
    // The 25 letters a to y and then a to g again: 25 + 7 = 32 characters.
    const std::string B = "abcdefghijklmnopqrstuvwxyabcdefg";
    std::string fileHead(const std::string& name, const std::string& field = "file") const {
        return "--" + B + "\r\nContent-Disposition: form-data; name=\"" + field + "\"; filename=\"" + name +
               "\"\r\nContent-Type: application/octet-stream\r\n\r\n";
    }
    // A field part ends with its own line break, while fileHead stops after the blank line, so
    // callers append the content and its line break themselves.
    std::string field(const std::string& name, const std::string& value) const {
        return "--" + B + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    }
    // The leading line break comes on top of the one that ends the part before, so an empty line
    // precedes the last part even when there are no files.
    std::string closing() const {
        return "\r\n--" + B + "\r\nContent-Disposition: form-data; name=\"Upload\"\r\n\r\nSubmit Query\r\n--" + B + "--";
    }
};

TEST_F(UploadPostHelperTest, GoldenBodies) {
    ASSERT_EQ(UploadPostHelper::getBoundary(), B);
    DataTable fields{{"user", "rin"}, {"n", 7}};
    struct Case {
        const char* what;
        Bytes body;
        std::string expected;
    };
    // The zero byte and the line break inside the content must come through unchanged; text()
    // copies by range, so the zero does not cut the comparison short.
    const Bytes png = {0x89, 'P', 'N', 'G', 0x00, 0x0D, 0x0A};
    const std::vector<Case> cases = {
        {"one file, no fields", UploadPostHelper::getSinglePostData("a.png", png),
         fileHead("a.png") + text(png) + "\r\n" + closing()},
        {"one file with fields", UploadPostHelper::getSinglePostData("a.png", png, &fields),
         field("user", "rin") + field("n", "7") + fileHead("a.png") + text(png) + "\r\n" + closing()},
        {"two files", UploadPostHelper::getMultiplePostData({"1.txt", "2.txt"}, {bytes("one"), bytes("")}),
         fileHead("1.txt") + "one\r\n" + fileHead("2.txt") + "\r\n" + closing()},
        {"empty lists", UploadPostHelper::getMultiplePostData({}, {}, &fields),
         field("user", "rin") + field("n", "7") + closing()},
        {"a name beyond ASCII as UTF-8", UploadPostHelper::getSinglePostData("\xE5\x86\x99\xE7\x9C\x9F.jpg", {}),
         fileHead("\xE5\x86\x99\xE7\x9C\x9F.jpg") + "\r\n" + closing()},
    };
    for (const auto& c : cases) EXPECT_EQ(text(c.body), c.expected) << c.what;
    EXPECT_EQ(UploadPostHelper::getBoundary(), B) << "one boundary for the run";
}

TEST_F(UploadPostHelperTest, HostileNamesCannotBreakTheirHeader) {
    // Quotes and line breaks are percent-escaped in names only, because a name sits inside a
    // quoted header; the value follows the blank line and stays as it is.
    DataTable fields{{"a\"b\r\nX-Evil: 1", "v\"\r\n"}, {"\xC3\xA9t\xC3\xA9", "ok"}};
    const Bytes body = UploadPostHelper::getSinglePostData("x\".png\r\n", bytes("d"), &fields);
    EXPECT_EQ(text(body), field("a%22b%0D%0AX-Evil: 1", "v\"\r\n") + field("\xC3\xA9t\xC3\xA9", "ok") +
                              fileHead("x%22.png%0D%0A") + "d\r\n" + closing());
}

TEST_F(UploadPostHelperTest, FieldNameChangesAndLengthMismatch) {
    UploadPostHelper::setFileFieldName("photo");
    EXPECT_EQ(text(UploadPostHelper::singleFileData("p", bytes("z"))), fileHead("p", "photo") + "z\r\n");
    // Stays empty if nothing is thrown, so the comparison below fails in that case too.
    std::string error;
    try {
        (void)UploadPostHelper::getMultiplePostData({"a"}, {});
    } catch (const ZDataError& e) {
        error = e.what();
    }
    EXPECT_EQ(error, "fileNames' length is not equal the byteArrays' length");
    rt::WorldRegistry::resetAll();
    EXPECT_EQ(UploadPostHelper::FileFieldName(), "file") << "a world reset starts a fresh run";
}

TEST(UploadPostHelperBoundaryTest, LettersAToY) {
    for (int run = 0; run < 20; ++run) {
        rt::WorldRegistry::resetAll();
        const std::string b = UploadPostHelper::getBoundary();
        ASSERT_EQ(b.size(), 32u);
        for (char c : b) EXPECT_TRUE(c >= 'a' && c <= 'y') << b;
    }
    rt::WorldRegistry::resetAll();
    // The top of the range: 0.9999999999 * 25 is just under 25, so it must be cut down to 24,
    // which is 'y'; rounding would give 'z'.
    UploadPostHelper::setRandomSource([] { return 0.9999999999; });
    EXPECT_EQ(UploadPostHelper::getBoundary(), std::string(32, 'y'));
    rt::WorldRegistry::resetAll();
}

}  // namespace
