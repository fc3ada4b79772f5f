/*
 * Sends requests and brings their replies back to the model. Sending records the request weakly,
 * together with a way to restore its inputs; the reply finds that record, restores the inputs and
 * then tells the delegate of a failure or of the parsed document. The callback holds a bare
 * pointer to the model, so the destructor has to detach the requests that are still alive.
 */
#include "Space/Models/SPHTTPModel.h"

#include "engine/JsonParse.h"

#include "Space/Models/SPHTTPModelDelegate.h"
#include "Space/Models/SPUrlEncoding.h"

#include "engine/HttpClient.h"
#include "engine/Log.h"

#include <algorithm>

SPHTTPModel::~SPHTTPModel() {
    for (const Pending& pending : pending_) {
        if (auto request = pending.request.lock()) {
            request->setResponseCallback(nullptr);
        }
    }
    delegate_ = nullptr;
}

std::string SPHTTPModel::getContentType() {
    return SPUrlEncoding::FORM_CONTENT_TYPE;
}

size_t SPHTTPModel::getPendingCount() {
    std::erase_if(pending_, [](const Pending& pending) { return pending.request.expired(); });
    return pending_.size();
}

void SPHTTPModel::performDataRequest() {
    auto request = engine::HttpRequest::create();
    request->setUrl(getUrl());
    request->setMethod(getRequestType());
    const std::string params = getParams();
    if (!params.empty()) {
        request->setBody(params);
        request->setHeaders({"Content-Type: " + getContentType()});
    }
    request->setResponseCallback(
        [this](const engine::HttpResponse& response) { didReceiveData(response); });
    // Called just to drop expired entries, so they do not pile up in a reused model.
    getPendingCount();
    // Recorded before the send, which moves the request away.
    pending_.push_back({request, captureInputs()});
    engine::HttpClient::getInstance().send(std::move(request));
}

SPHTTPModel::InputsRestorer SPHTTPModel::forget(const engine::HttpRequest* request) {
    InputsRestorer restorer;
    std::erase_if(pending_, [&](Pending& pending) {
        auto sent = pending.request.lock();
        if (sent.get() == request) {
            // The restorer is moved out because its entry is erased in this same pass.
            restorer = std::move(pending.restoreInputs);
        }
        return !sent || sent.get() == request;
    });
    return restorer;
}

void SPHTTPModel::didReceiveData(const engine::HttpResponse& response) {
    didGetResponse_ = true;
    responseCode_ = response.statusCode;
    // Runs before the delegate is looked up or told, so both see the answered request's inputs. An
    // empty restorer, the default, is skipped, since calling one would throw.
    if (InputsRestorer restoreInputs = forget(response.request.get())) {
        restoreInputs();
    }
    engine::log("Response from %s: status %ld, %zu bytes",
                response.request ? response.request->getUrl().c_str() : "?", response.statusCode,
                response.body.size());
    SPHTTPModelDelegate* delegate = getDelegate();
    if (delegate == nullptr) {
        return;
    }
    // A body of exactly 4,194,304 bytes still passes. A failure leaves the document of an earlier
    // success in place.
    if (response.statusCode != 200 || response.body.size() > MAX_REPLY_BYTES) {
        const std::string body = response.body.size() > MAX_REPLY_BYTES
                                     ? "reply too large"
                                     : std::string(response.body.data(), response.body.size());
        const std::string message = "error receiving data, msg : " + body;
        delegate->didNotReceiveDataFrom(this, message.c_str());
        return;
    }
    const std::string text(response.body.data(), response.body.size());
    // A fresh document each time, so a reused model does not grow its allocator.
    rapidjson::Document parsed;
    engine::parseJson(parsed, text);
    response_.Swap(parsed);
    // Text that is not JSON also ends here, so the delegate has to check the document. The pointer
    // is valid only during the call.
    delegate->didReceiveDataFrom(this, text.c_str());
}
