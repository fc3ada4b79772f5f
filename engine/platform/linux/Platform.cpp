#include "engine/Platform.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace engine::platform {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string homeDirectory() {
    std::string home = environment("HOME");
    if (!home.empty()) {
        return home;
    }
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "/tmp";
}

} // namespace

// The XDG base directory rule.
std::string userDataHome() {
    const std::string dataHome = environment("XDG_DATA_HOME");
    return dataHome.empty() ? homeDirectory() + "/.local/share" : dataHome;
}

bool hasDisplayServer() {
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

// Without a GPU device node, an accelerated renderer would be an emulated one (Mesa's
// software GL), slower to start, heavier by tens of megabytes and no faster than SDL's own
// software renderer. SDL_RENDER_DRIVER still chooses when it is set.
bool hasGpu() {
    std::error_code failed;
    return std::getenv("SDL_RENDER_DRIVER") != nullptr ||
           std::filesystem::exists("/dev/dri", failed) ||
           std::filesystem::exists("/dev/nvidia0", failed);
}

void commitRename(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// In a grandchild that init adopts, so nothing is left to reap.
std::string defaultOpenerProgram() {
    return "xdg-open";
}

bool startOpener(const std::string& program, const std::string& url, std::string& error) {
    std::vector<char*> arguments{const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()),
                                 nullptr};
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return false;
    }
    pid_t child = ::fork();
    if (child == 0) {
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::setsid();
            ::execvp(arguments[0], arguments.data());
        }
        if (grandchild <= 0) {
            int failure = errno;
            ssize_t ignored = ::write(report[1], &failure, sizeof failure);
            (void)ignored;
        }
        ::_exit(0);
    }
    ::close(report[1]);
    int status = 1;
    while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int failure = 0;
    ssize_t count;
    do {
        count = ::read(report[0], &failure, sizeof failure);
    } while (count < 0 && errno == EINTR);
    ::close(report[0]);
    if (child < 0 || count != 0) {
        error = std::strerror(child < 0 ? errno : failure);
        return false;
    }
    return true;
}

bool providePages(void* start, size_t bytes) {
    const auto pageSize = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const uintptr_t first = reinterpret_cast<uintptr_t>(start) & ~(pageSize - 1);
    const uintptr_t end = reinterpret_cast<uintptr_t>(start) + bytes;
    // Linux 5.14 and later; older kernels refuse the advice and the pages come on first use.
    return ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE) == 0;
}

} // namespace engine::platform
