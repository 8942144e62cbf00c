/*
 * Works out where the game reads and writes its files and passes that to the file layer.
 * InstalledDataDirectory finds shipped data beside an installed program. PlayerDirectory builds
 * the player's directory from the platform's user data home. SetUpPlayerFiles registers the
 * working directory together with that player directory. ScreenshotDirectory builds on whatever
 * user directory the file layer then reports.
 */
#include "app/UserFiles.h"

#include <filesystem>
#include <system_error>

#include "data/FileSystem.h"
#include "diagnostics/Log.h"
#include "platform/UserDirectories.h"

namespace zubo {

std::string InstalledDataDirectory(const std::string& programDirectory) {
    if (programDirectory.empty()) return {};
    // lexically_normal removes the ".." without touching the disk, so a program directory of
    // /usr/bin gives /usr/share/zubo.
    const std::filesystem::path data =
        (std::filesystem::path(programDirectory) / ".." / "share" / "zubo").lexically_normal();
    std::error_code ec;
    // The error code stops a missing or unreadable path from throwing; any failure counts as no
    // data directory.
    if (!std::filesystem::is_regular_file(data / "alias.lua", ec)) return {};
    return data.string();
}

std::string PlayerDirectory() {
    const std::string base = platform::UserDataHome();
    return base.empty() ? std::string() : base + "/zubo";
}

void SetUpPlayerFiles() {
    std::error_code ec;
    // Whatever the working directory is when this runs is registered as the shipped data.
    const std::string shipped = std::filesystem::current_path(ec).string();
    if (ec) {
        Log::Warning("Cannot tell the working directory: the player's files are not kept apart");
        return;
    }
    const std::string player = PlayerDirectory();
    // Reason used in the warning when PlayerDirectory is empty; PrepareWritableDirectory may
    // replace it with its own reason.
    std::string why = "no home directory is known";
    const bool writable = !player.empty() && platform::PrepareWritableDirectory(player, why);
    if (!writable)
        Log::Warning("Cannot use the player's directory %s (%s): progress, saved levels and screenshots "
                     "will not be kept",
                     player.empty() ? "$XDG_DATA_HOME/zubo" : player.c_str(), why.c_str());
    // Called even when the directory is unusable, so the file layer still gets the shipped
    // directory, and the flag says the player's one cannot be written.
    files::SetUserDirectory(shipped, player, writable);
}

std::string ScreenshotDirectory() {
    const std::string player = files::UserDirectory();
    return player.empty() ? std::string() : player + "/Screenshots";
}

}  // namespace zubo
