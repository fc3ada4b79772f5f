#include "Promotion/AODHTTPModel.h"

#include "Promotion/AODHTTPModelDelegate.h"

#include "engine/HttpClient.h"
#include "engine/HttpResponse.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"

AODHTTPModel::~AODHTTPModel() {
    if (pending_) {
        pending_->setResponseCallback(nullptr);
    }
    delegate_ = nullptr;
}

void AODHTTPModel::setServerAddress(const std::string& address) {
    serverAddress_ = address;
    while (!serverAddress_.empty() && serverAddress_.back() == '/') {
        serverAddress_.pop_back();
    }
}

void AODHTTPModel::performDataRequest() {
    auto request = engine::HttpRequest::create();
    request->setUrl(getUrl());
    request->setMethod(getRequestType());
    const std::string body = getParams();
    if (!body.empty()) {
        request->setBody(body);
    }
    request->setResponseCallback(
        [this](const engine::HttpResponse& response) { didReceiveData(response); });
    pending_ = request;
    engine::HttpClient::getInstance().send(request);
}

void AODHTTPModel::didReceiveData(const engine::HttpResponse& response) {
    // A delegate may let the model go while it hears the reply.
    retain();
    didGetResponse_ = true;
    pending_.reset();
    AODHTTPModelDelegate* delegate = delegate_;
    if (delegate != nullptr && response.succeeded && response.statusCode == 200) {
        const std::string text = response.bodyText();
        engine::parseJson(response_, text);
        engine::log("Response message: %s", text.c_str());
        delegate->didReceiveDataFrom(this, &text);
    } else if (delegate != nullptr) {
        const std::string body = response.bodyText();
        const std::string message = body.empty() ? "error receiving data, check response data"
                                                 : "error receiving data, msg : " + body;
        delegate->didNotReceiveDataFrom(this, message);
    }
    release();
}
