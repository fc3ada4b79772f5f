#pragma once

#include <map>
#include <optional>
#include <string>

namespace lumora_server {

struct HttpRequest;
struct HttpResponse;

// A folder of static files (the browser build of the game) served at "/". The files are read
// when the server starts, so only what was there then is served and no request path reaches
// the file system. Every answer carries the cross-origin isolation headers the game's threads
// need; all but pictures and sound go out compressed to clients that accept it; browsers
// revalidate by ETag.
class WebFiles {
public:
    struct File {
        std::string type;
        std::string body;
        // Empty when gzip does not make the file smaller.
        std::string gzipped;
        std::string etag;
    };

    // Null, with the reason in `error`, when the folder cannot be read or has no index.html.
    static std::optional<WebFiles> load(const std::string& folder, std::string& error);

    const File* find(const std::string& path) const;
    // The answer to a GET of `request.path`; "/" is index.html.
    HttpResponse answer(const HttpRequest& request) const;

private:
    std::map<std::string, File> files_;
};

} // namespace lumora_server
