#pragma once

#include "HttpExchange.h"

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <memory>
#include <optional>

namespace lumora_server {

class HttpListener;

// One client connection: reads one request at a time within the listener's limits, handles
// it on its loop's thread and writes the reply. Any refusal closes the connection.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(boost::asio::ip::tcp::socket socket, HttpListener& listener);
    ~HttpSession();

    void start();
    // On stop, from any thread: a connection waiting for its next request closes; one in a
    // request finishes it first.
    void closeIfIdle();

private:
    void awaitRequest();
    void readHeader();
    void onHeader(boost::beast::error_code error);
    void readBody();
    void onBody(boost::beast::error_code error);
    void handle();
    void reply(HttpResponse response, bool close);
    void onWritten(bool close, boost::beast::error_code error);
    // A read that failed: the connection closes, after a refusal when the client can use one.
    void failed(boost::beast::error_code error);
    void refuse(int status, const char* message);
    void linger(size_t thrownAway);
    void close();

    HttpListener& listener_;
    boost::beast::tcp_stream stream_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    HttpRequest request_;
    unsigned version_ = 11;
    bool keepAlive_ = true;
    bool idle_ = false;
    char scratch_[4096];
};

} // namespace lumora_server
