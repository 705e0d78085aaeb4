/*
 * Demangles a type name and cuts it to the bare class name; template arguments go first because
 * they can hold "::" themselves.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string PlainTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so std::free must release it.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = (status == 0 && demangled) ? demangled.get() : type.name();
    // Drop template arguments, then namespaces.
    if (auto lt = full.find('<'); lt != std::string::npos) full.erase(lt);
    if (auto colon = full.rfind("::"); colon != std::string::npos) full.erase(0, colon + 2);
    return full;
}

}  // namespace engine
