# Run at every build (cmake -P): writes OUT, a header with the project version and, when SOURCE_DIR is a
# git checkout, its commit (with "-dirty" for uncommitted changes). OUT is only rewritten when it changes,
# so an unchanged commit rebuilds nothing.
set(commit "")
find_package(Git QUIET)
if(GIT_FOUND)
    # Only the source tree's own checkout counts, not one it happens to sit inside.
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --show-toplevel
                    OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE rc)
    file(REAL_PATH "${SOURCE_DIR}" source)
    if(rc EQUAL 0)
        file(REAL_PATH "${top}" top)
    endif()
    if(rc EQUAL 0 AND top STREQUAL source)
        execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
                        OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE rc)
    else()
        set(rc 1)
    endif()
    if(rc EQUAL 0)
        execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} update-index -q --refresh
                        OUTPUT_QUIET ERROR_QUIET)
        execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} diff-index --quiet HEAD --
                        RESULT_VARIABLE dirty OUTPUT_QUIET ERROR_QUIET)
        if(NOT dirty EQUAL 0)
            string(APPEND commit "-dirty")
        endif()
    else()
        set(commit "")
    endif()
endif()
set(text "// Written by cmake/BuildInfo.cmake at build time.\n#pragma once\n\n")
string(APPEND text "#define STACKWORKS_VERSION \"${VERSION}\"\n#define STACKWORKS_COMMIT \"${commit}\"\n")
file(WRITE ${OUT}.new "${text}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
