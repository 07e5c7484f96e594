#pragma once

union SDL_Event;

namespace host {

class LoopWindow;

/// Passes a mouse or keyboard event on to the engine: the mouse is the finger, and Esc is the back key.
void deliverInput(const SDL_Event& event, const LoopWindow& window);

} // namespace host
