// Text widgets (wrapping, elastic height, editing) and the GUI manager's
// hot keys and key events.

#include <gtest/gtest.h>

#include <vector>

#include "GuiTestSupport.h"
#include "gui/KeyNames.h"
#include "gui/WidgetExts.h"

namespace zubo {
namespace {

using namespace gui_test;

// One text widget at (100, 100) on an empty screen; without a graphics
// engine text measures 8 pixels a character (6 for tiny text).
class TextTest : public ::testing::Test {
protected:
    // Other sits far from Edit, at (500, 500), so a press on it lands outside the text box.
    void SetUp() override {
        auto widget = std::make_unique<Widget>(&screen, "Edit");
        widget->SetPosition(Vector2(100, 100));
        widget->SetSize(80, 24);
        widget->SetHitRegion(Vector2(0, 0), Vector2(80, 24));
        // AddExtension hands back a base pointer to the extension just given, so the cast to
        // TextExt matches. The widget owns the extension and the screen owns the widget, so both
        // raw pointers live as long as the fixture's screen.
        text = static_cast<TextExt*>(widget->AddExtension(std::make_unique<TextExt>(*widget)));
        edit = widget.get();
        screen.AddWidget(std::move(widget));
        auto other = std::make_unique<Widget>(&screen, "Other");
        other->SetPosition(Vector2(500, 500));
        other->SetSize(10, 10);
        other->SetHitRegion(Vector2(0, 0), Vector2(10, 10));
        screen.AddWidget(std::move(other));
        screen.Update(0.0f);
    }

    // Maps each character to a key code by its offset from a, so only lower-case letters work.
    // Every key is sent at (110, 110), inside Edit.
    void Type(const std::string& keys) {
        for (char c : keys) Key(screen, kKeyA + (c - 'a'), c, 110, 110);
    }

    Screen screen;
    Widget* edit = nullptr;
    TextExt* text = nullptr;
};

// At 8 pixels a character the box is 80 pixels wide. 'hello big' (9 characters) stays whole and
// 'world' moves down at the blank, while a word with no blank is cut after its ninth character.
TEST_F(TextTest, AutowrapCutsAtTheLastBlankOrInsideALongWord) {
    text->SetOptions(TextExt::kAutowrap);
    const std::pair<const char*, const char*> cases[] = {
        {"hello big world", "hello big\nworld"},
        {"abcdefghijklmn", "abcdefghi\njklmn"},
        {"short", "short"},
    };
    for (const auto& [in, out] : cases) {
        text->SetText(in);
        EXPECT_EQ(text->Text(), out) << in;
    }
}

// The height is lines times line height. Three tiny lines give 48, so 16 each; two regular lines
// also give 48, so 24 each.
TEST_F(TextTest, ElasticHeightFollowsTheLines) {
    text->SetOptions(TextExt::kElasticHeight);
    text->SetStyle(TextExt::kTiny);
    text->SetText("one\ntwo\nthree");
    EXPECT_EQ(edit->Height(), 48.0f);
    text->SetStyle(TextExt::kRegular);
    text->SetText("one\ntwo");
    EXPECT_EQ(edit->Height(), 48.0f);
}

// Editing starts on the release, not the press. SetMaxLength limits the width in pixels, not the
// number of characters, and a rejected key leaves both the text and the caret unchanged.
TEST_F(TextTest, ClickingStartsEditingAndTypingStopsAtTheMaximumWidth) {
    text->SetOptions(TextExt::kCanEdit);
    text->SetMaxLength(100);
    Press(screen, 110, 110);
    EXPECT_FALSE(text->Editing());
    Release(screen, 110, 110);
    ASSERT_TRUE(text->Editing());
    Type("abcdefghijkl");  // 12 characters, 96 pixels
    EXPECT_EQ(text->Text(), "abcdefghijkl");
    Type("m");  // would be 104 pixels
    EXPECT_EQ(text->Text(), "abcdefghijkl");
    EXPECT_EQ(text->Caret(), 12u);
}

TEST_F(TextTest, TypingBackspaceAndDeleteWorkAtTheCaret) {
    text->SetOptions(TextExt::kCanEdit);
    text->StartEditing();
    // Caret trace: 3 after 'abc', 1 after two lefts, 2 after inserting d. Backspace then removes
    // the d before the caret, and Delete takes the b and then the c after it.
    Type("abc");
    Key(screen, kKeyLeftArrow, 0, 110, 110);
    Key(screen, kKeyLeftArrow, 0, 110, 110);
    EXPECT_EQ(text->Caret(), 1u);
    Type("d");
    EXPECT_EQ(text->Text(), "adbc");
    EXPECT_EQ(text->Caret(), 2u);
    Key(screen, kKeyBackspace, 0, 110, 110);
    EXPECT_EQ(text->Text(), "abc");
    EXPECT_EQ(text->Caret(), 1u);
    Key(screen, kKeyDelete, 0, 110, 110);
    EXPECT_EQ(text->Text(), "ac");
    Key(screen, kKeyDelete, 0, 110, 110);  // the last character goes too
    EXPECT_EQ(text->Text(), "a");
    Key(screen, kKeyDelete, 0, 110, 110);  // nothing after the caret
    EXPECT_EQ(text->Text(), "a");
    // Editing again starts after the text.
    text->StopEditing();
    // Restarting puts the caret after the text, at position 1 of 'a'.
    text->StartEditing();
    EXPECT_EQ(text->Caret(), 1u);
    Type("b");
    EXPECT_EQ(text->Text(), "ab");
    // A press on another widget ends the editing.
    Press(screen, 505, 505);
    EXPECT_FALSE(text->Editing());
    Type("x");
    EXPECT_EQ(text->Text(), "ab");
}

// Enter inserts a line break at the caret, here position 1 of 'ab'. SetOptions replaces the whole
// set, so the second call drops kMultiline and Enter then changes nothing.
TEST_F(TextTest, EnterBreaksTheLineOnlyInMultilineText) {
    text->SetOptions(TextExt::kCanEdit | TextExt::kMultiline);
    text->StartEditing();
    Type("ab");
    Key(screen, kKeyLeftArrow, 0, 110, 110);
    Key(screen, kKeyEnter, 0, 110, 110);
    EXPECT_EQ(text->Text(), "a\nb");
    text->SetOptions(TextExt::kCanEdit);
    Key(screen, kKeyEnter, 0, 110, 110);
    EXPECT_EQ(text->Text(), "a\nb");
}

// In 'ab\ncde\nf' the newlines sit at 2 and 6, so 'cde' spans 3 to 6 and 'f' starts at 7. Editing
// puts the caret at the end, 8. Home goes to 7, two lefts reach 5, Home gives 3, and End stops at
// 6, before the newline, which is where x goes.
TEST_F(TextTest, HomeAndEndGoToTheEdgesOfTheCaretsLine) {
    text->SetOptions(TextExt::kCanEdit | TextExt::kMultiline);
    text->SetText("ab\ncde\nf");
    text->StartEditing();
    Key(screen, kKeyHome, 0, 110, 110);
    EXPECT_EQ(text->Caret(), 7u);  // before "f"
    Key(screen, kKeyLeftArrow, 0, 110, 110);
    Key(screen, kKeyLeftArrow, 0, 110, 110);  // inside "cde"
    Key(screen, kKeyHome, 0, 110, 110);
    EXPECT_EQ(text->Caret(), 3u);
    Key(screen, kKeyHome, 0, 110, 110);  // already there
    EXPECT_EQ(text->Caret(), 3u);
    Key(screen, kKeyEnd, 0, 110, 110);
    EXPECT_EQ(text->Caret(), 6u);
    Type("x");
    EXPECT_EQ(text->Text(), "ab\ncdex\nf");
}

// Character boundaries lie at 100, 108, 116 and so on, and the caret goes to the nearest one. 111
// is nearer 108 than 116, giving 1; 101 gives 0; 170 is beyond the end of 'axbcd', so the caret
// clamps to 5.
TEST_F(TextTest, AClickInAPrefilledNamePutsTheCaretWhereItLands) {
    text->SetOptions(TextExt::kCanEdit);
    text->SetText("abcd");  // 8 pixels a character from x 100
    Press(screen, 111, 110);
    Release(screen, 111, 110);  // right of the middle of "a"
    ASSERT_TRUE(text->Editing());
    EXPECT_EQ(text->Caret(), 1u);
    Type("x");
    EXPECT_EQ(text->Text(), "axbcd");
    Press(screen, 101, 110);
    Release(screen, 101, 110);
    EXPECT_EQ(text->Caret(), 0u);
    Press(screen, 170, 110);
    Release(screen, 170, 110);  // past the end
    EXPECT_EQ(text->Caret(), 5u);
}

// Twenty characters sit in a ten-character box. With the caret at the end, 20, the view starts at
// 10. After Home and twelve rights the caret is at 12 and the view at 2, which keeps the caret at
// the right edge.
TEST_F(TextTest, ALineLongerThanItsBoxScrollsWithTheCaret) {
    text->SetOptions(TextExt::kCanEdit);  // 80 pixels: ten characters
    text->SetText("abcdefghijklmnopqrst");
    EXPECT_EQ(text->FirstShown(), 0u);
    text->StartEditing();
    EXPECT_EQ(text->FirstShown(), 10u);  // the last ten, the caret after them
    Key(screen, kKeyHome, 0, 110, 110);
    EXPECT_EQ(text->FirstShown(), 0u);
    for (int i = 0; i < 12; ++i) Key(screen, kKeyRightArrow, 0, 110, 110);
    EXPECT_EQ(text->FirstShown(), 2u);
    // A click goes between the characters shown under it.
    text->PlaceCaretAt(100.0f + 8.0f * 3.0f + 1.0f);
    EXPECT_EQ(text->Caret(), 5u);
    Type("x");
    EXPECT_EQ(text->Text(), "abcdexfghijklmnopqrst");
    text->StopEditing();
    EXPECT_EQ(text->FirstShown(), 0u);
}

// The hover colour shows only while the pointer is over Edit, and moving away brings back the
// normal one.
TEST_F(TextTest, HoverSwitchesTheColour) {
    text->SetColour(0xFF112233);
    text->SetHoverColour(0xFFAAAA10);
    Move(screen, 110, 110);
    EXPECT_EQ(text->CurrentColour(), 0xFFAAAA10u);
    Move(screen, 300, 300);
    EXPECT_EQ(text->CurrentColour(), 0xFF112233u);
}

// Each binding is checked right after it is made. Modifiers are read only in upper case, may be
// joined as in 'SHIFTALT' or spaced around '+', and key names ignore case. An unrecognised
// description such as 'ctrl+s' still binds, to key 0 with no modifiers.
TEST(HotKeys, DescriptionsAreParsedIntoKeyAndModifiers) {
    GuiManager gui;
    struct Case {
        const char* description;
        int key;
        bool control, alt, shift;
    };
    const Case cases[] = {
        {"CTRL+S", kKeyA + 18, true, false, false},
        {"ALT + f", kKeyA + 5, false, true, false},
        {"SHIFTALT+F", kKeyA + 5, false, true, true},
        {"CTRL+SHIFT+escape", kKeyEscape, true, false, true},
        {"Backspace", kKeyBackspace, false, false, false},
        {"ctrl+s", 0, false, false, false},  // lower-case modifier: not recognised
    };
    for (const Case& c : cases) {
        gui.Bind(c.description, std::string("run ") + c.description);
        EXPECT_EQ(gui.Command(c.key, c.control, c.alt, c.shift), std::string("run ") + c.description) << c.description;
    }
}

// 'CTRL + s' names the same combination as 'CTRL+S', so it replaces Save() and logs the
// clobbering. Right control counts as control, while control with shift is another combination and
// runs nothing.
TEST(HotKeys, ABoundKeyRunsItsCommandWithTheModifiersHeld) {
    LogRecorder log;
    GuiManager gui;
    std::vector<std::string> ran;
    gui.SetCommandRunner([&](const std::string& command) { ran.push_back(command); });
    gui.Bind("CTRL+S", "Save()");
    EXPECT_TRUE(log.Has("Save() bound to CTRL+S"));
    gui.Bind("CTRL + s", "SaveAs()");
    EXPECT_TRUE(log.Has("Clobbering CTRL + s bound to Save()"));
    const int s = kKeyA + 18;
    gui.KeyDown(s);  // no control held
    EXPECT_TRUE(ran.empty());
    gui.SetKeyHeld(kKeyRControl, true);
    gui.KeyDown(s);
    EXPECT_EQ(ran, std::vector<std::string>{"SaveAs()"});
    gui.SetKeyHeld(kKeyLShift, true);
    gui.KeyDown(s);  // control and shift: another combination
    EXPECT_EQ(ran.size(), 1u);
    // Every press is queued as a key event, with the character it types.
    std::vector<char> typed;
    RawInputEvent e;
    // All three presses were queued whether or not a command ran. The third carries 'S' because
    // shift was held.
    while (gui.PollEvent(e)) {
        EXPECT_EQ(e.type, RawInputEvent::Key);
        EXPECT_EQ(e.key, s);
        typed.push_back(e.character);
    }
    EXPECT_EQ(typed, (std::vector<char>{'s', 's', 'S'}));
}

// The queue gives one motion event ahead of the press and the release. MoveCursorTo reports its
// move to the mover as an offset from (10, 20): 15 - 10 = 5 and 10 - 20 = -10. CursorX reads the
// new position.
TEST(GuiManagerInput, ButtonsAndMotionAreQueuedInOrder) {
    GuiManager gui;
    std::vector<std::pair<int, int>> moved;
    gui.SetCursorMover([&](int dx, int dy) { moved.emplace_back(dx, dy); });
    gui.SetCursor(10, 20);
    gui.Update();
    gui.EndFrame();
    gui.SetButton(true, true);
    gui.Update();  // no motion since the last frame
    gui.MoveCursorTo(15, 10);
    gui.SetButton(true, false);
    std::vector<int> types;
    RawInputEvent e;
    while (gui.PollEvent(e)) types.push_back(e.type);
    EXPECT_EQ(types, (std::vector<int>{RawInputEvent::CursorMotion, RawInputEvent::ButtonDown, RawInputEvent::ButtonUp}));
    EXPECT_EQ(moved, (std::vector<std::pair<int, int>>{{5, -10}}));
    EXPECT_EQ(gui.CursorX(), 15);
}

// Lookups by name ignore case and give 0 for an unknown name. KeyCharacter gives the shifted
// character when asked ('!' for 1), and 0 for a key that types nothing, such as Enter.
TEST(KeyNames, NamesAndCodesMatchWithoutRegardToCase) {
    EXPECT_EQ(KeyCodeFromName("escape"), kKeyEscape);
    EXPECT_EQ(KeyCodeFromName("PADLEFT"), 75);
    EXPECT_EQ(KeyCodeFromName("9"), 25);
    EXPECT_EQ(KeyCodeFromName("nokey"), 0);
    EXPECT_STREQ(KeyName(kKeyZ), "Z");
    EXPECT_EQ(KeyCharacter(kKey0 + 1, true), '!');
    EXPECT_EQ(KeyCharacter(kKeyEnter, false), 0);
}

}  // namespace
}  // namespace zubo
