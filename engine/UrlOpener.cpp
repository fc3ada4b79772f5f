/*
 * Checks an address, then either logs it in headless mode or hands it to an external program
 * through a double fork. A pipe tells the parent how the start went: end of file means the program
 * took over the grandchild, an errno value means that a fork or the exec failed. The program name
 * is guarded by a mutex and copied out before the launch.
 */
#include "engine/UrlOpener.h"

#include "engine/Desktop.h"
#include "engine/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

std::mutex programMutex;
std::string openerProgram = "xdg-open";

bool startsWithNoCase(const std::string& text, const char* prefix) {
    size_t length = std::strlen(prefix);
    return text.size() >= length && strncasecmp(text.c_str(), prefix, length) == 0;
}

// Runs the program with the address as its only argument, in a grandchild that init
// adopts, so nothing is left to reap. True when the program was executed.
bool launch(const std::string& program, const std::string& url) {
    std::vector<char*> arguments{const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()),
                                 nullptr};
    int report[2];
    // O_CLOEXEC closes the write end when exec succeeds, so the read below gets 0 bytes. Without
    // it the opener would hold the pipe open and the read would block until it exits.
    if (::pipe2(report, O_CLOEXEC) != 0) {
        return false;
    }
    pid_t child = ::fork();
    if (child == 0) {
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::setsid();
            ::execvp(arguments[0], arguments.data());
        }
        // Reached by the grandchild when execvp returned, and by the child when the second fork
        // gave -1; either sends its errno.
        if (grandchild <= 0) {
            int error = errno;
            ssize_t ignored = ::write(report[1], &error, sizeof error);
            (void)ignored;
        }
        ::_exit(0);
    }
    ::close(report[1]);
    int status = 1;
    // Reaps the short-lived middle process; the wait is repeated when a signal interrupts it.
    while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t count;
    do {
        count = ::read(report[0], &error, sizeof error);
    } while (count < 0 && errno == EINTR);
    ::close(report[0]);
    if (child < 0 || count != 0) {
        logAt(LogLevel::Warning, "UrlOpener: cannot run %s: %s", program.c_str(),
              std::strerror(child < 0 ? errno : error));
        return false;
    }
    return true;
}

} // namespace

bool UrlOpener::isAcceptable(const std::string& url) {
    // start is the index of the first host character, or 0 when neither scheme matches.
    size_t start = startsWithNoCase(url, "https://") ? 8 : startsWithNoCase(url, "http://") ? 7 : 0;
    if (start == 0 || url.size() == start || url[start] == '/') {
        return false;
    }
    for (unsigned char c : url) {
        // The unsigned type matters: as negative signed values, bytes from 0x80 up would also
        // count as control characters.
        if (c <= 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

bool UrlOpener::open(const std::string& url) {
    if (!isAcceptable(url)) {
        // Not echoed: a hostile address could forge log lines.
        logAt(LogLevel::Warning, "UrlOpener: refusing an address that is not plain http(s)");
        return false;
    }
    if (Desktop::isHeadless()) {
        log("Opening address (headless): %s", url.c_str());
        return true;
    }
    return launch(getOpenerProgram(), url);
}

void UrlOpener::setOpenerProgram(const std::string& program) {
    std::lock_guard<std::mutex> lock(programMutex);
    openerProgram = program;
}

std::string UrlOpener::getOpenerProgram() {
    std::lock_guard<std::mutex> lock(programMutex);
    return openerProgram;
}

} // namespace engine
