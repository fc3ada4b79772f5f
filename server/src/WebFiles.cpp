/*
 * Loads a folder of static files into memory and answers requests from that copy. Loading picks
 * the files with a known extension, zips those worth it, hashes each body into an ETag and stores
 * the result under its URL path. Answering looks the path up, then chooses between 404, 304 and a
 * plain or zipped body. The map is filled only during loading, and the lookups are const.
 */
#include "WebFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include "HttpExchange.h"
#include <sstream>
#include <zlib.h>

namespace lumora_server {

namespace {

struct TypeOf {
    const char* extension;
    const char* type;
    // Zipped here once, when it makes the file smaller; pictures and sound are packed already.
    bool compress;
};

const TypeOf TYPES[] = {
    {".html", "text/html; charset=utf-8", true},
    {".js", "text/javascript; charset=utf-8", true},
    {".css", "text/css; charset=utf-8", true},
    {".json", "application/json", true},
    {".svg", "image/svg+xml", true},
    {".wasm", "application/wasm", true},
    {".data", "application/octet-stream", true},
    // The fonts the page fetches after its first screen.
    {".ttf", "font/ttf", true},
    {".png", "image/png", false},
    {".ico", "image/x-icon", false},
    {".ogg", "audio/ogg", false},
};

// Null for an extension not in the table, and the loader then leaves the file out. The comparison
// is case-sensitive: "LOGO.PNG" is not found.
const TypeOf* typeOf(const std::string& name) {
    const std::string extension = std::filesystem::path(name).extension().string();
    for (const TypeOf& type : TYPES) {
        if (extension == type.extension) {
            return &type;
        }
    }
    return nullptr;
}

std::string gzip(const std::string& data) {
    z_stream stream{};
    // 15 window bits plus 16: a gzip wrapper rather than zlib's.
    if (deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        return "";
    }
    // Sized for the worst case, so that one deflate call with Z_FINISH can take the whole input;
    // the string is cut to the real length afterwards.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END ? out : "";
}

// FNV-1a: tells versions of one file apart, no secret involved.
std::string etagOf(const std::string& data) {
    unsigned long long hash = 1469598103934665603ULL;
    for (const char c : data) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    char text[24];
    // The quotes are part of the ETag syntax. With 16 hex digits and the final null that makes 19
    // of the 24 bytes.
    std::snprintf(text, sizeof text, "\"%016llx\"", hash);
    return text;
}

bool acceptsGzip(const HttpRequest& request) {
    return request.acceptEncoding.find("gzip") != std::string::npos;
}

} // namespace

std::optional<WebFiles> WebFiles::load(const std::string& folder, std::string& error) {
    namespace fs = std::filesystem;
    WebFiles web;
    std::error_code failed;
    // The error code overloads report a folder that cannot be opened or walked through `failed`,
    // which ends the loop and is turned into `error` below it.
    for (auto it = fs::recursive_directory_iterator(folder, failed);
         !failed && it != fs::recursive_directory_iterator(); it.increment(failed)) {
        const TypeOf* type = typeOf(it->path().filename().string());
        if (!it->is_regular_file() || type == nullptr) {
            continue;
        }
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream body;
        body << in.rdbuf();
        File file{type->type, body.str(), "", ""};
        if (type->compress) {
            file.gzipped = gzip(file.body);
            // An empty `gzipped` tells the answer to send the plain body, so a result that saves
            // nothing is dropped.
            if (file.gzipped.size() >= file.body.size()) {
                file.gzipped.clear();
            }
        }
        file.etag = etagOf(file.body);
        // The key is the path as a browser asks for it: js/app.js inside the folder becomes
        // "/js/app.js", with forward slashes on every platform.
        web.files_["/" + fs::relative(it->path(), folder).generic_string()] = std::move(file);
    }
    if (failed) {
        error = "--web: cannot read " + folder + ": " + failed.message();
        return std::nullopt;
    }
    if (web.files_.count("/index.html") == 0) {
        error = "--web: " + folder + " has no index.html";
        return std::nullopt;
    }
    return web;
}

const WebFiles::File* WebFiles::find(const std::string& path) const {
    const auto it = files_.find(path == "/" ? "/index.html" : path);
    return it == files_.end() ? nullptr : &it->second;
}

HttpResponse WebFiles::answer(const HttpRequest& request) const {
    const File* file = find(request.path);
    if (file == nullptr) {
        return {404, "text/plain", "no such file\n"};
    }
    HttpResponse response{200, file->type, ""};
    response.headers = {
        // The page's threads share memory, which browsers allow only in an isolated page.
        {"Cross-Origin-Opener-Policy", "same-origin"},
        {"Cross-Origin-Embedder-Policy", "require-corp"},
        {"Cross-Origin-Resource-Policy", "same-origin"},
        // The build's file names stay the same from one build to the next: always revalidate.
        {"Cache-Control", "no-cache"},
        {"ETag", file->etag},
        {"Vary", "Accept-Encoding"}};
    // The browser's copy is current: the headers go out without a body. This is an exact match
    // with one tag; a list of tags gets the full file.
    if (request.ifNoneMatch == file->etag) {
        response.status = 304;
        return response;
    }
    if (!file->gzipped.empty() && acceptsGzip(request)) {
        response.headers.emplace_back("Content-Encoding", "gzip");
        response.body = file->gzipped;
    } else {
        response.body = file->body;
    }
    return response;
}

} // namespace lumora_server
