/*
 * Creates a single OpenGL ES 2 context for the whole process on the first request; later requests
 * return at once. The pointer is file-wide, so hasContext gives the same answer for each view
 * object, even one made before the context was.
 */
#include "support/OffscreenView.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include <SDL.h>

namespace test {
namespace {

SDL_GLContext context = nullptr;

} // namespace

void OffscreenView::openContext() {
    if (context)
        return;
    // SDL_Init picks the driver, so the hint has to come first, and the override priority lets it
    // beat an SDL_VIDEODRIVER set in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        for (const auto channel :
             {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_ALPHA_SIZE, SDL_GL_STENCIL_SIZE})
            SDL_GL_SetAttribute(channel, 8);
        if (SDL_Window* window = SDL_CreateWindow("", 0, 0, width, height, SDL_WINDOW_OPENGL))
            context = SDL_GL_CreateContext(window);
    }
    if (!context) {
        std::fprintf(stderr, "No offscreen GL context: %s\n", SDL_GetError());
        std::abort();
    }
}

bool OffscreenView::hasContext() const {
    return context != nullptr;
}

} // namespace test
