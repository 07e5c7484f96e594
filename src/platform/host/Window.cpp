#include "host/Window.h"

#include "engine/render/GlBackend.h"
#include "host/SubBufferCopy.h"
#include "host/System.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

namespace host {
namespace {

constexpr int aspectWidth = 9;
constexpr int aspectHeight = 16;
constexpr int preferredHeight = 1024;
constexpr int minimumHeight = 320;

constexpr int widthFor(int height) {
    return height * aspectWidth / aspectHeight;
}

/// The software renderer's threads, unless the user says otherwise. It wakes every one of them for each
/// frame, which costs a frame that changes a few boxes more than their pixels do; a few threads still draw
/// a whole frame in a fraction of its time.
constexpr int softwareRendererThreads = 6;

/// Read once, when the renderer starts, so before any window is made.
void limitSoftwareRendererThreads() {
    const int threads = std::min(SDL_GetCPUCount(), softwareRendererThreads);
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

/// Left to itself, SDL settles for a window that nobody can see.
bool startVideo() {
    if (environmentVariable("SDL_VIDEODRIVER").empty()) {
        const bool wayland = !environmentVariable("WAYLAND_DISPLAY").empty();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland ? "x11,wayland" : "x11");
    }
    SDL_SetHint(SDL_HINT_APP_NAME, "Zimo");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    return SDL_Init(SDL_INIT_VIDEO) == 0;
}

void requestContext(const engine::ContextAttributes& attributes) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencil);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attributes.multisamples);
}

/// The preferred height, but less on a small screen and more on a dense one.
int heightForScreen() {
    SDL_Rect screen;
    if (SDL_GetDisplayUsableBounds(0, &screen) != 0)
        return preferredHeight;
    const int height = std::clamp(preferredHeight, screen.h * 2 / 3, screen.h * 9 / 10);
    return std::max(minimumHeight, height - height % aspectHeight);
}

} // namespace

engine::PixelRect fitView(int width, int height) {
    const int viewHeight = std::max(1, std::min(height, width * aspectHeight / aspectWidth));
    const int viewWidth = std::max(1, std::min(width, widthFor(height)));
    return {(width - viewWidth) / 2, (height - viewHeight) / 2, viewWidth, viewHeight};
}

std::unique_ptr<Window> Window::open(const engine::ContextAttributes& attributes, std::string& error) {
    std::unique_ptr<Window> opened(new Window());
    limitSoftwareRendererThreads();
    if (!startVideo()) {
        error = std::string("There is no display to open a window on (") + SDL_GetError() + ").";
        return nullptr;
    }
    requestContext(attributes);
    const int height = heightForScreen();
    opened->window =
        SDL_CreateWindow("Zimo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, widthFor(height), height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (opened->window)
        opened->context = SDL_GL_CreateContext(opened->window);
    if (!opened->context) {
        error = std::string("Cannot open a window with OpenGL ES 2 (") + SDL_GetError() + ").";
        return nullptr;
    }
    SDL_SetWindowMinimumSize(opened->window, widthFor(minimumHeight), minimumHeight);
    // Found out without waiting for the screen.
    SDL_GL_SetSwapInterval(0);
    opened->keeps = engine::gl::surfaceKeepsPixels([&] { opened->present(); });
    SDL_GL_SetSwapInterval(1);
    // A part is shown only on a surface that keeps the rest.
    if (opened->keeps)
        opened->subBuffer = SubBufferCopy::find(opened->window);
    SDL_StopTextInput();
    return opened;
}

// SDL stays up to the end of the process: pictures may still be decoding, and a GL driver that is unloaded
// leaves its memory behind.
Window::~Window() {
    if (context)
        SDL_GL_DeleteContext(context);
    if (window)
        SDL_DestroyWindow(window);
}

engine::PixelRect Window::getViewport() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return fitView(width, height);
}

float Window::getAspectRatio() const {
    return float{aspectWidth} / aspectHeight;
}

engine::Vec2 Window::toViewFractions(int x, int y) const {
    // The mouse moves in the window's units, which on a dense screen are several pixels each.
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const engine::PixelRect view = fitView(width, height);
    const auto fraction = [](int offset, int length) {
        return (static_cast<float>(offset) + 0.5f) / static_cast<float>(length);
    };
    return {fraction(x - view.x, view.width), fraction(height - 1 - y - view.y, view.height)};
}

bool Window::isMinimised() const {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
}

void Window::setIcon(const std::string& file) {
    if (SDL_Surface* icon = IMG_Load(file.c_str())) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

void Window::present(const std::vector<engine::PixelRect>& redrawn) {
    if (subBuffer && !redrawn.empty())
        subBuffer->copy(redrawn);
    else
        SDL_GL_SwapWindow(window);
}

void Window::refresh() {
    // Where every frame is swapped, the last swap did this.
    if (subBuffer)
        SDL_GL_SwapWindow(window);
}

void Window::raise() {
    if (isMinimised())
        SDL_RestoreWindow(window);
    SDL_RaiseWindow(window);
}

void Window::hide() {
    SDL_HideWindow(window);
}

} // namespace host
