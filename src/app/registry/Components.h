#pragma once

namespace df {

class ComponentRegistry;

/// Makes every component class of the game known to templates. Call it once an Engine is running.
void RegisterComponents();

void RegisterEngineComponents(ComponentRegistry& registry);
void RegisterCoreComponents(ComponentRegistry& registry);
void RegisterOnlineComponents(ComponentRegistry& registry);
void RegisterLobbyComponents(ComponentRegistry& registry);
void RegisterStoryComponents(ComponentRegistry& registry);
void RegisterScreensComponents(ComponentRegistry& registry);
void RegisterBattleComponents(ComponentRegistry& registry);
void RegisterUnitsComponents(ComponentRegistry& registry);

}  // namespace df
