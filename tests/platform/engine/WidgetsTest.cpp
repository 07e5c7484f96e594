/*
 * Drives buttons, lists, pages, radio buttons and edit boxes as a user would, with taps, drags,
 * wheel turns and keys. Their listeners write short words to one shared list in the fixture, so an
 * expectation checks the order of reports across widgets as well as their number. Reports that
 * must not come are covered too, since an extra word fails the comparison. Where movement or looks
 * matter, the tests read scroll offsets or pixels after letting time pass.
 */
#include "engine/widgets/EditBox.h"
#include "engine/widgets/PageView.h"
#include "engine/widgets/RadioButton.h"
#include "support/Harness.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;

namespace {

// The second point is within the view, which begins at x = 96, but clear of the widgets centred on
// the first.
constexpr Vec2 middle{384, 512}, outside{110, 20};

struct WidgetsTest : test::EngineTest, EditBoxDelegate {
    /// The widgets report to `heard`, so they go before it does.
    ~WidgetsTest() override { scene()->removeAllChildren(); }

    std::vector<std::string> heard;
    // Empties the list as well, so the next expectation sees later reports alone.
    std::vector<std::string> takeHeard() { return std::exchange(heard, {}); }

    template <class T>
    T* centred(T* node) {
        node->setAnchorPoint(anchor::centre);
        node->setPosition(middle);
        return show(node);
    }

    Button* makeButton(const std::string& name, Size size = {200, 100}) {
        auto* button = make<Button>();
        button->setContentSize(size);
        // Notes how a touch finished and ignores its other stages.
        button->setTouchEventListener([this, name](Widget*, TouchEventType type) {
            if (type == TouchEventType::Ended || type == TouchEventType::Cancelled)
                heard.push_back(type == TouchEventType::Ended ? name : name + " cancelled");
        });
        return button;
    }

    /// Shows four rows at a time.
    ListView* addList(int rows) {
        // Rows are 100 high, so the list can scroll by 100 times the rows less its own 400: 200
        // for six rows.
        ListView* list = centred(make<ListView>(Size{200, 400}));
        for (int row = 0; row < rows; ++row) {
            Button* button = makeButton(std::to_string(row));
            button->addChild(make<Label>(std::to_string(row), Font{"", 20}));
            list->pushBackItem(button);
        }
        return list;
    }

    EditBox* addEditBox() {
        EditBox* box = centred(make<EditBox>(Size{200, 40}, Font{"", 20}));
        box->setDelegate(this);
        // The tap gives the box the focus, without which typed text does not reach it.
        tap(box);
        return box;
    }

    void editBoxTextChanged(EditBox*, const std::string& text) override { heard.push_back(text); }
    void editBoxReturn(EditBox*) override { heard.emplace_back("return"); }
};

TEST_F(WidgetsTest, TheTopmostUsableButtonTakesTheTap) {
    centred(makeButton("lower"));
    Button* upper = centred(makeButton("upper"));
    tap(middle);
    // Leaving the button before letting go cancels the touch instead of completing it.
    drag(middle, outside);
    // A disabled button lets the tap through to the one below, just as a hidden one does.
    upper->setEnabled(false);
    tap(middle);
    upper->setEnabled(true);
    upper->setVisible(false);
    tap(middle);
    EXPECT_THAT(heard, ElementsAre("upper", "upper cancelled", "lower", "lower"));
}

TEST_F(WidgetsTest, AButtonKeepsItsSizeAndGreysWhenDisabled) {
    Button* button = centred(makeButton("button", {300, 150}));
    button->setNineSliceEnabled(true);
    // Loaded after the size was set, which the pictures' own size must not replace.
    button->loadTextures("green_btn.png", "orange_btn.png", "green_btn.png");
    EXPECT_EQ(button->getContentSize(), (Size{300, 150}));
    const auto greenOverRed = [&] {
        // A point 120 from the centre is still within the half width of 150. The difference is
        // positive for green, negative for orange and zero for grey.
        const Color color = pixelAt(middle + Vec2{120, 0});
        return color.g - color.r;
    };
    EXPECT_GT(greenOverRed(), 30);
    // Begins a touch without ending it, so the pressed look can be read. The disabled picture is
    // the same green as the normal one, so the grey has to come from disabling itself.
    director().getEventDispatcher().touchBegan(middle);
    EXPECT_LT(greenOverRed(), -30);
    // Disabling comes in mid-touch, so the touch must finish as cancelled and not as a tap.
    button->setEnabled(false);
    EXPECT_EQ(greenOverRed(), 0);
    director().getEventDispatcher().touchEnded(middle);
    EXPECT_THAT(heard, ElementsAre("button cancelled"));
}

TEST_F(WidgetsTest, AListTakesADragOverFromItsButtonsAndClipsTheirTouches) {
    ListView* list = addList(20);
    list->setSelectionListener([&](Widget*, ListView::SelectionEvent event) {
        if (event == ListView::SelectionEvent::End)
            heard.emplace_back("selected");
    });
    tap(middle + Vec2{0, 150});
    // Row 4 would lie here, 250 below the middle, but the list ends at 200 and clips it.
    tap(middle - Vec2{0, 250});
    EXPECT_THAT(takeHeard(), ElementsAre("selected", "0"));

    // Starts on row 2, whose button loses the touch once the list scrolls. The drag covers 200, so
    // an offset beyond 280 shows that the list kept moving after release.
    drag(middle - Vec2{0, 50}, middle + Vec2{0, 150}, 0.2);
    EXPECT_THAT(takeHeard(), ElementsAre("2 cancelled"));
    step(0.2);
    EXPECT_GT(list->getScrollOffset(), 280) << "it is flung on";

    tap(middle);
    const float caught = list->getScrollOffset();
    step(1);
    EXPECT_EQ(list->getScrollOffset(), caught);
    EXPECT_THAT(heard, ElementsAre()) << "catching a moving list selects nothing";
}

TEST_F(WidgetsTest, AListStopsAtItsEndsOrSpringsBack) {
    ListView* list = addList(6);
    // Pulls the content down from the top, where without bouncing there is nowhere to go.
    drag(middle, middle - Vec2{0, 150});
    EXPECT_EQ(list->getScrollOffset(), 0);
    // The wheel turn outside the list has no effect. The two over it add up to 180, still short of
    // the end at 200.
    turnWheel(outside, -1);
    turnWheel(middle, -1);
    turnWheel(middle, -1);
    step(0.5);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 180);

    list->setBounceEnabled(true);
    // Pulls 300 further from 180, past the end. The list may overshoot while it is held, then
    // settles back at exactly 200.
    drag(middle, middle + Vec2{0, 300});
    EXPECT_GT(list->getScrollOffset(), 250);
    step(1);
    EXPECT_EQ(list->getScrollOffset(), 200);
}

TEST_F(WidgetsTest, AListLeavesRowsOutOfViewAlone) {
    const int before = Label::getLayoutCount();
    // Brings row 100 to the top of 250. Four rows fill the view, and the bounds allow for one
    // neighbour at each edge.
    addList(250)->jumpTo(10'000);
    director().batchFrame();
    EXPECT_THAT(Label::getLayoutCount() - before, testing::AllOf(testing::Ge(4), testing::Le(6)));
}

TEST_F(WidgetsTest, APageViewTurnsOnlyToPagesItHas) {
    PageView* pages = centred(make<PageView>(Size{300, 100}));
    EXPECT_EQ(pages->getCurrentPageIndex(), -1);
    for (int page = 0; page < 3; ++page)
        pages->addPage(make<Layout>());
    // Pages 3 and -1 do not exist. Asking for them must neither move the view nor break off the
    // turn to page 2.
    for (const int index : {2, 3, -1})
        pages->scrollToPage(index, 0.3f);
    step(0.5);
    // The drag is shorter than half the page width of 300, and page 2 ends up centred again.
    drag(middle, middle + Vec2{140, 0});
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    EXPECT_EQ(centreOf(pages->getItems()[2]), middle);
}

TEST_F(WidgetsTest, RadioButtonsReportATapOnBothSidesAndTheProgramsChoiceOnOne) {
    RadioButtonGroup* group = show(make<RadioButtonGroup>());
    for (const int index : {0, 1, 2}) {
        RadioButton* button = show(make<RadioButton>("2p.png"));
        button->setPosition(200.0f + 150.0f * float(index), 500);
        button->setSelectionListener([this, index](RadioButton*, RadioButton::EventType type) {
            heard.push_back((type == RadioButton::EventType::Selected ? "+" : "-") + std::to_string(index));
        });
        // The listener is already set, yet the first button becomes the selected one without a
        // "+0".
        group->addRadioButton(button);
    }
    tap(group->getRadioButton(1));
    // Tapping the selected button again reports nothing.
    tap(group->getRadioButton(1));
    // A choice by the program tells the button that loses the selection but not the one that gains
    // it: "-1" without "+2".
    group->setSelectedButton(2);
    EXPECT_EQ(group->getSelectedButtonIndex(), 2);
    // An index without a button clears the selection.
    group->setSelectedButton(7);
    EXPECT_EQ(group->getSelectedButtonIndex(), -1);
    EXPECT_THAT(heard, ElementsAre("-0", "+1", "-1", "-2"));
}

TEST_F(WidgetsTest, AnEditBoxEditsByCharacters) {
    EditBox* box = addEditBox();
    box->setMaxLength(4);
    // Four characters fit, so the x is dropped. The y then changes nothing and is not reported.
    type("aЖ語😀x");
    type("y");
    // The cursor moves over the whole emoji, so Backspace removes the character before it. At the
    // start Backspace has nothing to remove, and Delete takes the "a".
    press(EditKey::Left);
    press(EditKey::Backspace);
    press(EditKey::Home);
    press(EditKey::Backspace);
    press(EditKey::Delete);
    // Split so that the digits do not become part of the hex escape. On pasting, the line break is
    // dropped, the bad byte becomes a replacement mark, and two free places leave no room for
    // "23".
    host.clipboard = "\n1\xff"
                     "23";
    press(EditKey::Paste);
    EXPECT_THAT(takeHeard(), ElementsAre("aЖ語😀", "aЖ😀", "Ж😀", "1\uFFFDЖ😀"));

    box->setText("45");
    box->setDigitsOnly(true);
    // A tap near the left edge puts the cursor before the 4. Of the typed digits 1, 2 and 3 two
    // still fit, which gives "1245"; the earlier setText is not reported.
    tap(box->getBoundingBox().at(0.02f, 0.5f));
    type("a1 2-3");
    EXPECT_THAT(heard, ElementsAre("1245"));
}

TEST_F(WidgetsTest, AnEditBoxReturnsOnEnterAndBeforeTheTouchThatTakesItsFocus) {
    show(makeButton("button"))->setPosition(outside);
    EditBox* box = addEditBox();
    EXPECT_TRUE(host.textInputActive);
    // Enter reports and gives up the focus, so the text typed next goes nowhere until the box is
    // tapped again.
    press(EditKey::Enter);
    type("unheard");
    tap(box);
    tap(outside);
    EXPECT_THAT(takeHeard(), ElementsAre("return", "return", "button"));

    tap(box);
    // Removing a focused box ends text input without a "return".
    box->removeFromParent();
    type("unheard");
    EXPECT_FALSE(host.textInputActive);
    EXPECT_THAT(heard, ElementsAre());
}

} // namespace
