#include "engine/HttpClient.h"

#include "engine/CurlLibrary.h"
#include "engine/Log.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace engine {

namespace {

// One transfer in the worker's hands; owns its curl handle.
struct Transfer {
    explicit Transfer(const CurlLibrary& library) : curl(library) {}

    const CurlLibrary& curl;
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::vector<char> received;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        curl.easy_cleanup(easy);
        curl.slist_free_all(headers);
    }
};

size_t collect(char* data, size_t size, size_t count, void* transfer) {
    auto& received = static_cast<Transfer*>(transfer)->received;
    received.insert(received.end(), data, data + size * count);
    return size * count;
}

} // namespace

struct HttpClient::State : std::enable_shared_from_this<State> {
    State(TaskQueue& queue, std::string library) : replies(queue), curlFile(std::move(library)) {}

    void run();
    // Without the library every request is answered with the reason, until the client stops.
    void answerWithout(const std::string& reason);
    void transfer();
    // Wakes the worker; called with the mutex held.
    void wake();
    std::unique_ptr<Transfer> start(const std::shared_ptr<HttpRequest>& request);
    void configure(Transfer& transfer) const;
    void finish(Transfer& transfer, CURLcode result);
    void dropCancelled(std::map<CURL*, std::unique_ptr<Transfer>>& active) const;
    void collectFinished(std::map<CURL*, std::unique_ptr<Transfer>>& active);
    void deliver(HttpResponse response);
    // Removes the request from the undelivered ones; false when it was no longer there.
    bool forget(const HttpRequest* request);

    TaskQueue& replies;
    const std::string curlFile;
    const CurlLibrary* curl = nullptr;
    std::atomic<long> connectMs{kDefaultConnectTimeout.count()};
    std::atomic<long> transferMs{kDefaultTransferTimeout.count()};

    std::mutex mutex;
    // Set by the worker once the library is there; cleaned up by it when it stops.
    CURLM* multi = nullptr;
    std::condition_variable arrived;
    std::deque<std::shared_ptr<HttpRequest>> incoming;
    std::vector<std::shared_ptr<HttpRequest>> undelivered;
    bool stopping = false;
};

namespace {

std::atomic<bool> sharedStarted{false};

} // namespace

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

HttpClient::HttpClient(TaskQueue& replies, std::string curlLibrary)
    : state_(std::make_shared<State>(replies, std::move(curlLibrary))) {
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
    request->cancelled_ = false;
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        if (state_->stopping) {
            log("HttpClient: stopped, dropping %s", request->getUrl().c_str());
            return;
        }
        state_->undelivered.push_back(request);
        state_->incoming.push_back(std::move(request));
        state_->wake();
    }
}

void HttpClient::cancelByTag(const std::string& tag) {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        auto& undelivered = state_->undelivered;
        auto cancelled = std::remove_if(undelivered.begin(), undelivered.end(),
                                        [&](const std::shared_ptr<HttpRequest>& request) {
                                            if (request->getTag() != tag) {
                                                return false;
                                            }
                                            request->cancelled_ = true;
                                            return true;
                                        });
        undelivered.erase(cancelled, undelivered.end());
        if (!state_->stopping) {
            state_->wake();
        }
    }
}

void HttpClient::shutdown() {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        if (state_->stopping) {
            return;
        }
        state_->stopping = true;
        for (auto& request : state_->undelivered) {
            request->cancelled_ = true;
        }
        state_->undelivered.clear();
        state_->incoming.clear();
        state_->wake();
    }
    worker_.join();
}

void HttpClient::State::wake() {
    if (multi != nullptr) {
        curl->multi_wakeup(multi);
    }
    arrived.notify_one();
}

void HttpClient::State::run() {
    std::string error;
    const CurlLibrary* library = CurlLibrary::load(curlFile, error);
    CURLM* created = library != nullptr ? library->multi_init() : nullptr;
    if (created == nullptr) {
        const std::string reason = library == nullptr ? "cannot load " + curlFile + ": " + error
                                                      : "cannot start transfers";
        logAt(LogLevel::Warning, "HttpClient: %s", reason.c_str());
        answerWithout(reason);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        curl = library;
        multi = created;
    }
    transfer();
    std::lock_guard<std::mutex> lock(mutex);
    curl->multi_cleanup(multi);
    multi = nullptr;
}

void HttpClient::State::answerWithout(const std::string& reason) {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        arrived.wait(lock, [this] { return stopping || !incoming.empty(); });
        if (stopping) {
            return;
        }
        std::deque<std::shared_ptr<HttpRequest>> fresh;
        fresh.swap(incoming);
        lock.unlock();
        for (const auto& request : fresh) {
            HttpResponse response;
            response.request = request;
            response.errorText = reason;
            deliver(std::move(response));
        }
        lock.lock();
    }
}

void HttpClient::State::transfer() {
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    for (;;) {
        std::deque<std::shared_ptr<HttpRequest>> fresh;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping) {
                break;
            }
            fresh.swap(incoming);
        }
        for (const auto& request : fresh) {
            if (auto transfer = request->isCancelled() ? nullptr : start(request)) {
                curl->multi_add_handle(multi, transfer->easy);
                active.emplace(transfer->easy, std::move(transfer));
            }
        }
        dropCancelled(active);
        int running = 0;
        curl->multi_perform(multi, &running);
        collectFinished(active);
        curl->multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& entry : active) {
        curl->multi_remove_handle(multi, entry.first);
    }
}

std::unique_ptr<Transfer> HttpClient::State::start(const std::shared_ptr<HttpRequest>& request) {
    auto transfer = std::make_unique<Transfer>(*curl);
    transfer->request = request;
    transfer->easy = curl->easy_init();
    if (transfer->easy == nullptr) {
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
    curl->easy_setopt(easy, CURLOPT_URL, request.getUrl().c_str());
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl->easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectMs.load());
    curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, transferMs.load());
    curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
    curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl->easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    for (const auto& header : request.getHeaders()) {
        transfer.headers = curl->slist_append(transfer.headers, header.c_str());
    }
    curl->easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    if (request.getMethod() == HttpRequest::Method::Post) {
        const std::vector<char>& body = request.getBody();
        curl->easy_setopt(easy, CURLOPT_POST, 1L);
        curl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl->easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.empty() ? "" : body.data());
    } else {
        curl->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
}

void HttpClient::State::dropCancelled(std::map<CURL*, std::unique_ptr<Transfer>>& active) const {
    for (auto entry = active.begin(); entry != active.end();) {
        if (entry->second->request->isCancelled()) {
            curl->multi_remove_handle(multi, entry->first);
            entry = active.erase(entry);
        } else {
            ++entry;
        }
    }
}

void HttpClient::State::collectFinished(std::map<CURL*, std::unique_ptr<Transfer>>& active) {
    int left = 0;
    while (CURLMsg* message = curl->multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        auto entry = active.find(message->easy_handle);
        if (entry == active.end()) {
            continue;
        }
        curl->multi_remove_handle(multi, entry->first);
        finish(*entry->second, message->data.result);
        active.erase(entry);
    }
}

void HttpClient::State::finish(Transfer& transfer, CURLcode result) {
    HttpResponse response;
    response.request = transfer.request;
    if (result == CURLE_OK) {
        curl->easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
        response.succeeded = response.statusCode >= 200 && response.statusCode < 300;
        if (!response.succeeded) {
            response.errorText = "HTTP status " + std::to_string(response.statusCode);
        }
    } else {
        response.errorText =
            transfer.error[0] != '\0' ? transfer.error : curl->easy_strerror(result);
    }
    response.body = std::move(transfer.received);
    deliver(std::move(response));
}

size_t HttpClient::getUndeliveredCount() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->undelivered.size();
}

void HttpClient::State::deliver(HttpResponse response) {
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
