/*
 * Runs avatar pictures against a small web server inside the test, which counts its requests. The
 * tests follow a picture from request to round sprite and cached file, and then check what must
 * not happen: junk kept, a token logged, or an address or file loaded just because an avatar names
 * it.
 */
#include "ui/CustomImageDownloader.h"

#include "engine/io/Files.h"
#include "support/Harness.h"
#include "support/WebServer.h"
#include "ui/Makers.h"

#include <filesystem>

namespace zimo {
namespace {

/// The picture service answers with a red oblong, or with junk for the id "junk".
struct CustomImageDownloaderTest : test::EngineTest {
    // The order of the members matters: the service's handler uses the picture and the counter, so
    // both are made before it and destroyed after it.
    const std::string redPicture = saveRedPicture();
    std::atomic<int> requests = 0;
    test::WebServer service{[this](const std::string& request) {
        ++requests;
        return test::WebServer::ok(request.find("junk") == std::string::npos ? redPicture : "<html>");
    }};

    // The address is known only once the service exists, so the setting is made here.
    CustomImageDownloaderTest() { host.settings.pictureServiceUrl = service.url() + "/people/"; }

    std::string saveRedPicture() const {
        Image image(300, 200);
        std::ranges::fill(image.pixels, colors::red);
        image.save(files::getWritablePath() + "red.png");
        return files::readText(files::getWritablePath() + "red.png");
    }

    CustomImageDownloader* showAvatar(const std::string& avatar) {
        auto* picture = show(CustomImageDownloader::createAvatar(avatar));
        picture->setPosition(visibleRect().centre());
        return picture;
    }

    static bool isCached(const CustomImageDownloader* picture) {
        return std::filesystem::exists(files::getWritablePath() + picture->getImageName());
    }
};

TEST_F(CustomImageDownloaderTest, DownloadsCutsRoundAndCaches) {
    useGl();

    auto* picture = showAvatar("3");
    picture->changeImage(host.settings.pictureServiceUrl + "42/picture");
    ASSERT_TRUE(waitUntil([&] { return picture->isImageDownloaded(); }));
    EXPECT_EQ(picture->getContentSize(), (Size{120, 120}));
    // The circle has a radius of 60. A point 50 above the centre lies inside it; one at (52, 52)
    // is about 73.5 away, outside the circle but still inside the 120 by 120 square.
    EXPECT_EQ(pixelAt(visibleRect().centre() + Vec2{0, 50}), colors::red);
    EXPECT_EQ(pixelAt(visibleRect().centre() + Vec2{52, 52}), colors::black);

    // The first sprite is gone before its answer comes.
    showAvatar("fb_43")->removeFromParent();
    // With 400 digits the id is longer than the 255 bytes that file systems commonly allow for a
    // name, so it cannot serve as the cached file's name as it stands.
    const std::string avatar = "fb_" + std::string(400, '7');
    picture = showAvatar(avatar);
    ASSERT_TRUE(waitUntil([&] { return picture->isImageDownloaded(); }));
    // Nothing is waited for here: the picture must come from the cache at once.
    EXPECT_TRUE(showAvatar(avatar)->isImageDownloaded());
}

TEST_F(CustomImageDownloaderTest, KeepsThePlaceholderAndTheTokenWhenTheAnswerIsNoPicture) {
    const std::string own = service.url() + "/junk?access_token=s3cret";
    // Makes the address the player's own, which is why it is requested at all; the next test shows
    // another address on the same server being refused.
    host.staticMethods["getProfileUri"] = own;
    const auto* picture = showAvatar(own);
    // The failure must be in the log first, or the checks below would pass before anything had
    // happened.
    ASSERT_TRUE(waitUntil([&] { return logged("Failed to download"); }));
    EXPECT_FALSE(logged("s3cret"));
    EXPECT_FALSE(isCached(picture));
    EXPECT_TRUE(test::findPicture("avatar_men.png"));
}

TEST_F(CustomImageDownloaderTest, LoadsNothingElseThatAPeerNames) {
    const std::string red = files::getWritablePath() + "red.png";
    // The red picture does exist on disk, so refusing it is no mere failure to find it. The
    // explicit length of 13 keeps the zero byte within the last name: 8 characters, the zero, and
    // 4 more.
    for (const std::string& avatar :
         std::vector<std::string>{red, "file://" + red, "red.png", "../Main/icon.png",
                                  service.url() + "/elsewhere", "fb_../elsewhere", "fb_%2e%2e/elsewhere",
                                  "fb_1?access_token=", std::string("coin.png\0.png", 13)})
        EXPECT_FALSE(showAvatar(avatar)->isImageDownloaded()) << avatar;

    const auto* allowed = showAvatar("fb_1");
    ASSERT_TRUE(waitUntil([&] { return allowed->isImageDownloaded(); }));
    // The loop only shows that nothing was loaded at once. A single request in total, the allowed
    // one, shows that none of the other names reached the server.
    EXPECT_EQ(requests, 1);
}

} // namespace
} // namespace zimo
