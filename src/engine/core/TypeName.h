#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The plain name of a type: "CoDelegator" for game::CoDelegator, "Pool" for Pool<int>.
std::string PlainTypeName(const std::type_info& type);

template <class T>
const std::string& PlainTypeName() {
    static const std::string name = PlainTypeName(typeid(T));
    return name;
}

}  // namespace engine
