/*
 * Copies parts of a window's back buffer to the screen through a GLX extension, where the rest may
 * stay as it is. find checks that the window, the context and the driver all allow it and
 * otherwise returns null; copy then works with the display and window that find took from SDL.
 */
#include "host/SubBufferCopy.h"

#include <algorithm>
#include <string_view>

#include <SDL.h>
#include <SDL_syswm.h>

namespace host {
namespace {

constexpr std::string_view extension = "GLX_MESA_copy_sub_buffer";

// Compares whole words, since a plain search would also accept a longer name that contains this
// one. A null list counts as empty.
bool listsWord(const char* list, std::string_view word) {
    for (std::string_view rest = list ? list : ""; !rest.empty();) {
        const std::size_t end = std::min(rest.find(' '), rest.size());
        if (rest.substr(0, end) == word)
            return true;
        // Skips the word and its space; the last word has no space, so the cut is held to what is
        // left.
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return false;
}

template <class Function>
Function lookUp(const char* name) {
    return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

} // namespace

std::unique_ptr<SubBufferCopy> SubBufferCopy::find(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads this version to know the layout of the struct, and the query fails without it.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    // SDL may have made the context with EGL, whose surfaces GLX cannot copy from.
    const auto currentContext = lookUp<void* (*)()>("glXGetCurrentContext");
    const auto extensions = lookUp<const char* (*)(Display*, int)>("glXQueryExtensionsString");
    const auto copy = lookUp<CopyFunction>("glXCopySubBufferMESA");
    Display* display = info.info.x11.display;
    // Each pointer is tested before it is called, so the order of these conditions matters.
    if (!currentContext || !currentContext() || !extensions || !copy ||
        !listsWord(extensions(display, DefaultScreen(display)), extension))
        return nullptr;
    return std::unique_ptr<SubBufferCopy>(new SubBufferCopy(copy, display, info.info.x11.window));
#else
    (void)window;
    return nullptr;
#endif
}

// Boxes without area are skipped, and an empty list copies nothing, so a caller that means the
// whole window must show it another way.
void SubBufferCopy::copy(const std::vector<engine::PixelRect>& areas) const {
    for (const engine::PixelRect& area : areas)
        if (area.width > 0 && area.height > 0)
            copyArea(display, drawable, area.x, area.y, area.width, area.height);
}

} // namespace host
