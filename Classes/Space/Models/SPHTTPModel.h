#pragma once

#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Ref.h"

#include <rapidjson/document.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class SPHTTPModelDelegate;

// One kind of exchange with a server: asks its own operations for address, method and
// body, sends through the engine's HTTP client and keeps the last reply parsed. A model may
// be reused while earlier requests are still in flight; destroying it silences them all.
// Main thread only.
class SPHTTPModel : public engine::Ref {
public:
    // Replies above this size are not read; the delegate hears a failure.
    static constexpr size_t MAX_REPLY_BYTES = 4u << 20;

    SPHTTPModel() = default;
    ~SPHTTPModel() override;

    // The request body; an empty text sends none.
    virtual std::string getParams() { return ""; }
    virtual std::string getUrl() { return "http://127.0.0.1:9/unused"; }
    virtual engine::HttpRequest::Method getRequestType() {
        return engine::HttpRequest::Method::Post;
    }
    virtual SPHTTPModelDelegate* getDelegate() { return delegate_; }
    virtual void setDelegate(SPHTTPModelDelegate* delegate) { delegate_ = delegate; }
    // True once any reply, success or failure, has arrived; never reset by the model.
    virtual bool getDidGetResponse() { return didGetResponse_; }
    virtual void setDidGetResponse(bool didGetResponse) { didGetResponse_ = didGetResponse; }
    // The body's media type, sent with every non-empty body.
    virtual std::string getContentType();

    void performDataRequest();
    // Handles one reply of this model's requests; the engine's client calls it on the main
    // thread.
    void didReceiveData(const engine::HttpResponse& response);

    // The last reply with status 200, parsed; null when it was not JSON.
    rapidjson::Document& getResponseDocument() { return response_; }
    // The status of the last reply; 0 when none came.
    long getResponseCode() const { return responseCode_; }
    size_t getPendingCount();

protected:
    // Puts back the inputs of one sent request. A reused model answers each reply with the
    // inputs of the request that it answers, not those of the last one sent.
    using InputsRestorer = std::function<void()>;
    // Called when a request is sent; the result runs before its reply is handled.
    virtual InputsRestorer captureInputs() { return {}; }

private:
    struct Pending {
        std::weak_ptr<engine::HttpRequest> request;
        InputsRestorer restoreInputs;
    };

    // Drops the request from the pending ones and gives back its inputs' restorer.
    InputsRestorer forget(const engine::HttpRequest* request);

    std::vector<Pending> pending_;
    rapidjson::Document response_;
    SPHTTPModelDelegate* delegate_ = nullptr;
    bool didGetResponse_ = false;
    long responseCode_ = 0;
};
