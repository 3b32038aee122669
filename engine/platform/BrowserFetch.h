// HTTP in the browser build: the page's fetch, through Emscripten's fetch API. Asynchronous by
// nature: the request goes out at once and `done` runs on the main thread (the only one) from a
// later browser task, never inside the call. The desktop build uses cpp-httplib instead; this file
// is built for the browser only. The server must allow the page's origin (CORS).
#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace engine {

struct BrowserRequest {
    std::string method = "GET";
    std::string url;
    std::string body;                 // sent when not empty
    std::string contentType;          // the body's Content-Type
    size_t maxBytes = 1 << 20;        // a longer answer is an error (the body is dropped)
    double timeoutSeconds = 10;
};

struct BrowserResponse {
    int status = 0;                   // HTTP status; 0 when no answer came
    std::string body;
    std::string error;                // empty when an answer came (whatever its status)
};

void BrowserFetch(const BrowserRequest& request, std::function<void(BrowserResponse)> done);

}  // namespace engine
