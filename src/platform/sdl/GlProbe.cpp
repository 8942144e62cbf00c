/*
 * Asks the graphics driver which OpenGL version it provides, using SDL and a hidden 64x64 window,
 * and reports errors both on stderr and in a message box. ProbeOpenGlVersion first requests a 3.3
 * core context. Only when that yields no version does it reset the attributes and try the driver's
 * default context, so that the answer still names what the machine offers. SDL is initialised and
 * quit within the one call.
 */
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>

#include "platform/Launching.h"

namespace zubo::platform {
namespace {

// The GL_VERSION of a context made with the attributes set now.
std::optional<std::string> TryContext(SDL_Window* window) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return std::nullopt;
    std::optional<std::string> version;
    // The version stays empty if the context cannot be made current; the context is deleted either
    // way.
    if (SDL_GL_MakeCurrent(window, context) == 0) {
        const GLubyte* text = glGetString(GL_VERSION);
        if (text) version = reinterpret_cast<const char*>(text);
    }
    SDL_GL_DeleteContext(context);
    return version;
}

}  // namespace

std::optional<std::string> ProbeOpenGlVersion(std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    std::optional<std::string> version;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window = SDL_CreateWindow("zubo-launcher", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64,
                                          64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window) {
        version = TryContext(window);
        SDL_DestroyWindow(window);
    }
    if (!version) {
        // No 3.3 core context: what the driver offers by default, to name it.
        SDL_GL_ResetAttributes();
        window = SDL_CreateWindow("zubo-launcher", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64, 64,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) {
            version = TryContext(window);
            SDL_DestroyWindow(window);
        }
        // Set only when even the default context gave no version, so a failed 3.3 attempt alone is
        // not an error.
        if (!version) error = SDL_GetError();
    }
    SDL_Quit();
    return version;
}

void ShowErrorBox(const std::string& title, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    std::fflush(stderr);
    // Printed before the box so the text is kept where no box can be shown; the null parent gives
    // a box of its own.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

}  // namespace zubo::platform
