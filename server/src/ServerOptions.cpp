/*
 * Turns the command line into server options and holds the help text. Arguments are read from left
 * to right, and the first one that is unknown, lacks its value or is out of range ends the parse
 * with an error and no options. A flag given twice keeps its last value. Once all are read, a
 * final check ties the test-only options to a loopback address.
 */
#include "ServerOptions.h"

#include "ServerClock.h"

#include <cstdlib>

namespace lumora_server {

namespace {

// Splits at the last colon, so a host may contain colons itself: "::1:8340" gives host "::1" and
// port 8340. The options are changed only when the whole text is valid.
bool parseListen(const std::string& text, ServerOptions& options) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        return false;
    }
    const std::string port = text.substr(colon + 1);
    // The length and digit checks come before std::stoi, which would throw on an empty,
    // non-numeric or oversized text. Five digits always fit, and 99999 is then refused by the
    // range.
    if (port.empty() || port.size() > 5 ||
        port.find_first_not_of("0123456789") != std::string::npos || std::stoi(port) > 65535) {
        return false;
    }
    options.host = text.substr(0, colon);
    options.port = std::stoi(port);
    return true;
}

// `out` keeps its old value on failure.
bool parseNumber(const std::string& text, long long low, long long high, long long& out) {
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // Empty text would otherwise read as 0, and a remaining character means something like "12x".
    // A number too large for strtoll comes back as the type's limit, which the ranges used here
    // reject.
    if (text.empty() || *end != '\0' || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

bool isLoopback(const std::string& host) {
    return host == "127.0.0.1" || host == "::1" || host == "localhost";
}

} // namespace

// The flags and defaults are plain text here, so a change to either in the code has to be repeated
// by hand.
std::string serverUsage() {
    return R"(usage: lumora-server [options]
The game's server, the promotion server and the invitation site of Lumora Loop.

  --listen HOST:PORT     address to serve on (default 127.0.0.1:8340; port 0 picks a
                         free one); the chosen address is printed on standard output
  --database URL         sqlite:PATH (default sqlite:lumora-server.sqlite) or
                         postgresql://USER@HOST:PORT/NAME (any libpq address)
  --no-seed              leave a fresh database empty instead of adding the fixture puzzles
  --threads N            threads, each serving its share of the connections and their
                         requests (default 96)
  --connections N        database connections per process (default 16)
  --request-timeout S    seconds a request may take to arrive, head and body (default 10)
  --idle-timeout S       seconds a kept-alive connection may wait for its next request
                         (default 15)
  --quiet                no request log
  --web DIR              serve the files of DIR (the game's browser build) at /
  --add-promotion JSON   store a promotion (reply members as strings, "promo_id"
                         required) in the database and exit
  --help, --version

Test-only (never in a deployment; loopback only):
  --test-control         serve POST /test/clock?offset=S, /test/drop?fraction=F,
                         /test/delay?ms=M&count=N (the next N game requests wait M ms)
                         and /test/promotion (body: a promotion as for --add-promotion)
  --clock-offset S       move the server's clock by S seconds (days change at UTC midnight)
  --drop-requests F      answer the fraction F of requests with 503 without handling them
)";
}

std::optional<ServerOptions> parseServerOptions(const std::vector<std::string>& args,
                                                std::string& error) {
    ServerOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        const bool hasValue = i + 1 < args.size();
        // The next argument is taken as it stands, even if it starts with a dash, which lets
        // "--clock-offset -86400" work.
        const std::string value = hasValue ? args[i + 1] : "";
        long long number = 0;
        // Call it once for each flag that takes a value: besides reporting a missing one, it moves
        // `i` past the value so that the loop does not read it as a flag.
        auto needsValue = [&] {
            if (!hasValue) {
                error = flag + " needs a value";
            }
            ++i;
            return hasValue;
        };
        // Does not stop the parse, so a bad argument after --help is still an error.
        if (flag == "--help" || flag == "-h") {
            options.showHelp = true;
        } else if (flag == "--version") {
            options.showVersion = true;
        } else if (flag == "--no-seed") {
            options.seed = false;
        } else if (flag == "--quiet") {
            options.logRequests = false;
        } else if (flag == "--test-control") {
            options.testControl = true;
        } else if (flag == "--listen") {
            if (!needsValue()) {
                return std::nullopt;
            }
            if (!parseListen(value, options)) {
                error = "--listen takes HOST:PORT";
                return std::nullopt;
            }
        } else if (flag == "--database") {
            if (!needsValue()) {
                return std::nullopt;
            }
            options.database = value;
        } else if (flag == "--web") {
            if (!needsValue()) {
                return std::nullopt;
            }
            options.webFolder = value;
        } else if (flag == "--add-promotion") {
            if (!needsValue()) {
                return std::nullopt;
            }
            options.addPromotion = value;
        } else if (flag == "--threads" || flag == "--connections") {
            if (!needsValue()) {
                return std::nullopt;
            }
            // The lower limit of 1 rules out a server with no threads or no database connections.
            if (!parseNumber(value, 1, 1024, number)) {
                error = flag + " takes a number from 1 to 1024";
                return std::nullopt;
            }
            (flag == "--threads" ? options.threads : options.connections) =
                static_cast<size_t>(number);
        } else if (flag == "--request-timeout" || flag == "--idle-timeout") {
            if (!needsValue()) {
                return std::nullopt;
            }
            if (!parseNumber(value, 1, 3600, number)) {
                error = flag + " takes seconds from 1 to 3600";
                return std::nullopt;
            }
            (flag == "--request-timeout" ? options.requestTimeout : options.idleTimeout) =
                static_cast<int>(number);
        } else if (flag == "--clock-offset") {
            if (!needsValue()) {
                return std::nullopt;
            }
            // The limits keep the shifted time within what the date functions can handle.
            if (!parseNumber(value, -ServerClock::MAX_OFFSET, ServerClock::MAX_OFFSET, number)) {
                error = "--clock-offset takes seconds";
                return std::nullopt;
            }
            options.clockOffset = number;
        } else if (flag == "--drop-requests") {
            if (!needsValue()) {
                return std::nullopt;
            }
            char* end = nullptr;
            options.dropFraction = std::strtod(value.c_str(), &end);
            // Written as !(x >= 0) rather than x < 0 because strtod accepts "nan", for which both
            // comparisons are false; this form rejects it.
            if (value.empty() || *end != '\0' || !(options.dropFraction >= 0) ||
                options.dropFraction > 1) {
                error = "--drop-requests takes a fraction from 0 to 1";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + flag;
            return std::nullopt;
        }
    }
    // An offset or fraction of 0 has no effect and so does not count as testing.
    const bool testing =
        options.testControl || options.clockOffset != 0 || options.dropFraction > 0;
    // Checked after the loop because --listen may come before or after the test options.
    if (testing && !isLoopback(options.host)) {
        error = "the test-only options work on a loopback address only";
        return std::nullopt;
    }
    return options;
}

} // namespace lumora_server
