/*
 * Loads the pointer image once, at construction, and gives it to whichever window is set later. A
 * missing or unparseable cursor file leaves pointer_ empty, so the window gets a null cursor.
 */
#include "app/WindowManager.h"

#include <string>
#include <vector>

#include "app/CursorFile.h"
#include "data/FileSystem.h"
#include "data/PathAliases.h"
#include "platform/Window.h"

namespace zubo {

WindowManager::WindowManager() {
    std::string bytes;
    if (!files::ReadWholeFile(ResolvePath("DATA:Images/Cursors/wand.cur"), bytes)) return;
    platform::CursorImage image;
    if (ParseCursorFile(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), image))
        pointer_ = std::move(image);
}

void WindowManager::SetWindow(platform::Window* window) {
    window_ = window;
    if (window_) window_->SetCursor(pointer_ ? &*pointer_ : nullptr);
}

}  // namespace zubo
