/*
 * Reads animator files into controllers that refer to parameters, states and properties by index.
 * AnimatorController::Require is the way in: on the first request ControllerLibrary flattens the
 * file with all that it extends, ControllerReader turns the markup into a controller, and the
 * library keeps it for later requests. The reader depends on its order, since a name must be known
 * when it is looked up: parameters come before layers, and within a layer the state names come
 * first, then the states, then the transitions.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/base/Content.h"
#include "engine/base/Service.h"

namespace df {
namespace {

using Test = AnimatorController::Condition::Test;

constexpr int kMaxExtensionDepth = 16;
constexpr std::pair<std::string_view, Test> kComparisons[] = {
    {"==", Test::Equal}, {"!=", Test::NotEqual}, {"<", Test::Less}, {">", Test::Greater}};

std::string NameOf(const XmlElement& element) {
  return element.Get<std::string>("name", "");
}

/// Lays `changes` over `base`: a layer of the same name is merged, any other namesake replaced, and the rest
/// added.
void Merge(XmlElement& base, const XmlElement& changes) {
  // Only the children that `base` had at the start are searched, so additions with the same name
  // do not replace one another.
  const auto inheritedCount = std::ssize(base.children);
  for (const auto& change : changes.children) {
    // Worked out anew for each change, because push_back may have moved the children.
    const auto end = base.children.begin() + inheritedCount;
    // An element without a name, such as a transition, matches nothing and is added behind the
    // inherited ones. A replaced state keeps its place, and with it its index.
    const auto namesake = std::find_if(base.children.begin(), end, [&](const XmlElement& old) {
      return old.name == change.name && !NameOf(old).empty() && NameOf(old) == NameOf(change);
    });
    if (namesake == end) {
      base.children.push_back(change);
    } else if (change.name == "Layer") {
      Merge(*namesake, change);
    } else {
      *namesake = change;
    }
  }
}

/// Finds the files by name and keeps what has been read.
struct ControllerLibrary {
  ControllerLibrary() {
    for (const auto& path : Content::List("Animators", ".xml")) {
      const auto [entry, added] = paths.emplace(std::filesystem::path(path).stem().string(), path);
      // The first file listed keeps the name; a later one is logged and cannot be reached.
      if (!added) Log::Error("{} has the same name as {}", path, entry->second);
    }
  }

  /// The file's markup with all that it extends merged in.
  XmlElement Flatten(std::string_view name, int depth = 0) const {
    const auto path = paths.find(name);
    if (path == paths.end()) throw Error("there is no animator \"{}\"", name);
    XmlElement root = XmlElement::Load(path->second);
    if (root.name != "Animator") throw ContentError(root.where, "expected <Animator>, found <{}>", root.name);
    root.AllowOnly({"extends"});
    const auto* base = root.FindAttribute("extends");
    if (!base) return root;
    // A circle of extensions ends here, when a file at depth 17 still extends another.
    if (depth > kMaxExtensionDepth) throw ContentError(base->where, "\"{}\" extends itself", name);
    // The base is flattened before this file is laid over it. If C extends B and B extends A, then
    // B is merged into A first and C into the result, so the most derived file wins.
    XmlElement flat = Blaming(base->where, "extends", [&] { return Flatten(base->value, depth + 1); });
    Merge(flat, root);
    return flat;
  }

  std::map<std::string, std::string, std::less<>> paths;
  // A map does not move its entries when others are added, so references handed out by Require
  // stay valid.
  std::map<std::string, AnimatorController, std::less<>> loaded;
};

/// Turns flattened markup into a controller, replacing names by indices.
class ControllerReader {
 public:
  // Callable on a temporary only, as the controller is moved out at the end and the reader is then
  // used up.
  AnimatorController Read(const XmlElement& root) && {
    XmlElement unnamedLayer{.where = root.where};
    for (const auto& child : root.children) {
      // Whatever is neither a layer nor a parameter is gathered into a layer without a name, so a
      // simple animator can list its states directly under the root.
      if (child.name != "Layer" && !ReadParameters(child)) unnamedLayer.children.push_back(child);
    }
    // The unnamed layer comes before the named ones. It is read even when empty if there is no
    // <Layer>, so that a file without states gets the error from ReadLayer.
    if (!unnamedLayer.children.empty() || !root.FindChild("Layer")) ReadLayer(unnamedLayer);
    for (const auto& child : root.children) {
      if (child.name == "Layer") ReadLayer(child);
    }
    return std::move(_controller);
  }

 private:
  /// False when the element declares none.
  bool ReadParameters(const XmlElement& element) {
    const auto add = [&](std::string_view name, bool isTrigger, float initial) {
      if (_controller.FindParameter(name))
        throw ContentError(element.where, "\"{}\" is declared twice", name);
      _controller.parameters.push_back({std::string(name), isTrigger, initial});
    };
    if (element.name == "Triggers") {
      element.AllowOnly({"names"});
      const std::string names = element.Require("names");
      for (const auto name : Split(names, ",")) add(name, true, 0);
      return true;
    }
    if (element.name != "Bool" && element.name != "Int" && element.name != "Float") return false;
    element.AllowOnly({"name", "value"});
    // Every kind is stored as a float, a Bool as 0 or 1, so one comparison serves them all.
    add(element.Require("name"), false,
        element.name == "Bool" ? element.Get("value", false) : element.Get("value", 0.f));
    return true;
  }

  void ReadLayer(const XmlElement& layer) {
    layer.AllowOnly({"name"});
    _stateNames.clear();
    // Names are collected before any state is read, so `next` may point to a state further down.
    for (const auto& child : layer.children) {
      if (child.name == "State") {
        if (std::ranges::count(_stateNames, NameOf(child)))
          throw ContentError(child.where, "this name is taken");
        _stateNames.push_back(child.Require("name"));
      } else if (child.name != "Transition") {
        throw ContentError(child.where, "expected <State> or <Transition>, found <{}>", child.name);
      }
    }
    if (_stateNames.empty()) throw ContentError(layer.where, "expected at least one <State>");

    // States are added in the order of `_stateNames`, which makes an index into one valid for the
    // other.
    auto& states = _controller.layers.emplace_back();
    for (const auto& child : layer.children) {
      if (child.name == "State")
        states.push_back(Blaming(child.where, "state", [&] { return ReadState(child); }));
    }
    // Transitions are stored in the states they leave from, so all states must exist by now,
    // wherever the transition stands in the layer.
    for (const auto& child : layer.children) {
      if (child.name == "Transition")
        Blaming(child.where, "transition", [&] { ReadTransition(child, states); });
    }
  }

  AnimatorController::State ReadState(const XmlElement& element) {
    element.AllowOnly({"name", "length", "loop", "speed", "blend", "next"});
    AnimatorController::State state{NameOf(element), AnimationClip(element, _controller.properties)};
    // With the last key at 0.5 and an event at 0.8, a state without `length` lasts 0.8.
    state.length = element.Get("length", state.clip.end());
    state.loop = element.Get("loop", false);
    if (const auto* speed = element.FindAttribute("speed"))
      state.speedParameter = ParameterIndex(speed->value);
    if (const auto* blend = element.FindAttribute("blend"))
      state.blendParameter = ParameterIndex(blend->value);
    if (const auto* next = element.FindAttribute("next")) state.next = StateIndex(next->value);

    // A length of 0 is accepted without `loop`, as for a pose with a single key at time 0.
    if (state.length < 0 || (state.loop && state.length == 0)) throw Error("its length must be above 0");
    if (state.loop && state.next) throw Error("a loop has no next state");
    // Events are sorted, so checking the last covers them all. This can only fail for an explicit
    // `length`; keys beyond the length are accepted.
    if (!state.clip.events.empty() && state.clip.events.back().time > state.length) {
      throw ContentError(state.clip.events.back().where, "this event comes after the end of its state");
    }
    return state;
  }

  void ReadTransition(const XmlElement& element, AnimatorController::Layer& states) const {
    element.AllowOnly({"from", "to", "when", "exitTime", "restart"});
    AnimatorController::Transition transition{
        StateIndex(element.Require("to")), {}, element.Get("exitTime", 0.f), element.Get("restart", false)};
    // A transition needs a reason to be taken: `when` may be left out only if `exitTime` is given.
    const auto when =
        element.FindAttribute("exitTime") ? element.Get<std::string>("when", "") : element.Require("when");
    for (const auto condition : Split(when, ",")) transition.conditions.push_back(ParseCondition(condition));

    const std::string from = element.Require("from");
    if (from == "*") {
      // The target state is in the layer too, so it receives a copy that leads to itself.
      for (auto& state : states) state.transitions.push_back(transition);
    } else {
      for (const auto name : Split(from, ",")) states[StateIndex(name)].transitions.push_back(transition);
    }
  }

  AnimatorController::Condition ParseCondition(std::string_view text) const {
    // "speed > 0.5" becomes the index of `speed`, Greater and 0.5. Without a sign, "jump" means
    // not equal to 0 and "!jump" equal to 0. The signs are tried first, so the "!" in "a != 1" is
    // not taken for a negation.
    for (const auto& [sign, test] : kComparisons) {
      if (const auto at = text.find(sign); at != std::string_view::npos) {
        return {ParameterIndex(Trim(text.substr(0, at))), test,
                FromText<float>(Trim(text.substr(at + sign.size())))};
      }
    }
    if (text.starts_with('!')) return {ParameterIndex(text.substr(1)), Test::Equal, 0};
    return {ParameterIndex(text), Test::NotEqual, 0};
  }

  std::size_t ParameterIndex(std::string_view name) const {
    if (const auto index = _controller.FindParameter(name)) return *index;
    throw Error("there is no parameter \"{}\"", name);
  }

  std::size_t StateIndex(std::string_view name) const {
    const auto found = std::ranges::find(_stateNames, name);
    if (found == _stateNames.end()) throw Error("there is no state \"{}\" in this layer", name);
    return found - _stateNames.begin();
  }

  AnimatorController _controller;
  /// Of the layer being read.
  std::vector<std::string> _stateNames;
};

}  // namespace

bool AnimatorController::Condition::HoldsFor(float actual) const {
  switch (test) {
    case Test::Equal:
      // Exact comparison suits switches, triggers and small whole numbers, which a float holds
      // without rounding.
      return actual == value;
    case Test::NotEqual:
      return actual != value;
    case Test::Less:
      return actual < value;
    case Test::Greater:
      return actual > value;
  }
  return false;
}

const AnimatorController& AnimatorController::Require(std::string_view name) {
  auto& library = Service<ControllerLibrary>();
  if (const auto found = library.loaded.find(name); found != library.loaded.end()) return found->second;
  // A file that fails to read throws before anything is stored, so the next request tries it
  // again.
  AnimatorController controller = ControllerReader().Read(library.Flatten(name));
  controller.name = name;
  return library.loaded.emplace(name, std::move(controller)).first->second;
}

std::optional<std::size_t> AnimatorController::FindParameter(std::string_view parameter) const {
  // ReadParameters refuses a second declaration of a name, so the first match is the only one.
  const auto found = std::ranges::find(parameters, parameter, &Parameter::name);
  if (found == parameters.end()) return std::nullopt;
  return found - parameters.begin();
}

}  // namespace df
