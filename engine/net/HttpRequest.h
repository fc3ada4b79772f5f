#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpResponse;

// One HTTP exchange. Shared between its owner and the client until the reply is delivered;
// once sent, only the callback may be changed (on the main thread), e.g. cleared by an
// owner that goes away before the reply.
class HttpRequest {
public:
    enum class Method { Get, Post };
    using Callback = std::function<void(const HttpResponse&)>;

    static std::shared_ptr<HttpRequest> create() { return std::make_shared<HttpRequest>(); }

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setMethod(Method method) { method_ = method; }
    Method getMethod() const { return method_; }
    void setBody(const std::string& bytes) { body_.assign(bytes.begin(), bytes.end()); }
    void setBody(std::vector<char> bytes) { body_ = std::move(bytes); }
    const std::vector<char>& getBody() const { return body_; }
    // Whole header lines, "Name: value".
    void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
    const Callback& getResponseCallback() const { return callback_; }

    bool isCancelled() const { return cancelled_.load(); }

private:
    friend class HttpClient;

    std::string url_;
    Method method_ = Method::Get;
    std::vector<char> body_;
    std::vector<std::string> headers_;
    std::string tag_;
    void* userData_ = nullptr;
    Callback callback_;
    std::atomic<bool> cancelled_{false};
};

} // namespace engine
