#include "httpclient/multipart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include <sys/stat.h>

namespace lumotern::httpclient {
namespace {

namespace fs = std::filesystem;

class MultipartTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("lumotern-multipart-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string WriteFile(const std::string& name, const std::string& content) const {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    static std::string BoundaryOf(const MultipartBody& body) {
        const std::string prefix = "multipart/form-data; boundary=";
        EXPECT_TRUE(body.content_type.starts_with(prefix));
        return body.content_type.substr(prefix.size());
    }

    fs::path dir_;
};

TEST_F(MultipartTest, OnlyActiveRowsWithAKeyBecomeParts) {
    const auto body = buildMultipartBody(R"([
        {"id": "r1", "key": "a", "value": "1", "type": "text", "is_active": 1},
        {"key": "b", "value": "x", "type": "text", "is_active": 0},
        {"key": "c", "value": "x", "type": "text"},
        {"key": "", "value": "x", "type": "text", "is_active": 1},
        {"key": "d", "value": "x", "type": "text", "is_active": 2},
        {"key": "e", "value": "", "type": "file", "is_active": 1}])");
    ASSERT_TRUE(body) << body.error().message;
    const std::string b = BoundaryOf(*body);
    EXPECT_EQ(body->bytes, "--" + b + "\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n--" + b + "--\r\n");
}

TEST_F(MultipartTest, FilePartCarriesFileNameTypeAndBytes) {
    const std::string content("\xFF\xD8\xFF\0binary\r\n--", 13);
    const std::string path = WriteFile("Photo.JPG", content);
    const auto body = buildMultipartBody(R"([{"key": "photo", "value": ")" + path +
                                         R"(", "type": "file", "is_active": 1},
        {"key": "note", "value": "héllo", "type": "text", "is_active": 1}])");
    ASSERT_TRUE(body) << body.error().message;
    const std::string b = BoundaryOf(*body);
    EXPECT_EQ(body->bytes, "--" + b +
                               "\r\nContent-Disposition: form-data; name=\"photo\"; filename=\"Photo.JPG\"\r\n"
                               "Content-Type: image/jpeg\r\n\r\n" +
                               content + "\r\n--" + b +
                               "\r\nContent-Disposition: form-data; name=\"note\"\r\n\r\nhéllo\r\n--" + b + "--\r\n");
}

TEST_F(MultipartTest, EmptyResultIsTheClosingLineAlone) {
    for (const char* input : {"[]", "null", R"([{"key": "a", "value": "1", "is_active": 0}])", "[null]"}) {
        const auto body = buildMultipartBody(input);
        ASSERT_TRUE(body) << input << ": " << body.error().message;
        EXPECT_EQ(body->bytes, "\r\n--" + BoundaryOf(*body) + "--\r\n") << input;
    }
}

TEST_F(MultipartTest, BoundaryIsSixtyFreshHexDigits) {
    const auto first = buildMultipartBody("[]");
    const auto second = buildMultipartBody("[]");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(std::regex_match(BoundaryOf(*first), std::regex("[0-9a-f]{60}")));
    EXPECT_NE(BoundaryOf(*first), BoundaryOf(*second));
}

TEST_F(MultipartTest, NamesAreEscaped) {
    EXPECT_EQ(escapeQuotes("a\"b\\c\r\nd é"), "a\\\"b\\\\c%0D%0Ad é");
    const std::string path = WriteFile("we\"ird.txt", "x");
    const auto body = buildMultipartBody(R"([{"key": "k\"e\ny", "value": ")" + dir_.string() +
                                         R"(/we\"ird.txt", "type": "file", "is_active": 1}])");
    ASSERT_TRUE(body) << body.error().message;
    EXPECT_NE(body->bytes.find("name=\"k\\\"e%0Ay\"; filename=\"we\\\"ird.txt\""), std::string::npos) << body->bytes;
}

TEST_F(MultipartTest, UndecodableBodiesAreRefused) {
    const char* inputs[] = {
        R"({"key": "a"})",
        R"([{"key": 5, "value": "1", "is_active": 1}])",
        R"([{"key": "a", "value": "1", "is_active": true}])",
        R"([{"key": "a", "value": "1", "is_active": "1"}])",
        R"([{"key": "a", "value": "1", "is_active": 1.5}])",
        R"([{"key": "a", "type": false, "is_active": 1}])",
        R"(["a"])",
        R"([{"key": "a")",
        "",
    };
    for (const char* input : inputs) {
        const auto body = buildMultipartBody(input);
        ASSERT_FALSE(body) << input;
        EXPECT_TRUE(body.error().message.starts_with("failed to parse form-data body: ")) << body.error().message;
    }
}

TEST_F(MultipartTest, MissingFileAndDirectoryFail) {
    const std::string missing = (dir_ / "missing.txt").string();
    const auto absent = buildMultipartBody(R"([{"key": "f", "value": ")" + missing + R"(", "type": "file", "is_active": 1}])");
    ASSERT_FALSE(absent);
    EXPECT_EQ(absent.error().message,
              "failed to open file " + missing + ": open " + missing + ": no such file or directory");

    const auto directory =
        buildMultipartBody(R"([{"key": "f", "value": ")" + dir_.string() + R"(", "type": "file", "is_active": 1}])");
    ASSERT_FALSE(directory);
    EXPECT_EQ(directory.error().message, "failed to copy file contents: read " + dir_.string() + ": is a directory");
}

TEST_F(MultipartTest, FilesWithoutAnEndAreRefusedInsteadOfWaitedFor) {
    const std::string fifo = (dir_ / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        const auto body =
            buildMultipartBody(R"([{"key": "f", "value": ")" + path + R"(", "type": "file", "is_active": 1}])");
        ASSERT_FALSE(body) << path;
        EXPECT_EQ(body.error().message, "failed to copy file contents: read " + path + ": not a regular file");
    }
}

}  // namespace
}  // namespace lumotern::httpclient
