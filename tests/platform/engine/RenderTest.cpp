#include "engine/core/Scheduler.h"
#include "engine/io/Files.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ParticleExplosion.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "support/Harness.h"
#include "support/OffscreenView.h"
#include "support/Process.h"

#include <cmath>
#include <limits>
#include <utility>

namespace engine {

void PrintTo(Color color, std::ostream* out) {
    *out << +color.r << ',' << +color.g << ',' << +color.b << ',' << +color.a;
}

namespace {

using namespace colors;

constexpr Vec2 middle{384, 512};

class RenderTest : public test::EngineTest {
protected:
    /// Writes a picture of 60 x 60 design units; `colorAt` gets design units from its centre, y up.
    std::string picture(const std::string& name, const std::function<Color(int x, int y)>& colorAt) {
        Image image(120, 120);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                image.at(x, y) = colorAt(x / 2 - 30, 29 - y / 2);
        EXPECT_TRUE(image.save(tempFolder / name));
        return tempFolder / name;
    }

    std::string disc() {
        return picture("disc.png", [](int x, int y) { return x * x + y * y < 900 ? white : transparent; });
    }

    std::string redOverBlue() {
        return picture("halves.png", [](int, int y) { return y >= 0 ? red : blue; });
    }

    template <class T>
    T* showInMiddle(T* node) {
        node->setPosition(middle);
        return show(node);
    }

    /// A disc on a green backdrop, off the view's pixels, with a child that blends over it: the content of a
    /// node drawn as a picture.
    std::pair<Sprite*, Sprite*> showDiscWithFace() {
        show(make<LayerColor>(green));
        auto* node = showInMiddle(make<Sprite>(disc()));
        node->setPosition(middle + Vec2{0.3f, 0.6f});
        auto* face = node->addChild(make<Sprite>(redOverBlue()));
        face->setPosition(50, 40);
        face->setOpacity(160);
        return {node, face};
    }

    /// Offsets from the middle of the view, with the colours that they must show.
    void expectColors(std::initializer_list<std::pair<Vec2, Color>> points) {
        const Image frame = pixels();
        for (const auto& [offset, color] : points)
            EXPECT_EQ(pixelAt(frame, middle + offset), color) << "at " << offset.x << ", " << offset.y;
    }
};

TEST_F(RenderTest, SpritesStretchFlipAndTurnClockwise) {
    auto* sprite = showInMiddle(make<Sprite>(redOverBlue()));
    EXPECT_EQ(sprite->getContentSize(), (Size{60, 60}));
    sprite->setContentSize({200, 100});
    expectColors({{{95, 45}, red}, {{-95, -45}, blue}, {{0, 55}, black}});
    sprite->setFlippedY(true);
    expectColors({{{0, 45}, blue}});
    sprite->setRotation(90);
    expectColors({{{45, 95}, blue}, {{-45, 0}, red}});
}

TEST_F(RenderTest, APictureDrawnSmallShowsTheAverageOfItsPixels) {
    // Drawn at a fifteenth, then at a sixth of its size: every level down to a pixel has to be there.
    constexpr Color plum{200, 40, 90};
    const auto stripes = [](int x, int) { return x % 2 ? white : black; };
    const auto plain = [](int, int) { return plum; };
    for (const auto& [width, height, colorAt, expected] :
         {std::tuple{120, 120, +stripes, Color{128, 128, 128}}, std::tuple{45, 27, +plain, plum}}) {
        Image image(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.at(x, y) = colorAt(x, y);
        const std::string file = tempFolder / ("small" + std::to_string(width) + ".png");
        ASSERT_TRUE(image.save(file));
        showInMiddle(make<Sprite>(file))->setScale(16.0f / static_cast<float>(width));
        const Color seen = pixelAt(middle);
        for (const auto channel : {&Color::r, &Color::g, &Color::b})
            EXPECT_NEAR(seen.*channel, expected.*channel, 16) << width;
        scene()->removeAllChildren();
    }
}

TEST_F(RenderTest, AWarmedPictureIsDecodedAheadAndThenTakenFromTheCache) {
    const std::string file = disc();
    Texture::warm(file);
    Texture::warm(file);
    const int reads = Texture::getReadCount();
    const std::vector<std::string> names = Texture::namesLoadedBy([&] {
        showInMiddle(make<Sprite>(file));
        Texture::warm(file);
        showInMiddle(make<Sprite>(file))->setPosition(middle + Vec2{100, 0});
        make<Sprite>("absent.png");
    });
    expectColors({{{}, white}, {{0, 35}, black}, {{100, 0}, white}});
    EXPECT_EQ(Texture::getReadCount(), reads);
    EXPECT_EQ(names, (std::vector<std::string>{file, "absent.png"}));

    Texture::warm("absent.png");
    EXPECT_EQ(make<Sprite>("absent.png"), nullptr);
}

TEST_F(RenderTest, AWarmedPictureGoesToGlInAFrameBeforeTheOneThatShowsIt) {
    useGl();
    const std::vector<std::string> files{disc(), redOverBlue()};
    const int uploads = Texture::getUploadCount();
    for (const std::string& file : files)
        Texture::warm(file);
    // Each arrival wakes a host that sleeps, and each frame's drawing uploads one.
    ASSERT_TRUE(test::eventually([] { return hasPostedTasks(); }));
    for (int frame = 1; frame <= 2; ++frame) {
        ASSERT_TRUE(test::eventually([&] {
            stepFrame();
            director().drawIfChanged();
            return Texture::getUploadCount() == uploads + frame;
        }));
    }
    stepFrame();
    director().drawIfChanged();
    EXPECT_EQ(director().secondsToNextUpdate(), std::numeric_limits<double>::infinity());

    showInMiddle(make<Sprite>(files[0]));
    showInMiddle(make<Sprite>(files[1]))->setPosition(middle + Vec2{100, 0});
    expectColors({{{}, white}, {{100, 20}, red}, {{100, -20}, blue}});
    EXPECT_EQ(Texture::getUploadCount(), uploads + 2);
}

TEST_F(RenderTest, OpacityPassesToChildrenOnlyWhenAsked) {
    auto* backdrop = show(make<LayerColor>(red.withAlpha(0)));
    backdrop->addChild(make<LayerColor>(green));
    expectColors({{{}, green}});
    backdrop->setCascadeOpacityEnabled(true);
    expectColors({{{}, black}});
}

TEST_F(RenderTest, NineSliceCornersKeepTheirSize) {
    const auto corners = [](int x, int y) { return std::abs(x) > 10 && std::abs(y) > 10 ? red : green; };
    showInMiddle(make<NineSliceSprite>(picture("frame.png", corners)))->setContentSize({400, 200});
    expectColors({{{-185, 85}, red}, {{185, -85}, red}, {{-160, 95}, green}, {{195, -65}, green}});
}

TEST_F(RenderTest, ProgressShowsASectorOrAStrip) {
    auto* ring = showInMiddle(make<ProgressTimer>(disc(), ProgressTimer::Type::Radial));
    ring->setPercentage(37.5f);
    expectColors({{{5, 20}, white}, {{20, -10}, white}, {{10, -20}, black}, {{-5, 20}, black}});
    ring->setReverseDirection(true);
    expectColors({{{5, 20}, black}, {{-20, -10}, white}});
    ring->removeFromParent();

    showInMiddle(make<ProgressTimer>(disc(), ProgressTimer::Type::Bar))->setPercentage(25);
    expectColors({{{-20, 0}, white}, {{-10, 0}, black}});
}

TEST_F(RenderTest, ClippingShowsChildrenOnlyInsideItsOwnStencil) {
    for (const auto& [offset, color] : {std::pair{0.0f, red}, std::pair{100.0f, green}}) {
        auto* window = show(make<ClippingNode>(make<Sprite>(disc()), 0.3f));
        window->setPosition(middle + Vec2{offset, 0});
        window->addChild(make<LayerColor>(color))->setPosition(-middle);
    }
    expectColors({{{}, red}, {{26, 26}, black}, {{100, 0}, green}, {{50, 0}, black}});
}

TEST_F(RenderTest, ARenderTextureCutsAPictureToAMaskAndIsSaved) {
    useGl();
    auto* mask = make<Sprite>(disc());
    auto* face = make<Sprite>(redOverBlue());
    mask->setPosition(30, 30);
    face->setPosition(30, 30);
    face->setBlendFunc({BlendFactor::DestinationAlpha, BlendFactor::OneMinusSourceAlpha});
    auto* cut = make<RenderTexture>(Size{60, 60}, std::vector<Node*>{mask, face});
    ASSERT_TRUE(cut->saveToFile("cut.png"));

    show(make<LayerColor>(green));
    showInMiddle(make<Sprite>(files::getWritablePath() + "cut.png"));
    expectColors({{{0, 20}, red}, {{0, -20}, blue}, {{27, 27}, green}});
}

/// How much two frames differ within a box of the view: the largest difference of a channel, and the
/// share of pixels where a channel differs by more than `noticeable`.
std::pair<int, double> differences(const Image& one, const Image& other, PixelRect box, int noticeable = 0) {
    int most = 0, noticed = 0;
    for (int y = box.y; y < box.y + box.height; ++y) {
        for (int x = box.x; x < box.x + box.width; ++x) {
            int pixel = 0;
            for (const auto channel : {&Color::r, &Color::g, &Color::b, &Color::a})
                pixel = std::max(pixel, std::abs(one.at(x, y).*channel - other.at(x, y).*channel));
            most = std::max(most, pixel);
            noticed += pixel > noticeable;
        }
    }
    return {most, static_cast<double>(noticed) / (box.width * box.height)};
}

TEST_F(RenderTest, ANodeDrawnAsAPictureShowsWhatItDrawsAsOneQuad) {
    useGl();
    const auto [node, face] = showDiscWithFace();
    const auto box = [&] {
        const Rect world = node->getWorldBoundingBox();
        const Vec2 origin = world.origin - director().getVisibleOrigin() - Vec2{2, 2};
        return PixelRect{static_cast<int>(origin.x), static_cast<int>(origin.y) - 60, 100, 100};
    };
    const auto frameAt = [&](float scale) {
        node->setScale(scale);
        stepFrame();
        return pixels();
    };
    const Image whole = frameAt(1), shrunk = frameAt(0.9f);
    const std::size_t layers = director().batchFrame().vertices.size(), backdropAndQuad = 12;

    // Content is pictured once it has stood since an earlier frame, and every list of a frame is alike.
    node->setDrawnAsPicture(true);
    frameAt(1);
    EXPECT_EQ(director().batchFrame().vertices.size(), layers);
    EXPECT_LE(differences(frameAt(1), whole, box()).first, 2);
    EXPECT_EQ(director().batchFrame().vertices.size(), backdropAndQuad);
    // Scaled, it is sampled once more, which softens hard edges a little; a picture upside down, a pixel
    // off or with its alpha applied twice would differ over the whole face.
    EXPECT_LT(differences(frameAt(0.9f), shrunk, box(), 32).second, 0.01);

    node->setScale(1);
    face->setColor(black);
    for (const std::size_t vertices : {layers, backdropAndQuad}) {
        stepFrame();
        EXPECT_EQ(director().batchFrame().vertices.size(), vertices);
    }
    expectColors({{{40, 20}, Color{0, 95, 0}}, {{20, 20}, Color{95, 95, 95}}});
    // Content that blends with what lies below cannot be kept apart from it.
    face->setBlendFunc({BlendFactor::DestinationAlpha, BlendFactor::OneMinusSourceAlpha});
    for (int frame = 0; frame < 2; ++frame) {
        stepFrame();
        EXPECT_EQ(director().batchFrame().vertices.size(), layers);
    }
}

/// A window of the game's shape, a share of the surface's size.
class SmallerView : public test::OffscreenView {
public:
    explicit SmallerView(float share) : share(share) {}
    PixelRect getViewport() const override {
        return {0, 0, static_cast<int>(std::lround(width * share)),
                static_cast<int>(std::lround(height * share))};
    }

private:
    float share;
};

TEST_F(RenderTest, APictureIsMadeAgainForAWindowThatShrankButNotForAPulse) {
    useGl();
    const auto [node, face] = showDiscWithFace();
    const auto frame = [&] {
        stepFrame();
        return pixels();
    };
    const auto uploadsOver = [&](std::initializer_list<float> scales) {
        const int before = Texture::getUploadCount();
        for (const float scale : scales) {
            node->setScale(scale);
            frame();
        }
        return Texture::getUploadCount() - before;
    };

    // Made in the whole window, then drawn in one of 3/4 of its size as the content would be itself.
    frame();
    node->setDrawnAsPicture(true);
    EXPECT_EQ(uploadsOver({1, 1}), 1);
    director().setView(std::make_unique<SmallerView>(0.75f));
    frame();
    const Image pictured = frame();
    node->setDrawnAsPicture(false);
    EXPECT_LE(differences(pictured, frame(), {0, 0, pictured.width, pictured.height}).first, 2);

    // A pulse keeps the picture of its largest size. A window that shrinks while the pulse has the content
    // small makes it once more, at that largest size, and not again as the pulse grows.
    node->setDrawnAsPicture(true);
    EXPECT_EQ(uploadsOver({1, 1, 0.95f, 0.9f, 1}), 1);
    node->setScale(0.9f);
    director().setView(std::make_unique<SmallerView>(0.5f));
    EXPECT_EQ(uploadsOver({0.9f, 0.9f}), 1);
    EXPECT_EQ(uploadsOver({0.95f, 1, 0.95f, 0.9f, 1}), 0);
}

TEST_F(RenderTest, APictureThatGlCannotHoldIsNoneAndLeavesTheViewAsItWas) {
    show(make<LayerColor>(green));
    expectColors({{{}, green}});
    const DrawList& list = director().batchFrame();
    // Wider than GL holds anywhere; the same list fits.
    EXPECT_FALSE(gl::drawToImage(list, 1 << 16, 1));
    EXPECT_TRUE(logged("GL cannot draw a picture of 65536 x 1"));
    const std::optional<Image> fits = gl::drawToImage(list, 4, 4);
    ASSERT_TRUE(fits);
    EXPECT_EQ(fits->at(2, 2), green);
    expectColors({{{}, green}});
}

TEST_F(RenderTest, ANodeDrawsThroughItsProgramOrWithoutABrokenOne) {
    auto* sprite = showInMiddle(make<Sprite>(redOverBlue()));
    sprite->setShaderProgram(ShaderProgram::load("gray.vsh", "gray.fsh"));
    expectColors({{{0, 20}, {76, 76, 76}}});
    sprite->setShaderProgram(make<ShaderProgram>("junk", "junk"));
    expectColors({{{0, 20}, red}});
}

TEST_F(RenderTest, ParticlesShareABatchAndRemoveThemselves) {
    showInMiddle(make<ParticleExplosion>(disc(), ParticleExplosion::Settings{.lifeSeconds = 1}));
    step(0.3);
    EXPECT_EQ(director().batchFrame().batches.size(), 1U);
    step(2);
    EXPECT_TRUE(scene()->getChildren().empty());
}

TEST_F(RenderTest, ABadPictureGivesNullAndALogLine) {
    for (const std::string name : {"coin.png", "home_bg.jpg", "jp.webp"}) {
        const std::string whole = files::readText(name);
        ASSERT_NE(make<Sprite>(name), nullptr);
        test::writeFile(tempFolder / ("half_" + name), whole.substr(0, whole.size() / 2));
    }
    test::writeFile(tempFolder / "text.png", "no picture");
    for (const char* name : {"half_coin.png", "half_home_bg.jpg", "half_jp.webp", "text.png", "absent.png"}) {
        EXPECT_EQ(make<Sprite>(tempFolder / name), nullptr);
        EXPECT_TRUE(logged(name));
    }
    EXPECT_FALSE(loadSpriteSheet(tempFolder / "text.png"));
}

} // namespace
} // namespace engine
