# The libraries of a browser build (emscripten), from the folder scripts/web-deps.sh fills
# (STACKWORKS_WEB_DEPS): the same target names the desktop build gets from find_package and pkg-config.
if(NOT STACKWORKS_WEB_DEPS OR NOT EXISTS ${STACKWORKS_WEB_DEPS}/include/sqlite3.h)
    message(FATAL_ERROR "STACKWORKS_WEB_DEPS must name the folder scripts/web-deps.sh built (run scripts/web.sh)")
endif()
set(_web ${STACKWORKS_WEB_DEPS})

function(_stackworks_web_lib name)
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    target_include_directories(${name} INTERFACE ${_web}/include)
    cmake_parse_arguments(arg "" "" "LIBS;DEFINES;INCLUDES" ${ARGN})
    foreach(lib IN LISTS arg_LIBS)
        target_link_libraries(${name} INTERFACE ${_web}/lib/${lib})
    endforeach()
    foreach(dir IN LISTS arg_INCLUDES)
        target_include_directories(${name} INTERFACE ${_web}/include/${dir})
    endforeach()
    target_compile_definitions(${name} INTERFACE ${arg_DEFINES})
endfunction()

_stackworks_web_lib(SQLite::SQLite3 LIBS libsqlite3.a)
# fmt and spdlog as header-only libraries.
_stackworks_web_lib(fmt::fmt DEFINES FMT_HEADER_ONLY)
_stackworks_web_lib(spdlog::spdlog DEFINES SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
_stackworks_web_lib(nlohmann_json::nlohmann_json)
_stackworks_web_lib(glm::glm)
_stackworks_web_lib(Threads::Threads)
_stackworks_web_lib(PkgConfig::BULLET INCLUDES bullet
                    LIBS libBulletDynamics.a libBulletCollision.a libLinearMath.a)
_stackworks_web_lib(PkgConfig::STB)
# SDL2 only for SDL2_ttf's surfaces; SDL2_ttf draws with FreeType.
_stackworks_web_lib(PkgConfig::SDL2 INCLUDES SDL2 LIBS libSDL2_ttf.a libharfbuzz.a libfreetype.a libpng16.a libz.a libSDL2.a)
