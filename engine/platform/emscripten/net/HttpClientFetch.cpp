/*
 * Carries an HttpRequest from send to its callback by way of the page's main thread. send enters
 * the request in `undelivered` and packs it into a Transfer, startOnMainThread hands that to the
 * browser, and finished turns the outcome into an HttpResponse. deliver then posts a task to the
 * TaskQueue, which calls the callback only if forget still finds the request in the list.
 * cancelByTag and shutdown work by emptying that list, under the mutex that guards it.
 */
#include "engine/HttpClient.h"

#include "engine/Log.h"

#include <emscripten/fetch.h>
#include <emscripten/threading.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

// The browser's side of HttpClient: each request is a fetch of the page (emscripten_fetch),
// started on the main thread; there is no worker thread and no libcurl. The browser speaks
// only http and https, verifies certificates and follows redirects itself. A status of 0 is a
// network failure, a refusal by the browser or a time-out.
namespace engine {

namespace {

// Lets shutdownShared leave a shared client that was never asked for uncreated, instead of
// building it just to stop it.
std::atomic<bool> sharedStarted{false};

} // namespace

// Shared ownership lets running transfers and queued replies use the state after the HttpClient
// itself is gone.
struct HttpClient::State : std::enable_shared_from_this<State> {
    explicit State(TaskQueue& queue) : replies(queue) {}

    // One fetch under way; holds what the browser reads while it runs.
    struct Transfer {
        std::shared_ptr<State> state;
        std::shared_ptr<HttpRequest> request;
        // Owns the characters that `headers` points into, so it must not change once those
        // pointers are taken.
        std::vector<std::string> headerText;
        std::vector<const char*> headers;
    };

    static void startOnMainThread(Transfer* transfer);
    static void finished(emscripten_fetch_t* fetch);
    void deliver(HttpResponse response);
    bool forget(const HttpRequest* request);

    // Held by reference: the queue has to outlive the client and the transfers still running.
    TaskQueue& replies;
    std::atomic<long> connectMs{kDefaultConnectTimeout.count()};
    std::atomic<long> transferMs{kDefaultTransferTimeout.count()};
    mutable std::mutex mutex;
    // Requests sent but not yet answered or cancelled. Being listed is what entitles a reply to
    // reach its callback.
    std::vector<std::shared_ptr<HttpRequest>> undelivered;
    // Guarded by the mutex and not set back, so a client that was shut down stays stopped.
    bool stopping = false;
};

HttpClient& HttpClient::getInstance() {
    static HttpClient instance;
    sharedStarted = true;
    return instance;
}

void HttpClient::shutdownShared() {
    if (sharedStarted) {
        getInstance().shutdown();
    }
}

HttpClient::HttpClient(TaskQueue& replies, std::string)
    : state_(std::make_shared<State>(replies)) {}

HttpClient::~HttpClient() {
    shutdown();
}

void HttpClient::setConnectTimeout(std::chrono::milliseconds timeout) {
    state_->connectMs = static_cast<long>(timeout.count());
}

std::chrono::milliseconds HttpClient::getConnectTimeout() const {
    return std::chrono::milliseconds(state_->connectMs.load());
}

void HttpClient::setTransferTimeout(std::chrono::milliseconds timeout) {
    state_->transferMs = static_cast<long>(timeout.count());
}

std::chrono::milliseconds HttpClient::getTransferTimeout() const {
    return std::chrono::milliseconds(state_->transferMs.load());
}

void HttpClient::send(std::shared_ptr<HttpRequest> request) {
    if (!request) {
        return;
    }
    // Clears the mark of an earlier cancel, so that the same request object can be sent again.
    request->cancelled_ = false;
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        if (state_->stopping) {
            log("HttpClient: stopped, dropping %s", request->getUrl().c_str());
            return;
        }
        // Listed before the fetch can start; otherwise a quick reply could find no entry and be
        // dropped.
        state_->undelivered.push_back(request);
    }
    // A raw pointer, since it travels through C callbacks. Whoever ends the transfer deletes it:
    // startOnMainThread when the request was cancelled, else finished.
    auto* transfer = new State::Transfer{state_, std::move(request), {}, {}};
    // "Name: value" lines become the name and value pairs the fetch takes.
    for (const std::string& line : transfer->request->getHeaders()) {
        // "Accept: text/plain" gives "Accept" and "text/plain", and "X-Empty:" gives "X-Empty" and
        // an empty value. A line without a colon is skipped.
        const size_t colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        const size_t value = line.find_first_not_of(' ', colon + 1);
        transfer->headerText.push_back(line.substr(0, colon));
        transfer->headerText.push_back(value == std::string::npos ? "" : line.substr(value));
    }
    // A second pass, because growing headerText can move its strings, and with them the characters
    // of short ones; pointers taken earlier would dangle.
    for (const std::string& text : transfer->headerText) {
        transfer->headers.push_back(text.c_str());
    }
    // The null pointer marks the end of the list, also when there are no headers.
    transfer->headers.push_back(nullptr);
    if (emscripten_is_main_runtime_thread()) {
        State::startOnMainThread(transfer);
    } else {
        // Only queues the start, so a sender on another thread does not wait for the main one.
        emscripten_async_run_in_main_runtime_thread(
            EM_FUNC_SIG_VI, reinterpret_cast<void (*)(State::Transfer*)>(State::startOnMainThread),
            transfer);
    }
}

void HttpClient::State::startOnMainThread(Transfer* transfer) {
    const HttpRequest& request = *transfer->request;
    // Catches a cancel made while the start was queued. No fetch will call finished, so the
    // transfer is deleted here.
    if (request.isCancelled()) {
        delete transfer;
        return;
    }
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    const bool post = request.getMethod() == HttpRequest::Method::Post;
    std::strcpy(attributes.requestMethod, post ? "POST" : "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    // A fetch has one time limit, for the whole exchange.
    attributes.timeoutMSecs = static_cast<unsigned long>(transfer->state->transferMs.load());
    attributes.requestHeaders = transfer->headers.data();
    if (post) {
        // The body is passed by pointer; the request held in the transfer keeps it in place while
        // the fetch runs.
        attributes.requestData = request.getBody().data();
        attributes.requestDataSize = request.getBody().size();
    }
    attributes.userData = transfer;
    // Both outcomes go to one function, which tells them apart by the status.
    attributes.onsuccess = finished;
    attributes.onerror = finished;
    emscripten_fetch(&attributes, request.getUrl().c_str());
}

void HttpClient::State::finished(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    HttpResponse response;
    response.request = transfer->request;
    response.statusCode = fetch->status;
    // Only 2xx counts as success: 204 succeeds, while 404 fails with "HTTP status 404" and still
    // keeps its body.
    response.succeeded = fetch->status >= 200 && fetch->status < 300;
    if (fetch->status == 0) {
        response.errorText = "no reply (network failure, refused or timed out)";
    } else if (!response.succeeded) {
        response.errorText = "HTTP status " + std::to_string(fetch->status);
    }
    if (fetch->data != nullptr) {
        response.body.assign(fetch->data, fetch->data + fetch->numBytes);
    }
    // Closing frees the fetch and its data, so the status and body are copied out before.
    emscripten_fetch_close(fetch);
    transfer->state->deliver(std::move(response));
    // Deleted last, as the transfer may hold the last reference to the state that deliver runs on.
    delete transfer;
}

// Fetches already under way run to their end; their replies are dropped.
void HttpClient::cancelByTag(const std::string& tag) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    auto& undelivered = state_->undelivered;
    // Marks while it removes: the flag stops a request whose fetch has not started, and the
    // missing entry stops the reply of one that has.
    auto cancelled = std::remove_if(undelivered.begin(), undelivered.end(),
                                    [&](const std::shared_ptr<HttpRequest>& request) {
                                        if (request->getTag() != tag) {
                                            return false;
                                        }
                                        request->cancelled_ = true;
                                        return true;
                                    });
    undelivered.erase(cancelled, undelivered.end());
}

void HttpClient::shutdown() {
    // Calling it again, as the destructor may after shutdownShared, finds the list empty and
    // changes nothing.
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->stopping = true;
    for (auto& request : state_->undelivered) {
        request->cancelled_ = true;
    }
    state_->undelivered.clear();
}

size_t HttpClient::getUndeliveredCount() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->undelivered.size();
}

void HttpClient::State::deliver(HttpResponse response) {
    // The list is checked when the task runs, not when it is posted, so a cancel made in between
    // still holds the reply back.
    replies.post([state = shared_from_this(), response = std::move(response)] {
        if (!state->forget(response.request.get())) {
            return;
        }
        // forget has released the mutex by now, so the callback may itself send or cancel without
        // a deadlock.
        HttpRequest::Callback callback = response.request->getResponseCallback();
        if (callback) {
            callback(response);
        }
    });
}

// Finds and removes under one lock, by address. A request sent twice has two entries, and each
// reply uses up one.
bool HttpClient::State::forget(const HttpRequest* request) {
    std::lock_guard<std::mutex> lock(mutex);
    auto found = std::find_if(undelivered.begin(), undelivered.end(),
                              [&](const auto& candidate) { return candidate.get() == request; });
    if (found == undelivered.end() || request->isCancelled()) {
        return false;
    }
    undelivered.erase(found);
    return true;
}

} // namespace engine
