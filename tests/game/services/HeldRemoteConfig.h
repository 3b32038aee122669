// A remote-configuration service whose dependency check answers only when the test says so, so
// the analytics service stays not ready until then. Fetches fail; nothing is ever served.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "services/platform/RemoteConfigService.h"

class HeldRemoteConfig : public QuillmoorSDK::IRemoteConfigService {
public:
    void CheckAndFixDependencies(std::function<void(int)> done) override { _done = std::move(done); }
    void SetDefaults(const std::map<std::string, std::string>&) override {}
    void SetSessionTimeout(double) override {}
    void Fetch(double, std::function<void()> done) override { done(); }
    QuillmoorSDK::FetchInfo LastFetch() const override { return QuillmoorSDK::FetchInfo{1, 2, "", ""}; }
    void Activate(std::function<void()> done) override { done(); }
    double GetDouble(const std::string&) const override { return 0; }
    bool GetBool(const std::string&) const override { return false; }
    std::string GetString(const std::string&) const override { return ""; }
    QuillmoorSDK::RemoteValueKind Kind(const std::string&) const override { return QuillmoorSDK::RemoteValueKind::Unset; }
    // The service becomes available now.
    void Release() {
        if (_done) _done(0);
    }

private:
    std::function<void(int)> _done;
};
