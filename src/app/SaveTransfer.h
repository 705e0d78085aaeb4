#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/SaveSnapshot.h"

namespace app {

// The save as text a player can copy to another machine:
//
//   stackworks-save 1                                  the save format version
//   {"key":"Gold","kind":"string","value":"1200"}      one line per value, sorted by key
//   ...
//   checksum crc32 5a1c09fe                            over every line above, each ending in "\n"
//
// or that whole text in base64 on one pasteable line, "stackworks-save-base64 <text>". Reading accepts
// either, with "\r\n" line ends too.

// Larger than any real save's text by far; anything bigger is refused unread.
inline constexpr size_t kMaxSaveTextBytes = 4 * 1024 * 1024;

// The snapshot as the game reads it, so that an export always imports: a value the key rules (SaveKeys)
// refuse is written as its repair or left out (the game reads its default), each told in one line of notes.
engine::SaveSnapshot SnapshotAsLoaded(const engine::SaveSnapshot& snapshot, std::vector<std::string>& notes);

std::string WriteSaveText(const engine::SaveSnapshot& snapshot);
std::string WriteSaveLine(const engine::SaveSnapshot& snapshot);

struct SaveText {
    int formatVersion = 0;
    std::vector<engine::SaveEntry> entries;
    std::vector<int> lines;  // the line each entry came from
};

// Reads and checks a save text: its header, its checksum, every line's form, every key's kind and range
// (SaveKeys, the rules loading applies) and no key twice. On any fault, nullopt and error names the line and
// the key.
std::optional<SaveText> ReadSaveText(std::string_view text, std::string& error);

// CRC-32 (IEEE 802.3) of bytes.
uint32_t Crc32(std::string_view bytes);

}  // namespace app
