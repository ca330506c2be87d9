# Everything comes from the system's packages; see tools/install-deps.sh.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(glm REQUIRED)
find_package(Protobuf REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(pugixml REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(TBB REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Threads REQUIRED)

add_library(kestrune_thirdparty INTERFACE)
add_library(kestrune::thirdparty ALIAS kestrune_thirdparty)
target_link_libraries(kestrune_thirdparty INTERFACE
  PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::OPENAL Freetype::Freetype Fontconfig::Fontconfig
  glm::glm protobuf::libprotobuf nlohmann_json::nlohmann_json pugixml::pugixml CURL::libcurl
  OpenSSL::Crypto TBB::tbb fmt::fmt spdlog::spdlog CLI11::CLI11 Threads::Threads)
# GLM set up left-handed: y up, z forward.
target_compile_definitions(kestrune_thirdparty INTERFACE
  GLM_FORCE_LEFT_HANDED GLM_FORCE_DEPTH_ZERO_TO_ONE GLM_ENABLE_EXPERIMENTAL SPDLOG_FMT_EXTERNAL)
