/*
 * Runs the server executable as a child process with a temporary folder for its log and default
 * database, and talks to it over HTTP. Starting spawns the child, learns the port from its first
 * output line and then asks for its health until it answers. Options, database and port outlast a
 * single child, so a restart uses them again. Ending the child, gently or by force, also reaps it
 * and clears its process id.
 */
#include "support/LumoraServerProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <httplib.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Passed to posix_spawn so that the child inherits the environment of the test.
extern char** environ;

namespace lumora_testing {

namespace {

std::string makeFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lumora-server-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters in place, so the pattern becomes the
    // path of the new folder.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    return pattern;
}

// The first line the server prints: "listening on http://HOST:PORT".
std::string readFirstLine(int fd, int timeoutMs) {
    std::string line;
    // One deadline covers the whole line, so output that trickles in cannot extend the wait. On a
    // timeout, an error or the end of the output the caller gets what has arrived so far and must
    // check it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (line.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd poller{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&poller, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        char buffer[256];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        line.append(buffer, static_cast<size_t>(got));
    }
    return line;
}

} // namespace

LumoraServerProcess::LumoraServerProcess() : LumoraServerProcess(Options{}) {}

LumoraServerProcess::LumoraServerProcess(Options options)
    : options_(std::move(options)), folder_(makeFolder()) {
    database_ =
        options_.database.empty() ? "sqlite:" + folder_ + "/server.sqlite" : options_.database;
    // No destructor runs for an object whose constructor throws, so the folder is removed here.
    try {
        start();
    } catch (...) {
        std::filesystem::remove_all(folder_);
        throw;
    }
}

LumoraServerProcess::~LumoraServerProcess() {
    if (running()) {
        stop();
    }
    // The overload with an error code reports a failure without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

// All four bases lead to the same server and port; this one alone ends in a slash.
std::string LumoraServerProcess::apiBase() const {
    return promotionBase() + "/";
}

std::string LumoraServerProcess::promotionBase() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::string LumoraServerProcess::siteBase() const {
    return promotionBase();
}

std::string LumoraServerProcess::graphBase() const {
    return promotionBase();
}

std::string LumoraServerProcess::log() const {
    std::ifstream file(folder_ + "/server.log");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void LumoraServerProcess::start() {
    if (running()) {
        return;
    }
    // After a successful start port_ holds the real port, so a restart asks for the same one and
    // addresses given out earlier stay right.
    std::vector<std::string> args = {LUMORA_SERVER_EXECUTABLE,
                                     "--listen",
                                     "127.0.0.1:" + std::to_string(port_),
                                     "--database",
                                     database_,
                                     "--test-control",
                                     "--threads",
                                     "32",
                                     "--connections",
                                     "4"};
    if (!options_.seed) {
        args.push_back("--no-seed");
    }
    if (options_.clockOffset != 0) {
        args.insert(args.end(), {"--clock-offset", std::to_string(options_.clockOffset)});
    }
    if (options_.dropFraction > 0) {
        args.insert(args.end(), {"--drop-requests", std::to_string(options_.dropFraction)});
    }
    args.insert(args.end(), options_.extraArguments.begin(), options_.extraArguments.end());
    // These pointers lead into the strings of args, which must not change until the spawn is done.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    const std::string logPath = folder_ + "/server.log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Appending keeps the log of earlier runs across a restart.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logPath.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copy of the write end; otherwise a child that dies early would give
    // no end of file and the read below would wait out its 20 seconds.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        throw std::runtime_error("cannot start " + std::string(argv[0]));
    }
    // Set before the first line is checked, because kill() needs it when that line is wrong.
    pid_ = pid;
    const std::string line = readFirstLine(out[0], 20000);
    close(out[0]);
    // The search runs from the end because the scheme has a colon too: a line ending in ":8080"
    // gives port 8080.
    const size_t colon = line.rfind(':');
    if (line.rfind("listening on ", 0) != 0 || colon == std::string::npos) {
        // The child is ended and reaped first, so the log read for the message is no longer
        // growing.
        kill();
        throw std::runtime_error("lumora-server did not start: " + log());
    }
    port_ = std::stoi(line.substr(colon + 1));
    waitUntilAnswering();
}

void LumoraServerProcess::waitUntilAnswering() {
    // Bound before it printed its address, so this normally answers at the first try.
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (get("/health").status == 200) {
            return;
        }
        // 200 pauses of 25 ms make about 5 seconds, plus the time the requests take.
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    throw std::runtime_error("lumora-server does not answer: " + log());
}

// SIGTERM lets the server shut down by itself. The wait has no time limit, and on return the
// process is gone, so start() can launch a new one.
void LumoraServerProcess::stop() {
    if (!running()) {
        return;
    }
    ::kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
}

// SIGKILL cannot be caught, so the server gets no chance to finish its work, as in a crash.
void LumoraServerProcess::kill() {
    if (!running()) {
        return;
    }
    ::kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
}

// The stop must come first, since start() does nothing while a child is running.
void LumoraServerProcess::restart() {
    stop();
    start();
}

// A missing reply or any status but 200 throws, so a test fails at the call that went wrong.
void LumoraServerProcess::control(const std::string& pathAndQuery, const std::string& body) {
    const ServerReply reply = post(pathAndQuery, body);
    if (reply.status != 200) {
        throw std::runtime_error("lumora-server refused " + pathAndQuery + ": " + reply.body);
    }
}

// Told to the running server and also kept in the options, so that a later start passes it on the
// command line.
void LumoraServerProcess::setClockOffset(long long seconds) {
    options_.clockOffset = seconds;
    control("/test/clock?offset=" + std::to_string(seconds));
}

void LumoraServerProcess::setDropFraction(double fraction) {
    options_.dropFraction = fraction;
    // to_string writes six decimals, so 0.25 is sent as 0.250000.
    control("/test/drop?fraction=" + std::to_string(fraction));
}

// Not kept in the options, so a restarted server is not given the delay again.
void LumoraServerProcess::delayRequests(int ms, int count) {
    control("/test/delay?ms=" + std::to_string(ms) + "&count=" + std::to_string(count));
}

void LumoraServerProcess::addPromotion(const std::string& json) {
    control("/test/promotion", json);
}

ServerReply LumoraServerProcess::post(const std::string& path, const std::string& body) const {
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    const auto result = client.Post(path.c_str(), body, "application/x-www-form-urlencoded");
    // Only a failed exchange, such as a refused connection or a timeout, gives the default reply;
    // an HTTP error keeps its status and body.
    if (!result) {
        return {};
    }
    return {result->status, result->body};
}

ServerReply LumoraServerProcess::get(const std::string& pathAndQuery) const {
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    const auto result = client.Get(pathAndQuery.c_str());
    if (!result) {
        return {};
    }
    return {result->status, result->body};
}

ServerReply LumoraServerProcess::call(const std::string& function, const std::string& body) const {
    return post("/androidv2_" + function, body);
}

} // namespace lumora_testing
