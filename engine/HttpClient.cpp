/*
 * Runs HTTP transfers on a worker thread and hands the replies to a task queue. A sent request
 * enters two lists under one mutex: `incoming`, which the worker empties, and `undelivered`, which
 * remembers it until its reply is handed over or it is cancelled. The worker loop starts, drives
 * and finishes transfers through libcurl's multi interface and posts each result. The posted task
 * calls the callback only if the request is still undelivered, so a cancel works even after the
 * transfer has ended. On shutdown the worker is joined before the multi handle is cleaned up.
 */
#include "engine/HttpClient.h"

#include "engine/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace engine {

namespace {

// One transfer in the worker's hands; owns its curl handle.
struct Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::vector<char> received;
    char error[CURL_ERROR_SIZE] = {};

    // The easy handle goes first, because libcurl does not copy the header list and the handle
    // still points to it. Both calls accept null, as after a failed curl_easy_init.
    ~Transfer() {
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

// libcurl calls this for each piece of the body as it arrives. Returning a count other than size *
// count would make it abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* transfer) {
    auto& received = static_cast<Transfer*>(transfer)->received;
    received.insert(received.end(), data, data + size * count);
    return size * count;
}

// libcurl's global setup has to come before its other calls, and happens once however many clients
// are constructed.
void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

// What the client and its worker share. Held by shared_ptr, because queued replies may run after
// the client is gone and still need the mutex and `undelivered`.
struct HttpClient::State : std::enable_shared_from_this<State> {
    explicit State(TaskQueue& queue) : replies(queue) {}

    void run();
    std::unique_ptr<Transfer> start(const std::shared_ptr<HttpRequest>& request);
    void configure(Transfer& transfer) const;
    void finish(Transfer& transfer, CURLcode result);
    void dropCancelled(std::map<CURL*, std::unique_ptr<Transfer>>& active) const;
    void collectFinished(std::map<CURL*, std::unique_ptr<Transfer>>& active);
    void deliver(HttpResponse response);
    // Removes the request from the undelivered ones; false when it was no longer there.
    bool forget(const HttpRequest* request);

    // Only referenced: the queue has to outlive the worker, which posts to it.
    TaskQueue& replies;
    // Atomic, as callers set the limits while the worker reads them. A change reaches only
    // transfers configured afterwards.
    std::atomic<long> connectMs{kDefaultConnectTimeout.count()};
    std::atomic<long> transferMs{kDefaultTransferTimeout.count()};
    CURLM* multi = nullptr;

    // Guards `incoming`, `undelivered` and `stopping`.
    std::mutex mutex;
    std::deque<std::shared_ptr<HttpRequest>> incoming;
    std::vector<std::shared_ptr<HttpRequest>> undelivered;
    bool stopping = false;
};

HttpClient& HttpClient::getInstance() {
    static HttpClient instance;
    return instance;
}

HttpClient::HttpClient(TaskQueue& replies) : state_(std::make_shared<State>(replies)) {
    initialiseCurlOnce();
    // Has to be in place before the thread starts, since run uses it straight away.
    state_->multi = curl_multi_init();
    worker_ = std::thread([state = state_] { state->run(); });
}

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
    // Clears an earlier cancel; with the flag still set, run would skip the request.
    request->cancelled_ = false;
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        if (state_->stopping) {
            log("HttpClient: stopped, dropping %s", request->getUrl().c_str());
            return;
        }
        // Both lists change under one lock, so the worker cannot pick up a request that
        // `undelivered` does not know; forget would then discard its reply.
        state_->undelivered.push_back(request);
        state_->incoming.push_back(std::move(request));
    }
    // Ends the worker's curl_multi_poll, which could otherwise sleep for up to a second before the
    // request is seen.
    curl_multi_wakeup(state_->multi);
}

void HttpClient::cancelByTag(const std::string& tag) {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        auto& undelivered = state_->undelivered;
        // The predicate also sets the flag. Leaving `undelivered` silences a reply that is already
        // queued, while the flag makes the worker skip or drop the transfer.
        auto cancelled = std::remove_if(undelivered.begin(), undelivered.end(),
                                        [&](const std::shared_ptr<HttpRequest>& request) {
                                            if (request->getTag() != tag) {
                                                return false;
                                            }
                                            request->cancelled_ = true;
                                            return true;
                                        });
        undelivered.erase(cancelled, undelivered.end());
        if (state_->stopping) {
            return;
        }
    }
    curl_multi_wakeup(state_->multi);
}

void HttpClient::shutdown() {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        // The destructor comes here again after an explicit shutdown, and joining the thread twice
        // would throw.
        if (state_->stopping) {
            return;
        }
        state_->stopping = true;
        for (auto& request : state_->undelivered) {
            request->cancelled_ = true;
        }
        state_->undelivered.clear();
        state_->incoming.clear();
    }
    curl_multi_wakeup(state_->multi);
    // The worker detaches its remaining handles on its way out of run, so the multi handle can
    // only be cleaned up after this.
    worker_.join();
    curl_multi_cleanup(state_->multi);
    state_->multi = nullptr;
}

void HttpClient::State::run() {
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    for (;;) {
        std::deque<std::shared_ptr<HttpRequest>> fresh;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping) {
                break;
            }
            // Takes the whole list at once, so the lock is not held while transfers are started.
            fresh.swap(incoming);
        }
        for (const auto& request : fresh) {
            if (auto transfer = request->isCancelled() ? nullptr : start(request)) {
                curl_multi_add_handle(multi, transfer->easy);
                // Moving the pointer leaves the Transfer at its heap address, which matters
                // because libcurl holds pointers to it and to its error buffer.
                active.emplace(transfer->easy, std::move(transfer));
            }
        }
        // Done before the next perform, so that cancelled transfers get no further work.
        dropCancelled(active);
        int running = 0;
        curl_multi_perform(multi, &running);
        collectFinished(active);
        // Waits for socket activity, a wakeup or one second at most. A wakeup sent before the wait
        // begins still ends it, so a request queued since the swap is not held up.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // The easy handles have to leave the multi handle before `active` destroys them.
    for (auto& entry : active) {
        curl_multi_remove_handle(multi, entry.first);
    }
}

std::unique_ptr<Transfer> HttpClient::State::start(const std::shared_ptr<HttpRequest>& request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->easy = curl_easy_init();
    if (transfer->easy == nullptr) {
        // A failure here goes through deliver as well, so the callback hears of it and the request
        // leaves `undelivered`.
        HttpResponse response;
        response.request = request;
        response.errorText = "cannot start a transfer";
        deliver(std::move(response));
        return nullptr;
    }
    configure(*transfer);
    return transfer;
}

void HttpClient::State::configure(Transfer& transfer) const {
    CURL* easy = transfer.easy;
    const HttpRequest& request = *transfer.request;
    curl_easy_setopt(easy, CURLOPT_URL, request.getUrl().c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for timeouts, which do not mix with threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectMs.load());
    // Covers the whole transfer, the time spent connecting included.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, transferMs.load());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    for (const auto& header : request.getHeaders()) {
        transfer.headers = curl_slist_append(transfer.headers, header.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    if (request.getMethod() == HttpRequest::Method::Post) {
        const std::vector<char>& body = request.getBody();
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // Set before the body, because COPYPOSTFIELDS copies at once and needs the size to take in
        // bodies with zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.empty() ? "" : body.data());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
}

// Ends cancelled transfers without a reply; cancelByTag has already taken their requests out of
// `undelivered`.
void HttpClient::State::dropCancelled(std::map<CURL*, std::unique_ptr<Transfer>>& active) const {
    for (auto entry = active.begin(); entry != active.end();) {
        if (entry->second->request->isCancelled()) {
            curl_multi_remove_handle(multi, entry->first);
            entry = active.erase(entry);
        } else {
            ++entry;
        }
    }
}

void HttpClient::State::collectFinished(std::map<CURL*, std::unique_ptr<Transfer>>& active) {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        // The message names only the easy handle; the map leads from it back to the Transfer.
        auto entry = active.find(message->easy_handle);
        if (entry == active.end()) {
            continue;
        }
        curl_multi_remove_handle(multi, entry->first);
        finish(*entry->second, message->data.result);
        active.erase(entry);
    }
}

// A transfer that libcurl completed can still fail by its status: 204 succeeds, 404 gives "HTTP
// status 404". Whatever body arrived is passed on in either case.
void HttpClient::State::finish(Transfer& transfer, CURLcode result) {
    HttpResponse response;
    response.request = transfer.request;
    if (result == CURLE_OK) {
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
        response.succeeded = response.statusCode >= 200 && response.statusCode < 300;
        if (!response.succeeded) {
            response.errorText = "HTTP status " + std::to_string(response.statusCode);
        }
    } else {
        response.errorText =
            transfer.error[0] != '\0' ? transfer.error : curl_easy_strerror(result);
    }
    response.body = std::move(transfer.received);
    deliver(std::move(response));
}

// Counts requests that wait, are in transfer, or have finished without their reply task having
// run.
size_t HttpClient::getUndeliveredCount() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->undelivered.size();
}

void HttpClient::State::deliver(HttpResponse response) {
    // Posted from the worker; the callback runs wherever the queue runs its tasks. forget has
    // released the mutex by then, so a callback may itself call send or cancelByTag.
    replies.post([state = shared_from_this(), response = std::move(response)] {
        if (!state->forget(response.request.get())) {
            return;
        }
        HttpRequest::Callback callback = response.request->getResponseCallback();
        if (callback) {
            callback(response);
        }
    });
}

// Removes one entry per call, so a request sent twice can get two replies.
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
