/*
 * Pauses the director when a dialogue opens and gives the panel the action that resumes it.
 */
#include "battle/cutscene/DialogTrack.h"

#include "data/tables/ResourceDialog.h"
#include "engine/timeline/Director.h"
#include "screens/story/DialogPanel.h"

namespace df {

void DialogMixer::Mix(TimelineTrack& track, std::span<const MixerInput<DialogData>> inputs) {
  auto* panel = track.bound<DialogPanel>();
  if (!panel) return;

  Director& director = track.director();
  for (const auto& input : inputs) {
    const int id = input.clip.data.dialogID;
    // Ids are remembered, not clips, so a second clip with the same id opens nothing, and later
    // inputs wait.
    if (std::ranges::count(_played, id) > 0) return;
    _played.push_back(id);
    director.Pause();
    panel->Show(ResourceDialog::Get(id), director.Owned([&director] { director.Resume(); }), false);
  }
}

}  // namespace df
