/*
 * Carries out HTTP requests with Emscripten's fetch API, started on the main runtime thread
 * whichever thread asks. Each request gets a heap object holding its headers and the request
 * itself, which travels through the fetch as user data and is deleted when the fetch finishes or
 * is found cancelled before it starts. The callback and the stop flag sit in a shared state that
 * these objects keep alive, so a late completion can still check them after the transport is gone.
 */
#include "engine/FetchTransport.h"

#include <emscripten/fetch.h>
#include <emscripten/threading.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Outlives the transport while fetches are under way.
struct FetchTransport::State {
    std::mutex mutex;
    Answer answer;
    bool stopped = false;
};

// One fetch; holds what the browser reads while it runs.
struct FetchTransport::Transfer {
    std::shared_ptr<State> state;
    std::shared_ptr<HttpRequest> request;
    unsigned long timeoutMs = 0;
    std::vector<std::string> headerText;
    std::vector<const char*> headers;

    static void begin(Transfer* transfer);
    static void finished(emscripten_fetch_t* fetch);
};

std::unique_ptr<HttpTransport> makeDefaultHttpTransport() {
    return std::make_unique<FetchTransport>();
}

FetchTransport::FetchTransport() : state_(std::make_shared<State>()) {}

FetchTransport::~FetchTransport() {
    stop();
}

void FetchTransport::start(Answer answer) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->answer = std::move(answer);
}

void FetchTransport::transfer(std::shared_ptr<HttpRequest> request, Timeouts timeouts) {
    auto* transfer = new Transfer{
        state_, std::move(request), static_cast<unsigned long>(timeouts.transfer.count()), {}, {}};
    // "Name: value" lines become the name and value pairs a fetch takes.
    for (const std::string& line : transfer->request->getHeaders()) {
        // For "Accept: text/html" the colon is at 6 and the value starts at 8, giving "Accept" and
        // "text/html". A line without a colon is skipped, and one with nothing after it gets an
        // empty value.
        const size_t colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        const size_t value = line.find_first_not_of(' ', colon + 1);
        transfer->headerText.push_back(line.substr(0, colon));
        transfer->headerText.push_back(value == std::string::npos ? "" : line.substr(value));
    }
    // Pointers are taken only once all the texts are stored: a growing vector moves its strings,
    // and short ones keep their characters inside the object.
    for (const std::string& text : transfer->headerText) {
        transfer->headers.push_back(text.c_str());
    }
    transfer->headers.push_back(nullptr);
    if (emscripten_is_main_runtime_thread()) {
        Transfer::begin(transfer);
    } else {
        emscripten_async_run_in_main_runtime_thread(
            EM_FUNC_SIG_VI, reinterpret_cast<void*>(&Transfer::begin), transfer);
    }
}

void FetchTransport::Transfer::begin(Transfer* transfer) {
    const HttpRequest& request = *transfer->request;
    // The request may have been cancelled while this call waited for the main thread.
    if (request.isCancelled()) {
        delete transfer;
        return;
    }
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    const bool post = request.getMethod() == HttpRequest::Method::Post;
    std::strcpy(attributes.requestMethod, post ? "POST" : "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attributes.timeoutMSecs = transfer->timeoutMs;
    attributes.requestHeaders = transfer->headers.data();
    if (post) {
        attributes.requestData = request.getBody().data();
        attributes.requestDataSize = request.getBody().size();
    }
    attributes.userData = transfer;
    // One handler serves both outcomes, because a reply such as 404 arrives through onerror;
    // finished() tells them apart by the status.
    attributes.onsuccess = finished;
    attributes.onerror = finished;
    emscripten_fetch(&attributes, request.getUrl().c_str());
}

void FetchTransport::Transfer::finished(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    HttpResponse response;
    response.request = transfer->request;
    response.statusCode = fetch->status;
    response.succeeded = fetch->status >= 200 && fetch->status < 300;
    if (fetch->status == 0) {
        response.errorText = "no reply (network failure, refused or timed out)";
    } else if (!response.succeeded) {
        response.errorText = "HTTP status " + std::to_string(fetch->status);
    }
    if (fetch->data != nullptr) {
        response.body.assign(fetch->data, fetch->data + fetch->numBytes);
    }
    // Closing frees the fetch and its data, so the status and body are copied out before this.
    emscripten_fetch_close(fetch);
    // The callback is copied under the lock but called after its release, so it can call stop()
    // without deadlocking. It stays empty for a stopped transport or a cancelled request.
    Answer answer;
    {
        std::lock_guard<std::mutex> lock(transfer->state->mutex);
        if (!transfer->state->stopped && !transfer->request->isCancelled()) {
            answer = transfer->state->answer;
        }
    }
    if (answer) {
        answer(std::move(response));
    }
    delete transfer;
}

// Nothing to do here: begin() and finished() check the cancelled flag themselves.
void FetchTransport::dropCancelled() {}

void FetchTransport::stop() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    // Fetches under way are not aborted; those that reach the check in finished() after this free
    // their memory and give no answer.
    state_->stopped = true;
}

} // namespace engine
