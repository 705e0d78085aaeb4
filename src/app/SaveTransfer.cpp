/*
 * Turns a save snapshot into text that can be checked, and back. The text is a header with the
 * format version, one JSON object per value and a closing CRC-32 line; the one-line form is that
 * whole text in base64 behind a header of its own. Reading peels the layers from the outside in:
 * size, base64, header, checksum, then each value's shape, uniqueness and key rules. The first
 * failure ends it with an error, and no partial result is returned.
 */
#include "app/SaveTransfer.h"

#include <array>
#include <charconv>
#include <limits>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/data/SqliteKeyValueStore.h"
#include "game/model/SaveKeys.h"

namespace app {
namespace {

using engine::SaveEntry;
using engine::ValueKind;

// The closing space belongs to the header: it keeps this from matching the start of a base64 line,
// which has "-" in that place.
constexpr std::string_view kHeader = "stackworks-save ";
constexpr std::string_view kLineHeader = "stackworks-save-base64 ";
constexpr std::string_view kChecksum = "checksum crc32 ";
// A character's position is its six-bit value; the decoder builds its reverse table from this same
// string.
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and writes them as four digits, with "=" for digits that have no
// byte behind them. "Hi" is 0x48 0x69, so n is 0x486900, its six-bit groups are 18, 6, 36 and 0,
// and the result is "SGk=".
std::string Base64Encode(std::string_view bytes) {
    std::string out;
    // Integer division rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Without the cast to uint8_t, a byte above 0x7f could be sign-extended where char is
        // signed and spill into the other bits.
        uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 2]);
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kBase64[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kBase64[n & 63] : '=';
    }
    return out;
}

// Strict: a space or line break inside the text is refused, so callers trim the ends first. Empty
// text decodes to an empty string.
std::optional<std::string> Base64Decode(std::string_view text) {
    std::array<int, 256> value{};
    value.fill(-1);
    for (int i = 0; i < 64; ++i)
        value[static_cast<uint8_t>(kBase64[i])] = i;
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t n = 0;
        int padding = 0;
        for (size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            // Padding only at the very end, at most two.
            if (c == '=' && i + 4 == text.size() && j >= 2) {
                // Padding still shifts n, so the digits before it land in their usual place:
                // "SGk=" gives 0x486900 again, and one padding character means that two bytes are
                // kept.
                ++padding;
                n <<= 6;
                continue;
            }
            const int v = value[static_cast<uint8_t>(c)];
            // Refuses characters outside the alphabet, "=" in a wrong place, and a digit after
            // padding, as in "SG=k".
            if (v < 0 || padding > 0) return std::nullopt;
            n = (n << 6) | static_cast<uint32_t>(v);
        }
        out += static_cast<char>((n >> 16) & 0xff);
        if (padding < 2) out += static_cast<char>((n >> 8) & 0xff);
        if (padding < 1) out += static_cast<char>(n & 0xff);
    }
    return out;
}

// Used by both writer and reader, so the comparison can be made on the whole line: the prefix,
// then eight lower-case hex digits with leading zeros.
std::string ChecksumLine(std::string_view body) {
    return fmt::format("{}{:08x}", kChecksum, Crc32(body));
}

// The lines are views into text, which must outlive them.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Lets a text saved with Windows line ends still match its checksum, which is computed
        // over lines ending in "\n" alone.
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    // Blank lines at the end are a copy-and-paste's, not the save's.
    while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string_view::npos)
        lines.pop_back();
    return lines;
}

// One value line; nullopt with error (without the line number) when it is not one.
std::optional<SaveEntry> ReadEntry(std::string_view line, std::string& error) {
    // With exceptions turned off, bad syntax comes back as a discarded value instead of a throw.
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a value line (it should be {\"key\":...,\"kind\":...,\"value\":...})";
        return std::nullopt;
    }
    // Three members with these three names present leave no room for an unknown one.
    if (j.size() != 3 || !j.contains("key") || !j.contains("kind") || !j.contains("value")) {
        error = "a value line holds exactly \"key\", \"kind\" and \"value\"";
        return std::nullopt;
    }
    if (!j["key"].is_string() || j["key"].get_ref<const std::string&>().empty()) {
        error = "the key is not a text";
        return std::nullopt;
    }
    SaveEntry entry{j["key"].get<std::string>(), int32_t{0}};
    const std::optional<ValueKind> kind =
        j["kind"].is_string() ? engine::SaveKindFromText(j["kind"].get<std::string>()) : std::nullopt;
    if (!kind) {
        error =
            fmt::format("key \"{}\": the kind {} is not int, float or string", entry.key, j["kind"].dump());
        return std::nullopt;
    }
    const nlohmann::json& v = j["value"];
    // A float may be written as a whole number, so 3 is read as 3.0. An int may not be written as
    // 3.0, which JSON parsing yields as a float.
    const bool fits = (*kind == ValueKind::Int && v.is_number_integer()) ||
                      (*kind == ValueKind::Float && v.is_number()) ||
                      (*kind == ValueKind::String && v.is_string());
    if (!fits) {
        error = fmt::format("key \"{}\": the value {} is not {}", entry.key, v.dump(),
                            engine::SaveKindText(*kind));
        return std::nullopt;
    }
    if (*kind == ValueKind::Int) {
        // Unsigned numbers are compared as uint64_t, because a huge one would wrap in int64_t:
        // 18446744073709551615 would become -1 and pass as in range.
        const bool inRange = v.is_number_unsigned()
                                 ? v.get<uint64_t>() <= std::numeric_limits<int32_t>::max()
                                 : v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                       v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
        if (!inRange) {
            error = fmt::format("key \"{}\": {} does not fit a 32-bit int", entry.key, v.dump());
            return std::nullopt;
        }
        entry.value = static_cast<int32_t>(v.get<int64_t>());
    } else if (*kind == ValueKind::Float) {
        entry.value = v.get<double>();
    } else {
        entry.value = v.get<std::string>();
    }
    return entry;
}

std::optional<SaveText> ReadPlainText(std::string_view text, std::string& error) {
    const std::vector<std::string_view> lines = SplitLines(text);
    if (lines.empty()) {
        error = "the file is empty";
        return std::nullopt;
    }
    SaveText save;
    const std::string_view header = lines[0];
    int version = 0;
    const char* end = header.data() + header.size();
    // The number must fill the rest of the line, so "1x" is refused. A missing or overflowing
    // number leaves version at 0, which the last test catches.
    if (!header.starts_with(kHeader) ||
        std::from_chars(header.data() + kHeader.size(), end, version).ptr != end || version < 1) {
        error = fmt::format(
            "line 1: not a Stackworks save (it should begin with \"{}\" and the format version)", kHeader);
        return std::nullopt;
    }
    if (version > static_cast<int>(engine::kCurrentSaveFormat)) {
        error = fmt::format(
            "line 1: written by a newer version of the game (save format {}, this build reads {})", version,
            static_cast<int>(engine::kCurrentSaveFormat));
        return std::nullopt;
    }
    save.formatVersion = version;

    size_t checksumAt = 0;
    for (size_t i = 1; i < lines.size() && checksumAt == 0; ++i)
        if (lines[i].starts_with(kChecksum)) checksumAt = i;
    if (checksumAt == 0) {
        error =
            fmt::format("the text ends at line {} without its checksum line: it is cut short", lines.size());
        return std::nullopt;
    }
    if (checksumAt + 1 < lines.size()) {
        error = fmt::format("line {}: text after the checksum line", checksumAt + 2);
        return std::nullopt;
    }
    // Rebuilds what WriteSaveText summed: the header and every value line, each ended by "\n". Any
    // change to how the writer lays out its lines must be matched here.
    std::string body;
    for (size_t i = 0; i < checksumAt; ++i) {
        body += lines[i];
        body += '\n';
    }
    if (lines[checksumAt] != ChecksumLine(body)) {
        error =
            fmt::format("line {}: the checksum does not match the values: the text was changed or damaged",
                        checksumAt + 1);
        return std::nullopt;
    }

    // Maps each key to the line it was first seen on, for the message about a duplicate.
    std::map<std::string, int, std::less<>> seen;
    for (size_t i = 1; i < checksumAt; ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        std::string why;
        std::optional<SaveEntry> entry = ReadEntry(lines[i], why);
        if (!entry) {
            error = fmt::format("line {}: {}", lineNo, why);
            return std::nullopt;
        }
        if (const auto it = seen.find(entry->key); it != seen.end()) {
            error = fmt::format("line {}: key \"{}\" appears twice (first on line {})", lineNo, entry->key,
                                it->second);
            return std::nullopt;
        }
        if (const std::optional<std::string> problem = SaveKeys::CheckEntry(*entry)) {
            error = fmt::format("line {}: key \"{}\" {}", lineNo, entry->key, *problem);
            return std::nullopt;
        }
        // Must come before the move below, which takes the key out of the entry.
        seen.emplace(entry->key, lineNo);
        save.entries.push_back(std::move(*entry));
        // Kept in step with entries: lines[n] is the text line that entries[n] came from.
        save.lines.push_back(lineNo);
    }
    return save;
}

}  // namespace

// The common reflected CRC-32, one byte per step through a table built on the first call. The text
// "123456789" gives cbf43926, a quick test after any change; a different result would make texts
// already exported fail their checksum.
uint32_t Crc32(std::string_view bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : bytes)
        crc = table[(crc ^ static_cast<uint8_t>(ch)) & 0xff] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Entries that pass their key's rules are copied as they are. Each one that fails adds a note and
// is then either kept in repaired form or dropped, so the result may hold fewer entries than the
// snapshot.
engine::SaveSnapshot SnapshotAsLoaded(const engine::SaveSnapshot& snapshot, std::vector<std::string>& notes) {
    engine::SaveSnapshot loaded{snapshot.formatVersion, {}};
    for (const SaveEntry& entry : snapshot.entries) {
        const std::optional<std::string> problem = SaveKeys::CheckEntry(entry);
        std::optional<SaveEntry> repaired = problem ? SaveKeys::RepairEntry(entry) : entry;
        if (problem) {
            notes.push_back(fmt::format(
                "key \"{}\" {}: {}", entry.key, *problem,
                repaired ? "exported as the game reads it" : "left out (the game reads its default)"));
        }
        if (repaired) loaded.entries.push_back(std::move(*repaired));
    }
    return loaded;
}

std::string WriteSaveText(const engine::SaveSnapshot& snapshot) {
    std::string body = fmt::format("{}{}\n", kHeader, snapshot.formatVersion);
    for (const SaveEntry& entry : snapshot.entries) {
        nlohmann::json line;
        line["key"] = entry.key;
        line["kind"] = engine::SaveKindText(entry.kind());
        std::visit([&](const auto& v) { line["value"] = v; }, entry.value);
        // dump() without an indent stays on one line and escapes line breaks inside strings, so a
        // value cannot split into two lines for the reader.
        body += line.dump();
        body += '\n';
    }
    return body + ChecksumLine(body) + "\n";
}

std::string WriteSaveLine(const engine::SaveSnapshot& snapshot) {
    // The encoded text includes its own header and checksum, so once decoded it goes through the
    // same checks as a plain file.
    return fmt::format("{}{}\n", kLineHeader, Base64Encode(WriteSaveText(snapshot)));
}

std::optional<SaveText> ReadSaveText(std::string_view text, std::string& error) {
    if (text.size() > kMaxSaveTextBytes) {
        error = fmt::format("the file holds {} bytes, more than a save's text can ({} bytes)", text.size(),
                            kMaxSaveTextBytes);
        return std::nullopt;
    }
    // Leading blanks are skipped only to recognize the base64 form. Plain text is passed on
    // untouched, so a blank line before its header is refused.
    const size_t start = text.find_first_not_of(" \t\r\n");
    if (start != std::string_view::npos && text.substr(start).starts_with(kLineHeader)) {
        std::string_view encoded = text.substr(start + kLineHeader.size());
        const size_t last = encoded.find_last_not_of(" \t\r\n");
        // Trailing blanks have to go, as the decoder takes only whole groups of four. If nothing
        // is left, the decoded text is empty and ReadPlainText reports that.
        encoded = last == std::string_view::npos ? std::string_view() : encoded.substr(0, last + 1);
        std::optional<std::string> decoded = Base64Decode(encoded);
        if (!decoded) {
            error = "line 1: the base64 text is damaged or cut short";
            return std::nullopt;
        }
        if (std::string_view(*decoded).starts_with(kLineHeader)) {
            error = "line 1: the base64 text holds another base64 text";
            return std::nullopt;
        }
        std::optional<SaveText> save = ReadPlainText(*decoded, error);
        // Line numbers in the error count lines of the decoded text, not of the file the player
        // sees, hence the prefix.
        if (!save) error = "in the base64 text: " + error;
        return save;
    }
    return ReadPlainText(text, error);
}

}  // namespace app
