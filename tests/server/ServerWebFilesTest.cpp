/*
 * Runs a real server process on a folder of web files and checks over HTTP which files it serves,
 * with which headers, and how it compresses and revalidates them. The fixture writes the folder
 * first, then starts the server on it and connects a client to the server's port, so each fixture
 * test has its own files and process. The last test uses no fixture, because there the server must
 * fail to start.
 */
#include "support/LumoraServerProcess.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <zlib.h>

using lumora_testing::LumoraServerProcess;

namespace {

// Unpacks in a single inflate call into a fixed buffer of 1 MiB. Input that isn't gzip, is cut
// short or unpacks to more than the buffer holds never reaches Z_STREAM_END, and gives the text
// "not gzip", which then fails the caller's comparison.
std::string gunzip(const std::string& packed) {
    z_stream stream{};
    // 15 is the largest window; adding 16 makes zlib accept only a gzip wrapper, not a zlib one.
    inflateInit2(&stream, 15 + 16);
    std::string out(1 << 20, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return result == Z_STREAM_END ? out : "not gzip";
}

void write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class ServerWebFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("lumora-web-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        write(folder_ / "index.html", "<!doctype html><title>page</title>");
        // One repeated byte shrinks to far below the 1000 bytes the compression test allows.
        write(folder_ / "lumora.wasm", std::string(20000, 'w'));
        write(folder_ / "lumora.js", "var x = 1;\n");
        write(folder_ / "pictures" / "logo.png", "\x89PNG");
        write(folder_ / "resources" / "fonts" / "later.ttf", "font");
        // This file does exist, so its 404 shows that lying in the folder isn't enough to be
        // served.
        write(folder_ / "secret.sqlite", "not served");
        LumoraServerProcess::Options options;
        options.extraArguments = {"--web", folder_.string()};
        server_ = std::make_unique<LumoraServerProcess>(options);
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
        // Leaves bodies as they came over the wire, so that a test can see the gzip bytes and
        // unpack them itself.
        client_->set_decompress(false);
    }
    void TearDown() override {
        // The server goes first, so that it isn't running on a folder that is being deleted.
        server_.reset();
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path folder_;
    std::unique_ptr<LumoraServerProcess> server_;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(ServerWebFilesTest, ServesTheBuildWithTypesAndIsolationHeaders) {
    struct Case {
        std::string path;
        int status;
        std::string type;
    };
    // "/pictures/../index.html" would resolve to the page that exists, so its 404 comes from the
    // form of the path and not from a missing file. The type column is compared for status 200
    // only.
    const Case cases[] = {
        {"/", 200, "text/html; charset=utf-8"},
        {"/lumora.js", 200, "text/javascript; charset=utf-8"},
        {"/lumora.wasm", 200, "application/wasm"},
        {"/pictures/logo.png", 200, "image/png"},
        {"/resources/fonts/later.ttf", 200, "font/ttf"},
        {"/secret.sqlite", 404, ""},
        {"/../index.html", 404, ""},
        {"/pictures/../index.html", 404, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto reply = client_->Get(c.path);
        // Stops the test when no reply came, since the lines below dereference it.
        ASSERT_TRUE(reply);
        EXPECT_EQ(c.status, reply->status);
        if (c.status == 200) {
            EXPECT_EQ(c.type, reply->get_header_value("Content-Type"));
            EXPECT_EQ("same-origin", reply->get_header_value("Cross-Origin-Opener-Policy"));
            EXPECT_EQ("require-corp", reply->get_header_value("Cross-Origin-Embedder-Policy"));
        }
    }
    // The API keeps its own routes.
    EXPECT_EQ(R"({"sucess":1})", client_->Get("/health")->body);
}

TEST_F(ServerWebFilesTest, CompressesForClientsThatAcceptItAndRevalidatesByEtag) {
    const auto zipped = client_->Get("/lumora.wasm", {{"Accept-Encoding", "gzip, br"}});
    ASSERT_TRUE(zipped);
    EXPECT_EQ("gzip", zipped->get_header_value("Content-Encoding"));
    EXPECT_LT(zipped->body.size(), 1000u);
    EXPECT_EQ(std::string(20000, 'w'), gunzip(zipped->body));
    const auto plain = client_->Get("/lumora.wasm");
    EXPECT_EQ("", plain->get_header_value("Content-Encoding"));
    EXPECT_EQ(20000u, plain->body.size());

    // The tag belongs to lumora.wasm: sent back for that file it gives 304, while for lumora.js it
    // must not match and the full file comes with 200.
    const std::string etag = plain->get_header_value("ETag");
    EXPECT_FALSE(etag.empty());
    EXPECT_EQ("no-cache", plain->get_header_value("Cache-Control"));
    EXPECT_EQ(304, client_->Get("/lumora.wasm", {{"If-None-Match", etag}})->status);
    EXPECT_EQ(200, client_->Get("/lumora.js", {{"If-None-Match", etag}})->status);
}

TEST(ServerWebFolder, AFolderWithoutAPageIsRefusedAtStart) {
    LumoraServerProcess::Options options;
    options.extraArguments = {"--web", "/nonexistent-lumora-folder"};
    // The refusal surfaces as an exception from the constructor, so no server object is left to
    // stop.
    EXPECT_THROW(LumoraServerProcess{options}, std::runtime_error);
}

} // namespace
