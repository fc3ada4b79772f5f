/*
 * Exercises FileUtils on real files: finding names through search paths and the resource root,
 * reading and writing whole files, removing leftover temporary files and choosing the writable
 * directory. It also checks BackgroundFileWriter, whose output is read back through FileUtils.
 * FileUtils is one shared instance, so the fixture points it at a scratch tree before each test
 * and resets its paths afterwards. Environment variables and the working directory belong to the
 * whole process, so the tests that change them put them back.
 */
#include "engine/FileUtils.h"
#include "engine/BackgroundFileWriter.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using engine::FileUtils;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each copy of pic.png holds the name of its folder, so a read shows which candidate was
        // chosen.
        files.write("resources/HD/pic.png", "hd");
        files.write("resources/SD/pic.png", "sd");
        files.write("resources/pic.png", "root");
        files.write("resources/fonts/only_root.ttf", "font");
        files.write("resources/HD/only_hd.png", "hd only");
        // Lies beside the resource root, not inside it, as the target for names that climb out
        // with "..".
        files.write("secret.txt", "outside");
        utils.setResourceRoot(files.file("resources"));
    }
    // The singleton outlives the scratch directory, so no path into it may stay set.
    void TearDown() override {
        utils.setSearchPaths({});
        utils.setResourceRoot(LUMORA_RESOURCE_DIR);
        // An empty path drops the override, and the directory is derived from the environment
        // again.
        utils.setWritablePath("");
    }

    ScratchDirectory files;
    FileUtils& utils = FileUtils::getInstance();
};

} // namespace

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheRoot) {
    // pic.png exists in HD and in the root, and the search path wins. The font is only in the
    // root, which is tried last without being listed.
    utils.setSearchPaths({"HD"});
    EXPECT_EQ(utils.fullPathForFilename("pic.png"), files.file("resources/HD/pic.png"));
    EXPECT_EQ(utils.getStringFromFile("fonts/only_root.ttf"), "font");
    EXPECT_EQ(utils.getStringFromFile("only_hd.png"), "hd only");

    // SD now comes first, so pic.png reads "sd", while only_hd.png is not in SD and falls through
    // to HD.
    utils.setSearchPaths({"SD", "HD"});
    EXPECT_EQ(utils.getStringFromFile("pic.png"), "sd");
    EXPECT_EQ(utils.getStringFromFile("only_hd.png"), "hd only");

    utils.setSearchPaths({});
    EXPECT_EQ(utils.getStringFromFile("pic.png"), "root");
    EXPECT_FALSE(utils.isFileExist("only_hd.png"));
    // A name can carry its own folder, so the root alone is enough to find this file.
    EXPECT_TRUE(utils.isFileExist("HD/only_hd.png"));

    // A search path may be absolute as well as relative to the root.
    utils.setSearchPaths({files.file("resources/SD")});
    EXPECT_EQ(utils.getStringFromFile("pic.png"), "sd");
}

TEST_F(FileUtilsTest, MissingFoldersAndEscapingNamesFindNothing) {
    utils.setSearchPaths({"HD"});
    // The empty name and "fonts" lead to directories, which do not count as files. Seen from the
    // root, both names with ".." reach the existing secret.txt, so they come back empty because
    // they leave the root, not because the file is missing.
    for (const char* name : {"", "missing.png", "fonts", "../secret.txt", "HD/../../secret.txt"}) {
        EXPECT_EQ(utils.fullPathForFilename(name), "") << name;
        EXPECT_TRUE(utils.getDataFromFile(name).empty()) << name;
    }
}

TEST_F(FileUtilsTest, AbsolutePathsAreReadAsTheyAre) {
    // An absolute path bypasses the search and the root, so the file that a relative name cannot
    // reach is readable here.
    std::string secret = files.file("secret.txt");
    EXPECT_TRUE(utils.isFileExist(secret));
    EXPECT_EQ(utils.getStringFromFile(secret), "outside");
    EXPECT_FALSE(utils.isFileExist(files.file("nothing.txt")));
    EXPECT_EQ(utils.getStringFromFile(files.file("nothing.txt")), "");
}

TEST_F(FileUtilsTest, BinaryDataRoundTripsThroughACrashSafeWrite) {
    std::vector<unsigned char> bytes;
    for (int i = 0; i < 512; ++i) {
        // 7 and 256 share no factor, so the low bytes run through all 256 values twice. Zero bytes
        // and line ends are among them, and a read that treats the data as text would show.
        bytes.push_back(static_cast<unsigned char>(i * 7));
    }
    std::string path = files.file("blob.bin");
    ASSERT_TRUE(utils.writeDataToFile(bytes, path));
    EXPECT_EQ(utils.getDataFromFile(path), bytes);
    // The new text is shorter than the 512 bytes before it; none of the old data may remain behind
    // it.
    ASSERT_TRUE(utils.writeStringToFile("short", path));
    EXPECT_EQ(utils.getStringFromFile(path), "short");

    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(files.path())) {
        // The iterator does not descend into folders, so the two files are blob.bin and the
        // fixture's secret.txt.
        entries += entry.is_regular_file() ? 1 : 0;
    }
    EXPECT_EQ(entries, 2u) << "no temporary file is left behind";

    // A missing parent folder is not created; the write reports false.
    EXPECT_FALSE(utils.writeStringToFile("x", files.file("no/such/folder/f.txt")));
    EXPECT_TRUE(utils.removeFile(path));
    EXPECT_FALSE(utils.isFileExist(path));
}

TEST_F(FileUtilsTest, StartUpRemovesOnlyTheTemporaryFilesOfWritersThatAreGone) {
    // Yields a process id that no longer belongs to a process. Waiting for the child is part of
    // that: until then it stays a zombie and its id still exists.
    const pid_t gone = ::fork();
    if (gone == 0) {
        ::_exit(0);
    }
    ::waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone);
    const std::string alive = std::to_string(::getpid());
    // These must survive: a plain file, a temporary file of a running process (this one), a name
    // without a process id, one whose last part is not all digits, one without a last part, and a
    // folder. A leftover is name.tmp.pid.number with a pid that is gone.
    const std::set<std::string> kept = {"settings.json", "levelsdirector.tmp." + alive + ".0",
                                        "notes.tmp.txt", "x.tmp." + dead + ".1a",
                                        "x.tmp." + dead, "sub"};
    const std::set<std::string> leftovers = {"settings.json.tmp." + dead + ".3",
                                             "levelsdirector.tmp." + dead + ".12"};
    for (const std::set<std::string>& names : {kept, leftovers}) {
        for (const std::string& name : names) {
            // The folder gets a file that looks like a leftover itself. Only the top level is
            // cleaned, so it has to stay.
            files.write("data/" + name + (name == "sub" ? "/a.tmp." + dead + ".0" : ""), "x");
        }
    }
    utils.setWritablePath(files.file("data"));
    EXPECT_EQ(utils.removeLeftoverTemporaryFiles(), 2);

    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(files.file("data"))) {
        left.insert(entry.path().filename().string());
    }
    EXPECT_EQ(left, kept);
    EXPECT_TRUE(std::filesystem::exists(files.file("data/sub/a.tmp." + dead + ".0")));
}

// Restores an environment variable when the test ends.
class SavedVariable {
public:
    explicit SavedVariable(const char* name) : name_(name) {
        const char* value = std::getenv(name);
        // An unset variable is not the same as an empty one, so had_ records which it was. The
        // text is copied because a later setenv may invalidate the pointer from getenv.
        had_ = value != nullptr;
        value_ = had_ ? value : "";
    }
    ~SavedVariable() {
        if (had_) {
            ::setenv(name_, value_.c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Holds only the pointer, so the name must outlive this object, as a string literal does.
    const char* name_;
    bool had_;
    std::string value_;
};

TEST_F(FileUtilsTest, WritableDirectoryDefaultsOverridesAndIsCreated) {
    SavedVariable home("HOME"), dataHome("XDG_DATA_HOME"), dataDir("TESTAPP_DATA_DIR");
    ::unsetenv("TESTAPP_DATA_DIR");
    // The first name becomes the last folder of the default directory, the second the prefix of
    // the variable TESTAPP_DATA_DIR.
    utils.setApplicationNames("test-app", "TESTAPP");
    ::setenv("XDG_DATA_HOME", files.file("xdg").c_str(), 1);
    // After each change to the environment an empty path makes FileUtils choose the directory
    // anew.
    utils.setWritablePath("");
    EXPECT_EQ(utils.getWritablePath(), files.file("xdg/test-app/"));
    EXPECT_TRUE(std::filesystem::is_directory(files.file("xdg/test-app")));

    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", files.file("home").c_str(), 1);
    utils.setWritablePath("");
    EXPECT_EQ(utils.getWritablePath(), files.file("home/.local/share/test-app/"));

    ::setenv("TESTAPP_DATA_DIR", files.file("env-data").c_str(), 1);
    utils.setWritablePath("");
    EXPECT_EQ(utils.getWritablePath(), files.file("env-data/"));

    // TESTAPP_DATA_DIR is still set here, so this shows that an explicit path wins over it.
    // Missing parent folders are created and a final slash is added.
    utils.setWritablePath(files.file("flag/data"));
    EXPECT_EQ(utils.getWritablePath(), files.file("flag/data/"));
    EXPECT_TRUE(std::filesystem::is_directory(files.file("flag/data")));
}

TEST_F(FileUtilsTest, RelativeWritableDirectoryIsReadBackFromTheWorkingDirectory) {
    const std::filesystem::path working = std::filesystem::current_path();
    std::filesystem::current_path(files.path());
    utils.setWritablePath("relative/data");
    const std::string directory = utils.getWritablePath();
    // Put back before the first check, so a failed assertion cannot leave the process in the
    // scratch directory. The returned path must be absolute by now, or the write below would go to
    // another folder.
    std::filesystem::current_path(working);
    EXPECT_EQ(directory, files.file("relative/data/"));
    ASSERT_TRUE(utils.writeStringToFile("kept", directory + "state.json"));
    EXPECT_EQ(utils.getStringFromFile(directory + "state.json"), "kept");
}

TEST_F(FileUtilsTest, TheBackgroundWriterLandsTheNewestTextOfEachFile) {
    engine::BackgroundFileWriter writer;
    for (int version = 0; version < 200; ++version) {
        // The two files take turns, so the newest text has to be tracked for each path separately.
        // Only the last version is checked; those in between need not reach the disk.
        writer.write(files.file("a.json"), "a" + std::to_string(version));
        writer.write(files.file("b.json"), "b" + std::to_string(version));
    }
    // Waits for the queued texts to be written; a read before it could find an older version or no
    // file.
    writer.finish();
    EXPECT_EQ(utils.getStringFromFile(files.file("a.json")), "a199");
    EXPECT_EQ(utils.getStringFromFile(files.file("b.json")), "b199");
    // The writer must still accept work after finish().
    writer.write(files.file("a.json"), "last");
    writer.finish();
    EXPECT_EQ(utils.getStringFromFile(files.file("a.json")), "last");
}
