/*
 * Checks text layout and drawing by what ends up on screen: labels are shown around a known point,
 * the frame is read back, and the box around pixels of one colour is compared with the expected
 * place and size. Each colour therefore has to belong to one thing at a time, such as white
 * letters with a red outline. Sizes, line counts and work counters are read from the labels
 * themselves.
 */
#include "engine/text/Label.h"

#include "support/Harness.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr auto fontFile = "PoetsenOne-Regular.ttf";
constexpr Vec2 middle{384, 512};

struct LabelTest : test::EngineTest {
    Label* add(std::string text, float size, Size box = {}, HAlign horizontal = HAlign::Left,
               VAlign vertical = VAlign::Top) {
        Label* label = show(make<Label>(std::move(text), Font{fontFile, size}, box, horizontal, vertical));
        label->setPosition(middle);
        return label;
    }

    /// The box, in world coordinates, around the pixels that are close to this colour.
    Rect areaOf(Color color) {
        const Image frame = pixels();
        // The bounds start inverted, so where no pixel matches the size comes out negative.
        int left = frame.width, right = 0, top = frame.height, bottom = 0;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const Color pixel = frame.at(x, y);
                // The three channel differences may add up to 40, and alpha is ignored. Against
                // white, a grey of 242 counts (39) and one of 241 does not (42), which drops most
                // of the smoothed edge.
                if (std::abs(pixel.r - color.r) + std::abs(pixel.g - color.g) + std::abs(pixel.b - color.b) >
                    40)
                    continue;
                // Right and bottom are exclusive: a lone pixel at x = 5 gives 5 and 6, a width of
                // 1.
                left = std::min(left, x), right = std::max(right, x + 1);
                top = std::min(top, y), bottom = std::max(bottom, y + 1);
            }
        }
        // Image rows run downwards and world coordinates upwards, so the lowest matching row gives
        // the origin. In a frame 1024 high, rows 100 to 109 give a y offset of 914 and a height of
        // 10.
        return {director().getVisibleOrigin() + Vec2{float(left), float(frame.height - bottom)},
                {float(right - left), float(bottom - top)}};
    }
};

TEST_F(LabelTest, CentresItsLettersInALineOfFixedHeight) {
    EXPECT_NEAR(add("HEH", 100)->getContentSize().height, 120, 0.1);
    const Rect letters = areaOf(colors::white);
    EXPECT_NEAR(letters.centre().x, middle.x, 3);
    EXPECT_NEAR(letters.centre().y, middle.y, 4);
    EXPECT_FALSE(logged("font"));
}

TEST_F(LabelTest, WrapsAndAligns) {
    Label* label = add("HHH HHH HHH", 40, {200, 300}, HAlign::Right, VAlign::Bottom);
    EXPECT_EQ(label->getLineCount(), 2);
    const Rect box = label->getBoundingBox();
    EXPECT_NEAR(areaOf(colors::white).right(), box.right(), 4);
    EXPECT_NEAR(areaOf(colors::white).bottom(), box.bottom(), 12);

    // Right-to-left text keeps to the side that it is given.
    label->setString("مرحبا");
    label->setAlignment(HAlign::Left, VAlign::Top);
    EXPECT_NEAR(areaOf(colors::white).left(), box.left(), 6);
    EXPECT_NEAR(areaOf(colors::white).top(), box.top(), 16);
}

TEST_F(LabelTest, ShrinksOnlyAsFarAsItMust) {
    Label* label = add("Hg", 30, {150, 30});
    label->setOverflow(Label::Overflow::Shrink);
    EXPECT_EQ(label->getFittedFontSize(), 30);

    // A single word cannot wrap at a space, so it must shrink until it nearly fills the width of
    // 150.
    label->setString("Donaudampfschiff");
    EXPECT_EQ(label->getLineCount(), 1);
    EXPECT_NEAR(areaOf(colors::white).size.width, 145, 5);
}

TEST_F(LabelTest, KeepsATextWhoseBoxIsTooLow) {
    // A line at this size is 120 high, three times the box, yet the capital must show at its full
    // height.
    add("H", 100, {200, 40}, HAlign::Centre, VAlign::Centre);
    EXPECT_NEAR(areaOf(colors::white).size.height, 73, 2);
}

TEST_F(LabelTest, OutlineSurroundsTheLettersUncut) {
    Label* label = add("", 80);
    label->enableOutline(colors::red, 6);
    for (const char* text : {"HOH", "हिंदू", "لأجل"}) {
        SCOPED_TRACE(text);
        label->setString(text);
        const Rect letters = areaOf(colors::white), outline = areaOf(colors::red);
        // An outline of 6 on both sides adds 12; letters cut off at an edge would add less.
        EXPECT_NEAR(outline.size.width, letters.size.width + 12, 3);
        EXPECT_NEAR(outline.size.height, letters.size.height + 12, 3);
    }
}

TEST_F(LabelTest, ColoursRangesByCharactersAndSparesEmojiTheTint) {
    Label* label = add("ЖЖЖЖ", 60);
    // The range runs past the four letters and starts at the third, which is the label's middle.
    // Each letter takes two bytes, so counting bytes would start it at the second.
    label->setRangeColor(2, 99, colors::green);
    EXPECT_NEAR(areaOf(colors::white).right(), middle.x, 3);
    EXPECT_NEAR(areaOf(colors::green).left(), middle.x, 3);

    label->setString("H🟥");
    label->setColor(colors::blue);
    label->enableOutline(colors::black, 2);
    EXPECT_FALSE(areaOf(colors::blue).size.isEmpty());
    // This point lies in the emoji, right of the H, and must stay red under the blue tint.
    const Color emoji = pixelAt(label->getBoundingBox().at(0.7f, 0.5f));
    EXPECT_GT(emoji.r, 200);
    EXPECT_LT(emoji.b, 100);
}

TEST_F(LabelTest, TakesAnyBytesAndAnyAmountAsPlainText) {
    EXPECT_GT(add("<b>H</b>", 20)->getContentSize().width, 4 * add("H", 20)->getContentSize().width);
    // The explicit length of 6 keeps the bytes after the zero, where a plain C string would end.
    for (const std::string& text :
         {std::string("\xff\xc3\0\xed\xa0\x80", 6), std::string("\n\r\t\u202e"), std::string(" "),
          std::string(1'000'000, 'W'), std::string(100'000, '\n')}) {
        add(text, 40)->enableOutline(colors::red, 2);
        add(text, 40, {100, 50})->setOverflow(Label::Overflow::Shrink);
        EXPECT_LE(add(text, 40, {100, 50})->getLineCount(), 2);
    }
    // Nothing is compared here; drawing all these labels just has to succeed.
    pixels();
    EXPECT_GT(make<Label>("H", Font{"missing.ttf", 20})->getContentSize().width, 0);
    EXPECT_TRUE(logged("missing.ttf"));
}

TEST_F(LabelTest, DoesNoWorkWhileNothingChanges) {
    Label* label = add("Coins", 30);
    // The first frame does the layout and upload, so the counts taken next cover only later work.
    pixels();
    const int layouts = Label::getLayoutCount(), uploads = Texture::getUploadCount();
    label->setString("Coins");
    label->setTextColor(colors::white);
    label->setOpacity(100);
    label->setScale(1.2f);
    pixels();
    EXPECT_EQ(Label::getLayoutCount(), layouts);
    EXPECT_EQ(Texture::getUploadCount(), uploads);
}

TEST_F(LabelTest, ShapesEveryScriptInTheSameLineHeight) {
    show(make<LayerColor>(Color{30, 90, 170}));
    const auto widthOf = [](std::string text) {
        return make<Label>(std::move(text), Font{fontFile, 30})->getContentSize().width;
    };
    // Shaping joins these three letters into a form that is narrower than they are apart.
    EXPECT_LT(widthOf("ببب"), 0.8f * 3 * widthOf("ب"));

    // Sixteen labels, 60 apart, run from 990 down to 90. The tallest line is 1.2 * 44 = 52.8, so
    // they do not overlap.
    float y = 990;
    for (const char* text :
         {"Daily Bonus ÄÉçğ 1234", "Настройки Йод ёж", "العب مع الأصدقاء 12", "दोस्तों के साथ खेलें",
          "和朋友一起玩游戏", "友だちとプレイする", "친구와 함께 플레이", "Nice 😀👍🏽🎲 move"}) {
        for (const float size : {44.0f, 20.0f}) {
            Label* label = add(text, size);
            label->enableOutline(colors::black, size > 20 ? 2 : 0);
            label->setPosition(middle.x, y);
            y -= 60;
            EXPECT_NEAR(label->getContentSize().height, 1.2f * size, 0.1) << text;
        }
    }
}

} // namespace
