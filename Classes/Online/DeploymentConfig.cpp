/*
 * Gathers the deployment addresses in one map, reading the file first and the environment second,
 * so the later source wins key by key. A value is stored only after `isAddress` accepts it, and a
 * refused one is logged and leaves the earlier value in place. The shared instance loads itself
 * once, when it is created; another `load` starts again from an empty map.
 */
#include "Online/DeploymentConfig.h"

#include "engine/FileUtils.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"

#include <cctype>
#include <cstdlib>
#include <memory>
#include <rapidjson/document.h>

namespace {

// The settings looked up in the file and the environment. A new key constant must be added here as
// well, or `load` never picks it up.
constexpr const char* KEYS[] = {
    DeploymentConfig::API_BASE_ADDRESS, DeploymentConfig::PROMOTION_SERVER,
    DeploymentConfig::INVITATION_SITE,  DeploymentConfig::STORE_PAGE,
    DeploymentConfig::FACEBOOK_PAGE,    DeploymentConfig::TWITTER_PAGE,
    DeploymentConfig::INSTAGRAM_PAGE,   DeploymentConfig::FACEBOOK_GRAPH_HOST};

std::unique_ptr<DeploymentConfig>& sharedConfig() {
    static std::unique_ptr<DeploymentConfig> config;
    return config;
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

} // namespace

DeploymentConfig& DeploymentConfig::getInstance() {
    std::unique_ptr<DeploymentConfig>& config = sharedConfig();
    if (!config) {
        // The constructor is private, so `std::make_unique` could not call it.
        config.reset(new DeploymentConfig());
        config->load();
    }
    return *config;
}

void DeploymentConfig::load() {
    values_.clear();
    readFile();
    readEnvironment();
}

void DeploymentConfig::readFile() {
    const std::string text = engine::FileUtils::getInstance().getStringFromFile("config.json");
    rapidjson::Document document;
    if (engine::parseJson(document, text).IsError() || !document.IsObject()) {
        engine::log("deployment config: \"config.json\" is missing or not a JSON object");
        return;
    }
    for (const char* key : KEYS) {
        const auto member = document.FindMember(key);
        if (member == document.MemberEnd()) {
            continue;
        }
        if (member->value.IsString() && isAddress(member->value.GetString())) {
            values_[key] = member->value.GetString();
        } else {
            engine::log("deployment config: \"%s\" is not an http or https address; ignored", key);
        }
    }
}

void DeploymentConfig::readEnvironment() {
    for (const char* key : KEYS) {
        const char* value = std::getenv(environmentNameFor(key).c_str());
        // An empty variable counts as unset: it neither replaces the file's value nor logs a
        // refusal.
        if (value != nullptr && *value != '\0') {
            set(key, value);
        }
    }
}

std::string DeploymentConfig::get(const std::string& key) const {
    const auto found = values_.find(key);
    return found != values_.end() ? found->second : std::string();
}

void DeploymentConfig::set(const std::string& key, const std::string& value) {
    if (!isAddress(value)) {
        engine::log("deployment config: the value for \"%s\" is not an http or https address; "
                    "ignored",
                    key.c_str());
        return;
    }
    values_[key] = value;
}

std::string DeploymentConfig::environmentNameFor(const std::string& key) {
    std::string name = "LUMORA_";
    for (char c : key) {
        // Each capital gets its own underscore, so "storePage" gives LUMORA_STORE_PAGE, while a
        // key ending in "URL" would end in _U_R_L.
        if (std::isupper(static_cast<unsigned char>(c))) {
            name += '_';
        }
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

bool DeploymentConfig::isAddress(const std::string& value) {
    if (!startsWith(value, "https://") && !startsWith(value, "http://")) {
        return false;
    }
    for (char c : value) {
        // Where `char` is signed, the bytes of non-ASCII UTF-8 text are negative; without the cast
        // they would be refused as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7f) {
            return false;
        }
    }
    return value.find("://") + 3 < value.size();
}

std::string DeploymentConfig::siteName(const std::string& address) {
    std::string name = address;
    const size_t scheme = name.find("://");
    if (scheme != std::string::npos) {
        name.erase(0, scheme + 3);
    }
    // The path, query and fragment go before the login is looked for, so that an '@' inside a path
    // is not taken for the end of a login.
    name = name.substr(0, name.find_first_of("/?#"));
    const size_t login = name.rfind('@');
    if (login != std::string::npos) {
        name.erase(0, login + 1);
    }
    // A bracketed IPv6 host contains colons itself, so it is cut after the bracket and not at the
    // first colon: "[::1]:80" gives "[::1]".
    if (!name.empty() && name.front() == '[') {
        return name.substr(0, name.find(']') + 1);
    }
    return name.substr(0, name.find(':'));
}
