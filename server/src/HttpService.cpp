#include "HttpService.h"

#include "InvitationPage.h"
#include "Pictures.h"

#include <chrono>
#include <cstdio>
#include <httplib.h>
#include <mutex>
#include <netinet/in.h>
#include <random>
#include <sys/socket.h>

namespace lumora_server {

namespace {

thread_local std::chrono::steady_clock::time_point requestStart;

const char* JSON = "application/json";

void send(httplib::Response& res, const ApiReply& reply) {
    res.status = reply.status;
    res.set_content(reply.body, JSON);
}

// Reads the body up to the limit; a longer one is refused and the connection closed.
std::optional<std::string> readBody(const httplib::ContentReader& reader, httplib::Response& res) {
    std::string body;
    bool tooLarge = false;
    const bool read = reader([&](const char* data, size_t length) {
        if (body.size() + length > HttpService::MAX_BODY) {
            tooLarge = true;
            return false;
        }
        body.append(data, length);
        return true;
    });
    if (tooLarge || (!read && res.status == 413)) {
        send(res, ApiReply::failure(413, "the request body is over 1 MB"));
        res.set_header("Connection", "close");
        return std::nullopt;
    }
    if (!read) {
        send(res, ApiReply::failure(400, "the request body could not be read"));
        res.set_header("Connection", "close");
        return std::nullopt;
    }
    return body;
}

std::optional<FormBody> readForm(const httplib::ContentReader& reader, httplib::Response& res) {
    const auto body = readBody(reader, res);
    if (!body) {
        return std::nullopt;
    }
    std::string error;
    auto form = FormBody::parse(*body, error);
    if (!form) {
        send(res, ApiReply::failure(400, error));
    }
    return form;
}

int queryInt(const httplib::Request& req, const char* key, int fallback) {
    if (!req.has_param(key)) {
        return fallback;
    }
    const std::string text = req.get_param_value(key);
    if (text.empty() || text.size() > 6 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return fallback;
    }
    return std::stoi(text);
}

// Storage failures become a clear 500 instead of a dropped connection.
template <class Work> void guarded(httplib::Response& res, Work&& work) {
    try {
        work();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "storage error: %s\n", error.what());
        send(res, ApiReply::failure(500, "the server could not reach its storage"));
    }
}

// The packaged cpp-httplib listens with a backlog of 5, so a burst of new clients would
// see dropped connections. Listening again on the same socket widens the queue.
void widenListenBacklog(int port) {
    for (int fd = 3; fd < 1024; ++fd) {
        int listening = 0;
        socklen_t size = sizeof listening;
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            continue;
        }
        const int boundPort = address.ss_family == AF_INET
                                  ? ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port)
                              : address.ss_family == AF_INET6
                                  ? ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port)
                                  : 0;
        if (boundPort == port) {
            listen(fd, SOMAXCONN);
        }
    }
}

} // namespace

HttpService::HttpService(LevelStore& store, ServerClock& clock, const ServiceOptions& options)
    : store_(store), clock_(clock), options_(options), api_(store), promotions_(store),
      invitationPicture_(invitationPng()), dropFraction_(options.dropFraction),
      server_(std::make_unique<httplib::Server>()) {
    const size_t threads = options_.threads;
    server_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server_->set_payload_max_length(MAX_BODY);
    server_->set_tcp_nodelay(true);
    server_->set_keep_alive_max_count(1000);
    // An idle keep-alive connection holds its request thread until this runs out, and a
    // graceful stop waits for every such thread: keep it short.
    server_->set_keep_alive_timeout(1);
    server_->set_read_timeout(5);
    server_->set_write_timeout(5);
    server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        requestStart = std::chrono::steady_clock::now();
        if (req.path.rfind("/test/", 0) != 0 && req.path != "/health" && dropped()) {
            res.status = 503;
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty() && res.status != 503) {
            send(res, ApiReply::failure(res.status, "no such address"));
        }
    });
    if (options_.logRequests) {
        server_->set_logger([](const httplib::Request& req, const httplib::Response& res) {
            // Method, path and status only: queries and bodies may carry personal data.
            const auto took = std::chrono::steady_clock::now() - requestStart;
            const double ms = std::chrono::duration<double, std::milli>(took).count();
            std::fprintf(stderr, "%s %s %d %.1fms\n", req.method.c_str(), req.path.c_str(),
                         res.status, ms);
        });
    }
    routeGameApi();
    routeSite();
    if (options_.testControl) {
        routeTestControl();
    }
    if (options_.web) {
        options_.web->route(*server_);
    }
}

HttpService::~HttpService() = default;

bool HttpService::dropped() {
    const double fraction = dropFraction_.load();
    if (fraction <= 0) {
        return false;
    }
    thread_local std::mt19937 random{std::random_device{}()};
    return std::uniform_real_distribution<double>(0, 1)(random) < fraction;
}

void HttpService::routeGameApi() {
    server_->Post(R"(/androidv2_([A-Za-z0-9_]{1,64}))",
                  [this](const httplib::Request& req, httplib::Response& res,
                         const httplib::ContentReader& reader) {
                      const auto form = readForm(reader, res);
                      if (form) {
                          guarded(res, [&] { send(res, api_.call(req.matches[1], *form)); });
                      }
                  });
    server_->Post("/aod_lum/", [this](const httplib::Request&, httplib::Response& res,
                                      const httplib::ContentReader& reader) {
        const auto form = readForm(reader, res);
        if (form) {
            guarded(res, [&] { send(res, promotions_.fetch(*form)); });
        }
    });
    server_->Post("/aod/write/", [this](const httplib::Request&, httplib::Response& res,
                                        const httplib::ContentReader& reader) {
        const auto form = readForm(reader, res);
        if (form) {
            guarded(res, [&] { send(res, promotions_.write(*form)); });
        }
    });
}

void HttpService::routeSite() {
    server_->Get("/health", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"sucess":1})", JSON);
    });
    server_->Get("/view/index.php", [this](const httplib::Request& req, httplib::Response& res) {
        guarded(res, [&] {
            const HtmlPage page = invitationPage(store_, req.get_param_value("levelid"));
            res.status = page.status;
            res.set_content(page.html, "text/html; charset=utf-8");
        });
    });
    server_->Get("/view/invitehd.png", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(invitationPicture_, "image/png");
    });
    server_->Get(R"(/([^/]{1,128})/picture)",
                 [](const httplib::Request& req, httplib::Response& res) {
                     const int height = queryInt(req, "height", 100);
                     const int width = queryInt(req, "width", height);
                     res.set_content(avatarPng(req.matches[1], width, height), "image/png");
                 });
}

void HttpService::routeTestControl() {
    server_->Post("/test/clock", [this](const httplib::Request& req, httplib::Response& res) {
        clock_.setOffset(std::stoll(req.get_param_value("offset")));
        res.set_content(R"({"sucess":1})", JSON);
    });
    server_->Post("/test/drop", [this](const httplib::Request& req, httplib::Response& res) {
        dropFraction_ = std::stod(req.get_param_value("fraction"));
        res.set_content(R"({"sucess":1})", JSON);
    });
    server_->Post("/test/promotion", [this](const httplib::Request& req, httplib::Response& res) {
        std::string error;
        const auto row = checkPromotion(req.body, error);
        if (!row) {
            send(res, ApiReply::failure(400, error));
            return;
        }
        store_.addPromotion(row->promoId, row->fieldsJson);
        res.set_content(R"({"sucess":1})", JSON);
    });
}

int HttpService::bind(const std::string& host, int port) {
    const int bound = port == 0 ? server_->bind_to_any_port(host)
                                : (server_->bind_to_port(host, port) ? port : -1);
    if (bound > 0) {
        widenListenBacklog(bound);
    }
    return bound;
}

void HttpService::run() {
    server_->listen_after_bind();
}

void HttpService::stop() {
    server_->stop();
}

} // namespace lumora_server
