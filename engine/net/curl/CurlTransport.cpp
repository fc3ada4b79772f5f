/*
 * Runs HTTP exchanges on one background thread that drives libcurl's multi interface. Callers
 * queue requests under a mutex and wake the thread, which takes the whole queue in one swap, gives
 * the requests curl handles and loops over performing, collecting and polling. Outcomes go to the
 * callback on that thread, so it must be set before the first request. The mutex guards the queue,
 * the stop flag and the multi handle's publication; running transfers belong to the thread alone.
 */
#include "engine/CurlTransport.h"

#include "engine/Log.h"

#include <vector>

namespace engine {

// One transfer in the worker's hands; owns its curl handle.
struct CurlTransport::Transfer {
    explicit Transfer(const CurlLibrary& library) : curl(library) {}
    // The handle goes first, because libcurl keeps a pointer to the header list while it may use
    // it. Both calls accept null, so a half-prepared transfer can end here too.
    ~Transfer() {
        curl.curl_easy_cleanup(easy);
        curl.curl_slist_free_all(headers);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    const CurlLibrary& curl;
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::vector<char> received;
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

// libcurl passes the body in pieces as they arrive. Returning any number but the bytes offered
// aborts the transfer, so the whole product is returned: 1 times 1460 gives 1460.
size_t collect(char* data, size_t size, size_t count, void* transfer) {
    auto* received = static_cast<std::vector<char>*>(transfer);
    received->insert(received->end(), data, data + size * count);
    return size * count;
}

} // namespace

std::unique_ptr<HttpTransport> makeDefaultHttpTransport() {
    return std::make_unique<CurlTransport>();
}

CurlTransport::~CurlTransport() {
    stop();
}

// Needs no lock: the worker does not exist before the first transfer(), and creating the thread
// makes this write visible to it.
void CurlTransport::start(Answer answer) {
    answer_ = std::move(answer);
}

void CurlTransport::transfer(std::shared_ptr<HttpRequest> request, Timeouts timeouts) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) {
        return;
    }
    incoming_.push_back({std::move(request), timeouts});
    // A program that never sends keeps libcurl and its TLS libraries (some 7 MB) unloaded.
    if (!worker_.joinable()) {
        worker_ = std::thread([this] { run(); });
    }
    wake();
}

void CurlTransport::dropCancelled() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!stopping_) {
        wake();
    }
}

void CurlTransport::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) {
            return;
        }
        stopping_ = true;
        incoming_.clear();
        wake();
    }
    // Joined outside the lock, since the worker needs the mutex to see the flag and to clean up;
    // holding it here would deadlock. Without a request there is no thread to join.
    if (worker_.joinable()) {
        worker_.join();
    }
}

void CurlTransport::wake() {
    // The worker sleeps in curl_multi_poll once the multi handle exists, or on the condition
    // variable when the library is unusable. A call before either loses nothing, as the worker
    // checks the queue and the flag first.
    if (multi_ != nullptr) {
        curl_->curl_multi_wakeup(multi_);
    }
    arrived_.notify_one();
}

void CurlTransport::run() {
    struct ThreadEnd {
        ~ThreadEnd() { library::endThread(); }
    } threadEnd;
    std::string error;
    const CurlLibrary* library = CurlLibrary::load(file_, error);
    CURLM* created = library != nullptr ? library->curl_multi_init() : nullptr;
    if (created == nullptr) {
        const std::string reason =
            library == nullptr ? "cannot load " + file_ + ": " + error : "cannot start transfers";
        logAt(LogLevel::Warning, "HttpClient: %s", reason.c_str());
        answerWithout(reason);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        curl_ = library;
        multi_ = created;
    }
    transferAll();
    // stop() sets the flag and wakes the worker in one locked section, so waiting for the mutex
    // keeps the multi handle alive until that wake-up is done.
    std::lock_guard<std::mutex> lock(mutex_);
    curl_->curl_multi_cleanup(multi_);
    multi_ = nullptr;
}

void CurlTransport::answerWithout(const std::string& reason) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        arrived_.wait(lock, [this] { return stopping_ || !incoming_.empty(); });
        if (stopping_) {
            return;
        }
        std::deque<Pending> fresh;
        fresh.swap(incoming_);
        // Answers are given with the mutex released, so the callback can send another request
        // without deadlocking.
        lock.unlock();
        for (const Pending& pending : fresh) {
            fail(pending.request, reason);
        }
        lock.lock();
    }
}

void CurlTransport::transferAll() {
    Active active;
    for (;;) {
        std::deque<Pending> fresh;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) {
                break;
            }
            fresh.swap(incoming_);
        }
        for (const Pending& pending : fresh) {
            // A request cancelled while queued gets no handle. When begin() returns null it has
            // already answered the request.
            if (auto transfer = pending.request->isCancelled() ? nullptr : begin(pending)) {
                curl_->curl_multi_add_handle(multi_, transfer->easy);
                active.emplace(transfer->easy, std::move(transfer));
            }
        }
        dropCancelled(active);
        int running = 0;
        curl_->curl_multi_perform(multi_, &running);
        collectFinished(active);
        // Sleeps until there is socket activity, a curl timer is due, a wake-up comes or 1000 ms
        // pass. A wake-up sent before the poll starts still ends it at once, so a request queued
        // since the swap does not wait.
        curl_->curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    for (auto& entry : active) {
        curl_->curl_multi_remove_handle(multi_, entry.first);
    }
}

std::unique_ptr<CurlTransport::Transfer> CurlTransport::begin(const Pending& pending) {
    auto transfer = std::make_unique<Transfer>(*curl_);
    transfer->request = pending.request;
    transfer->easy = curl_->curl_easy_init();
    if (transfer->easy == nullptr) {
        fail(pending.request, "cannot start a transfer");
        return nullptr;
    }
    if (const std::string problem = configure(*transfer, pending.timeouts); !problem.empty()) {
        logAt(LogLevel::Error, "HttpClient: %s", problem.c_str());
        fail(pending.request, problem);
        return nullptr;
    }
    return transfer;
}

std::string CurlTransport::configure(Transfer& transfer, Timeouts timeouts) const {
    const CurlLibrary& curl = *curl_;
    CURL* easy = transfer.easy;
    const HttpRequest& request = *transfer.request;
    // The request is refused rather than sent without the limit, since a redirect could otherwise
    // lead to another scheme.
    if (const CURLcode limited = curl.limitToHttp(easy); limited != CURLE_OK) {
        return std::string("cannot limit transfers to http and https: ") +
               curl.curl_easy_strerror(limited);
    }
    curl.setOption<CURLOPT_URL>(easy, request.getUrl().c_str());
    curl.setOption<CURLOPT_FOLLOWLOCATION>(easy, 1L);
    curl.setOption<CURLOPT_MAXREDIRS>(easy, 5L);
    curl.setOption<CURLOPT_SSL_VERIFYPEER>(easy, 1L);
    curl.setOption<CURLOPT_SSL_VERIFYHOST>(easy, 2L);
    curl.setOption<CURLOPT_NOSIGNAL>(easy, 1L);
    curl.setOption<CURLOPT_ACCEPT_ENCODING>(easy, "");
    curl.setOption<CURLOPT_CONNECTTIMEOUT_MS>(easy, static_cast<long>(timeouts.connect.count()));
    curl.setOption<CURLOPT_TIMEOUT_MS>(easy, static_cast<long>(timeouts.transfer.count()));
    curl.setOption<CURLOPT_ERRORBUFFER>(easy, transfer.error);
    curl.setOption<CURLOPT_WRITEFUNCTION>(easy, static_cast<curl_write_callback>(collect));
    curl.setOption<CURLOPT_WRITEDATA>(easy, &transfer.received);
    for (const auto& header : request.getHeaders()) {
        transfer.headers = curl.curl_slist_append(transfer.headers, header.c_str());
    }
    curl.setOption<CURLOPT_HTTPHEADER>(easy, transfer.headers);
    if (request.getMethod() == HttpRequest::Method::Post) {
        const std::vector<char>& body = request.getBody();
        curl.setOption<CURLOPT_POST>(easy, 1L);
        // The size must come before the data: COPYPOSTFIELDS copies at once, and without a size it
        // stops at the first zero byte, cutting a 3-byte body with a zero in the middle to 1 byte.
        curl.setOption<CURLOPT_POSTFIELDSIZE_LARGE>(easy, static_cast<curl_off_t>(body.size()));
        curl.setOption<CURLOPT_COPYPOSTFIELDS>(easy, body.empty() ? "" : body.data());
    } else {
        curl.setOption<CURLOPT_HTTPGET>(easy, 1L);
    }
    return "";
}

void CurlTransport::dropCancelled(Active& active) const {
    for (auto entry = active.begin(); entry != active.end();) {
        if (entry->second->request->isCancelled()) {
            curl_->curl_multi_remove_handle(multi_, entry->first);
            // Erasing frees the Transfer and its easy handle, so that handle must leave the multi
            // handle first. The returned iterator keeps the loop valid.
            entry = active.erase(entry);
        } else {
            ++entry;
        }
    }
}

void CurlTransport::collectFinished(Active& active) {
    int left = 0;
    while (CURLMsg* message = curl_->curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        auto entry = active.find(message->easy_handle);
        if (entry == active.end()) {
            continue;
        }
        curl_->curl_multi_remove_handle(multi_, entry->first);
        finish(*entry->second, message->data.result);
        active.erase(entry);
    }
}

void CurlTransport::finish(Transfer& transfer, CURLcode result) {
    HttpResponse response;
    response.request = transfer.request;
    // CURLE_OK says only that the exchange completed: a 404 keeps its status and body but has
    // succeeded false and the error "HTTP status 404". After a failure the status stays 0, though
    // part of a body may be passed on.
    if (result == CURLE_OK) {
        curl_->getInfo<CURLINFO_RESPONSE_CODE>(transfer.easy, &response.statusCode);
        response.succeeded = response.statusCode >= 200 && response.statusCode < 300;
        if (!response.succeeded) {
            response.errorText = "HTTP status " + std::to_string(response.statusCode);
        }
    } else {
        // libcurl does not fill the buffer for every failure; the general text for the code then
        // serves instead.
        response.errorText =
            transfer.error[0] != '\0' ? transfer.error : curl_->curl_easy_strerror(result);
    }
    response.body = std::move(transfer.received);
    answer_(std::move(response));
}

void CurlTransport::fail(const std::shared_ptr<HttpRequest>& request, const std::string& reason) {
    HttpResponse response;
    response.request = request;
    response.errorText = reason;
    answer_(std::move(response));
}

} // namespace engine
