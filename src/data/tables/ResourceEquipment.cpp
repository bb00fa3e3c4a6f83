/*
 * Builds equipment rows from two files and works out what an item's values are at an owned level.
 * A value can have three sources, merged by key: the row's own values, the effects of the level's
 * tier, and the upgrade amount for that level. GetCombinedValueMap merges all keys for the
 * descriptions, while FindValue merges a single key for the typed getters. Both go through the
 * sources in the same order and add with AddNumber, so a change to one has to be made in the
 * other.
 */
#include "data/tables/ResourceEquipment.h"

#include "core/Colors.h"
#include "core/text/Localizer.h"
#include "data/tables/AtlasSprite.h"
#include "data/tables/RowElement.h"
#include "data/tables/RowText.h"

namespace df {
namespace {

using Value = ResourceEquipment::Value;

/// The owned levels at which an item gains another look and another list of effects.
constexpr int kFirstTier = 1;
constexpr int kSecondTier = 5;
constexpr int kThirdTier = 10;

// Seven significant digits hide the rounding noise of a float: 0.1f + 0.2f reads 0.3. From
// 10000000 on, the text takes the exponent form.
std::string FloatText(float number) {
  return fmt::format("{:.7g}", number);
}

/// The stored text decides how the two are added: as integers, as floats, or not at all.
void AddNumber(std::string& stored, std::string_view incoming) {
  // Integers are tried first, because a whole number would pass as a float as well and lose its
  // integer form.
  if (const auto whole = Utility::TryParseInt(stored)) {
    // The sum is formed in 64 bits, so adding two ints cannot overflow: "10" and "5" give "15". A
    // stored text that is no number, such as a name, falls through both tests and stays as it is.
    stored = std::to_string(std::int64_t{*whole} + Utility::ToInt(incoming));
  } else if (const auto number = Utility::TryParseFloat(stored)) {
    stored = FloatText(*number + Utility::ToFloat(incoming));
  }
}

void CombineValue(ResourceEquipment::ValueMap& map, const Value& incoming) {
  // When the key is already present, only its number grows; the attributes and the penalty flag
  // remain those of the first source.
  if (!map.Add(incoming.key, incoming)) AddNumber(map[incoming.key].value, incoming.value);
}

/// Gives the names of the three hit-point types their colours.
std::string AddColorToType(std::string text) {
  const std::pair<const char*, Color> hpTypes[] = {
      {"노멀", Colors::typeNormal}, {"아머", Colors::typeArmour}, {"안드로이드", Colors::typeAndroid}};
  for (const auto& [word, color] : hpTypes)
    RowText::Replace(text, word, RowText::ColorTag(color) + word + "</color>");
  return text;
}

/// The 3 of "UV3".
int LevelInName(std::string name, std::string_view prefix) {
  RowText::Replace(name, prefix, "");
  return Utility::ToInt(name);
}

}  // namespace

const TableFormat ResourceEquipment::kFormat{
    .className = "ResourceEquipment",
    .files = {"Equipments", "Instants"},
    .rowElement = "Equipment",
    .noListText = "Equipments are null!",
    .loadedText = "Loaded {0} equipments.",
};

ResourceEquipment::ResourceEquipment(const RowElement& row) : PickupRow(row) {
  type = row.Child("Type", Type::None);
  equipType = row.Child("EquipType", EquipType::Item);
  part = row.Child("Part", Part::FrontA, Part::None);
  attribute = row.Child("Attribute", Attribute::Normal);
  level = row.Child("Level", Level::Normal);
  droneSays = row.Child("DroneSays");
  imageLevel5 = row.Child("Image5");
  imageLevel10 = row.Child("Image10");
  upgradeTarget = row.Child("UpgradeTarget");
  levelDesc1 = AddColorToType(row.Child("LevelDesc1"));
  levelDesc5 = AddColorToType(row.Child("LevelDesc5"));
  levelDesc10 = AddColorToType(row.Child("LevelDesc10"));
  craftCost = row.Child("CraftCost", 0);
  defaultLevel = row.Child("DefaultLevel", 1);
  for (const auto& condition : row.ChildrenOfFirstBelow("Condition")) {
    conditions.push_back({Utility::ToEnum(condition.name(), Condition::Type::None), condition.integer()});
  }
  // The LevelEffect lists are among these children too. ReadFreeFormChild passes over them, and
  // ReadLevelEffect picks them up below.
  for (const auto& child : FreeFormChildren(row)) ReadFreeFormChild(child);
  levelEffect1 = ReadLevelEffect(row, "LevelEffect1");
  levelEffect5 = ReadLevelEffect(row, "LevelEffect5");
  levelEffect10 = ReadLevelEffect(row, "LevelEffect10");
}

// Sorts by the start of the name: UV3 holding 1.5 puts 1.5 under level 3 of upgradeValue, and UC3
// does the same for upgradeCost. No ordinary value can therefore have a key that begins with UV,
// UC or LevelEffect.
void ResourceEquipment::ReadFreeFormChild(const RowElement& child) {
  const std::string& key = child.name();
  if (key.starts_with("UV")) {
    child.AddTo(upgradeValue, LevelInName(key, "UV"), Utility::ToFloat(child.text()));
  } else if (key.starts_with("UC")) {
    child.AddTo(upgradeCost, LevelInName(key, "UC"), Utility::ToInt(child.text()));
  } else if (!key.starts_with("LevelEffect")) {
    child.AddTo(values, key, child.ToValue(this));
  }
}

// Repeated keys are kept, so an effect that is listed twice is added twice when the values are
// merged.
std::vector<Value> ResourceEquipment::ReadLevelEffect(const RowElement& row, std::string_view list) const {
  std::vector<Value> effects;
  for (const auto& effect : row.ChildrenOfFirstBelow(list)) effects.push_back(effect.ToValue(this));
  return effects;
}

// The tiers replace one another and do not add up: levels 1 to 4 use the first list, 5 to 9 the
// second, 10 and above the third, and 0 or less none. The span views the row's own vectors.
std::span<const Value> ResourceEquipment::LevelEffectAt(int lv) const {
  if (lv >= kThirdTier) return levelEffect10;
  if (lv >= kSecondTier) return levelEffect5;
  if (lv >= kFirstTier) return levelEffect1;
  return {};
}

// Takes the amount for exactly this level and does not sum the lower ones. Without an amount or a
// target there is no upgrade. The value is made in code, so its parent is null.
std::optional<Value> ResourceEquipment::UpgradeAt(int lv) const {
  const float* amount = upgradeValue.Find(lv);
  if (!amount || upgradeTarget.empty()) return std::nullopt;
  return Value{upgradeTarget, FloatText(*amount)};
}

ResourceEquipment::ValueMap ResourceEquipment::GetCombinedValueMap(int lv) const {
  // Merging works on a copy, so the row's own values stay the same for every level. With an own
  // "10", a tier effect "5" and an upgrade of 2 on one key, the result is "17".
  ValueMap combined = values;
  for (const Value& effect : LevelEffectAt(lv)) CombineValue(combined, effect);
  if (const auto upgrade = UpgradeAt(lv)) CombineValue(combined, *upgrade);
  return combined;
}

std::optional<Value> ResourceEquipment::FindValue(int lv, std::string_view key) const {
  // Stays empty until a source has the key. The first one found supplies the attributes and
  // decides, through its text, how the rest are added.
  std::optional<Value> combined;
  const auto merge = [&](const Value& incoming) {
    if (combined) {
      AddNumber(combined->value, incoming.value);
    } else {
      combined = incoming;
    }
  };
  if (const Value* own = values.Find(key)) merge(*own);
  // The loop does not stop at a match, because the key may occur again in the list.
  for (const Value& effect : LevelEffectAt(lv)) {
    if (effect.key == key) merge(effect);
  }
  // An empty key equals an empty target, but UpgradeAt then returns nothing, so no nameless value
  // appears.
  if (const auto upgrade = key == upgradeTarget ? UpgradeAt(lv) : std::nullopt) merge(*upgrade);
  return combined;
}

// The fallback is for a key that none of the three sources has at this level. A text that is found
// but does not convert gives 0.
int ResourceEquipment::GetValueInt(int lv, std::string_view key, int fallback) const {
  const auto found = FindValue(lv, key);
  return found ? Utility::ToInt(found->value) : fallback;
}

float ResourceEquipment::GetValueFloat(int lv, std::string_view key, float fallback) const {
  const auto found = FindValue(lv, key);
  return found ? Utility::ToFloat(found->value) : fallback;
}

std::string ResourceEquipment::GetValueText(int lv, std::string_view key, std::string_view fallback) const {
  const auto found = FindValue(lv, key);
  return found ? found->value : std::string(fallback);
}

bool ResourceEquipment::GetValueBool(int lv, std::string_view key, bool fallback) const {
  const auto found = FindValue(lv, key);
  return found ? Utility::ToBool(found->value) : fallback;
}

std::string ResourceEquipment::GetDesc(int lv) const {
  // The text is localized before it is filled in, so the placeholders are looked for in the
  // translation.
  return desc.empty() ? "" : MakeDesc(LocalizerUtility::L(desc), lv);
}

// Each key fills its own placeholder with the merged value for the level, and each attribute fills
// one named key:attribute. Line breaks are handled last, so they are also treated in the texts
// just filled in.
std::string ResourceEquipment::MakeDesc(std::string text, int lv) const {
  for (const auto& [key, entry] : GetCombinedValueMap(lv)) {
    RowText::Fill(text, key, entry.value);
    const std::string attributePrefix = key + ":";
    for (const auto& [attributeName, value] : entry.attrs)
      RowText::Fill(text, attributePrefix + attributeName, value);
  }
  RowText::BreakLines(text);
  return text;
}

// The picture changes at the same levels as the second and third effect tiers; any level below 5,
// 0 included, shows the base image.
const Sprite* ResourceEquipment::GetIconSprite(int lv) const {
  return AtlasSprite("EquipAtlas", lv >= kThirdTier    ? imageLevel10
                                   : lv >= kSecondTier ? imageLevel5
                                                       : imageName);
}

// Gives the first condition of the type, or -1 without one, so a stored -1 looks the same as none.
int ResourceEquipment::GetCondition(Condition::Type conditionType) const {
  const auto found = std::ranges::find(conditions, conditionType, &Condition::type);
  return found == conditions.end() ? -1 : found->value;
}

}  // namespace df
