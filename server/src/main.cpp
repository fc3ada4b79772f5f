/*
 * Starts the level server: reads the options, opens and migrates the database, then either adds
 * one promotion and exits or serves HTTP until it is stopped. Signals are blocked before the first
 * thread starts, because a waiting thread takes them with sigwait and asks the HTTP service to
 * stop. Errors go to stderr; the exit code is 2 for a command line or promotion that is not
 * accepted and 1 for a failure while starting or running.
 */
#include "HttpService.h"
#include "LevelStore.h"
#include "Migrations.h"
#include "PostgresDatabase.h"
#include "Promotions.h"
#include "ServerOptions.h"
#include "SqliteDatabase.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <pthread.h>
#include <sys/resource.h>
#include <thread>

using namespace lumora_server;

namespace {

std::unique_ptr<Database> openDatabase(const ServerOptions& options) {
    const std::string& url = options.database;
    // rfind from position 0 is a prefix test. The rest after the seven characters is the path:
    // "sqlite:lumora-server.sqlite" opens lumora-server.sqlite.
    if (url.rfind("sqlite:", 0) == 0) {
        return std::make_unique<SqliteDatabase>(url.substr(7), options.connections);
    }
    if (url.rfind("postgresql:", 0) == 0 || url.rfind("postgres:", 0) == 0) {
        return std::make_unique<PostgresDatabase>(url, options.connections);
    }
    throw DatabaseError("--database takes sqlite:PATH or postgresql://...");
}

int addPromotion(LevelStore& store, const std::string& json) {
    std::string error;
    const auto row = checkPromotion(json, error);
    if (!row) {
        std::fprintf(stderr, "lumora-server: %s\n", error.c_str());
        return 2;
    }
    store.addPromotion(row->promoId, row->fieldsJson);
    std::printf("promotion %s added\n", row->promoId.c_str());
    return 0;
}

int serve(const ServerOptions& options, LevelStore& store, ServerClock& clock) {
    ServiceOptions service;
    service.threads = options.threads;
    service.logRequests = options.logRequests;
    service.limits.requestTime = std::chrono::seconds(options.requestTimeout);
    service.limits.idleTime = std::chrono::seconds(options.idleTimeout);
    service.testControl = options.testControl;
    service.dropFraction = options.dropFraction;
    // Loaded before the port is bound, so a bad folder ends the start without the server ever
    // listening.
    if (!options.webFolder.empty()) {
        std::string error;
        service.web = WebFiles::load(options.webFolder, error);
        if (!service.web) {
            std::fprintf(stderr, "lumora-server: %s\n", error.c_str());
            return 1;
        }
    }
    HttpService http(store, clock, service);
    const int port = http.bind(options.host, options.port);
    if (port < 0) {
        std::fprintf(stderr, "lumora-server: cannot listen on %s:%d\n", options.host.c_str(),
                     options.port);
        return 1;
    }
    // SIGTERM and SIGINT stop the server from a thread of their own; requests in flight
    // finish, then the database closes.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    // sigwait needs the signals blocked in every thread, which main has done; otherwise their
    // default action could end the process before stop is called.
    std::thread waiter([&] {
        int received = 0;
        sigwait(&signals, &received);
        http.stop();
    });
    std::printf("listening on http://%s:%d\n", options.host.c_str(), port);
    // Stdout is buffered when it is a pipe or a file; without the flush a process waiting for this
    // line might not see it.
    std::fflush(stdout);
    http.run();
    // If run returns without a signal, the waiter still sits in sigwait and join would hang; this
    // wakes it. SIGTERM is blocked, so it does not end the process.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    std::fprintf(stderr, "lumora-server: stopped\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = parseServerOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "lumora-server: %s\n%s", error.c_str(), serverUsage().c_str());
        return 2;
    }
    if (options->showHelp) {
        std::printf("%s", serverUsage().c_str());
        return 0;
    }
    if (options->showVersion) {
        std::printf("lumora-server %s (schema %d)\n", LUMORA_SERVER_VERSION, schemaVersion());
        return 0;
    }
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr); // every thread started later inherits it
    // Writing to a connection the client has closed then fails with an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    // An idle connection costs a descriptor, not a thread: allow as many as the system does.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    try {
        // The order of these locals matters: the store works on the database and the clock, so
        // both are declared before it and destroyed after it. Migration comes before the store is
        // built.
        std::unique_ptr<Database> database = openDatabase(*options);
        migrate(*database, options->seed);
        ServerClock clock;
        clock.setOffset(options->clockOffset);
        LevelStore store(*database, clock);
        if (options->addPromotion) {
            return addPromotion(store, *options->addPromotion);
        }
        return serve(*options, store, clock);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "lumora-server: %s\n", failure.what());
        return 1;
    }
}
