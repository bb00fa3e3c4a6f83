/*
 * Reads the dialogues and their cast from the same table. ReadCast is the table's preamble and
 * fills the Cast service, which lives apart from the rows. Each row's constructor then turns its
 * Text and Script children into one list, in the order of the data, with the rich text tags
 * already in place. GetActor loads the table first, because the cast arrives with it.
 */
#include "data/tables/ResourceDialog.h"

#include "core/Colors.h"
#include "data/tables/RowElement.h"
#include "data/tables/RowText.h"

namespace df {
namespace {

/// The drone's beep, which is heard as well as read.
constexpr std::string_view kBeepWord = "삐빅.";
constexpr const char* kBeepSound = "48_Eve_Beep3";

struct Cast {
  OrderedMap<int, ResourceDialog::Actor> actors;
};

bool ReadCast(const RowElement& document) {
  // The former cast is dropped before the list is looked for, so a reload never mixes two casts,
  // and a missing list leaves none.
  auto& actors = Service<Cast>().actors = {};
  const auto list = document.FindBelow("Actors");
  if (!list) {
    Utility::Log("Actors are null!");
    return false;
  }
  for (const auto& actor : list->children()) {
    const int id = actor.Attribute("ID", -1);
    actor.AddTo(actors, id, {id, actor.text(), actor.Attribute("Image"), actor.Attribute("Flip", false)});
  }
  return true;
}

// In "a [b] c" the b ends up between a highlight tag and its closing tag. The beep word is wrapped
// but not removed, and AddTextLine relies on still finding it in the result.
std::string TextProcess(std::string text) {
  RowText::BreakLines(text);
  RowText::Replace(text, "[", RowText::ColorTag(Colors::textHighlight));
  RowText::Replace(text, "]", "</color>");
  RowText::Replace(text, kBeepWord,
                   fmt::format("{}<i>{}</i></color>", RowText::ColorTag(Colors::textAI), kBeepWord));
  return text;
}

// For a command, the text field holds the argument, and the fields about speaking keep their
// defaults.
ResourceDialog::DialogContent ScriptLine(std::string action, std::string argument) {
  return {
      .type = ResourceDialog::DialogType::Script, .text = std::move(argument), .action = std::move(action)};
}

}  // namespace

const TableFormat ResourceDialog::kFormat{
    .className = "ResourceDialog",
    .files = {"Dialogs"},
    .rowElement = "Dialog",
    .noListText = "Dialogs are null!",
    .loadedText = "Loaded {0} dialogs.",
    .loadedBy = TableFormat::LoadedBy::GetAndGetAll,
    .readPreamble = ReadCast,
};

ResourceDialog::ResourceDialog(const RowElement& row) {
  id = row.Attribute("ID", -1);
  showQuestMark = row.Attribute("ShowQuestMark", true);
  // Children with any other name are ignored.
  for (const auto& line : row.children()) {
    if (line.name() == "Text") AddTextLine(line);
    if (line.name() == "Script") contents.push_back(ScriptLine(line.Attribute("Action"), line.text()));
  }
}

void ResourceDialog::AddTextLine(const RowElement& line) {
  const std::string text = TextProcess(line.text());
  // The beep becomes a command just ahead of its line, once however often the word occurs. Such a
  // line therefore takes two entries in contents, and indices there need not match the children of
  // the row.
  if (text.find(kBeepWord) != std::string::npos) contents.push_back(ScriptLine("PlayFx", kBeepSound));
  contents.push_back({
      .type = DialogType::Text,
      .text = text,
      .actorId = line.Attribute("Actor", -1),
      .actor2Id = line.Attribute("Actor2", -1),
      .currentActor = line.Attribute("Current", 1),
      .sound = line.Attribute("Sound"),
      .skippable = line.Attribute("Skippable", true),
      .skipAfter = line.Attribute("SkipAfter", 1.f),
  });
}

// Returns a copy. An unknown actor has id 0, not -1, and an empty name.
ResourceDialog::Actor ResourceDialog::GetActor(int id) {
  Load();
  const Actor* actor = Service<Cast>().actors.Find(id);
  return actor ? *actor : Actor{};
}

}  // namespace df
