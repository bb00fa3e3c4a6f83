// Draws scenes and templates into a PNG file without a display.

#include <cstdlib>
#include <map>
#include <set>

#include "engine/base/Content.h"
#include "engine/base/TextCodec.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/templates/Templates.h"
#include "support/Harness.h"

namespace df {
namespace {

constexpr const char* kUsage = R"(usage: shot OUT.png [option...] scene-or-template...
A scene is loaded; templates are laid out in a grid around the origin.
  --frames N     step that many frames first (default 2)
  --size "W H"   the window in pixels (default "1280 720")
  --view HALF    half the camera's height in world units (default 180, or the scene's own)
  --at "X Y"     where the camera looks
  --gap UNITS    between templates (default 80)
  --under NAME   the node of the scene that the templates go below
  --show NAME    switch this node on; --hide NAME switches it off
)";

constexpr Color kBackdrop = Color::FromBytes(58, 66, 88);

// Splits the command line into the output file, the subjects to draw and the options. The
// arguments must not be empty, as the first is read unchecked; main sees to that by asking for at
// least two.
struct Request {
  std::string file;
  std::vector<std::string> subjects;
  // A multimap, so that --show and --hide can be given several times. It is walked in order of
  // name, so every --hide comes before every --show, and a node named by both ends up on.
  std::multimap<std::string, std::string> options;

  explicit Request(std::span<char*> arguments) : file(arguments.front()) {
    static const std::set<std::string> known{"--frames", "--size",  "--view", "--at",
                                             "--gap",    "--under", "--show", "--hide"};
    for (std::size_t i = 1; i < arguments.size(); ++i) {
      const std::string word = arguments[i];
      if (!word.starts_with("--")) {
        subjects.push_back(word);
      } else if (known.contains(word) && ++i < arguments.size()) {
        options.emplace(word, arguments[i]);
      } else {
        throw Error("bad option {}\n{}", word, kUsage);
      }
    }
  }

  // The type of the fallback decides how the text is read.
  template <class T>
  T Option(const std::string& name, T fallback) const {
    const auto found = options.find(name);
    return found == options.end() ? fallback : FromText<T>(found->second);
  }
};

// Fills rows from the top left, in a grid of roughly 16:9 centred on the parent's origin. Five
// templates give ceil(sqrt(8.9)) = 3 columns and 2 rows; the middle is (1, 0.5), so with a gap of
// 80 the first lands at (-80, 40). For a single template the formula gives 2 columns, and the min
// keeps it centred.
void LayOut(const std::vector<std::string>& templates, Node* parent, float gap) {
  const int count = static_cast<int>(templates.size());
  const int columns = std::min(count, CeilToInt(std::sqrt(count * 16.f / 9)));
  for (int i = 0; i < count; ++i) {
    const Vec2 middle = Vec2(columns - 1, (count - 1) / columns) / 2.f;
    const Vec2 offset = (Vec2(i % columns, i / columns) - middle) * Vec2(gap, -gap);
    const Node& source = Templates::Require(templates[i]);
    Instantiate(&source, parent, source.position() + Vec3(offset, 0)).SetActive(true);
  }
}

void AimCamera(const Request& request) {
  // A camera is made just where the scenes brought none; one that exists keeps its own background.
  if (!Camera::Main()) Scene::CreateNode("Camera").Add<Camera>().backgroundColor = kBackdrop;
  Camera& camera = *Camera::Main();
  camera.orthographicSize = request.Option("--view", camera.orthographicSize);
  camera.node().SetWorldPosition(request.Option("--at", Vec2(camera.node().worldPosition())));
}

// The order matters: scenes load before the templates, so that --under can name a node of a scene,
// and nodes are switched after the layout, so that templates can be reached too. The camera is
// aimed after the frames have run, so that --at and --view have the last word.
void Shoot(Harness& game, const Request& request) {
  game.SetWindowSize(request.Option("--size", Screen::kReferenceSize));
  std::vector<std::string> templates;
  for (const std::string& subject : request.subjects) {
    if (Content::Exists("Scenes/" + subject + ".xml")) {
      game.LoadScene(subject);
    } else {
      templates.push_back(subject);
    }
  }
  const auto parent = request.Option<std::string>("--under", "");
  LayOut(templates, parent.empty() ? nullptr : &game.Find(parent), request.Option("--gap", 80.f));
  for (const auto& [option, name] : request.options) {
    if (option == "--show" || option == "--hide") game.Find(name).SetActive(option == "--show");
  }
  game.Step(request.Option("--frames", 2));
  AimCamera(request);
  game.Screenshot(request.file);
  fmt::print("{}: {} draw calls\n", request.file, game.CountDrawCalls());
}

}  // namespace
}  // namespace df

int main(int argc, char** argv) {
  if (argc < 3) {
    fmt::print(stderr, "{}", df::kUsage);
    return EXIT_FAILURE;
  }
  df::Harness game;
  df::Guarded("shot", [&] { df::Shoot(game, df::Request({argv + 1, argv + argc})); });
  // Errors gathered on the way decide the exit code, even if a picture was written.
  const auto errors = game.TakeErrors();
  for (const auto& error : errors) fmt::print(stderr, "{}\n", error);
  return errors.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
