/*
 * Turns SDL events into calls on the engine's event dispatcher. Mouse positions go through the
 * window to fractions of the view and from there into the director's visible rectangle, while keys
 * are either editing keys, acted on when pressed, or Esc, acted on when released. Other events are
 * dropped.
 */
#include "host/WindowInput.h"

#include "engine/scene/Director.h"
#include "host/LoopSeams.h"

#include <SDL.h>

namespace host {
namespace {

using namespace engine;

std::optional<EditKey> editKeyFor(const SDL_Keysym& key) {
    // Tested before the switch, since these depend on a modifier. A plain V gives no edit key and
    // arrives as text input instead.
    if ((key.sym == SDLK_v && (key.mod & KMOD_CTRL)) || (key.sym == SDLK_INSERT && (key.mod & KMOD_SHIFT)))
        return EditKey::Paste;
    switch (key.sym) {
    case SDLK_LEFT: return EditKey::Left;
    case SDLK_RIGHT: return EditKey::Right;
    case SDLK_HOME: return EditKey::Home;
    case SDLK_END: return EditKey::End;
    case SDLK_BACKSPACE: return EditKey::Backspace;
    case SDLK_DELETE: return EditKey::Delete;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return EditKey::Enter;
    default: return std::nullopt;
    }
}

} // namespace

void deliverInput(const SDL_Event& event, const LoopWindow& window) {
    EventDispatcher& input = director().getEventDispatcher();
    const Rect visible = director().getVisibleRect();
    const auto toWorld = [&](int x, int y) {
        // The fractions fall outside 0 to 1 for a point on the bars, so the world point then lies
        // outside the visible rectangle.
        const Vec2 fractions = window.toViewFractions(x, y);
        return visible.at(fractions.x, fractions.y);
    };

    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // What lies under the bars beside the view cannot be seen, so it cannot be touched.
        if (const Vec2 point = toWorld(event.button.x, event.button.y);
            event.button.button == SDL_BUTTON_LEFT && visible.contains(point))
            input.touchBegan(point);
        break;
    case SDL_MOUSEMOTION:
        // Moves and releases are not checked against the view, so a drag that strays onto the bars
        // still goes on and ends.
        if (event.motion.state & SDL_BUTTON_LMASK)
            input.touchMoved(toWorld(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            input.touchEnded(toWorld(event.button.x, event.button.y));
        break;
    case SDL_MOUSEWHEEL:
        input.wheelTurned(toWorld(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY);
        break;
    case SDL_TEXTINPUT: input.textTyped(event.text.text); break;
    case SDL_KEYDOWN:
        if (const auto key = editKeyFor(event.key.keysym))
            input.editKeyPressed(*key);
        break;
    case SDL_KEYUP:
        if (event.key.keysym.sym == SDLK_ESCAPE)
            input.keyReleased(KeyCode::Back);
        break;
    default: break;
    }
}

} // namespace host
