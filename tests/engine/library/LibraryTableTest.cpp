/*
 * These tests cover loading a shared library into a table of function pointers. A table type
 * supplies a name, an oldest release, a way to fill itself and its release, and optionally a start
 * step; the loader returns null and a readable reason when one of these fails. The C math library
 * serves as the real file, with tables that fail on purpose at a chosen stage.
 */
#include "engine/LibraryTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::library::Release;

// Tables of libm, written out as the macro would write them, with what each case needs.
struct MathTable {
    static constexpr const char* kName = "libm";
    static constexpr Release kOldest{2, 0, 0};
    double (*cosine)(double) = nullptr;
    bool fill(void* library) { return engine::library::find(library, "cos", cosine); }
    // A fixed answer above kOldest, so the release never decides the cases that use this table.
    Release release() const { return {2, 31, 0}; }
};

// Takes name and releases from the base but hides its fill. Nothing is virtual; the loader calls
// this one because it is given this type.
struct MissingFunctionTable : MathTable {
    void (*missing)() = nullptr;
    bool fill(void* library) {
        return engine::library::find(library, "lumora_no_such_function", missing);
    }
};

// A release and a start of its own, whatever library it is loaded from.
struct CheckedTable {
    static constexpr const char* kName = "libm";
    static constexpr Release kOldest{2, 1, 0};
    // Static because the loader creates the table itself, so a test must set these values before
    // it calls load.
    static inline Release found;
    static inline std::string startFailure;
    bool fill(void*) { return true; }
    Release release() const { return found; }
    // An empty string means the start succeeded; any other text becomes the reason for refusal.
    std::string start() const { return startFailure; }
};

class LibraryTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With directly linked libraries no file is opened, so a missing one could not be
        // observed.
        if (engine::library::kLinkedDirectly) {
            GTEST_SKIP() << "libraries are linked with the program";
        }
    }
};

TEST_F(LibraryTableTest, AMissingLibraryOrFunctionIsAReasonNotACrash) {
    std::string error;
    EXPECT_EQ(engine::library::load<MathTable>("liblumora-no-such-library.so.1", error), nullptr);
    EXPECT_NE(error.find("liblumora-no-such-library.so.1"), std::string::npos) << error;

    const auto math = engine::library::load<MathTable>("libm.so.6", error);
    ASSERT_NE(math, nullptr) << error;
    EXPECT_DOUBLE_EQ(math->cosine(0.0), 1.0);

    EXPECT_EQ(engine::library::load<MissingFunctionTable>("libm.so.6", error), nullptr);
    EXPECT_EQ(error, "libm.so.6 lacks functions this program needs (libm 2.0.0 or later)");
}

// Linked directly too.
TEST(LibraryReleaseTest, AnOlderReleaseOrAFailedStartRefusesTheLibrary) {
    struct Case {
        Release release;
        std::string startFailure;
        std::string error;
    };
    // 2.0.9 fails because the minor number outranks the patch, and 1.9.0 because the major
    // outranks the minor. 2.1.0 equals the oldest allowed release and gets as far as the start.
    const Case cases[] = {
        {{2, 0, 9}, "", "libm.so.6 is libm 2.0.9; this program needs libm 2.1.0 or later"},
        {{1, 9, 0}, "", "libm.so.6 is libm 1.9.0; this program needs libm 2.1.0 or later"},
        {{2, 1, 0}, "did not initialise", "libm.so.6: did not initialise"},
        {{3, 0, 0}, "", ""},
    };
    for (const Case& c : cases) {
        CheckedTable::found = c.release;
        CheckedTable::startFailure = c.startFailure;
        std::string error;
        const auto table = engine::library::load<CheckedTable>("libm.so.6", error);
        EXPECT_EQ(table != nullptr, c.error.empty()) << c.release.text();
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(LibraryTableTest, LoadedOncePerFileWithTheSameAnswer) {
    std::string first;
    std::string second;
    const MathTable* math = engine::library::loadOnce<MathTable>("libm.so.6", first);
    // The same pointer shows that the second call reuses the first table.
    EXPECT_EQ(engine::library::loadOnce<MathTable>("libm.so.6", second), math);
    ASSERT_NE(math, nullptr) << first;
    EXPECT_EQ(engine::library::loadOnce<MathTable>("liblumora-absent.so.2", first), nullptr);
    EXPECT_EQ(engine::library::loadOnce<MathTable>("liblumora-absent.so.2", second), nullptr);
    EXPECT_FALSE(first.empty());
    // A failure is remembered with its reason, so later callers get the same text.
    EXPECT_EQ(first, second);
}

TEST(LibraryFileTest, TheEnvironmentNamesAnotherFile) {
    ::unsetenv("LUMORA_TEST_LIBRARY");
    EXPECT_EQ(engine::library::fileFor("LUMORA_TEST_LIBRARY", "libx.so.1"), "libx.so.1");
    ::setenv("LUMORA_TEST_LIBRARY", "", 1);
    // A variable that is set but empty counts as unset.
    EXPECT_EQ(engine::library::fileFor("LUMORA_TEST_LIBRARY", "libx.so.1"), "libx.so.1");
    ::setenv("LUMORA_TEST_LIBRARY", "/opt/liby.so", 1);
    EXPECT_EQ(engine::library::fileFor("LUMORA_TEST_LIBRARY", "libx.so.1"), "/opt/liby.so");
    ::unsetenv("LUMORA_TEST_LIBRARY");
}

} // namespace
