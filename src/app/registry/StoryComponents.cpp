/*
 * Adds the story screens to the registry it is given, each of them from the header that bears its
 * name.
 */
#include "app/registry/Components.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/story/CenterText.h"
#include "screens/story/DialogPanel.h"
#include "screens/story/FloorInfoPanel.h"
#include "screens/story/SayBalloon.h"
#include "screens/story/TutorialPanel.h"

namespace df {

void RegisterStoryComponents(ComponentRegistry& registry) {
  registry.Add<DialogPanel, TutorialPanel, SayBalloon, CenterText, FloorInfoPanel>();
}

}  // namespace df
