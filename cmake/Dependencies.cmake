# Every dependency comes from Debian's packages (see README.md for what each one is for).
find_package(nlohmann_json 3.11 REQUIRED)
find_package(fmt 9 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(box2d CONFIG REQUIRED)
# Bullet's own CONFIG file points at wrong (relative) paths: use CMake's find module and wrap what
# it finds in one target. Imported, so its headers count as system headers (no warnings from them).
find_package(Bullet MODULE REQUIRED)
add_library(boltfall_bullet INTERFACE IMPORTED)
set_target_properties(boltfall_bullet PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${BULLET_INCLUDE_DIRS}"
  INTERFACE_LINK_LIBRARIES "${BULLET_LIBRARIES}")
# Drawing and the window: SDL2 with its TrueType and image (PNG screenshots) companions.
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
# Sound: OpenAL Soft, through CMake's find module.
find_package(OpenAL MODULE REQUIRED)
find_package(Threads REQUIRED)
if(BOLTFALL_TESTS)
  find_package(GTest REQUIRED)
endif()
if(BOLTFALL_BENCH)
  find_package(benchmark REQUIRED)
endif()
