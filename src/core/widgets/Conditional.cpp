/*
 * Turns a number into a look: each pair couples a comparison with a colour, sprite, position or
 * visibility, and a subclass's Apply writes that to the target. SetValue stores the number and
 * calls Reload, which runs Check on the pairs in list order. ConditionalRoot sits above this and
 * hands one number to the conditionals found on and below its node.
 */
#include "core/widgets/Conditional.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace df {

void ConditionalBase::Rule::Describe(Fields& fields) {
  fields("condition", condition);
  fields("value", value);
}

void ConditionalBase::ValueColorPair::Describe(Fields& fields) {
  Rule::Describe(fields);
  fields("color", color);
}

void ConditionalBase::ValueSpritePair::Describe(Fields& fields) {
  Rule::Describe(fields);
  fields("sprite", sprite);
}

void ConditionalBase::ValueSetActivePair::Describe(Fields& fields) {
  Rule::Describe(fields);
  fields("visible", visible);
}

void ConditionalBase::ValuePositionPair::Describe(Fields& fields) {
  Rule::Describe(fields);
  fields("position", position);
}

void ConditionalBase::Describe(Fields& fields) {
  fields.Operation("SetValue", &ConditionalBase::SetValue);
}

void ConditionalBase::SetValue(int value) {
  // Stored before Reload, so value() already gives the new number while the rules are applied.
  _value = value;
  Reload(value);
}

// The value stands on the left of the comparison and the rule's number on the right: with v = 3
// and goal = 5, Less holds and Greater does not.
bool ConditionalBase::Check(int v, int goal, Condition condition) {
  switch (condition) {
    case Condition::Equal:
      return v == goal;
    case Condition::NotEqual:
      return v != goal;
    case Condition::Less:
      return v < goal;
    case Condition::Greater:
      return v > goal;
    case Condition::LessEqual:
      return v <= goal;
    case Condition::GreaterEqual:
      return v >= goal;
  }
  // Reached when the condition is none of the enumerators, such as 0, since they start at 1. Such
  // a rule does not hold.
  return false;
}

template <class Target, class Pair>
void Conditional<Target, Pair>::Describe(Fields& fields) {
  ConditionalBase::Describe(fields);
  fields("target", target);
  fields("pairs", pairs);
}

// Describe is defined in this file and not in the header, so each combination of target and pair
// that a subclass uses must be instantiated here. A new combination without its line fails to
// link.
template class Conditional<UiRect, ConditionalBase::ValuePositionPair>;
template class Conditional<Image, ConditionalBase::ValueSpritePair>;
template class Conditional<Image, ConditionalBase::ValueColorPair>;
template class Conditional<Node, ConditionalBase::ValuePositionPair>;
template class Conditional<Node, ConditionalBase::ValueSetActivePair>;
template class Conditional<Text, ConditionalBase::ValueColorPair>;

void ConditionalAnchoredPosition::Apply(const ValuePositionPair& pair) {
  target->SetAnchoredPosition(pair.position);
}

void ConditionalImage::Apply(const ValueSpritePair& pair) {
  target->sprite = pair.sprite;
}

void ConditionalImageColor::Apply(const ValueColorPair& pair) {
  target->color = pair.color;
}

void ConditionalSetActive::Apply(const ValueSetActivePair& pair) {
  target->SetActive(pair.visible);
}

void ConditionalTextColor::Apply(const ValueColorPair& pair) {
  target->color = pair.color;
}

void ConditionalPosition::Describe(Fields& fields) {
  Conditional::Describe(fields);
  fields("localPosition", localPosition);
}

void ConditionalPosition::Apply(const ValuePositionPair& pair) {
  // The same pair can mean a place within the parent or in the world; the flag decides for all
  // pairs of this component.
  if (localPosition) {
    target->SetPosition(pair.position);
  } else {
    target->SetWorldPosition(pair.position);
  }
}

void ConditionalRoot::Describe(Fields& fields) {
  // Described as a field, so a value from the template is there when Start calls Reload.
  fields("value", _value);
  fields.Operation("SetValue", &ConditionalRoot::SetValue);
}

void ConditionalRoot::SetValue(int v) {
  _value = v;
  Reload();
}

void ConditionalRoot::Reload() {
  for (ConditionalBase* conditional : node().GetAllInChildren<ConditionalBase>(Inactive::Include)) {
    // Calls Reload and not SetValue, so the number each conditional has stored for itself stays as
    // it was.
    conditional->Reload(_value);
  }
}

}  // namespace df
