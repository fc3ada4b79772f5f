/*
 * Runs one client connection as a chain of asynchronous steps: wait for a first byte, read the
 * header, read the body, call the listener's handler, write the reply, then wait again or close.
 * The steps run on the connection's own loop, so the session's state needs no lock; a call from
 * another thread has to be posted there. Each pending operation holds a shared pointer to the
 * session, which is destroyed once no operation or caller refers to it. `start` must be called on
 * an object already owned by a shared pointer. Each stage sets its own deadline on the stream.
 */
#include "HttpSession.h"

#include "ApiReply.h"
#include "HttpListener.h"

#include <boost/asio/post.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <cctype>

namespace lumora_server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

// Percent-decodes a path; a bad escape stays as it is, so that no route matches it.
std::string decodePath(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Decodes only if two hex digits follow: "/a%20b" becomes "/a b", while "/a%2" and "/a%zz"
        // stay unchanged. Decoded output is not scanned again, so "%2541" gives "%41" and not "A".
        if (text[i] == '%' && i + 2 < text.size() &&
            std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

HttpSession::HttpSession(asio::ip::tcp::socket socket, HttpListener& listener)
    : listener_(listener), stream_(std::move(socket)) {}

HttpSession::~HttpSession() {
    listener_.leave(this);
}

void HttpSession::start() {
    // Must come before `awaitRequest` reads the stopping flag; in the other order a session could
    // miss both the flag and the sweep in `HttpListener::stop`.
    listener_.enrol(shared_from_this());
    beast::error_code ignored;
    stream_.socket().set_option(asio::ip::tcp::no_delay(true), ignored);
    awaitRequest();
}

void HttpSession::closeIfIdle() {
    // The caller is on the listener's first loop, while `idle_` and the stream belong to this one.
    // A busy session is left alone and closes itself in `awaitRequest` after its reply.
    asio::post(stream_.get_executor(), [self = shared_from_this()] {
        if (self->idle_) {
            self->close();
        }
    });
}

void HttpSession::awaitRequest() {
    if (listener_.stopping()) {
        close();
        return;
    }
    if (buffer_.size() > 0) {
        readHeader(); // the next request arrived with the last one
        return;
    }
    buffer_.shrink_to_fit();
    // Waiting costs no thread; the request's own deadline starts with its first byte.
    idle_ = true;
    stream_.expires_after(listener_.limits_.idleTime);
    // This first read only detects that a request has begun. Its bytes stay in `buffer_`, where
    // the parser picks them up.
    stream_.async_read_some(buffer_.prepare(1024),
                            [self = shared_from_this()](beast::error_code error, size_t got) {
                                self->idle_ = false;
                                if (error) {
                                    self->close();
                                    return;
                                }
                                self->buffer_.commit(got);
                                self->readHeader();
                            });
}

void HttpSession::readHeader() {
    const HttpLimits& limits = listener_.limits_;
    // A parser handles one message, so each request gets a new one.
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(limits.headerBytes));
    parser_->body_limit(limits.bodyBytes);
    // Set once for header and body together; the later reads do not renew it, so a client that
    // sends a byte at a time still runs out of time.
    stream_.expires_after(limits.requestTime);
    http::async_read_header(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code error, size_t) { self->onHeader(error); });
}

void HttpSession::onHeader(beast::error_code error) {
    if (error) {
        failed(error);
        return;
    }
    const auto& header = parser_->get();
    if (static_cast<size_t>(std::distance(header.begin(), header.end())) >
        listener_.limits_.headerFields) {
        refuse(431, "the request has too many header fields");
        return;
    }
    // Kept in members because the parser is gone by the time the reply is built.
    version_ = header.version();
    keepAlive_ = header.keep_alive();
    // A request without a body is already done here and needs no interim response.
    if (beast::iequals(header[http::field::expect], "100-continue") && !parser_->is_done()) {
        // The client waits for this before it sends the body.
        auto proceed =
            std::make_shared<http::response<http::empty_body>>(http::status::continue_, version_);
        http::async_write(stream_, *proceed,
                          [self = shared_from_this(), proceed](beast::error_code failed, size_t) {
                              if (failed) {
                                  self->close();
                                  return;
                              }
                              self->readBody();
                          });
        return;
    }
    readBody();
}

void HttpSession::readBody() {
    http::async_read(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code error, size_t) { self->onBody(error); });
}

void HttpSession::onBody(beast::error_code error) {
    if (error) {
        failed(error);
        return;
    }
    stream_.expires_never();
    auto message = parser_->release();
    parser_.reset();
    const std::string_view target(message.target().data(), message.target().size());
    // Split before decoding, so an encoded "%3F" stays part of the path.
    // "/view/index.php?levelid=7" gives the path "/view/index.php" and the query "levelid=7".
    // `target` is a view into `message`, hence the copies.
    const size_t question = target.find('?');
    request_.method = std::string(message.method_string());
    request_.path = decodePath(target.substr(0, question));
    request_.query =
        question == std::string_view::npos ? "" : std::string(target.substr(question + 1));
    request_.body = std::move(message.body());
    request_.acceptEncoding = std::string(message[http::field::accept_encoding]);
    request_.ifNoneMatch = std::string(message[http::field::if_none_match]);
    handle();
}

void HttpSession::handle() {
    HttpResponse response;
    try {
        // Runs to completion on the loop's thread, so the other connections of this loop wait
        // meanwhile. The exception's text is not sent to the client.
        response = listener_.handler_(request_);
    } catch (const std::exception&) {
        const ApiReply failure = ApiReply::failure(500, "the request could not be handled");
        response = {failure.status, "application/json", failure.body};
    }
    request_ = HttpRequest{}; // an idle connection keeps no body
    reply(std::move(response), !keepAlive_);
}

void HttpSession::reply(HttpResponse response, bool close) {
    // Shared with the completion handler, because the message must live until the asynchronous
    // write ends.
    auto message = std::make_shared<http::response<http::string_body>>(
        static_cast<http::status>(response.status), version_);
    if (!response.contentType.empty()) {
        message->set(http::field::content_type, response.contentType);
    }
    for (const auto& [name, value] : response.headers) {
        message->set(name, value);
    }
    message->body() = std::move(response.body);
    message->keep_alive(!close);
    // Has to follow the body, since it derives Content-Length from it.
    message->prepare_payload();
    stream_.expires_after(listener_.limits_.writeTime);
    http::async_write(stream_, *message,
                      [self = shared_from_this(), message, close](beast::error_code error, size_t) {
                          self->onWritten(close, error);
                      });
}

void HttpSession::onWritten(bool close, beast::error_code error) {
    if (error) {
        this->close();
        return;
    }
    if (close) {
        // Whatever the client still sends is thrown away unread, never taken as a request.
        beast::error_code ignored;
        // Only the sending side is shut, so the client sees the end of the reply while its own
        // data is still drained. Closing with unread input can make TCP send a reset, which may
        // cost the client the reply. The deadline covers the whole drain, not each read.
        stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
        stream_.expires_after(listener_.limits_.lingerTime);
        linger(0);
        return;
    }
    awaitRequest();
}

void HttpSession::failed(beast::error_code error) {
    // In these cases the client is gone, too slow or cut off in mid-request, so the connection
    // closes without an answer. Other errors get a status.
    if (error == http::error::end_of_stream || error == beast::error::timeout ||
        error == http::error::partial_message || error == asio::error::operation_aborted ||
        error == asio::error::connection_reset) {
        close();
    } else if (error == http::error::header_limit) {
        refuse(431, "the request header is over 16 KB");
    } else if (error == http::error::body_limit) {
        refuse(413, "the request body is over 1 MB");
    } else {
        refuse(400, "the request could not be read");
    }
}

void HttpSession::refuse(int status, const char* message) {
    idle_ = false;
    keepAlive_ = false;
    const ApiReply failure = ApiReply::failure(status, message);
    // Always closes: the rest of the refused request may still be on its way and would otherwise
    // be parsed as the next one.
    reply({failure.status, "application/json", failure.body}, true);
}

void HttpSession::linger(size_t thrownAway) {
    // Checked before each read, so the total can pass the bound by at most one `scratch_` buffer.
    // The drain also ends when the client closes or the deadline passes.
    if (thrownAway >= listener_.limits_.lingerBytes) {
        close();
        return;
    }
    stream_.async_read_some(asio::buffer(scratch_), [self = shared_from_this(), thrownAway](
                                                        beast::error_code error, size_t got) {
        if (error) {
            self->close();
            return;
        }
        self->linger(thrownAway + got);
    });
}

void HttpSession::close() {
    // Cleared so that a `closeIfIdle` already queued does nothing. Closing cancels pending
    // operations, whose handlers may call this again; the shutdown error is then ignored.
    idle_ = false;
    beast::error_code ignored;
    stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    stream_.close();
}

} // namespace lumora_server
