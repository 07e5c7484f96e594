/*
 * Sets the language and frame length for a tour, takes its sights and waits for texts and toasts.
 * When a test ends, complaints that the game only logged become failures, so no test has to look
 * for them itself.
 */
#include "tour/Tour.h"

#include "host/Locale.h"
#include "ui/Toast.h"

namespace test {

Tour::Tour() {
    host.language = host::readLocale().language;
    frameSeconds = 0.05;
    // Round avatars are drawn once, when their screen is built.
    if (takesPictures)
        useGl();
}

Tour::~Tour() {
    for (const char* complaint :
         {"Missing ", "Unreadable ", "Sound not found", "NO key found", "parsing error"})
        EXPECT_FALSE(logged(complaint)) << complaint;
}

// Without pictures the frame is still batched, so the screen is laid out in either case.
void Tour::see(const std::string& name) {
    if (takesPictures)
        screenshot(name);
    else
        engine::director().batchFrame();
}

void Tour::awaitText(std::string_view text, double limitSeconds) {
    EXPECT_TRUE(stepUntil([&] { return findText(text); }, limitSeconds))
        << text << " is not among " << testing::PrintToString(shownTexts());
}

void Tour::awaitCalm() {
    EXPECT_TRUE(stepUntil([] { return !find<zimo::Toast>(); }));
}

} // namespace test
