#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lumora_server {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8340;
    std::string database = "sqlite:lumora-server.sqlite";
    bool seed = true;
    bool logRequests = true;
    size_t threads = 96;
    size_t connections = 16;
    // Seconds from a request's first byte to its last, and of waiting for the next one.
    int requestTimeout = 10;
    int idleTimeout = 15;
    std::optional<std::string> addPromotion;
    // A folder served at "/" (the browser build of the game); empty: none.
    std::string webFolder;
    bool showHelp = false;
    bool showVersion = false;
    // Test-only settings.
    bool testControl = false;
    long long clockOffset = 0;
    double dropFraction = 0;
};

// Reads the command line; empty with `error` set when it is not understood.
std::optional<ServerOptions> parseServerOptions(const std::vector<std::string>& args,
                                                std::string& error);

std::string serverUsage();

} // namespace lumora_server
