/*
 * Maps each HTTP request to a handler and turns the handler's result into a response. The
 * constructor fills the route table in order of priority, and `handle` then walks it on the
 * listener's threads, taking the first entry whose method and path both match. Those threads read
 * the table without a lock, so routes must not be added once `run` has started. The test settings
 * do change while serving: they are atomics that the "/test/" routes write and `handle` reads.
 * Form routes go through `withForm`, which answers 400 for a body that does not parse and 500 when
 * the work throws.
 */
#include "HttpService.h"

#include "InvitationPage.h"
#include "Pictures.h"
#include "TextRules.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

namespace lumora_server {

namespace {

const char* JSON = "application/json";
// Bounds of the test-only hold-back of game requests.
constexpr long long MAX_TEST_DELAY_MS = 60000;
constexpr long long MAX_TEST_DELAYED = 1000;

HttpResponse json(const ApiReply& reply) {
    return {reply.status, JSON, reply.body};
}

HttpResponse succeeded() {
    return {200, JSON, R"({"sucess":1})"};
}

// A query string read leniently: a malformed one counts as empty.
FormBody queryOf(const HttpRequest& request) {
    std::string error;
    return FormBody::parse(request.query, error).value_or(FormBody{});
}

int queryInt(const FormBody& query, const char* key, int fallback) {
    const std::string& text = query.get(key);
    // Six digits at most keep `std::stoi` from overflowing: "250" gives 250, while "-5", "12px"
    // and "1234567" give the fallback.
    if (text.empty() || text.size() > 6 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return fallback;
    }
    return std::stoi(text);
}

// Storage failures become a clear 500 instead of a dropped connection.
template <class Work> HttpResponse guarded(Work&& work) {
    try {
        return work();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "storage error: %s\n", error.what());
        return json(ApiReply::failure(500, "the server could not reach its storage"));
    }
}

template <class Call> HttpResponse withForm(const HttpRequest& request, Call&& call) {
    std::string error;
    const auto form = FormBody::parse(request.body, error);
    if (!form) {
        return json(ApiReply::failure(400, error));
    }
    // The form is parsed before the guard, so a bad body is the client's 400 and only what the
    // call itself throws is reported as a storage error.
    return guarded([&] { return json(call(*form)); });
}

// A whole decimal number within the bounds, or empty.
std::optional<long long> boundedInteger(const std::string& text, long long bound) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // The empty check is needed because `strtoll` leaves `end` at the terminator for "", which
    // would pass as 0. "12x" stops at the "x" and is refused. Negative values down to -bound are
    // accepted, so a caller that wants none must check for itself.
    if (text.empty() || *end != '\0' || errno == ERANGE || value < -bound || value > bound) {
        return std::nullopt;
    }
    return value;
}

} // namespace

HttpService::HttpService(LevelStore& store, ServerClock& clock, const ServiceOptions& options)
    : store_(store), clock_(clock), options_(options), api_(store), promotions_(store),
      invitationPicture_(invitationPng()), dropFraction_(options.dropFraction) {
    // The listener calls back into `handle` only once it runs, so creating it before the routes
    // exist does no harm. It is the last member declared and is therefore destroyed first, while
    // the routes it uses still stand.
    listener_ = std::make_unique<HttpListener>(
        [this](const HttpRequest& request) { return handle(request); }, options_.limits,
        options_.threads);
    routeGameApi();
    routeSite();
    if (options_.testControl) {
        routeTestControl();
    }
    if (options_.web) {
        // After every other route: the browser build's files at "/".
        add("GET", "/{web file}", "/.*", [this](const HttpRequest& request, const Matches&) {
            return options_.web->answer(request);
        });
    }
}

HttpService::~HttpService() = default;

void HttpService::add(const char* method, const char* pattern, const char* path,
                      std::function<HttpResponse(const HttpRequest&, const Matches&)> handle) {
    // The regex is compiled once here. Order of registration decides between overlapping paths,
    // which is why the catch-all for the web files is added last.
    routes_.push_back({method, pattern, std::regex(path), std::move(handle)});
}

HttpResponse HttpService::handle(const HttpRequest& request) {
    const auto start = std::chrono::steady_clock::now();
    HttpResponse response;
    std::string pattern = "(no route)";
    Matches matches;
    const Route* route = nullptr;
    for (const Route& candidate : routes_) {
        // A known path with another method does not match, so it ends as a 404 unless a later
        // route takes it. `matches` points into `request.path` and is valid only as long as the
        // request.
        if (candidate.method == request.method &&
            std::regex_match(request.path, matches, candidate.path)) {
            route = &candidate;
            pattern = candidate.pattern;
            break;
        }
    }
    if (route == nullptr) {
        response = json(ApiReply::failure(404, "no such address"));
    } else if (request.path.rfind("/test/", 0) != 0 && request.path != "/health" && dropped()) {
        response = {503, "", ""};
    } else {
        if (request.path.rfind("/androidv2_", 0) == 0 && takeDelay()) {
            // This sleeps on the event loop's thread, so the other connections of that loop wait
            // as well.
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_.load()));
        }
        response = route->handle(request, matches);
    }
    // The function's name replaces the placeholder only if the API knows it; otherwise the log
    // would show text chosen by the client.
    if (route != nullptr && pattern == "/androidv2_{function}" && api_.knows(matches[1])) {
        pattern = "/androidv2_" + matches[1].str();
    }
    if (options_.logRequests) {
        // Method, route and status only: paths, queries and bodies may carry personal data.
        const auto took = std::chrono::steady_clock::now() - start;
        const double ms = std::chrono::duration<double, std::milli>(took).count();
        std::fprintf(stderr, "%s %s %d %.1fms\n", escapeControls(request.method).c_str(),
                     escapeControls(pattern).c_str(), response.status, ms);
    }
    return response;
}

bool HttpService::takeDelay() {
    int waiting = delayedRequests_.load();
    // A failed exchange reloads `waiting`, so the count cannot fall below zero. With one slot left
    // and two threads that both read 1, one swaps in 0 and returns true; the other reloads 0,
    // leaves the loop and returns false. After a success `waiting` still holds the old, positive
    // count.
    while (waiting > 0 && !delayedRequests_.compare_exchange_weak(waiting, waiting - 1)) {
    }
    return waiting > 0;
}

bool HttpService::dropped() {
    const double fraction = dropFraction_.load();
    if (fraction <= 0) {
        return false;
    }
    // One generator per thread, since std::mt19937 may not be shared without a lock. The draw lies
    // in [0, 1), so a fraction of 0.25 drops about one request in four.
    thread_local std::mt19937 random{std::random_device{}()};
    return std::uniform_real_distribution<double>(0, 1)(random) < fraction;
}

void HttpService::routeGameApi() {
    // The pattern limits the form of the name, not its value: a name the API does not know still
    // reaches `api_.call`.
    add("POST", "/androidv2_{function}", R"(/androidv2_([A-Za-z0-9_]{1,64}))",
        [this](const HttpRequest& request, const Matches& matches) {
            const std::string function = matches[1];
            return withForm(request,
                            [&](const FormBody& form) { return api_.call(function, form); });
        });
    add("POST", "/aod_lum/", "/aod_lum/", [this](const HttpRequest& request, const Matches&) {
        return withForm(request, [&](const FormBody& form) { return promotions_.fetch(form); });
    });
    add("POST", "/aod/write/", "/aod/write/", [this](const HttpRequest& request, const Matches&) {
        return withForm(request, [&](const FormBody& form) { return promotions_.write(form); });
    });
}

void HttpService::routeSite() {
    // Does not touch the store, so a 200 here says that requests are being served, not that
    // storage works.
    add("GET", "/health", "/health",
        [](const HttpRequest&, const Matches&) { return succeeded(); });
    add("GET", "/view/index.php", "/view/index\\.php",
        [this](const HttpRequest& request, const Matches&) {
            return guarded([&] {
                const HtmlPage page = invitationPage(store_, queryOf(request).get("levelid"));
                return HttpResponse{page.status, "text/html; charset=utf-8", page.html};
            });
        });
    add("GET", "/view/invitehd.png", "/view/invitehd\\.png",
        [this](const HttpRequest&, const Matches&) {
            return HttpResponse{200, "image/png", invitationPicture_};
        });
    // The path is matched after decoding, so an id with an encoded slash does not fit this
    // pattern.
    add("GET", "/{id}/picture", R"(/([^/]{1,128})/picture)",
        [](const HttpRequest& request, const Matches& matches) {
            const FormBody query = queryOf(request);
            const int height = queryInt(query, "height", 100);
            // The width follows the height when it is left out: "?height=50" gives 50 by 50, and
            // no query gives 100 by 100.
            const int width = queryInt(query, "width", height);
            return HttpResponse{200, "image/png", avatarPng(matches[1], width, height)};
        });
}

void HttpService::routeTestControl() {
    add("POST", "/test/clock", "/test/clock", [this](const HttpRequest& request, const Matches&) {
        const auto offset = boundedInteger(queryOf(request).get("offset"), ServerClock::MAX_OFFSET);
        if (!offset) {
            return json(ApiReply::failure(400, "offset is not a whole number of seconds "
                                               "within a century"));
        }
        clock_.setOffset(*offset);
        return succeeded();
    });
    add("POST", "/test/delay", "/test/delay", [this](const HttpRequest& request, const Matches&) {
        const auto ms = boundedInteger(queryOf(request).get("ms"), MAX_TEST_DELAY_MS);
        const auto count = boundedInteger(queryOf(request).get("count"), MAX_TEST_DELAYED);
        if (!ms || !count || *ms < 0 || *count < 0) {
            return json(ApiReply::failure(400, "ms and count are not small whole numbers"));
        }
        // The delay is stored before the count, so a request that takes one of the new slots reads
        // the new delay. The bounds checked above make both casts to int lossless.
        delayMs_ = static_cast<int>(*ms);
        delayedRequests_ = static_cast<int>(*count);
        return succeeded();
    });
    add("POST", "/test/drop", "/test/drop", [this](const HttpRequest& request, const Matches&) {
        // Copied, because the parsed query is a temporary that ends with this statement and `end`
        // must point into living text.
        const std::string text = queryOf(request).get("fraction");
        char* end = nullptr;
        const double fraction = std::strtod(text.c_str(), &end);
        // Written as a negated range so that NaN, which `strtod` accepts as "nan" and which fails
        // both comparisons, is refused too.
        if (text.empty() || *end != '\0' || !(fraction >= 0 && fraction <= 1)) {
            return json(ApiReply::failure(400, "fraction is not a number from 0 to 1"));
        }
        dropFraction_ = fraction;
        return succeeded();
    });
    add("POST", "/test/promotion", "/test/promotion",
        [this](const HttpRequest& request, const Matches&) {
            std::string error;
            // The whole body is the promotion here, not a form, and it is stored only after the
            // check has accepted it.
            const auto row = checkPromotion(request.body, error);
            if (!row) {
                return json(ApiReply::failure(400, error));
            }
            store_.addPromotion(row->promoId, row->fieldsJson);
            return succeeded();
        });
}

int HttpService::bind(const std::string& host, int port) {
    return listener_->bind(host, port);
}

void HttpService::run() {
    listener_->run();
}

void HttpService::stop() {
    listener_->stop();
}

} // namespace lumora_server
