/*
 * Carries a save between its file and the clipboard. Export works at once, while an import has two
 * phases: Import checks the text, keeps the entries in m_pending and asks the session to stop, and
 * ApplyImport later writes them to the file. ApplyImport must run only after the session has
 * ended, or the session's own quit save could overwrite the imported values.
 */
#include "app/SaveClipboard.h"

#include <fmt/format.h>

#include <utility>

#include "app/SaveTransfer.h"
#include "engine/core/Log.h"
#include "engine/data/SaveBackups.h"

namespace app {

// `writeGame` and `stop` may be empty. The clipboard's two functions must be set, as they are
// called without a test.
SaveClipboard::SaveClipboard(std::filesystem::path savePath, Clipboard clipboard,
                             std::function<void()> writeGame, std::function<void()> stop)
    : m_savePath(std::move(savePath)),
      m_clipboard(std::move(clipboard)),
      m_writeGame(std::move(writeGame)),
      m_stop(std::move(stop)) {}

std::string SaveClipboard::Export() {
    // Comes before the read, because the snapshot is taken from the file and would otherwise miss
    // progress still in memory.
    if (m_writeGame) m_writeGame();
    std::string error;
    std::optional<engine::SaveSnapshot> snapshot = engine::ReadSaveSnapshot(m_savePath, error);
    if (snapshot) {
        // What the game reads, so that the line always imports.
        std::vector<std::string> notes;
        snapshot = SnapshotAsLoaded(*snapshot, notes);
        for (const std::string& note : notes)
            engine::Log::Warning("save: export: {}", note);
    }
    // Without a snapshot the clipboard is not touched, and `error` still holds the reason the read
    // failed.
    if (!snapshot || !m_clipboard.set(WriteSaveLine(*snapshot), error)) {
        engine::Log::Warning("save: export to the clipboard failed: {}", error);
        return "Export failed: " + error;
    }
    engine::Log::Info("save: exported {} values to the clipboard", snapshot->entries.size());
    return "Save copied to the clipboard";
}

std::string SaveClipboard::Import() {
    std::string error;
    const std::optional<std::string> text = m_clipboard.get(error);
    if (!text) {
        engine::Log::Warning("save: cannot read the clipboard: {}", error);
        return "Import failed: " + error;
    }
    // An empty clipboard gets a hint for the player and is not logged as a failure.
    if (text->empty()) return "Copy an exported save first";
    std::optional<SaveText> save = ReadSaveText(*text, error);
    if (!save) {
        engine::Log::Warning("save: the clipboard's save was refused: {}", error);
        return "Import refused: " + error;
    }
    engine::Log::Info("save: {} values from the clipboard checked; the game restarts on them",
                      save->entries.size());
    // Stored before the stop is requested, so importPending is already true when the session winds
    // down. A refused import returns earlier and leaves one that is already waiting in place.
    m_pending = std::move(save->entries);
    if (m_stop) m_stop();
    return "Save checked: the game restarts on it";
}

bool SaveClipboard::ApplyImport(int64_t unixSeconds, std::string& message, std::string& error) {
    if (!m_pending) {
        error = "no import is waiting";
        return false;
    }
    // The entries are taken out before the file is touched, so a failed attempt is not repeated
    // with the same import.
    const std::vector<engine::SaveEntry> entries = std::move(*m_pending);
    m_pending.reset();
    const std::optional<engine::SaveBackup> backup = engine::MakeChangeBackup(m_savePath, unixSeconds, error);
    // The replacement is reached only once a backup exists; a failed backup leaves the save alone.
    if (!backup || !engine::ReplaceSaveEntries(m_savePath, entries, error)) return false;
    message = fmt::format("imported {} values from the clipboard; the save as it was is in {}",
                          entries.size(), backup->file.string());
    return true;
}

}  // namespace app
