#include "engine/FileUtils.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using engine::FileUtils;

namespace {

// Version k of the file: one letter repeated, with a length of its own, so a torn file
// (a mix of versions, or a short one) is recognised.
size_t versionSize(int k) {
    return (size_t{4} << 20) + static_cast<size_t>(k) * 4099;
}

std::string version(int k) {
    return std::string(versionSize(k), static_cast<char>('a' + k));
}

bool isWholeVersion(const std::string& content) {
    if (content.empty()) {
        return false;
    }
    for (int k = 0; k < 26; ++k) {
        if (content.size() == versionSize(k)) {
            return content == version(k);
        }
    }
    return false;
}

// The child rewrites the file forever and reports each finished write on the pipe.
[[noreturn]] void rewriteForever(const std::string& path, int reportFd) {
    for (int k = 1;; k = k % 25 + 1) {
        FileUtils::getInstance().writeStringToFile(version(k), path);
        char done = 'w';
        if (::write(reportFd, &done, 1) != 1) {
            ::_exit(1);
        }
    }
}

} // namespace

TEST(CrashSafeWrite, KilledWriterLeavesTheOldOrANewFileNeverATornOne) {
    ScratchDirectory directory;
    std::string path = directory.file("store.json");
    ASSERT_TRUE(FileUtils::getInstance().writeStringToFile(version(0), path));

    for (int round = 0; round < 12; ++round) {
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            rewriteForever(path, report[1]);
        }
        ::close(report[1]);
        // The pause only scatters the kill over the phases of a write (open, write, sync,
        // rename); the child is always writing.
        char done;
        for (int writes = 0; writes < round % 3; ++writes) {
            ASSERT_EQ(::read(report[0], &done, 1), 1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(round * 1500));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(report[0]);
        ASSERT_TRUE(WIFSIGNALED(status));

        std::string content = FileUtils::getInstance().getStringFromFile(path);
        ASSERT_TRUE(isWholeVersion(content))
            << "round " << round << ": torn file of " << content.size() << " bytes";
    }
}
