/*
 * Tests online chat at two levels. The Chat tests seat four devices in one match, send ready-made
 * texts, emojis and typed lines from different seats, and compare the bubble that each device then
 * reports. The remaining tests play no match: they hand raw values to the chat parser, or place
 * pickers and bubbles in a scene and measure their boxes against the seat and the view.
 */
#include "engine/widgets/EditBox.h"
#include "online/chat/ChatBubble.h"
#include "online/chat/ChatMessage.h"
#include "online/chat/ChatPickers.h"
#include "support/Harness.h"
#include "support/table/Table.h"
#include "ui/Makers.h"
#include "wire/Json.h"

namespace {

using test::Table;

struct Chat : testing::Test {
    void SetUp() override {
        for (test::Device& device : table.devices)
            device.attentive = false;
        table.search(table.everybody(), 4);
        // A fatal failure in SetUp keeps the test body from running, so no test taps at a match
        // that has not begun.
        ASSERT_TRUE(table.awaitStart(table.everybody()));
        // Changed only after the start, so the search runs at the table's own pace and the step
        // counts in the tests go with this one.
        table.frameMs = 250;
    }

    void open(int who, const std::string& icon) {
        table[who].tapPicture(icon);
        table.step(2);
    }

    void expectBubbleEverywhere(int sender, const std::string& content) {
        table.step(4);
        // Devices count from 0 and seats from 1, so a message from device 0 is expected at "p1".
        const std::string seat = "p" + std::to_string(sender + 1);
        for (test::Device& device : table.devices)
            EXPECT_EQ(device.look()["bubble"],
                      wire::Value(wire::Value::Map{{"seat", seat}, {"content", content}}));
    }

    Table table{4};
};

TEST_F(Chat, EveryKindOfMessageAppearsAtTheSendersSeat) {
    open(0, "emojis.png");
    table[0].tapText("Good luck!");
    expectBubbleEverywhere(0, "Good luck!");
    EXPECT_FALSE(table[0].shows("Hello!")) << "The picker is still open.";

    open(1, "emojis.png");
    table[1].tapPicture("emoji_3.png");
    expectBubbleEverywhere(1, "emoji_3.png");

    // The first line mixes scripts, one of them written right to left, with a "%s" that must
    // arrive as typed and not act as a format. The second is made of one wide letter.
    for (const auto& [who, text] :
         {std::pair{2, "привет_%s 你好 مرحبا"}, {3, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"}}) {
        open(who, "chat.png");
        table[who].type(text);
        table[who].tapText("SEND");
        expectBubbleEverywhere(who, text);
    }
    // The four steps of the last check and these twelve must outlast the bubble.
    table.step(12);
    EXPECT_TRUE(table[0].look()["bubble"].isNull());
}

TEST_F(Chat, TheTextPickerIsLeftWithoutSaying) {
    open(0, "chat.png");
    table[0].pressBack();
    table.step(2);
    // Back has to close the picker and stop there: a YES would mean that the same press had gone
    // on to ask about leaving.
    EXPECT_FALSE(table[0].shows("SEND") || table[0].shows("YES"));

    open(0, "chat.png");
    // Sending with nothing typed closes the picker as well, but must put no bubble on any device.
    table[0].tapText("SEND");
    table.step(4);
    EXPECT_FALSE(table[0].shows("SEND"));
    for (test::Device& device : table.devices)
        EXPECT_TRUE(device.look()["bubble"].isNull());
}

using ChatValue = test::EngineTest;

TEST_F(ChatValue, ShowsOnlyWhatAPlayerCouldHaveSent) {
    // Emojis run from "21" to "40", the value less 20 giving the picture's number; "20" and "41"
    // lie just outside and yield an empty message. Text after "chat_" has its line break turned
    // into a blank and is cut at 30 characters, not bytes: 29 x's leave room for the whole
    // two-byte "ñ" and nothing after it.
    const std::pair<std::string, zimo::ChatMessage> cases[] = {
        {"17", {.text = "Oh no!"}},
        {"21", {.picture = "emoji_1.png"}},
        {"40", {.picture = "emoji_20.png"}},
        {"18", {}},
        {"20", {}},
        {"41", {}},
        {"-3", {}},
        {"99999999999999999999", {}},
        {"hello", {}},
        {"chat_", {}},
        {"chat_a\nb", {.text = "a b"}},
        {"chat_" + std::string(29, 'x') + "ñandú", {.text = std::string(29, 'x') + "ñ"}},
    };
    for (const auto& [value, message] : cases)
        EXPECT_EQ(zimo::readChatValue(value), message) << value;
}

using ChatLayout = test::EngineTest;

TEST_F(ChatLayout, BothPickersAreCentredOnTheViewAndTheLineStartsAtTheBoxsLeft) {
    using namespace zimo;
    // Well off the view's centre, so a picker centred on the seat instead of the view would fail.
    const Vec2 seat = visibleRect().origin + Vec2{80, 170};
    const std::pair<const char*, std::function<Node*()>> pickers[] = {
        {"info_border.png", [&] { return make<EmojiPicker>(seat); }},
        {"info_border1.png", [&] { return make<TextPicker>(seat); }},
    };
    for (const auto& [box, open] : pickers) {
        SCOPED_TRACE(box);
        show(open());
        const Rect area = test::findPicture(box)->getWorldBoundingBox();
        EXPECT_FLOAT_EQ(area.centre().x, visibleRect().centre().x);
        EXPECT_FLOAT_EQ(area.bottom(), seat.y + 90 - 18);
        // A picker without an edit box skips these checks.
        if (const auto* line = test::find<EditBox>()) {
            const Rect lineArea = line->getWorldBoundingBox();
            EXPECT_FLOAT_EQ(lineArea.left(), area.left() + 20);
            EXPECT_FLOAT_EQ(lineArea.centre().y, area.centre().y);
            EXPECT_EQ(line->getPlaceHolder(), " ");
        }
        // The next round's lookups must find the new picker, not this one.
        scene()->removeAllChildren();
    }
}

TEST_F(ChatLayout, OnlyTheTopLeftSeatsBubbleHangsBelowItsCorner) {
    using namespace zimo;
    const Vec2 seat = visibleRect().centre();
    // A bubble for TOP_LEFT has its top left corner 45 left of the seat and 65 above it, and
    // extends right and down. BOTTOM_LEFT uses the same point, but as the bubble's bottom left
    // corner.
    const struct {
        PlayerPosition corner;
        Vec2 cornerOfBubble; ///< Where the bubble's corner lies, from the seat.
        Vec2 reachesTowards; ///< The signs of the bubble's extent from that corner.
    } cases[] = {
        {BOTTOM_LEFT, {-45, 65}, {1, 1}},
        {TOP_LEFT, {-45, 65}, {1, -1}},
        {TOP_RIGHT, {45, 65}, {-1, 1}},
        {BOTTOM_RIGHT, {45, 65}, {-1, 1}},
    };
    for (const auto& [corner, cornerOfBubble, reachesTowards] : cases) {
        SCOPED_TRACE(corner);
        auto* bubble = show(make<ChatBubble>(seat, corner));
        bubble->removeMsgBox("Well played!");
        const Rect area = test::findPicture("info_border-3.png")->getWorldBoundingBox();
        const Vec2 expected = seat + cornerOfBubble;
        // The sign picks the edge to measure: a bubble that extends to the right has its left edge
        // at the corner, and one that extends to the left its right edge.
        EXPECT_FLOAT_EQ(reachesTowards.x > 0 ? area.left() : area.right(), expected.x);
        EXPECT_FLOAT_EQ(reachesTowards.y > 0 ? area.bottom() : area.top(), expected.y);
        bubble->removeFromParent();
    }
}

} // namespace
