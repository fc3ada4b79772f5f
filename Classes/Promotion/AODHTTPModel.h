#pragma once

#include "engine/HttpRequest.h"
#include "engine/Ref.h"

#include <rapidjson/document.h>

#include <memory>
#include <string>

class AODHTTPModelDelegate;

namespace engine {
struct HttpResponse;
}

// One exchange with the promotion server: asks its own operations for address, method and
// body, sends through the engine's HTTP client and keeps the parsed reply. A model that goes
// away before its reply hears nothing of it.
class AODHTTPModel : public engine::Ref {
public:
    ~AODHTTPModel() override;

    virtual std::string getParams() { return {}; }
    virtual std::string getUrl() { return "http://127.0.0.1:9/"; }
    virtual engine::HttpRequest::Method getRequestType() {
        return engine::HttpRequest::Method::Post;
    }
    virtual AODHTTPModelDelegate* getDelegate() { return delegate_; }
    virtual void setDelegate(AODHTTPModelDelegate* delegate) { delegate_ = delegate; }
    virtual bool getDidGetResponse() { return didGetResponse_; }
    virtual void setDidGetResponse(bool got) { didGetResponse_ = got; }

    void performDataRequest();
    void didReceiveData(const engine::HttpResponse& response);

    // Scheme and host of the promotion server; requests append their path.
    void setServerAddress(const std::string& address);
    const std::string& getServerAddress() const { return serverAddress_; }
    // The last reply with status 200, parsed; null when it was not JSON.
    const rapidjson::Document& getResponseDocument() const { return response_; }

protected:
    AODHTTPModel() = default;

private:
    std::shared_ptr<engine::HttpRequest> pending_;
    rapidjson::Document response_;
    AODHTTPModelDelegate* delegate_ = nullptr;
    bool didGetResponse_ = false;
    std::string serverAddress_;
};
