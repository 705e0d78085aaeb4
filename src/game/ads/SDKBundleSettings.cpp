/*
 * Builds the settings from JSON text and lets the environment override the Android keys. Parse
 * starts from the struct's defaults, and a Read overload chosen by the member's type replaces a
 * value only when the field is present with the right type. A bad field therefore costs only
 * itself, while text that is not a JSON object gives no settings at all.
 */
#include "game/ads/SDKBundleSettings.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace VelkGames::Bundles::Internal {
namespace {

using Json = nlohmann::json;

void WrongType(const char* field) {
    engine::Log::Warning("SDKBundle/Settings: field {} has the wrong type; keeping its default", field);
}

void Read(const Json& j, const char* field, std::string& out) {
    auto it = j.find(field);
    // A missing field is normal and keeps the default silently; a null one is present, so it gets
    // the warning.
    if (it == j.end()) return;
    if (it->is_string()) {
        out = it->get<std::string>();
    } else {
        WrongType(field);
    }
}

void Read(const Json& j, const char* field, bool& out) {
    auto it = j.find(field);
    if (it == j.end()) return;
    // Only true and false count: 1 or "true" is reported and the default stays.
    if (it->is_boolean()) {
        out = it->get<bool>();
    } else {
        WrongType(field);
    }
}

void Read(const Json& j, const char* field, float& out) {
    auto it = j.find(field);
    if (it == j.end()) return;
    // Integers are accepted as well, so 30 and 30.5 both work.
    if (it->is_number()) {
        out = it->get<float>();
    } else {
        WrongType(field);
    }
}

void FromEnvironment(const char* name, std::string& out) {
    const char* value = std::getenv(name);
    // A variable set to "" counts as unset, so it cannot blank out a key from the file.
    if (value && *value) out = value;
}

}  // namespace

std::optional<SDKBundleSettings> SDKBundleSettings::Parse(std::string_view jsonText) {
    // The final false turns exceptions off; malformed text comes back as a discarded value
    // instead.
    const Json j = Json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
    // Valid JSON such as [] must be refused too: field lookups in it would find nothing and
    // quietly produce all defaults.
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Error("SDKBundle/Settings is not a JSON object");
        return std::nullopt;
    }
    SDKBundleSettings s;
    Read(j, "androidGameKey", s.androidGameKey);
    Read(j, "androidSecretKey", s.androidSecretKey);
    Read(j, "iosGameKey", s.iosGameKey);
    Read(j, "iosSecretKey", s.iosSecretKey);
    Read(j, "socialAppId", s.socialAppId);
    Read(j, "enableAdmobAd", s.enableAdmobAd);
    Read(j, "enableTestmode", s.enableTestmode);
    Read(j, "interstitialIntervalTime", s.interstitialIntervalTime);
    Read(j, "androidAppId", s.androidAppId);
    Read(j, "androidRewardUnitId", s.androidRewardUnitId);
    Read(j, "androidInterUnitId", s.androidInterUnitId);
    Read(j, "androidBannerUnitId", s.androidBannerUnitId);
    Read(j, "iosAppId", s.iosAppId);
    Read(j, "iosRewardUnitId", s.iosRewardUnitId);
    Read(j, "iosInterUnitId", s.iosInterUnitId);
    Read(j, "iosBannerUnitId", s.iosBannerUnitId);
    Read(j, "editorAdvertisingId", s.editorAdvertisingId);
    Read(j, "rateUrl", s.rateUrl);
    return s;
}

void SDKBundleSettings::ApplyEnvironment() {
    // Must run on the parsed result, so that the environment wins over the file.
    FromEnvironment(GAME_KEY_ENV, androidGameKey);
    FromEnvironment(SECRET_KEY_ENV, androidSecretKey);
}

}  // namespace VelkGames::Bundles::Internal
