/*
 * Turns raw values into what views show: times into text, colour strings into colours and sprite
 * names into image content, next to some integer and rotation arithmetic. None of the methods
 * keeps state in the manager between calls. HexToColor picks between ParseHex and the name table
 * by the leading "#". DelayCallBack wraps CoDelayCallBack and hands it to the routine runner.
 * Colours and sprites that cannot be resolved are logged and replaced by an empty value.
 */
#include "game/foundation/ToolMgr.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/CoDelegator.h"

namespace {

// Packed as red, green, blue, alpha from the highest byte down, so orange is 0xffa500ff.
struct NamedColor {
    std::string_view name;
    uint32_t rgba;
};

// The HTML colour names the interface texts use.
constexpr std::array<NamedColor, 24> kNamedColors{{
    {"red", 0xff0000ff},       {"cyan", 0x00ffffff},   {"blue", 0x0000ffff},    {"darkblue", 0x0000a0ff},
    {"lightblue", 0xadd8e6ff}, {"purple", 0x800080ff}, {"yellow", 0xffff00ff},  {"lime", 0x00ff00ff},
    {"fuchsia", 0xff00ffff},   {"white", 0xffffffff},  {"silver", 0xc0c0c0ff},  {"grey", 0x808080ff},
    {"gray", 0x808080ff},      {"black", 0x000000ff},  {"orange", 0xffa500ff},  {"brown", 0xa52a2aff},
    {"maroon", 0x800000ff},    {"green", 0x008000ff},  {"olive", 0x808000ff},   {"navy", 0x000080ff},
    {"teal", 0x008080ff},      {"aqua", 0x00ffffff},   {"magenta", 0xff00ffff}, {"clear", 0x00000000},
}};

// -1 marks a character that is no hex digit; ParseHex rejects the whole text on it.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Touches only A to Z, so the name comparison does not depend on the locale.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

float Channel(int byte) {
    return static_cast<float>(byte) / 255.0f;
}

engine::Color FromRgba(uint32_t rgba) {
    return {Channel(static_cast<int>((rgba >> 24) & 0xff)), Channel(static_cast<int>((rgba >> 16) & 0xff)),
            Channel(static_cast<int>((rgba >> 8) & 0xff)), Channel(static_cast<int>(rgba & 0xff))};
}

std::optional<engine::Color> ParseHex(std::string_view digits) {
    const size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    const bool shortForm = n <= 4;
    const size_t perChannel = shortForm ? 1 : 2;
    // Alpha is preset to 255, so three or six digits, which never reach the fourth channel, give
    // an opaque colour.
    std::array<int, 4> bytes{0, 0, 0, 255};
    for (size_t channel = 0; channel * perChannel < n; ++channel) {
        int value = 0;
        for (size_t k = 0; k < perChannel; ++k) {
            const int d = HexDigit(digits[channel * perChannel + k]);
            if (d < 0) return std::nullopt;
            value = value * 16 + d;
        }
        // "#f80" means "#ff8800".
        bytes[channel] = shortForm ? value * 17 : value;
    }
    return engine::Color{Channel(bytes[0]), Channel(bytes[1]), Channel(bytes[2]), Channel(bytes[3])};
}

}  // namespace

int ToolMgr::RangeWithMax(int min, int max) const {
    return engine::Random::Rules().RangeInclusive(min, max);
}

std::string ToolMgr::GetTimeDesc(float _second, bool containZero) const {
    // Only an exact zero gets the dashes; 0.4 is truncated below and reads "00:00".
    if (_second == 0.0f && !containZero) return "--:--";
    // Truncation toward zero. A negative time (a clock set back) reads as no time left rather than a text
    // with minus signs inside it; NaN and values past the int range are pinned rather than undefined.
    int t = 0;
    if (!std::isnan(_second)) {
        constexpr float kMax = 2147483520.0f;  // largest float below 2^31
        t = static_cast<int>(std::clamp(_second, 0.0f, kMax));
    }
    const int minutes = t / 60;
    const int seconds = t % 60;
    std::string text;
    // Below 600 seconds the minutes have one digit and need padding: 75 gives "01:15", while 6000
    // gives "100:00".
    if (t < 600) text += '0';
    text += std::to_string(minutes);
    text += ':';
    if (seconds < 10) text += '0';
    text += std::to_string(seconds);
    return text;
}

engine::Color ToolMgr::HexToColor(std::string_view hex) const {
    if (!hex.empty() && hex.front() == '#') {
        // A malformed "#" text goes straight to the error and is not tried as a name; likewise hex
        // digits without the "#" are only looked up as a name.
        if (auto color = ParseHex(hex.substr(1))) return *color;
    } else {
        for (const NamedColor& named : kNamedColors) {
            if (EqualsIgnoreCase(hex, named.name)) return FromRgba(named.rgba);
        }
    }
    engine::Log::Error("Hex {} To Color Failed!", hex);
    return engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
}

int ToolMgr::Lerp(int a, int b, float t) const {
    if (std::isnan(t) || t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    // In 64 bits so that a span wider than int neither overflows nor wraps.
    const int64_t span = static_cast<int64_t>(b) - a;
    // The step is truncated, not the sum, so results lean toward a: from 10 to 0 at t = 0.25 the
    // step is -2.5, cut to -2, giving 8.
    const auto step = static_cast<int64_t>(static_cast<float>(span) * t);
    return static_cast<int>(a + step);
}

// Rotates the offset from the centre and adds the centre back. A positive angle turns +x toward +z
// or +y: (1, 0, 0) about the origin by 90 degrees ends near (0, 0, 1) with yAxis and near (0, 1,
// 0) without.
glm::vec3 ToolMgr::GetRotPos(glm::vec3 pos1, glm::vec3 centerPos, float angle, bool yAxis) const {
    const float r = angle * 0.017453292f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    const float dx = pos1.x - centerPos.x;
    if (yAxis) {
        const float dz = pos1.z - centerPos.z;
        return {centerPos.x + dx * c - dz * s, centerPos.y, centerPos.z + dz * c + dx * s};
    }
    const float dy = pos1.y - centerPos.y;
    return {centerPos.x + dx * c - dy * s, centerPos.y + dy * c + dx * s, centerPos.z};
}

// Takes the callback by value because the coroutine keeps its parameters across the wait, when a
// reference to the caller's object could dangle.
engine::Routine ToolMgr::CoDelayCallBack(std::function<void()> callBack, float delayTime) {
    co_await engine::WaitForSeconds{delayTime};
    if (callBack) callBack();
}

void ToolMgr::DelayCallBack(std::function<void()> callBack, float delayTime) const {
    CoDelegator::StartRoutine(CoDelayCallBack(std::move(callBack), delayTime), "CoDelayCallBack");
}

void ToolMgr::SetSprite(engine::Image* image, std::string_view spriteName, std::string_view atlasName,
                        bool setNative) {
    if (image == nullptr) return;
    std::string path = "Atlas/" + std::string(atlasName) + "/" + std::string(spriteName);
    // Loaded here to learn whether the sprite exists and, for setNative, how large it is; the
    // image itself is given the path.
    std::shared_ptr<const engine::Sprite> sprite = engine::Resources::LoadSprite(path);
    if (sprite == nullptr) {
        engine::Log::Error("setsprite is null" + std::string(atlasName) + "/" + std::string(spriteName));
        image->SetSprite({});
        return;
    }
    image->SetSprite(std::move(path));
    if (setNative) {
        if (auto* rect = image->gameObject().GetComponent<engine::RectTransform>()) {
            rect->SetSizeDelta(glm::vec2(sprite->size));
        }
    }
}
