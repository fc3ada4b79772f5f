/*
 * Sends requests through a transport and brings each reply back as a task on the queue, where the
 * callback runs. Client, transport callback and queued tasks share one State, which lists the
 * requests still owed a reply. send adds to that list; delivery, cancelling and shutdown take away
 * from it, and a reply whose request is no longer listed is dropped silently. A mutex guards the
 * lists, and it is released before the transport or a callback is called.
 */
#include "engine/HttpClient.h"

#include "engine/HttpTransport.h"
#include "engine/Log.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace engine {

// Held by shared_ptr, so a reply that arrives or waits after the client is destroyed still finds
// it.
struct HttpClient::State : std::enable_shared_from_this<State> {
    explicit State(TaskQueue& queue) : replies(queue) {}

    void deliver(HttpResponse response);
    // Removes the request from the undelivered ones; false when it was no longer there.
    bool forget(const HttpRequest* request);
    // Notes that the request's reply waits in the queue.
    void noteAnswered(const HttpRequest* request);

    // Only a reference: the queue must outlive every reply that may still arrive.
    TaskQueue& replies;
    // Atomic, so the setters need no lock; send reads both once for each request, and a change
    // affects later requests only.
    std::atomic<long> connectMs{kDefaultConnectTimeout.count()};
    std::atomic<long> transferMs{kDefaultTransferTimeout.count()};

    // Guards `undelivered`, `answered` and `stopping`.
    std::mutex mutex;
    std::vector<std::shared_ptr<HttpRequest>> undelivered;
    // Those of `undelivered` whose replies wait in the queue.
    std::vector<const HttpRequest*> answered;
    // Set once by shutdown and never cleared: a stopped client cannot be started again.
    bool stopping = false;
    // Main thread only.
    NoReplyObserver noReply;
};

namespace {

// Lets shutdownShared tell whether the shared client was ever used, so that it does not build one
// merely to stop it.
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

HttpClient::HttpClient(TaskQueue& replies) : HttpClient(replies, makeDefaultHttpTransport()) {}

HttpClient::HttpClient(TaskQueue& replies, std::unique_ptr<HttpTransport> transport)
    : state_(std::make_shared<State>(replies)), transport_(std::move(transport)) {
    transport_->start(
        [state = state_](HttpResponse response) { state->deliver(std::move(response)); });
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
    // Clears an earlier cancellation, so that a request can be sent again; otherwise forget would
    // reject its reply.
    request->cancelled_ = false;
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        if (state_->stopping) {
            log("HttpClient: stopped, dropping %s", request->getUrl().c_str());
            return;
        }
        // Listed before the transport sees it, so even an immediate reply finds its entry.
        state_->undelivered.push_back(request);
    }
    transport_->transfer(std::move(request), {getConnectTimeout(), getTransferTimeout()});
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
                                            // `answered` holds bare pointers, so the entry goes
                                            // while the request is still alive.
                                            std::erase(state_->answered, request.get());
                                            return true;
                                        });
        undelivered.erase(cancelled, undelivered.end());
        if (state_->stopping) {
            return;
        }
    }
    transport_->dropCancelled();
}

// Only the first call does the work, so the destructor may follow an explicit shutdown.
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
        state_->answered.clear();
    }
    // Called without the lock, so a deliver still under way on another thread can take it and
    // finish.
    transport_->stop();
}

void HttpClient::setNoReplyObserver(NoReplyObserver observer) {
    state_->noReply = std::move(observer);
}

size_t HttpClient::getUndeliveredCount() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->undelivered.size();
}

size_t HttpClient::getUnansweredCount() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    // Every answered request is also undelivered, so this cannot wrap: five undelivered with two
    // replies queued leaves three unanswered.
    return state_->undelivered.size() - state_->answered.size();
}

void HttpClient::State::deliver(HttpResponse response) {
    // Noted before posting, so the request no longer counts as unanswered by the time its task can
    // run.
    noteAnswered(response.request.get());
    replies.post([state = shared_from_this(), response = std::move(response)] {
        // Takes the request off the list first: its callback may then send it again, and no lock
        // is held while it runs.
        if (!state->forget(response.request.get())) {
            return;
        }
        // The observer hears only of failures without any HTTP status; a 404 goes to the callback
        // alone. It runs before the callback.
        if (response.statusCode == 0 && !response.succeeded && state->noReply) {
            state->noReply(response);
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
    // Removes one entry, so a request sent twice keeps its other entry for the second reply.
    undelivered.erase(found);
    std::erase(answered, request);
    return true;
}

void HttpClient::State::noteAnswered(const HttpRequest* request) {
    std::lock_guard<std::mutex> lock(mutex);
    // A late reply to a cancelled request is no longer listed and must not enter `answered`, where
    // nothing would remove it.
    const bool waiting =
        std::any_of(undelivered.begin(), undelivered.end(),
                    [&](const auto& candidate) { return candidate.get() == request; });
    // Added once at most, however many replies come, which keeps `answered` no longer than
    // `undelivered`.
    if (waiting && std::find(answered.begin(), answered.end(), request) == answered.end()) {
        answered.push_back(request);
    }
}

} // namespace engine
