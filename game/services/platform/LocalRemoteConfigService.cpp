// The local remote-configuration service: HTTP or file source, activated values cached on disk.
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>
#ifdef __EMSCRIPTEN__
#include "engine/platform/BrowserFetch.h"   // no sockets in a browser: its fetch, asynchronous
#else
#include <httplib.h>
#endif

#include "engine/assets/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "services/platform/HttpUrl.h"
#include "services/platform/RemoteConfigService.h"

namespace QuillmoorSDK {

namespace {

using nlohmann::json;

// UTC, so the text does not depend on the machine's time zone. Its 19 characters and the
// terminator fit the buffer.
std::string NowText() {
    const std::time_t t = std::time(nullptr);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", std::gmtime(&t));
    return buf;
}

// Our configuration is a few kilobytes; a larger answer is a fault of the server (or worse) and
// is refused before it fills memory.
constexpr size_t MAX_BODY_BYTES = 1 << 20;

// The whole of a file of at most MAX_BODY_BYTES; false with `error` set otherwise.
bool ReadSmallFile(const std::string& path, std::string& body, std::string& error) {
    // With the error_code overload a missing file is reported through `ec` instead of an
    // exception.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) {
        error = "cannot read " + path;
        return false;
    }
    if (size > MAX_BODY_BYTES) {
        error = path + ": larger than " + std::to_string(MAX_BODY_BYTES) + " bytes";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    body = ss.str();
    return true;
}

// Ignores case, so "Yes" and "ON" are true. Other text is false, including "2", an empty string
// and " true" with its leading space.
bool TextToBool(const std::string& s) {
    std::string l;
    for (char c : s) l += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return l == "true" || l == "1" || l == "yes" || l == "on";
}

// Values pass through two stages: a successful fetch parks them in _fetched, and Activate moves
// them to _active, which the getters read before falling back to _defaults. Fetched values
// therefore change nothing in the game until Activate is called. Apart from the download itself,
// the state is touched on the main thread and has no lock.
class LocalRemoteConfigService : public IRemoteConfigService, public std::enable_shared_from_this<LocalRemoteConfigService> {
public:
    // Loading the cache here lets the values activated in an earlier run answer before any fetch.
    explicit LocalRemoteConfigService(RemoteConfigSource source) : _source(std::move(source)) { LoadCache(); }
    ~LocalRemoteConfigService() override {
        // The last reference may be dropped by the worker itself: it cannot join itself.
        if (!_worker.joinable()) return;
        // One of the two must happen: destroying a thread object that is still joinable terminates
        // the process.
        if (_worker.get_id() == std::this_thread::get_id()) _worker.detach();
        else _worker.join();
    }

    void CheckAndFixDependencies(std::function<void(int)> done) override {
        engine::MainThread::Post([done] { done(0); });
    }
    void SetDefaults(const std::map<std::string, std::string>& defaults) override { _defaults = defaults; }
    void SetSessionTimeout(double seconds) override { _sessionTimeout = seconds; }

    void Fetch(double /*cacheAgeSeconds*/, std::function<void()> done) override {
        // A finished worker stays joinable, and assigning over it at the end of this method would
        // terminate the process. If a download is still running, this call blocks until it ends.
        if (_worker.joinable()) _worker.join();
        _info.status = 2;
        // Keeps the service alive until the answer has been delivered, even if its owner lets go
        // meanwhile. The worker's copy can be the last one, hence the destructor's check.
        auto self = shared_from_this();
        if (_source.url.empty()) {
            // A file (or no source at all) answers on the next frame: no thread, so headless runs
            // on the fixed clock stay deterministic.
            std::string error;
            json values = Download(error);
            engine::MainThread::Post([self, done, values = std::move(values), error] { self->Complete(values, error, done); });
            return;
        }
#ifdef __EMSCRIPTEN__
        engine::BrowserRequest request;
        request.url = _source.url;
        request.maxBytes = MAX_BODY_BYTES;
        request.timeoutSeconds = 8;
        engine::BrowserFetch(request, [self, done](engine::BrowserResponse response) {
            std::string error = response.error;
            json values;
            // A transport error takes precedence over the status, and the body is parsed only
            // after a 200.
            if (error.empty() && response.status != 200)
                error = self->_source.url + " answered HTTP " + std::to_string(response.status);
            if (error.empty()) {
                values = ParseRemoteConfigBody(response.body, self->_source.url, error);
                if (values.is_discarded()) values = json{};
            }
            engine::MainThread::Post([self, done, values = std::move(values), error] { self->Complete(values, error, done); });
        });
#else
        // The fetch may block on the network: run it off the main thread, answer on it.
        _worker = std::thread([self, done] {
            // Download reads only _source, which does not change after construction, so the worker
            // needs no lock. The results reach the other fields through Complete on the main
            // thread.
            std::string error;
            json values = self->Download(error);
            engine::MainThread::Post([self, done, values = std::move(values), error] { self->Complete(values, error, done); });
        });
#endif
    }

    // A failure leaves _fetched and _hasFetched alone, so an earlier answer not yet activated can
    // still be activated. `done` runs either way; callers learn the outcome from LastFetch.
    void Complete(const json& values, const std::string& error, const std::function<void()>& done) {
        if (error.empty()) {
            _fetched = values;
            _hasFetched = true;
            _info = FetchInfo{0, 0, "", NowText()};
        } else {
            // Offline by choice (no source set) is the usual desktop run, not a fault to warn about.
            if (_source.url.empty() && _source.file.empty()) engine::Log::Info("remote configuration: {}; the declared defaults apply", error);
            else engine::Log::Warning("remote configuration fetch failed: {}", error);
            _info.status = 1;
            _info.failureReason = 2;
        }
        done();
    }

    FetchInfo LastFetch() const override { return _info; }

    // Replaces the whole active set instead of merging: a key missing from the new answer goes
    // back to its declared default. Clearing the flag keeps a repeated call from rewriting the
    // cache, and `done` is posted even when there was nothing new.
    void Activate(std::function<void()> done) override {
        if (_hasFetched) {
            _active = _fetched;
            _hasFetched = false;
            SaveCache();
        }
        engine::MainThread::Post([done] { done(); });
    }

    // An active value wins even when it cannot be converted: "abc" or null gives 0, not the
    // default. std::stod accepts a numeric prefix, so "12abc" gives 12, and it throws on text
    // without a number or out of range.
    double GetDouble(const std::string& key) const override {
        const json* v = Find(key);
        if (v) {
            if (v->is_number()) return v->get<double>();
            if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
            if (v->is_string()) {
                try { return std::stod(v->get<std::string>()); } catch (...) { return 0; }
            }
            return 0;
        }
        auto d = _defaults.find(key);
        if (d == _defaults.end()) return 0;
        try { return std::stod(d->second); } catch (...) { return 0; }
    }
    // The type matters: the number 2 is true, but the text "2" goes through TextToBool and is
    // false.
    bool GetBool(const std::string& key) const override {
        const json* v = Find(key);
        if (v) {
            if (v->is_boolean()) return v->get<bool>();
            if (v->is_number()) return v->get<double>() != 0;
            if (v->is_string()) return TextToBool(v->get<std::string>());
            return false;
        }
        auto d = _defaults.find(key);
        return d != _defaults.end() && TextToBool(d->second);
    }
    std::string GetString(const std::string& key) const override {
        const json* v = Find(key);
        // Values that are not text come back as JSON, so true gives "true" and null gives "null".
        if (v) return v->is_string() ? v->get<std::string>() : v->dump();
        auto d = _defaults.find(key);
        return d == _defaults.end() ? std::string() : d->second;
    }
    // Looks at active values only: a key that has just a declared default is Unset.
    RemoteValueKind Kind(const std::string& key) const override {
        const json* v = Find(key);
        if (!v) return RemoteValueKind::Unset;
        if (v->is_number()) return RemoteValueKind::Number;
        if (v->is_boolean()) return RemoteValueKind::Boolean;
        if (v->is_string()) return RemoteValueKind::Text;
        return RemoteValueKind::Other;   // null, an object, an array
    }

private:
    // Null sends the getters to the defaults. The pointer leads into _active, so it must not be
    // kept across Activate, which replaces the contents.
    const json* Find(const std::string& key) const {
        if (!_active.is_object()) return nullptr;
        auto it = _active.find(key);
        return it == _active.end() ? nullptr : &*it;
    }

    // Returns an object with `error` left empty, or null with `error` set. A URL takes precedence
    // over a file, and a failed URL does not fall back to the file.
    json Download(std::string& error) const {
        std::string body;
        if (!_source.url.empty()) {
#ifdef __EMSCRIPTEN__
            error = "the browser build fetches " + _source.url + " asynchronously (Fetch), not here";
            return {};
#else
            const std::optional<HttpUrl> url = HttpUrl::Parse(_source.url);
            if (!url) {
                error = "bad remote configuration URL \"" + _source.url + "\"";
                return {};
            }
            const std::string path = url->path;
            httplib::Client client(url->Origin());
            client.set_connection_timeout(3);
            // Applies to each wait for data, not to the whole download. Both timeouts are in
            // seconds and affect how long a join on the worker can block.
            client.set_read_timeout(5);
            bool tooLarge = false;
            auto res = client.Get(
                path.c_str(), httplib::Headers{}, [](const httplib::Response&) { return true; },
                [&](const char* data, size_t length) {
                    // Tested before appending, so the body cannot pass the limit: with 1,048,000
                    // bytes held, a chunk of 1,000 would make 1,049,000, over 1,048,576, and is
                    // refused.
                    if (body.size() + length > MAX_BODY_BYTES) {
                        tooLarge = true;
                        return false;   // cancels the download: the rest is never held
                    }
                    body.append(data, length);
                    return true;
                });
            // Must come before the test of `res`: a cancelled download also yields a failed result
            // and would be reported as no answer.
            if (tooLarge) {
                error = _source.url + " answered more than " + std::to_string(MAX_BODY_BYTES) + " bytes";
                return {};
            }
            if (!res) {
                error = "no answer from " + _source.url + " (" + httplib::to_string(res.error()) + ")";
                return {};
            }
            if (res->status != 200) {
                error = _source.url + " answered HTTP " + std::to_string(res->status);
                return {};
            }
#endif
        } else if (!_source.file.empty()) {
            if (!ReadSmallFile(_source.file, body, error)) return {};
        } else {
            error = "no remote configuration source is set (offline)";
            return {};
        }
        json parsed = ParseRemoteConfigBody(body, _source.url.empty() ? _source.file : _source.url, error);
        return parsed.is_discarded() ? json{} : parsed;
    }

    void LoadCache() {
        if (_source.cacheFile.empty()) return;
        std::string body, error;
        // No cache yet is normal on a first run, so it passes without a warning.
        if (!std::filesystem::exists(_source.cacheFile)) return;
        // An unreadable file and a bad body both end as a non-object here, which leaves _active as
        // the empty object it started as.
        json cached = ReadSmallFile(_source.cacheFile, body, error) ? ParseRemoteConfigBody(body, _source.cacheFile, error) : json();
        if (cached.is_object()) _active = std::move(cached);
        else engine::Log::Warning("====> Quillmoor SDK: ignoring the stored remote configuration: {}", error);
    }

    void SaveCache() const {
        if (_source.cacheFile.empty()) return;
        // Beside the cache file, because a rename replaces its target in one step only within one
        // file system.
        const std::string tmp = _source.cacheFile + ".tmp";
        {
            // The inner scope closes and flushes the stream before the rename.
            std::ofstream out(tmp, std::ios::trunc);
            out << _active.dump(2);
            // When the stream has failed by now, for instance because the file could not be
            // opened, the previous cache stays.
            if (!out) return;
        }
        std::rename(tmp.c_str(), _source.cacheFile.c_str());   // atomic replace: never a torn cache
    }

    RemoteConfigSource _source;
    std::map<std::string, std::string> _defaults;
    double _sessionTimeout = 1800;
    json _active = json::object();
    json _fetched;
    // True from a successful fetch until the next Activate.
    bool _hasFetched = false;
    FetchInfo _info;
    std::thread _worker;
};

}  // namespace

// On failure sets `error` and returns a discarded value. On success `error` is not touched, so
// callers must pass it in empty.
json ParseRemoteConfigBody(const std::string& body, const std::string& source, std::string& error) {
    if (std::string deep = engine::JsonLimits::DepthError(body); !deep.empty()) {
        error = source + ": " + deep;
        return json(json::value_t::discarded);
    }
    // The `false` turns exceptions off, so malformed text comes back as a discarded value. Valid
    // JSON such as [1,2] is refused as well, since lookups go by key.
    json parsed = json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        error = source + ": remote configuration is not a JSON object";
        return json(json::value_t::discarded);
    }
    return parsed;
}

std::shared_ptr<IRemoteConfigService> MakeLocalRemoteConfigService(const RemoteConfigSource& source) {
    // Ownership by a shared_ptr is required: Fetch calls shared_from_this, which throws without
    // one.
    return std::make_shared<LocalRemoteConfigService>(source);
}

}  // namespace QuillmoorSDK
