/*
 * Reads layer names and contacts into a table that the free functions consult. A layer's number is
 * its place in the list, with "Default" at 0. All names go in before any contacts are read, so a
 * layer may touch one that is listed after it.
 */
#include "engine/scene/Layers.h"

#include <array>

#include "engine/base/Service.h"
#include "engine/base/Xml.h"

namespace df::Layers {
namespace {

class LayerTable {
 public:
  LayerTable() {
    Guarded("layers", [this] { Load(XmlElement::Load("Data/Layers.xml")); });
  }

  int Find(std::string_view name) const {
    const auto found = std::ranges::find(names, name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
  }

  std::vector<std::string> names{"Default"};
  std::array<std::uint32_t, kMaxCount> contacts{};

 private:
  void Load(const XmlElement& root) {
    for (const auto& layer : root.children) {
      layer.AllowOnly({"name", "touches"});
      // "Default" exists from the start, so its element only adds contacts, as does one that
      // repeats a name.
      if (Find(layer.Require("name")) >= 0) continue;
      // A contact mask has 32 bits, one for each layer.
      if (names.size() == kMaxCount)
        throw ContentError(layer.where, "there can be only {} layers", kMaxCount);
      names.push_back(layer.Require("name"));
    }
    for (const auto& layer : root.children) ReadContacts(layer);
  }

  void ReadContacts(const XmlElement& layer) {
    const int a = Find(layer.Require("name"));
    const auto touches = layer.Get<std::string>("touches", "");
    for (const auto name : Split(touches, ",")) {
      const int b = Find(name);
      if (b < 0) throw ContentError(layer.where, "there is no layer \"{}\"", name);
      // Set both ways, so naming the pair on one side is enough: for layers 1 and 3, contacts[1]
      // gains 8 and contacts[3] gains 2.
      contacts[a] |= 1u << b;
      // Load has added this layer, so a >= 0.
      // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult)
      contacts[b] |= 1u << a;
    }
  }
};

}  // namespace

int Find(std::string_view name) {
  return Service<LayerTable>().Find(name);
}

int Require(std::string_view name) {
  const int layer = Find(name);
  if (layer < 0) throw Error("there is no layer \"{}\"", name);
  return layer;
}

std::string_view Name(int layer) {
  return Service<LayerTable>().names.at(layer);
}

std::uint32_t ContactMask(int layer) {
  return Service<LayerTable>().contacts.at(layer);
}

}  // namespace df::Layers
