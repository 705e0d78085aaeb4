# Precompiled headers: the standard, fmt, glm and JSON headers that most files of the project include (and
# GoogleTest for the test programs) are parsed once per target instead of once per file. Only outside
# headers go in, so a file still has to include what it uses: a build with STACKWORKS_PCH=OFF checks that.
option(STACKWORKS_PCH "Precompile the common outside headers of each target" ON)

set(STACKWORKS_PCH_HEADERS
    <algorithm> <array> <cmath> <cstdint> <cstring> <filesystem> <fstream> <functional> <map> <memory>
    <optional> <sstream> <string> <string_view> <unordered_map> <utility> <vector>
    <fmt/format.h> <nlohmann/json.hpp> <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp> <glm/mat4x4.hpp>
    <glm/geometric.hpp> <glm/gtc/quaternion.hpp>)

# stackworks_precompile(TARGET [TESTS]): TESTS adds GoogleTest's headers.
function(stackworks_precompile target)
    if(NOT STACKWORKS_PCH)
        return()
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        return()
    endif()
    set(headers ${STACKWORKS_PCH_HEADERS})
    if("TESTS" IN_LIST ARGN)
        list(APPEND headers <gtest/gtest.h>)
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
