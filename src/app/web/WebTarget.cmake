# The browser build's page: stackworks.js, stackworks.wasm and stackworks.data (the assets, the text font and
# the colour emoji font, packed where the game looks for fonts) beside our own index.html, in
# STACKWORKS_WEB_SITE.
set(STACKWORKS_WEB_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the browser build's page goes")
find_file(STACKWORKS_WEB_TEXT_FONT NAMES Lato-Black.ttf DejaVuSans-Bold.ttf
          PATHS /usr/share/fonts/truetype/lato /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_file(STACKWORKS_WEB_EMOJI_FONT NAMES NotoColorEmoji.ttf PATHS /usr/share/fonts/truetype/noto NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
get_filename_component(_font_name ${STACKWORKS_WEB_TEXT_FONT} NAME)
get_filename_component(_font_folder ${STACKWORKS_WEB_TEXT_FONT} DIRECTORY)
get_filename_component(_font_folder ${_font_folder} NAME)

add_executable(stackworks ${CMAKE_CURRENT_SOURCE_DIR}/web/WebMain.cpp)
target_link_libraries(stackworks PRIVATE app_lib)
set_target_properties(stackworks PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${STACKWORKS_WEB_SITE})
target_link_options(stackworks PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sTOTAL_STACK=1048576 -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js -fexceptions
    "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','addRunDependency','removeRunDependency']"
    "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/web/page.js"
    "SHELL:--preload-file ${STACKWORKS_ASSET_DIR}@/assets"
    "SHELL:--preload-file ${STACKWORKS_WEB_TEXT_FONT}@/usr/share/fonts/truetype/${_font_folder}/${_font_name}"
    "SHELL:--preload-file ${STACKWORKS_WEB_EMOJI_FONT}@/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf")
set_property(TARGET stackworks APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/page.js)
add_custom_command(TARGET stackworks POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${STACKWORKS_WEB_SITE}/index.html)
