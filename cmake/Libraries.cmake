find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(box2d REQUIRED)
find_package(SQLiteCpp REQUIRED)
find_package(spdlog REQUIRED)
pkg_check_modules(system_libraries REQUIRED IMPORTED_TARGET
  sdl2 SDL2_image SDL2_ttf SDL2_mixer pugixml libcrypto sqlite3 libcurl libutf8proc)

add_library(game_libraries INTERFACE)
target_link_libraries(game_libraries INTERFACE
  PkgConfig::system_libraries box2d::box2d SQLiteCpp spdlog::spdlog fmt::fmt Threads::Threads)
target_compile_definitions(game_libraries INTERFACE GLM_FORCE_CTOR_INIT)

set(common_headers
  <algorithm> <array> <cmath> <coroutine> <filesystem> <functional> <map> <memory> <optional> <set> <span>
  <string> <string_view> <unordered_map> <vector>
  <fmt/format.h> <glm/common.hpp> <glm/geometric.hpp> <glm/vec2.hpp> <glm/vec3.hpp>)
