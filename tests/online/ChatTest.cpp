#include "online/chat/ChatMessage.h"
#include "support/Harness.h"
#include "support/table/Table.h"
#include "wire/Json.h"

namespace {

using test::Table;

struct Chat : testing::Test {
    void SetUp() override {
        for (test::Device& device : table.devices)
            device.attentive = false;
        table.search(table.everybody(), 4);
        ASSERT_TRUE(table.awaitStart(table.everybody()));
        table.frameMs = 250;
    }

    void open(int who, const std::string& icon) {
        table[who].tapPicture(icon);
        table.step(2);
    }

    void expectBubbleEverywhere(int sender, const std::string& content) {
        table.step(4);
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

    for (const auto& [who, text] :
         {std::pair{2, "привет_%s 你好 مرحبا"}, {3, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"}}) {
        open(who, "chat.png");
        table[who].type(text);
        table[who].tapText("SEND");
        expectBubbleEverywhere(who, text);
    }
    table.step(12);
    EXPECT_TRUE(table[0].look()["bubble"].isNull());
}

TEST_F(Chat, TheTextPickerIsLeftWithoutSaying) {
    open(0, "chat.png");
    table[0].pressBack();
    table.step(2);
    EXPECT_FALSE(table[0].shows("SEND") || table[0].shows("YES"));

    open(0, "chat.png");
    table[0].tapText("SEND");
    table.step(4);
    EXPECT_FALSE(table[0].shows("SEND"));
    for (test::Device& device : table.devices)
        EXPECT_TRUE(device.look()["bubble"].isNull());
}

using ChatValue = test::EngineTest;

TEST_F(ChatValue, ShowsOnlyWhatAPlayerCouldHaveSent) {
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

} // namespace
