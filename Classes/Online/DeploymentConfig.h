#pragma once

#include <map>
#include <string>

// Deployment settings: the addresses of the game's API, promotion server, invitation site,
// store page, social pages and the graph host that serves profile pictures. Read from "config.json"
// in the resources, then overridden by the environment (LUMORA_ plus the key in upper snake case,
// e.g. LUMORA_API_BASE_ADDRESS) and by the host's flags through `set`. Main thread only.
class DeploymentConfig {
public:
    static constexpr const char* API_BASE_ADDRESS = "apiBaseAddress";
    static constexpr const char* PROMOTION_SERVER = "promotionServer";
    static constexpr const char* INVITATION_SITE = "invitationSite";
    static constexpr const char* STORE_PAGE = "storePage";
    static constexpr const char* FACEBOOK_PAGE = "facebookPage";
    static constexpr const char* TWITTER_PAGE = "twitterPage";
    static constexpr const char* INSTAGRAM_PAGE = "instagramPage";
    static constexpr const char* FACEBOOK_GRAPH_HOST = "facebookGraphHost";

    // Loaded on first use.
    static DeploymentConfig& getInstance();

    // Reads the file and the environment again, dropping values set before.
    void load();
    // Empty when the setting is unknown.
    std::string get(const std::string& key) const;
    void set(const std::string& key, const std::string& value);

    // The environment variable that overrides a key.
    static std::string environmentNameFor(const std::string& key);
    // http and https addresses without spaces or control characters.
    static bool isAddress(const std::string& value);
    // The host of an address, as a player reads it: no scheme, login, port or path.
    static std::string siteName(const std::string& address);

private:
    DeploymentConfig() = default;

    void readFile();
    void readEnvironment();

    std::map<std::string, std::string> values_;
};
