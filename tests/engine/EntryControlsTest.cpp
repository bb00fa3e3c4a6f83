/*
 * Drives text fields and a dropdown with simulated keys, typing and clicks. The fixture builds one
 * screen with all the controls and writes what their signals report into a shared list, so cases
 * can check both the order and the number of events. It is itself an Object so that it can own the
 * handlers it adds.
 */
#include <gmock/gmock.h>

#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"

namespace df {
namespace {

using testing::ElementsAre;

class EntryControlsTest : public testing::Test, public Object {
 protected:
  EntryControlsTest() {
    harness.Spawn(R"(<Node name="Screen"><Canvas/>
      <Node name="Name" template="InputField"><UiRect position="0 200"/><InputField characterLimit="4"/></Node>
      <Node name="Other" template="InputField"><UiRect position="0 280"/></Node>
      <Node name="Choice" template="Dropdown"><Dropdown options="One, Two, Three"/></Node>
      <Node name="Below" template="Button"><UiRect position="0 -100"/></Node></Node>)");
    field = &harness.Find<InputField>("Name");
    field->onEndEdit.Add(Owned([this](const std::string& text) { events.push_back("end " + text); }));
    field->onSubmit.Add(Owned([this](const std::string& text) { events.push_back("submit " + text); }));
    harness.Step();
  }

  Harness harness;
  Handle<InputField> field;
  std::vector<std::string> events;
};

TEST_F(EntryControlsTest, FieldEditsByCharactersUpToItsLimit) {
  // No field has the focus yet, so this is lost.
  harness.Type("x");
  harness.Click("Name");
  harness.Type("가나\n다라마");
  // The line break is left out and the fifth syllable is over the limit of 4, which counts
  // characters: these four take 12 bytes.
  EXPECT_EQ(field->text, "가나다라");
  EXPECT_FALSE(field->placeholder->enabled());

  // From the end, Left and Backspace remove the third syllable. After Home, Backspace has nothing
  // before it to remove, and Delete takes the first, leaving two.
  for (const Key key : {Key::LeftArrow, Key::Backspace, Key::Home, Key::Backspace, Key::Delete})
    harness.Press(key);
  harness.Type("a");
  harness.Press(Key::Return);
  // Return ends the edit first and then submits.
  EXPECT_THAT(events, ElementsAre("end a나라", "submit a나라"));
  EXPECT_FALSE(Input::textArea());
}

TEST_F(EntryControlsTest, ComposedSyllableShowsAndSurvivesLeavingTheField) {
  harness.Click("Name");
  harness.Type("한");
  harness.Compose("그");
  harness.Press(Key::Backspace);
  // While a syllable is being composed, Backspace belongs to the composition and must not touch
  // the finished text. The label shows both together.
  EXPECT_EQ(field->text, "한");
  EXPECT_EQ(field->label->text, "한그");

  harness.Compose("글");
  harness.Click("Other");
  harness.Type("b");
  // Leaving the field takes the unfinished syllable into the text. It must not turn up in the
  // field clicked next.
  EXPECT_THAT(events, ElementsAre("end 한글"));
  EXPECT_EQ(harness.Find<InputField>("Other").label->text, "b");

  // Switching off the focused field ends text entry too, or the keyboard would go on serving a
  // field nobody sees.
  harness.Find("Other").SetActive(false);
  EXPECT_FALSE(Input::textArea());
}

TEST_F(EntryControlsTest, CaretStaysInViewOfALongText) {
  // Zero means no limit.
  field->characterLimit = 0;
  harness.Click("Name");
  harness.Type(std::string(60, 'W'));
  const Bounds box = field->rect().BoundsIn(nullptr);
  // Sixty wide letters do not fit, so the text has to scroll with the caret, to its end and back
  // to its start.
  EXPECT_TRUE(box.Contains(field->caret->BoundsIn(nullptr).center()));
  harness.Press(Key::Home);
  EXPECT_TRUE(box.Contains(field->caret->BoundsIn(nullptr).center()));
}

TEST_F(EntryControlsTest, DropdownListCoversOtherControlsUntilItCloses) {
  auto& dropdown = harness.Find<Dropdown>("Choice");
  dropdown.onValueChanged.Add(Owned([this](int value) { events.push_back(std::to_string(value)); }));
  harness.Find<Button>("Below").onClick.Add(Owned([this] { events.push_back("button"); }));

  // The second round picks the value already chosen: the list closes again, but no change is
  // reported, so "1" appears once in the events.
  for (int round = 0; round < 2; ++round) {
    harness.Click("Choice");
    harness.Click("Option1");
    EXPECT_FALSE(dropdown.list->active());
  }
  EXPECT_EQ(dropdown.caption->text, "Two");

  harness.Click("Choice");
  // With the list open, a click elsewhere only closes it. The field underneath gets no focus, and
  // the next click reaches the button as usual.
  harness.Click("Name");
  EXPECT_FALSE(dropdown.list->active());
  EXPECT_FALSE(field->isFocused());
  harness.Click("Below");
  EXPECT_THAT(events, ElementsAre("1", "button"));
}

}  // namespace
}  // namespace df
