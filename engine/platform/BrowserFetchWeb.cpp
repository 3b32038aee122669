/*
 * Starts one HTTP request per call and passes its outcome to a callback. BrowserFetch moves the
 * request and callback into a heap object carried through userData, because the call returns
 * before the answer. Finish takes that object back, builds the response and frees both.
 */
#include "engine/platform/BrowserFetch.h"

#include <cstring>
#include <memory>
#include <vector>

#include <emscripten/fetch.h>

namespace engine {

namespace {

// What one request keeps alive until its answer: the callback and the buffers fetch reads from.
struct Pending {
    // The fetch attributes hold raw pointers into this copy, so the caller's request may die
    // first.
    BrowserRequest request;
    std::function<void(BrowserResponse)> done;
    std::vector<const char*> headers;
};

void Finish(emscripten_fetch_t* fetch) {
    std::unique_ptr<Pending> pending(static_cast<Pending*>(fetch->userData));
    BrowserResponse response;
    response.status = fetch->status;
    if (fetch->status == 0) {
        response.error = "no answer from " + pending->request.url + " (network error, timeout or refused by CORS)";
    } else if (static_cast<size_t>(fetch->numBytes) > pending->request.maxBytes) {
        // Exactly maxBytes still passes; 1048577 bytes against the default 1048576 end here, with
        // body left empty.
        response.error = pending->request.url + " answered more than " + std::to_string(pending->request.maxBytes) + " bytes";
    } else if (fetch->data && fetch->numBytes > 0) {
        response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    }
    // Closing frees fetch->data, so the body must be copied before this.
    emscripten_fetch_close(fetch);
    if (pending->done) pending->done(std::move(response));
}

}  // namespace

void BrowserFetch(const BrowserRequest& request, std::function<void(BrowserResponse)> done) {
    auto pending = std::make_unique<Pending>(Pending{request, std::move(done), {}});
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    // Init zeroed the array, so copying one byte less than its size keeps a long method
    // terminated.
    std::strncpy(attr.requestMethod, pending->request.method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(pending->request.timeoutSeconds * 1000);
    if (!pending->request.body.empty()) {
        attr.requestData = pending->request.body.data();
        attr.requestDataSize = pending->request.body.size();
    }
    if (!pending->request.contentType.empty()) pending->headers = {"Content-Type", pending->request.contentType.c_str()};
    // The list is read as name, value pairs up to a null, needed even without headers.
    pending->headers.push_back(nullptr);
    attr.requestHeaders = pending->headers.data();
    attr.onsuccess = Finish;   // 2xx
    attr.onerror = Finish;     // any other status, or none
    attr.userData = pending.get();
    const std::string url = pending->request.url;
    pending.release();         // Finish owns it from here
    emscripten_fetch(&attr, url.c_str());
}

}  // namespace engine
