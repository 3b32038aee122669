// The remote configuration service as the game's service layer sees it. Completions are always
// delivered on the engine's main thread. LocalRemoteConfigService is the real implementation on
// this platform: values fetched over HTTP from a configured URL (or read from a local file),
// activated values cached in the data directory so a later offline launch still has them, and
// every declared default served for keys the source does not set.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace QuillmoorSDK {

struct FetchInfo {
    int status = 0;              // 0 success, 1 failure, 2 pending
    int failureReason = 0;       // 1 throttled, 2 error (valid when status is 1)
    std::string throttleEndTime; // valid when throttled
    std::string fetchTime;       // time of the last successful fetch
};

// What the active configuration holds under a key: nothing (the declared default is served), or
// a value of one JSON kind. The copy into the store refuses a value of another kind than declared.
enum class RemoteValueKind { Unset, Number, Boolean, Text, Other };

class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;
    // Answers with 0 when the service is available.
    virtual void CheckAndFixDependencies(std::function<void(int status)> done) = 0;
    virtual void SetDefaults(const std::map<std::string, std::string>& defaults) = 0;
    virtual void SetSessionTimeout(double seconds) = 0;
    virtual void Fetch(double cacheAgeSeconds, std::function<void()> done) = 0;
    virtual FetchInfo LastFetch() const = 0;
    virtual void Activate(std::function<void()> done) = 0;
    virtual double GetDouble(const std::string& key) const = 0;
    virtual bool GetBool(const std::string& key) const = 0;
    virtual std::string GetString(const std::string& key) const = 0;
    virtual RemoteValueKind Kind(const std::string& key) const = 0;
};

struct RemoteConfigSource {
    std::string url;        // http://host:port/path answering a JSON object
    std::string file;       // used when url is empty
    std::string cacheFile;  // where activated values persist; empty: memory only
};

std::shared_ptr<IRemoteConfigService> MakeLocalRemoteConfigService(const RemoteConfigSource& source);

// The configuration object of a fetched answer or cache file: a discarded value with `error` set
// (naming `source`) when it nests too deep to walk safely, is not JSON, or is not an object.
nlohmann::json ParseRemoteConfigBody(const std::string& body, const std::string& source, std::string& error);

}  // namespace QuillmoorSDK
