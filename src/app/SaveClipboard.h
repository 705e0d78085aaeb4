#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/SaveSnapshot.h"

namespace app {

// The settings' "Export save" and "Import save": the save as one pasteable line (SaveTransfer) through a
// clipboard. An import is checked whole at once; a sound one ends the session (asked through `stop`), and
// once the session has written itself out and let go of the save, the save is backed up and replaced in one
// transaction and a new session starts on it.
class SaveClipboard {
public:
    struct Clipboard {
        std::function<bool(const std::string& text, std::string& error)> set;
        std::function<std::optional<std::string>(std::string& error)> get;
    };

    SaveClipboard(std::filesystem::path savePath, Clipboard clipboard, std::function<void()> writeGame,
                  std::function<void()> stop);

    // Writes the game's state to the save, then copies the save. Returns what the player is told.
    std::string Export();
    // Reads and checks the clipboard's save; a sound one waits for ApplyImport. Returns what the player is
    // told.
    std::string Import();

    bool importPending() const { return m_pending.has_value(); }
    // With the session over: backs the save up, then puts the checked import in its place. False (the save
    // unchanged, the import dropped) with `error` set on failure.
    bool ApplyImport(int64_t unixSeconds, std::string& message, std::string& error);

private:
    std::filesystem::path m_savePath;
    Clipboard m_clipboard;
    std::function<void()> m_writeGame;
    std::function<void()> m_stop;
    std::optional<std::vector<engine::SaveEntry>> m_pending;
};

}  // namespace app
