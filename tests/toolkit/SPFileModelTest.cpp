/*
 * Checks how SPFileModel carries a JSON document between memory and a named file under the
 * engine's writable path. The fixture points that path at a scratch directory, so a test can plant
 * a file before building a model and read back what the model wrote. Loading happens in the
 * constructor, which is why stderr is captured before the model is made. Models are created with
 * new and given up with release.
 */
#include "support/ScratchDirectory.h"

#include "Space/Models/SPFileModel.h"

#include "engine/FileUtils.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>

namespace {

// A missing file reads as an empty string, just as an empty file does, so a caller that must tell
// them apart has to look at the directory as well.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

class SPFileModelTest : public ::testing::Test {
protected:
    // Has to run before a test builds its first model, because loading looks the name up under
    // this path. The setting is shared by the whole process, so TearDown takes it back while the
    // directory still exists.
    void SetUp() override { engine::FileUtils::getInstance().setWritablePath(data.path()); }
    void TearDown() override { engine::FileUtils::getInstance().setWritablePath(""); }

    ScratchDirectory data;
};

struct LoadCase {
    const char* name;
    const char* content; // null: no file
    const char* expectedDocument;
    const char* expectedLog; // empty: nothing logged
};

class SPFileModelLoadTest : public SPFileModelTest,
                            public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SPFileModelLoadTest, LoadsAnObjectWhateverTheFileHolds) {
    const LoadCase& c = GetParam();
    if (c.content != nullptr) {
        data.write("store", c.content);
    }
    testing::internal::CaptureStderr();
    SPFileModel* model = new SPFileModel("store");
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(model->getDocument().IsObject());
    rapidjson::Document expected;
    expected.Parse(c.expectedDocument);
    EXPECT_EQ(model->getDocument(), expected);
    // A non-empty expectation only has to occur somewhere in the log, while an empty one demands
    // complete silence.
    if (*c.expectedLog != '\0') {
        EXPECT_NE(log.find(c.expectedLog), std::string::npos) << log;
    } else {
        EXPECT_EQ(log, "");
    }
    // A broken file is left for the next save to correct; a missing one is made.
    EXPECT_EQ(readFile(data.file("store")), c.content != nullptr ? c.content : "{}");
    model->release();
}

// Opens 200000 arrays and closes none, so a parser that recursed for each bracket would need that
// many stack frames. LoadCase keeps only a pointer, so the string has to live until the tests run.
const std::string deeplyNested(200000, '[');

INSTANTIATE_TEST_SUITE_P(
    Files, SPFileModelLoadTest,
    ::testing::Values(LoadCase{"missing", nullptr, "{}", ""},
                      LoadCase{"object", "{\"levels\":[1,2],\"n\":\"x\"}",
                               "{\"levels\":[1,2],\"n\":\"x\"}", ""},
                      LoadCase{"array", "[]", "{}", "invalida data"},
                      LoadCase{"scalar", "7", "{}", "invalida data"},
                      LoadCase{"empty", "", "{}", "SPFileModel::preload"},
                      LoadCase{"truncated", "{\"levels\":[1,", "{}", "invalida data"},
                      LoadCase{"nested", deeplyNested.c_str(), "{}", "invalida data"}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(SPFileModelTest, SaveWritesCompactJsonThatTheNextModelLoads) {
    SPFileModel* model = new SPFileModel("created_my_levels");
    rapidjson::Value levels(rapidjson::kArrayType);
    // The string is copied into the document's allocator. AddMember then moves the array into the
    // document and leaves the local value null.
    levels.PushBack(rapidjson::Value("Ann & Bob", model->getAllocator()), model->getAllocator());
    model->getDocument().AddMember("levels", levels, model->getAllocator());
    EXPECT_TRUE(model->save());
    EXPECT_EQ(readFile(model->getFilePath()), "{\"levels\":[\"Ann & Bob\"]}");
    EXPECT_EQ(model->getFilePath(), data.file("created_my_levels"));
    model->release();

    SPFileModel* again = new SPFileModel("created_my_levels");
    EXPECT_STREQ(again->getDocument()["levels"][0].GetString(), "Ann & Bob");
    again->clear();
    EXPECT_EQ(readFile(again->getFilePath()), "");
    EXPECT_TRUE(again->getDocument().HasMember("levels")); // memory is left as it is
    again->release();

    testing::internal::CaptureStderr();
    SPFileModel* afterClear = new SPFileModel("created_my_levels");
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(afterClear->getDocument().IsObject());
    EXPECT_EQ(afterClear->getDocument().MemberCount(), 0u);
    afterClear->release();
}

// A full disk in the middle of a save: the write fails and the old store survives whole.
TEST_F(SPFileModelTest, SaveThatRunsOutOfSpaceKeepsTheOldFile) {
    data.write("store", "{\"old\":true}");
    SPFileModel* model = new SPFileModel("store");
    model->getDocument().AddMember(
        "big", rapidjson::Value(std::string(100000, 'x').c_str(), model->getAllocator()),
        model->getAllocator());
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Starting from the old limits keeps the hard limit, so the soft one can be raised again
    // later. At 4096 bytes the save of over 100000 bytes cannot fit.
    rlimit small = old;
    small.rlim_cur = 4096;
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write return an error that save can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    testing::internal::CaptureStderr();
    const bool saved = model->save();
    // Read before clear, which replaces the very content this check is about.
    const std::string afterSave = readFile(data.file("store"));
    model->clear(); // an empty file fits; clear goes through the same whole replace
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(saved);
    EXPECT_NE(log.find("store not saved"), std::string::npos) << log;
    EXPECT_EQ(afterSave, "{\"old\":true}");
    EXPECT_EQ(readFile(data.file("store")), "");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left behind";
    model->release();
}

// Without a name the document stays null instead of becoming an empty object. The message is
// sought in the joint output of the constructor, printData and save, so the test does not fix
// which of them prints it.
TEST_F(SPFileModelTest, EmptyFileNameLoadsAndWritesNothing) {
    testing::internal::CaptureStderr();
    SPFileModel* model = new SPFileModel("");
    model->printData();
    EXPECT_FALSE(model->save());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Yo forgot to set file name"), std::string::npos);
    EXPECT_TRUE(model->getDocument().IsNull());
    EXPECT_TRUE(std::filesystem::is_empty(data.path()));
    model->release();
}

} // namespace
